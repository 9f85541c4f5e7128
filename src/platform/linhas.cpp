/*
 * Stores table rows column by column in compact typed form: packed text bytes, ids of repeated
 * texts, scaled amounts and day numbers, turned back into display text on request. A row is built
 * by giving one value to each column and then calling fecharLinha, which appends the row's key and
 * makes the row count. Repeated texts go through a per-column text table that hands out ids by
 * order of first appearance. The row keys are shared state: a key column may read them instead of
 * holding its own copy.
 */
#include "platform/linhas.h"

#include "platform/memoria.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace plataforma {

namespace {

// Starting from the length separates inputs that give the same tail word: "a" and "aa" both
// produce three equal bytes below. An empty view skips both the loop and the tail, so its pointer
// is not read.
quint64 hashBytes(QByteArrayView b)
{
    // A repeated column's text is hashed for every cell of a long load: eight bytes a step, not one
    // multiplication a byte. The last word overlaps the one before it.
    const auto *p = reinterpret_cast<const unsigned char *>(b.data());
    const size_t n = size_t(b.size());
    const auto ler = [p](size_t i, size_t bytes) {
        quint64 w = 0;
        std::memcpy(&w, p + i, bytes);
        return w;
    };
    const auto misturar = [](quint64 h, quint64 w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        return h ^ (h >> 32);
    };
    quint64 h = 0x243F6A8885A308D3ULL ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        h = misturar(h, ler(i, 8));
    // With 11 bytes the loop reads 0 to 7 and the tail reads 3 to 10. With 4 to 7 bytes two
    // overlapping reads of four fill the low and high halves of the word. With 1 to 3 bytes the
    // first, middle and last cover them all.
    if (i < n)
        h = misturar(h,
            n >= 8       ? ler(n - 8, 8)
                : n >= 4 ? ler(0, 4) | ler(n - 4, 4) << 32
                         : quint64(p[0]) | quint64(p[n / 2]) << 8 | quint64(p[n - 1]) << 16);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 31);
}

// The text stored from `ini` is `b`. An empty view may hold no pointer at all, which memcmp may
// not be given, even for no bytes.
bool mesmosBytes(const char *ini, QByteArrayView b)
{
    return b.isEmpty() || std::memcmp(ini, b.data(), size_t(b.size())) == 0;
}

} // namespace

// ---- TabelaTextos ------------------------------------------------------------------------------

quint32 TabelaTextos::id(QByteArrayView b)
{
    // Most columns of repeated texts hold a handful (statuses, kinds, payment methods): compared
    // one by one they are found sooner than hashed.
    if (m_textos.size() <= PoucosTextos) {
        const auto n = size_t(b.size());
        // Only the ends are stored, so a text starts where the previous one ends. The step reads
        // m_fim[k] into `ini` before moving k on.
        for (quint32 k = 0, ini = 0; k < m_fim.size(); ini = m_fim[k++])
            if (m_fim[k] - ini == n && mesmosBytes(m_bytes.data() + ini, b))
                return k;
    }
    // Keeps the table at most half full, which guarantees the probe below meets an empty slot and
    // ends. With 64 slots, 31 texts still leave room for one more, and 32 make it grow to 128. It
    // must come before the probe, since growing moves the entries.
    if (m_slots.size() < 2 * (m_textos.size() + 1))
        crescer();
    const quint64 h = hashBytes(b);
    const size_t mascara = m_slots.size() - 1;
    // Linear probing: a taken slot sends the search to the next one, wrapping through the mask.
    for (size_t i = size_t(h) & mascara;; i = (i + 1) & mascara) {
        const quint32 s = m_slots[i];
        // Slots hold id + 1, so that 0 can mean empty and id 0 can still be stored.
        if (s == 0) {
            const auto novo = quint32(m_textos.size());
            m_bytes.append(b.data(), size_t(b.size()));
            m_fim.push_back(quint32(m_bytes.size()));
            m_hashes.push_back(h);
            m_textos.push_back(QString::fromUtf8(b));
            m_slots[i] = novo + 1;
            return novo;
        }
        const quint32 k = s - 1;
        // The stored hash filters out most mismatches cheaply; length and bytes decide, because
        // different texts may share a hash.
        if (m_hashes[k] == h) {
            const quint32 ini = k == 0 ? 0 : m_fim[k - 1];
            if (m_fim[k] - ini == quint32(b.size()) && mesmosBytes(m_bytes.data() + ini, b))
                return k;
        }
    }
}

