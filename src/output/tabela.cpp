/*
 * Reads a list or a model for export: the columns' titles, widths and alignment first, then each
 * row's cells as UTF-8 bytes with their character counts. TabelaLista refers to the model and asks
 * it for rows on demand. LeitorUtf8 takes typed rows straight from a ModeloLista's storage and
 * falls back to the display text for other models and unusual cells. A caller that needs counts
 * before bytes goes through the rows with caracteres, calls recomecar, and goes through them again
 * in the same order with linha. Buffers pass from one reader to the next on the same thread.
 */
#include "output/tabela.h"

#include "output/escritor.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <charconv>
#include <cstring>

#include <QAbstractItemModel>

using namespace plataforma;

namespace saida {

namespace {

// Control characters are replaced one for one, so the length stays the same: a title broken by a
// line feed gets one blank there, by a carriage return and line feed two.
QString umaLinha(QString s)
{
    for (QChar &c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return s;
}

// With a null list, as for a bare model, the widths keep their default value.
TabelaLista colunasDe(const QAbstractItemModel &m, const plataforma::ListaRelatorio *lista)
{
    TabelaLista t;
    const int n = m.columnCount();
    t.colunas.reserve(size_t(n));
    for (int c = 0; c < n; ++c) {
        ColunaTabela col;
        col.titulo = umaLinha(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        if (lista && c < lista->numeroColunas())
            col.larguraTwips = lista->larguraColunaTwips(c);
        // The role may hold a Qt::Alignment or a plain integer, and both are accepted. The
        // vertical bits are masked off; with no value the column keeps its default alignment.
        const QVariant a = m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        if (a.metaType() == QMetaType::fromType<Qt::Alignment>())
            col.alinhamento = a.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        else if (a.isValid())
            col.alinhamento = Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask;
        t.colunas.push_back(col);
    }
    return t;
}

} // namespace

qsizetype TabelaLista::numeroLinhas() const
{
    return m_modelo ? m_modelo->rowCount() : 0;
}

QString TabelaLista::celula(qsizetype linha, int coluna) const
{
    if (!m_modelo)
        return {};
    const QVariant v = m_modelo->data(m_modelo->index(int(linha), coluna), Qt::DisplayRole);
    // A QString inside the variant is copied directly; other types go through toString.
    if (v.metaType().id() == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    return v.toString();
}

TabelaLista lerLista(const plataforma::ListaRelatorio &lista)
{
    if (!lista.model())
        return {};
    TabelaLista t = colunasDe(*lista.model(), &lista);
    // The model is referred to, not copied, so it must outlive the table, and rows changed later
    // are seen by later reads.
    t.m_modelo = lista.model();
    return t;
}

TabelaLista lerModelo(const QAbstractItemModel &modelo)
{
    TabelaLista t = colunasDe(modelo, nullptr);
    t.m_modelo = &modelo;
    return t;
}

namespace {

// Bytes of one arena block, 1 MiB. A larger request gets a buffer of its own.
constexpr qsizetype Bloco = 1 << 20;
constexpr size_t Casa = 64; // bytes of a column's slot for its key, date or amount

// The buffers of the last read, kept for the next: the first touch of fresh memory costs more
// than the conversions themselves. What is kept stays under a limit.
struct Reserva
{
    std::vector<std::vector<CelulaUtf8>> repetidos;
    std::vector<std::unique_ptr<char[]>> blocos;
};
// 64 MiB, the size of 64 arena blocks.
constexpr size_t LimiteReserva = 64u << 20;

Reserva &reserva()
{
    // One per thread, so no lock is needed. A reader moves the contents out, and a second reader
    // created meanwhile on the same thread starts with what is left, possibly nothing.
    thread_local Reserva r;
    return r;
}

// The count of characters of stored bytes that the list shows unchanged: valid UTF-8 without
// control characters. -1 for anything else (such a cell is shown, and written, as converted).
qsizetype caracteresSeIntacto(QByteArrayView b)
{
    const auto *p = reinterpret_cast<const uchar *>(b.data());
    const auto *fim = p + b.size();
    qsizetype n = 0;
    // Eight plain ASCII bytes at a time: no high bit, none below a blank, no DEL.
    constexpr quint64 Altos = 0x8080808080808080ull;
    while (fim - p >= 8) {
        quint64 x;
        std::memcpy(&x, p, 8);
        const quint64 del = x ^ 0x7F7F7F7F7F7F7F7Full;
        // Each part leaves a high bit set for a byte that needs a closer look: the first for
        // non-ASCII, the second because a byte below 0x20 borrows when 0x20 is subtracted, the
        // third because the XOR turned DEL into 0, which borrows when 1 is subtracted. A hit does
        // not refuse the text; the byte loop below takes over from this group to the end and
        // decides.
        if (((x & Altos) | ((x - 0x2020202020202020ull) & ~x & Altos) | ((del - 0x0101010101010101ull) & ~del & Altos))
            != 0)
            break;
        p += 8;
        n += 8;
    }
    while (p < fim) {
        const uchar c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                return -1;
            ++p;
            ++n;
            continue;
        }
        int seguintes;
        uchar min = 0x80, max = 0xBF; // the second byte's range: no overlong form, surrogate or beyond U+10FFFF
        if (c >= 0xC2 && c <= 0xDF) {
            seguintes = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguintes = 2;
            if (c == 0xE0)
                min = 0xA0;
            else if (c == 0xED)
                max = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguintes = 3;
            if (c == 0xF0)
                min = 0x90;
            else if (c == 0xF4)
                max = 0x8F;
        } else {
            // Continuation bytes, C0 and C1, and F5 upwards cannot begin a valid sequence.
            return -1;
        }
        // The length is tested first, so p[1] is not read past the end. For the two bytes C3 A9
        // one more is needed and two remain, which passes; a lone C3 at the end fails with 1 <= 1.
        if (fim - p <= seguintes || p[1] < min || p[1] > max)
            return -1;
        for (int i = 2; i <= seguintes; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return -1;
        p += seguintes + 1;
        // A whole sequence counts as one character, however many bytes it takes.
        ++n;
    }
    return n;
}

// The Julian day numbers (as QDate counts them) of 0001-01-01 and 9999-12-31: the days a list's
// date cell is written as dd/mm/yyyy for.
constexpr qint64 PrimeiroDia = 1721426, UltimoDia = 5373484;

bool diaEscrito(qint64 juliano)
{
    return juliano >= PrimeiroDia && juliano <= UltimoDia;
}

// The Gregorian date of a Julian day number from PrimeiroDia to UltimoDia (false for another),
// without going through QDate: it costs more than the rest of a row. In 32 bits, which divide
// faster: no day there falls before 0000-03-01.
bool diaCivil(qint64 juliano, int &ano, int &mes, int &dia)
{
    if (!diaEscrito(juliano))
        return false;
    // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
    // days. For Julian day 2440588, z is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10,
    // which gives day 1, month 1 and year 369 + 1600 + 1 = 1970. The extra 1 is for January and
    // February, which belong to the March year begun before them.
    const quint32 z = quint32(juliano - 2440588 + 719468); // days since 0000-03-01
    const quint32 era = z / 146097;
    const quint32 doe = z - era * 146097;
    const quint32 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const quint32 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const quint32 mp = (5 * doy + 2) / 153;
    dia = int(doy - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    ano = int(yoe + era * 400 + (mes <= 2));
    return true;
}

} // namespace

// Returns room for n contiguous bytes without moving livre; converter hands the end of what it
// wrote to devolver. When a new block starts, the tail of the old one is left unused, but its
// cells stay valid because the block does not move. Even for n = 0 the result is not null, which
// repetido relies on.
char *LeitorUtf8::Arena::reservar(qsizetype n)
{
    if (!livre || fim - livre < n) {
        if (n > Bloco) {
            grandes.push_back(std::unique_ptr<char[]>(new char[size_t(n)]));
            return grandes.back().get(); // the current block stays current
        }
        if (!livres.empty()) {
            blocos.push_back(std::move(livres.back()));
            livres.pop_back();
        } else {
            // No zeroing: every byte is written before it is read.
            blocos.push_back(std::unique_ptr<char[]>(new char[size_t(Bloco)]));
        }
        livre = blocos.back().get();
        fim = livre + Bloco;
    }
    return livre;
}

// Standard blocks are put aside for reuse and oversized buffers are freed. Cells that point into
// this arena must not be used afterwards.
void LeitorUtf8::Arena::esvaziar()
{
    for (auto &b : blocos)
        livres.push_back(std::move(b));
    blocos.clear();
    grandes.clear();
    livre = fim = nullptr;
}

LeitorUtf8::LeitorUtf8(const TabelaLista &tabela, Leituras leituras)
    : m_tabela(tabela)
    , m_umaLeitura(leituras == Leituras::Uma)
{
    m_modelo = qobject_cast<const plataforma::ModeloLista *>(tabela.modelo());
    const int n = tabela.numeroColunas();
    // Typed reading needs a stored column for each table column; with fewer, the reader treats the
    // model like any other and goes by display text.
    if (m_modelo && m_modelo->dados().colunas() < n)
        m_modelo = nullptr;
    Reserva &r = reserva();
    // The kept blocks all go to m_fixa, whose cells last as long as the reader.
    m_fixa.livres = std::move(r.blocos);
    r.blocos.clear();
    if (m_modelo) {
        m_repetidos = std::move(r.repetidos);
        r.repetidos.clear();
        m_repetidos.resize(size_t(n));
        const plataforma::LinhasTipadas &d = m_modelo->dados();
        for (int c = 0; c < n; ++c) {
            std::vector<CelulaUtf8> &cache = m_repetidos[size_t(c)];
            // The old entries point into blocks that are about to be reused, so they must go; the
            // vector's capacity is what is gained. The new entries start without bytes, which
            // marks them as not yet converted.
            cache.clear();
            const plataforma::TipoColuna k = d.tipo(c);
            // Repeated texts by their id; amounts' prefixes by theirs.
            if (k == plataforma::TipoColuna::Repetido || k == plataforma::TipoColuna::Identificador
                || k == plataforma::TipoColuna::Dinheiro)
                cache.resize(d.tabela(c).tamanho());
        }
    }
    m_celulas.resize(size_t(n));
    m_digitos = std::make_unique<char[]>(size_t(n) * Casa);
}

// Blocks are handed back first, up to the limit. The caches follow only if their capacity still
// fits beside them, and oversized buffers are not kept.
LeitorUtf8::~LeitorUtf8()
{
    Reserva &r = reserva();
    size_t guardado = 0;
    for (Arena *a : { &m_fixa, &m_linha })
        for (auto *blocos : { &a->blocos, &a->livres })
            for (auto &b : *blocos)
                if (guardado + Bloco <= LimiteReserva) {
                    r.blocos.push_back(std::move(b));
                    guardado += Bloco;
                }
    for (std::vector<CelulaUtf8> &cache : m_repetidos)
        guardado += cache.capacity() * sizeof(CelulaUtf8);
    if (m_modelo && guardado <= LimiteReserva)
        r.repetidos = std::move(m_repetidos);
}

// Starts the second read. Stored cells are given back by position, not by row and column, so the
// rows must be asked for in the same order as in the first read, and once each in both.
void LeitorUtf8::recomecar()
{
    m_segunda = true;
    m_proxima = 0;
}

CelulaUtf8 LeitorUtf8::converter(Arena &arena, QStringView s)
{
    // Three bytes per UTF-16 unit is the most UTF-8 can need: a surrogate pair is two units and
    // takes four bytes, within the six reserved.
    const qsizetype n = 3 * s.size();
    char *p = arena.reservar(n);
    char *fim = Escritor::utf8(p, s);
    // An oversized buffer lies outside the current block, so its end must not become the arena's
    // position.
    if (n <= Bloco)
        arena.devolver(fim);
    return { p, quint32(fim - p), quint32(saida::caracteres(s)) };
}

// A cell read as its display text. Read once, it lives until the next row; read twice, it is
// converted on the first read and taken back on the second.
CelulaUtf8 LeitorUtf8::outra(QStringView s)
{
    if (m_umaLeitura)
        return converter(m_linha, s);
    // The argument is ignored here, which is why callers pass an empty view on the second read.
    // Past the last stored cell the result is an empty one.
    if (m_segunda)
        return m_proxima < m_guardadas.size() ? m_guardadas[m_proxima++] : CelulaUtf8 {};
    m_guardadas.push_back(converter(m_fixa, s));
    return m_guardadas.back();
}

// For ASCII only, since the byte count also serves as the character count, and for at most Casa
// bytes. The column's slot is overwritten by the next row.
CelulaUtf8 LeitorUtf8::digitos(size_t coluna, const char *bytes, qsizetype n)
{
    char *p = m_digitos.get() + coluna * Casa;
    std::memcpy(p, bytes, size_t(n));
    return { p, quint32(n), quint32(n) };
}

// Converts each distinct text on its first use and returns the same bytes afterwards. An unknown
// id gives null, and the caller then falls back to the display text. The pointer stays good
// because the cache got its size in the constructor.
const CelulaUtf8 *LeitorUtf8::repetido(size_t coluna, quint32 id)
{
    std::vector<CelulaUtf8> &cache = m_repetidos[coluna];
    if (id >= cache.size())
        return nullptr;
    CelulaUtf8 &k = cache[id];
    if (!k.bytes)
        k = converter(m_fixa, m_modelo->dados().tabela(int(coluna)).texto(id));
    return &k;
}

// With Contar only the character counts are filled, otherwise the cells. Inside the switch,
// continue means the column is done and break sends it to outra at the end. Both forms must send
// the same cells there: the first read may run one and the second the other, and the stored cells
// are matched by order alone.
template <bool Contar> void LeitorUtf8::lerTipada(int s)
{
    using plataforma::TipoColuna;
    const plataforma::LinhasTipadas &d = m_modelo->dados();
    const auto pronta = [this](size_t c, const CelulaUtf8 &cel) {
        if constexpr (Contar)
            m_caracteres[c] = cel.caracteres;
        else
            m_celulas[c] = cel;
    };
    for (size_t c = 0; c < m_celulas.size(); ++c) {
        const int col = int(c);
        switch (d.tipo(col)) {
        case TipoColuna::Texto: {
            const QByteArrayView b = d.textoUtf8(s, col);
            const qsizetype l = caracteresSeIntacto(b);
            if (l >= 0) {
                // The cell points at the model's stored bytes without a copy, so it holds while
                // the model's data is unchanged.
                pronta(c, { b.data(), quint32(b.size()), quint32(l) });
                continue;
            }
            break;
        }
        case TipoColuna::Repetido:
        case TipoColuna::Identificador:
            if (const CelulaUtf8 *k = repetido(c, d.id(s, col))) {
                pronta(c, *k);
                continue;
            }
            break;
        case TipoColuna::Chave: {
            // Enough for a 64-bit number, which takes at most 20 characters with its sign.
            char b[24];
            const auto r = std::to_chars(b, b + sizeof b, d.numero(s, col));
            if constexpr (Contar)
                m_caracteres[c] = quint32(r.ptr - b);
            else
                m_celulas[c] = digitos(c, b, r.ptr - b);
            continue;
        }
        case TipoColuna::Data: {
            const qint64 dia = d.numero(s, col);
            if constexpr (Contar) {
                // A date in this range has ten characters, so counting needs no conversion.
                // diaCivil uses the same range test, so the days left to outra are the same in
                // both forms.
                if (diaEscrito(dia)) {
                    m_caracteres[c] = 10;
                    continue;
                }
            } else {
                int a = 0, m = 0, dd = 0;
                if (diaCivil(dia, a, m, dd)) {
                    const char b[10] = { char('0' + dd / 10), char('0' + dd % 10), '/', char('0' + m / 10),
                        char('0' + m % 10), '/', char('0' + a / 1000), char('0' + a / 100 % 10),
                        char('0' + a / 10 % 10), char('0' + a % 10) };
                    m_celulas[c] = digitos(c, b, 10);
                    continue;
                }
            }
            break;
        }
        case TipoColuna::Dinheiro: {
            const qint64 v = d.numero(s, col);
            const quint32 id = d.id(s, col);
            if (v == plataforma::LinhasTipadas::Vazio) {
                if (id != plataforma::LinhasTipadas::SemPrefixo)
                    break; // the prefix alone, as the list shows it
                pronta(c, digitos(c, "", 0));
                continue;
            }
            // The prefix (converted once per distinct one), a blank, the amount.
            const CelulaUtf8 *prefixo = nullptr;
            if (id != plataforma::LinhasTipadas::SemPrefixo) {
                prefixo = repetido(c, id);
                // The slot must hold the prefix, a blank and up to 32 bytes of amount, so 31 bytes
                // is the longest prefix taken here: 31 + 1 + 32 = 64.
                if (!prefixo || prefixo->tamanho + 1 + 32 > Casa)
                    break;
            }
            char *p = m_digitos.get() + c * Casa;
            quint32 tamanho = 0, letras = 0;
            if (prefixo) {
                // Counting skips copying the prefix, but the amount below is still written, since
                // its length is known only then. A 3-letter prefix and an 8-character amount give
                // 3 + 1 + 8 = 12.
                if constexpr (!Contar) {
                    std::memcpy(p, prefixo->bytes, prefixo->tamanho);
                    p[prefixo->tamanho] = ' ';
                }
                tamanho = prefixo->tamanho + 1;
                letras = prefixo->caracteres + 1;
            }
            const int l = fmt::valorUtf8(Dinheiro::deDezMilesimos(v), p + tamanho);
            pronta(c, { p, tamanho + quint32(l), letras + quint32(l) });
            continue;
        }
        }
        // On the second read the text is already stored, so formatting the cell again is avoided.
        pronta(c, m_segunda ? outra({}) : outra(d.formatar(s, col)));
    }
}

const std::vector<CelulaUtf8> &LeitorUtf8::linha(qsizetype linha)
{
    const size_t n = m_celulas.size();
    // Releases the previous row's converted texts, so with a single read a row's cells must be
    // used before the next row is asked for. The returned vector is likewise refilled by each
    // call.
    if (m_umaLeitura)
        m_linha.esvaziar();
    if (!m_modelo) {
        if (m_segunda) {
            // The model is not consulted on the second read: every cell of the row comes from
            // those stored by the first.
            for (size_t c = 0; c < n; ++c)
                m_celulas[c] = outra({});
        } else {
            m_tabela.paraCadaCelula(linha, [&](int c, QStringView v) { m_celulas[size_t(c)] = outra(v); });
        }
        return m_celulas;
    }
    // Typed storage is addressed by the row number linhaArmazenada gives, not by the model's own.
    lerTipada<false>(m_modelo->linhaArmazenada(int(linha)));
    return m_celulas;
}

const std::vector<quint32> &LeitorUtf8::caracteres(qsizetype linha)
{
    const size_t n = m_celulas.size();
    m_caracteres.resize(n);
    // Counting without building cells is used just for the first of two reads over typed rows. In
    // the other cases the row is read in full and its counts are copied out.
    if (!m_modelo || m_umaLeitura || m_segunda) {
        const std::vector<CelulaUtf8> &cs = this->linha(linha);
        for (size_t c = 0; c < n; ++c)
            m_caracteres[c] = cs[c].caracteres;
        return m_caracteres;
    }
    lerTipada<true>(m_modelo->linhaArmazenada(int(linha)));
    return m_caracteres;
}

qsizetype caracteres(QStringView texto)
{
    qsizetype n = texto.size();
    // Code points are counted, not UTF-16 units: a character outside the basic plane has size 2,
    // and its low surrogate takes one off.
    for (QChar c : texto)
        n -= c.isLowSurrogate();
    return n;
}

} // namespace saida
