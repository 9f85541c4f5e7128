#include "core/grade.h"
#include "core/grade_interno.h"
#include "core/indices.h"

#include <algorithm>

using namespace plataforma;

namespace nucleo {

using namespace interno;

namespace {

// The status equal to the text without regard to case, as qdb::dobrar compares it; "" for NULL.
QString igualSemCaixa(const QString &coluna)
{
    return QStringLiteral("coalesce(") + coluna + QStringLiteral(", '')") + qdb::ComoPadrao;
}

// The condition under which the rule puts a status in the class, as classeDe tells it.
void condicaoClasse(Condicoes &c, const FiltroGrade &f)
{
    const QString &col = f.colunaEstatus;
    static const QString pendente = QStringLiteral("pendente");
    static const QString concluido = QStringLiteral("concluído");
    const ClasseEstatus k = *f.classe;
    switch (f.regra) {
    case RegraEstatus::Exata:
        if (k == ClasseEstatus::Outro)
            break;
        // Compared byte for byte: "pendente" or "Pendente " is not pending.
        c.acrescentar(col + (k == ClasseEstatus::Pendente ? QStringLiteral(" = ?") : QStringLiteral(" IS NOT ?")),
            { QStringLiteral("Pendente") });
        return;
    case RegraEstatus::SemCaixa:
        if (k == ClasseEstatus::Outro)
            break;
        c.acrescentar((k == ClasseEstatus::Pendente ? QString() : QStringLiteral("NOT ")) + igualSemCaixa(col),
            { qdb::padraoLiteral(pendente) });
        return;
    case RegraEstatus::TresClasses:
        if (k == ClasseEstatus::Outro)
            c.acrescentar(
                QStringLiteral("NOT (") + igualSemCaixa(col) + QStringLiteral(" OR ") + igualSemCaixa(col) + u')',
                { qdb::padraoLiteral(pendente), qdb::padraoLiteral(concluido) });
        else
            c.acrescentar(
                igualSemCaixa(col), { qdb::padraoLiteral(k == ClasseEstatus::Pendente ? pendente : concluido) });
        return;
    case RegraEstatus::Ignorada:
        if (k == ClasseEstatus::Outro)
            return; // every entry
        break;
    }
    c.acrescentar(QStringLiteral("0")); // a class the rule leaves empty
}

// The table a read names: " FROM t", or " FROM t NOT INDEXED" for one pass over the table in the

} // namespace

namespace interno {

bool fixa(const ChaveGrade &k)
{
    return k.tipo == TipoChave::Periodo || (k.tipo == TipoChave::Texto && !k.nomes.isEmpty());
}

bool comEstatus(const FiltroGrade &p)
{
    return p.regra != RegraEstatus::Ignorada;
}

// order the file holds it, where walking an index would fetch each row of many by its key.
QString origem(const FiltroGrade &f, bool varrer)
{
    return QStringLiteral(" FROM ") + f.tabela + (varrer ? QStringLiteral(" NOT INDEXED") : QString());
}

// Every column the read touches: the keys, the status, the amount and those of its conditions.
QStringList colunasLidas(const PedidoGrade &p)
{
    QStringList r;
    for (const ChaveGrade &k : p.chaves)
        r << k.coluna;
    if (comEstatus(p) || !p.estatusContem.isEmpty() || p.classe)
        r << p.colunaEstatus;
    r << p.colunaValor;
    if (!p.periodo.todoTempo() && !p.periodo.nenhum())
        r << p.colunaData;
    for (const auto &[coluna, nomes] : p.filtros)
        if (!nomes.isEmpty())
            r << coluna;
    return r;
}

// The columns of each index of the table that holds every one of `lidas`, in the index's order.
std::vector<QStringList> indicesQueCobrem(const PedidoGrade &p, const QStringList &lidas)
{
    std::vector<QStringList> r;
    for (const Indice &i : IndicesDoArquivo) {
        const QStringList colunas = QString::fromLatin1(i.colunas).split(u',');
        if (p.tabela == QLatin1String(i.tabela)
            && std::all_of(lidas.begin(), lidas.end(), [&](const QString &c) { return colunas.contains(c); }))
            r.push_back(colunas);
    }
    return r;
}

// The grouping in the order of a covering index of the table that holds every column read, when one
// does: its columns up to the last key (or the status), the ones between them included. The rows
// then come out of the index in order, with no sort of every row first; groups split by a column
// that is no key (a centre's sub-centres) add up into the same line when folded. Empty when no
// index serves. The index's columns whole, and how many of them the grouping takes.
std::pair<QStringList, qsizetype> indiceDoAgrupamento(const PedidoGrade &p)
{
    QStringList chaves;
    for (const ChaveGrade &k : p.chaves)
        chaves << k.coluna;
    if (comEstatus(p))
        chaves << p.colunaEstatus;
    QStringList melhor;
    qsizetype fimMelhor = 0;
    for (const QStringList &colunas : indicesQueCobrem(p, colunasLidas(p))) {
        qsizetype fim = 0;
        for (const QString &c : chaves)
            fim = std::max(fim, colunas.indexOf(c) + 1);
        if (fim > 0 && (melhor.isEmpty() || fim < fimMelhor)) {
            melhor = colunas;
            fimMelhor = fim;
        }
    }
    return { melhor, fimMelhor };
}

QStringList agrupamentoDoIndice(const PedidoGrade &p)
{
    const auto [colunas, fim] = indiceDoAgrupamento(p);
    return colunas.mid(0, fim);
}

// The grouped read (one row per group with its count and its sum) or, when a sum passes 64 bits,
// the same rows one by one.
QString montarSql(const PedidoGrade &p, bool agrupada, bool varrer, const Condicoes &w)
{
    QStringList colunas;
    for (const ChaveGrade &k : p.chaves)
        colunas << k.coluna;
    if (comEstatus(p))
        colunas << p.colunaEstatus;
    const int casas = p.arredondamento == Arredondamento::Centavos ? 2 : 4;
    const QString valor = QStringLiteral("dezmilesimos(%1, %2)").arg(p.colunaValor).arg(casas);
    QStringList lista = colunas;
    // Then the rows, and the sum and count of the amounts read: a group's as the text "<sum>
    // <count>", each amount read once; a row read one by one tells it by its amount alone.
    lista << (agrupada ? QStringLiteral("count(*)") : QStringLiteral("1"))
          << (agrupada ? QStringLiteral("somadezmilesimos(%1, %2)").arg(p.colunaValor).arg(casas) : valor);
    QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + origem(p, varrer) + w.where();
    if (agrupada && !colunas.isEmpty()) {
        QStringList grupos = varrer ? QStringList() : agrupamentoDoIndice(p);
        if (grupos.isEmpty())
            for (qsizetype i = 1; i <= colunas.size(); ++i)
                grupos << QString::number(i);
        sql += QStringLiteral(" GROUP BY ") + grupos.join(QStringLiteral(", "));
    }
    return sql;
}

// A request without keys is one line, the totals by class: the status and the amount of each
// row read, folded here by the rule the lists use (each status classified once, by its bytes).
// Grouping by the raw status sorts every row read first; the class worked out in SQL costs a CASE
// and nine filtered aggregates a row.
bool soTotais(const PedidoGrade &p)
{
    return p.chaves.empty() && comEstatus(p);
}

QString sqlTotais(const PedidoGrade &p, bool varrer, const Condicoes &w, QVariantList &parametros)
{
    parametros = w.parametros;
    const int casas = p.arredondamento == Arredondamento::Centavos ? 2 : 4;
    return QStringLiteral("SELECT %1, dezmilesimos(%2, %3)").arg(p.colunaEstatus, p.colunaValor).arg(casas)
        + origem(p, varrer) + w.where();
}

// The statement of a read under the conditions `w`: the statuses and amounts of a totals read, or
// the grouped read; `ps` gets its parameters.
QString sqlDaLeitura(const PedidoGrade &p, bool varrer, const Condicoes &w, QVariantList &ps)
{
    if (soTotais(p))
        return sqlTotais(p, varrer, w, ps);
    ps = w.parametros;
    return montarSql(p, true, varrer, w);
}

} // namespace interno

Condicoes condicoesDe(const FiltroGrade &f)
{
    Condicoes c;
    c.periodo(f.colunaData, f.periodo);
    for (const auto &[coluna, nomes] : f.filtros)
        c.nomes(coluna, nomes);
    if (!f.estatusContem.isEmpty())
        c.acrescentar(f.colunaEstatus + qdb::ComoPadrao, { qdb::padraoContem(f.estatusContem) });
    if (f.classe)
        condicaoClasse(c, f);
    return c;
}

namespace {

QString sqlDe(const PedidoGrade &p, bool varrer)
{
    QVariantList ps;
    return sqlDaLeitura(p, varrer, condicoesDe(p), ps);
}

} // namespace

QString sqlGrade(const PedidoGrade &pedido)
{
    return sqlDe(pedido, false);
}

QString sqlGrade(qdb::Banco &banco, const PedidoGrade &pedido)
{
    return sqlDe(pedido, varrerTabela(banco, pedido));
}

} // namespace nucleo