// Doubles the slots and places the ids again from their stored hashes, without reading any text.
// The size starts at 64 and doubles, so it stays a power of two, which the masks rely on. No
// comparison is needed, as the stored texts are already distinct.
void TabelaTextos::crescer()
{
    const size_t n = std::max<size_t>(64, m_slots.size() * 2);
    m_slots.assign(n, 0);
    const size_t mascara = n - 1;
    for (size_t k = 0; k < m_hashes.size(); ++k) {
        size_t i = size_t(m_hashes[k]) & mascara;
        while (m_slots[i] != 0)
            i = (i + 1) & mascara;
        m_slots[i] = quint32(k + 1);
    }
}

// Ids start again from 0 after this, so ids given out earlier must not be used any more.
void TabelaTextos::limpar()
{
    m_textos.clear();
    m_hashes.clear();
    m_bytes.clear();
    m_fim.clear();
    m_slots.clear();
}

// An estimate in bytes, by capacity rather than by use: reserved room counts too.
size_t TabelaTextos::memoria() const
{
    size_t r = m_bytes.capacity() + m_fim.capacity() * 4 + m_hashes.capacity() * 8 + m_slots.capacity() * 4;
    for (const QString &t : m_textos)
        r += sizeof(QString) + size_t(t.capacity()) * 2 + 16;
    return r;
}

// Numeric key of a text, in ten-thousandths. When the text does not read as a number, its digits
// are joined: 123 found among other characters gives 1230000. Without digits the key is 0.
qint64 chaveNumerica(const QString &texto)
{
    if (auto d = fmt::lerNumero(texto))
        return d->dezMilesimos();
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    // Fourteen digits times 10000 stay below 10^18, which fits in 64 bits; fifteen could overflow.
    if (digitos.isEmpty() || digitos.size() > 14)
        return 0;
    // A minus sign before the number keeps it negative: "-3 dias" sorts before "0 dias".
    const qint64 v = digitos.toLongLong() * 10000;
    return texto.trimmed().startsWith(u'-') ? -v : v;
}

// The key is the Julian day, so later dates get larger keys. Unreadable text gives 0.
qint64 chaveData(const QString &texto)
{
    const QDate d = fmt::lerData(texto);
    return d.isValid() ? d.toJulianDay() : 0;
}

// ---- formats -----------------------------------------------------------------------------------

QString formatarDia(qint64 dia)
{
    int a, m, d;
    QDate::fromJulianDay(dia).getDate(&a, &m, &d);
    if (a < 0 || a > 9999)
        return QDate::fromJulianDay(dia).toString(QStringLiteral("dd/MM/yyyy"));
    const QChar r[10] = { QChar(u'0' + d / 10), QChar(u'0' + d % 10), u'/', QChar(u'0' + m / 10), QChar(u'0' + m % 10),
        u'/', QChar(u'0' + a / 1000), QChar(u'0' + a / 100 % 10), QChar(u'0' + a / 10 % 10), QChar(u'0' + a % 10) };
    return QString(r, 10);
}

// ---- LinhasTipadas -----------------------------------------------------------------------------

LinhasTipadas::LinhasTipadas(std::vector<TipoColuna> tipos)
{
    redefinir(std::move(tipos));
}

// Drops all rows and sets the columns anew. Zeroing m_preparadas makes the first closed row
// prepare memory again.
void LinhasTipadas::redefinir(std::vector<TipoColuna> tipos)
{
    m_colunas.clear();
    m_colunas.resize(tipos.size());
    // Only the first key column mirrors m_chaves. With Texto, Chave, Chave the second column
    // mirrors and the third keeps its own numbers.
    bool espelho = true;
    for (size_t i = 0; i < tipos.size(); ++i) {
        m_colunas[i].tipo = tipos[i];
        m_colunas[i].espelho = espelho && tipos[i] == TipoColuna::Chave;
        espelho = espelho && !m_colunas[i].espelho;
    }
    m_chaves.clear();
    m_pendente.reset();
    m_preparadas = 0;
    m_tocadas = 0;
}

