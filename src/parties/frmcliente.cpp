/*
 * Shows the stored customers or suppliers in one list window, whose two subclasses differ only in
 * the kind they pass to it. That kind picks a set of captions and a column table, and the same
 * table gives the list its headings, turns records into cells and supplies the names and default
 * widths of the saved layout. Rows come either from a full listing or from a search by one field,
 * and the caption above the list is rewritten after each successful load because the exports and
 * the print quote it. Edit and remove go by the key of the selected row, not by its cells. Errors
 * raised by the loads and by the row operations pass through relatarErro, whose false result stops
 * the steps that need the data. The widths are read once the widgets exist and written back when
 * the window closes.
 */
#include "parties/frmcliente.h"

#include "core/colunasini.h"
#include "output/etiquetas.h"
#include "output/molduralista.h"
#include "output/rlt_lista.h"

#include "core/funcoes.h"
#include "output/exportacao.h"
#include "parties/enderecos.h"
#include "parties/frmcadcontato.h"
#include "parties/frmfinanceiro.h"
#include "platform/barra.h"
#include "platform/campos.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/ini.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

// Positions in the table montarColunas builds, counted from 0: ID is 0, the name 1, the type 2,
// and so on to the mobile phone at 12, e-mail at 13 and site at 14. A column inserted or moved
// before these two must change both numbers, or the e-mail and site commands read the wrong cell.
constexpr int CEmail = 13;
constexpr int CSite = 14;
// The default width colunasIni gives the ID column, in the same unit as the widths below. The
// table itself has 0 for that column, so the number has to be kept apart.
constexpr double LarguraId = 439.3701;

// ID is a key, so it sorts as a number; identifiers sort by their digits, the birth date as a date.
// Each column's name is its width's key in "outros.ini".
ColunasDe<Contato> montarColunas(const TracosListaContato &t)
{
    // A call to nome names the column added just before it, so the two lines of a pair must stay
    // together. The order of the pairs is the order of the columns. The chaveLinha at the end sets
    // what a row is known by: the record's codigo, which editar and remover later hand to the
    // database calls.
    return ColunasDe<Contato>()
        .chave(QStringLiteral("ID"), 0, &Contato::codigo)
        .nome(QStringLiteral("id"))
        .texto(t.colunaNome, 3339.7798, &Contato::nome)
        .nome(QStringLiteral("nome"))
        .repetido(t.colunaTipo, 2040.3781,
            [](const Contato &c) {
                // Only the exact text "f" gives Pessoa Física; any other value, an empty one
                // included, is shown as Pessoa Jurídica.
                return c.tipo == QStringLiteral("f") ? QStringLiteral("Pessoa Física")
                                                     : QStringLiteral("Pessoa Jurídica");
            })
        .nome(QStringLiteral("tipo"))
        .identificador(QStringLiteral("CPF/CNPJ"), 1440.0002, &Contato::cpf)
        .nome(QStringLiteral("cpf"))
        .data(QStringLiteral("Nascimento"), 1440.0002, &Contato::nascimento)
        .nome(QStringLiteral("nascimento"))
        .repetido(QStringLiteral("País"), 1039.7481, &Contato::pais)
        .nome(QStringLiteral("pais"))
        .repetido(QStringLiteral("Estado"), 1840.2521, &Contato::estado)
        .nome(QStringLiteral("estado"))
        .repetido(QStringLiteral("Cidade"), 1840.2521, &Contato::cidade)
        .nome(QStringLiteral("cidade"))
        .repetido(QStringLiteral("Bairro"), 1840.2521, &Contato::bairro)
        .nome(QStringLiteral("bairro"))
        .texto(QStringLiteral("Endereço"), 2140.1575, &Contato::endereco)
        .nome(QStringLiteral("endereco"))
        .identificador(QStringLiteral("CEP"), 1440.0002, &Contato::tel)
        .nome(QStringLiteral("cep"))
        .identificador(QStringLiteral("Telefone"), 1440.0002, &Contato::tel2)
        .nome(QStringLiteral("telefone"))
        .identificador(QStringLiteral("Celular/Nextel"), 1640.1261, &Contato::cel)
        .nome(QStringLiteral("celular"))
        .texto(QStringLiteral("E-mail"), 2040.3781, &Contato::email)
        .nome(QStringLiteral("email"))
        .texto(QStringLiteral("Site"), 2140.1575, &Contato::site)
        .nome(QStringLiteral("site"))
        .chaveLinha(&Contato::codigo);
}

