#include "platform/listview.h"

#include "platform/formats.h"
#include "platform/forms.h"
#include "platform/larguradata.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace plataforma {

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

void escreverLinha(LinhasTipadas &d, const QStringList &celulas, const QVariant &dado)
{
    for (int c = 0; c < d.colunas(); ++c)
        d.celula(c, c < celulas.size() ? celulas.at(c) : QString());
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
    // Every way rows arrive (a reset, rows appended by a load) measures the amounts they bring.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { medirFiguras(true); });
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this] { medirFiguras(false); });
    // A list read again after an action on a row keeps the user's place.
    connect(m_modelo, &ModeloLista::linhasVaoMudar, this, &ListaRelatorio::guardarLugar);
    connect(m_modelo, &ModeloLista::linhasCompletas, this, &ListaRelatorio::voltarAoLugar);
}

void ListaRelatorio::ajustarAlturaLinhas()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ListaRelatorio::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        ajustarAlturaLinhas();
        medirFiguras(true);
        // Date columns follow the font's digits.
        for (int c = 0; c < numeroColunas(); ++c) {
            const int atual = header()->sectionSize(c);
            if (atual > 0 && coluna(c).tipo == TipoColuna::Data && atual < larguraData())
                header()->resizeSection(c, larguraData());
        }
    }
}

int ListaRelatorio::margensTexto() const
{
    // The text's margins inside the cell, as the item view's style draws it.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
}

int ListaRelatorio::larguraData() const
{
    // No day is cut to "16/12/2…".
    return larguraDataInteira(QFontMetrics(font())) + margensTexto();
}

int ListaRelatorio::larguraPixels(int coluna, double twips) const
{
    int px = fmt::twipsParaPixels(twips);
    // A column hidden at width 0 stays hidden.
    if (px <= 0 || coluna < 0 || coluna >= numeroColunas())
        return px;
    if (this->coluna(coluna).tipo == TipoColuna::Data)
        px = std::max(px, larguraData());
    if (size_t(coluna) < m_larguraFiguras.size())
        px = std::max(px, m_larguraFiguras[size_t(coluna)]);
    return px;
}

void ListaRelatorio::medirFiguras(bool tudo)
{
    const LinhasTipadas &d = m_modelo->dados();
    const int n = d.linhas();
    if (tudo || m_larguraFiguras.size() != size_t(numeroColunas()) || m_linhasMedidas > n) {
        m_larguraFiguras.assign(size_t(numeroColunas()), 0);
        m_linhasMedidas = 0;
    }
    if (m_linhasMedidas == n)
        return;
    const QFontMetrics fm(font());
    const int margens = margensTexto();
    // The widest amount is the largest or the smallest (its sign) after the widest prefix: two
    // texts measured, not one per row.
    const auto larguraDinheiro = [&](int c) {
        qint64 maior = LinhasTipadas::Vazio, menor = LinhasTipadas::Vazio;
        for (int l = m_linhasMedidas; l < n; ++l) {
            const qint64 v = d.numero(l, c);
            if (v == LinhasTipadas::Vazio)
                continue;
            if (maior == LinhasTipadas::Vazio || v > maior)
                maior = v;
            if (menor == LinhasTipadas::Vazio || v < menor)
                menor = v;
        }
        int prefixo = 0;
        const TabelaTextos &prefixos = d.tabela(c);
        for (quint32 i = 0; i < prefixos.tamanho(); ++i)
            prefixo = std::max(prefixo, fm.horizontalAdvance(prefixos.texto(i) + u' '));
        int valor = 0;
        for (const qint64 v : { maior, menor })
            if (v != LinhasTipadas::Vazio)
                valor = std::max(valor, fm.horizontalAdvance(fmt::valor(Dinheiro::deDezMilesimos(v))));
        return valor == 0 && prefixo == 0 ? 0 : prefixo + valor;
    };
    // Figures written as text: each text's width reckoned from its characters' (each measured
    // once), then the widest few measured whole, so that a summary of thousands of rows costs
    // little.
    const auto larguraTextos = [&](int c) {
        QHash<char16_t, int> avancos;
        std::vector<std::pair<int, int>> estimadas; // reckoned width, row
        int maior = 0;
        for (int l = m_linhasMedidas; l < n; ++l) {
            int e = 0;
            for (const QChar ch : d.formatar(l, c)) {
                auto it = avancos.constFind(ch.unicode());
                if (it == avancos.cend())
                    it = avancos.insert(ch.unicode(), fm.horizontalAdvance(ch));
                e += *it;
            }
            estimadas.emplace_back(e, l);
            maior = std::max(maior, e);
        }
        // Kerning moves a text's width from the sum of its characters' by a pixel or two.
        constexpr int Folga = 4, Medidas = 32;
        int r = maior, medidas = 0;
        for (const auto &[e, l] : estimadas)
            if (e >= maior - Folga && medidas++ < Medidas)
                r = std::max(r, fm.horizontalAdvance(d.formatar(l, c)));
        return r;
    };
    for (int c = 0; c < numeroColunas(); ++c) {
        const int texto = d.tipo(c) == TipoColuna::Dinheiro ? larguraDinheiro(c)
            : coluna(c).inteira                             ? larguraTextos(c)
                                                            : 0;
        if (texto == 0)
            continue;
        const int precisa = texto + margens;
        int &largura = m_larguraFiguras[size_t(c)];
        if (precisa <= largura)
            continue;
        largura = precisa;
        const int atual = header()->sectionSize(c);
        if (atual > 0 && atual < largura)
            header()->resizeSection(c, largura);
    }
    m_linhasMedidas = n;
}

