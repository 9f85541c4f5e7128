#include "parties/historico.h"

#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

QString tabelaContatos(TipoContato tipo)
{
    return tracos(contaDoContato(tipo)).tabelaContraparte;
}

// The status the filter keeps; none for all.
std::optional<QString> estatusDoFiltro(FiltroHistorico f)
{
    switch (f) {
    case FiltroHistorico::Todos:
        return std::nullopt;
    case FiltroHistorico::Pendentes:
        return QStringLiteral("Pendente");
    case FiltroHistorico::Concluidos:
        return QStringLiteral("Concluído");
    }
    return std::nullopt;
}

DataHistorico dia(const qdb::Consulta &c, int i)
{
    const QDate d = c.data(i);
    if (d.isValid() || c.nulo(i))
        return { d, {} };
    return { {}, c.texto(i) };
}

QString texto(const qdb::Consulta &c, int i)
{
    return c.nulo(i) ? QString() : c.texto(i);
}

} // namespace

LojaHistorico::LojaHistorico(qdb::Banco &banco, TipoContato tipo)
    : m_banco(banco)
    , m_tipo(tipo)
{
}

std::vector<NomeContato> LojaHistorico::nomes() const
{
    qdb::Consulta q = m_banco.consulta(QStringLiteral("SELECT nome, código FROM %1").arg(tabelaContatos(m_tipo)));
    std::vector<NomeContato> r;
    while (q.proxima())
        r.push_back({ texto(q, 0), q.inteiro(1) });
    return r;
}

QString LojaHistorico::imagem(const QString &nome) const
{
    Condicoes w;
    w.nomes(QStringLiteral("nome"), { nome });
    qdb::Consulta q = m_banco.consulta(
        QStringLiteral("SELECT local FROM %1%2 LIMIT 1").arg(tabelaContatos(m_tipo), w.where()), w.parametros);
    return q.proxima() ? texto(q, 0) : QString();
}

void LojaHistorico::lancamentos(
    const QString &nome, FiltroHistorico filtro, const std::function<void(const LancamentoHistorico &)> &cada) const
{
    const TracosConta &t = tracos(contaDoContato(m_tipo));
    Condicoes w;
    w.nomes(t.contraparte, { nome });
    if (const auto e = estatusDoFiltro(filtro))
        w.nomes(QStringLiteral("estatus"), { *e });
    qdb::Consulta q = m_banco.consulta(QStringLiteral("SELECT data, documento, descricao, subcentro, pagamento, valor, "
                                                      "moeda, estatus, informacoes FROM %1%2")
                                           .arg(t.tabela, w.where()),
        w.parametros);
    while (q.proxima())
        cada({ dia(q, 0), texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 4), q.dinheiro(5), texto(q, 6), texto(q, 7),
            texto(q, 8) });
}

Grade LojaHistorico::totais(const QString &nome, FiltroHistorico filtro) const
{
    const TracosConta &t = tracos(contaDoContato(m_tipo));
    PedidoGrade p;
    p.tabela = t.tabela;
    p.filtros.push_back({ t.contraparte, { nome } });
    if (const auto e = estatusDoFiltro(filtro))
        p.filtros.push_back({ QStringLiteral("estatus"), { *e } });
    p.regra = RegraEstatus::Exata;
    p.arredondamento = Arredondamento::Centavos;
    return lerGrade(m_banco, p);
}

} // namespace pessoas