// Both tables are built on the first call and live until the program ends, so the reference may be
// kept. Two are needed because the headings of the name and type columns differ by kind; the
// order, names and widths are the same in both.
const ColunasDe<Contato> &colunas(TipoContato tipo)
{
    static const ColunasDe<Contato> cliente = montarColunas(tracosLista(TipoContato::Cliente));
    static const ColunasDe<Contato> fornecedor = montarColunas(tracosLista(TipoContato::Fornecedor));
    return tipo == TipoContato::Cliente ? cliente : fornecedor;
}

// The fields a search looks in, by the selector's text in lower case; the name's text is the
// kind's name column.
const std::pair<const char *, CampoBusca> CamposBusca[] = {
    { nullptr, CampoBusca::Nome },
    { "Data de nascimento", CampoBusca::Nascimento },
    { "País", CampoBusca::Pais },
    { "Estado", CampoBusca::Estado },
    { "Cidade", CampoBusca::Cidade },
    { "Bairro", CampoBusca::Bairro },
};

// Gives the selector's text for one entry of CamposBusca. The null text of the first entry stands
// for the kind's name column, "Nome do cliente" for customers. The selector is filled and later
// matched through this one function, so the two texts cannot drift apart. The literals hold
// accented letters, hence the UTF-8 conversion.
QString textoCampo(const TracosListaContato &t, const char *texto)
{
    return texto ? QString::fromUtf8(texto) : t.colunaNome;
}

} // namespace

// Holds each text that depends on the kind, so that the window's code needs no branches for them.
// The sets are built on first use and stay for the whole run. The designated initialisers must
// follow the order in which the struct declares its members.
const TracosListaContato &tracosLista(TipoContato tipo)
{
    static const TracosListaContato cliente {
        .nomeJanela = QStringLiteral("frmcliente"),
        .titulo = QStringLiteral("LISTA DE CLIENTES"),
        .tituloArquivo = QStringLiteral("LISTA DE CLIENTES"),
        .todos = QStringLiteral("Exibindo todos os clientes"),
        .nomeLista = QStringLiteral("Lista de clientes"),
        .colunaNome = QStringLiteral("Nome do cliente"),
        .colunaTipo = QStringLiteral("Tipo de cliente"),
        .rotuloFiltro = QStringLiteral("Filtrar dados por:"),
        .botaoNovo = QStringLiteral("Novo cliente"),
        .botaoEditar = QStringLiteral("Editar cliente"),
        .dicaMala = QString(), // the customers' list has no tip on its labels button
        .itemNovo = QStringLiteral("Novo cliente"),
        .itemEditar = QStringLiteral("Editar cliente"),
        .itemRemover = QStringLiteral("Remover cliente"),
        .dialogoTxt = QStringLiteral("Salvar lista de clientes em txt"),
        .dialogoHtml = QStringLiteral("Salvar lista de clientes em html"),
        .secaoColunas = QStringLiteral("CLIENTE"),
    };
    // The title for files and the title for the window are separate fields because they differ
    // here: exportar takes tituloArquivo, while the window and the print take titulo.
    static const TracosListaContato fornecedor {
        .nomeJanela = QStringLiteral("frmfornecedor"),
        .titulo = QStringLiteral("LISTA DE FORNECEDORES"),
        .tituloArquivo = QStringLiteral("LISTA DE FORNECEDOR"),
        .todos = QStringLiteral("Exibindo todos os fornecedores"),
        .nomeLista = QStringLiteral("Lista de fornecedores"),
        .colunaNome = QStringLiteral("Nome do fornecedor"),
        .colunaTipo = QStringLiteral("Tipo de fornecedor"),
        .rotuloFiltro = QStringLiteral(" Filtrar dados por:"),
        .botaoNovo = QStringLiteral("Novo fornecedor"),
        .botaoEditar = QStringLiteral("Editar"),
        .dicaMala = QStringLiteral("Imprime etiquetas para o envio de mala direta"),
        .itemNovo = QStringLiteral("Novo fornecedor"),
        .itemEditar = QStringLiteral("Editar fornecedor"),
        .itemRemover = QStringLiteral("Remover fornecedor"),
        .dialogoTxt = QStringLiteral("Salvar lista de fornecedores em txt"),
        .dialogoHtml = QStringLiteral("Salvar lista de fornecedores em html"),
        .secaoColunas = QStringLiteral("FORNECEDOR"),
    };
    return tipo == TipoContato::Cliente ? cliente : fornecedor;
}