void LinhasTipadas::limpar()
{
    // The kinds are copied out first because redefinir clears m_colunas. Going through it also
    // lets the first key column mirror the row keys again if it had stopped doing so.
    std::vector<TipoColuna> tipos;
    for (const Coluna &c : m_colunas)
        tipos.push_back(c.tipo);
    redefinir(std::move(tipos));
}

// Sets room aside for n rows in the vectors that each kind uses. Text is given 16 bytes a row as a
// guess, and a mirroring key column needs nothing beyond m_chaves.
void LinhasTipadas::reservar(size_t n)
{
    m_chaves.reserve(n);
    for (Coluna &c : m_colunas) {
        switch (c.tipo) {
        case TipoColuna::Texto:
            reservarGrande(c.fim, n);
            reservarGrande(c.bytes, n * 16);
            break;
        case TipoColuna::Repetido:
            c.ids.reserve(n);
            break;
        case TipoColuna::Dinheiro:
        case TipoColuna::Identificador:
            c.ids.reserve(n);
            c.numeros.reserve(n);
            break;
        case TipoColuna::Data:
            reservarGrande(c.dias, n);
            break;
        case TipoColuna::Chave:
            if (!c.espelho)
                c.numeros.reserve(n);
            break;
        }
    }
}

// Appends the bytes and records where they end. The cells "ab", "" and "cde" leave the ends 2, 2
// and 5, so an empty cell is one whose end equals the previous end.
void LinhasTipadas::texto(int c, QByteArrayView b)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Texto) [[unlikely]]
        return outroTipo(c, QString::fromUtf8(b));
    k.bytes.append(b.data(), size_t(b.size()));
    k.fim.push_back(quint32(k.bytes.size()));
}

void LinhasTipadas::texto(int c, const QString &t)
{
    texto(c, QByteArrayView(t.toUtf8()));
}

// Amount and prefix id are pushed together, so both vectors have one entry per cell. The cell is
// Vazio when there is no amount, and SemPrefixo when there is nothing to show before it.
void LinhasTipadas::dinheiro(int c, std::optional<Dinheiro> v, QByteArrayView prefixo, SemValor semValor)
{
    Coluna &k = m_colunas[size_t(c)];
    const bool soPrefixo = !v && semValor == SemValor::Prefixo;
    if (k.tipo != TipoColuna::Dinheiro) [[unlikely]] {
        const QString p = QString::fromUtf8(prefixo);
        return outroTipo(c, v ? p + u' ' + fmt::valor(*v) : soPrefixo ? p : QString());
    }
    k.numeros.push_back(v ? v->dezMilesimos() : Vazio);
    // An empty cell keeps its prefix only to show it alone.
    k.ids.push_back(v || soPrefixo ? k.tabela.id(prefixo) : SemPrefixo);
}

void LinhasTipadas::dinheiro(int c, std::optional<Dinheiro> v)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Dinheiro) [[unlikely]]
        return outroTipo(c, v ? fmt::valor(*v) : QString());
    k.numeros.push_back(v ? v->dezMilesimos() : Vazio);
    k.ids.push_back(SemPrefixo);
}

void LinhasTipadas::dataArmazenada(int c, QByteArrayView b)
{
    // Checked before parsing, so that a column of another kind receives the text as it came and
    // not a reformatted date.
    if (tipo(c) != TipoColuna::Data) [[unlikely]]
        return outroTipo(c, QString::fromUtf8(b));
    const QDate d = fmt::lerDataArmazenada(b);
    data(c, d, d.isValid() ? QString() : QString::fromUtf8(b));
}

