#pragma once
// The store of the payment methods (which are also the user's accounts) and of the bank
// movements: the one place with their SQL. Names are matched exactly, without regard to letter
// case; every value goes in as a bound parameter. Every failure throws plataforma::qdb::Erro.
#include "core/cadastros.h"
#include "core/grade.h"
#include "core/periodo.h"
#include "platform/db.h"
#include "platform/formats.h"
#include "platform/linhas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bancario {

// ---- payment methods -----------------------------------------------------------------------------

using nucleo::Gravacao;

// One payment method with its account balance: concluded receivables, deposits and transfers in,
// less concluded payables, withdrawals and transfers out. Amounts count unrounded.
struct SaldoConta
{
    QString nome;
    plataforma::SomaDinheiro saldo;
};

// One row of the payment method summary: the ledger entries only (no bank movements), each
// amount rounded to cents. Pending means a status that reads "pendente" in any letter case;
// every other status counts as concluded.
struct ResumoForma
{
    QString nome;
    plataforma::SomaDinheiro despesasPendentes;
    plataforma::SomaDinheiro receitasPendentes;
    plataforma::SomaDinheiro despesasConcluidas;
    plataforma::SomaDinheiro receitasConcluidas;
    plataforma::SomaDinheiro saldo; // concluded receivables less concluded payables
};

struct ResumoFormas
{
    std::vector<ResumoForma> formas;
    plataforma::SomaDinheiro totalDespesasPendentes;
    plataforma::SomaDinheiro totalReceitasPendentes;
    qint64 ilegiveis = 0; // entries of the rows whose amount could not be read, in no sum
};

class LojaPagamentos
{
public:
    explicit LojaPagamentos(plataforma::qdb::Banco &banco)
        : m_banco(banco)
    {
    }

    // The names in the table's order.
    QStringList nomes() const;
    // Adds the name as given (the caller trims it).
    Gravacao adicionar(const QString &nome);
    // Gives the first payment method named `antigo` the name `novo`. Ledger entries and movements
    // keep the name they carry.
    Gravacao renomear(const QString &antigo, const QString &novo);
    // Removes the payment method of that name (only that row, the one spelled exactly so first);
    // returns the rows removed.
    int remover(const QString &nome);

    // Every payment method with its account balance, in the table's order.
    std::vector<SaldoConta> saldos() const;
    // The summary of every payment method, in the table's order.
    ResumoFormas resumo() const;

private:
    nucleo::TabelaNomes tabela() const;
    plataforma::qdb::Banco &m_banco;
};

// ---- bank movements ------------------------------------------------------------------------------

extern const QString TipoDeposito; // "Depósito"
extern const QString TipoRetirada; // "Retirada"
extern const QString TipoTransferencia; // "Transferência entre contas"

struct Movimento
{
    qint64 id = 0; // 0 for a new one
    QString estatus;
    QString origem;
    QString destino; // "-" for deposits and withdrawals
    QDate data;
    QString tipo;
    QString info;
    plataforma::Dinheiro valor;
};

// The list window's type choice, as its box shows it.
struct FiltroMovimento
{
    QString tipo = QStringLiteral("Todos os dados");
};

// The list's columns (0-based).
enum ColunaMovimento : int { MId, MData, MTipo, MOrigem, MDestino, MValor, MEstatus, MInfo, NumeroColunasMovimento };
std::vector<plataforma::TipoColuna> tiposColunasMovimento();

// The totals under the list: amounts as listed (rounded to cents). A type other than a deposit
// or a withdrawal counts as a transfer.
struct TotaisMovimento
{
    plataforma::SomaDinheiro depositos, retiradas, transferencias;
    qint64 nDepositos = 0, nRetiradas = 0, nTransferencias = 0;
    qint64 linhas() const { return nDepositos + nRetiradas + nTransferencias; }
    TotaisMovimento &operator+=(const TotaisMovimento &o)
    {
        depositos += o.depositos;
        retiradas += o.retiradas;
        transferencias += o.transferencias;
        nDepositos += o.nDepositos;
        nRetiradas += o.nRetiradas;
        nTransferencias += o.nTransferencias;
        return *this;
    }
};

class LojaMovimentos
{
public:
    explicit LojaMovimentos(plataforma::qdb::Banco &banco)
        : m_banco(banco)
    {
    }

    // Reads the rows of the period (registration date) and type in table order into `linhas`
    // (emptied first) and adds up the totals. An unknown type lists every type. aCadaBloco runs
    // after each block of rows with the count read so far; enquantoEspera, when given, every few
    // milliseconds while other threads read (see qdb::lerEmFatias).
    void ler(const FiltroMovimento &filtro, const nucleo::Periodo &periodo, plataforma::LinhasTipadas &linhas,
        TotaisMovimento &totais, const std::function<void(int)> &aCadaBloco = {},
        const std::function<void()> &enquantoEspera = {}) const;

    // Adds the movement; returns its id.
    qint64 adicionar(const Movimento &m);
    // Rewrites every column of the row; false when it no longer exists.
    bool alterar(const Movimento &m);
    // Removes those rows in one transaction; returns how many went.
    int remover(const QList<qint64> &ids);

    static constexpr int TamanhoBloco = 8192;

private:
    plataforma::qdb::Banco &m_banco;
};

// The totals line of the list window.
QString textoTotaisMovimento(const TotaisMovimento &t);

} // namespace bancario
