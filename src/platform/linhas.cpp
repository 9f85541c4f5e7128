#include "platform/linhas.h"

#include "platform/memoria.h"
#include "platform/ordenacao.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <malloc.h>
#include <numeric>
#include <utility>

namespace plataforma {

namespace {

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
        for (quint32 k = 0, ini = 0; k < m_fim.size(); ini = m_fim[k++])
            if (m_fim[k] - ini == n && mesmosBytes(m_bytes.data() + ini, b))
                return k;
    }
    if (m_slots.size() < 2 * (m_textos.size() + 1))
        crescer();
    const quint64 h = hashBytes(b);
    const size_t mascara = m_slots.size() - 1;
    for (size_t i = size_t(h) & mascara;; i = (i + 1) & mascara) {
        const quint32 s = m_slots[i];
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
        if (m_hashes[k] == h) {
            const quint32 ini = k == 0 ? 0 : m_fim[k - 1];
            if (m_fim[k] - ini == quint32(b.size()) && mesmosBytes(m_bytes.data() + ini, b))
                return k;
        }
    }
}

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

void TabelaTextos::limpar()
{
    m_textos.clear();
    m_hashes.clear();
    m_bytes.clear();
    m_fim.clear();
    m_slots.clear();
}

size_t TabelaTextos::memoria() const
{
    size_t r = m_bytes.capacity() + m_fim.capacity() * 4 + m_hashes.capacity() * 8 + m_slots.capacity() * 4;
    for (const QString &t : m_textos)
        r += sizeof(QString) + size_t(t.capacity()) * 2 + 16;
    return r;
}

qint64 chaveNumerica(const QString &texto)
{
    if (auto d = fmt::lerNumero(texto))
        return d->dezMilesimos();
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty() || digitos.size() > 14)
        return 0;
    // A minus sign before the number keeps it negative: "-3 dias" sorts before "0 dias".
    const qint64 v = digitos.toLongLong() * 10000;
    return texto.trimmed().startsWith(u'-') ? -v : v;
}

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

void LinhasTipadas::redefinir(std::vector<TipoColuna> tipos)
{
    m_colunas.clear();
    m_colunas.resize(tipos.size());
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
    std::vector<TipoColuna> tipos;
    for (const Coluna &c : m_colunas)
        tipos.push_back(c.tipo);
    redefinir(std::move(tipos));
}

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
    if (dia > 0 && dia <= INT32_MAX)
        k.dias.push_back(qint32(dia));
    else
        k.dias.push_back(-qint32(k.tabela.id(dia > 0 ? formatarDia(dia) : seInvalida)));
}

void LinhasTipadas::chaveGuardada(int c, qint64 v)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.espelho)
        guardarEspelho();
    k.numeros.push_back(v);
}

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
    m_pendente.reset();
}

void LinhasTipadas::identificador(int c, const QString &t)
{
    Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Identificador) [[unlikely]]
        return outroTipo(c, t);
    k.ids.push_back(k.tabela.id(t));
    k.numeros.push_back(chaveNumerica(t));
}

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
            para.ids.push_back(para.tabela.id(de.tabela.texto(de.ids[l])));
            para.numeros.push_back(de.numeros[l]);
            break;
        case TipoColuna::Dinheiro:
            para.numeros.push_back(de.numeros[l]);
            para.ids.push_back(de.ids[l] == SemPrefixo ? SemPrefixo : para.tabela.id(de.tabela.texto(de.ids[l])));
            break;
        case TipoColuna::Data:
            if (de.dias[l] > 0)
                para.dias.push_back(de.dias[l]);
            else
                para.dias.push_back(-qint32(para.tabela.id(de.tabela.texto(quint32(-de.dias[l])))));
            break;
        case TipoColuna::Chave:
            chave(i, origem.numero(linha, i));
            break;
        }
    }
    fecharLinha(origem.chaveLinha(linha));
}

// Each column is its own: a long copy shares them out among threads, each taking the next column
// left, the costliest first (free texts, then amounts, then the rest), so that no thread is left
// with two long ones while another waits.
template <class Copiar> void LinhasTipadas::copiarColunas(size_t n, Copiar copiar) const
{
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
    std::stable_sort(colunas.begin(), colunas.end(), [&](size_t a, size_t b) { return peso(a) < peso(b); });
    std::atomic<size_t> proxima { 0 };
    emParalelo(fios, [&](int) {
        for (size_t i; (i = proxima.fetch_add(1)) < colunas.size();)
            copiar(colunas[i]);
    });
}

