#pragma once
// The comparisons' store: the entries of the management consult (all, one supplier or customer,
// one status, one centre, or a period) with their total, and the relation of concluded payables
// and receivables per payment method. The only place with this folder's SQL; every function
// throws qdb::Erro.
#include "comparisons/comparacao.h"
#include "core/diferencas.h"
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plataforma::qdb {
class Banco;
}

namespace comparacoes {

// One entry of the consult's list, valid while it is handed over: the texts are the stored UTF-8
// bytes of the row being read.
struct LinhaConsulta
{
    QByteArrayView dataArmazenada; // the registration date as stored, whatever the basis
    QByteArrayView centro;
    std::optional<plataforma::Dinheiro> valor; // to the cent; none when unreadable
    QByteArrayView moeda;
};

enum class FiltroConsulta { Todas, Contraparte, Estatus, Centro, Periodo };

struct PedidoConsulta
{
    nucleo::TipoConta tipo = nucleo::TipoConta::Pagar;
    FiltroConsulta filtro = FiltroConsulta::Todas;
    QString nome; // the supplier or customer, or the centre: matched exactly, letter case ignored
    QString estatus; // "Concluído" / "Pendente": contained in the status, letter case ignored
    nucleo::Periodo periodo = nucleo::Periodo::todos();
    BaseComparacao base = BaseComparacao::Cadastro;
    bool decrescente = false; // the period is listed in the table's order
};

// The entries of the consult, in its order, written as `escrita` says (a long consult's slices in
// threads of their own), and the totals of exactly those (each amount to the cent).
nucleo::LinhaGrade consultar(
    plataforma::qdb::Banco &banco, const PedidoConsulta &p, const nucleo::EscritaDe<LinhaConsulta> &escrita);

// The relation's period: all time, a year, a month, a day or a range, on either date.
struct PedidoRelacao
{
    nucleo::Periodo periodo = nucleo::Periodo::todos();
    BaseComparacao base = BaseComparacao::Cadastro;
};

// One line per payment method given (in their order) in each grid: its concluded payables and
// receivables and their balance (receivables less payables), each amount to the cent; the totals
// count each entry once.
struct RelacaoFormas
{
    nucleo::Grade pagar, receber;
    nucleo::GradeSaldo saldo;
};
RelacaoFormas relacionar(plataforma::qdb::Banco &banco, const QStringList &formas, const PedidoRelacao &p);

} // namespace comparacoes
