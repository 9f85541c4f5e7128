#include "parties/frmcliente.h"

#include "core/colunasini.h"
#include "output/etiquetas.h"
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
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

const QString TodosOsClientes = QStringLiteral("Exibindo todos os clientes");
const QString SecaoColunas = QStringLiteral("CLIENTE");
constexpr int CEmail = 13;
constexpr int CSite = 14;
constexpr double LarguraId = 439.3701;

// ID is a key, so it sorts as a number; identifiers sort by their digits, the birth date as a date.
// Each column's name is its width's key in "outros.ini".
const ColunasDe<Contato> &colunas()
{
    static const ColunasDe<Contato> c = ColunasDe<Contato>()
                                            .chave(QStringLiteral("ID"), 0, &Contato::codigo)
                                            .nome(QStringLiteral("id"))
                                            .texto(QStringLiteral("Nome do cliente"), 3339.7798, &Contato::nome)
                                            .nome(QStringLiteral("nome"))
                                            .repetido(QStringLiteral("Tipo de cliente"), 2040.3781,
                                                [](const Contato &c) {
                                                    return c.tipo == QStringLiteral("f")
                                                        ? QStringLiteral("Pessoa Física")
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
    return c;
}

// The fields a search looks in, by the selector's text in lower case.
const std::pair<const char *, CampoBusca> CamposBusca[] = {
    { "Nome do cliente", CampoBusca::Nome },
    { "Data de nascimento", CampoBusca::Nascimento },
    { "País", CampoBusca::Pais },
    { "Estado", CampoBusca::Estado },
    { "Cidade", CampoBusca::Cidade },
    { "Bairro", CampoBusca::Bairro },
};

} // namespace

frmcliente::frmcliente()
{
    setObjectName(QStringLiteral("frmcliente"));
    montar();
    // Load: the background, the exporter's bar and the column layout; the list stays empty.
    AplicarFundo(this);
    m_exportador.Progresbar(barraprogresso);
    CarregarColuna();
}

void frmcliente::montar()
{
    setWindowTitle(QStringLiteral("LISTA DE CLIENTES"));
    setAccessibleName(windowTitle());
    resize(1000, 600);
    QStyle *st = style();

    tbrbarra = NovaBarra(this);
    tbrbarra->addSeparator();
    QAction *novo = BotaoBarra(tbrbarra, QStringLiteral("Novo cliente"), QStringLiteral("novo"),
        QStringLiteral("Cadastrar novo contato"), QStyle::SP_FileIcon);
    QAction *edita = BotaoBarra(tbrbarra, QStringLiteral("Editar cliente"), QStringLiteral("editar"),
        QStringLiteral("Editar o contato selecionado"), QStyle::SP_FileDialogDetailedView);
    QAction *remove = BotaoBarra(tbrbarra, QStringLiteral("Remover"), QStringLiteral("remover"),
        QStringLiteral("Remover o contato selecionado"), QStyle::SP_TrashIcon);
    tbrbarra->addSeparator();
    BotaoBarra(tbrbarra, QStringLiteral("Mala direta"), QStringLiteral("mala"), {}, QStyle::SP_FileDialogListView);
    BotaoBarra(tbrbarra, QStringLiteral("Imprimir lista"), QStringLiteral("imprimir"),
        QStringLiteral("Imprimir lista de contato"), QStyle::SP_FileDialogContentsView);
    QAction *html = BotaoBarra(tbrbarra, QStringLiteral("Salvar em HTML"), QStringLiteral("html"),
        QStringLiteral("Salvar lista de contato em html"), QStyle::SP_DriveNetIcon);
    QAction *texto = BotaoBarra(tbrbarra, QStringLiteral("Salvar em TXT"), QStringLiteral("txt"),
        QStringLiteral("Salvar lista de contato em txt"), QStyle::SP_DialogSaveButton);
    tbrbarra->addSeparator();
    BotaoBarra(tbrbarra, QStringLiteral("Financeiro"), QStringLiteral("financeiro"), {}, QStyle::SP_FileDialogInfoView);
    connect(novo, &QAction::triggered, this, &frmcliente::adicionar);
    connect(edita, &QAction::triggered, this, &frmcliente::editar);
    connect(remove, &QAction::triggered, this, &frmcliente::remover);
    connect(html, &QAction::triggered, this, &frmcliente::HTML);
    connect(texto, &QAction::triggered, this, &frmcliente::txt);

    lbltopo = new QLabel(TodosOsClientes, this);
    lbltopo->setObjectName(QStringLiteral("lbltopo"));
    QFont ft = lbltopo->font();
    ft.setBold(true);
    lbltopo->setFont(ft);

    lstcontato = new ListaRelatorio(this);
    lstcontato->setObjectName(QStringLiteral("lstcontato"));
    lstcontato->setAccessibleName(QStringLiteral("Lista de clientes"));
    lstcontato->setSelectionMode(QAbstractItemView::SingleSelection);
    lstcontato->definirColunas(colunas().tabela());
    {
        // Sort marks: picture 9 while ascending, 10 while descending.
        QList<QIcon> imagens;
        for (int i = 1; i <= 8; ++i)
            imagens << QIcon();
        imagens << st->standardIcon(QStyle::SP_ArrowUp) << st->standardIcon(QStyle::SP_ArrowDown);
        lstcontato->definirImagensCabecalho(imagens);
    }
    // The list's typeface is Arial 9.75: a family with Arial's widths when one is installed, so
    // that the columns' widths fit their texts as they were laid out.
    QFont fl = lstcontato->font();
    const QStringList familias = QFontDatabase::families();
    for (const QString &f : { QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") })
        if (familias.contains(f)) {
            fl.setFamily(f);
            break;
        }
    fl.setPointSizeF(9.75);
    lstcontato->setFont(fl);
    connect(lstcontato, &ListaRelatorio::cabecalhoClicado, this,
        [this](int coluna) { OrdenarLista(false, 9, 10, lstcontato, coluna); });
    connect(lstcontato, &ListaRelatorio::duploClique, this, [this](int) { editar(); });
    connect(lstcontato, &ListaRelatorio::botaoDireitoSolto, this, [this](const QPoint &p) { mnupopup->popup(p); });

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1 = new QLabel(QStringLiteral("Filtrar dados por:"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbotipo = new ComboEscolha(Picture1);
    cbotipo->setObjectName(QStringLiteral("cbotipo"));
    for (const auto &[t, campo] : CamposBusca)
        cbotipo->addItem(QString::fromUtf8(t));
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
    auto *lp = new QHBoxLayout(Picture1);
    lp->setContentsMargins(4, 2, 4, 2);
    lp->addWidget(Label1);
    lp->addWidget(cbotipo);
    lp->addWidget(txtbusca, 1);
    lp->addWidget(cmdtudo);
    connect(txtbusca, &QLineEdit::textChanged, this, &frmcliente::buscaMudou);
    connect(cmdtudo, &QPushButton::clicked, this, &frmcliente::Carregartudo);
    // Another field picked while a search is typed searches that field.
    connect(cbotipo, &QComboBox::activated, this, &frmcliente::buscaMudou);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);
    raiz->addWidget(tbrbarra);
    raiz->addWidget(lbltopo);
    raiz->addWidget(lstcontato, 1);
    raiz->addWidget(barraprogresso);
    raiz->addWidget(Picture1);

    mnupopup = new QMenu(this);
    mnupopup->setObjectName(QStringLiteral("mnupopup"));
    auto item = [this](const QString &nome, const QString &texto) {
        QAction *a = mnupopup->addAction(texto);
        a->setObjectName(nome);
        return a;
    };
    mnunovo = item(QStringLiteral("mnunovo"), QStringLiteral("Novo cliente"));
    mnueditar = item(QStringLiteral("mnueditar"), QStringLiteral("Editar cliente"));
    mnuremover = item(QStringLiteral("mnuremover"), QStringLiteral("Remover cliente"));
    mnupopup->addSeparator();
    mnumaladireta = item(QStringLiteral("mnumaladireta"), QStringLiteral("Mala Direta / Etiquetas"));
    mnuimprimir = item(QStringLiteral("mnuimprimir"), QStringLiteral("Imprimir lista"));
    mnuhtml = item(QStringLiteral("mnuhtml"), QStringLiteral("Salvar em HTML"));
    mnutxt = item(QStringLiteral("mnutxt"), QStringLiteral("Salvar em TXT"));
    mnupopup->addSeparator();
    mnuemail = item(QStringLiteral("mnuemail"), QStringLiteral("Enviar e-mail"));
    mnusite = item(QStringLiteral("mnusite"), QStringLiteral("Acessar site"));
    connect(mnunovo, &QAction::triggered, this, &frmcliente::adicionar);
    connect(mnueditar, &QAction::triggered, this, &frmcliente::editar);
    connect(mnuremover, &QAction::triggered, this, &frmcliente::remover);
    connect(mnuhtml, &QAction::triggered, this, &frmcliente::HTML);
    connect(mnutxt, &QAction::triggered, this, &frmcliente::txt);
    connect(mnuemail, &QAction::triggered, this, &frmcliente::email);
    connect(mnusite, &QAction::triggered, this, &frmcliente::site);

    ligarImpressao();
    ligarEtiquetas();
    ligarFinanceiro();
}

void frmcliente::ligarImpressao()
{
    connect(mnuimprimir, &QAction::triggered, this, &frmcliente::Imprimir);
    connect(botao(QStringLiteral("imprimir")), &QAction::triggered, mnuimprimir, &QAction::trigger);
}

// Labels always cover every customer, whatever the list shows.
void frmcliente::ligarEtiquetas()
{
    connect(mnumaladireta, &QAction::triggered, this, [] {
        saida::AbrirConfEtiqueta([] {
            std::vector<saida::RegistroEtiqueta> r;
            for (const Contato &c : ListarContatos(TipoContato::Cliente))
                r.push_back({ c.nome, c.endereco, c.bairro, c.cidade, c.estado, c.tel });
            return r;
        });
    });
    connect(botao(QStringLiteral("mala")), &QAction::triggered, mnumaladireta, &QAction::trigger);
}

// The customers' financial history, on its first name.
void frmcliente::ligarFinanceiro()
{
    connect(
        botao(QStringLiteral("financeiro")), &QAction::triggered, this, [] { AbrirHistorico(TipoContato::Cliente); });
}

QAction *frmcliente::botao(const QString &chave) const
{
    return BotaoDaChave(tbrbarra, chave);
}

// ---- loading ------------------------------------------------------------------------------------

void frmcliente::preencher(const std::vector<Contato> &contatos)
{
    lstcontato->definirDados(colunas().linhas(contatos));
}

void frmcliente::Carregartudo()
{
    lstcontato->limpar();
    if (!relatarErro([&] { preencher(ListarContatos(TipoContato::Cliente)); }))
        return;
    lbltopo->setText(TodosOsClientes);
}

void frmcliente::Carregarfiltro()
{
    const QString escolhido = cbotipo->currentText().toLower();
    std::optional<CampoBusca> campo;
    for (const auto &[t, c] : CamposBusca)
        if (QString::fromUtf8(t).toLower() == escolhido)
            campo = c;
    lstcontato->limpar();
    if (!campo)
        return;
    if (!relatarErro([&] { preencher(BuscarContatos(TipoContato::Cliente, *campo, txtbusca->text().trimmed())); }))
        return;
    lbltopo->setText(
        QStringLiteral("Filtrando dados por ") + cbotipo->currentText() + QStringLiteral(" - ") + txtbusca->text());
}

void frmcliente::buscaMudou()
{
    if (txtbusca->text().trimmed().isEmpty())
        Carregartudo();
    else
        Carregarfiltro();
}

// ---- row operations -----------------------------------------------------------------------------

std::optional<qint64> frmcliente::codigoSelecionado() const
{
    const QList<int> sel = lstcontato->linhasSelecionadas();
    if (sel.isEmpty())
        return std::nullopt;
    return lstcontato->chaveLinha(sel.first());
}

void frmcliente::adicionar()
{
    AbrirNovoContato(TipoContato::Cliente);
}

void frmcliente::editar()
{
    const auto codigo = codigoSelecionado();
    if (!codigo)
        return;
    std::optional<Contato> c;
    if (!relatarErro([&] { c = LerContato(TipoContato::Cliente, *codigo); }))
        return;
    if (!c) {
        // Removed meanwhile: the list shows what is there now.
        Carregartudo();
        return;
    }
    AbrirEdicaoContato(TipoContato::Cliente, *c);
}

void frmcliente::remover()
{
    const auto codigo = codigoSelecionado();
    if (!codigo)
        return;
    if (dlg::MsgBox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
            dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return;
    relatarErro([&] { RemoverContato(TipoContato::Cliente, *codigo); });
    Carregartudo();
}

void frmcliente::abrirEndereco(int coluna)
{
    const QList<int> sel = lstcontato->linhasSelecionadas();
    if (sel.isEmpty())
        return;
    const QString texto = lstcontato->texto(sel.first(), coluna);
    const std::optional<QUrl> url = coluna == CEmail ? EnderecoEmail(texto) : EnderecoSite(texto);
    if (url)
        sistema::shell().abrir(*url); // an address the desktop cannot open is not reported
}

void frmcliente::email()
{
    abrirEndereco(CEmail);
}

void frmcliente::site()
{
    abrirEndereco(CSite);
}

// ---- exports ------------------------------------------------------------------------------------

void frmcliente::txt()
{
    exportar(saida::Formato::TXT);
}

void frmcliente::HTML()
{
    exportar(saida::Formato::HTML);
}

void frmcliente::exportar(saida::Formato formato)
{
    const bool txt = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.tituloDialogo
        = txt ? QStringLiteral("Salvar lista de clientes em txt") : QStringLiteral("Salvar lista de clientes em html");
    q.filtro = txt ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = QStringLiteral("LISTA DE CLIENTES");
    q.subtitulo = lbltopo->text();
    saida::Exportar(m_exportador, formato, q, lstcontato, this);
}

// The print is set in the list's typeface at 9 points.
void frmcliente::Imprimir()
{
    if (lstcontato->numeroLinhas() == 0)
        return;
    const QFont antes = lstcontato->font();
    QFont f = antes;
    f.setPointSizeF(9);
    lstcontato->setFont(f);
    saida::rlt_ListView l;
    l.Grid(lstcontato);
    l.PaginaDeLista();
    l.lblfiltro->caption = QStringLiteral("Filtrados por: ") + lbltopo->text();
    l.lblestatus->caption = QStringLiteral("Total de cadastros: ") + QString::number(lstcontato->numeroLinhas());
    l.Titulo = QStringLiteral("LISTA DE CLIENTES");
    l.Executar();
    lstcontato->setFont(antes);
}

// ---- column layout --------------------------------------------------------------------------------

ColunasIni frmcliente::colunasIni()
{
    return { ArquivoINI(QStringLiteral("outros.ini")), SecaoColunas, SecaoColunas,
        [](int i) { return colunas().tabela().colunas().at(size_t(i)).nome; },
        [](int i) {
            // ID starts hidden in the layout; with no saved width it takes its usual one.
            return escreverLargura(i == 0 ? LarguraId : colunas().tabela().colunas().at(size_t(i)).larguraTwips);
        } };
}

void frmcliente::CarregarColuna()
{
    CarregarColunasIni(lstcontato, colunasIni());
}

void frmcliente::SalvarColuna()
{
    SalvarColunasIni(lstcontato, colunasIni());
}

void frmcliente::aoFechar(QCloseEvent *)
{
    SalvarColuna();
}

// ---- openers --------------------------------------------------------------------------------------

void AbrirListaClientes()
{
    forms::mostrar<frmcliente>()->Carregartudo();
}

void RecarregarListaContatos(TipoContato tipo)
{
    switch (tipo) {
    case TipoContato::Cliente:
        if (frmcliente *j = forms::carregado<frmcliente>(); j && j->isVisible())
            j->Carregartudo();
        break;
    case TipoContato::Fornecedor:
        // The supplier list window will reload here.
        break;
    }
}

} // namespace pessoas
