#include "ledger/lojaresumo.h"

using namespace plataforma;
using namespace nucleo;

namespace livro {

const TextosResumo &textosResumo(TipoConta tipo)
{
    static const TextosResumo pagar { QStringLiteral("Resumo de despesas"), 480 };
    static const TextosResumo receber { QStringLiteral("Resumo de receitas"), 360 };
    return tipo == TipoConta::Pagar ? pagar : receber;
}

QString tituloBloco(BlocoPeriodo bloco, const QDate &hoje)
{
    switch (bloco) {
    case BlocoDia:
        return QStringLiteral("> Resumo do dia - ") + fmt::data(hoje);
    case BlocoMes:
        return QStringLiteral("> Resumo do mês - ") + fmt::nomeMes(hoje.month());
    case BlocoAno:
        return QStringLiteral("> Resumo do ano - ") + hoje.toString(QStringLiteral("yyyy"));
    default:
        return QStringLiteral("> Resumo total ");
    }
}

QStringList linhasBloco(const BlocoResumo &b)
{
    return { QStringLiteral("Total de cadastros: ") + QString::number(b.quantidade),
        QStringLiteral("Valor total: ") + fmt::valor(b.total),
        QStringLiteral("Total pendente: ") + QString::number(b.pendentes),
        QStringLiteral("Valor pendente: ") + fmt::valor(b.pendente),
        QStringLiteral("Total concluído: ") + QString::number(b.concluidos),
        QStringLiteral("Valor concluído: ") + fmt::valor(b.concluido) };
}

Resumo LojaResumo::ler(const QDate &hoje) const
{
    // One row per status kind, period and distinct amount with its count: the database counts and
    // the amounts are multiplied here, so the sums stay exact (a SQL SUM adds in floating point).
    const QString sql = QStringLiteral("SELECT coalesce(lower(estatus) = 'pendente', 0), coalesce(data = ?, 0), "
                                       "coalesce(instr(data, ?) > 0, 0), coalesce(instr(data, ?) > 0, 0), valor, "
                                       "count(*) FROM %1 GROUP BY 1, 2, 3, 4, 5")
                            .arg(tracos(m_tipo).tabela);
    qdb::Consulta q = m_banco.consulta(sql,
        { fmt::dataBanco(hoje), hoje.toString(QStringLiteral("yyyy/MM")), hoje.toString(QStringLiteral("yyyy/")) });
    Resumo r;
    while (q.proxima()) {
        const bool pendente = q.inteiro(0) != 0;
        const bool noPeriodo[NumeroBlocos] = { true, q.inteiro(1) != 0, q.inteiro(2) != 0, q.inteiro(3) != 0 };
        const std::optional<Dinheiro> valor = q.dinheiro(4);
        const qint64 n = q.inteiro(5);
        SomaDinheiro soma;
        if (valor)
            soma.acrescentar(*valor, n);
        for (int i = 0; i < NumeroBlocos; ++i) {
            if (!noPeriodo[i])
                continue;
            BlocoResumo &b = r.blocos[size_t(i)];
            b.quantidade += n;
            b.total += soma;
            if (pendente) {
                b.pendentes += n;
                b.pendente += soma;
            } else {
                b.concluidos += n;
                b.concluido += soma;
            }
        }
    }
    return r;
}

} // namespace livro