void LinhasTipadas::data(int c, const QDate &d, const QString &seInvalida)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Data) [[unlikely]]
        return outroTipo(c, d.isValid() ? fmt::data(d) : seInvalida);
    // Days are positive; an unreadable text is kept as -id, and so is a day too far off for 32
    // bits (past the year five million), as the text it shows.
    const qint64 dia = d.isValid() ? d.toJulianDay() : 0;
    // 01/01/2024 is stored as 2460311. The first text kept by the column has id 0, and -0 is 0, so
    // readers must test for > 0: zero already means a text.
    if (dia > 0 && dia <= INT32_MAX)
        k.dias.push_back(qint32(dia));
    else
        k.dias.push_back(-qint32(k.tabela.id(dia > 0 ? formatarDia(dia) : seInvalida)));
}

// Appends to a key column that holds its own numbers. A column still mirroring is first filled
// with its past values and the pending one, so `v` lands after them.
void LinhasTipadas::chaveGuardada(int c, qint64 v)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.espelho)
        guardarEspelho();
    k.numeros.push_back(v);
}

// Ends the mirroring and gives the column its own numbers. In closed rows its value was the row's
// key, so m_chaves supplies them; the open row's value is still in m_pendente. With keys 5 and 6
// closed and 7 pending, the column becomes 5, 6, 7.
void LinhasTipadas::guardarEspelho()
{
    for (Coluna &k : m_colunas)
        if (k.espelho) {
            k.espelho = false;
            k.numeros.clear();
            k.numeros.reserve(std::max(m_chaves.capacity(), m_chaves.size() + 1));
            for (size_t i = 0; i < m_chaves.size(); ++i)
                k.numeros.push_back(m_chaves[i]);
            if (m_pendente)
                k.numeros.push_back(*m_pendente);
        }
    // Cleared only after being copied; left set, the open row's value would later be handled as if
    // a column still mirrored it.
    m_pendente.reset();
}

// Keeps the text for display and its numeric key beside it, one entry of each per cell.
void LinhasTipadas::identificador(int c, const QString &t)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Identificador) [[unlikely]]
        return outroTipo(c, t);
    k.ids.push_back(k.tabela.id(t));
    k.numeros.push_back(chaveNumerica(t));
}

// Appends row `linha` of `origem` and closes it with the same key. Columns are matched by position
// and must be of the same kind on both sides, because the target's kind decides which source
// vectors are read.
void LinhasTipadas::acrescentarCopia(const LinhasTipadas &origem, int linha)
{
    const size_t l = size_t(linha);
    for (size_t c = 0; c < m_colunas.size() && c < origem.m_colunas.size(); ++c) {
        const Coluna &de = origem.m_colunas[c];
        Coluna &para = m_colunas[c];
        const int i = int(c);
        switch (para.tipo) {
        case TipoColuna::Texto:
            texto(i, origem.textoUtf8(linha, i));
            break;
        case TipoColuna::Repetido:
            repetido(i, de.tabela.texto(de.ids[l]));
            break;
        case TipoColuna::Identificador:
            // An id means something only in its own table, so the text is looked up and given an
            // id here. The numeric key is copied instead of being worked out again.
            para.ids.push_back(para.tabela.id(de.tabela.texto(de.ids[l])));
            para.numeros.push_back(de.numeros[l]);
            break;
        case TipoColuna::Dinheiro:
            para.numeros.push_back(de.numeros[l]);
            para.ids.push_back(de.ids[l] == SemPrefixo ? SemPrefixo : para.tabela.id(de.tabela.texto(de.ids[l])));
            break;
        case TipoColuna::Data:
            // A positive day is the same in both places; otherwise the value is a negated id and
            // its text must be entered in this column's table.
            if (de.dias[l] > 0)
                para.dias.push_back(de.dias[l]);
            else
                para.dias.push_back(-qint32(para.tabela.id(de.tabela.texto(quint32(-de.dias[l])))));
            break;
        case TipoColuna::Chave:
            // Read and written through the accessors, since either side may be mirroring its row
            // keys and hold no numbers of its own.
            chave(i, origem.numero(linha, i));
            break;
        }
    }
    fecharLinha(origem.chaveLinha(linha));
}

