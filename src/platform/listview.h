#pragma once
// The report-view list of every window: a table view over compact typed rows. Columns carry a
// width in twips, a sort tag and a kind; cells are formatted only when the view paints them,
// sorting permutes an index over raw values and row colours are a palette index per row.
// Multi-select, header icons, movable columns, double-click and right-button release.
#include "platform/aparte.h"
#include "platform/linhas.h"
#include "platform/ordenacao.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

namespace plataforma {

struct MemoriaOrdem;

struct ColunaLista
{
    QString titulo;
    double larguraTwips = 1440;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString tag; // "1" number column, "2" date column
    int icone = 0; // 1-based picture of the header image list; 0 none
    TipoColuna tipo = TipoColuna::Repetido;
    QString nome; // the column's name in saved layouts (the width's key); may be empty
    bool inteira = false; // its texts are figures ("3 (1.234,56)"): widened to the widest, never cut
};

// A window's column table: title, width in twips, alignment; the kind gives the sort tag.
//   TabelaColunas().chave("ID", 0).data("Data", 1340).repetido("Estatus", 1340)
class TabelaColunas
{
public:
    TabelaColunas &texto(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Texto, titulo, twips, a);
    }
    TabelaColunas &repetido(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Repetido, titulo, twips, a);
    }
    TabelaColunas &dinheiro(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Dinheiro, titulo, twips, a);
    }
    TabelaColunas &data(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Data, titulo, twips, a);
    }
    TabelaColunas &chave(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Chave, titulo, twips, a);
    }
    TabelaColunas &identificador(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Identificador, titulo, twips, a);
    }
    TabelaColunas &coluna(TipoColuna tipo, const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft);
    // Names the last column for saved layouts.
    TabelaColunas &nome(const QString &nome);
    // The last column's texts are figures: it widens to the widest of them, as amounts do.
    TabelaColunas &inteira();

    const std::vector<ColunaLista> &colunas() const { return m_colunas; }
    std::vector<TipoColuna> tipos() const;

private:
    std::vector<ColunaLista> m_colunas;
};

// The sort tag a kind takes: "1" numbers, "2" dates, empty text.
QString tagDoTipo(TipoColuna tipo);

// A day as a store reads it: the date, or the stored text as it stands when it is not one.
template <class T>
concept DiaComTexto = requires(const T &d)
{
    QDate(d.dia);
    QString(d.ilegivel);
};

