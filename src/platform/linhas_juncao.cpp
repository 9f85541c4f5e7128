/*
 * Joins the rows of several origins into one set of typed rows, either in a given interleaved
 * order or one origin after another. Both joins work column by column: a column's texts get ids in
 * the destination table, its cells are copied, and the origins' column is released before the task
 * takes another. Tasks may run on several threads because each touches a single column index, here
 * and in the origins. The row keys are appended after the columns are done, since the origins'
 * keys must outlive the column copies. With a key column or a pending key, both joins fall back to
 * copying row by row.
 */
#include "platform/linhas.h"

#include "platform/memoria.h"
#include "platform/ordenacao.h"

#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <numeric>
#include <vector>

namespace plataforma {

// Each column is its own: a long copy shares them out among threads, each taking the next column
// left, the costliest first (free texts, then amounts, then the rest), so that no thread is left
// with two long ones while another waits.
template <class Copiar> void LinhasTipadas::copiarColunas(size_t n, Copiar copiar) const
{
    // One thread per column at most, as a column is not split: with 8 threads on offer and 5
    // columns, 5 are used. Below 16,384 rows a single thread does it all.
    const int fios = n < LinhasParaDividirCopia ? 1 : std::min(fiosDeOrdenacao(), int(m_colunas.size()));
    std::vector<size_t> colunas(m_colunas.size());
    std::iota(colunas.begin(), colunas.end(), size_t(0));
    const auto peso = [&](size_t c) {
        switch (m_colunas[c].tipo) {
        case TipoColuna::Texto:
            return 0;
        case TipoColuna::Dinheiro:
        case TipoColuna::Identificador:
            return 1;
        default:
            return 2;
        }
    };
    // Lower weight goes first, and columns of equal weight keep their order: kinds Data, Dinheiro,
    // Texto are taken as columns 2, 1, 0.
    std::stable_sort(colunas.begin(), colunas.end(), [&](size_t a, size_t b) { return peso(a) < peso(b); });
    // The counter hands out positions in the sorted list. fetch_add returns the value before the
    // increment, so two threads cannot get the same column, and a thread stops at its first
    // position past the end.
    std::atomic<size_t> proxima { 0 };
    emParalelo(fios, [&](int) {
        for (size_t i; (i = proxima.fetch_add(1)) < colunas.size();)
            copiar(colunas[i]);
    });
}

void LinhasTipadas::juntarIntercaladas(const std::vector<LinhasTipadas *> &origens, const std::vector<quint64> &quais)
{
    // The high half of each entry is the origin and the low half the row: (2 << 32) | 5 is row 5
    // of origins[2].
    const auto origem = [](quint64 q) { return size_t(q >> 32); };
    const auto linha = [](quint64 q) { return size_t(quint32(q)); };
    // A key column mirrors the row keys only while they agree: row by row keeps that right.
    const bool comChave
        = std::any_of(m_colunas.begin(), m_colunas.end(), [](const Coluna &k) { return k.tipo == TipoColuna::Chave; });
    // A pending key belongs to a row still being written, so that case also avoids the column
    // copy. The origins are emptied here too, but only after the last row, since any entry may
    // refer to any of them.
    if (comChave || m_pendente) {
        for (const quint64 q : quais)
            acrescentarCopia(*origens[origem(q)], int(linha(q)));
        for (LinhasTipadas *o : origens)
            *o = LinhasTipadas();
        return;
    }
    const size_t n = quais.size();
    // The request is the present size plus the addition, and is skipped when the room is there.
    // Compactos has no data(), so it takes the plain reserve, which acts on whichever of its two
    // vectors is in use.
    const auto reservar = [](auto &v, size_t mais) {
        if (v.capacity() >= v.size() + mais)
            return;
        if constexpr (requires { v.data(); })
            reservarGrande(v, v.size() + mais);
        else
            v.reserve(v.size() + mais);
    };
    const auto copiarColuna = [&](size_t c) {
        Coluna &para = m_colunas[c];
        // Each origin's text ids, as ids here.
        std::vector<std::vector<quint32>> mapas(origens.size());
        // Free texts lie in the column's own bytes and need no map. For other kinds every text of
        // the origin's table is looked up, used by the chosen rows or not, so that a map can be
        // indexed directly by the old id. If "B" has id 4 here, each origin's entry for "B" reads
        // 4.
        if (para.tipo != TipoColuna::Texto)
            for (size_t o = 0; o < origens.size(); ++o) {
                const TabelaTextos &t = origens[o]->m_colunas[c].tabela;
                mapas[o].reserve(t.tamanho());
                for (quint32 id = 0; id < t.tamanho(); ++id)
                    mapas[o].push_back(para.tabela.id(t.utf8(id)));
            }
        const auto de = [&](quint64 q) -> const Coluna & { return origens[origem(q)]->m_colunas[c]; };
        switch (para.tipo) {
        case TipoColuna::Texto: {
            // The lengths are summed first so that the bytes are reserved once. A row's text runs
            // from the previous row's end to its own: with ends 3 and 7, row 1 starts at 3 and has
            // 4 bytes; row 0 starts at 0.
            size_t bytes = 0;
            for (const quint64 q : quais) {
                const Coluna &k = de(q);
                const size_t l = linha(q);
                bytes += k.fim[l] - (l == 0 ? 0 : k.fim[l - 1]);
            }
            reservar(para.bytes, bytes);
            reservar(para.fim, n);
            for (const quint64 q : quais) {
                const Coluna &k = de(q);
                const size_t l = linha(q);
                const quint32 ini = l == 0 ? 0 : k.fim[l - 1];
                para.bytes.append(k.bytes.data() + ini, k.fim[l] - ini);
                // The end is measured in this column's bytes, after the append; the origin's
                // offset would be wrong here.
                para.fim.push_back(quint32(para.bytes.size()));
            }
            break;
        }
        case TipoColuna::Repetido:
            para.ids.reserve(std::max(para.ids.capacity(), para.ids.size() + n));
            for (const quint64 q : quais)
                para.ids.push_back(mapas[origem(q)][de(q).ids[linha(q)]]);
            break;
        case TipoColuna::Identificador:
        case TipoColuna::Dinheiro:
            para.ids.reserve(std::max(para.ids.capacity(), para.ids.size() + n));
            reservar(para.numeros, n);
            for (const quint64 q : quais) {
                const Coluna &k = de(q);
                const quint32 id = k.ids[linha(q)];
                // SemPrefixo is a marker, not an id: looking it up would index far past the map.
                para.ids.push_back(id == SemPrefixo ? SemPrefixo : mapas[origem(q)][id]);
                para.numeros.push_back(k.numeros[linha(q)]);
            }
            break;
        case TipoColuna::Data:
            reservar(para.dias, n);
            for (const quint64 q : quais) {
                const qint32 v = de(q).dias[linha(q)];
                // Days are copied unchanged; other values hold a negated text id. If the map turns
                // id 3 into 7, -3 becomes -7.
                para.dias.push_back(v > 0 ? v : -qint32(mapas[origem(q)][quint32(-v)]));
            }
            break;
        case TipoColuna::Chave:
            break;
        }
        // Only column c is released, as other threads may still be reading the other columns.
        // Nothing may read this column of an origin after this point.
        for (LinhasTipadas *o : origens)
            o->m_colunas[c] = Coluna();
        // Freed in the reading threads' heaps, a long copy's origins would stay with the process
        // (a short one's are not worth the walk over the heaps).
        if (n >= LinhasParaDevolver)
            malloc_trim(0);
    };
    copiarColunas(n, copiarColuna);
    m_chaves.reserve(std::max(m_chaves.capacity(), m_chaves.size() + n));
    for (const quint64 q : quais)
        m_chaves.push_back(origens[origem(q)]->m_chaves[linha(q)]);
    // The rows just appended are already written, so the mark of prepared rows must not lag behind
    // them.
    m_preparadas = std::max(m_preparadas, m_chaves.size());
    for (LinhasTipadas *o : origens)
        *o = LinhasTipadas();
}
void LinhasTipadas::juntarEmSequencia(const std::vector<LinhasTipadas *> &origens)
{
    size_t n = 0;
    for (const LinhasTipadas *o : origens)
        n += size_t(o->linhas());
    // A key column mirrors the row keys only while they agree: the copy row by row keeps that right.
    const bool comChave
        = std::any_of(m_colunas.begin(), m_colunas.end(), [](const Coluna &k) { return k.tipo == TipoColuna::Chave; });
    if (comChave || m_pendente) {
        std::vector<quint64> quais;
        quais.reserve(n);
        // Entries go origin by origin with rows ascending, so the interleaved join gives the same
        // order as the block copy: row 2 of origin 1 is (1 << 32) | 2.
        for (size_t k = 0; k < origens.size(); ++k)
            for (int i = 0; i < origens[k]->linhas(); ++i)
                quais.push_back((quint64(k) << 32) | quint64(i));
        juntarIntercaladas(origens, quais);
        return;
    }
    // Each origin's cells of a column, one block after another: copied whole where kept alike, ids
    // put through the origin's map into this column's table.
    const auto copiarColuna = [&](size_t c) {
        Coluna &para = m_colunas[c];
        // Room for all the origins is reserved before the first block, so the column need not be
        // moved as each one is added.
        size_t bytes = 0;
        for (const LinhasTipadas *o : origens)
            bytes += o->m_colunas[c].bytes.size();
        switch (para.tipo) {
        case TipoColuna::Texto:
            reservarGrande(para.bytes, para.bytes.size() + bytes);
            reservarGrande(para.fim, para.fim.size() + n);
            break;
        case TipoColuna::Repetido:
            para.ids.reserve(std::max(para.ids.capacity(), para.ids.size() + n));
            break;
        case TipoColuna::Identificador:
        case TipoColuna::Dinheiro:
            para.ids.reserve(std::max(para.ids.capacity(), para.ids.size() + n));
            para.numeros.reserve(std::max(para.numeros.capacity(), para.numeros.size() + n));
            break;
        case TipoColuna::Data:
            reservarGrande(para.dias, para.dias.size() + n);
            break;
        case TipoColuna::Chave:
            break;
        }
        for (LinhasTipadas *o : origens) {
            Coluna &de = o->m_colunas[c];
            std::vector<quint32> mapa;
            if (para.tipo != TipoColuna::Texto) {
                mapa.reserve(de.tabela.tamanho());
                for (quint32 id = 0; id < de.tabela.tamanho(); ++id)
                    mapa.push_back(para.tabela.id(de.tabela.utf8(id)));
            }
            switch (para.tipo) {
            case TipoColuna::Texto: {
                // Taken before the append, this is where the origin's block starts. With 10 bytes
                // already here, the origin's ends 3 and 7 become 13 and 17.
                const auto base = quint32(para.bytes.size());
                para.bytes.append(de.bytes);
                const size_t antes = para.fim.size();
                para.fim.resize(antes + de.fim.size());
                quint32 *f = para.fim.data() + antes;
                for (size_t i = 0; i < de.fim.size(); ++i)
                    f[i] = base + de.fim[i];
                break;
            }
            case TipoColuna::Repetido:
                para.ids.acrescentarPor(de.ids, mapa);
                break;
            case TipoColuna::Identificador:
            case TipoColuna::Dinheiro:
                // SemPrefixo lies past every map: it stays.
                para.ids.acrescentarPor(de.ids, mapa);
                para.numeros.acrescentar(de.numeros);
                break;
            case TipoColuna::Data: {
                const size_t antes = para.dias.size();
                para.dias.resize(antes + de.dias.size());
                qint32 *d = para.dias.data() + antes;
                for (size_t i = 0; i < de.dias.size(); ++i) {
                    const qint32 v = de.dias[i];
                    // An unreadable date's negated id goes through this origin's map and is
                    // negated again; a positive day stays as it is.
                    d[i] = v > 0 ? v : -qint32(mapa[quint32(-v)]);
                }
                break;
            }
            case TipoColuna::Chave:
                break;
            }
            // Let go once copied: the rows are never held twice over.
            de = Coluna();
        }
        // The trim waits until this column of all the origins is released, so it runs once per
        // column rather than once per origin.
        if (n >= LinhasParaDevolver)
            malloc_trim(0);
    };
    copiarColunas(n, copiarColuna);
    m_chaves.reserve(std::max(m_chaves.capacity(), m_chaves.size() + n));
    for (LinhasTipadas *o : origens) {
        // An origin's keys are read before it is reset. linhas() counts keys, so the row count
        // here grows only once the columns hold their cells.
        m_chaves.acrescentar(o->m_chaves);
        *o = LinhasTipadas();
    }
    m_preparadas = std::max(m_preparadas, m_chaves.size());
}

} // namespace plataforma