// Prepares reserved room ahead of the rows, up to `limite` rows or the key capacity, whichever is
// smaller. m_tocadas remembers how far it went, so repeated calls with rising limits continue from
// there. False means that this limit added nothing.
bool LinhasTipadas::tocarReservado(size_t limite)
{
    const size_t de = std::max(m_tocadas, m_chaves.size());
    const size_t ate = std::min(limite, m_chaves.capacity());
    if (ate <= de)
        return false;
    m_chaves.prepararAdiante(de, ate);
    for (const Coluna &c : m_colunas) {
        c.numeros.prepararAdiante(de, ate);
        prepararSalaAdiante(c.dias, de, ate);
        c.ids.prepararAdiante(de, ate);
        prepararSalaAdiante(c.fim, de, ate);
        // A row's text bytes as in the rows so far: none asked for before the first rows (a column
        // may hold short texts or none, whatever was reserved).
        const size_t porLinha = m_chaves.empty() ? 0 : c.bytes.size() / m_chaves.size();
        // With 1000 rows holding 12000 bytes, a row counts as 12, so rows 1000 to 5000 cover bytes
        // 12000 to 60000. The start is never before the bytes already written.
        prepararSalaAdiante(c.bytes, std::max(c.bytes.size(), porLinha * de), porLinha * ate);
    }
    m_tocadas = ate;
    return true;
}

// Keeps the first `linhas` rows; a negative count keeps none. A mirroring column is shortened
// through m_chaves, as it has no cells of its own.
void LinhasTipadas::cortar(int linhas)
{
    const size_t n = size_t(std::max(linhas, 0));
    // Cells of a row not closed go too.
    for (Coluna &c : m_colunas)
        c.cortar(n);
    if (n < m_chaves.size())
        m_chaves.resize(n);
    // The row not closed goes: its key too.
    m_pendente.reset();
}

// Copies the first `linhas` closed rows, leaving out one column; an index that matches no column
// leaves none out. Row keys are copied even when the key column is the one dropped, and a row
// still open is not carried over.
LinhasTipadas LinhasTipadas::copiaSemColuna(int coluna, int linhas) const
{
    const size_t n = std::min(size_t(std::max(linhas, 0)), m_chaves.size());
    LinhasTipadas r;
    for (size_t c = 0; c < m_colunas.size(); ++c)
        if (int(c) != coluna)
            r.m_colunas.push_back(m_colunas[c].primeiras(n));
    r.m_chaves = m_chaves.primeiros(n);
    return r;
}

// Converts a text to the column's kind and stores it through that kind's method. Blank text is an
// empty amount, an unreadable date keeps its text, and a key that is not a number becomes 0.
void LinhasTipadas::celula(int c, const QString &t)
{
    switch (tipo(c)) {
    case TipoColuna::Texto:
        texto(c, t);
        break;
    case TipoColuna::Repetido:
        repetido(c, t);
        break;
    case TipoColuna::Dinheiro:
        dinheiro(c, t.trimmed().isEmpty() ? std::nullopt : fmt::lerNumero(t));
        break;
    case TipoColuna::Data:
        data(c, fmt::lerData(t), t);
        break;
    case TipoColuna::Chave:
        chave(c, t.toLongLong());
        break;
    case TipoColuna::Identificador:
        identificador(c, t);
        break;
    }
}

// Stops in debug builds; elsewhere the value goes on as text. This cannot loop, because celula
// picks the method by the column's real kind.
void LinhasTipadas::outroTipo(int c, const QString &texto)
{
    Q_ASSERT_X(false, "LinhasTipadas", "a value of another kind than its column's");
    celula(c, texto);
}

// Counts the cells in the column's own vectors. Kinds with two vectors fill them in pairs, so one
// is enough. A mirroring key column gives 0 here, which is why the method of the same name in
// LinhasTipadas counts it by row keys.
size_t LinhasTipadas::Coluna::celulas() const
{
    switch (tipo) {
    case TipoColuna::Texto:
        return fim.size();
    case TipoColuna::Repetido:
    case TipoColuna::Identificador:
        return ids.size();
    case TipoColuna::Dinheiro:
    case TipoColuna::Chave:
        return numeros.size();
    case TipoColuna::Data:
        return dias.size();
    }
    return 0;
}