// A list's columns bound to a row type: each column's title, width, kind and the getter (a member
// pointer or any callable) that reads its value from a row. The list's columns, its rows (and so
// its export and its print, which read the list) come from this one table.
//   const auto colunas = ColunasDe<Linha>()
//       .chave("ID", 600, &Linha::codigo)
//       .data("Data", 1340, &Linha::data)
//       .dinheiro("Valor", 1300, &Linha::valor, &Linha::moeda, Qt::AlignRight)
//       .chaveLinha(&Linha::codigo);
//   lista->definirColunas(colunas.tabela());
//   lista->definirDados(colunas.linhas(linhas));
// A getter's value must suit its column, or the table does not compile: texts (QString or UTF-8
// bytes) for text, repeated text and identifier columns; an integer for a key; a Dinheiro or an
// optional one for money (the prefix, when given, a text); a QDate, a stored date text or a
// DiaComTexto for a date.
template <class Linha> class ColunasDe
{
public:
    template <class G> ColunasDe &texto(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Texto>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &repetido(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Repetido>(titulo, twips, a, std::move(g));
    }
    template <class G>
    ColunasDe &identificador(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Identificador>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &chave(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Chave>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &data(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Data>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &dinheiro(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Dinheiro>(titulo, twips, a, std::move(g));
    }
    // An amount shown after a per-row prefix ("R$", "USD"); a row without an amount shows an empty
    // cell, or with SemValor::Prefixo its prefix alone.
    template <class G, class P>
    requires(!std::is_same_v<P, Qt::Alignment> && !std::is_same_v<P, Qt::AlignmentFlag>) ColunasDe &dinheiro(
        const QString &titulo, double twips, G g, P prefixo, Qt::Alignment a = Qt::AlignLeft,
        SemValor semValor = SemValor::Vazio)
    {
        m_tabela.dinheiro(titulo, twips, a);
        m_escritores.push_back(
            [g = std::move(g), prefixo = std::move(prefixo), semValor](LinhasTipadas &l, int c, const Linha &r) {
                decltype(auto) p = std::invoke(prefixo, r);
                if constexpr (std::is_convertible_v<decltype(p), QByteArrayView>)
                    l.dinheiro(c, std::optional<Dinheiro>(std::invoke(g, r)), QByteArrayView(p), semValor);
                else
                    l.dinheiro(c, std::optional<Dinheiro>(std::invoke(g, r)), QByteArrayView(utf8(p)), semValor);
            });
        return *this;
    }
    // Names the last column for saved layouts.
    ColunasDe &nome(const QString &n)
    {
        m_tabela.nome(n);
        return *this;
    }
    // The row key the list keeps for each row (ListaRelatorio::chaveLinha).
    template <class G> ColunasDe &chaveLinha(G g)
    {
        m_chaveLinha = [g = std::move(g)](const Linha &r) { return qint64(std::invoke(g, r)); };
        return *this;
    }

    const TabelaColunas &tabela() const { return m_tabela; }
    // Writes one row into rows of this table's kinds.
    void escrever(LinhasTipadas &l, const Linha &r) const
    {
        for (size_t c = 0; c < m_escritores.size(); ++c)
            m_escritores[c](l, int(c), r);
        l.fecharLinha(m_chaveLinha ? m_chaveLinha(r) : 0);
    }
    template <class Linhas> LinhasTipadas linhas(const Linhas &rs) const
    {
        if constexpr (std::ranges::random_access_range<const Linhas &>) {
            const size_t n = size_t(std::ranges::size(rs));
            if (n >= LinhasParaDividirCopia) {
                const size_t fios = size_t(fiosDeOrdenacao());
                std::vector<std::ranges::subrange<std::ranges::iterator_t<const Linhas &>>> trechos;
                for (size_t f = 0; f < fios; ++f)
                    trechos.emplace_back(std::ranges::begin(rs) + std::ptrdiff_t(n * f / fios),
                        std::ranges::begin(rs) + std::ptrdiff_t(n * (f + 1) / fios));
                return linhasEmTrechos(trechos);
            }
        }
        LinhasTipadas l(m_tabela.tipos());
        l.reservar(size_t(std::size(rs)));
        for (const Linha &r : rs)
            escrever(l, r);
        return l;
    }
    // The rows of runs that follow one another, in their order. A long list's runs are written each
    // on a thread of its own, then joined; rows with a key column, joined row by row, are written here.
    template <class Trecho> LinhasTipadas linhasEmTrechos(const std::vector<Trecho> &trechos) const
    {
        const std::vector<TipoColuna> tipos = m_tabela.tipos();
        size_t n = 0;
        for (const Trecho &t : trechos)
            n += size_t(std::ranges::size(t));
        const int fios = n < LinhasParaDividirCopia || std::ranges::count(tipos, TipoColuna::Chave) > 0
            ? 1
            : std::min(fiosDeOrdenacao(), int(trechos.size()));
        LinhasTipadas l(tipos);
        if (fios <= 1) {
            l.reservar(n);
            for (const Trecho &t : trechos)
                for (const Linha &r : t)
                    escrever(l, r);
            return l;
        }
        std::vector<LinhasTipadas> partes(trechos.size(), LinhasTipadas { tipos });
        emParalelo(fios, [&](int f) {
            for (size_t k = size_t(f); k < trechos.size(); k += size_t(fios)) {
                partes[k].reservar(size_t(std::ranges::size(trechos[k])));
                for (const Linha &r : trechos[k])
                    escrever(partes[k], r);
            }
        });
        std::vector<LinhasTipadas *> origens;
        for (LinhasTipadas &p : partes)
            origens.push_back(&p);
        l.juntarEmSequencia(origens);
        return l;
    }

private:
    template <class V> static QByteArray utf8(const V &v)
    {
        if constexpr (std::is_convertible_v<const V &, QByteArrayView>)
            return QByteArrayView(v).toByteArray();
        else
            return QString(v).toUtf8();
    }

    template <TipoColuna T, class G> ColunasDe &coluna(const QString &titulo, double twips, Qt::Alignment a, G g)
    {
        using V = std::remove_cvref_t<std::invoke_result_t<const G &, const Linha &>>;
        constexpr bool texto = std::is_convertible_v<V, QString> || std::is_convertible_v<V, QByteArrayView>;
        if constexpr (T == TipoColuna::Texto || T == TipoColuna::Repetido || T == TipoColuna::Identificador)
            static_assert(texto, "a text column takes a text");
        else if constexpr (T == TipoColuna::Chave)
            static_assert(std::is_integral_v<V>, "a key column takes an integer");
        else if constexpr (T == TipoColuna::Dinheiro)
            static_assert(std::is_same_v<V, Dinheiro> || std::is_same_v<V, std::optional<Dinheiro>>,
                "a money column takes a Dinheiro");
        else if constexpr (T == TipoColuna::Data)
            static_assert(std::is_same_v<V, QDate> || DiaComTexto<V> || texto,
                "a date column takes a QDate, a stored date text or a DiaComTexto");
        m_tabela.coluna(T, titulo, twips, a);
        m_escritores.push_back([g = std::move(g)](LinhasTipadas &l, int c, const Linha &r) {
            decltype(auto) v = std::invoke(g, r);
            constexpr bool bytes = std::is_convertible_v<V, QByteArrayView>;
            if constexpr (T == TipoColuna::Texto && bytes)
                l.texto(c, QByteArrayView(v));
            else if constexpr (T == TipoColuna::Texto)
                l.texto(c, QString(v));
            else if constexpr (T == TipoColuna::Repetido && bytes)
                l.repetido(c, QByteArrayView(v));
            else if constexpr (T == TipoColuna::Repetido)
                l.repetido(c, QString(v));
            else if constexpr (T == TipoColuna::Identificador && bytes)
                l.identificador(c, QString::fromUtf8(QByteArrayView(v)));
            else if constexpr (T == TipoColuna::Identificador)
                l.identificador(c, QString(v));
            else if constexpr (T == TipoColuna::Chave)
                l.chave(c, qint64(v));
            else if constexpr (T == TipoColuna::Dinheiro)
                l.dinheiro(c, std::optional<Dinheiro>(v));
            else if constexpr (std::is_same_v<V, QDate>)
                l.data(c, v);
            else if constexpr (DiaComTexto<V>)
                l.data(c, v.dia, v.ilegivel);
            else if constexpr (bytes)
                l.dataArmazenada(c, QByteArrayView(v));
            else
                l.dataArmazenada(c, QByteArrayView(utf8(v)));
        });
        return *this;
    }

    TabelaColunas m_tabela;
    std::vector<std::function<void(LinhasTipadas &, int, const Linha &)>> m_escritores;
    std::function<qint64(const Linha &)> m_chaveLinha;
};

// Rows given as texts, for small lists: each cell is read into its column's kind once.
struct LinhaLista
{
    QStringList celulas; // item text, then the sub-items
    QColor cor; // text colour; invalid means the list's own
    QVariant dado; // the caller's row key
};

class ModeloLista : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The row key, and the raw value of a cell (money in ten-thousandths, day number, key).
    static constexpr int PapelChave = Qt::UserRole;
    static constexpr int PapelValor = Qt::UserRole + 1;

    explicit ModeloLista(QObject *parent = nullptr);
    ~ModeloLista() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::vector<ColunaLista> colunas;
    QList<QIcon> imagensCabecalho;
    bool corPrimeiraCelula = true;

    // New columns drop the rows.
    void redefinirColunas(std::vector<ColunaLista> c);
    std::vector<TipoColuna> tipos() const;

    // Replaces every row (a reset: the selection goes).
    void definirDados(LinhasTipadas dados);
    // Stops the worker that ranks text columns ahead, and waits for it to end.
    void esperarPostos();
    // The rows as stored; rows written past rowCount() show after publicar().
    const LinhasTipadas &dados() const { return m_dados; }
    LinhasTipadas &dadosParaAcrescentar()
    {
        pararPostos();
        return m_dados;
    }
    void publicar();
    // A load that writes into dadosParaAcrescentar() while it handles the user's input: from
    // abrirCarga to fecharCarga the rows are the load's, and no other thread reads them. A sort
    // asked for meanwhile sorts the rows shown; those written after it join at fecharCarga, in
    // that order (with `publicarResto` false, on a load called off, they are left unpublished).
    void abrirCarga();
    void fecharCarga(bool publicarResto = true);
    bool emCarga() const { return m_cargas > 0; }
    // During a load, rows appended as they come whose order is given apart, a piece at a time: from
    // the first call (which may give no row, before any is appended) to the load's end, publicar()
    // shows the rows given here, in that order, and no other.
    void acrescentarNaOrdem(std::span<const quint32> linhas);
    // Rows written or given in order that publicar() would show now: none while a sort made during
    // the load holds them back for its end.
    size_t pendentes() const
    {
        if (m_cargas > 0 && m_ordemNaCarga)
            return 0;
        return m_porOrdem ? m_naOrdem.size()
                          : size_t(m_dados.linhas()) - std::min(m_contadas, size_t(m_dados.linhas()));
    }
    // Changes each time the rows are replaced or the columns redefined: a load writing into
    // dadosParaAcrescentar() stops when they are.
    quint64 geracao() const { return m_geracao; }

    // A header click's scratch memory, touched ahead for the rows listed and kept: fresh pages
    // cost more than the sort itself.
    bool ordemPreparada() const;
    void prepararOrdem();
    // While a first load waits for rows read elsewhere: the order's and its sort's memory for
    // `reservar` rows is set aside, and made ready in another thread for up to `ate` of them.
    // False when there was nothing left to ask for.
    bool tocarOrdem(size_t reservar, size_t ate);

    // The stored row shown at a view row.
    int linhaArmazenada(int linhaVista) const { return int(m_ordem[size_t(linhaVista)]); }
    QString texto(int linhaVista, int coluna) const;
    qint64 chaveLinha(int linhaVista) const;

    // Reorders the view rows (stable, from the current order); the selection follows its rows.
    // A "1" tag sorts by number and "2" by date, whatever the kind; otherwise pt_BR collation.
    void ordenar(int coluna, Qt::SortOrder ordem);

    // Colours: a palette index per stored row; index 0 is the list's own colour (paleta[0] unused).
    void definirCores(std::vector<quint8> indices, QList<QColor> paleta);
    QColor cor(int linhaVista) const;
    const std::vector<quint8> &indicesCores() const { return m_cores; }
    const QList<QColor> &paleta() const { return m_paleta; }
    void definirCor(int linhaVista, const QColor &cor);
    void cabecalhoMudou(int coluna);
    void linhasMudaram(int de, int ate);

private:
    quint8 indicePaleta(const QColor &c);
    // The collation ranks of large repeated-text columns, made on another thread after a sort
    // so that the first click on such a column finds them.
    void adiantarPostos();
    void recolherPostos(bool esperar);
    // Stops the worker, its ranks dropped: it reads the rows, which are about to change.
    void pararPostos();
    LinhasTipadas m_dados;
    quint64 m_geracao = 0;
    size_t m_ordemTocada = 0; // rows whose order memory tocarOrdem has asked for
    std::vector<quint32> m_ordem;
    // What the sorts keep between clicks: collation ranks and scratch memory.
    std::unique_ptr<MemoriaOrdem> m_memoriaOrdem;
    struct PostosAdiante
    {
        quint64 geracao;
        std::vector<std::vector<quint32>> porColuna; // by text id; empty: not made
        std::vector<std::vector<quint32>> porLinha; // by stored row, for free-text columns
    };
    // The ranking worker, a task of the pool (waited for at the application's end as every task
    // is, so a list still open then never collates while collation is taken down). Its handle is
    // the window's thread's, and so are the ranks once handed over; the worker reads the rows only
    // under m_lendoLinhas, which the window's thread takes (after asking it to stop) before it
    // changes them. Its end wakes this model by a queued call.
    std::mutex m_lendoLinhas;
    Tarefa<PostosAdiante> m_postosAdiante; // after what it reads: stopped and waited for first
    bool m_adiantarMarcado = false;
    bool m_adiantarAoTerminar = false; // ranks asked for while the worker ran: made at its end
    int m_cargas = 0; // loads writing the rows (abrirCarga without its fecharCarga)
    bool m_porOrdem = false; // the load gives its rows' order: publicar() shows m_naOrdem
    std::vector<quint32> m_naOrdem; // stored rows given in order and not shown yet
    // Stored rows shown, or left out by the order given (a sorted read's rows read twice): publicar()
    // shows those past them.
    size_t m_contadas = 0;
    bool m_adiantarAposCarga = false; // ranks asked for during a load, made after it
    // The last sort during a load: the rows written after it wait for the load's end.
    std::optional<std::pair<int, Qt::SortOrder>> m_ordemNaCarga;
    std::vector<quint8> m_cores;
    QList<QColor> m_paleta { QColor() };
};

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
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // Where a menu asked for from the keyboard opens: under the selected row the focus is on.
    QPoint pontoDoMenu() const;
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
    ModeloLista *m_modelo;
    std::vector<int> m_larguraFiguras; // pixels the widest amount or figure of each column needs
    int m_linhasMedidas = 0;
    int m_chave = 0;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
    bool m_ordenada = false;
    bool m_preparando = false;
};

} // namespace plataforma
