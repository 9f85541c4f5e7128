/*
 * Measures one month's concluded entries against a goal and puts the outcome into words. projetar
 * makes the one database read and derives the daily figures and the goal comparison from its
 * total. textoProjecao then formats that finished result, taking its status sentence from
 * situacaoMeta, without reading again. The result doesn't record its ledger kind, so textoProjecao
 * must be given the same kind as projetar or its closing note names the wrong entries.
 */
#include "comparisons/projecao.h"

#include "core/grade.h"
#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace comparacoes {

Projecao projetar(qdb::Banco &banco, TipoConta tipo, BaseComparacao base, const Periodo &mes, Dinheiro meta)
{
    // No keys are set, because only the grid's totals are used.
    PedidoGrade p;
    p.tabela = tracos(tipo).tabela;
    p.colunaData = colunaDe(base);
    p.periodo = mes;
    // Only "Concluído" counts, compared without regard to letter case.
    p.regra = RegraEstatus::TresClasses;
    p.classe = ClasseEstatus::Concluido;
    // Amounts are summed unrounded, unlike in the consult and the relation, so the cents can
    // differ from theirs.
    p.arredondamento = Arredondamento::Exato;
    const Grade g = lerGrade(banco, p);

    Projecao r;
    r.meta = meta;
    r.total = g.totais.concluido.soma;
    r.dias = mes.dias();
    // A goal of 3000 in a 30-day month gives 100 a day. A division without a result becomes zero,
    // so both daily figures hold a value.
    r.metaDiaria = r.meta.dividida(r.dias).value_or(SomaDinheiro());
    r.mediaDiaria = r.total.dividida(r.dias).value_or(SomaDinheiro());
    r.frente = contraMeta(r.meta, r.total);
    return r;
}

QString situacaoMeta(const Projecao &p)
{
    // The shortfall is tested first, then a surplus, which leaves the exact match for last:
    // against a goal of 1000, a total of 400 lacks 600, 1250 passes it by 250, and 1000 gets the
    // plain sentence.
    if (!p.frente.atingida())
        return QStringLiteral("Faltam ") + fmt::valor(p.frente.falta) + QStringLiteral(" para atingir sua meta!");
    if (p.frente.sobra != SomaDinheiro())
        return QStringLiteral("A meta foi atingida com sobra de ") + fmt::valor(p.frente.sobra);
    return QStringLiteral("A meta foi atingida!");
}

TextoDuplo textoProjecao(TipoConta tipo, const Projecao &p, const QString &mes, const QString &ano)
{
    const QString crlf = QStringLiteral("\r\n");
    // Each figure is formatted once and used in both forms, so the plain text and the HTML can't
    // show different values.
    const QString meta = fmt::valor(p.meta);
    const QString metaDiaria = fmt::valor(p.metaDiaria);
    const QString total = fmt::valor(p.total);
    const QString media = fmt::valor(p.mediaDiaria);
    const QString situacao = situacaoMeta(p);
    const QString dias = QString::number(p.dias);
    const QString nota = QStringLiteral("* Está projeção é baseada apenas em ") + tracos(tipo).palavraPlural
        + QStringLiteral(" concluídas.");

    TextoDuplo t;
    const QStringList linhas = {
        QStringLiteral("Valor da projeção: ") + meta,
        QStringLiteral("Meta diária: ") + metaDiaria,
        QStringLiteral("Valor Efetivado: ") + total,
        QStringLiteral("Média diária efetivada: ") + media,
        QStringLiteral("Estatus: ") + situacao,
        QString(),
        QStringLiteral("Informações Adicionais "),
        QStringLiteral("Data escolhida: Mês de ") + mes + QStringLiteral(" de ") + ano,
        QStringLiteral("Dias no mês: ") + dias + QStringLiteral(" dias "),
        nota,
    };
    // The empty entry in the list becomes the blank line before the additional information.
    t.texto = crlf + linhas.join(crlf);
    // The HTML text goes into the file as it stands: the boxes' texts are escaped here.
    t.html = crlf + QStringLiteral("<b>Valor da projeção:</b> ") + meta + QStringLiteral("<br>")
        + QStringLiteral("<b>Meta diária:</b> ") + metaDiaria + QStringLiteral("<br>")
        + QStringLiteral("<b>Valor Efetivado:</b> ") + total + QStringLiteral("<br>")
        + QStringLiteral("<b>Média diária efetivada:</b> ") + media + QStringLiteral("<br>")
        + QStringLiteral("<b>Estatus:</b> ") + situacao + QStringLiteral("<br><br>")
        + QStringLiteral("<b>Informações Adicionais</b> ") + QStringLiteral("<br>")
        + QStringLiteral("<b>Data escolhida:</b> Mês de ") + mes.toHtmlEscaped() + QStringLiteral(" de ")
        + ano.toHtmlEscaped() + QStringLiteral("<br>") + QStringLiteral("<b>Dias no mês:</b> ") + dias
        + QStringLiteral(" dias ") + QStringLiteral("<br><br>") + QStringLiteral("<b>") + nota.toHtmlEscaped()
        + QStringLiteral("</b>");
    return t;
}

} // namespace comparacoes