LinhasTipadas::Coluna LinhasTipadas::Coluna::primeiras(size_t n) const
{
    // Only what is kept is copied: the rows after them may be many.
    Coluna r;
    r.tipo = tipo;
    r.espelho = espelho;
    // The whole table is copied, even texts used only by later rows, so the copied ids keep their
    // meaning.
    r.tabela = tabela;
    const size_t k = std::min(n, celulas());
    switch (tipo) {
    case TipoColuna::Texto:
        r.fim.assign(fim.begin(), fim.begin() + qsizetype(k));
        // The end of the last kept cell is also the number of bytes to keep.
        r.bytes.assign(bytes, 0, k == 0 ? 0 : fim[k - 1]);
        break;
    case TipoColuna::Repetido:
        r.ids = ids.primeiros(k);
        break;
    case TipoColuna::Dinheiro:
    case TipoColuna::Identificador:
        r.ids = ids.primeiros(k);
        r.numeros = numeros.primeiros(k);
        break;
    case TipoColuna::Data:
        r.dias.assign(dias.begin(), dias.begin() + qsizetype(k));
        break;
    case TipoColuna::Chave:
        r.numeros = numeros.primeiros(k);
        break;
    }
    return r;
}

size_t LinhasTipadas::celulas(size_t c) const
{
    const Coluna &k = m_colunas[c];
    // The pending value counts as the open row's cell, so the column compares with the others in
    // fecharLinha.
    return k.espelho ? m_chaves.size() + (m_pendente ? 1 : 0) : k.celulas();
}

void LinhasTipadas::Coluna::cortar(size_t n)
{
    if (celulas() <= n)
        return;
    switch (tipo) {
    case TipoColuna::Texto:
        fim.resize(n);
        // Must follow the resize of `fim`, whose last entry is now the end of the last kept cell.
        // Otherwise the next text would start after leftover bytes.
        bytes.resize(n == 0 ? 0 : fim.back());
        break;
    case TipoColuna::Repetido:
        ids.resize(n);
        break;
    case TipoColuna::Dinheiro:
    case TipoColuna::Identificador:
        ids.resize(n);
        numeros.resize(n);
        break;
    case TipoColuna::Data:
        dias.resize(n);
        break;
    case TipoColuna::Chave:
        numeros.resize(std::min(n, numeros.size()));
        break;
    }
}

// Completes the open row: checks that each column has exactly one new cell, settles the mirrored
// key and appends the row's key. Until then the row's cells lie past the end of m_chaves.
void LinhasTipadas::fecharLinha(qint64 chaveLinha)
{
    const size_t n = m_chaves.size() + 1;
    for (size_t c = 0; c < m_colunas.size(); ++c) {
        if (celulas(c) != n) [[unlikely]] {
            Q_ASSERT_X(false, "LinhasTipadas::fecharLinha", "a column without exactly one value in the row");
            // A missing value becomes empty; extra ones are dropped.
            while (celulas(c) < n)
                celula(int(c), {});
            m_colunas[c].cortar(n);
        }
    }
    // The key column's value is kept once while it is the row's key.
    if (m_pendente && *m_pendente != chaveLinha) [[unlikely]]
        guardarEspelho();
    // Cleared before the key is appended, because a mirroring column would otherwise count this
    // row twice.
    m_pendente.reset();
    m_chaves.push_back(chaveLinha);
    // The first closed row prepares up to 8193 rows; the next preparation comes when the count
    // reaches 8193.
    if (m_chaves.size() >= m_preparadas) [[unlikely]]
        prepararProximas();
}

