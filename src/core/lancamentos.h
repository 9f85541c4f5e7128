#pragma once
// The ledger entries (payables and receivables) as the entry dialogs and the ledger windows write
// and read them: one row at a time, a removal of many, an installment series. The only place with
// their SQL. Every failure throws qdb::Erro.
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace plataforma::qdb {
class Banco;
}

namespace nucleo {

// One entry as it is written: its one-line texts cleaned (one line, no blanks around them:
// plataforma::NomeLimpo), the document with its closing blank, the notes as given.
struct ContaEntrada
{
    QString estatus;
    std::optional<QString> empresa; // the installments carry no company
    QString pagamento;
    QString contraparte; // fornecedor or cliente
    QDate data;
    QString descricao; // the cost or profit centre
    QString subcentro;
    QString documento; // as stored (see textoComEspaco)
    QString informacoes; // as stored
    plataforma::Dinheiro valor;
    QDate vencimento;
    QString moeda;
};

// One entry as it is stored, read back by its código. Old rows may hold an amount or a date that
// cannot be read: the amount is then nullopt and the date invalid.
struct ContaGravada
{
    qint64 codigo = 0;
    QString estatus;
    QString empresa;
    QString pagamento;
    QString contraparte;
    QDate data;
    QString descricao;
    QString subcentro;
    QString documento;
    QString informacoes;
    std::optional<plataforma::Dinheiro> valor;
    QDate vencimento;
    QString moeda;
};

// A note as the ledgers keep it: trimmed, then one blank ("" is stored as " ").
QString textoComEspaco(const QString &texto);

// Called with the 1-based number of the row about to be written (progress windows).
using PassoLancamentos = std::function<void(qint64)>;

class Lancamentos
{
public:
    // The program's connection (AbrirConexao).
    Lancamentos();
    explicit Lancamentos(plataforma::qdb::Banco &banco);

    // Adds one row; returns its código.
    qint64 inserir(TipoConta tipo, const ContaEntrada &c);
    // Rewrites the row with that código; throws also when the row no longer exists.
    void atualizar(TipoConta tipo, qint64 codigo, const ContaEntrada &c);
    // The row with that código; nullopt when there is none.
    std::optional<ContaGravada> ler(TipoConta tipo, qint64 codigo);
    // Settles one entry: its status becomes "Concluído" and, for a receivable, its due date the
    // day given. Returns the rows changed: 0 when no entry has the código any more.
    int baixar(TipoConta tipo, qint64 codigo, const QDate &dia);
    // Gives every one of those entries the status, all or none; a código no entry has any more is
    // passed over. Only the status changes.
    void definirEstatus(
        TipoConta tipo, const QList<qint64> &codigos, const QString &estatus, const PassoLancamentos &passo = {});
    // Removes those rows, all or none.
    void remover(TipoConta tipo, const QList<qint64> &codigos, const PassoLancamentos &passo = {});
    // Adds the rows of a series, all or none: row i (1-based) is `parcela(i)`, made as it is
    // written, so a long series never sits whole in memory; a qdb::Erro thrown by `parcela`
    // undoes the rows before it. Returns their códigos.
    QList<qint64> inserirSerie(TipoConta tipo, qint64 quantidade, const std::function<ContaEntrada(qint64)> &parcela,
        const PassoLancamentos &passo = {});

private:
    plataforma::qdb::Banco &m_banco;
};

} // namespace nucleo
