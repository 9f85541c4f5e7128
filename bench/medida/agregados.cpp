/*
 * Times plain SQL aggregates read straight through SQLite, giving a figure to set beside a
 * window's own read. In the timing functions each repeat runs under a Tentativa bounded by the
 * best time so far, and the lowest time comes back in seconds. The other functions only write SQL
 * text for them: comENaoIndexado gives the alternatives and the NOT INDEXED statements that
 * baseAgregadoEmFatias looks for, while faixasDeData and faixasDoIndice give the conditions that
 * baseAgregadoEmFaixas adds to a statement. Groups split between slices or parts are read as they
 * come and not added together.
 */
#include "medida/agregados.h"

#include "medida/leitura.h"
#include "medida/tentativa.h"

#include "core/conexao.h"
#include "core/grade.h"
#include "core/indices.h"
#include "platform/formats.h"
#include "platform/leituraparalela.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <thread>
#include <utility>

namespace medida {

namespace {

// A text as an SQL literal.
QByteArray literal(const QByteArray &t)
{
    // A quote inside the text is doubled, or it would end the literal early: d'agua becomes
    // 'd''agua'.
    return "'" + QByteArray(t).replace("'", "''") + "'";
}

// The parts a grid reads a column in, cut at `cortes` (ascending): the values below the first cut,
// between each two, from the last, compared by their bytes, and the rows where it is NULL.
std::vector<QByteArray> faixasEntre(const QByteArray &coluna, const std::vector<QByteArray> &cortes)
{
    // Each part includes its lower cut and excludes its upper one, so a value equal to a cut falls
    // in one part only. Cuts A and B give "< A", ">= A AND < B" and ">= B". NULL fails all these
    // comparisons, hence the part of its own at the end.
    std::vector<QByteArray> faixas;
    for (size_t k = 0; k <= cortes.size(); ++k) {
        QByteArrayList c;
        if (k > 0)
            c << coluna + " >= " + literal(cortes[k - 1]) + " COLLATE BINARY";
        if (k < cortes.size())
            c << coluna + " < " + literal(cortes[k]) + " COLLATE BINARY";
        faixas.push_back(c.isEmpty() ? QByteArray("1") : c.join(" AND "));
    }
    faixas.push_back(coluna + " IS NULL");
    return faixas;
}

// A condition of the program's with its parameters written in as SQL literals (numbers exactly,
// texts quoted), so that the baseline's statements carry no parameters.
QByteArray comLiterais(const nucleo::Condicoes &c)
{
    // Parameters are taken in order, one for each '?' met, so the conditions must hold as many
    // parameters as question marks and no '?' inside a quoted text.
    const QByteArray sql = c.partes.join(QStringLiteral(" AND ")).toUtf8();
    QByteArray r;
    qsizetype p = 0;
    for (const char ch : sql) {
        if (ch != '?') {
            r += ch;
            continue;
        }
        const QVariant &v = c.parametros.at(p++);
        // 17 significant digits are enough to read back the same double: 0.1 is written as
        // 0.10000000000000001.
        if (v.typeId() == QMetaType::Double)
            r += QByteArray::number(v.toDouble(), 'g', 17);
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            r += QByteArray::number(v.toLongLong());
        else
            r += literal(v.toString().toUtf8());
    }
    // With no condition at all the result is "1", which is true for every row and can still follow
    // WHERE or AND.
    return r.isEmpty() ? QByteArray("1") : r;
}

} // namespace

double baseAgregado(int vezes, const std::vector<std::vector<QByteArray>> &alternativas, sqlite3 *db)
{
    if (!db)
        db = nucleo::ConexaoBanco->handle();
    // The best time is shared by all the alternatives, so a later one is bounded by the fastest
    // before it. SemTempo comes back if nothing is run.
    double melhorDeTodas = SemTempo;
    for (const std::vector<QByteArray> &sqls : alternativas) {
        for (int vez = 0; vez < vezes; ++vez) {
            const Tentativa t(melhorDeTodas, { db });
            QElapsedTimer relogio;
            relogio.start();
            for (const QByteArray &sql : sqls) {
                qint64 n = 0;
                passar(db, sql.constData(), n);
            }
            // One time covers the whole list of statements, since the clock starts before the
            // first and is read after the last.
            melhorDeTodas = std::min(melhorDeTodas, t.fim(relogio.nsecsElapsed() / 1e9));
            // Leaves only the repeats of this alternative; the next one still gets its turn.
            if (t.semFim())
                break;
        }
    }
    return melhorDeTodas;
}

double baseAgregadoJuntos(int vezes, const std::vector<std::vector<QByteArray>> &alternativas)
{
    double melhorDeTodas = SemTempo;
    for (const std::vector<QByteArray> &sqls : alternativas) {
        // One connection for each statement, opened outside the clock and kept for all the repeats
        // of this alternative.
        const Conexoes c(int(sqls.size()));
        for (int vez = 0; vez < vezes; ++vez) {
            const Tentativa tentativa(melhorDeTodas, c.todas());
            QElapsedTimer t;
            t.start();
            std::vector<std::thread> outros;
            // Statement 0 stays on the calling thread, so n statements start n - 1 threads, and an
            // alternative must hold at least one statement. k is captured by value because the
            // loop changes it while the threads run.
            for (size_t k = 1; k < sqls.size(); ++k)
                outros.emplace_back([&, k] {
                    qint64 n = 0;
                    passar(c[int(k)], sqls[k].constData(), n);
                });
            qint64 n = 0;
            passar(c[0], sqls[0].constData(), n);
            // The joins come before the clock is read, so the time reaches the slowest statement,
            // and before the next repeat uses the same connections again.
            for (std::thread &o : outros)
                o.join();
            melhorDeTodas = std::min(melhorDeTodas, tentativa.fim(t.nsecsElapsed() / 1e9));
            if (tentativa.semFim())
                break;
        }
    }
    return melhorDeTodas;
}

double baseAgregadoEmFatias(int vezes, const std::vector<QByteArray> &naoIndexadas, int fios, bool juntos)
{
    struct Fatia
    {
        QByteArray sql;
        QVariantList faixa; // its rowid bounds (qdb::FaixaDeRowid::parametros)
    };
    std::vector<std::vector<Fatia>> rodadas; // each run at once
    for (const QByteArray &sql : naoIndexadas) {
        QByteArray tabela;
        for (const char *t : { "pagar", "receber", "movimento" })
            if (sql.contains(QByteArray("FROM ") + t + " NOT INDEXED"))
                tabela = t;
        // The slices need the table's name to find its rowids, so a statement without the exact
        // text "FROM <table> NOT INDEXED" ends the program instead of giving a wrong time.
        if (tabela.isEmpty()) {
            std::fprintf(stderr, "sem tabela NOT INDEXED: %s\n", sql.constData());
            std::exit(1);
        }
        Leitura daTabela;
        daTabela.tabela = tabela;
        const std::vector<qint64> limites = fatiasDe(daTabela, nucleo::ConexaoBanco->handle(), fios);
        std::vector<Fatia> fatias;
        for (int k = 0; k < fios; ++k) {
            // The slice's bounds join the statement's own conditions, which bind no parameter.
            const plataforma::qdb::FaixaDeRowid faixa = plataforma::qdb::faixaDeRowid(limites, size_t(k));
            const QByteArray condicao = faixa.condicao.toUtf8();
            QByteArray fatiada = sql;
            if (!condicao.isEmpty()) {
                // The bounds go right after " WHERE " (7 characters), before GROUP BY when there
                // is no WHERE, or at the end when there is neither. "WHERE a = 1 GROUP BY b"
                // becomes "WHERE <bounds> AND a = 1 GROUP BY b". The statement's own conditions
                // must be joined by AND, as a bare OR would bind looser than the bounds.
                if (const qsizetype w = fatiada.indexOf(" WHERE "); w >= 0)
                    fatiada.insert(w + 7, condicao + " AND ");
                else if (const qsizetype g = fatiada.indexOf(" GROUP BY "); g >= 0)
                    fatiada.insert(g, " WHERE " + condicao);
                else
                    fatiada += " WHERE " + condicao;
            }
            fatias.push_back({ fatiada, faixa.parametros });
        }
        // With 3 statements and 4 threads, `juntos` makes one run of 12 slices; without it there
        // are 3 runs of 4.
        if (juntos && !rodadas.empty())
            rodadas.back().insert(rodadas.back().end(), fatias.begin(), fatias.end());
        else
            rodadas.push_back(std::move(fatias));
    }
    // Runs follow one another and reuse the same connections, so the largest run sets how many are
    // needed: 12 or 4 in that example.
    size_t conexoes = 0;
    for (const std::vector<Fatia> &r : rodadas)
        conexoes = std::max(conexoes, r.size());
    const Conexoes c { int(conexoes) };
    double melhorDeTodas = SemTempo;
    for (int vez = 0; vez < vezes; ++vez) {
        const Tentativa tentativa(melhorDeTodas, c.todas());
        QElapsedTimer t;
        t.start();
        for (const std::vector<Fatia> &r : rodadas)
            aoMesmoTempo(r.size(), [&](size_t k) {
                qint64 n = 0;
                passarAteOFim(preparar(c[int(k)], r[k].sql, {}, r[k].faixa), t, n);
            });
        melhorDeTodas = std::min(melhorDeTodas, tentativa.fim(t.nsecsElapsed() / 1e9));
        if (tentativa.semFim())
            break;
    }
    return melhorDeTodas;
}

double baseAgregadoEmFaixas(int vezes, const std::vector<Cortada> &cortadas, int fios)
{
    std::vector<std::vector<QByteArray>> sqls;
    std::vector<size_t> deQual; // the statement each connection reads the parts of
    for (const Cortada &ct : cortadas) {
        std::vector<QByteArray> partes;
        for (const QByteArray &f : ct.faixas) {
            QByteArrayList uniao;
            for (const QByteArray &peca : f.split('\n')) {
                QByteArray q = ct.sql;
                // The piece joins the existing conditions with AND or starts a WHERE, and must
                // stand before GROUP BY to be valid SQL.
                const qsizetype g = q.indexOf(" GROUP BY ");
                const QByteArray onde = (q.contains(" WHERE ") ? " AND " : " WHERE ") + peca;
                if (g >= 0)
                    q.insert(g, onde);
                else
                    q += onde;
                uniao << q;
            }
            // UNION ALL keeps the rows of every piece; a plain UNION would also spend time
            // removing equal ones.
            partes.push_back(uniao.join(" UNION ALL "));
        }
        // No more readers than parts, as an extra one would find nothing to read. Two statements
        // of 9 parts with `fios` 4 give deQual 0,0,0,0,1,1,1,1. The index is sqls.size() before
        // the push below, so the two lines must keep this order.
        const size_t leitores = fios > 0 ? std::min(size_t(fios), partes.size()) : partes.size();
        deQual.insert(deQual.end(), leitores, sqls.size());
        sqls.push_back(std::move(partes));
    }
    const Conexoes c { int(deQual.size()) };
    double melhor = SemTempo;
    for (int vez = 0; vez < vezes; ++vez) {
        // Made anew for each repeat, so that every try starts again from the first part.
        std::vector<std::atomic<size_t>> proxima(sqls.size());
        const Tentativa tentativa(melhor, c.todas());
        QElapsedTimer t;
        t.start();
        aoMesmoTempo(deQual.size(), [&](size_t leitor) {
            const size_t q = deQual[leitor];
            // fetch_add hands each part to a single reader, without a lock. The counter runs past
            // the end, once for each reader: 3 parts and 2 readers leave it at 5.
            for (size_t k; (k = proxima[q].fetch_add(1)) < sqls[q].size();) {
                qint64 n = 0;
                passarAteOFim(preparar(c[int(leitor)], sqls[q][k], {}), t, n);
            }
        });
        melhor = std::min(melhor, tentativa.fim(t.nsecsElapsed() / 1e9));
        if (tentativa.semFim())
            break;
    }
    return melhor;
}

double baseAgregadoEmFaixas(int vezes, const QByteArray &sql, const std::vector<QByteArray> &faixas, int fios)
{
    return baseAgregadoEmFaixas(vezes, { Cortada { sql, faixas } }, fios);
}

std::vector<QByteArray> faixasDeData(const QByteArray &tabela, QDate de, QDate ate, int fios)
{
    // An invalid `de` means all time: both ends are then read from the table and `ate` is
    // replaced, whatever it held. The text range and the slash in fifth place keep out values
    // stored in another form.
    if (!de.isValid()) {
        const auto ponta = [&](const char *ordem) {
            sqlite3_stmt *st = preparar(nucleo::ConexaoBanco->handle(),
                "SELECT data FROM " + tabela
                    + " WHERE data >= '2000/' AND data < '2151/' AND substr(data, 5, 1) = '/' ORDER BY data " + ordem
                    + " LIMIT 1",
                {});
            QDate d;
            if (sqlite3_step(st) == SQLITE_ROW)
                d = QDate::fromString(
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), "yyyy/MM/dd");
            sqlite3_finalize(st);
            return d;
        };
        de = ponta("ASC");
        ate = ponta("DESC");
    }
    std::vector<QByteArray> cortes;
    // Multiplying before dividing keeps the cuts even. From 2024/01/01 to 2024/12/31 (365 days)
    // with `fios` 4, the cuts fall 91, 182 and 273 days on: 04/01, 07/01 and 09/30. The first and
    // last spans are open-ended, so rows outside the two dates are still read.
    for (int k = 1; k < fios; ++k)
        cortes.push_back(plataforma::fmt::dataBanco(de.addDays(de.daysTo(ate) * k / fios)).toUtf8());
    return faixasEntre("data", cortes);
}

