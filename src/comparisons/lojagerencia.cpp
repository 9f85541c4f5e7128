/*
 * Builds the queries of the management comparisons and leaves the reading, summing and row output
 * to the shared grid functions. consultar turns one request into one filter and hands rows to the
 * caller's writer as they are read; relacionar runs the same grouped request on both ledgers and
 * subtracts the results. Neither keeps state between calls.
 */
#include "comparisons/lojagerencia.h"

#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace comparacoes {

LinhaGrade consultar(qdb::Banco &banco, const PedidoConsulta &p, const EscritaDe<LinhaConsulta> &escrita)
{
    FiltroGrade f;
    f.tabela = tracos(p.tipo).tabela;
    f.colunaData = colunaDe(p.base);
    f.regra = RegraEstatus::Exata;
    f.arredondamento = Arredondamento::Centavos;
    // One filter applies per request: with Centro chosen, for example, p.estatus and p.periodo are
    // ignored even if filled.
    switch (p.filtro) {
    case FiltroConsulta::Todas:
        break;
    case FiltroConsulta::Contraparte:
        f.filtros.push_back({ tracos(p.tipo).contraparte, { p.nome } });
        break;
    case FiltroConsulta::Estatus:
        f.estatusContem = p.estatus;
        break;
    case FiltroConsulta::Centro:
        f.filtros.push_back({ QStringLiteral("descricao"), { p.nome } });
        break;
    case FiltroConsulta::Periodo:
        f.periodo = p.periodo;
        break;
    }
    const QStringList colunas
        = { QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("valor"), QStringLiteral("moeda") };
    // The indexes follow the order of colunas, 0 for data to 3 for moeda; reorder both together.
    const EscritaLinhas e = escrita.lendo([](const qdb::Consulta &c) {
        return LinhaConsulta { c.textoUtf8(0), c.textoUtf8(1), c.dinheiro(2), c.textoUtf8(3) };
    });
    if (p.filtro == FiltroConsulta::Periodo)
        return escreverLinhas(banco, f, colunas, e);
    return escreverLinhas(banco, f, colunas, e, OrdemLinhas { f.colunaData, p.decrescente });
}

RelacaoFormas relacionar(qdb::Banco &banco, const QStringList &formas, const PedidoRelacao &p)
{
    PedidoGrade g;
    g.colunaData = colunaDe(p.base);
    g.periodo = p.periodo;
    g.chaves = { ChaveGrade::texto(QStringLiteral("pagamento"), formas) };
    // Only entries whose status is "Concluído" (letter case ignored) count.
    g.regra = RegraEstatus::TresClasses;
    g.classe = ClasseEstatus::Concluido;
    g.arredondamento = Arredondamento::Centavos;
    // Both reads share g and change just the table, so the two grids have the same keys and can be
    // subtracted: 500 received and 200 paid leave 300.
    g.tabela = tracos(TipoConta::Receber).tabela;
    RelacaoFormas r;
    r.receber = lerGrade(banco, g);
    g.tabela = tracos(TipoConta::Pagar).tabela;
    r.pagar = lerGrade(banco, g);
    r.saldo = saldo(r.receber, r.pagar);
    return r;
}

} // namespace comparacoes
