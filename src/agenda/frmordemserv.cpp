/*
 * Assembles a service order in memory and prints it. The text boxes hold the company and the
 * customer, while m_produtos and m_servicos hold the items that the two tabs list. Items arrive
 * from two dialogs built on DialogoItemOrdem, which check their input and then call
 * adicionarProduto or adicionarServico on the order window. Each change is made in the vector
 * first and the list is then filled again from it, so the lists are never edited directly.
 * Imprimir passes on what ordem() collects from the boxes and the vectors.
 */
#include "agenda/frmordemserv.h"

#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace agenda {

using namespace plataforma;
using namespace nucleo;

namespace {

// Created once, on the first call. Headers and rows are both taken from this description, so the
// order of these calls is the order of the columns on screen.
const ColunasDe<ProdutoOrdem> &colunasProdutos()
{
    static const ColunasDe<ProdutoOrdem> c
        = ColunasDe<ProdutoOrdem>()
              .texto(QStringLiteral("Nome do produto"), 2300, &ProdutoOrdem::nome)
              .texto(QStringLiteral("Marca"), 1400, &ProdutoOrdem::marca)
              .texto(QStringLiteral("Modelo"), 1400, &ProdutoOrdem::modelo)
              .texto(QStringLiteral("Nº de serie"), 1400, &ProdutoOrdem::serie)
              .texto(QStringLiteral("Descrição"), 2500, &ProdutoOrdem::descricao)
              .dinheiro(QStringLiteral("Valor"), 1300, &ProdutoOrdem::valor, Qt::AlignRight);
    return c;
}

const ColunasDe<ServicoOrdem> &colunasServicos()
{
    static const ColunasDe<ServicoOrdem> c
        = ColunasDe<ServicoOrdem>()
              .texto(QStringLiteral("Tipo de serviço"), 3000, &ServicoOrdem::tipo)
              .texto(QStringLiteral("Descrição"), 5000, &ServicoOrdem::descricao)
              .dinheiro(QStringLiteral("Valor"), 1300, &ServicoOrdem::valor, Qt::AlignRight);
    return c;
}

// The old selection is cleared first so that only the last row ends up selected. Rows count from
// 0: with 3 rows, row 2 is chosen. An empty list returns early, since n - 1 would be -1.
void selecionarUltima(ListaRelatorio *lista)
{
    const int n = lista->numeroLinhas();
    if (n == 0)
        return;
    lista->limparSelecao();
    lista->selecionar(n - 1);
}

} // namespace

frmordemserv::frmordemserv()
{
    setObjectName(QStringLiteral("frmordemserv"));
    montar();
    AplicarFundo(this);
}

