#pragma once
// What the e-mails read from the books: the entries of the report attachment. The only place with
// the e-mail's SQL; every failure throws qdb::Erro.
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QString>
#include <functional>
#include <optional>

namespace plataforma::qdb {
class Banco;
}

namespace correio {

// One entry of the report attachment, its texts as stored.
struct EntradaRelatorio
{
    QString data; // "yyyy/mm/dd" as stored
    QString descricao;
    QString documento;
    QString contraparte;
    QString vencimento;
    std::optional<plataforma::Dinheiro> valor; // nullopt when it cannot be read
    QString moeda;
    QString estatus;
    QString pagamento;
    QString informacoes;
};

// The report page's status choice.
enum class EstatusRelatorio { Todos, Pendentes, Concluidos };

// The statistics of one ledger: all entries, the pending ones and the concluded ones ("pendente"
// and "concluído" in any letter case), each amount taken to the cent before it is added.
struct EstatisticaEmail
{
    qint64 total = 0;
    qint64 pendentes = 0;
    qint64 concluidas = 0;
    plataforma::SomaDinheiro soma;
    plataforma::SomaDinheiro somaPendentes;
    plataforma::SomaDinheiro somaConcluidas;
};
EstatisticaEmail lerEstatisticaEmail(
    plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, const nucleo::Periodo &periodo);

// The entries of one ledger in the table's order: "Pendente" or "Concluído" whole, without regard
// to case, when the choice asks; registered within the period.
void lerEntradasRelatorio(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, EstatusRelatorio estatus,
    const nucleo::Periodo &periodo, const std::function<void(const EntradaRelatorio &)> &cada);

} // namespace correio
