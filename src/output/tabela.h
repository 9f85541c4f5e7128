#pragma once
// What the exports and prints read of a list on screen: the column titles, widths and
// alignments, and every cell as the list shows it, in the list's current row order. This is the
// one place that knows how a list is read; the writers work on the table alone.
#include "output/camada.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

class QAbstractItemModel;

namespace plataforma {
class ListaRelatorio;
}

namespace saida {

struct ColunaTabela {
    QString titulo;
    double larguraTwips = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

class TabelaLista {
public:
    std::vector<ColunaTabela> colunas;

    int numeroColunas() const { return int(colunas.size()); }
    qsizetype numeroLinhas() const { return m_linhas; }
    // The cell's text in UTF-8; line breaks and other control characters already turned into blanks.
    QByteArrayView celula(qsizetype linha, int coluna) const
    {
        const size_t i = size_t(linha) * colunas.size() + size_t(coluna);
        return QByteArrayView(m_texto.constData() + m_inicio[i], m_inicio[i + 1] - m_inicio[i]);
    }
    // True when no cell holds a character beyond ASCII (then a cell's length is its byte count).
    bool ascii() const { return m_ascii; }

    // Building: one row at a time, each cell in column order.
    void reservar(qsizetype linhas, qsizetype bytesPorCelula = 12);
    void acrescentarCelula(QStringView texto);
    void fecharLinha() { ++m_linhas; }

private:
    QByteArray m_texto;
    std::vector<qsizetype> m_inicio{0};
    qsizetype m_linhas = 0;
    bool m_ascii = true;
};

// Reads the list as it stands on screen: titles and cells from its model (display texts), widths
// from its columns, alignments from its header.
TabelaLista lerLista(const plataforma::ListaRelatorio &lista);
// The same for any table model; widths are then unknown (0).
TabelaLista lerModelo(const QAbstractItemModel &modelo);

// Length in characters (code points) of a UTF-8 text.
qsizetype caracteres(QByteArrayView utf8);
// The first n characters of a UTF-8 text.
QByteArrayView primeiros(QByteArrayView utf8, qsizetype n);

} // namespace saida
