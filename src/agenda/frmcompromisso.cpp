/*
 * Builds the appointment list window and carries out its commands. montar() describes toolbar,
 * menu and list to a MolduraLista, and both toolbar and menu lead to the same methods. The two
 * loaders fill the list and write its heading, which the exports and the printed page reuse as the
 * description of what is listed. Editing and removing start from the selected row's key. Column
 * widths are read after the window is built and written when it closes.
 */
#include "agenda/frmcompromisso.h"

#include "agenda/compromissos.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/listacompromissos.h"
#include "core/funcoes.h"
#include "output/molduralista.h"
#include "output/rlt_lista.h"
#include "platform/barra.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace agenda {

using namespace plataforma;
using namespace nucleo;

namespace {

const QString TodosOsCompromissos = QStringLiteral("Exibindo todos os compromissos");
const QString SecaoColunas = QStringLiteral("COMPROMISSO");

// Width keys and defaults of "outros.ini", by column.
const char *const ChavesLargura[NumeroColunasCompromisso] = { "data", "hora", "titulo", "local", "estatus" };
// In the same column order as the keys above: colunasIni() looks up both arrays with one column
// number, so a new column needs an entry in each.
const char *const LargurasPadrao[NumeroColunasCompromisso]
    = { "1440,0002", "1440,0002", "3340,3467", "3340,3467", "1440,0002" };

} // namespace

frmcompromisso::frmcompromisso()
{
    setObjectName(QStringLiteral("frmcompromisso"));
    // Has to come first, because loading the column layout works on the list created here.
    montar();
    // Load: the column layout; the opener fills the list.
    CarregarColuna();
}