frmlistacontato::frmlistacontato(TipoContato tipo)
    : m_tipo(tipo)
    , m_tracos(tracosLista(tipo))
{
    // The name must be set per kind, since both windows are built by this same constructor. montar
    // has to come before CarregarColuna, which works on the list widget that montar creates.
    setObjectName(m_tracos.nomeJanela);
    montar();
    // Load: the column layout; the list stays empty.
    CarregarColuna();
}

void frmlistacontato::montar()
{
    setWindowTitle(m_tracos.titulo);
    resize(1000, 600);

    // Describes the window as data: toolbar, caption, list, menu and spacing. Nothing is built
    // until the description is handed to MolduraLista below. The button actions that use
    // mnumaladireta and mnuimprimir may be written here although those pointers are set later,
    // because they read them through this at the click, not now.
    saida::FormaLista f;
    // The print and the mailing labels buttons do what their pop-up items do.
    f.barra = {
        {},
        { m_tracos.botaoNovo, QStringLiteral("novo"), QStringLiteral("Cadastrar novo contato"), QStyle::SP_FileIcon,
            [this] { adicionar(); } },
        { m_tracos.botaoEditar, QStringLiteral("editar"), QStringLiteral("Editar o contato selecionado"),
            QStyle::SP_FileDialogDetailedView, [this] { editar(); } },
        { QStringLiteral("Remover"), QStringLiteral("remover"), QStringLiteral("Remover o contato selecionado"),
            QStyle::SP_TrashIcon, [this] { remover(); } },
        {},
        { QStringLiteral("Mala direta"), QStringLiteral("mala"), m_tracos.dicaMala, QStyle::SP_FileDialogListView,
            [this] { mnumaladireta->trigger(); } },
        { QStringLiteral("Imprimir lista"), QStringLiteral("imprimir"), QStringLiteral("Imprimir lista de contato"),
            QStyle::SP_FileDialogContentsView, [this] { mnuimprimir->trigger(); } },
        { QStringLiteral("Salvar em HTML"), QStringLiteral("html"), QStringLiteral("Salvar lista de contato em html"),
            QStyle::SP_DriveNetIcon, [this] { HTML(); } },
        { QStringLiteral("Salvar em TXT"), QStringLiteral("txt"), QStringLiteral("Salvar lista de contato em txt"),
            QStyle::SP_DialogSaveButton, [this] { txt(); } },
        {},
        { QStringLiteral("Financeiro"), QStringLiteral("financeiro"), {}, QStyle::SP_FileDialogInfoView,
            [this] { AbrirHistorico(m_tipo); } },
    };
    f.topo = m_tracos.todos;
    // The frame gets a function that makes the list, not a finished list, so the widget is created
    // with the parent the frame passes in. The columns are set here from the same table that later
    // produces the rows, which keeps cells and headings aligned.
    f.lista = [this](QWidget *pai) {
        auto *l = new ListaRelatorio(pai);
        l->setObjectName(QStringLiteral("lstcontato"));
        l->setAccessibleName(m_tracos.nomeLista);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->definirColunas(colunas(m_tipo).tabela());
        return l;
    };
    f.iconeCrescente = 9;
    f.editar = [this] { editar(); };
    f.menu = {
        { QStringLiteral("mnunovo"), m_tracos.itemNovo, [this] { adicionar(); } },
        { QStringLiteral("mnueditar"), m_tracos.itemEditar, [this] { editar(); } },
        { QStringLiteral("mnuremover"), m_tracos.itemRemover, [this] { remover(); } },
        {},
        // Labels always cover every contact of the kind, whatever the list shows.
        { QStringLiteral("mnumaladireta"), QStringLiteral("Mala Direta / Etiquetas"),
            [tipo = m_tipo] {
                // The inner function reads the contacts when it is called, not when the menu item
                // is picked. It captures the kind by value and not the window, so it does not
                // depend on the window still existing.
                saida::AbrirConfEtiqueta([tipo] {
                    std::vector<saida::RegistroEtiqueta> r;
                    // The last value is the postal code: tel holds it, as the CEP column shows,
                    // and the telephone is in tel2.
                    for (const Contato &c : ListarContatos(tipo))
                        r.push_back({ c.nome, c.endereco, c.bairro, c.cidade, c.estado, c.tel });
                    return r;
                });
            } },
        { QStringLiteral("mnuimprimir"), QStringLiteral("Imprimir lista"), [this] { Imprimir(); } },
        { QStringLiteral("mnuhtml"), QStringLiteral("Salvar em HTML"), [this] { HTML(); } },
        { QStringLiteral("mnutxt"), QStringLiteral("Salvar em TXT"), [this] { txt(); } },
        {},
        { QStringLiteral("mnuemail"), QStringLiteral("Enviar e-mail"), [this] { email(); } },
        { QStringLiteral("mnusite"), QStringLiteral("Acessar site"), [this] { site(); } },
    };
    f.espaco = 2;
    f.margensFiltro = QMargins(4, 2, 4, 2);
    // The description is moved away here and must not be used afterwards. The assignments that
    // follow only keep shortcuts to what the frame built. Menu items are looked up by the names
    // given in the description, so a renamed item must be changed in both places.
    m_moldura = new saida::MolduraLista(this, std::move(f));
    tbrbarra = m_moldura->barra;
    lbltopo = m_moldura->topo;
    lstcontato = m_moldura->lista;
    barraprogresso = m_moldura->progresso;
    Picture1 = m_moldura->filtro;
    mnupopup = m_moldura->menu;
    mnunovo = m_moldura->item(QStringLiteral("mnunovo"));
    mnueditar = m_moldura->item(QStringLiteral("mnueditar"));
    mnuremover = m_moldura->item(QStringLiteral("mnuremover"));
    mnumaladireta = m_moldura->item(QStringLiteral("mnumaladireta"));
    mnuimprimir = m_moldura->item(QStringLiteral("mnuimprimir"));
    mnuhtml = m_moldura->item(QStringLiteral("mnuhtml"));
    mnutxt = m_moldura->item(QStringLiteral("mnutxt"));
    mnuemail = m_moldura->item(QStringLiteral("mnuemail"));
    mnusite = m_moldura->item(QStringLiteral("mnusite"));

    // The list's typeface is Arial 9.75: a family with Arial's widths when one is installed, so
    // that the columns' widths fit their texts as they were laid out.
    QFont fl = lstcontato->font();
    // The first installed family in the order listed wins. When none of the three is present the
    // list keeps the family it had, and only the size is set.
    const QStringList familias = QFontDatabase::families();
    for (const QString &f : { QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") })
        if (familias.contains(f)) {
            fl.setFamily(f);
            break;
        }
    fl.setPointSizeF(9.75);
    lstcontato->setFont(fl);

    Label1 = new QLabel(m_tracos.rotuloFiltro, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbotipo = new ComboEscolha(Picture1);
    cbotipo->setObjectName(QStringLiteral("cbotipo"));
    // The items follow the order of CamposBusca, so index 0, chosen below, is the search by name.
    for (const auto &[t, campo] : CamposBusca)
        cbotipo->addItem(textoCampo(m_tracos, t));
    cbotipo->setCurrentIndex(0);
    Label1->setBuddy(cbotipo);
    cbotipo->setAccessibleName(QStringLiteral("Filtrar dados por"));
    txtbusca = new QLineEdit(Picture1);
    txtbusca->setObjectName(QStringLiteral("txtbusca"));
    txtbusca->setToolTip(QStringLiteral("Os dados são filtrados assim quando são digitados"));
    txtbusca->setAccessibleName(QStringLiteral("Texto da busca"));
    LimparTexto(txtbusca);
    cmdtudo = new QPushButton(QStringLiteral("Mostrar Tudo"), Picture1);
    cmdtudo->setObjectName(QStringLiteral("cmdtudo"));
    QHBoxLayout *lp = m_moldura->faixa;
    lp->addWidget(Label1);
    lp->addWidget(cbotipo);
    lp->addWidget(txtbusca, 1);
    lp->addWidget(cmdtudo);
    // Connected only after the box has been created and passed to LimparTexto, so nothing done to
    // it during construction starts a load. From here on each change of the text runs a query.
    connect(txtbusca, &QLineEdit::textChanged, this, &frmlistacontato::buscaMudou);
    connect(cmdtudo, &QPushButton::clicked, this, &frmlistacontato::Carregartudo);
    // Another field picked while a search is typed searches that field.
    connect(cbotipo, &QComboBox::activated, this, &frmlistacontato::buscaMudou);
}

QAction *frmlistacontato::botao(const QString &chave) const
{
    return BotaoDaChave(tbrbarra, chave);
}

// ---- loading ------------------------------------------------------------------------------------

void frmlistacontato::preencher(const std::vector<Contato> &contatos)
{
    // Replaces the rows through the kind's column table. The callers run it inside relatarErro
    // together with the read, so a failing query never reaches it.
    lstcontato->definirDados(colunas(m_tipo).linhas(contatos));
}

void frmlistacontato::Carregartudo()
{
    // The list is emptied before the read, so after a failure it stays empty rather than showing
    // old rows. The caption changes only once the rows are in. The search box is not touched, so
    // its text is used again when another field is picked.
    lstcontato->limpar();
    if (!relatarErro([&] { preencher(ListarContatos(m_tipo)); }))
        return;
    lbltopo->setText(m_tracos.todos);
}

void frmlistacontato::Carregarfiltro()
{
    // Finds the field by its text, not by its index, ignoring case on both sides. For customers
    // "Nome do cliente" becomes "nome do cliente", which matches the first entry and gives
    // CampoBusca::Nome. Two entries with the same text would resolve to the later one, as the loop
    // does not stop at a match.
    const QString escolhido = cbotipo->currentText().toLower();
    std::optional<CampoBusca> campo;
    for (const auto &[t, c] : CamposBusca)
        if (textoCampo(m_tracos, t).toLower() == escolhido)
            campo = c;
    lstcontato->limpar();
    // With no matching field there is nothing to query: the list stays empty and the caption keeps
    // its previous text.
    if (!campo)
        return;
    if (!relatarErro([&] { preencher(BuscarContatos(m_tipo, *campo, txtbusca->text().trimmed())); }))
        return;
    // The query gets the trimmed text while the caption shows it as typed. Searching the city
    // Santos gives "Filtrando dados por Cidade - Santos", which the exports then carry as their
    // subtitle.
    lbltopo->setText(
        QStringLiteral("Filtrando dados por ") + cbotipo->currentText() + QStringLiteral(" - ") + txtbusca->text());
}

void frmlistacontato::buscaMudou()
{
    // A text of blanks only counts as no search and brings back the full list, so Carregarfiltro
    // is not reached from here with an empty term.
    if (txtbusca->text().trimmed().isEmpty())
        Carregartudo();
    else
        Carregarfiltro();
}

// ---- row operations -----------------------------------------------------------------------------

std::optional<qint64> frmlistacontato::codigoSelecionado() const
{
    // The key is the one chaveLinha set, the record's codigo. It is empty when no row is selected,
    // and the callers must test for that before using it.
    return m_moldura->chaveSelecionada();
}

void frmlistacontato::adicionar()
{
    AbrirNovoContato(m_tipo);
}

void frmlistacontato::editar()
{
    // Reads the record again by its key instead of taking it from the row, because the row may be
    // older than what is stored.
    const auto codigo = codigoSelecionado();
    if (!codigo)
        return;
    std::optional<Contato> c;
    if (!relatarErro([&] { c = LerContato(m_tipo, *codigo); }))
        return;
    // A failed read has already returned above, so an empty result here can only mean that the
    // record does not exist.
    if (!c) {
        // Removed meanwhile: the list shows what is there now.
        Carregartudo();
        return;
    }
    AbrirEdicaoContato(m_tipo, *c);
}

void frmlistacontato::remover()
{
    const auto codigo = codigoSelecionado();
    if (!codigo)
        return;
    // Anything but an explicit yes, such as closing the question, leaves the record alone.
    if (dlg::MsgBox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
            dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return;
    // The result is ignored on purpose of the next step: the list is reloaded whether or not the
    // removal worked, so it shows what is stored. The reload is the full one, so the rows of a
    // running search are replaced by all contacts.
    relatarErro([&] { RemoverContato(m_tipo, *codigo); });
    Carregartudo();
}

// Serves both commands: the column decides which cell is read and how its text becomes an address.
// Only CEmail gets the e-mail form; any other column is treated as a site.
void frmlistacontato::abrirEndereco(int coluna)
{
    const QList<int> sel = lstcontato->linhasSelecionadas();
    if (sel.isEmpty())
        return;
    const QString texto = lstcontato->texto(sel.first(), coluna);
    const std::optional<QUrl> url = coluna == CEmail ? EnderecoEmail(texto) : EnderecoSite(texto);
    // A text from which no address could be made gives an empty value, and the command then does
    // nothing.
    if (url)
        sistema::abrirOuAvisar(*url, coluna == CEmail ? QStringLiteral("E-mail") : QStringLiteral("Site"));
}

void frmlistacontato::email()
{
    abrirEndereco(CEmail);
}

void frmlistacontato::site()
{
    abrirEndereco(CSite);
}

// ---- exports ------------------------------------------------------------------------------------

void frmlistacontato::txt()
{
    exportar(saida::Formato::TXT);
}

void frmlistacontato::HTML()
{
    exportar(saida::Formato::HTML);
}

void frmlistacontato::exportar(saida::Formato formato)
{
    const bool txt = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.tituloDialogo = txt ? m_tracos.dialogoTxt : m_tracos.dialogoHtml;
    q.filtro = txt ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = m_tracos.tituloArquivo;
    // The caption above the list tells which rows the file holds, either all of them or the search
    // that produced them.
    q.subtitulo = lbltopo->text();
    m_moldura->exportar(formato, q);
}

// The print is set in the list's typeface at 9 points.
void frmlistacontato::Imprimir()
{
    // An empty list prints nothing, and the font is not touched.
    if (lstcontato->numeroLinhas() == 0)
        return;
    // The font is changed on the visible list itself, as the report is built from that widget. The
    // old one is kept so that it can be put back at the end.
    const QFont antes = lstcontato->font();
    QFont f = antes;
    f.setPointSizeF(9);
    lstcontato->setFont(f);
    saida::rlt_ListView l;
    l.Grid(lstcontato);
    l.PaginaDeLista();
    l.lblfiltro->caption = QStringLiteral("Filtrados por: ") + lbltopo->text();
    // Counts the rows in the list, so after a search it is the number found and not the number
    // stored.
    l.lblestatus->caption = QStringLiteral("Total de cadastros: ") + QString::number(lstcontato->numeroLinhas());
    l.Titulo = m_tracos.titulo;
    l.Executar();
    // Restored only after Executar has returned, so the report works with the 9 point font
    // throughout.
    lstcontato->setFont(antes);
}

// ---- column layout --------------------------------------------------------------------------------

ColunasIni frmlistacontato::colunasIni(TipoContato tipo)
{
    // Each kind has its own section in the file, so the widths of the two windows do not overwrite
    // each other.
    const QString secao = tracosLista(tipo).secaoColunas;
    // The two functions answer for a column by its index: its key in the file and its default
    // width. They capture the kind alone and look the table up at each call, so they stay valid
    // without a window. Column 0 yields 439.3701 instead of the table's 0; column 1 yields
    // 3339.7798 as the table has it. An index outside the table makes at throw.
    return { ArquivoINI(QStringLiteral("outros.ini")), secao, secao,
        [tipo](int i) { return colunas(tipo).tabela().colunas().at(size_t(i)).nome; },
        [tipo](int i) {
            // ID starts hidden in the layout; with no saved width it takes its usual one.
            return escreverLargura(i == 0 ? LarguraId : colunas(tipo).tabela().colunas().at(size_t(i)).larguraTwips);
        } };
}

void frmlistacontato::CarregarColuna()
{
    CarregarColunasIni(lstcontato, colunasIni(m_tipo));
}

void frmlistacontato::SalvarColuna()
{
    // Loading and saving use the same description, so a width is read back under the key it was
    // written with. The outcome of the write goes to RelatarEscrita.
    RelatarEscrita(SalvarColunasIni(lstcontato, colunasIni(m_tipo)));
}

void frmlistacontato::aoFechar(QCloseEvent *)
{
    // The layout is saved at closing, while the list and its current widths still exist.
    SalvarColuna();
}

// ---- openers --------------------------------------------------------------------------------------

frmcliente::frmcliente()
    : frmlistacontato(TipoContato::Cliente)
{
}

frmfornecedor::frmfornecedor()
    : frmlistacontato(TipoContato::Fornecedor)
{
}

// Looks up the window of the kind without showing it. The result may be null, and callers must
// check it.
frmlistacontato *listaContatosCarregada(TipoContato tipo)
{
    if (tipo == TipoContato::Cliente)
        return forms::carregado<frmcliente>();
    return forms::carregado<frmfornecedor>();
}

void AbrirListaContatos(TipoContato tipo)
{
    // The concrete class must be named because each kind has its own window. The load comes after
    // showing it and runs on each opening, so a window that was already open also gets fresh rows.
    frmlistacontato *j = nullptr;
    if (tipo == TipoContato::Cliente)
        j = forms::mostrar<frmcliente>();
    else
        j = forms::mostrar<frmfornecedor>();
    j->Carregartudo();
}

void AbrirListaClientes()
{
    AbrirListaContatos(TipoContato::Cliente);
}

void AbrirListaFornecedores()
{
    AbrirListaContatos(TipoContato::Fornecedor);
}

void RecarregarListaContatos(TipoContato tipo)
{
    // A window that is absent or hidden is skipped, which saves a query: AbrirListaContatos loads
    // the rows anyway when it is next opened. A visible one gets the full list, even if it was
    // showing a search.
    if (frmlistacontato *j = listaContatosCarregada(tipo); j && j->isVisible())
        j->Carregartudo();
}

} // namespace pessoas
