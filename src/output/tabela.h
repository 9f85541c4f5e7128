#pragma once
// What the exports and prints read of a list on screen: the column titles, widths and
// alignments, and every cell as the list shows it, in the list's current row order. This is the
// one place that knows how a list is read; the writers see only this table. Cells are read from
// the list's model when asked, so a large list is never copied.
#include "output/camada.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <vector>

namespace plataforma {
class ListaRelatorio;
}

namespace saida {

struct ColunaTabela {
    QString titulo; // on one line: control characters as blanks
    double larguraTwips = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

class TabelaLista {
public:
    TabelaLista() = default;
    std::vector<ColunaTabela> colunas;

    int numeroColunas() const { return int(colunas.size()); }
    qsizetype numeroLinhas() const;
    // The cell's display text as the list shows it.
    QString celula(qsizetype linha, int coluna) const;
    // Calls f(coluna, QStringView) with each cell of the row, in column order, without copying
    // the texts out of the model.
    template <class F> void paraCadaCelula(qsizetype linha, F &&f) const
    {
        const QAbstractItemModel *m = m_modelo.data();
        if (!m)
            return;
        const int n = numeroColunas();
        for (int c = 0; c < n; ++c) {
            const QVariant v = m->data(m->index(int(linha), c), Qt::DisplayRole);
            if (v.typeId() == QMetaType::QString) {
                f(c, QStringView(*static_cast<const QString *>(v.constData())));
            } else {
                const QString s = v.toString();
                f(c, QStringView(s));
            }
        }
    }

private:
    friend TabelaLista lerLista(const plataforma::ListaRelatorio &lista);
    friend TabelaLista lerModelo(const QAbstractItemModel &modelo);
    QPointer<const QAbstractItemModel> m_modelo;
};

// The list as it stands on screen: titles and cells from its model (display texts), widths from
// its columns, alignments from its header.
TabelaLista lerLista(const plataforma::ListaRelatorio &lista);
// The same for any table model; widths are then unknown (0).
TabelaLista lerModelo(const QAbstractItemModel &modelo);

// Length in characters (code points).
qsizetype caracteres(QStringView texto);

} // namespace saida