void frmordemserv::montar()
{
    setWindowTitle(QStringLiteral("ORDEM DE SERVIÇO"));

    auto caixa = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        LimparTexto(e);
        return e;
    };
    txtempresa = caixa("txtempresa");
    txtendereco = caixa("txtendereco");
    txttel = caixa("txttel");
    txtcliente = caixa("txtcliente");

    FormularioRotulado empresa(this);
    empresa.linha(QStringLiteral("Nome da empresa:"), txtempresa);
    empresa.linha(QStringLiteral("Endereço:"), txtendereco);
    // The telephone box is about half as wide as the others.
    auto *telefone = new QWidget(this);
    telefone->setObjectName(QStringLiteral("telefone"));
    auto *lt = new QHBoxLayout(telefone);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(txttel, 1);
    lt->addStretch(1);
    // The form receives the wrapper widget here, so the label is then tied to txttel itself, the
    // box that can take typing.
    QLabel *rotuloTel = empresa.linha(QStringLiteral("Telefone:"), telefone);
    Rotular(rotuloTel, txttel);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    empresa.linhaInteira(Line1);
    empresa.linha(QStringLiteral("Nome do cliente:"), txtcliente);

    lstprodutos = new ListaRelatorio(this);
    lstprodutos->setObjectName(QStringLiteral("lstprodutos"));
    lstprodutos->setAccessibleName(QStringLiteral("Lista de produtos"));
    // The remove methods use only the first selected row, which fits a list where no more than one
    // can be selected.
    lstprodutos->setSelectionMode(QAbstractItemView::SingleSelection);
    lstprodutos->definirColunas(colunasProdutos().tabela());
    lstservicos = new ListaRelatorio(this);
    lstservicos->setObjectName(QStringLiteral("lstservicos"));
    lstservicos->setAccessibleName(QStringLiteral("Lista de serviços"));
    lstservicos->setSelectionMode(QAbstractItemView::SingleSelection);
    lstservicos->definirColunas(colunasServicos().tabela());
    // The headers do not react to clicks, so the user cannot reorder the items by clicking a
    // column.
    for (ListaRelatorio *l : { lstprodutos, lstservicos })
        l->header()->setSectionsClickable(false);

    cmdadpro = NovoBotao(this, QStringLiteral("cmdadpro"), QStringLiteral("Adicionar produto"));
    cmdrempro = NovoBotao(this, QStringLiteral("cmdrempro"), QStringLiteral("Remover produto"));
    cmdprodtudo = NovoBotao(this, QStringLiteral("cmdprodtudo"), QStringLiteral("Remover tudo"));
    cmdadserv = NovoBotao(this, QStringLiteral("cmdadserv"), QStringLiteral("Adicionar serviço"));
    cmdremserv = NovoBotao(this, QStringLiteral("cmdremserv"), QStringLiteral("Remover serviço"));
    cmd = NovoBotao(this, QStringLiteral("cmd"), QStringLiteral("Remover tudo"));
    // Two buttons read "Remover tudo": the screen reader tells them apart.
    cmdprodtudo->setAccessibleName(QStringLiteral("Remover todos os produtos"));
    cmd->setAccessibleName(QStringLiteral("Remover todos os serviços"));
    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir ordem de serviço"));
    cmdimprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair"));

    // Makes one tab page: the list above, its buttons in a row below, pushed left by the stretch.
    // The page starts without a parent and addTab gives it one. The list and buttons were created
    // as children of the window, and joining the page's layouts makes them children of the page;
    // the member pointers stay valid.
    auto aba = [](ListaRelatorio *lista, std::initializer_list<QPushButton *> botoes) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(lista, 1);
        auto *b = new QHBoxLayout;
        for (QPushButton *p : botoes)
            b->addWidget(p);
        b->addStretch(1);
        l->addLayout(b);
        return w;
    };
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    QWidget *abaProdutos = aba(lstprodutos, { cmdadpro, cmdrempro, cmdprodtudo });
    abaProdutos->setObjectName(QStringLiteral("abaprodutos"));
    QWidget *abaServicos = aba(lstservicos, { cmdadserv, cmdremserv, cmd });
    abaServicos->setObjectName(QStringLiteral("abaservicos"));
    XTab1->addTab(abaProdutos, QStringLiteral("Controle de Produtos"));
    XTab1->addTab(abaServicos, QStringLiteral("Controle de Serviços"));
    // Tabs count from 0, so the window opens on the services.
    XTab1->setCurrentIndex(1);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(empresa.grade());
    raiz->addWidget(XTab1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdimprimir);
    botoes->addStretch(1);
    botoes->addWidget(cmdsair);
    raiz->addLayout(botoes);

    resize(760, 560);
    setFixedSize(size());

    // The item dialogs are not modal, so the order window stays usable while one is open. They are
    // given no pointer to it and look it up by type when they add their row.
    connect(cmdadpro, &QPushButton::clicked, this, [] { forms::mostrar<frmcadprodorc>(); });
    connect(cmdadserv, &QPushButton::clicked, this, [] { forms::mostrar<frmcadservord>(); });
    connect(cmdrempro, &QPushButton::clicked, this, &frmordemserv::removerProduto);
    connect(cmdremserv, &QPushButton::clicked, this, &frmordemserv::removerServico);
    connect(cmdprodtudo, &QPushButton::clicked, this, &frmordemserv::removerProdutos);
    connect(cmd, &QPushButton::clicked, this, &frmordemserv::removerServicos);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmordemserv::Imprimir);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

// Replaces the whole content of the list with the vector. It has to run after every change to
// m_produtos, because the row positions used by removerProduto are only right while both agree.
void frmordemserv::mostrarProdutos()
{
    lstprodutos->definirDados(colunasProdutos().linhas(m_produtos));
}

void frmordemserv::mostrarServicos()
{
    lstservicos->definirDados(colunasServicos().linhas(m_servicos));
}

