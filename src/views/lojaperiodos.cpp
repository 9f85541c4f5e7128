/*
 * Turns a view's selection into a grid filter and a list of columns, and hands both to the shared
 * grid readers, which pass each row on and return the totals. The columns and the row reader are
 * tied by position alone: what colunasDe puts at index 7 (the amount), lerConta reads from column
 * 7, so a change to one needs the same change in the other.
 */
#include "views/lojaperiodos.h"

#include "core/cadastros.h"
#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace visoes {

namespace {

FiltroGrade filtroDe(const SelecaoPeriodo &s)
{
    FiltroGrade f;
    f.tabela = tracos(s.tipo).tabela;
    f.colunaData = s.base == Base::Cadastro ? QStringLiteral("data") : QStringLiteral("vencimento");
    f.periodo = s.periodo;
    // No filter is added while the optional is empty; a value that is present filters, even an
    // empty text.
    if (s.pagamento)
        f.filtros.push_back({ QStringLiteral("pagamento"), { *s.pagamento } });
    f.regra = RegraEstatus::Exata;
    f.arredondamento = s.arredondamento;
    return f;
}

QStringList colunasDe(TipoConta t)
{
    return { QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("subcentro"),
        QStringLiteral("pagamento"), QStringLiteral("documento"), tracos(t).contraparte, QStringLiteral("vencimento"),
        QStringLiteral("valor"), QStringLiteral("moeda"), QStringLiteral("estatus"), QStringLiteral("informacoes") };
}

ContaLida lerConta(const qdb::Consulta &q)
{
    return { q.textoUtf8(0), q.textoUtf8(1), q.textoUtf8(2), q.textoUtf8(3), q.textoUtf8(4), q.textoUtf8(5),
        q.textoUtf8(6), q.dinheiro(7), q.textoUtf8(8), q.textoUtf8(9), q.textoUtf8(10) };
}

LeitorLinha leitor(const CadaConta &cada)
{
    // The lambda holds a reference to the caller's callback, so it must not outlive the call it is
    // passed to.
    return [&cada](const qdb::Consulta &q) { cada(lerConta(q)); };
}

} // namespace

LojaPeriodos::LojaPeriodos(qdb::Banco &banco)
    : m_banco(banco)
{
}

LinhaGrade LojaPeriodos::contas(const SelecaoPeriodo &s, const CadaConta &cada) const
{
    return lerLinhas(m_banco, filtroDe(s), colunasDe(s.tipo), leitor(cada));
}

LinhaGrade LojaPeriodos::contas(const SelecaoPeriodo &s, const EscritaDe<ContaLida> &e) const
{
    return escreverLinhas(m_banco, filtroDe(s), colunasDe(s.tipo), e.lendo(lerConta));
}

LinhaGrade LojaPeriodos::maiores(const SelecaoPeriodo &s, int quantos, const CadaConta &cada) const
{
    return lerMaiores(m_banco, filtroDe(s), quantos, colunasDe(s.tipo), leitor(cada));
}

QStringList LojaPeriodos::formasPagamento() const
{
    return NomesCadastro(Cadastro::Pagamento);
}

} // namespace visoes
