#include "platform/listview.h"

#include "platform/formats.h"

#include <QCollator>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace plataforma {

// ---- the column table --------------------------------------------------------------------------

QString tagDoTipo(TipoColuna tipo)
{
    switch (tipo) {
    case TipoColuna::Dinheiro:
    case TipoColuna::Chave:
    case TipoColuna::Identificador:
        return QStringLiteral("1");
    case TipoColuna::Data:
        return QStringLiteral("2");
    default:
        return {};
    }
}

TabelaColunas &TabelaColunas::coluna(TipoColuna tipo, const QString &titulo, double twips, Qt::Alignment a)
{
    m_colunas.push_back(ColunaLista { titulo, twips, a, tagDoTipo(tipo), 0, tipo });
    return *this;
}

std::vector<TipoColuna> TabelaColunas::tipos() const
{
    std::vector<TipoColuna> r;
    for (const ColunaLista &c : m_colunas)
        r.push_back(c.tipo);
    return r;
}

// ---- ModeloLista -------------------------------------------------------------------------------

int ModeloLista::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ordem.size());
}

int ModeloLista::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas.size());
}

QVariant ModeloLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int s = linhaArmazenada(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_dados.formatar(s, c);
    case Qt::ForegroundRole: {
        if (c == 0 && !corPrimeiraCelula)
            return {};
        const QColor k = cor(index.row());
        return k.isValid() ? QVariant(k) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(colunas[size_t(c)].alinhamento | Qt::AlignVCenter);
    case PapelChave:
        return m_dados.chaveLinha(s);
    case PapelValor:
        switch (m_dados.tipo(c)) {
        case TipoColuna::Texto:
        case TipoColuna::Repetido:
            return m_dados.formatar(s, c);
        default:
            return m_dados.numero(s, c);
        }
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
    m_dados.redefinir(tipos());
    m_ordem.clear();
    m_cores.clear();
    endResetModel();
}

std::vector<TipoColuna> ModeloLista::tipos() const
{
    std::vector<TipoColuna> r;
    for (const ColunaLista &c : colunas)
        r.push_back(c.tipo);
    return r;
}

void ModeloLista::definirDados(LinhasTipadas dados)
{
    beginResetModel();
    m_dados = std::move(dados);
    m_ordem.resize(size_t(m_dados.linhas()));
    std::iota(m_ordem.begin(), m_ordem.end(), 0u);
    m_cores.clear();
    m_paleta = { QColor() };
    endResetModel();
}

void ModeloLista::publicar()
{
    const size_t de = m_ordem.size(), ate = size_t(m_dados.linhas());
    if (ate <= de)
        return;
    beginInsertRows({}, int(de), int(ate) - 1);
    m_ordem.resize(ate);
    std::iota(m_ordem.begin() + qsizetype(de), m_ordem.end(), quint32(de));
    endInsertRows();
}

QString ModeloLista::texto(int linhaVista, int coluna) const
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return {};
    return m_dados.formatar(linhaArmazenada(linhaVista), coluna);
}

qint64 ModeloLista::chaveLinha(int linhaVista) const
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return 0;
    return m_dados.chaveLinha(linhaArmazenada(linhaVista));
}

std::vector<qint64> ModeloLista::chavesNumericas(int c, bool data) const
{
    const int n = m_dados.linhas();
    std::vector<qint64> k(size_t(n), 0);
    switch (m_dados.tipo(c)) {
    case TipoColuna::Texto:
        // Free text read as a number or date: once per row, only when a window tags it so.
        for (int l = 0; l < n; ++l) {
            const QString t = m_dados.formatar(l, c);
            k[size_t(l)] = data ? chaveData(t) : chaveNumerica(t);
        }
        break;
    case TipoColuna::Repetido: {
        const TabelaTextos &tab = m_dados.tabela(c);
        std::vector<qint64> porId(tab.tamanho());
        for (quint32 i = 0; i < tab.tamanho(); ++i)
            porId[i] = data ? chaveData(tab.texto(i)) : chaveNumerica(tab.texto(i));
        for (int l = 0; l < n; ++l)
            k[size_t(l)] = porId[m_dados.id(l, c)];
        break;
    }
    default:
        for (int l = 0; l < n; ++l) {
            const qint64 v = m_dados.numero(l, c);
            // Empty amounts sort as zero, as unreadable cells do.
            k[size_t(l)] = v == LinhasTipadas::Vazio ? 0 : v;
        }
        break;
    }
    return k;
}

