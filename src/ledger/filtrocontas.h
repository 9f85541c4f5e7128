#pragma once
// The ledger filter (the seven filter texts of a ledger window), the wording of the two kinds and
// the totals line under the list.
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QDate>
#include <QString>
#include <vector>

namespace livro {

// Texts of a ledger window that differ between payables and receivables.
struct TextosContas
{
    QString tituloJanela; // "Controle de Despesas"
    QString nomeLista; // "lstpagar"
    QString nomeTotais; // "lblpagarest"
    QString nomeContraparte; // "cbofornecedor"
    QString rotuloContraparte; // " Fornecedor:"
    QString rotuloCentro; // " Centro de custo:"
    QString dicaContraparte;
    QString dicaCentro;
    QString todosContraparte; // "Todos os fornecedores"
    QString todosCentro; // "Todos os centros de custos"
    QString tituloContraparte; // column 7: "Fornecedor"
    QString larguraContraparte; // "TAMANHO" key of column 7: "fornecedor"
    // Settings keys of section "Configurações".
    QString chaveFiltro, chaveMostrar, chaveContraparte, chaveCentro, chavePagamento, chaveBase, chaveOrdem,
        chaveOrganizar;
    QString botaoAdicionar; // "Nova despesa"
    QString botaoMultiplos; // "Multiplas despesas"
    QString tituloCarregando; // "Carregando contas a pagar"
    // Sort names of the personalisation window (lower case) and their 1-based columns.
    std::vector<std::pair<QString, int>> nomesOrdem;
};

const TextosContas &textosContas(nucleo::TipoConta tipo);

// Catch-all texts of the boxes that no kind changes.
inline const QString TodosOsDados = QStringLiteral("Todos os dados");
inline const QString PendentesEConcluidos = QStringLiteral("Pendentes e Concluídos");
inline const QString TodasAsFormas = QStringLiteral("Todas as formas de pagamento");
inline const QString TodasAsEmpresas = QStringLiteral("Todas as empresas");
inline const QString DataCad = QStringLiteral("Data Cad.");
QStringList itensPeriodo();
QStringList itensEstatus();
QStringList itensBase();

// The period an item of the period box names, from today ("Ultimos 7 dias": today and the seven
// days before); any other text is all time.
nucleo::Periodo periodoDoFiltro(const QString &item, const QDate &hoje);

// The filter texts exactly as the boxes show them.
struct FiltroContas
{
    QString periodo = TodosOsDados; // cbofiltro
    QString estatus = PendentesEConcluidos; // cbotipo
    QString base = DataCad; // cbobase
    QString pagamento = TodasAsFormas; // cbopagamento
    QString contraparte; // cbofornecedor / cbocliente (empty: the kind's catch-all)
    QString centro; // cbocentro (empty: the kind's catch-all)
    QString empresa = TodasAsEmpresas; // cboempresas
    bool operator==(const FiltroContas &) const = default;
};

struct TotaisContas
{
    qint64 quantidade = 0;
    plataforma::SomaDinheiro total;
    plataforma::SomaDinheiro concluido; // status not exactly "Pendente"
    plataforma::SomaDinheiro pendente; // status exactly "Pendente"
    qint64 ilegiveis = 0; // counted entries whose amount could not be read: in no sum
    TotaisContas &operator+=(const TotaisContas &o)
    {
        quantidade += o.quantidade;
        ilegiveis += o.ilegiveis;
        total += o.total;
        concluido += o.concluido;
        pendente += o.pendente;
        return *this;
    }
};

QString textoTotais(nucleo::TipoConta tipo, const TotaisContas &t);
// The line after an empty result or a failed load.
QString textoTotaisVazio(nucleo::TipoConta tipo);

// A stored "yyyy/mm/dd" date as the lists show it ("dd/mm/yyyy"); other text as it stands.
QString dataLista(const QString &armazenada);

} // namespace livro
