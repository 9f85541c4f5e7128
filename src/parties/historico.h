#pragma once
// The financial history's store: the contacts of a kind, a contact's picture, the ledger entries
// that name a contact as their counterpart and their totals. The only place with the history's
// SQL; names are matched exactly, without regard to letter case, never as patterns. Every
// function throws qdb::Erro.
#include "core/grade.h"
#include "parties/contatos.h"
#include "platform/formats.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace plataforma::qdb {
class Banco;
}

namespace pessoas {

// One contact of the name list.
struct NomeContato
{
    QString nome;
    qint64 codigo = 0;
};

// Which entries the history lists: all; those its totals count as pending (the status "Pendente"
// written exactly so); or those whose status is "Concluído" in any letter case.
enum class FiltroHistorico { Todos, Pendentes, Concluidos };

// One entry as the history lists it, valid while it is handed over: the texts are the stored
// UTF-8 bytes of the row being read (a long history goes into the list's rows without a copy).
struct LancamentoHistorico
{
    QByteArrayView data; // as stored: "yyyy/mm/dd", or an older form shown as it stands
    QByteArrayView documento;
    QByteArrayView centro; // descricao: the cost or profit centre
    QByteArrayView subcentro;
    QByteArrayView pagamento;
    std::optional<plataforma::Dinheiro> valor; // none when empty or unreadable
    QByteArrayView moeda;
    QByteArrayView estatus;
    QByteArrayView informacoes;
};

class LojaHistorico
{
public:
    LojaHistorico(plataforma::qdb::Banco &banco, TipoContato tipo);

    // Every contact of the kind, in the table's order.
    std::vector<NomeContato> nomes() const;
    // The picture's path of the first contact of that name; empty when none. Reads only.
    QString imagem(const QString &nome) const;
    // The entries of the ledger whose counterpart is the name, in the table's order, written as
    // `escrita` says (a long history's pieces in other threads too, straight into the list's rows),
    // and their count and sums from that same read: each amount to the cent; "Pendente" written
    // exactly so is pending, anything else concluded.
    nucleo::LinhaGrade lancamentos(
        const QString &nome, FiltroHistorico filtro, const nucleo::EscritaDe<LancamentoHistorico> &escrita) const;

private:
    plataforma::qdb::Banco &m_banco;
    TipoContato m_tipo;
};

} // namespace pessoas
