#pragma once
// The ledger filter (the seven filter texts of a ledger window and the one query built from them),
// the ledger list row and the totals line under the list.
#include "ledger/camada.h"
#include "platform/db.h"
#include "core/tipoconta.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace livro {


// Texts of a ledger window that differ between payables and receivables.
struct TextosContas {
    QString tituloJanela;      // "Controle de Despesas"
    QString nomeLista;         // "lstpagar"
    QString nomeTotais;        // "lblpagarest"
    QString nomeContraparte;   // "cbofornecedor"
    QString rotuloContraparte; // " Fornecedor:"
    QString rotuloCentro;      // " Centro de custo:"
    QString dicaContraparte;
    QString dicaCentro;
    QString todosContraparte;   // "Todos os fornecedores"
    QString todosCentro;        // "Todos os centros de custos"
    QString tituloContraparte;  // column 7: "Fornecedor"
    QString larguraContraparte; // "TAMANHO" key of column 7: "fornecedor"
    // Settings keys of section "Configurações".
    QString chaveFiltro, chaveMostrar, chaveContraparte, chaveCentro, chavePagamento, chaveBase, chaveOrdem,
        chaveOrganizar;
    QString botaoAdicionar;   // "Nova despesa"
    QString botaoMultiplos;   // "Multiplas despesas"
    QString tituloCarregando; // "Carregando contas a pagar"
    // Sort names of the personalisation window (lower case) and their 1-based columns.
    std::vector<std::pair<QString, int>> nomesOrdem;
};

const TextosContas &textosContas(TipoConta tipo);

// Catch-all texts of the boxes that no kind changes.
inline const QString TodosOsDados = QStringLiteral("Todos os dados");
inline const QString PendentesEConcluidos = QStringLiteral("Pendentes e Concluídos");
inline const QString TodasAsFormas = QStringLiteral("Todas as formas de pagamento");
inline const QString TodasAsEmpresas = QStringLiteral("Todas as empresas");
inline const QString DataCad = QStringLiteral("Data Cad.");
QStringList itensPeriodo();
QStringList itensEstatus();
QStringList itensBase();

// The filter texts exactly as the boxes show them.
struct FiltroContas {
    QString periodo = TodosOsDados;         // cbofiltro
    QString estatus = PendentesEConcluidos; // cbotipo
    QString base = DataCad;                 // cbobase
    QString pagamento = TodasAsFormas;      // cbopagamento
    QString contraparte;                    // cbofornecedor / cbocliente (empty: the kind's catch-all)
    QString centro;                         // cbocentro (empty: the kind's catch-all)
    QString empresa = TodasAsEmpresas;      // cboempresas
};

struct ConsultaContas {
    QString sql;
    QVariantList parametros;
};

// The one filter query: every text goes in as a bound parameter; names match exactly, without
// regard to letter case. An unknown period text lists every date.
ConsultaContas montarConsultaContas(TipoConta tipo, const FiltroContas &filtro, const QDate &hoje);

struct TotaisContas {
    qint64 quantidade = 0;
    Dinheiro total;
    Dinheiro concluido; // status not exactly "Pendente"
    Dinheiro pendente;  // status exactly "Pendente"
};

QString textoTotais(TipoConta tipo, const TotaisContas &t);
// The line after an empty result or a failed load.
QString textoTotaisVazio(TipoConta tipo);

// The ledger list row: item text código, then data, descricao, subcentro, pagamento, documento,
// the counterpart, vencimento, moeda + amount, estatus, informacoes. The row's value is the código.
// Reads the query of montarConsultaContas to its end, adding the shown amounts to the totals;
// passo gets the 1-based row number; previstas is the expected row count.
std::vector<LinhaLista> lerLinhasContas(qdb::Consulta &consulta, TotaisContas &totais,
                                        const std::function<void(qint64)> &passo = {}, qint64 previstas = 0);

// A stored "yyyy/mm/dd" date as the lists show it ("dd/mm/yyyy"); other text as it stands.
QString dataLista(const QString &armazenada);
// A stored amount rounded to cents as the list shows it; nullopt when empty or unreadable.
std::optional<Dinheiro> valorArmazenado(const QVariant &valor);

} // namespace livro
