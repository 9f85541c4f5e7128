#pragma once
// The period views' store: the entries of one ledger in a period (on the registration or the due
// date), the largest of them, and the payment methods. The only place with the views' SQL; each
// read hands its rows and returns the totals of exactly those rows. Every function throws qdb::Erro.
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QByteArrayView>
#include <QStringList>
#include <functional>
#include <optional>

namespace plataforma::qdb {
class Banco;
}

namespace visoes {

// Which date a period applies to.
enum class Base { Cadastro, Vencimento };

// One entry as read; the texts are valid only while the row is handed.
struct ContaLida
{
    QByteArrayView data; // as stored
    QByteArrayView centro; // descricao
    QByteArrayView subcentro;
    QByteArrayView pagamento;
    QByteArrayView documento;
    QByteArrayView contraparte; // fornecedor / cliente
    QByteArrayView vencimento; // as stored
    std::optional<plataforma::Dinheiro> valor; // none when empty or unreadable
    QByteArrayView moeda;
    QByteArrayView estatus;
    QByteArrayView informacoes;
};

using CadaConta = std::function<void(const ContaLida &)>;

// What a view selects: the ledger, the period on its date, an optional payment method (matched
// exactly, without regard to case) and how amounts enter the totals. "Pendente" written exactly so
// is pending, anything else concluded.
struct SelecaoPeriodo
{
    nucleo::TipoConta tipo = nucleo::TipoConta::Pagar;
    nucleo::Periodo periodo = nucleo::Periodo::todos();
    Base base = Base::Cadastro;
    std::optional<QString> pagamento;
    nucleo::Arredondamento arredondamento = nucleo::Arredondamento::Exato;
};

class LojaPeriodos
{
public:
    explicit LojaPeriodos(plataforma::qdb::Banco &banco);

    // Every entry selected, in the table's order; over a period, in its date's (nucleo::lerLinhas).
    nucleo::LinhaGrade contas(const SelecaoPeriodo &s, const CadaConta &cada) const;
    // The same entries, written into a list's rows (nucleo::escreverLinhas: a long period's are
    // written in other threads).
    nucleo::LinhaGrade contas(const SelecaoPeriodo &s, const nucleo::EscritaDe<ContaLida> &e) const;
    // The `quantos` largest, largest first; equal amounts the older entry first.
    nucleo::LinhaGrade maiores(const SelecaoPeriodo &s, int quantos, const CadaConta &cada) const;
    // The payment methods recorded, in the table's order.
    QStringList formasPagamento() const;

private:
    plataforma::qdb::Banco &m_banco;
};

} // namespace visoes