// The new product goes to the end of the vector, so it is also the last one handed to the list.
void frmordemserv::adicionarProduto(const ProdutoOrdem &p)
{
    m_produtos.push_back(p);
    mostrarProdutos();
}

void frmordemserv::adicionarServico(const ServicoOrdem &s)
{
    m_servicos.push_back(s);
    mostrarServicos();
}

// Does nothing without a selection. The selected row of the view is first translated by
// linhaArmazenada into its position in the stored data, which is the index in m_produtos. Erasing
// stored position 1 of 4 moves items 2 and 3 down to 1 and 2, so the list must be filled again
// before another removal.
void frmordemserv::removerProduto()
{
    const QList<int> sel = lstprodutos->linhasSelecionadas();
    if (sel.isEmpty())
        return;
    m_produtos.erase(m_produtos.begin() + lstprodutos->modelo()->linhaArmazenada(sel.first()));
    mostrarProdutos();
}

// Works on m_servicos as removerProduto does on the products. The position must be looked up
// before the erase, while list and vector still match.
void frmordemserv::removerServico()
{
    const QList<int> sel = lstservicos->linhasSelecionadas();
    if (sel.isEmpty())
        return;
    m_servicos.erase(m_servicos.begin() + lstservicos->modelo()->linhaArmazenada(sel.first()));
    mostrarServicos();
}

// Empties the vector at once, without asking, whatever is selected; the services are untouched.
void frmordemserv::removerProdutos()
{
    m_produtos.clear();
    mostrarProdutos();
}

void frmordemserv::removerServicos()
{
    m_servicos.clear();
    mostrarServicos();
}

// The braces fill OrdemServico by position. The first four values are all texts, so swapping two
// of them would still compile and would print them in each other's place.
OrdemServico frmordemserv::ordem() const
{
    return { txtempresa->text(), txtendereco->text(), txttel->text(), txtcliente->text(), m_produtos, m_servicos };
}

// When ImprimirOrdemServico returns false, the selections are left as they were.
void frmordemserv::Imprimir()
{
    if (!ImprimirOrdemServico(ordem()))
        return;
    // As after walking the rows to print them: the last row of each list stays selected.
    selecionarUltima(lstprodutos);
    selecionarUltima(lstservicos);
}

// ---- the item dialogs ------------------------------------------------------------------------------

DialogoItemOrdem::DialogoItemOrdem(const QString &nome, const QString &titulo, const QString &cabecalho)
{
    // Creates what both dialogs share but lays nothing out. The derived constructor adds its own
    // boxes and then calls montar, which places them all. The add button is connected there too,
    // because each dialog builds a different item.
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(false);
    lbltitulo = NovoRotulo(this, QStringLiteral("lbltitulo"), cabecalho);
    // The font is copied, changed and set again, since the one returned by font() cannot be
    // modified in place.
    QFont f = lbltitulo->font();
    f.setBold(true);
    lbltitulo->setFont(f);
    txtnome = novaCaixa(QStringLiteral("txtnome"));
    txtdescricao = novaCaixa(QStringLiteral("txtdescricao"));
    txtvalor = new CaixaValor(this);
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    // Room for the largest amount, "999.999.999.999,99".
    txtvalor->setMinimumWidth(txtvalor->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999,99")) + 16);
    cmdadicionar = NovoBotao(this, QStringLiteral("cmdadicionar"), QStringLiteral("Adicionar"));
    cmdcancelar = NovoBotao(this, QStringLiteral("cmdcancelar"), QStringLiteral("Cancelar"));
    // Cancelling only closes the dialog; nothing reaches the order, because items are handed over
    // in adicionar alone.
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    AplicarFundo(this);
}

// Also used by the derived constructors for their extra boxes, so all text boxes start with the
// same minimum width.
QLineEdit *DialogoItemOrdem::novaCaixa(const QString &nome)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMinimumWidth(280);
    LimparTexto(e);
    return e;
}

