#include "comparisons/lojagerencia.h"

#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace comparacoes {

LinhasComTotais<LinhaConsulta> consultar(qdb::Banco &banco, const PedidoConsulta &p)
{
    FiltroGrade f;
    f.tabela = tracos(p.tipo).tabela;
    f.colunaData = colunaDe(p.base);
    f.regra = RegraEstatus::Exata;
    f.arredondamento = Arredondamento::Centavos;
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
    LinhasComTotais<LinhaConsulta> r;
    const LeitorLinha ler = [&r](const qdb::Consulta &c) {
        LinhaConsulta l;
        l.dataArmazenada = c.texto(0);
        l.centro = c.texto(1);
        l.valor = c.dinheiro(2);
        l.moeda = c.texto(3);
        r.linhas.push_back(std::move(l));
    };
    if (p.filtro == FiltroConsulta::Periodo)
        r.totais = lerLinhas(banco, f, colunas, ler);
    else
        r.totais = lerLinhas(banco, f, colunas, ler, OrdemLinhas { f.colunaData, p.decrescente });
    return r;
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
    g.tabela = tracos(TipoConta::Receber).tabela;
    RelacaoFormas r;
    r.receber = lerGrade(banco, g);
    g.tabela = tracos(TipoConta::Pagar).tabela;
    r.pagar = lerGrade(banco, g);
    r.saldo = saldo(r.receber, r.pagar);
    return r;
}

} // namespace comparacoes
