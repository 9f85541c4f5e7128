/*
 * Reads the books for the e-mails through the shared grid code: one function streams the entries
 * of a ledger, the other returns its totals. Both describe the request in a filter object and use
 * the same three-class status rule, so the report and the statistics agree on what is pending or
 * concluded.
 */
#include "email/lojaemail.h"

#include "core/grade.h"
#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace correio {

void lerEntradasRelatorio(qdb::Banco &banco, TipoConta tipo, EstatusRelatorio estatus, const Periodo &periodo,
    const std::function<void(const EntradaRelatorio &)> &cada)
{
    const TracosConta &t = tracos(tipo);
    FiltroGrade f;
    f.tabela = t.tabela;
    f.periodo = periodo;
    // "pendente" and "concluído" whole, any letter case: the three-class rule picks exactly them.
    f.regra = RegraEstatus::TresClasses;
    if (estatus == EstatusRelatorio::Pendentes)
        f.classe = ClasseEstatus::Pendente;
    else if (estatus == EstatusRelatorio::Concluidos)
        f.classe = ClasseEstatus::Concluido;
    // The positions matter: the indexes 0 to 9 below follow this order. The counterpart's column
    // name depends on the ledger.
    const QStringList colunas { QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("documento"),
        t.contraparte, QStringLiteral("vencimento"), QStringLiteral("valor"), QStringLiteral("moeda"),
        QStringLiteral("estatus"), QStringLiteral("pagamento"), QStringLiteral("informacoes") };
    lerLinhas(banco, f, colunas, [&](const qdb::Consulta &c) {
        EntradaRelatorio e;
        e.data = c.texto(0);
        e.descricao = c.texto(1);
        e.documento = c.texto(2);
        e.contraparte = c.texto(3);
        e.vencimento = c.texto(4);
        e.valor = c.dinheiro(5);
        e.moeda = c.texto(6);
        e.estatus = c.texto(7);
        e.pagamento = c.texto(8);
        e.informacoes = c.texto(9);
        cada(e);
    });
}

EstatisticaEmail lerEstatisticaEmail(qdb::Banco &banco, TipoConta tipo, const Periodo &periodo)
{
    PedidoGrade p;
    p.tabela = tracos(tipo).tabela;
    p.periodo = periodo;
    p.regra = RegraEstatus::TresClasses;
    // Rounding comes before adding: two amounts of 10.004 give 20.00, where rounding their sum
    // would give 20.01.
    p.arredondamento = Arredondamento::Centavos;
    const Grade g = lerGrade(banco, p);
    const LinhaGrade &t = g.totais;
    EstatisticaEmail e;
    // Covers all classes, so it can exceed pending plus concluded.
    e.total = t.total().quantidade;
    e.soma = t.total().soma;
    e.pendentes = t.pendente.quantidade;
    e.somaPendentes = t.pendente.soma;
    e.concluidas = t.concluido.quantidade;
    e.somaConcluidas = t.concluido.soma;
    return e;
}

} // namespace correio