std::vector<quint32> ModeloLista::chavesTexto(int c) const
{
    const int n = m_dados.linhas();
    QCollator col(fmt::ptBR());
    col.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<quint32> k(size_t(n), 0);
    // Ranks: equal under the collation, equal rank.
    auto ranks = [&](const std::vector<QString> &textos) {
        std::vector<QCollatorSortKey> chaves;
        chaves.reserve(textos.size());
        for (const QString &t : textos)
            chaves.push_back(col.sortKey(t));
        std::vector<quint32> ordem(textos.size());
        std::iota(ordem.begin(), ordem.end(), 0u);
        std::sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) { return chaves[a].compare(chaves[b]) < 0; });
        std::vector<quint32> r(textos.size());
        quint32 rank = 0;
        for (size_t i = 0; i < ordem.size(); ++i) {
            if (i > 0 && chaves[ordem[i - 1]].compare(chaves[ordem[i]]) != 0)
                ++rank;
            r[ordem[i]] = rank;
        }
        return r;
    };
    const TipoColuna tipo = m_dados.tipo(c);
    if (tipo == TipoColuna::Repetido || tipo == TipoColuna::Identificador) {
        const TabelaTextos &tab = m_dados.tabela(c);
        std::vector<QString> textos(tab.tamanho());
        for (quint32 i = 0; i < tab.tamanho(); ++i)
            textos[i] = tab.texto(i);
        const std::vector<quint32> porId = ranks(textos);
        for (int l = 0; l < n; ++l)
            k[size_t(l)] = porId[m_dados.id(l, c)];
    } else {
        std::vector<QString> textos(static_cast<size_t>(n));
        for (int l = 0; l < n; ++l)
            textos[size_t(l)] = m_dados.formatar(l, c);
        k = ranks(textos);
    }
    return k;
}

void ModeloLista::ordenar(int coluna, Qt::SortOrder ordem)
{
    const size_t n = m_ordem.size();
    if (n < 2 || coluna < 0 || coluna >= columnCount())
        return;
    const QString tag = colunas[size_t(coluna)].tag.toLower();
    const TipoColuna tipo = m_dados.tipo(coluna);
    const bool textual = tipo == TipoColuna::Texto || tipo == TipoColuna::Repetido || tipo == TipoColuna::Identificador;
    std::vector<qint64> chaves;
    if (tag == QStringLiteral("1") || tag == QStringLiteral("2") || !textual) {
        chaves = chavesNumericas(coluna, tag == QStringLiteral("2"));
    } else {
        const std::vector<quint32> r = chavesTexto(coluna);
        chaves.assign(r.begin(), r.end());
    }
    // (key, place in the current order) pairs: sorting them is a stable sort of the rows.
    struct Par
    {
        qint64 chave;
        quint32 lugar;
    };
    std::vector<Par> pares(n);
    for (size_t i = 0; i < n; ++i)
        pares[i] = { chaves[m_ordem[i]], quint32(i) };
    if (ordem == Qt::DescendingOrder)
        std::sort(pares.begin(), pares.end(),
            [](const Par &a, const Par &b) { return a.chave != b.chave ? a.chave > b.chave : a.lugar < b.lugar; });
    else
        std::sort(pares.begin(), pares.end(),
            [](const Par &a, const Par &b) { return a.chave != b.chave ? a.chave < b.chave : a.lugar < b.lugar; });

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<quint32> novaPosicao(n); // old view row -> new view row
    std::vector<quint32> nova(n);
    for (size_t i = 0; i < n; ++i) {
        novaPosicao[pares[i].lugar] = quint32(i);
        nova[i] = m_ordem[pares[i].lugar];
    }
    m_ordem = std::move(nova);
    const QModelIndexList antigos = persistentIndexList();
    QModelIndexList novos;
    novos.reserve(antigos.size());
    for (const QModelIndex &i : antigos)
        novos << index(int(novaPosicao[size_t(i.row())]), i.column());
    changePersistentIndexList(antigos, novos);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeloLista::definirCores(std::vector<quint8> indices, QList<QColor> paleta)
{
    m_cores = std::move(indices);
    m_paleta = std::move(paleta);
    if (m_paleta.isEmpty())
        m_paleta << QColor();
    m_paleta[0] = QColor();
    linhasMudaram(0, rowCount() - 1);
}

QColor ModeloLista::cor(int linhaVista) const
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return {};
    const size_t s = m_ordem[size_t(linhaVista)];
    const quint8 i = s < m_cores.size() ? m_cores[s] : 0;
    return i < m_paleta.size() ? m_paleta.at(i) : QColor();
}

