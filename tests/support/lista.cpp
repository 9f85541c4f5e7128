/*
 * Reads an item view's contents through its model, in the order and with the omissions that the
 * view and its header impose. The row and column lists hold model numbers in screen order, and the
 * public readers turn on-screen positions into model cells through them. The last two functions
 * measure instead of read: they ask the style how much width a cell leaves for text and compare it
 * with the font's.
 */
#include "support/lista.h"

#include "platform/listview.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace teste {

LeitorLista::LeitorLista(const QAbstractItemView *vista)
    : m_vista(vista)
    , m_modelo(vista ? vista->model() : nullptr)
    , m_cabecalho(nullptr)
{
    // EXPECT and not ASSERT, which cannot return from a constructor. A null view leaves the model
    // null too, and the row and column lists then come out empty.
    EXPECT_NE(vista, nullptr) << "no list to read";
    EXPECT_NE(m_modelo, nullptr) << "the list has no model";
    if (auto *t = qobject_cast<const QTreeView *>(vista))
        m_cabecalho = t->header();
    else if (auto *t = qobject_cast<const QTableView *>(vista))
        m_cabecalho = t->horizontalHeader();
}

QList<int> LeitorLista::linhasVisiveis() const
{
    QList<int> r;
    if (!m_modelo)
        return r;
    // At most one of the two is non-null. Other views have no hidden rows as far as this reader
    // knows, and their rows keep the model's order.
    const auto *arvore = qobject_cast<const QTreeView *>(m_vista);
    const auto *tabela = qobject_cast<const QTableView *>(m_vista);
    const QModelIndex raiz = m_vista->rootIndex();
    for (int i = 0, n = m_modelo->rowCount(raiz); i < n; ++i) {
        if (arvore && arvore->isRowHidden(i, raiz))
            continue;
        if (tabela && tabela->isRowHidden(i))
            continue;
        r << i;
    }
    // A table's vertical header may show the rows in another order than the model's.
    if (tabela && tabela->verticalHeader())
        std::stable_sort(r.begin(), r.end(),
            [h = tabela->verticalHeader()](int a, int b) { return h->visualIndex(a) < h->visualIndex(b); });
    return r;
}

QList<int> LeitorLista::colunasVisiveis() const
{
    QList<int> r;
    if (!m_modelo)
        return r;
    const int n = m_modelo->columnCount(m_vista->rootIndex());
    // Without a header there is nothing to reorder or hide, so the model's own order stands.
    if (!m_cabecalho) {
        for (int c = 0; c < n; ++c)
            r << c;
        return r;
    }
    for (int v = 0; v < n; ++v) {
        // Goes from screen place to logical number: if column 2 was dragged to the front, v = 0
        // gives 2 and it is listed first.
        const int c = m_cabecalho->logicalIndex(v);
        if (c >= 0 && !m_cabecalho->isSectionHidden(c))
            r << c;
    }
    return r;
}

// Takes model numbers, not screen positions, and does not check the model for null: callers get
// their rows from linhasVisiveis, which is empty without one.
QString LeitorLista::texto(int linhaModelo, int colunaLogica) const
{
    return m_modelo->data(m_modelo->index(linhaModelo, colunaLogica, m_vista->rootIndex()), Qt::DisplayRole).toString();
}

QStringList LeitorLista::titulos() const
{
    QStringList r;
    for (int c : colunasVisiveis())
        r << m_modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return r;
}

int LeitorLista::linhas() const
{
    return int(linhasVisiveis().size());
}

QStringList LeitorLista::linha(int linha) const
{
    // A position on screen becomes a model row here: with four rows and row 1 hidden the list is
    // {0, 2, 3}, and linha(1) reads model row 2.
    const QList<int> ls = linhasVisiveis();
    QStringList r;
    if (linha < 0 || linha >= ls.size()) {
        ADD_FAILURE() << "the list has no row " << linha << " (it has " << ls.size() << ")";
        return r;
    }
    for (int c : colunasVisiveis())
        r << texto(ls[linha], c);
    return r;
}

QList<QStringList> LeitorLista::todas() const
{
    QList<QStringList> r;
    // Taken once, before the rows, since the columns are the same for all of them.
    const QList<int> cs = colunasVisiveis();
    for (int l : linhasVisiveis()) {
        QStringList celulas;
        for (int c : cs)
            celulas << texto(l, c);
        r << celulas;
    }
    return r;
}

int LeitorLista::indiceColuna(const QString &titulo) const
{
    if (!m_modelo)
        return -1;
    // Searches the model and not the header, which is why hidden columns are found. Of two columns
    // with the same title the lower logical number wins.
    for (int c = 0, n = m_modelo->columnCount(m_vista->rootIndex()); c < n; ++c)
        if (m_modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo)
            return c;
    return -1;
}

QString LeitorLista::celula(int linha, const QString &titulo) const
{
    // Both lookups are checked before the cell is read; a failure is recorded and an empty text
    // returned, so the test runs on.
    const int c = indiceColuna(titulo);
    const QList<int> ls = linhasVisiveis();
    if (c < 0) {
        ADD_FAILURE() << "the list has no column \"" << titulo.toStdString() << "\"";
        return {};
    }
    if (linha < 0 || linha >= ls.size()) {
        ADD_FAILURE() << "the list has no row " << linha << " (it has " << ls.size() << ")";
        return {};
    }
    return texto(ls[linha], c);
}

QStringList LeitorLista::coluna(const QString &titulo) const
{
    const int c = indiceColuna(titulo);
    // An unknown title fails the test here, before -1 could reach the overload by number.
    if (c < 0) {
        ADD_FAILURE() << "the list has no column \"" << titulo.toStdString() << "\"";
        return {};
    }
    return coluna(c);
}

QStringList LeitorLista::coluna(int logica) const
{
    QStringList r;
    if (!m_modelo)
        return r;
    for (int l : linhasVisiveis())
        r << texto(l, logica);
    return r;
}

int espacoNaColuna(const plataforma::ListaRelatorio *l, int c, const QString &texto)
{
    QStyleOptionViewItem opt;
    opt.initFrom(l);
    opt.font = l->font();
    opt.rect = QRect(0, 0, l->header()->sectionSize(c), l->verticalHeader()->defaultSectionSize());
    // Without HasDisplay the style would take the cell as having no text to lay out.
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.text = texto;
    opt.displayAlignment = l->coluna(c).alinhamento | Qt::AlignVCenter;
    const QRect tr = l->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, l);
    // Qt's common style keeps the focus margin plus one pixel free on both sides of the text. With
    // a margin of 2, a rect 100 wide leaves 100 - 2 × 3 = 94.
    return tr.width() - 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
}

bool cabeNaColuna(const plataforma::ListaRelatorio *l, int c, const QString &texto)
{
    // A text exactly as wide as the room still fits.
    return espacoNaColuna(l, c, texto) >= QFontMetrics(l->font()).horizontalAdvance(texto);
}

} // namespace teste
