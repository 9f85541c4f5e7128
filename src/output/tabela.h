#pragma once
// What the exports and prints read of a list on screen: the column titles, widths and
// alignments, and every cell as the list shows it, in the list's current row order. This is the
// one place that knows how a list is read; the writers see only this table. Cells are read from
// the list's model when asked, so a large list is never copied.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace plataforma {
class ListaRelatorio;
class ModeloLista;
}

namespace saida {

struct ColunaTabela
{
    QString titulo; // on one line: control characters as blanks
    double larguraTwips = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

class TabelaLista
{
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

    const QAbstractItemModel *modelo() const { return m_modelo.data(); }

private:
    friend TabelaLista lerLista(const plataforma::ListaRelatorio &lista);
    friend TabelaLista lerModelo(const QAbstractItemModel &modelo);
    QPointer<const QAbstractItemModel> m_modelo;
};

// One cell as the text writer puts it out: its UTF-8 (control characters as blanks) and its
// length in characters as caracteres() counts it.
struct CelulaUtf8
{
    const char *bytes = nullptr;
    quint32 tamanho = 0; // bytes
    quint32 caracteres = 0;
    QByteArrayView utf8() const { return QByteArrayView(bytes, tamanho); }
};

// Reads the rows of a table as UTF-8 cells, in order; once, or twice (to measure, then to write).
// The program's own lists are read from their typed rows: stored texts are handed out as they are
// kept, repeated texts converted once per distinct text, dates, keys and amounts written as bytes
// from their numbers. Only other cells are converted (and, when read twice, kept for the second
// read). So a large list makes no string per cell and is not copied whole.
class LeitorUtf8
{
public:
    enum class Leituras { Uma, Duas };
    explicit LeitorUtf8(const TabelaLista &tabela, Leituras leituras = Leituras::Duas);
    ~LeitorUtf8();
    LeitorUtf8(const LeitorUtf8 &) = delete;
    LeitorUtf8 &operator=(const LeitorUtf8 &) = delete;
    // The cells of the next view row (0, 1, 2, ...), in column order; valid until the next call.
    const std::vector<CelulaUtf8> &linha(qsizetype linha);
    // Each cell's length in characters of the next view row, as linha gives them, without their
    // bytes: the first of two reads, when it only measures; valid until the next call.
    const std::vector<quint32> &caracteres(qsizetype linha);
    // Starts the second read from the first row.
    void recomecar();

    // Memory that never moves while it is in use; what is not used is handed back with devolver.
    struct Arena
    {
        std::vector<std::unique_ptr<char[]>> blocos; // of the standard size, in use
        std::vector<std::unique_ptr<char[]>> livres; // of the standard size, not used yet
        std::vector<std::unique_ptr<char[]>> grandes; // for one large cell each
        char *livre = nullptr;
        char *fim = nullptr;
        char *reservar(qsizetype n);
        void devolver(char *ate) { livre = ate; }
        // Everything back to unused, keeping the blocks.
        void esvaziar();
    };

private:
    CelulaUtf8 converter(Arena &arena, QStringView s);
    CelulaUtf8 outra(QStringView s);
    CelulaUtf8 digitos(size_t coluna, const char *bytes, qsizetype n);
    // The cell of the repeated text `id` of a column (or of an amount's prefix), converted on its
    // first read; null when the id is past the column's texts.
    const CelulaUtf8 *repetido(size_t coluna, quint32 id);
    // The cells of the list's own stored row `s`, as the list shows them: their bytes into
    // m_celulas, or (Contar) only their lengths into m_caracteres, keys, dates and amounts not
    // written out. A cell that no stored form gives is the list's display text, converted (outra)
    // in the same order either way, so that a count and then a read take the same cells.
    template <bool Contar> void lerTipada(int s);

    const TabelaLista &m_tabela;
    const plataforma::ModeloLista *m_modelo = nullptr;
    bool m_umaLeitura = false;
    std::vector<std::vector<CelulaUtf8>> m_repetidos; // per column, by id; null bytes: not converted yet
    Arena m_fixa; // the repeated texts, and the cells kept for the second read
    Arena m_linha; // one read: the row's converted cells
    std::vector<CelulaUtf8> m_guardadas; // converted cells of the first read, in order
    size_t m_proxima = 0;
    bool m_segunda = false;
    std::unique_ptr<char[]> m_digitos; // the row's keys, dates and amounts, a slot per column
    std::vector<CelulaUtf8> m_celulas;
    std::vector<quint32> m_caracteres;
};

// The list as it stands on screen: titles and cells from its model (display texts), widths from
// its columns, alignments from its header.
TabelaLista lerLista(const plataforma::ListaRelatorio &lista);
// The same for any table model; widths are then unknown (0).
TabelaLista lerModelo(const QAbstractItemModel &modelo);

// Length in characters (code points).
qsizetype caracteres(QStringView texto);

} // namespace saida
