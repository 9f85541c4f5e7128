#include "output/tabela.h"

#include "platform/listview.h"

#include <QAbstractItemModel>

namespace saida {

void TabelaLista::reservar(qsizetype linhas, qsizetype bytesPorCelula)
{
    const qsizetype celulas = linhas * qsizetype(colunas.size());
    m_inicio.reserve(size_t(celulas) + 1);
    m_texto.reserve(celulas * bytesPorCelula);
}

// UTF-16 to UTF-8 straight into the table's one buffer: no string per cell. A lone surrogate
// becomes U+FFFD; control characters become blanks so a cell never breaks its line.
void TabelaLista::acrescentarCelula(QStringView texto)
{
    const qsizetype antes = m_texto.size();
    m_texto.resize(antes + 3 * texto.size());
    char *o = m_texto.data() + antes;
    const char16_t *p = texto.utf16();
    const char16_t *fim = p + texto.size();
    while (p < fim) {
        char32_t c = *p++;
        if (c < 0x80) {
            *o++ = c < 0x20 || c == 0x7F ? ' ' : char(c);
            continue;
        }
        m_ascii = false;
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p < fim && *p >= 0xDC00 && *p <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                *o++ = char(0xF0 | (c >> 18));
                *o++ = char(0x80 | ((c >> 12) & 0x3F));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
                continue;
            }
            c = 0xFFFD;
        }
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    m_texto.resize(o - m_texto.constData());
    m_inicio.push_back(m_texto.size());
}

namespace {

// A title on one line: control characters become blanks.
QString umaLinha(QString s)
{
    for (QChar &c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return s;
}

// The display text of a cell without copying the string out of its variant.
inline void acrescentar(TabelaLista &t, const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString)
        t.acrescentarCelula(*static_cast<const QString *>(v.constData()));
    else if (v.isValid())
        t.acrescentarCelula(v.toString());
    else
        t.acrescentarCelula({});
}

TabelaLista ler(const QAbstractItemModel &m, const std::function<double(int)> &largura)
{
    TabelaLista t;
    const int n = m.columnCount();
    t.colunas.reserve(size_t(n));
    for (int c = 0; c < n; ++c) {
        ColunaTabela col;
        col.titulo = umaLinha(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        col.larguraTwips = largura ? largura(c) : 0;
        const QVariant a = m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        if (a.metaType() == QMetaType::fromType<Qt::Alignment>())
            col.alinhamento = a.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        else if (a.isValid())
            col.alinhamento = Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask;
        t.colunas.push_back(col);
    }
    const int linhas = m.rowCount();
    t.reservar(linhas);
    for (int r = 0; r < linhas; ++r) {
        for (int c = 0; c < n; ++c)
            acrescentar(t, m.data(m.index(r, c), Qt::DisplayRole));
        t.fecharLinha();
    }
    return t;
}

} // namespace

TabelaLista lerLista(const plataforma::ListaRelatorio &lista)
{
    if (!lista.model())
        return {};
    return ler(*lista.model(), [&lista](int c) { return c < lista.numeroColunas() ? lista.larguraColunaTwips(c) : 0.0; });
}

TabelaLista lerModelo(const QAbstractItemModel &modelo)
{
    return ler(modelo, {});
}

qsizetype caracteres(QByteArrayView utf8)
{
    qsizetype n = 0;
    for (char b : utf8)
        n += (uchar(b) & 0xC0) != 0x80;
    return n;
}

QByteArrayView primeiros(QByteArrayView utf8, qsizetype n)
{
    if (n <= 0)
        return utf8.first(0);
    qsizetype i = 0;
    for (; i < utf8.size(); ++i) {
        if ((uchar(utf8[i]) & 0xC0) != 0x80 && n-- == 0)
            break;
    }
    return utf8.first(i);
}

} // namespace saida
