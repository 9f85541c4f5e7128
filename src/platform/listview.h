#pragma once
// The report-view list of every window: a table view over compact typed rows (ModeloLista), its
// columns from a column table (TabelaColunas, or ColunasDe over a row type). Multi-select, header
// icons, movable columns, double-click, right-button release and the pop-up menu it asks for.
#include "platform/colunas.h"
#include "platform/modelolista.h"

#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QList>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace plataforma {

class ListaRelatorio : public QTableView
{
    Q_OBJECT
public:
    explicit ListaRelatorio(QWidget *parent = nullptr);

    QHeaderView *header() const { return horizontalHeader(); }

    // Columns (logical, 0-based).
    void definirColunas(const TabelaColunas &tabela);
    // One column; a "1" tag makes it an identifier by digits, "2" a date, anything else repeated text.
    void adicionarColuna(
        const QString &titulo, double larguraTwips, Qt::Alignment alinhamento = Qt::AlignLeft, const QString &tag = {});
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
    // Typed rows of the list's column kinds (LinhasTipadas(modelo()->tipos())).
    void definirDados(LinhasTipadas dados);
    int adicionarLinha(const QStringList &celulas, const QColor &cor = {}, const QVariant &dado = {});
    void definirLinhas(const std::vector<LinhaLista> &linhas);
    int numeroLinhas() const;
    // A copy of the row as texts (for reading back; big lists read texto()/chaveLinha()).
    LinhaLista linha(int i) const;
    QString texto(int linha, int coluna) const;
    qint64 chaveLinha(int linha) const;
    QColor corLinha(int linha) const;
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
    // Read again, the list keeps the rows chosen, found by their keys, and the current one; a current
    // row gone leaves its place to the row after it (before it, at the end), chosen as it was. Where
    // a removal asks nothing, that row is made current alone (`sim` false): a second press then
    // removes nothing the user did not choose.
    void definirSubstitutaSelecionada(bool sim) { m_substitutaSelecionada = sim; }

    // Sort state: the key column (0-based), the direction and whether the list keeps itself
    // sorted by the key column when rows are replaced.
    int chaveOrdenacao() const { return m_chave; }
    Qt::SortOrder ordem() const { return m_ordem; }
    bool ordenada() const { return m_ordenada; }
    void definirChaveOrdenacao(int coluna);
    void definirOrdem(Qt::SortOrder ordem);
    void definirOrdenada(bool sim);
    // Sorts the rows now by the key column.
    void ordenar();

    ModeloLista *modelo() const { return m_modelo; }

    // The pop-up menu the list opens where one is asked for (menuPedido), made or found at each
    // request; none, or one without items, opens nothing.
    void definirMenu(std::function<QMenu *()> menu);

Q_SIGNALS:
    void cabecalhoClicado(int coluna); // 1-based, as a column click gives it
    void duploClique(int linha);
    void botaoDireitoSolto(const QPoint &global);
    // The list's pop-up menu is asked for, to open at `global`: the right button released over the
    // list, or the Menu key or Shift+F10 (at the selected row), once for each.
    void menuPedido(const QPoint &global);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers mod) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &i, const QEvent *e) const override;
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // Where a menu asked for from the keyboard opens: under the selected row the focus is on.
    QPoint pontoDoMenu() const;
    void pedirMenu(const QPoint &global, bool peloTeclado);
    void escolherLinhaAtual();
    // The column shown at or nearest `coluna` (a logical index), first on the side of `direcao`
    // (+1 right, -1 left on screen); -1 when every column is hidden.
    int colunaMostrada(int coluna, int direcao) const;
    void aplicarLarguras();
    void ajustarAlturaLinhas();
    // The pixels a section of the column gets for a width in twips: a money column shown at all
    // is never narrower than its widest amount, a date column than a whole date, so that no
    // amount or date is cut.
    int larguraPixels(int coluna, double twips) const;
    int margensTexto() const;
    int larguraData() const;
    // Measures the money columns' amounts of the rows not measured yet (every row, afresh, when
    // `tudo`) and widens the sections that would cut one.
    void medirFiguras(bool tudo);
    // Where the user was among the rows, by their keys (rows without one keep no place): kept
    // while the rows are replaced, taken back once the new ones are in whole, unless the user
    // has chosen meanwhile.
    struct Lugar
    {
        qint64 atual = 0; // the current row's key
        bool atualSelecionada = false;
        int coluna = -1;
        // The rows not selected after it, then before it, nearest first: the first still listed
        // takes its place when it is gone.
        std::vector<qint64> vizinhas;
        std::vector<qint64> selecionadas; // sorted
    };
    void guardarLugar();
    void voltarAoLugar();
    ModeloLista *m_modelo;
    std::optional<Lugar> m_lugar;
    bool m_substitutaSelecionada = true;
    std::vector<int> m_larguraFiguras; // pixels the widest amount or figure of each column needs
    int m_linhasMedidas = 0;
    int m_chave = 0;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
    bool m_ordenada = false;
    bool m_preparando = false;
    std::function<QMenu *()> m_menu;
};

} // namespace plataforma
