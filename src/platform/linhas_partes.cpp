/*
 * Moves rows in batches from one LinhasTipadas to another whose text tables number the same texts
 * differently. tirarParte hands over the rows gathered so far with only the texts new since the
 * previous batch; acrescentar adds those texts to its own tables and rewrites the rows' text ids
 * through mapas. Both enviados and mapas carry over between calls, so batches must be appended
 * once each, in the order they were taken, with the same mapas.
 */
#include "platform/linhas.h"

#include "platform/memoria.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace plataforma {

ParteDeLinhas LinhasTipadas::tirarParte(std::vector<quint32> &enviados, ParteDeLinhas usada)
{
    // The used part's buffers come back here: emptied, they are swapped for the full ones, so the
    // next rows fill them.
    ParteDeLinhas p = std::move(usada);
    enviados.resize(m_colunas.size(), 0);
    // Texts left in a reused part would be sent twice and shift the ids of the receiver's map.
    p.textos.assign(m_colunas.size(), {});
    p.linhas.m_colunas.resize(m_colunas.size());
    const auto trocar = [](auto &para, auto &de) {
        para.clear();
        std::swap(para, de);
    };
    for (size_t c = 0; c < m_colunas.size(); ++c) {
        Coluna &de = m_colunas[c];
        Coluna &para = p.linhas.m_colunas[c];
        para.tipo = de.tipo;
        para.espelho = de.espelho;
        trocar(para.numeros, de.numeros);
        trocar(para.dias, de.dias);
        trocar(para.ids, de.ids);
        trocar(para.bytes, de.bytes);
        trocar(para.fim, de.fim);
        // The table itself stays, as later rows may still use its earlier ids. With 3 texts sent
        // and 5 in the table, texts 3 and 4 go now.
        for (quint32 i = enviados[c]; i < de.tabela.tamanho(); ++i)
            p.textos[c].push_back(de.tabela.utf8(i).toByteArray());
        enviados[c] = de.tabela.tamanho();
    }
    trocar(p.linhas.m_chaves, m_chaves);
    p.linhas.m_preparadas = p.linhas.m_chaves.size();
    m_preparadas = 0;
    m_tocadas = 0;
    return p;
}

void LinhasTipadas::acrescentar(const ParteDeLinhas &parte, std::vector<std::vector<quint32>> &mapas)
{
    // mapas[c][id in the sender] is the id here; it grows before the return for no rows, since
    // later parts count on these texts.
    mapas.resize(m_colunas.size());
    for (size_t c = 0; c < m_colunas.size() && c < parte.textos.size(); ++c)
        for (const QByteArray &t : parte.textos[c])
            mapas[c].push_back(m_colunas[c].tabela.id(QByteArrayView(t)));
    const LinhasTipadas &outras = parte.linhas;
    Q_ASSERT(outras.m_colunas.size() == m_colunas.size());
    const size_t n = outras.m_chaves.size();
    if (n == 0)
        return;
    const size_t de = m_chaves.size();
    // The room the rows are copied into made ready in one call, as prepararProximas does.
    const auto preparar = [&](const auto &v, size_t quantos) {
        using T = typename std::decay_t<decltype(v)>::value_type;
        // Without the room, push_back moves the vector, and the memory made ready would not be the
        // one written.
        if (v.capacity() >= v.size() + quantos)
            prepararEscrita(v.data() + v.size(), quantos * sizeof(T));
    };
    for (size_t c = 0; c < m_colunas.size() && c < outras.m_colunas.size(); ++c) {
        Coluna &para = m_colunas[c];
        const Coluna &de = outras.m_colunas[c];
        const std::vector<quint32> &ids = mapas[c];
        // SemPrefixo lies past every map: it stays.
        const auto mapear = [&](const IdsTexto &origem) { para.ids.acrescentarPor(origem, ids); };
        switch (para.tipo) {
        case TipoColuna::Texto: {
            // Taken before the bytes are appended: with 10 bytes here, ends 3 and 7 become 13 and
            // 17.
            const quint32 base = quint32(para.bytes.size());
            if (para.bytes.capacity() < para.bytes.size() + de.bytes.size()) {
                // Longer texts than the room reserved for them: room for the rows reserved at the
                // length so far, so that the texts are not copied again at each doubling.
                const size_t antes = para.fim.size() + de.fim.size();
                // 20000 bytes over 1000 rows give 21 a row; with room for 5000 keys, 105000 bytes
                // are reserved.
                const size_t porLinha = (para.bytes.size() + de.bytes.size()) / std::max<size_t>(antes, 1) + 1;
                reservarGrande(para.bytes,
                    std::max(para.bytes.size() + de.bytes.size(), porLinha * std::max(m_chaves.capacity(), antes)));
            }
            para.bytes.append(de.bytes);
            preparar(para.fim, de.fim.size());
            for (const quint32 f : de.fim)
                para.fim.push_back(base + f);
            break;
        }
        case TipoColuna::Repetido:
            mapear(de.ids);
            break;
        case TipoColuna::Identificador:
        case TipoColuna::Dinheiro:
            mapear(de.ids);
            para.numeros.acrescentar(de.numeros);
            break;
        case TipoColuna::Data:
            // A positive value is a day; otherwise it is a negated text id: -5 with ids[5] = 12
            // becomes -12.
            preparar(para.dias, de.dias.size());
            for (const qint32 v : de.dias)
                para.dias.push_back(v > 0 ? v : -qint32(ids[quint32(-v)]));
            break;
        case TipoColuna::Chave:
            // Two mirrored columns copy nothing, as the keys appended below serve both. Done while
            // m_chaves still holds only the earlier rows.
            if (para.espelho && !de.espelho)
                guardarEspelho();
            if (!para.espelho && !de.espelho)
                para.numeros.acrescentar(de.numeros);
            else if (!para.espelho)
                for (size_t i = 0; i < n; ++i)
                    para.numeros.push_back(outras.m_chaves[i]);
            break;
        }
    }
    m_chaves.acrescentar(outras.m_chaves);
    Q_ASSERT(m_chaves.size() == de + n);
    m_preparadas = std::max(m_preparadas, m_chaves.size());
}

} // namespace plataforma
