#pragma once
// The report-view list of every window: columns with a width in twips and a sort tag, rows of
// cells with a text colour, multi-select, header icons, movable columns, double-click and
// right-button release. Rows live in a flat model so that 100,000 of them fill at once.
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QTreeView>
#include <QVariant>
#include <vector>

namespace plataforma {

struct ColunaLista {
    QString titulo;
    double larguraTwips = 1440;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString tag; // "1" number column, "2" date column
    int icone = 0; // 1-based picture of the header image list; 0 none
};

struct LinhaLista {
    QStringList celulas; // item text, then the sub-items
    QColor cor;          // text colour; invalid means the list's own
    QVariant dado;       // the caller's value (a row key)
};

enum class TipoOrdem { Texto, Numero, Data };

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::vector<ColunaLista> colunas;
    std::vector<LinhaLista> linhas;
    QList<QIcon> imagensCabecalho;
    bool corPrimeiraCelula = true;

    void redefinirColunas(std::vector<ColunaLista> c);
    void redefinirLinhas(std::vector<LinhaLista> l);
    int acrescentar(LinhaLista l);
    void cabecalhoMudou(int coluna);
    void linhaMudou(int linha);
    // Reorders the rows; persistent indexes (the selection) follow their rows.
    void ordenar(int coluna, TipoOrdem tipo, Qt::SortOrder ordem);
};

class ListaRelatorio : public QTreeView {
    Q_OBJECT
public:
    explicit ListaRelatorio(QWidget *parent = nullptr);

    // Columns (logical, 0-based).
    void adicionarColuna(const QString &titulo, double larguraTwips, Qt::Alignment alinhamento = Qt::AlignLeft,
                         const QString &tag = {});
    void limparColunas();
    int numeroColunas() const;
    const ColunaLista &coluna(int i) const;
    QString tagColuna(int i) const;
    void definirTagColuna(int i, const QString &tag);
    double larguraColunaTwips(int i) const;
    void definirLarguraColunaTwips(int i, double twips);
    int posicaoColuna(int i) const; // 0-based place on screen
    void definirPosicaoColuna(int i, int posicao);
    int iconeCabecalho(int i) const;
    void definirIconeCabecalho(int i, int icone);
    void definirImagensCabecalho(const QList<QIcon> &imagens);

    // Rows.
    void limpar();
    int adicionarLinha(const QStringList &celulas, const QColor &cor = {}, const QVariant &dado = {});
    void definirLinhas(std::vector<LinhaLista> linhas);
    int numeroLinhas() const;
    const LinhaLista &linha(int i) const;
    QString texto(int linha, int coluna) const;
    // With avisar false the view is not told (many rows recoloured, then atualizarTudo()).
    void definirCorLinha(int linha, const QColor &cor, bool avisar = true);
    // Whether the row colour also paints the first cell (true by default).
    void definirCorPrimeiraCelula(bool sim);
    void atualizarTudo();

    // Selection, in the list's current order.
    QList<int> linhasSelecionadas() const;
    bool selecionada(int linha) const;
    void selecionar(int linha, bool sim = true);
    void limparSelecao();
    int linhaAtual() const; // -1 when none

    // Sort state: the key column (0-based), the direction and whether the list keeps itself
    // sorted by the text of the key column.
    int chaveOrdenacao() const { return m_chave; }
    Qt::SortOrder ordem() const { return m_ordem; }
    bool ordenada() const { return m_ordenada; }
    void definirChaveOrdenacao(int coluna);
    void definirOrdem(Qt::SortOrder ordem);
    void definirOrdenada(bool sim);
    // Sorts the rows now by the key column.
    void ordenar(TipoOrdem tipo);

    ModeloLista *modelo() const { return m_modelo; }

Q_SIGNALS:
    void cabecalhoClicado(int coluna); // 1-based, as a column click gives it
    void duploClique(int linha);
    void botaoDireitoSolto(const QPoint &global);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void aplicarLarguras();
    ModeloLista *m_modelo;
    int m_chave = 0;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
    bool m_ordenada = false;
};

// Reads a number cell for sorting: amounts as exact decimals, identifiers (CPF, CEP, phone) by
// their digits; unreadable cells are 0.
qint64 chaveNumerica(const QString &texto);
// A date cell as a day number for sorting; unreadable cells are 0.
qint64 chaveData(const QString &texto);

} // namespace plataforma