void ListaRelatorio::definirColunas(const TabelaColunas &tabela)
{
    // Other columns, another list: no place in it to keep.
    m_lugar.reset();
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
    c.push_back(ColunaLista { titulo, larguraTwips, alinhamento, tag, 0, tipo, {} });
    m_lugar.reset();
    m_modelo->redefinirColunas(std::move(c));
    aplicarLarguras();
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
    header()->resizeSection(i, larguraPixels(i, twips));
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
        header()->resizeSection(i, larguraPixels(i, coluna(i).larguraTwips));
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
    // Laid out now rather than at the next pass of the event loop, after the paint that shows the
    // rows: that would cost a second paint.
    executeDelayedItemsLayout();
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
    executeDelayedItemsLayout();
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
    m_lugar.reset();
    if (l < 0 || l >= numeroLinhas())
        return;
    const auto flags = (sim ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    selectionModel()->select(m_modelo->index(l, 0), flags);
    if (sim)
        selectionModel()->setCurrentIndex(m_modelo->index(l, 0), QItemSelectionModel::NoUpdate);
}

void ListaRelatorio::limparSelecao()
{
    m_lugar.reset();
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

void ListaRelatorio::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    // The rows are on screen: what a header click's scratch memory still lacks (a load that
    // never waited wrote none of it) is written now, while the user looks at them.
    if (!m_preparando && !m_modelo->ordemPreparada()) {
        m_preparando = true;
        QTimer::singleShot(0, this, [this] {
            m_preparando = false;
            m_modelo->prepararOrdem();
        });
    }
}

void ListaRelatorio::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton) {
        Q_EMIT botaoDireitoSolto(e->globalPosition().toPoint());
        pedirMenu(e->globalPosition().toPoint(), false);
    }
}

void ListaRelatorio::guardarLugar()
{
    if (m_lugar || numeroLinhas() == 0)
        return;
    const QModelIndex atual = currentIndex();
    // The selected rows as runs of rows, in order.
    std::vector<std::pair<int, int>> faixas;
    for (const QItemSelectionRange &f : selectionModel()->selection())
        faixas.emplace_back(f.top(), f.bottom());
    std::sort(faixas.begin(), faixas.end());
    if (!atual.isValid() && faixas.empty())
        return;
    const int linha = atual.isValid() ? atual.row() : faixas.front().first;
    Lugar l;
    l.atual = chaveLinha(linha);
    l.atualSelecionada = selectionModel()->isRowSelected(linha, {});
    l.coluna = atual.isValid() ? atual.column() : -1;
    for (const auto &[de, ate] : faixas)
        for (int r = de; r <= ate; ++r)
            if (const qint64 k = chaveLinha(r))
                l.selecionadas.push_back(k);
    std::sort(l.selecionadas.begin(), l.selecionadas.end());
    l.selecionadas.erase(std::unique(l.selecionadas.begin(), l.selecionadas.end()), l.selecionadas.end());
    // The nearest rows left out of the selection, on either side (a removal takes the selected ones).
    constexpr int Vizinhas = 8;
    const int n = numeroLinhas();
    for (const int passo : { 1, -1 }) {
        int achadas = 0;
        for (int r = linha + passo; r >= 0 && r < n && achadas < Vizinhas; r += passo) {
            const auto f = std::find_if(
                faixas.begin(), faixas.end(), [r](const auto &faixa) { return faixa.first <= r && r <= faixa.second; });
            if (f != faixas.end()) {
                r = passo > 0 ? f->second : f->first;
                continue;
            }
            if (const qint64 k = chaveLinha(r)) {
                l.vizinhas.push_back(k);
                ++achadas;
            }
        }
    }
    if (l.atual == 0 && l.selecionadas.empty())
        return;
    m_lugar = std::move(l);
}