void LinhasTipadas::juntarIntercaladas(const std::vector<LinhasTipadas *> &origens, const std::vector<quint64> &quais)
{
    const auto origem = [](quint64 q) { return size_t(q >> 32); };
    const auto linha = [](quint64 q) { return size_t(quint32(q)); };
    // A key column mirrors the row keys only while they agree: row by row keeps that right.
    const bool comChave
        = std::any_of(m_colunas.begin(), m_colunas.end(), [](const Coluna &k) { return k.tipo == TipoColuna::Chave; });
    if (comChave || m_pendente) {
        for (const quint64 q : quais)
            acrescentarCopia(*origens[origem(q)], int(linha(q)));
        for (LinhasTipadas *o : origens)
            *o = LinhasTipadas();
        return;
    }
    const size_t n = quais.size();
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
                para.ids.push_back(id == SemPrefixo ? SemPrefixo : mapas[origem(q)][id]);
                para.numeros.push_back(k.numeros[linha(q)]);
            }
            break;
        case TipoColuna::Data:
            reservar(para.dias, n);
            for (const quint64 q : quais) {
                const qint32 v = de(q).dias[linha(q)];
                para.dias.push_back(v > 0 ? v : -qint32(mapas[origem(q)][quint32(-v)]));
            }
            break;
        case TipoColuna::Chave:
            break;
        }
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
    m_preparadas = std::max(m_preparadas, m_chaves.size());
    for (LinhasTipadas *o : origens)
        *o = LinhasTipadas();
}

ParteDeLinhas LinhasTipadas::tirarParte(std::vector<quint32> &enviados, ParteDeLinhas usada)
{
    ParteDeLinhas p = std::move(usada);
    enviados.resize(m_colunas.size(), 0);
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
            const quint32 base = quint32(para.bytes.size());
            if (para.bytes.capacity() < para.bytes.size() + de.bytes.size()) {
                // Longer texts than the room reserved for them: room for the rows reserved at the
                // length so far, so that the texts are not copied again at each doubling.
                const size_t antes = para.fim.size() + de.fim.size();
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
            preparar(para.dias, de.dias.size());
            for (const qint32 v : de.dias)
                para.dias.push_back(v > 0 ? v : -qint32(ids[quint32(-v)]));
            break;
        case TipoColuna::Chave:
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
        prepararSalaAdiante(c.bytes, std::max(c.bytes.size(), porLinha * de), porLinha * ate);
    }
    m_tocadas = ate;
    return true;
}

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
        if (n >= LinhasParaDevolver)
            malloc_trim(0);
    };
    copiarColunas(n, copiarColuna);
    m_chaves.reserve(std::max(m_chaves.capacity(), m_chaves.size() + n));
    for (LinhasTipadas *o : origens) {
        m_chaves.acrescentar(o->m_chaves);
        *o = LinhasTipadas();
    }
    m_preparadas = std::max(m_preparadas, m_chaves.size());
}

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

void LinhasTipadas::outroTipo(int c, const QString &texto)
{
    Q_ASSERT_X(false, "LinhasTipadas", "a value of another kind than its column's");
    celula(c, texto);
}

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
    r.tabela = tabela;
    const size_t k = std::min(n, celulas());
    switch (tipo) {
    case TipoColuna::Texto:
        r.fim.assign(fim.begin(), fim.begin() + qsizetype(k));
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
    return k.espelho ? m_chaves.size() + (m_pendente ? 1 : 0) : k.celulas();
}

void LinhasTipadas::Coluna::cortar(size_t n)
{
    if (celulas() <= n)
        return;
    switch (tipo) {
    case TipoColuna::Texto:
        fim.resize(n);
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
    m_pendente.reset();
    m_chaves.push_back(chaveLinha);
    if (m_chaves.size() >= m_preparadas) [[unlikely]]
        prepararProximas();
}

void LinhasTipadas::prepararProximas()
{
    // A block of rows at a time: never much more memory than the rows written, whatever was reserved.
    constexpr size_t Bloco = 8192;
    const size_t de = m_chaves.size();
    const size_t ate = de + Bloco;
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
            const size_t porLinha = c.bytes.size() / de + 1;
            prepararEscrita(
                c.bytes.data() + c.bytes.size(), std::min(porLinha * Bloco, c.bytes.capacity() - c.bytes.size()));
        }
    }
    m_preparadas = ate;
}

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

std::optional<QString> LinhasTipadas::dataIlegivel(int linha, int c) const
{
    const Coluna &k = m_colunas[size_t(c)];
    if (k.tipo != TipoColuna::Data || size_t(linha) >= k.dias.size() || k.dias[size_t(linha)] > 0)
        return std::nullopt;
    return k.tabela.texto(quint32(-k.dias[size_t(linha)]));
}

size_t LinhasTipadas::memoria() const
{
    size_t r = m_chaves.memoria();
    for (const Coluna &k : m_colunas)
        r += k.numeros.memoria() + k.dias.capacity() * 4 + k.ids.memoria() + k.bytes.capacity() + k.fim.capacity() * 4
            + k.tabela.memoria();
    return r;
}

} // namespace plataforma
