#pragma once
// Compact typed rows for big lists: each column keeps its cells in the form its kind needs
// (amounts as money, dates as day numbers, keys as integers, repeated short texts as ids into the
// column's own string table), so a million rows take a few bytes each and sort and colour from
// raw values. Cells become text only when a view asks for them.
#include "platform/formats.h"
#include "platform/memoria.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plataforma {

struct ParteDeLinhas;

// Rows from which memory let go by other threads is handed back to the system at once.
inline constexpr size_t LinhasParaDevolver = 1u << 19;
// Rows from which a copy or a fill of rows is shared out among threads.
inline constexpr size_t LinhasParaDividirCopia = 1u << 14;

enum class TipoColuna : quint8 {
    Texto, // any text, kept as UTF-8 bytes
    Repetido, // short texts that repeat (names, statuses): an id into the column's table
    Dinheiro, // an amount, optionally after a per-row prefix ("R$", "USD")
    Data, // a day, shown "dd/mm/yyyy"; an unreadable stored text is shown as it stands
    Chave, // an integer key
    Identificador // a text (CPF, CNPJ, CEP, phone) that sorts by its digits
};

// The distinct texts of one column; the same bytes always give the same id.
// A table's texts as they stood, in memory of their own: another thread may read them while the
// table grows.
struct TextosCopiados
{
    std::string bytes;
    std::vector<quint32> fim;
    quint32 tamanho() const { return quint32(fim.size()); }
    QByteArrayView utf8(quint32 id) const
    {
        const quint32 ini = id == 0 ? 0 : fim[id - 1];
        return QByteArrayView(bytes.data() + ini, qsizetype(fim[id] - ini));
    }
};

class TabelaTextos
{
public:
    quint32 id(QByteArrayView utf8);
    quint32 id(const QString &texto) { return id(QByteArrayView(texto.toUtf8())); }
    const QString &texto(quint32 id) const { return m_textos[id]; }
    QByteArrayView utf8(quint32 id) const
    {
        const quint32 ini = id == 0 ? 0 : m_fim[id - 1];
        return QByteArrayView(m_bytes.data() + ini, qsizetype(m_fim[id] - ini));
    }
    quint32 tamanho() const { return quint32(m_textos.size()); }
    TextosCopiados copiar() const
    {
        const size_t n = m_textos.size();
        return { std::string(m_bytes.data(), n == 0 ? 0 : m_fim[n - 1]),
            std::vector<quint32>(m_fim.begin(), m_fim.begin() + qsizetype(n)) };
    }
    void limpar();
    size_t memoria() const;

private:
    static constexpr size_t PoucosTextos = 8;
    void crescer();
    std::vector<QString> m_textos;
    std::vector<quint64> m_hashes;
    std::string m_bytes;
    std::vector<quint32> m_fim; // end of each text in m_bytes
    std::vector<quint32> m_slots; // id + 1; 0 free
};

