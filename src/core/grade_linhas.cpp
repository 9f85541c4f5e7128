#include "core/grade.h"
#include "core/grade_interno.h"
#include "core/indices.h"
#include "platform/leituraordenada.h"
#include "platform/leituraparalela.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace plataforma;

namespace nucleo {

using namespace interno;

namespace {

// The caller's columns, then the status and the amount as the filter takes it.
QString listaLinhas(const FiltroGrade &f, const QStringList &colunas)
{
    const int casas = f.arredondamento == Arredondamento::Centavos ? 2 : 4;
    QStringList lista = colunas;
    lista << (comEstatus(f) ? f.colunaEstatus : QStringLiteral("NULL"))
          << QStringLiteral("dezmilesimos(%1, %2)").arg(f.colunaValor).arg(casas);
    return lista.join(QStringLiteral(", "));
}

QString sqlLinhas(const FiltroGrade &f, const QStringList &colunas, const Condicoes &w, bool varrer)
{
    return QStringLiteral("SELECT ") + listaLinhas(f, colunas) + origem(f, varrer) + w.where();
}

LinhaGrade passar(qdb::Banco &banco, const FiltroGrade &f, int nColunas, const QString &sql,
    const QVariantList &parametros, const LeitorLinha &cada)
{
    Totalizador t(f.regra);
    qdb::Consulta c = banco.consulta(sql, parametros);
    while (c.proxima()) {
        cada(c);
        t.linha(c, nColunas, nColunas + 1);
    }
    return std::move(t.totais);
}

// The file's index on the table's amounts alone, when it has it.
std::optional<QString> indiceDosValores(qdb::Banco &banco, const FiltroGrade &f)
{
    if (f.colunaValor != QStringLiteral("valor"))
        return std::nullopt;
    for (const Indice &i : IndicesDoArquivo) {
        if (f.tabela != QLatin1String(i.tabela) || QLatin1String(i.colunas) != QLatin1String("valor"))
            continue;
        const QString nome = QString::fromLatin1(i.nome);
        const QString colunas
            = banco.escalar(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_index_info(?)"), { nome })
                  .toString();
        if (colunas == QStringLiteral("valor"))
            return nome;
    }
    return std::nullopt;
}

// The keys of the entries of the filter that may be among the `quantos` largest, as a JSON array:
// the amounts' index walked from the top, each entry looked up for the filter, until `quantos`
// numbers of the filter are read and the next number is smaller than the last of them (a number
// read to the cent or the ten-thousandth never ranks above a larger one). Texts stand above every number in the index
// and rank by what they say: each is kept. nullopt when the file lacks the index or the walk would
// pass a 32nd of the table (a filter few entries meet): one pass over the table is then cheaper.
std::optional<QByteArray> candidatosMaiores(qdb::Banco &banco, const FiltroGrade &f, const Condicoes &w, int quantos)
{
    const std::optional<QString> indice = indiceDosValores(banco, f);
    if (!indice)
        return std::nullopt;
    const qint64 limite = std::max<qint64>(1000, qint64(banco.linhasNoMaximo(f.tabela) / 32));
    const int casas = f.arredondamento == Arredondamento::Centavos ? 2 : 4;
    const QString condicao
        = w.partes.isEmpty() ? QStringLiteral("1") : u'(' + w.partes.join(QStringLiteral(") AND (")) + u')';
    qdb::Consulta c = banco.consulta(
        QStringLiteral("SELECT rowid, typeof(valor) IN ('integer', 'real'), dezmilesimos(valor, %1), %2 FROM %3 "
                       "INDEXED BY %4 ORDER BY valor DESC")
            .arg(casas)
            .arg(condicao, f.tabela, *indice),
        w.parametros);
    QByteArray chaves = "[";
    qint64 vistos = 0, contados = 0;
    std::optional<qint64> ultimo;
    while (c.proxima()) {
        if (++vistos > limite)
            return std::nullopt;
        // Any entry's number below the last counted: every one after it is no larger.
        const bool numero = c.inteiro(1) != 0 && !c.nulo(2);
        if (numero && ultimo && c.inteiro(2) < *ultimo)
            break;
        if (c.nulo(3) || c.inteiro(3) == 0)
            continue;
        if (numero && ++contados == quantos)
            ultimo = c.inteiro(2);
        if (chaves.size() > 1)
            chaves += ',';
        chaves += QByteArray::number(c.inteiro(0));
    }
    return chaves + ']';
}

// The order a period's rows have always come in, through the index of its date: the date, then the
// other columns of the program's index on it (the status and the amount), then the table's order.
std::vector<qdb::ChaveOrdem> ordemDaData(const FiltroGrade &f)
{
    QStringList colunas { f.colunaData };
    for (const Indice &i : IndicesDoArquivo) {
        const QStringList doIndice = QString::fromLatin1(i.colunas).split(u',');
        if (f.tabela == QLatin1String(i.tabela) && doIndice.first() == f.colunaData)
            colunas = doIndice;
    }
    std::vector<qdb::ChaveOrdem> ordem;
    for (const QString &c : colunas)
        ordem.push_back({ c, false });
    return ordem;
}

// How a row read goes: one statement in its order, or (many rows over a period) read in the file's
// order and sorted by the engine, in slices at once when the table is long; few: through the date's
// index.
struct PlanoLinhas
{
    Condicoes w;
    std::optional<QString> sql; // one statement
    std::vector<qdb::ChaveOrdem> ordem; // else sorted in slices by this
    // The one statement scans the table, rows in its order, its conditions bracketed: a long read
    // adds each piece's rowid bounds to them.
    bool naOrdemDaTabela = false;
};

// sqlLinhas scanning the table in its own order.
QString sqlNaOrdemDaTabela(const FiltroGrade &f, const QStringList &colunas, const Condicoes &w)
{
    return QStringLiteral("SELECT ") + listaLinhas(f, colunas) + origem(f, true)
        + (w.partes.isEmpty() ? QString() : QStringLiteral(" WHERE (") + w.partes.join(QStringLiteral(" AND ")) + u')');
}

PlanoLinhas planoLinhas(
    qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const std::optional<OrdemLinhas> &ordem)
{
    PlanoLinhas p { condicoesDe(filtro), std::nullopt, {} };
    if (!ordem && (filtro.periodo.todoTempo() || filtro.periodo.nenhum())) {
        p.sql = sqlNaOrdemDaTabela(filtro, colunas, p.w);
        p.naOrdemDaTabela = true;
        return p;
    }
    p.ordem = ordem ? std::vector<qdb::ChaveOrdem> { { ordem->coluna, ordem->decrescente } } : ordemDaData(filtro);
    if (!periodoLargo(banco, filtro)) {
        p.sql = sqlLinhas(filtro, colunas, p.w, false) + qdb::clausulaOrdem(p.ordem);
    } else if (ordem && ordem->coluna == QLatin1String("rowid") && !ordem->decrescente) {
        // The table's own order: its scan gives it, nothing to sort.
        p.sql = sqlNaOrdemDaTabela(filtro, colunas, p.w);
        p.naOrdemDaTabela = true;
    }
    return p;
}

LinhaGrade lerEmOrdem(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada,
    const std::optional<OrdemLinhas> &ordem)
{
    const PlanoLinhas p = planoLinhas(banco, filtro, colunas, ordem);
    const int n = int(colunas.size());
    if (p.sql)
        return passar(banco, filtro, n, *p.sql, p.w.parametros, cada);
    Totalizador t(filtro.regra);
    qdb::lerOrdenado(banco, filtro.tabela, listaLinhas(filtro, colunas), p.w.partes.join(QStringLiteral(" AND ")),
        p.w.parametros, p.ordem, [&](const qdb::Consulta &c) {
            cada(c);
            t.linha(c, n, n + 1);
        });
    return std::move(t.totais);
}

// A slice's writer, with the totals of the rows it writes.
class EscritorComTotais : public qdb::EscritorDeLinhas
{
public:
    EscritorComTotais(const EscritaLinhas &e, RegraEstatus regra, int colunas)
        : m_e(e)
        , m_totais(regra)
        , m_colunas(colunas)
    {
    }
    void escrever(const qdb::Consulta &c, LinhasTipadas &linhas) override
    {
        m_e.escrever(c, linhas);
        m_totais.linha(c, m_colunas, m_colunas + 1);
    }
    const LinhaGrade &totais() const { return m_totais.totais; }

private:
    const EscritaLinhas &m_e;
    Totalizador m_totais;
    int m_colunas;
};

} // namespace

LinhaGrade lerLinhas(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada)
{
    return lerEmOrdem(banco, filtro, colunas, cada, std::nullopt);
}

LinhaGrade lerLinhas(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada,
    const OrdemLinhas &ordem)
{
    return lerEmOrdem(banco, filtro, colunas, cada, ordem);
}

// The totals of a read in pieces, added as lerEmFatias adds them.
struct TotaisEmPartes
{
    LinhaGrade linha;
    TotaisEmPartes &operator+=(const TotaisEmPartes &o)
    {
        linha.somarClasses(o.linha);
        return *this;
    }
};

LinhaGrade escreverLinhas(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas,
    const EscritaLinhas &e, const std::optional<OrdemLinhas> &ordem)
{
    const PlanoLinhas p = planoLinhas(banco, filtro, colunas, ordem);
    const int n = int(colunas.size());
    if (p.naOrdemDaTabela) {
        // In the table's order: a long table's pieces are read and written in other threads too,
        // and appended here in order as they come, so that the first rows show early.
        TotaisEmPartes totais;
        qdb::lerEmFatias<TotaisEmPartes>(
            banco, filtro.tabela, *p.sql, p.w.parametros, e.destino(), totais,
            [&](qdb::Consulta &c, LinhasTipadas &l, TotaisEmPartes &t, const std::function<void(int)> &bloco) {
                EscritorComTotais escritor(e, filtro.regra, n);
                int lidas = 0;
                while (c.proxima()) {
                    escritor.escrever(c, l);
                    // Each block is handed over as a part: a few thousand rows each, so that the
                    // parts' own upkeep stays small beside their rows.
                    if (++lidas % qdb::LinhasPorParte == 0)
                        bloco(lidas);
                }
                t.linha.somarClasses(escritor.totais());
            },
            [&](int lidas) {
                if (e.progresso)
                    e.progresso(lidas);
            },
            true, e.enquantoLe);
        return totais.linha;
    }
    if (p.sql) {
        LinhasTipadas *destino = nullptr;
        qint64 lidas = 0;
        return passar(banco, filtro, n, *p.sql, p.w.parametros, [&](const qdb::Consulta &c) {
            if (!destino)
                destino = &e.destino();
            e.escrever(c, *destino);
            if (++lidas % 1024 == 0 && e.progresso)
                e.progresso(lidas);
        });
    }
    const qdb::EscritaOrdenada o { e.tipos,
        [&]() -> std::unique_ptr<qdb::EscritorDeLinhas> {
            return std::make_unique<EscritorComTotais>(e, filtro.regra, n);
        },
        e.destino, e.progresso, e.parte, e.naOrdem };
    const auto usados = qdb::lerOrdenadoEmLinhas(banco, filtro.tabela, listaLinhas(filtro, colunas),
        p.w.partes.join(QStringLiteral(" AND ")), p.w.parametros, p.ordem, o);
    LinhaGrade totais;
    for (const auto &u : usados)
        totais.somarClasses(static_cast<const EscritorComTotais &>(*u).totais());
    return totais;
}

LinhaGrade lerMaiores(qdb::Banco &banco, const FiltroGrade &filtro, int quantos, const QStringList &colunas,
    const LeitorLinha &cada, const QString &colunaChave)
{
    if (quantos <= 0)
        return {};
    Condicoes w = condicoesDe(filtro);
    const std::optional<QByteArray> candidatos = candidatosMaiores(banco, filtro, w, quantos);
    if (candidatos) {
        // Entries the filter already chose, looked up by their keys.
        w = {};
        w.acrescentar(
            QStringLiteral("rowid IN (SELECT value FROM json_each(?))"), { QString::fromLatin1(*candidatos) });
    }
    // The amount read (its result column) orders, so a text amount ranks by what it says; an
    // unreadable one (NULL) after every amount.
    const QString sql = sqlLinhas(filtro, colunas, w, !candidatos)
        + QStringLiteral(" ORDER BY %1 DESC NULLS LAST, %2 LIMIT ?").arg(colunas.size() + 2).arg(colunaChave);
    QVariantList ps = w.parametros;
    ps << quantos;
    return passar(banco, filtro, int(colunas.size()), sql, ps, cada);
}

} // namespace nucleo