std::vector<QByteArray> faixasDoIndice(const char *indice, int fios)
{
    const auto i = std::find_if(std::begin(nucleo::IndicesDoArquivo), std::end(nucleo::IndicesDoArquivo),
        [&](const nucleo::Indice &x) { return qstrcmp(x.nome, indice) == 0; });
    // An unknown name stops the program, as there would be no table or columns to cut by.
    if (i == std::end(nucleo::IndicesDoArquivo))
        qFatal("índice desconhecido: %s", indice);
    std::vector<QByteArray> faixas;
    for (const std::vector<nucleo::Condicoes> &parte : nucleo::faixasDoIndice(*nucleo::ConexaoBanco,
             QString::fromLatin1(i->tabela), QString::fromLatin1(i->colunas).split(u','), fios)) {
        QByteArrayList pecas;
        for (const nucleo::Condicoes &c : parte)
            pecas << comLiterais(c);
        // The line break is the separator baseAgregadoEmFaixas splits on to make one statement for
        // each piece.
        faixas.push_back(pecas.join('\n'));
    }
    if (faixas.empty())
        faixas.push_back("1"); // no cut: the whole table in one part
    return faixas;
}

std::vector<std::vector<QByteArray>> comENaoIndexado(const std::vector<QByteArray> &sqls)
{
    std::vector<QByteArray> nao;
    for (QByteArray s : sqls) {
        for (const char *t : { "pagar", "receber", "movimento" }) {
            const QByteArray de = QByteArray("FROM ") + t;
            // The space after the name keeps a longer table name with the same beginning from
            // matching. A name that ends the statement has no space after it, so endsWith catches
            // that case. Text already marked NOT INDEXED is not marked twice.
            const qsizetype i = s.indexOf(de + ' ');
            if (i >= 0 && !s.mid(i + de.size()).startsWith(" NOT INDEXED"))
                s.insert(i + de.size(), " NOT INDEXED");
            else if (s.endsWith(de))
                s += " NOT INDEXED";
        }
        nao.push_back(s);
    }
    return { sqls, nao };
}

} // namespace medida