quint8 ModeloLista::indicePaleta(const QColor &c)
{
    if (!c.isValid())
        return 0;
    const qsizetype i = m_paleta.indexOf(c);
    if (i >= 0)
        return quint8(i);
    if (m_paleta.size() >= 256)
        return 0;
    m_paleta << c;
    return quint8(m_paleta.size() - 1);
}

void ModeloLista::definirCor(int linhaVista, const QColor &c)
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return;
    if (m_cores.size() < size_t(m_dados.linhas()))
        m_cores.resize(size_t(m_dados.linhas()), 0);
    m_cores[m_ordem[size_t(linhaVista)]] = indicePaleta(c);
}

void ModeloLista::cabecalhoMudou(int coluna)
{
    Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloLista::linhasMudaram(int de, int ate)
{
    if (de > ate || columnCount() == 0)
        return;
    Q_EMIT dataChanged(index(de, 0), index(ate, columnCount() - 1), { Qt::ForegroundRole });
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

// A text cell read into the column's kind.
void escreverCelula(LinhasTipadas &d, int c, const QString &t)
{
    switch (d.tipo(c)) {
    case TipoColuna::Texto:
        d.texto(c, t);
        break;
    case TipoColuna::Repetido:
        d.repetido(c, t);
        break;
    case TipoColuna::Dinheiro:
        d.dinheiro(c, t.trimmed().isEmpty() ? std::nullopt : fmt::lerNumero(t));
        break;
    case TipoColuna::Data:
        d.data(c, fmt::lerData(t), t);
        break;
    case TipoColuna::Chave:
        d.chave(c, t.toLongLong());
        break;
    case TipoColuna::Identificador:
        d.identificador(c, t);
        break;
    }
}

void escreverLinha(LinhasTipadas &d, const QStringList &celulas, const QVariant &dado)
{
    for (int c = 0; c < d.colunas(); ++c)
        escreverCelula(d, c, c < celulas.size() ? celulas.at(c) : QString());
    d.fecharLinha(dado.toLongLong());
}
} // namespace

ListaRelatorio::ListaRelatorio(QWidget *parent)
    : QTableView(parent)
    , m_modelo(new ModeloLista(this))
{
    setModel(m_modelo);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    ajustarAlturaLinhas();
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setHighlightSections(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header pictures: sort arrows in the places the windows name (8/9, 9/10, 10/11).
    QList<QIcon> imagens;
    for (int i = 1; i <= 11; ++i)
        imagens << ((i == 8 || i == 10) ? seta(true) : (i == 9 || i == 11) ? seta(false) : QIcon());
    m_modelo->imagensCabecalho = imagens;
    connect(
        header(), &QHeaderView::sectionClicked, this, [this](int logical) { Q_EMIT cabecalhoClicado(logical + 1); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Q_EMIT duploClique(i.row());
    });
}

void ListaRelatorio::ajustarAlturaLinhas()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ListaRelatorio::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        ajustarAlturaLinhas();
}

void ListaRelatorio::definirColunas(const TabelaColunas &tabela)
{
    m_modelo->redefinirColunas(tabela.colunas());
    aplicarLarguras();
}

void ListaRelatorio::adicionarColuna(
    const QString &titulo, double larguraTwips, Qt::Alignment alinhamento, const QString &tag)
{
    auto c = m_modelo->colunas;
    const TipoColuna tipo = tag == QStringLiteral("1") ? TipoColuna::Identificador
        : tag == QStringLiteral("2")                   ? TipoColuna::Data
                                                       : TipoColuna::Repetido;
    c.push_back(ColunaLista { titulo, larguraTwips, alinhamento, tag, 0, tipo });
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
    // An unchanged picture tells the header nothing: a sort sets every column's.
    if (i < 0 || i >= numeroColunas() || m_modelo->colunas[size_t(i)].icone == icone)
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
    m_modelo->definirDados(LinhasTipadas(m_modelo->tipos()));
}

void ListaRelatorio::definirDados(LinhasTipadas dados)
{
    m_modelo->definirDados(std::move(dados));
    if (m_ordenada)
        ordenar();
}

int ListaRelatorio::adicionarLinha(const QStringList &celulas, const QColor &cor, const QVariant &dado)
{
    escreverLinha(m_modelo->dadosParaAcrescentar(), celulas, dado);
    m_modelo->publicar();
    const int l = numeroLinhas() - 1;
    if (cor.isValid())
        m_modelo->definirCor(l, cor);
    return l;
}

void ListaRelatorio::definirLinhas(const std::vector<LinhaLista> &linhas)
{
    LinhasTipadas d(m_modelo->tipos());
    d.reservar(linhas.size());
    for (const LinhaLista &l : linhas)
        escreverLinha(d, l.celulas, l.dado);
    m_modelo->definirDados(std::move(d));
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].cor.isValid())
            m_modelo->definirCor(int(i), linhas[i].cor);
    if (m_ordenada)
        ordenar();
}

