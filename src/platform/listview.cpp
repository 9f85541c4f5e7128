#include "platform/listview.h"

#include "platform/formats.h"

#include <QCollator>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <numeric>

namespace plataforma {

qint64 chaveNumerica(const QString &texto)
{
    if (auto d = fmt::lerNumero(texto))
        return d->dezMilesimos();
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty() || digitos.size() > 14)
        return 0;
    return digitos.toLongLong() * 10000;
}

qint64 chaveData(const QString &texto)
{
    const QDate d = fmt::lerData(texto);
    return d.isValid() ? d.toJulianDay() : 0;
}

// ---- ModeloLista -------------------------------------------------------------------------------

int ModeloLista::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(linhas.size());
}

int ModeloLista::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas.size());
}

QVariant ModeloLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(linhas.size()))
        return {};
    const LinhaLista &l = linhas[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() < l.celulas.size() ? l.celulas.at(index.column()) : QString();
    case Qt::ForegroundRole:
        if (index.column() == 0 && !corPrimeiraCelula)
            return {};
        return l.cor.isValid() ? QVariant(l.cor) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(colunas[size_t(index.column())].alinhamento | Qt::AlignVCenter);
    case Qt::UserRole:
        return l.dado;
    default:
        return {};
    }
}

QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(colunas.size()))
        return {};
    const ColunaLista &c = colunas[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.titulo;
    case Qt::DecorationRole:
        if (c.icone > 0 && c.icone <= imagensCabecalho.size())
            return imagensCabecalho.at(c.icone - 1);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alinhamento | Qt::AlignVCenter);
    default:
        return {};
    }
}

void ModeloLista::redefinirColunas(std::vector<ColunaLista> c)
{
    beginResetModel();
    colunas = std::move(c);
    endResetModel();
}

void ModeloLista::redefinirLinhas(std::vector<LinhaLista> l)
{
    beginResetModel();
    linhas = std::move(l);
    endResetModel();
}

int ModeloLista::acrescentar(LinhaLista l)
{
    const int n = int(linhas.size());
    beginInsertRows({}, n, n);
    linhas.push_back(std::move(l));
    endInsertRows();
    return n;
}

void ModeloLista::cabecalhoMudou(int coluna)
{
    Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloLista::linhaMudou(int linha)
{
    Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void ModeloLista::ordenar(int coluna, TipoOrdem tipo, Qt::SortOrder ordem)
{
    const size_t n = linhas.size();
    if (n < 2 || coluna < 0)
        return;
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    auto celula = [&](size_t i) -> const QString & {
        static const QString vazio;
        const QStringList &c = linhas[i].celulas;
        return coluna < c.size() ? c.at(coluna) : vazio;
    };
    const bool desc = ordem == Qt::DescendingOrder;
    if (tipo == TipoOrdem::Texto) {
        QCollator col(fmt::ptBR());
        col.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> chaves;
        chaves.reserve(n);
        for (size_t i = 0; i < n; ++i)
            chaves.push_back(col.sortKey(celula(i)));
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            const int r = chaves[size_t(a)].compare(chaves[size_t(b)]);
            return desc ? r > 0 : r < 0;
        });
    } else {
        std::vector<qint64> chaves(n);
        for (size_t i = 0; i < n; ++i)
            chaves[i] = tipo == TipoOrdem::Numero ? chaveNumerica(celula(i)) : chaveData(celula(i));
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            return desc ? chaves[size_t(a)] > chaves[size_t(b)] : chaves[size_t(a)] < chaves[size_t(b)];
        });
    }

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> novaPosicao(n);
    for (size_t i = 0; i < n; ++i)
        novaPosicao[size_t(perm[i])] = int(i);
    const QModelIndexList antigos = persistentIndexList();
    QModelIndexList novos;
    novos.reserve(antigos.size());
    for (const QModelIndex &i : antigos)
        novos << index(novaPosicao[size_t(i.row())], i.column());
    std::vector<LinhaLista> reordenadas;
    reordenadas.reserve(n);
    for (int i : perm)
        reordenadas.push_back(std::move(linhas[size_t(i)]));
    linhas = std::move(reordenadas);
    changePersistentIndexList(antigos, novos);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- ListaRelatorio ----------------------------------------------------------------------------

namespace {
QIcon seta(bool paraCima)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(90, 90, 90));
    g.setPen(Qt::NoPen);
    QPolygon t;
    if (paraCima)
        t << QPoint(6, 2) << QPoint(11, 9) << QPoint(1, 9);
    else
        t << QPoint(1, 3) << QPoint(11, 3) << QPoint(6, 10);
    g.drawPolygon(t);
    return QIcon(p);
}
} // namespace

ListaRelatorio::ListaRelatorio(QWidget *parent) : QTreeView(parent), m_modelo(new ModeloLista(this))
{
    setModel(m_modelo);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setSortingEnabled(false);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header pictures: sort arrows in the places the windows name (8/9, 9/10, 10/11).
    QList<QIcon> imagens;
    for (int i = 1; i <= 11; ++i)
        imagens << ((i == 8 || i == 10) ? seta(true) : (i == 9 || i == 11) ? seta(false) : QIcon());
    m_modelo->imagensCabecalho = imagens;
    connect(header(), &QHeaderView::sectionClicked, this, [this](int logical) { Q_EMIT cabecalhoClicado(logical + 1); });
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Q_EMIT duploClique(i.row());
    });
}

void ListaRelatorio::adicionarColuna(const QString &titulo, double larguraTwips, Qt::Alignment alinhamento,
                                     const QString &tag)
{
    auto c = m_modelo->colunas;
    c.push_back(ColunaLista{titulo, larguraTwips, alinhamento, tag, 0});
    m_modelo->redefinirColunas(std::move(c));
    aplicarLarguras();
}

