#pragma once
// The wording of the three registry windows: everything the cost-centre, profit-centre and company
// windows say differently, so one code path serves them all.
#include "centres/lojacentros.h"
#include "shared/janelanomes.h"

#include <QString>
#include <optional>

namespace centros {

struct TextosResumoCentros
{
    QString colunaNome; // "Centro de custo" / "Empresa"
    QString nenhum; // the message when nothing is registered
    QString tituloNenhum; // its title
    QString total; // "Total de despesas: "
    QString totalConcluido; // " - Total pago: "
    QString totalPendente; // " - Total pendente: "
    QString titulo; // "Resumo de centro de custo" (exports and print)
    QString rotuloImpresso; // "Centro de custo: " before each printed name
    QString sloganTxt; // the exports' product line
    QString sloganHtml;
    // The company summary writes fixed texts in place of two identity lines.
    std::optional<QString> siteFixoTxt;
    std::optional<QString> nomeFixoHtml;
    std::optional<QString> nomeFixoImpresso;
};

struct TextosCadastro : comum::TextosNomes
{
    // Centres only: their sub-centres.
    QString rotuloSubcentros; // Label3
    QString removerSubcentroAntes; // the sub-centre removal question, before the name
    QString legendaSubcentro; // the sub-centre dialog's title
    QString tipoSubcentro; // its lbltipo
    TextosResumoCentros resumo;
};

const TextosCadastro &textosCadastro(CadastroCentros c);

} // namespace centros