int ListaRelatorio::numeroLinhas() const
{
    return m_modelo->rowCount();
}

LinhaLista ListaRelatorio::linha(int i) const
{
    LinhaLista r;
    if (i < 0 || i >= numeroLinhas())
        return r;
    for (int c = 0; c < numeroColunas(); ++c)
        r.celulas << texto(i, c);
    r.cor = corLinha(i);
    r.dado = chaveLinha(i);
    return r;
}

QString ListaRelatorio::texto(int l, int c) const
{
    return m_modelo->texto(l, c);
}

qint64 ListaRelatorio::chaveLinha(int l) const
{
    return m_modelo->chaveLinha(l);
}

QColor ListaRelatorio::corLinha(int l) const
{
    return m_modelo->cor(l);
}

void ListaRelatorio::definirCorLinha(int l, const QColor &cor, bool avisar)
{
    if (l < 0 || l >= numeroLinhas())
        return;
    m_modelo->definirCor(l, cor);
    if (avisar)
        m_modelo->linhasMudaram(l, l);
}

void ListaRelatorio::definirCorPrimeiraCelula(bool sim)
{
    m_modelo->corPrimeiraCelula = sim;
}

void ListaRelatorio::atualizarTudo()
{
    m_modelo->linhasMudaram(0, numeroLinhas() - 1);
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
        ordenar();
}

void ListaRelatorio::ordenar()
{
    m_modelo->ordenar(m_chave, m_ordem);
}

void ListaRelatorio::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton)
        Q_EMIT botaoDireitoSolto(e->globalPosition().toPoint());
}

} // namespace plataforma
