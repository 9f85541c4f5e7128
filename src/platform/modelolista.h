#pragma once
// The model behind a report-view list: compact typed rows whose cells are formatted only when the
// view paints them; sorting permutes an index over raw values and row colours are a palette index
// per row.
#include "platform/aparte.h"
#include "platform/colunas.h"
#include "platform/linhas.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace plataforma {

struct MemoriaOrdem;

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
    // Drops every row and gives back all the memory they and their order held, the room kept for
    // the next rows too (a load that ran out of memory): a reset, the list then empty.
    void soltar();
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

Q_SIGNALS:
    // Every row is about to be replaced or dropped (the columns stay).
    void linhasVaoMudar();
    // The rows are in whole: those set at once, or a load's once it has ended.
    void linhasCompletas();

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

} // namespace plataforma