void LinhasTipadas::prepararProximas()
{
    // A block of rows at a time: never much more memory than the rows written, whatever was reserved.
    constexpr size_t Bloco = 8192;
    const size_t de = m_chaves.size();
    const size_t ate = de + Bloco;
    // Covers only room already reserved past the current rows, cut at the capacity, and never
    // makes a vector grow.
    const auto preparar = [&](const auto &v) {
        using T = typename std::decay_t<decltype(v)>::value_type;
        if (v.capacity() > de)
            prepararEscrita(v.data() + de, (std::min(ate, v.capacity()) - de) * sizeof(T));
    };
    m_chaves.preparar(de, ate);
    for (const Coluna &c : m_colunas) {
        c.numeros.preparar(de, ate);
        preparar(c.dias);
        c.ids.preparar(de, ate);
        preparar(c.fim);
        if (c.bytes.capacity() > c.bytes.size() && de > 0) {
            // Average bytes per row, plus one so that short texts do not round down to nothing: 10
            // bytes in 3 rows give 4, or 32768 for the block, limited to the spare capacity.
            const size_t porLinha = c.bytes.size() / de + 1;
            prepararEscrita(
                c.bytes.data() + c.bytes.size(), std::min(porLinha * Bloco, c.bytes.capacity() - c.bytes.size()));
        }
    }
    m_preparadas = ate;
}

// Display text of a cell, empty when the position is out of range. The checks against each
// vector's size also cover a column with fewer cells than there are rows.
QString LinhasTipadas::formatar(int linha, int c) const
{
    if (c < 0 || c >= colunas() || linha < 0 || linha >= linhas())
        return {};
    const Coluna &k = m_colunas[size_t(c)];
    const size_t l = size_t(linha);
    switch (k.tipo) {
    case TipoColuna::Texto: {
        if (l >= k.fim.size())
            return {};
        const quint32 ini = l == 0 ? 0 : k.fim[l - 1];
        return QString::fromUtf8(k.bytes.data() + ini, qsizetype(k.fim[l] - ini));
    }
    case TipoColuna::Repetido:
    case TipoColuna::Identificador:
        return l < k.ids.size() ? k.tabela.texto(k.ids[l]) : QString();
    case TipoColuna::Dinheiro: {
        if (l >= k.numeros.size())
            return {};
        // No amount: the prefix alone where the row kept it, else nothing.
        if (k.numeros[l] == Vazio)
            return k.ids[l] == SemPrefixo ? QString() : k.tabela.texto(k.ids[l]);
        // Prefix and amount are joined by one space; without a prefix the amount stands alone.
        const QString v = fmt::valor(Dinheiro::deDezMilesimos(k.numeros[l]));
        if (k.ids[l] == SemPrefixo)
            return v;
        const QString &p = k.tabela.texto(k.ids[l]);
        QString r;
        r.reserve(p.size() + 1 + v.size());
        return r.append(p).append(u' ').append(v);
    }
    case TipoColuna::Data:
        if (l >= k.dias.size())
            return {};
        return k.dias[l] > 0 ? formatarDia(k.dias[l]) : k.tabela.texto(quint32(-k.dias[l]));
    case TipoColuna::Chave:
        if (k.espelho)
            return l < m_chaves.size() ? QString::number(m_chaves[l]) : QString();
        return l < k.numeros.size() ? QString::number(k.numeros[l]) : QString();
    }
    return {};
}

// Returns the text kept in place of a day, or nullopt when the cell holds a day or is not a date.
// A date too far off to be stored as a day also comes back here, as its formatted text. The column
// index must be valid, as it is not checked.
std::optional<QString> LinhasTipadas::dataIlegivel(int linha, int c) const
{
    const Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Data || size_t(linha) >= k.dias.size() || k.dias[size_t(linha)] > 0)
        return std::nullopt;
    return k.tabela.texto(quint32(-k.dias[size_t(linha)]));
}

// Sums capacities, so room reserved but not yet filled is included.
size_t LinhasTipadas::memoria() const
{
    size_t r = m_chaves.memoria();
    for (const Coluna &k : m_colunas)
        r += k.numeros.memoria() + k.dias.capacity() * 4 + k.ids.memoria() + k.bytes.capacity() + k.fim.capacity() * 4
            + k.tabela.memoria();
    return r;
}

} // namespace plataforma
