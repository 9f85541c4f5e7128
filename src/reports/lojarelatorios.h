#pragma once
// The reports' reads: one query builder for every report of payables or receivables (each report
// states its filter and its order, never its SQL), the bank movements, and the customer and
// supplier registries. Rows come typed (amounts as money, dates as dates); the totals beside a
// list are those of exactly the rows listed. Every failure throws qdb::Erro.
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace relatorios {

// A day as stored: the date, or the stored text when it is none.
struct DiaRelatorio
{
    QDate dia;
    QString ilegivel;
};

// One payable or receivable as the reports list and print it. Its texts are the stored UTF-8
// bytes, valid only during the call the entry is handed to: a million rows are not turned into
// QStrings only to be turned back into bytes by the list.
struct LancamentoRelatorio
{
    DiaRelatorio data;
    QByteArrayView centro; // descricao
    QByteArrayView subcentro;
    QByteArrayView pagamento;
    QByteArrayView documento;
    QByteArrayView contraparte; // fornecedor or cliente
    DiaRelatorio vencimento;
    std::optional<plataforma::Dinheiro> valor;
    QByteArrayView moeda;
    QByteArrayView estatus;
    QByteArrayView informacoes;
};

// The date an entry is placed by.
enum class BaseRelatorio { Cadastro, Vencimento };

// The order a report lists its entries in.
enum class OrdemRelatorio { Data, Centro, Documento, Vencimento, Contraparte, Pagamento, Valor, Estatus, Tabela };

// What one report of payables or receivables selects. A name not given adds no condition; a name
// given matches exactly, without regard to letter case ("%", "_" and "'" are plain letters).
struct EscolhaRelatorio
{
    nucleo::TipoConta tipo = nucleo::TipoConta::Pagar;
    BaseRelatorio base = BaseRelatorio::Cadastro;
    nucleo::Periodo periodo = nucleo::Periodo::todos();
    std::optional<QString> estatus; // the whole status, e.g. "Pendente"
    bool estatusContem = false; // the status anywhere in the stored one, as the printed reports read it
    std::optional<QString> contraparte;
    std::optional<QString> pagamento;
    std::optional<QString> centro;
    std::optional<QString> subcentro;
    OrdemRelatorio ordem = OrdemRelatorio::Data;
    bool decrescente = false;
};

// The grid's filter of a choice: each amount to the cent, "Pendente" exactly is pending.
nucleo::FiltroGrade filtroDe(const EscolhaRelatorio &e);

// One part of the integrated report, payables or receivables, each filtered on its own. A list of
// names left empty adds no condition; names given select the entries whose text equals any of them
// without regard to letter case ("%", "_" and "'" are plain letters).
struct ParteIntegrada
{
    nucleo::TipoConta tipo = nucleo::TipoConta::Pagar;
    BaseRelatorio base = BaseRelatorio::Cadastro; // the date shown and filtered
    nucleo::Periodo periodo = nucleo::Periodo::todos();
    QStringList contrapartes;
    QStringList pagamentos;
    QStringList centros;
    std::optional<QString> estatus; // the whole status, any letter case: "Pendente", "Concluído"
};

// One row of the integrated report, valid while it is handed over: the texts are the stored UTF-8
// bytes of the row being read (two long parts go into the list's rows without a copy).
struct LinhaIntegrada
{
    QByteArrayView dia; // the registration or the due date as stored, as the part's basis says
    QByteArrayView centro; // descricao
    QByteArrayView documento;
    QByteArrayView contraparte; // fornecedor or cliente
    std::optional<plataforma::Dinheiro> valor;
    QByteArrayView estatus;
    QByteArrayView pagamento;
    nucleo::TipoConta tipo = nucleo::TipoConta::Pagar;
};

// The grid's filter of a part: amounts exact, "pendente" in any letter case is pending.
nucleo::FiltroGrade filtroDe(const ParteIntegrada &p);

// One bank movement as the report lists it.
struct MovimentoRelatorio
{
    DiaRelatorio data;
    QString tipo; // the kind of movement
    QString origem;
    QString destino;
    std::optional<plataforma::Dinheiro> valor;
    QString estatus;
};

enum class OrdemMovimento { Data, Tipo, Origem, Destino, Estatus, Valor };

struct EscolhaMovimento
{
    nucleo::Periodo periodo = nucleo::Periodo::todos();
    std::optional<QString> estatus;
    std::optional<QString> origem;
    std::optional<QString> destino;
    OrdemMovimento ordem = OrdemMovimento::Data;
    bool decrescente = false;
};

// One customer or supplier as the registry reports list it.
struct ContatoRelatorio
{
    qint64 codigo = 0;
    QString nome;
    QString tipo; // "f": a natural person
    QString cpf;
    QString nascimento; // as stored, "yyyy/mm/dd"
    QString pais, estado, cidade, bairro, endereco;
    QString tel; // holds the postal code
    QString tel2; // holds the telephone
    QString cel, email, site;
};

enum class Registro { Clientes, Fornecedores };

class LojaRelatorios
{
public:
    explicit LojaRelatorios(plataforma::qdb::Banco &banco);

    // The entries of the choice in its order, each handed as read; the totals of those entries.
    nucleo::LinhaGrade lancamentos(
        const EscolhaRelatorio &e, const std::function<void(const LancamentoRelatorio &)> &cada) const;
    // The same entries written into a list's rows (nucleo::escreverLinhas).
    nucleo::LinhaGrade lancamentos(
        const EscolhaRelatorio &e, const nucleo::EscritaDe<LancamentoRelatorio> &escrita) const;
    // The entries of the part in the table's order, written as `escrita` says (a long part's slices
    // in threads of their own); the totals of those entries.
    nucleo::LinhaGrade integrado(const ParteIntegrada &p, const nucleo::EscritaDe<LinhaIntegrada> &escrita) const;
    // How many entries the choice selects, for the loading window's bar.
    qint64 quantos(const EscolhaRelatorio &e) const;
    // The bank movements of the choice in its order, written into a list's rows
    // (nucleo::escreverLinhas); the totals of those movements.
    nucleo::LinhaGrade movimentos(
        const EscolhaMovimento &e, const nucleo::EscritaDe<MovimentoRelatorio> &escrita) const;
    // Every customer or supplier, in the table's order.
    std::vector<ContatoRelatorio> contatos(Registro r) const;

private:
    plataforma::qdb::Banco &m_banco;
};

} // namespace relatorios
