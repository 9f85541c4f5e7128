#include "output/tabela.h"

#include "output/escritor.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <charconv>
#include <cstring>

#include <QAbstractItemModel>

namespace saida {

namespace {

QString umaLinha(QString s)
{
    for (QChar &c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return s;
}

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
    if (v.metaType().id() == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    return v.toString();
}

TabelaLista lerLista(const plataforma::ListaRelatorio &lista)
{
    if (!lista.model())
        return {};
    TabelaLista t = colunasDe(*lista.model(), &lista);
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

constexpr qsizetype Bloco = 1 << 20;

// The buffers of the last read, kept for the next: the first touch of fresh memory costs more
// than the conversions themselves. What is kept stays under a limit.
struct Reserva {
    std::vector<std::vector<CelulaUtf8>> repetidos;
    std::vector<std::unique_ptr<char[]>> blocos;
};
constexpr size_t LimiteReserva = 64u << 20;

Reserva &reserva()
{
    thread_local Reserva r;
    return r;
}

} // namespace

LeitorUtf8::LeitorUtf8(const TabelaLista &tabela) : m_tabela(tabela)
{
    m_modelo = qobject_cast<const plataforma::ModeloLista *>(tabela.modelo());
    const int n = tabela.numeroColunas();
    if (m_modelo && m_modelo->dados().colunas() < n)
        m_modelo = nullptr;
    Reserva &r = reserva();
    m_livres = std::move(r.blocos);
    r.blocos.clear();
    if (m_modelo) {
        m_repetidos = std::move(r.repetidos);
        r.repetidos.clear();
        m_repetidos.resize(size_t(n));
        const plataforma::LinhasTipadas &d = m_modelo->dados();
        for (int c = 0; c < n; ++c) {
            std::vector<CelulaUtf8> &cache = m_repetidos[size_t(c)];
            cache.clear();
            const plataforma::TipoColuna k = d.tipo(c);
            if (k == plataforma::TipoColuna::Repetido || k == plataforma::TipoColuna::Identificador)
                cache.resize(d.tabela(c).tamanho());
        }
    }
    m_celulas.resize(size_t(n));
    m_digitos = std::make_unique<char[]>(size_t(n) * 24);
}

LeitorUtf8::~LeitorUtf8()
{
    Reserva &r = reserva();
    size_t guardado = 0;
    for (auto *blocos : {&m_blocos, &m_livres})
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

void LeitorUtf8::recomecar()
{
    m_segunda = true;
    m_proxima = 0;
}

char *LeitorUtf8::reservar(qsizetype n)
{
    if (!m_livre || m_fimBloco - m_livre < n) {
        if (n > Bloco) {
            m_grandes.push_back(std::unique_ptr<char[]>(new char[size_t(n)]));
            return m_grandes.back().get(); // the current block stays current
        }
        if (!m_livres.empty()) {
            m_blocos.push_back(std::move(m_livres.back()));
            m_livres.pop_back();
        } else {
            // No zeroing: every byte is written before it is read.
            m_blocos.push_back(std::unique_ptr<char[]>(new char[size_t(Bloco)]));
        }
        m_livre = m_blocos.back().get();
        m_fimBloco = m_livre + Bloco;
    }
    return m_livre;
}

CelulaUtf8 LeitorUtf8::converter(QStringView s)
{
    const qsizetype n = 3 * s.size();
    char *p = reservar(n);
    char *fim = Escritor::utf8(p, s);
    if (n <= Bloco)
        devolver(fim);
    return {p, quint32(fim - p), quint32(caracteres(s))};
}

// A cell converted on the first read and taken back on the second.
CelulaUtf8 LeitorUtf8::guardada(QStringView s)
{
    if (m_segunda)
        return m_proxima < m_guardadas.size() ? m_guardadas[m_proxima++] : CelulaUtf8{};
    m_guardadas.push_back(converter(s));
    return m_guardadas.back();
}

CelulaUtf8 LeitorUtf8::digitos(size_t coluna, const char *bytes, qsizetype n)
{
    char *p = m_digitos.get() + coluna * 24;
    std::memcpy(p, bytes, size_t(n));
    return {p, quint32(n), quint32(n)};
}

const std::vector<CelulaUtf8> &LeitorUtf8::linha(qsizetype linha)
{
    const size_t n = m_celulas.size();
    if (!m_modelo) {
        if (m_segunda) {
            for (size_t c = 0; c < n; ++c)
                m_celulas[c] = guardada({});
        } else {
            m_tabela.paraCadaCelula(linha, [&](int c, QStringView v) { m_celulas[size_t(c)] = guardada(v); });
        }
        return m_celulas;
    }
    using plataforma::TipoColuna;
    const plataforma::LinhasTipadas &d = m_modelo->dados();
    const int s = m_modelo->linhaArmazenada(int(linha));
    for (size_t c = 0; c < n; ++c) {
        const int col = int(c);
        switch (d.tipo(col)) {
        case TipoColuna::Repetido:
        case TipoColuna::Identificador: {
            const quint32 id = d.id(s, col);
            std::vector<CelulaUtf8> &cache = m_repetidos[c];
            if (id < cache.size()) {
                CelulaUtf8 &k = cache[id];
                if (!k.bytes)
                    k = converter(d.tabela(col).texto(id));
                m_celulas[c] = k;
                continue;
            }
            break;
        }
        case TipoColuna::Chave: {
            char b[24];
            const auto r = std::to_chars(b, b + sizeof b, d.numero(s, col));
            m_celulas[c] = digitos(c, b, r.ptr - b);
            continue;
        }
        case TipoColuna::Data: {
            const qint64 dia = d.numero(s, col);
            int a = -1, m = 0, dd = 0;
            if (dia > 0)
                QDate::fromJulianDay(dia).getDate(&a, &m, &dd);
            if (a >= 0 && a <= 9999) {
                const char b[10] = {char('0' + dd / 10), char('0' + dd % 10), '/', char('0' + m / 10),
                                    char('0' + m % 10), '/', char('0' + a / 1000), char('0' + a / 100 % 10),
                                    char('0' + a / 10 % 10), char('0' + a % 10)};
                m_celulas[c] = digitos(c, b, 10);
                continue;
            }
            break;
        }
        case TipoColuna::Dinheiro: {
            const qint64 v = d.numero(s, col);
            if (v == plataforma::LinhasTipadas::Vazio) {
                m_celulas[c] = digitos(c, "", 0);
                continue;
            }
            if (d.id(s, col) == plataforma::LinhasTipadas::SemPrefixo) {
                char b[32];
                m_celulas[c] = digitos(c, b, fmt::valorUtf8(Dinheiro::deDecimos(v), b));
                continue;
            }
            break;
        }
        default:
            break;
        }
        m_celulas[c] = m_segunda ? guardada({}) : guardada(d.formatar(s, col));
    }
    return m_celulas;
}

qsizetype caracteres(QStringView texto)
{
    qsizetype n = texto.size();
    for (QChar c : texto)
        n -= c.isLowSurrogate();
    return n;
}

} // namespace saida
