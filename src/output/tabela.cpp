#include "output/tabela.h"

#include "platform/listview.h"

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

qsizetype caracteres(QStringView texto)
{
    qsizetype n = texto.size();
    for (QChar c : texto)
        n -= c.isLowSurrogate();
    return n;
}

} // namespace saida