// Places the boxes in the order given, always followed by the value and the buttons. Call it once,
// at the end of building: it installs the dialog's layout, and Qt does not replace a layout that a
// widget already has.
void DialogoItemOrdem::montar(const std::vector<std::pair<QString, QLineEdit *>> &campos)
{
    FormularioRotulado form(this);
    for (const auto &[rotulo, caixa] : campos)
        form.linha(rotulo, caixa);
    // The value box is narrower than the others.
    auto *valor = new QWidget(this);
    valor->setObjectName(QStringLiteral("valor"));
    auto *lv = new QHBoxLayout(valor);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(txtvalor, 1);
    lv->addStretch(2);
    Rotular(form.linha(QStringLiteral("Valor:"), valor), txtvalor);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbltitulo);
    raiz->addLayout(form.grade());
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdadicionar);
    botoes->addWidget(cmdcancelar);
    raiz->addLayout(botoes);
    // The dialog takes the size its layout asks for and cannot be resized. The product dialog,
    // with five boxes above the value, therefore comes out taller than the service one, with two.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

// Checks the name first, then the value, and shows only the first problem found. valor is written
// only when the result is true, so callers must not use it otherwise. Trimming serves the test
// alone: a name of spaces is refused, but " Mesa " passes and is stored with its spaces.
bool DialogoItemOrdem::conferir(const QString &semNome, const QString &semValor, Dinheiro &valor)
{
    if (txtnome->text().trimmed().isEmpty()) {
        dlg::MsgBox(semNome, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return false;
    }
    const auto v = CaixaValor::ler(txtvalor->text());
    if (!v) {
        dlg::MsgBox(semValor, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return false;
    }
    valor = *v;
    return true;
}

frmcadprodorc::frmcadprodorc()
    : DialogoItemOrdem(QStringLiteral("frmcadprodorc"), QStringLiteral("Cadastrar novo produto"),
        QStringLiteral("ADICIONAR PRODUTO A ORDEM DE SERVIÇO"))
{
    // These boxes must exist before montar is called, because their pointers are passed to it in
    // the list below.
    txtmarca = novaCaixa(QStringLiteral("txtmarca"));
    txtmodelo = novaCaixa(QStringLiteral("txtmodelo"));
    txtserie = novaCaixa(QStringLiteral("txtserie"));
    montar({ { QStringLiteral("Nome do produto:"), txtnome }, { QStringLiteral("Marca:"), txtmarca },
        { QStringLiteral("Modelo:"), txtmodelo }, { QStringLiteral("Nº de serie:"), txtserie },
        { QStringLiteral("Descrição:"), txtdescricao } });
    connect(cmdadicionar, &QPushButton::clicked, this, &frmcadprodorc::adicionar);
}

// A refused input returns before close(), so the dialog stays open with what was typed. Once the
// product has been handed over, the dialog closes.
void frmcadprodorc::adicionar()
{
    Dinheiro valor;
    if (!conferir(QStringLiteral("O nome do produto deve ser digitado!"),
            QStringLiteral("O valor do produto deve ser digitado!"), valor))
        return;
    // A window closed meanwhile is loaded again, hidden, and takes the row.
    forms::form<frmordemserv>()->adicionarProduto(
        { txtnome->text(), txtmarca->text(), txtmodelo->text(), txtserie->text(), txtdescricao->text(), valor });
    close();
}

// The service has no box of its own: the shared txtnome serves as the service type, under another
// label.
frmcadservord::frmcadservord()
    : DialogoItemOrdem(QStringLiteral("frmcadservord"), QStringLiteral("Adicionar novo serviço"),
        QStringLiteral("ADICIONAR SERVIÇO A ORDEM DE SERVIÇO"))
{
    montar({ { QStringLiteral("Tipo de serviço:"), txtnome }, { QStringLiteral("Descrição:"), txtdescricao } });
    connect(cmdadicionar, &QPushButton::clicked, this, &frmcadservord::adicionar);
}

void frmcadservord::adicionar()
{
    Dinheiro valor;
    if (!conferir(QStringLiteral("O tipo de serviço deve ser digitado!"),
            QStringLiteral("O valor do serviço deve ser digitado!"), valor))
        return;
    // The values fill ServicoOrdem by position: type, description, value. Type and description are
    // both texts, so their order here matters.
    forms::form<frmordemserv>()->adicionarServico({ txtnome->text(), txtdescricao->text(), valor });
    close();
}

// The window is requested by its type, as the item dialogs do through forms::form, so no pointer
// to it has to be kept or passed around.
void AbrirOrdemServico()
{
    forms::mostrar<frmordemserv>();
}

} // namespace agenda