void frmcompromisso::montar()
{
    setWindowTitle(QStringLiteral("Lista de compromissos"));

    saida::FormaLista f;
    f.barra = {
        { QStringLiteral("Adicionar"), QStringLiteral("novo"), QStringLiteral("Cadastrar novo compromisso"),
            QStyle::SP_FileIcon, [this] { adicionar(); } },
        { QStringLiteral("Editar"), QStringLiteral("editar"), QStringLiteral("Editar o compromisso selecionado"),
            QStyle::SP_FileDialogDetailedView, [this] { editar(); } },
        { QStringLiteral("Remover"), QStringLiteral("remover"), QStringLiteral("Remove o compromisso selecionado"),
            QStyle::SP_TrashIcon, [this] { remover(); } },
        {},
    };
    f.topo = TodosOsCompromissos;
    f.lista = &NovaListaCompromissos;
    f.iconeCrescente = 8;
    // The list's own edit action runs the same method as the button and the menu item.
    f.editar = [this] { editar(); };
    f.menu = {
        { QStringLiteral("mnuadicionar"), QStringLiteral("Adicionar compromisso"), [this] { adicionar(); } },
        { QStringLiteral("mnueditar"), QStringLiteral("Editar compromisso"), [this] { editar(); } },
        { QStringLiteral("mnuremover"), QStringLiteral("Remover compromisso"), [this] { remover(); } },
        { QStringLiteral("s1"), {}, {} },
        { QStringLiteral("mnuimprimir"), QStringLiteral("Imprimir lista"), [this] { Imprimir(); } },
        { QStringLiteral("mnuhtml"), QStringLiteral("Salvar em HTML"), [this] { HTML(); } },
        { QStringLiteral("mnutxt"), QStringLiteral("Salvar em TXT"), [this] { txt(); } },
    };
    f.margensFiltro = QMargins(6, 4, 6, 4);
    // The description is moved into the frame, so `f` must not be read after this line. Its
    // lambdas hold `this` and are valid only as long as the window.
    m_moldura = new saida::MolduraLista(this, std::move(f));
    // These members point at widgets the frame has made; the rest of this method uses them, so
    // they are set before anything is added.
    tbrbarra = m_moldura->barra;
    lbltopo = m_moldura->topo;
    lstcompromisso = m_moldura->lista;
    barraprogresso = m_moldura->progresso;
    Picture1 = m_moldura->filtro;
    mnupopup = m_moldura->menu;
    // Items are looked up by the names given in f.menu above, so a name changed there must be
    // changed here as well.
    mnuadicionar = m_moldura->item(QStringLiteral("mnuadicionar"));
    mnueditar = m_moldura->item(QStringLiteral("mnueditar"));
    mnuremover = m_moldura->item(QStringLiteral("mnuremover"));
    mnuimprimir = m_moldura->item(QStringLiteral("mnuimprimir"));
    mnuhtml = m_moldura->item(QStringLiteral("mnuhtml"));
    mnutxt = m_moldura->item(QStringLiteral("mnutxt"));

    // These buttons are added to the bar the frame has made and are connected to the same slots
    // that the menu items call.
    const BotoesSaida saidas = AdicionarBotoesSaida(tbrbarra);
    connect(saidas.imprimir, &QAction::triggered, this, &frmcompromisso::Imprimir);
    connect(saidas.html, &QAction::triggered, this, &frmcompromisso::HTML);
    connect(saidas.txt, &QAction::triggered, this, &frmcompromisso::txt);
    connect(saidas.fechar, &QAction::triggered, this, &QWidget::close);

    EstiloCabecalho(lbltopo);
    // A twip is 1/1440 inch, so 345 of them come to 23 pixels at 96 dpi.
    lbltopo->setFixedHeight(fmt::twipsParaPixels(345));

    QLabel *de
        = NovoRotulo(Picture1, QStringLiteral("Label1"), QStringLiteral("Mostrar compromissos entre a data de:"));
    cbodata1 = new CaixaData(Picture1);
    cbodata1->setObjectName(QStringLiteral("cbodata1"));
    QLabel *e = NovoRotulo(Picture1, QStringLiteral("Label2"), QStringLiteral("e"));
    cbodata2 = new CaixaData(Picture1);
    cbodata2->setObjectName(QStringLiteral("cbodata2"));
    Rotular(de, cbodata1);
    Rotular(e, cbodata2);
    // The visible label is just "e", which tells a screen reader nothing; the box gets a full name
    // instead.
    cbodata2->editor()->setAccessibleName(QStringLiteral("Mostrar compromissos até a data de"));
    cmdfiltrar = NovoBotao(Picture1, QStringLiteral("cmdfiltrar"), QStringLiteral("Verificar"));
    cmdtudo = NovoBotao(Picture1, QStringLiteral("cmdtudo"), QStringLiteral("Mostrar tudo"));
    QHBoxLayout *lp = m_moldura->faixa;
    lp->addWidget(de);
    lp->addWidget(cbodata1);
    lp->addWidget(e);
    lp->addWidget(cbodata2);
    lp->addWidget(cmdfiltrar);
    lp->addWidget(cmdtudo);
    lp->addStretch(1);
    connect(cmdfiltrar, &QPushButton::clicked, this, &frmcompromisso::Carregarfiltro);
    connect(cmdtudo, &QPushButton::clicked, this, &frmcompromisso::Carregartudo);
    // The boxes start on today, as a date box does.
    cbodata1->definirData(sistema::hoje());
    cbodata2->definirData(sistema::hoje());

    // A fixed-size window: the list as wide as its columns.
    resize(fmt::twipsParaPixels(11400), fmt::twipsParaPixels(7600));
    // The size is fixed after resize(), from the width and height just set.
    setFixedSize(size());
}

QAction *frmcompromisso::botao(const QString &chave) const
{
    return BotaoDaChave(tbrbarra, chave);
}

// ---- loading ------------------------------------------------------------------------------------

void frmcompromisso::Carregartudo()
{
    // Emptied before the read, so that after a failed query no rows of an earlier listing remain
    // under the new heading.
    lstcompromisso->limpar();
    lbltopo->setText(TodosOsCompromissos);
    // The query runs inside the lambda, so its qdb::Erro is raised where relatarErro can report
    // it. Today's date is passed along for the days column.
    relatarErro([&] { PreencherCompromissos(lstcompromisso, ListarCompromissos(), sistema::hoje()); });
}

void frmcompromisso::Carregarfiltro()
{
    // Checked before anything is cleared: a refused filter leaves the present rows and heading as
    // they are.
    if (!cbodata1->data().isValid() || !cbodata2->data().isValid()) {
        dlg::MsgBox(QStringLiteral("As datas devem ser preenchidas!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Erro"));
        return;
    }
    const QDate de = cbodata1->data();
    const QDate ate = cbodata2->data();
    lstcompromisso->limpar();
    // daysTo counts the steps between the dates: 1 to 31 March gives 30, and the same day twice
    // gives 0. A first date later than the second gives a negative number and an empty list.
    lbltopo->setText(QStringLiteral("Filtrando dados entre as datas de ") + cbodata1->texto() + QStringLiteral(" e ")
        + cbodata2->texto() + QStringLiteral(" - ") + QString::number(de.daysTo(ate)) + QStringLiteral(" dias"));
    relatarErro([&] { PreencherCompromissos(lstcompromisso, ListarCompromissosEntre(de, ate), sistema::hoje()); });
}

