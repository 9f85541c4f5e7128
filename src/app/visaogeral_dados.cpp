#include "app/visaogeral_dados.h"
#include "platform/db.h"

#include "platform/formats.h"

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {
DiaArmazenado dia(const qdb::Consulta &c, int i)
{
    const QDate d = c.data(i);
    if (d.isValid())
        return { d, {} };
    return { {}, c.texto(i) };
}

std::optional<Dinheiro> valor(const qdb::Consulta &c, int i)
{
    return c.dinheiro(i);
}
} // namespace

std::vector<LancamentoVencendo> LerLancamentosVencendo(
    qdb::Banco &banco, TipoConta tipo, const QDate &de, const QDate &ate)
{
    const TracosConta &t = tracos(tipo);
    // Table and column names come from the fixed traits; the dates are bound. The range on the
    // stored "yyyy/mm/dd" text runs on the vencimento index.
    const QString sql
        = QStringLiteral("SELECT data, descricao, subcentro, pagamento, documento, %1, vencimento, moeda, "
                         "valor, estatus, informacoes FROM %2 WHERE vencimento BETWEEN ? AND ?")
              .arg(t.contraparte, t.tabela);
    auto c = banco.consulta(sql, { fmt::dataBanco(de), fmt::dataBanco(ate) });
    std::vector<LancamentoVencendo> r;
    while (c.proxima())
        r.push_back({ dia(c, 0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), dia(c, 6), c.texto(7),
            valor(c, 8), c.texto(9), c.texto(10) });
    return r;
}

std::vector<MovimentoDatado> LerMovimentosDatados(qdb::Banco &banco, const QDate &de, const QDate &ate)
{
    auto c = banco.consulta(QStringLiteral("SELECT data, tipo, origem, destino, valor, estatus, info FROM movimento "
                                           "WHERE data BETWEEN ? AND ?"),
        { fmt::dataBanco(de), fmt::dataBanco(ate) });
    std::vector<MovimentoDatado> r;
    while (c.proxima())
        r.push_back({ dia(c, 0), c.texto(1), c.texto(2), c.texto(3), valor(c, 4), c.texto(5), c.texto(6) });
    return r;
}

} // namespace aplicacao