void ListaRelatorio::limparColunas()
{
    m_modelo->redefinirColunas({});
}

int ListaRelatorio::numeroColunas() const
{
    return int(m_modelo->colunas.size());
}

const ColunaLista &ListaRelatorio::coluna(int i) const
{
    return m_modelo->colunas.at(size_t(i));
}

QString ListaRelatorio::tagColuna(int i) const
{
    return (i >= 0 && i < numeroColunas()) ? coluna(i).tag : QString();
}

void ListaRelatorio::definirTagColuna(int i, const QString &tag)
{
    if (i >= 0 && i < numeroColunas())
        m_modelo->colunas[size_t(i)].tag = tag;
}

double ListaRelatorio::larguraColunaTwips(int i) const
{
    if (i < 0 || i >= numeroColunas())
        return 0;
    return fmt::pixelsParaTwips(header()->sectionSize(i));
}

void ListaRelatorio::definirLarguraColunaTwips(int i, double twips)
{
    if (i < 0 || i >= numeroColunas() || !(twips >= 0))
        return;
    m_modelo->colunas[size_t(i)].larguraTwips = twips;
    header()->resizeSection(i, fmt::twipsParaPixels(twips));
}

int ListaRelatorio::posicaoColuna(int i) const
{
    return header()->visualIndex(i);
}

void ListaRelatorio::definirPosicaoColuna(int i, int posicao)
{
    if (i < 0 || i >= numeroColunas() || posicao < 0 || posicao >= numeroColunas())
        return;
    header()->moveSection(header()->visualIndex(i), posicao);
}

int ListaRelatorio::iconeCabecalho(int i) const
{
    return (i >= 0 && i < numeroColunas()) ? coluna(i).icone : 0;
}

void ListaRelatorio::definirIconeCabecalho(int i, int icone)
{
    if (i < 0 || i >= numeroColunas())
        return;
    m_modelo->colunas[size_t(i)].icone = icone;
    m_modelo->cabecalhoMudou(i);
}

void ListaRelatorio::definirImagensCabecalho(const QList<QIcon> &imagens)
{
    m_modelo->imagensCabecalho = imagens;
    if (numeroColunas() > 0)
        m_modelo->cabecalhoMudou(0), m_modelo->cabecalhoMudou(numeroColunas() - 1);
}

void ListaRelatorio::aplicarLarguras()
{
    for (int i = 0; i < numeroColunas(); ++i)
        header()->resizeSection(i, fmt::twipsParaPixels(coluna(i).larguraTwips));
}

void ListaRelatorio::limpar()
{
    m_modelo->redefinirLinhas({});
}

int ListaRelatorio::adicionarLinha(const QStringList &celulas, const QColor &cor, const QVariant &dado)
{
    return m_modelo->acrescentar(LinhaLista{celulas, cor, dado});
}

void ListaRelatorio::definirLinhas(std::vector<LinhaLista> linhas)
{
    m_modelo->redefinirLinhas(std::move(linhas));
    if (m_ordenada)
        ordenar(TipoOrdem::Texto);
}

int ListaRelatorio::numeroLinhas() const
{
    return int(m_modelo->linhas.size());
}

const LinhaLista &ListaRelatorio::linha(int i) const
{
    return m_modelo->linhas.at(size_t(i));
}

QString ListaRelatorio::texto(int l, int c) const
{
    if (l < 0 || l >= numeroLinhas())
        return {};
    const QStringList &cs = linha(l).celulas;
    return c >= 0 && c < cs.size() ? cs.at(c) : QString();
}

void ListaRelatorio::definirCorLinha(int l, const QColor &cor, bool avisar)
{
    if (l < 0 || l >= numeroLinhas())
        return;
    m_modelo->linhas[size_t(l)].cor = cor;
    if (avisar)
        m_modelo->linhaMudou(l);
}

void ListaRelatorio::definirCorPrimeiraCelula(bool sim)
{
    m_modelo->corPrimeiraCelula = sim;
}

void ListaRelatorio::atualizarTudo()
{
    if (numeroLinhas() > 0)
        Q_EMIT m_modelo->dataChanged(m_modelo->index(0, 0), m_modelo->index(numeroLinhas() - 1, numeroColunas() - 1));
}

QList<int> ListaRelatorio::linhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

bool ListaRelatorio::selecionada(int l) const
{
    return selectionModel()->isRowSelected(l, {});
}

void ListaRelatorio::selecionar(int l, bool sim)
{
    if (l < 0 || l >= numeroLinhas())
        return;
    const auto flags = (sim ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    selectionModel()->select(m_modelo->index(l, 0), flags);
    if (sim)
        selectionModel()->setCurrentIndex(m_modelo->index(l, 0), QItemSelectionModel::NoUpdate);
}

void ListaRelatorio::limparSelecao()
{
    selectionModel()->clearSelection();
}

int ListaRelatorio::linhaAtual() const
{
    const QModelIndex i = selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListaRelatorio::definirChaveOrdenacao(int c)
{
    m_chave = c;
}

void ListaRelatorio::definirOrdem(Qt::SortOrder o)
{
    m_ordem = o;
}

void ListaRelatorio::definirOrdenada(bool sim)
{
    m_ordenada = sim;
    if (sim)
        ordenar(TipoOrdem::Texto);
}

void ListaRelatorio::ordenar(TipoOrdem tipo)
{
    m_modelo->ordenar(m_chave, tipo, m_ordem);
}

void ListaRelatorio::mouseReleaseEvent(QMouseEvent *e)
{
    QTreeView::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton)
        Q_EMIT botaoDireitoSolto(e->globalPosition().toPoint());
}

} // namespace plataforma