// ---- row operations -----------------------------------------------------------------------------

std::optional<qint64> frmcompromisso::idSelecionado() const
{
    // Empty when no row is selected; editar() and remover() then do nothing.
    return m_moldura->chaveSelecionada();
}

void frmcompromisso::adicionar()
{
    AbrirNovoCompromisso();
}

void frmcompromisso::editar()
{
    const auto id = idSelecionado();
    if (!id)
        return;
    // Read again from the database by id, so the dialog starts from what is stored now and not
    // from the texts in the list.
    std::optional<Compromisso> c;
    // Two outcomes are kept apart: a failed read has been reported and ends here, while a read
    // that worked but found no row leaves `c` empty for the next test.
    if (!relatarErro([&] { c = LerCompromisso(*id); }))
        return;
    if (!c) {
        // Removed meanwhile: the list shows what is there now.
        Carregartudo();
        return;
    }
    AbrirEdicaoCompromisso(*c);
}

void frmcompromisso::remover()
{
    const auto id = idSelecionado();
    if (!id)
        return;
    // Any answer other than Sim leaves the appointment in place.
    if (dlg::MsgBox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
            dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return;
    // The list is reloaded whether or not the removal worked, so it shows what the table holds.
    // This also ends a date filter, since Carregartudo lists everything.
    relatarErro([&] { RemoverCompromisso(*id); });
    Carregartudo();
}

// ---- exports ------------------------------------------------------------------------------------

void frmcompromisso::txt()
{
    exportar(saida::Formato::TXT);
}

void frmcompromisso::HTML()
{
    exportar(saida::Formato::HTML);
}

void frmcompromisso::exportar(saida::Formato formato)
{
    // The format is used twice: to build the table of contents to write and to tell the frame
    // which kind of file to make. The heading goes along, so a filtered list is labelled as such.
    m_moldura->exportar(formato, QuadroCompromissos(formato, lbltopo->text()));
}

void frmcompromisso::Imprimir()
{
    saida::rlt_ListView l;
    // The page is filled from the list widget, not from a new query, so it prints the rows shown
    // at the moment, filter included.
    l.Grid(lstcompromisso);
    l.Titulo = windowTitle().toUpper();
    l.lblfiltro->caption = QStringLiteral("Filtrado por: ") + lbltopo->text();
    // Counts the listed rows, so under a date filter the total is that of the filter and not of
    // the table.
    l.lblestatus->caption = QStringLiteral("Total de compromissos: ") + QString::number(lstcompromisso->numeroLinhas());
    l.PaginaDeLista();
    l.Executar();
}

// ---- column layout ------------------------------------------------------------------------------

ColunasIni frmcompromisso::colunasIni()
{
    // Loading and saving both take their file, section, keys and defaults from here, so that a
    // width is read back from the key it was written to. The lambdas expect a column number below
    // NumeroColunasCompromisso.
    return { ArquivoINI(QStringLiteral("outros.ini")), SecaoColunas, SecaoColunas,
        [](int i) { return QString::fromLatin1(ChavesLargura[i]); },
        [](int i) { return QString::fromLatin1(LargurasPadrao[i]); } };
}

void frmcompromisso::CarregarColuna()
{
    CarregarColunasIni(lstcompromisso, colunasIni());
}

void frmcompromisso::SalvarColuna()
{
    // A failed write is passed to RelatarEscrita rather than dropped.
    RelatarEscrita(SalvarColunasIni(lstcompromisso, colunasIni()));
}

void frmcompromisso::aoFechar(QCloseEvent *)
{
    // The counterpart of the load in the constructor: widths changed while the window was open are
    // kept for the next time.
    SalvarColuna();
}

// ---- openers ------------------------------------------------------------------------------------

void AbrirListaCompromissos()
{
    // The constructor leaves the list without rows, so opening the window always includes a full
    // load.
    forms::mostrar<frmcompromisso>()->Carregartudo();
}

void RecarregarListaCompromissos()
{
    // Looks for a window that is already loaded and does not create one, so saving an appointment
    // does not open the list.
    if (frmcompromisso *j = forms::carregado<frmcompromisso>())
        j->Carregartudo();
}

} // namespace agenda
