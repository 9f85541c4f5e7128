#pragma once
// The overview lists' store: ledger entries and bank movements due (or dated) in a span of days,
// as the main window's lists and the alert window show them. The only place with their SQL.
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace aplicacao {

// A stored date: the day, or the stored text as it stands when it is not a date.
struct DiaArmazenado
{
    QDate dia;
    QString ilegivel;
};

// One ledger entry, its texts as stored (UTF-8): the lists keep them so. An amount that is empty
// or does not read is none: a blank cell, in no sum.
struct LancamentoVencendo
{
    DiaArmazenado data;
    QByteArray descricao; // the cost or profit centre
    QByteArray subcentro;
    QByteArray pagamento;
    QByteArray documento;
    QByteArray contraparte; // supplier or client
    DiaArmazenado vencimento;
    QByteArray moeda;
    std::optional<plataforma::Dinheiro> valor;
    QByteArray estatus;
    QByteArray informacoes;
};

// One bank movement.
struct MovimentoDatado
{
    DiaArmazenado data;
    QString tipo;
    QString origem;
    QString destino;
    std::optional<plataforma::Dinheiro> valor; // none when it does not read
    QString estatus;
    QString info;
};

// Entries of the ledger whose stored due date lies from `de` to `ate`, both included, in the
// database's order. Throws qdb::Erro.
std::vector<LancamentoVencendo> LerLancamentosVencendo(
    plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, const QDate &de, const QDate &ate);
// Both ledgers' entries as LerLancamentosVencendo reads them (payables first), read at once: on a
// large file each is a scattered read. Each ledger's rows come in runs that follow one another (as
// they were read). `ateOCorte` tells how many of each ledger's first rows are due no later than
// `corte`: the rows, in the same order, that a read from `de` to `corte` gives. While a long
// table's span is read in parts in other threads, this one runs `enquantoEspera` every few
// milliseconds.
struct SemanaDosLedgers
{
    std::array<std::vector<std::vector<LancamentoVencendo>>, 2> trechos;
    std::array<size_t, 2> ateOCorte {};
};
SemanaDosLedgers LerVencendoDosLedgers(plataforma::qdb::Banco &banco, const QDate &de, const QDate &ate,
    const QDate &corte, const std::function<void()> &enquantoEspera = {});
// Bank movements dated from `de` to `ate`, both included. Throws qdb::Erro.
std::vector<MovimentoDatado> LerMovimentosDatados(plataforma::qdb::Banco &banco, const QDate &de, const QDate &ate);

} // namespace aplicacao