void ListaRelatorio::voltarAoLugar()
{
    const int n = numeroLinhas();
    if (!m_lugar || n == 0)
        return;
    const Lugar l = std::move(*m_lugar);
    m_lugar.reset();
    int atual = -1;
    int vizinha = -1;
    size_t melhorVizinha = l.vizinhas.size(); // the place among l.vizinhas of the one found
    QItemSelection escolhidas;
    int inicio = -1; // the run of selected rows being read
    const auto fecharFaixa = [&](int ate) {
        if (inicio >= 0)
            escolhidas.select(m_modelo->index(inicio, 0), m_modelo->index(ate, 0));
        inicio = -1;
    };
    for (int r = 0; r < n; ++r) {
        const qint64 k = chaveLinha(r);
        if (k != 0 && std::binary_search(l.selecionadas.begin(), l.selecionadas.end(), k)) {
            if (inicio < 0)
                inicio = r;
        } else {
            fecharFaixa(r - 1);
        }
        if (k == 0)
            continue;
        if (atual < 0 && k == l.atual)
            atual = r;
        for (size_t v = 0; v < melhorVizinha; ++v)
            if (l.vizinhas[v] == k) {
                vizinha = r;
                melhorVizinha = v;
                break;
            }
    }
    fecharFaixa(n - 1);
    bool selecionarAtual = l.atualSelecionada;
    if (atual < 0) {
        // Gone: the row that comes into its place is chosen as it was.
        atual = vizinha;
        selecionarAtual = l.atualSelecionada && m_substitutaSelecionada;
    }
    if (atual < 0 && !escolhidas.isEmpty()) {
        atual = escolhidas.first().top();
        selecionarAtual = false;
    }
    if (atual < 0)
        return;
    if (selecionarAtual && !escolhidas.contains(m_modelo->index(atual, 0)))
        escolhidas.select(m_modelo->index(atual, 0), m_modelo->index(atual, 0));
    selectionModel()->select(escolhidas, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // On a column shown: never the hidden key's.
    const int coluna = colunaMostrada(l.coluna >= 0 ? l.coluna : header()->logicalIndex(0), 1);
    selectionModel()->setCurrentIndex(m_modelo->index(atual, std::max(coluna, 0)), QItemSelectionModel::NoUpdate);
    // On screen where it sorts once its loader is done: a sort may follow the rows.
    QTimer::singleShot(0, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
}

void ListaRelatorio::mousePressEvent(QMouseEvent *e)
{
    // The user's choice, made while the rows are read again, is the place from now on.
    m_lugar.reset();
    QTableView::mousePressEvent(e);
}

void ListaRelatorio::keyPressEvent(QKeyEvent *e)
{
    m_lugar.reset();
    const bool menu = (e->key() == Qt::Key_Menu && e->modifiers() == Qt::NoModifier)
        || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
    if (!menu) {
        QTableView::keyPressEvent(e);
        return;
    }
    e->accept();
    escolherLinhaAtual();
    pedirMenu(pontoDoMenu(), true);
}

void ListaRelatorio::definirMenu(std::function<QMenu *()> menu)
{
    m_menu = std::move(menu);
}

void ListaRelatorio::pedirMenu(const QPoint &global, bool peloTeclado)
{
    Q_EMIT menuPedido(global);
    QMenu *menu = m_menu ? m_menu() : nullptr;
    if (menu && !menu->isEmpty())
        forms::abrirMenu(menu, global, peloTeclado);
}

void ListaRelatorio::escolherLinhaAtual()
{
    // The menu is for the row the focus is on, chosen as the right button chooses the row under it.
    const QModelIndex i = currentIndex();
    if (i.isValid() && !selectionModel()->isRowSelected(i.row(), {}))
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListaRelatorio::colunaMostrada(int coluna, int direcao) const
{
    const QHeaderView *h = header();
    const auto mostrada = [h](int logica) { return !h->isSectionHidden(logica) && h->sectionSize(logica) > 0; };
    const int inicio = coluna >= 0 ? h->visualIndex(coluna) : 0;
    for (const int d : { direcao, -direcao })
        for (int v = inicio; v >= 0 && v < h->count(); v += d)
            if (mostrada(h->logicalIndex(v)))
                return h->logicalIndex(v);
    return -1;
}

void ListaRelatorio::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    // A click puts the row under it current itself.
    if (e->reason() == Qt::MouseFocusReason || numeroLinhas() == 0)
        return;
    const bool teclado = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason
        || e->reason() == Qt::ShortcutFocusReason;
    const QModelIndex atual = currentIndex();
    int linha = atual.isValid() ? atual.row() : 0;
    bool selecionar = false;
    // Entered from the keyboard, the list is on the row chosen, else on its first one, chosen; the
    // focus given back by the window (its opening, a menu closed) chooses nothing.
    if (teclado && !selectionModel()->isRowSelected(linha, {})) {
        const QModelIndexList escolhidas = selectionModel()->selectedRows();
        linha = escolhidas.isEmpty() ? 0 : std::min_element(escolhidas.begin(), escolhidas.end())->row();
        selecionar = escolhidas.isEmpty();
    }
    // Never on a hidden column (the key's): a screen reader would read the hidden code.
    const int coluna = colunaMostrada(atual.isValid() ? atual.column() : header()->logicalIndex(0), 1);
    if (coluna < 0)
        return;
    const QModelIndex i = m_modelo->index(linha, coluna);
    if (i == atual && !selecionar)
        return;
    // The rows stay where the user left them unless the keyboard moved to one.
    const bool rolar = hasAutoScroll();
    setAutoScroll(teclado);
    selectionModel()->setCurrentIndex(i,
        selecionar ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    setAutoScroll(rolar);
}

QModelIndex ListaRelatorio::moveCursor(CursorAction acao, Qt::KeyboardModifiers mod)
{
    const QModelIndex i = QTableView::moveCursor(acao, mod);
    if (!i.isValid())
        return i;
    // A hidden column (a key at width 0) is passed over: to the left of the first column shown the
    // cursor stays on it.
    const int direcao = (acao == MoveLeft || acao == MoveEnd || acao == MovePrevious) ? -1 : 1;
    const int coluna = colunaMostrada(i.column(), direcao);
    return coluna < 0 || coluna == i.column() ? i : m_modelo->index(i.row(), coluna);
}

QItemSelectionModel::SelectionFlags ListaRelatorio::selectionCommand(const QModelIndex &i, const QEvent *e) const
{
    // Ctrl+Home and Ctrl+End go to the first and the last row and choose it, as Home and End; Ctrl
    // with the other keys moves the focus alone, to choose rows apart with Ctrl+Space.
    if (e && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<const QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Home || k->key() == Qt::Key_End)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableView::selectionCommand(i, e);
}

void ListaRelatorio::contextMenuEvent(QContextMenuEvent *e)
{
    // The mouse's menu comes with the button's release. One the window system makes of the Menu
    // key comes before the key itself, which then reaches the menu open, not the list: either way
    // the menu opens once. A screen reader's "show menu" comes as one of these too.
    if (e->reason() == QContextMenuEvent::Mouse) {
        e->ignore();
        return;
    }
    e->accept();
    escolherLinhaAtual();
    pedirMenu(pontoDoMenu(), true);
}

QPoint ListaRelatorio::pontoDoMenu() const
{
    QModelIndex i = currentIndex();
    // The row the focus is on when it is selected, else the first selected (never each selected
    // row listed: a whole list may be selected).
    if (!i.isValid() || !selectionModel()->isRowSelected(i.row(), {})) {
        const QItemSelection sel = selectionModel()->selection();
        if (!sel.isEmpty())
            i = model()->index(sel.first().top(), 0);
    }
    if (i.isValid()) {
        // The first column shown, in the row.
        const int coluna = horizontalHeader()->logicalIndexAt(0);
        const QModelIndex celula = model()->index(i.row(), coluna >= 0 ? coluna : i.column());
        const QRect r = visualRect(celula);
        if (r.isValid() && viewport()->rect().intersects(r))
            return viewport()->mapToGlobal(QPoint(r.left() + r.height() / 2, r.bottom()));
    }
    return viewport()->mapToGlobal(QPoint(0, 0));
}

} // namespace plataforma