// Integers kept in the narrow type while every one fits (Forma says which do, and how they are
// kept), in the wide one from the first that does not, those so far written out again.
template <class Curto, class Longo, class Forma> class Compactos
{
public:
    Longo operator[](size_t i) const { return m_largos ? m_longos[i] : Forma::abrir(m_curtos[i]); }
    void push_back(Longo v)
    {
        if (!m_largos && !Forma::cabe(v)) [[unlikely]]
            alargar();
        if (m_largos) [[unlikely]]
            m_longos.push_back(v);
        else
            m_curtos.push_back(Forma::fechar(v));
    }
    // Appends every value of another.
    void acrescentar(const Compactos &outros)
    {
        preparar(size(), size() + outros.size());
        if (m_largos == outros.m_largos) {
            // Kept alike: copied as they are.
            if (m_largos)
                m_longos.insert(m_longos.end(), outros.m_longos.begin(), outros.m_longos.end());
            else
                m_curtos.insert(m_curtos.end(), outros.m_curtos.begin(), outros.m_curtos.end());
            return;
        }
        for (size_t i = 0; i < outros.size(); ++i)
            push_back(outros[i]);
    }
    // Appends every value of another put through `mapa`: value v becomes mapa[v]; values past the
    // map stay as they are.
    void acrescentarPor(const Compactos &outros, const std::vector<Longo> &mapa)
    {
        const size_t n = outros.size();
        preparar(size(), size() + n);
        if (!m_largos && !outros.m_largos && mapa.size() <= n) {
            // Both narrow: through a narrow map, made once for values more than its own, while
            // every value it gives fits.
            std::vector<Curto> curto(mapa.size());
            bool cabem = true;
            for (size_t i = 0; i < mapa.size() && cabem; ++i) {
                cabem = Forma::cabe(mapa[i]);
                curto[i] = Forma::fechar(mapa[i]);
            }
            if (cabem) {
                const size_t de = m_curtos.size();
                m_curtos.resize(de + n);
                Curto *para = m_curtos.data() + de;
                for (size_t i = 0; i < n; ++i) {
                    const Curto v = outros.m_curtos[i];
                    const auto k = size_t(Forma::abrir(v));
                    para[i] = k < curto.size() ? curto[k] : v;
                }
                return;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            const Longo v = outros[i];
            push_back(size_t(v) < mapa.size() ? mapa[size_t(v)] : v);
        }
    }
    // The first n values (all when fewer), kept as these are.
    Compactos primeiros(size_t n) const
    {
        Compactos r;
        r.m_largos = m_largos;
        if (m_largos)
            r.m_longos.assign(m_longos.begin(), m_longos.begin() + qsizetype(std::min(n, m_longos.size())));
        else
            r.m_curtos.assign(m_curtos.begin(), m_curtos.begin() + qsizetype(std::min(n, m_curtos.size())));
        return r;
    }
    size_t size() const { return m_largos ? m_longos.size() : m_curtos.size(); }
    bool empty() const { return size() == 0; }
    size_t capacity() const { return m_largos ? m_longos.capacity() : m_curtos.capacity(); }
    void reserve(size_t n) { m_largos ? reservarGrande(m_longos, n) : reservarGrande(m_curtos, n); }
    void resize(size_t n) { m_largos ? m_longos.resize(n) : m_curtos.resize(n); }
    void clear()
    {
        m_curtos.clear();
        m_longos.clear();
        m_largos = false;
    }
    // The room of the values from `de` up to `ate` (within the room reserved) made ready for writing.
    void preparar(size_t de, size_t ate) const
    {
        if (m_largos)
            prepararDe(m_longos, de, ate);
        else
            prepararDe(m_curtos, de, ate);
    }
    // The reserved room of the values from `de` up to `ate` made ready in another thread.
    void prepararAdiante(size_t de, size_t ate) const
    {
        if (m_largos)
            prepararSalaAdiante(m_longos, de, ate);
        else
            prepararSalaAdiante(m_curtos, de, ate);
    }
    size_t memoria() const { return m_curtos.capacity() * sizeof(Curto) + m_longos.capacity() * sizeof(Longo); }

private:
    template <class T> static void prepararDe(const std::vector<T> &v, size_t de, size_t ate)
    {
        if (v.capacity() > de)
            prepararEscrita(v.data() + de, (std::min(ate, v.capacity()) - de) * sizeof(T));
    }
    void alargar()
    {
        // Room as reserved, so that the values still to come do not move it again.
        m_longos.clear();
        reservarGrande(m_longos, std::max(m_curtos.capacity(), m_curtos.size() + 1));
        for (const Curto v : m_curtos)
            m_longos.push_back(Forma::abrir(v));
        std::vector<Curto>().swap(m_curtos);
        m_largos = true;
    }
    std::vector<Curto> m_curtos;
    std::vector<Longo> m_longos;
    bool m_largos = false;
};

// A column's text ids: two bytes each while every id fits (a column of repeated texts seldom holds
// 65,535 of them). No text (UINT32_MAX) is kept as 0xFFFF.
struct FormaIds
{
    static bool cabe(quint32 v) { return v < 0xFFFF || v == UINT32_MAX; }
    static quint16 fechar(quint32 v) { return v == UINT32_MAX ? quint16(0xFFFF) : quint16(v); }
    static quint32 abrir(quint16 v) { return v == 0xFFFF ? UINT32_MAX : v; }
};
using IdsTexto = Compactos<quint16, quint32, FormaIds>;

// The row keys: four bytes each while every key fits (codes seldom pass two billion).
struct FormaChaves
{
    static bool cabe(qint64 v) { return qint64(qint32(v)) == v; }
    static qint32 fechar(qint64 v) { return qint32(v); }
    static qint64 abrir(qint32 v) { return v; }
};
using ChavesLinha = Compactos<qint32, qint64, FormaChaves>;

// The numbers of a column (amounts in ten-thousandths, keys, identifiers' digits): four bytes each
// while every one fits (amounts within 214.748,3647 either way). An empty amount (INT64_MIN) is kept
// as INT32_MIN, which no number kept short takes.
struct FormaNumeros
{
    static bool cabe(qint64 v) { return v == INT64_MIN || (v > INT32_MIN && v <= INT32_MAX); }
    static qint32 fechar(qint64 v) { return v == INT64_MIN ? INT32_MIN : qint32(v); }
    static qint64 abrir(qint32 v) { return v == INT32_MIN ? INT64_MIN : v; }
};
using NumerosColuna = Compactos<qint32, qint64, FormaNumeros>;

// What an amount cell of a row without an amount shows: nothing, or its prefix alone ("USD").
enum class SemValor : quint8 { Vazio, Prefixo };

// The rows, column by column. A row is written cell by cell (any column order) and closed with
// fecharLinha; the reading side takes storage row numbers.
class LinhasTipadas
{
public:
    static constexpr qint64 Vazio = INT64_MIN; // an empty amount cell (its prefix, when kept, shown alone)
    static constexpr quint32 SemPrefixo = UINT32_MAX;

    explicit LinhasTipadas(std::vector<TipoColuna> tipos = {});
    void redefinir(std::vector<TipoColuna> tipos);
    void limpar();
    // Room for that many rows (free texts about 16 bytes each); never-written room takes no memory.
    void reservar(size_t linhas);

    int linhas() const { return int(m_chaves.size()); }
    int colunas() const { return int(m_colunas.size()); }
    TipoColuna tipo(int c) const { return m_colunas[size_t(c)].tipo; }

    // Writing one row: one value per column, of the column's kind. A value of another kind is
    // a fault of the caller: a debug build stops on it; otherwise it is read into the column's
    // kind as its text would be, so that no cell goes blank and the rows after it stay in place.
    void texto(int c, QByteArrayView utf8);
    void texto(int c, const QString &t);
    void repetido(int c, QByteArrayView utf8)
    {
        Coluna &k = m_colunas[size_t(c)];
        if (k.tipo != TipoColuna::Repetido) [[unlikely]]
            return outroTipo(c, QString::fromUtf8(utf8));
        k.ids.push_back(k.tabela.id(utf8));
    }
    void repetido(int c, const QString &t) { repetido(c, QByteArrayView(t.toUtf8())); }
    void dinheiro(int c, std::optional<Dinheiro> v, QByteArrayView prefixoUtf8, SemValor semValor = SemValor::Vazio);
    void dinheiro(int c, std::optional<Dinheiro> v);
    // A stored date: "yyyy/mm/dd" read without copies; other forms read by fmt::lerData; what
    // does not read is kept as text (shown as it stands, sorted as 0).
    void dataArmazenada(int c, QByteArrayView utf8);
    void data(int c, const QDate &d, const QString &seInvalida = {});
    void chave(int c, qint64 v)
    {
        Coluna &k = m_colunas[size_t(c)];
        if (k.tipo != TipoColuna::Chave) [[unlikely]]
            return outroTipo(c, QString::number(v));
        if (k.espelho && !m_pendente) [[likely]]
            m_pendente = v;
        else
            chaveGuardada(c, v);
    }
    void identificador(int c, const QString &t);
    // A cell given as the list shows it ("1.234,56", "31/01/2026"), read into the column's kind.
    void celula(int c, const QString &t);
    // Closes the row. A column left without a value gets an empty one (a debug build stops).
    void fecharLinha(qint64 chaveLinha = 0);
    // Appends a copy of one row of rows with the same column kinds, cell by cell as stored.
    void acrescentarCopia(const LinhasTipadas &origem, int linha);
    // Appends rows of other rows with the same column kinds, in the order given: `quais[i]` is
    // (origin << 32) | row. The texts of each origin's tables are looked up here once, and the
    // cells copied column by column, a long copy's columns on several threads. The origins are
    // emptied, each column let go once copied: the rows are never held twice over.
    void juntarIntercaladas(const std::vector<LinhasTipadas *> &origens, const std::vector<quint64> &quais);
    // The same with every row of each origin, one origin after another.
    void juntarEmSequencia(const std::vector<LinhasTipadas *> &origens);
    // A read handed from one thread to another as it goes. The writer moves out the rows written
    // so far and keeps its tables, so its ids go on across parts; `enviados` counts, per column,
    // the texts that earlier parts carried. The next rows are written into the memory of `usada`,
    // a part already appended (fresh memory costs more to touch than the rows cost to write).
    ParteDeLinhas tirarParte(std::vector<quint32> &enviados, ParteDeLinhas usada);
    // The reader appends each part in turn. `mapas` holds, per column, the id here of each text
    // of the writer's table; it grows with the texts each part carries.
    void acrescentar(const ParteDeLinhas &parte, std::vector<std::vector<quint32>> &mapas);
    // Drops the rows from `linhas` on, and the cells of a row not closed; their texts stay in the tables.
    void cortar(int linhas);
    // A copy of the first `linhas` rows without column `coluna` (the columns after it come one sooner).
    LinhasTipadas copiaSemColuna(int coluna, int linhas) const;
    // The reserved room of the rows not yet asked for, short of row `ate` (rows known to come: room
    // never written takes no memory), made ready in another thread, so that the rows appended later
    // find their memory in place. False when nothing was left to ask for.
    bool tocarReservado(size_t ate);

    // Reading.
    QString formatar(int linha, int c) const;
    // Money in ten-thousandths (Vazio when empty), the day number (0 when unreadable), the key,
    // the identifier's digits; 0 for text columns.
    qint64 numero(int linha, int c) const
    {
        const Coluna &k = m_colunas[size_t(c)];
        const size_t l = size_t(linha);
        if (k.tipo == TipoColuna::Data)
            return l < k.dias.size() && k.dias[l] > 0 ? k.dias[l] : 0;
        if (k.espelho)
            return l < m_chaves.size() ? m_chaves[l] : 0;
        return l < k.numeros.size() ? k.numeros[l] : 0;
    }
    // A text cell's stored UTF-8 bytes (empty for other kinds), valid until the rows change.
    QByteArrayView textoUtf8(int linha, int c) const
    {
        const Coluna &k = m_colunas[size_t(c)];
        const size_t l = size_t(linha);
        if (k.tipo != TipoColuna::Texto || l >= k.fim.size())
            return {};
        const quint32 ini = l == 0 ? 0 : k.fim[l - 1];
        return QByteArrayView(k.bytes.data() + ini, qsizetype(k.fim[l] - ini));
    }
    // The id of a repeated text (or of an amount's prefix).
    quint32 id(int linha, int c) const { return m_colunas[size_t(c)].ids[size_t(linha)]; }
    const TabelaTextos &tabela(int c) const { return m_colunas[size_t(c)].tabela; }
    // The text of a date that did not read, when the cell holds one.
    std::optional<QString> dataIlegivel(int linha, int c) const;
    qint64 chaveLinha(int linha) const { return m_chaves[size_t(linha)]; }
    size_t memoria() const;

private:
    // Each column c copied by copiar(c), over threads when the copy is long (`n` rows).
    template <class Copiar> void copiarColunas(size_t n, Copiar copiar) const;
    void outroTipo(int c, const QString &texto);
    void prepararProximas();
    void chaveGuardada(int c, qint64 v);
    // The key column stops mirroring the row keys: its values are written out.
    void guardarEspelho();
    struct Coluna
    {
        TipoColuna tipo = TipoColuna::Texto;
        // The first key column, while each of its values is its row's key: they are kept once,
        // as the row keys, and numeros stays empty.
        bool espelho = false;
        NumerosColuna numeros;
        // A date column's days (positive), or -id of a text that did not read as a date.
        std::vector<qint32> dias;
        IdsTexto ids;
        std::string bytes;
        std::vector<quint32> fim;
        TabelaTextos tabela;
        size_t celulas() const;
        void cortar(size_t n);
        // A copy of its first n cells, as cortar(n) would leave it.
        Coluna primeiras(size_t n) const;
    };
    // The cells of column c in the rows so far and the row being written.
    size_t celulas(size_t c) const;
    std::vector<Coluna> m_colunas;
    ChavesLinha m_chaves;
    std::optional<qint64> m_pendente; // the mirrored key column's value in the row being written
    size_t m_preparadas = 0; // rows whose reserved room is made ready for writing
    size_t m_tocadas = 0; // rows whose reserved room tocarReservado has asked for
};

static_assert(LinhasTipadas::Vazio == INT64_MIN, "an empty amount is what FormaNumeros keeps short");

// Rows written in another thread, with the texts that the writer's tables gained since the part
// before (in the writer's id order); the rows' own tables are empty.
struct ParteDeLinhas
{
    LinhasTipadas linhas;
    std::vector<std::vector<QByteArray>> textos;
};

// A number text as a sort key: amounts as exact decimals, identifiers (CPF, CEP, phone) by their
// digits; unreadable text is 0.
qint64 chaveNumerica(const QString &texto);
// A date text as a day number; unreadable text is 0.
qint64 chaveData(const QString &texto);
// A day number as "dd/mm/yyyy".
QString formatarDia(qint64 diaJuliano);

} // namespace plataforma
