/*
 * Prints a service order in a single pass, from the issuing company down to the totals and the
 * time of printing. Three closures write the rules, the labelled fields and the section headings;
 * they share one printer object and with it the current font, so the order of the font calls
 * matters. The totals are summed while the items are printed, which is why the summary follows
 * both loops.
 */
#include "agenda/ordemservico.h"

#include "output/impressao.h"
#include "output/relatorio.h"
#include "platform/dialogs.h"
#include "platform/sistema.h"

namespace agenda {

using namespace plataforma;

namespace {

// The value cells stand at this column, after their labels.
constexpr int ColunaValores = 25;

QString gerado()
{
    return fmt::dataLonga(sistema::hoje()) + QStringLiteral(" às ") + fmt::horaLonga(sistema::hora());
}

void erroImpressao(const QString &descricao, int numero)
{
    dlg::MsgBox(descricao + QStringLiteral(" - ") + QString::number(numero) + u' ' + saida::MensagemErroImpressao,
        dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
}

} // namespace

bool ImprimirOrdemServico(const OrdemServico &o)
{
    saida::Impressora p(sistema::novaImpressora());
    p.QuebraAutomatica = true;
    if (!p.iniciar()) {
        // A cancelled start also returns false, but shows no message.
        if (!p.cancelada())
            erroImpressao(QStringLiteral("Nenhuma impressora pôde ser usada"), saida::ErroDeImpressora);
        return false;
    }
    auto regua = [&p] {
        p.CurrentX = 0;
        p.Regua(QStringLiteral("-"));
    };
    auto campo = [&p](const QString &rotulo, const QString &valor) {
        // The false keeps the line open, so that the value lands beside its label. The longest
        // labels, such as "Total de produtos:", have 18 characters and stay under column 25.
        p.Print(rotulo, false);
        p.Tab(ColunaValores);
        p.Print(valor);
    };
    auto secao = [&p](const QString &nome) {
        // Sets the heading's font and leaves 11 points without bold behind, which the fields
        // printed after it rely on.
        p.FontBold(true);
        p.FontSize(13);
        p.Print(nome + QString(125, u'-'));
        p.FontBold(false);
        p.FontSize(11);
    };

    p.FontName(QStringLiteral("Arial"));
    p.FontSize(13);
    p.Print(o.empresa);
    p.Print(o.endereco);
    p.Print(QStringLiteral("Telefone de contato: ") + o.telefone);
    regua();
    p.FontBold(true);
    p.Tab(40);
    p.Print(QStringLiteral("ORDEM DE SERVIÇO"));
    p.FontBold(false);
    p.FontSize(11);
    p.Print(QStringLiteral("Nome do cliente: ") + o.cliente);
    p.Print(QStringLiteral("Data de emissão: ") + fmt::dataLonga(sistema::hoje()));
    p.Print();

    SomaDinheiro produtos, servicos;
    secao(QStringLiteral("PRODUTOS "));
    for (const ProdutoOrdem &i : o.produtos) {
        // A failed printer ends the loop before another item is sent; control still runs on to
        // EndDoc() below.
        if (p.falhou())
            break;
        campo(QStringLiteral("Nome do produto: "), i.nome.trimmed());
        campo(QStringLiteral("Marca: "), i.marca.trimmed());
        campo(QStringLiteral("Modelo: "), i.modelo.trimmed());
        campo(QStringLiteral("Nº de serie: "), i.serie.trimmed());
        campo(QStringLiteral("Descrição: "), i.descricao.trimmed());
        campo(QStringLiteral("Valor: "), fmt::valor(i.valor));
        p.Print();
        // Adds the amount itself, not the text printed for it.
        produtos += i.valor;
    }
    secao(QStringLiteral("SERVIÇOS "));
    for (const ServicoOrdem &i : o.servicos) {
        if (p.falhou())
            break;
        campo(QStringLiteral("Tipo de serviço: "), i.tipo.trimmed());
        campo(QStringLiteral("Descrição: "), i.descricao.trimmed());
        campo(QStringLiteral("Valor: "), fmt::valor(i.valor));
        p.Print();
        servicos += i.valor;
    }
    regua();
    p.Print();
    p.FontBold(true);
    p.FontSize(13);
    p.Print(QStringLiteral("RESUMO"));
    p.FontSize(11);
    p.FontBold(false);
    // A copy, so that the products' own sum stays intact for its line. Products of 100,00 and
    // 50,00 with one service of 80,00 give 150,00, 80,00 and a total of 230,00.
    SomaDinheiro total = produtos;
    total += servicos;
    campo(QStringLiteral("Total de produtos:"), fmt::valor(produtos));
    campo(QStringLiteral("Total de serviços:"), fmt::valor(servicos));
    campo(QStringLiteral("Total a pagar:"), fmt::valor(total));
    regua();
    p.Print();
    p.Print(QStringLiteral("Gerado ") + gerado());
    // The document is ended on every path: a failed job is never left open.
    if (!p.EndDoc()) {
        erroImpressao(QStringLiteral("A impressora recusou o documento"), saida::ErroDeImpressora);
        return false;
    }
    return true;
}

} // namespace agenda
