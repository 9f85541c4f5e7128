#include "app/frmprincipal.h"
#include "platform/db.h"

#include "core/comandos.h"

#include "app/ferramentas.h"
#include "app/frmalerta.h"
#include "app/frmlogin.h"
#include "app/visaogeral.h"
#include "core/conexao.h"
#include "core/cores.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "core/grade.h"
#include "core/usuarios.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <span>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {

const QString SecaoExibicaoSemAcento = QStringLiteral("configuracoes\\exibicao");
const QString SecaoExibicao = QStringLiteral("Configurações\\exibicao");

// The menu tree: depth 0 are the menus of the bar; an entry followed by a deeper one is a submenu;
// "-" is a separator.
struct ItemMenu
{
    int nivel;
    const char *nome;
    const char *titulo;
};

const ItemMenu Menus[] = {
    { 0, "mnuprincipal", "..:: Menu Principal" },
    { 1, "mnucadempresas", "Cadastro de empresas" },
    { 1, "mnuclientes", "Cadastro de Clientes" },
    { 1, "mnufornecedores", "Cadastro de Fornecedores" },
    { 1, "mnucentrocusto", "Centro de custo" },
    { 1, "mnuretcentrolucro", "Centro de lucro" },
    { 1, "mnupagamento", "Formas de pagamento" },
    { 1, "mnucomp", "Compromissos" },
    { 1, "mnugenlogin", "Gerenciador de login" },
    { 2, "mnulogininiciar", "Exibir menu de login ao inicar" },
    { 2, "mnuconflogin", "Configurar usuários" },
    { 2, "mnubloquearsoft", "Bloquear software" },
    { 1, "", "-" },
    { 1, "mnudespesas1", "Despesas" },
    { 2, "mnudespesas", "CONTROLE DE DESPESA" },
    { 2, "", "-" },
    { 2, "mnunovadesp", "Cadastrar nova despesa" },
    { 2, "mnunovasdesp", "Cadastrar despesa parcelada" },
    { 1, "mnureceitas1", "Receitas" },
    { 2, "mnureceita", "CONTROLE DE RECEITA" },
    { 2, "", "-" },
    { 2, "mnunovareceita", "Cadastrar nova receita" },
    { 2, "mnunovasreceitas", "Cadastrar receita parcelada" },
    { 1, "mnumov1", "Movimento bancário" },
    { 2, "mnumov2", "CONTROLE DE MOVIMENTO BANCÁRIO" },
    { 2, "", "-" },
    { 2, "mnunovomov", "Cadastrar novo movimento" },
    { 1, "", "-" },
    { 1, "mnusair", "Sair" },

    { 0, "mnuexibir", "Exibir" },
    { 1, "mnualertavenc", "Alertar sobre vencimentos" },
    { 1, "mnuiniciar", "Iniciar com o sistema" },
    { 1, "", "-" },
    { 1, "mupersonalizardesp", "Personalizar despesas" },
    { 1, "mnupersonalizarreceitas", "Personalizar receitas" },
    { 1, "", "-" },
    { 1, "mnuconfigsoft", "Configurações" },

    { 0, "mnuvisaoampla", "Visão geral" },
    { 1, "mnuvencmes", "Vencimentos do mês e do dia" },
    { 2, "mnuvencpagar", "Despesas" },
    { 2, "mnuvencreceber", "Receitas" },
    { 1, "mnumovdia", "Movimento do dia" },
    { 2, "mnudiapagar", "Despesas" },
    { 2, "mnudiareceber", "Receitas" },
    { 1, "mnumovmes", "Movimento do mês" },
    { 2, "mnumespagar", "Despesas" },
    { 2, "mnumesreceber", "Receitas" },
    { 1, "mnumovanual", "Movimento anual" },
    { 2, "mnuanualpagar", "Despesas" },
    { 2, "mnuanualreceber", "Receitas" },
    { 1, "mnugerendesp", "Gerenciamento de despesas" },
    { 1, "mnugerenlucros", "Gerenciamento de receitas" },
    { 1, "mnugendesprec", "Gerenciamento de despesas e receitas" },
    { 2, "mnugenperiodo", "Por período" },
    { 2, "mnugen1semestre", "1º semestre do ano" },
    { 2, "mnugen2semestre", "2º Semestre do ano" },
    { 2, "mnugen10mas1", "10 maiores despesas e receitas" },
    { 3, "mnu10maiscomp", "Geral " },
    { 3, "mnugenperiodo10", "Por período" },
    { 3, "mnugenform10mas", "Por forma de pagamento" },
    { 1, "mnulucrosdesp", "Relação lucros x despesas" },
    { 1, "mnucomparativo", "Comparativos de meses e anos" },
    { 2, "mnucompdesp11", "Despesas" },
    { 2, "mnucompdesp1", "Receitas" },
    { 1, "mnuprojecoesmetas", "Projeções e Metas" },
    { 2, "mnumetadesp", "Despesas" },
    { 2, "mnumetalucros", "Receitas" },
    { 1, "", "-" },
    { 1, "mnufincli", "Financeiro do cliente (histórico)" },
    { 1, "mnufinforn", "Financeiro com o fornecedor (histórico)" },
    { 1, "", "-" },
    { 1, "mnuvismes", "Visualizar contas por mês" },
    { 2, "mnuviscontmespagar", "Despesas" },
    { 2, "mnuviscontmesreceber", "Receitas" },
    { 1, "mnuvisvenc", "Visualizar vencimentos por mês" },
    { 2, "mnuvisvencpagar", "Despesas" },
    { 2, "mnuvisvencreceber", "Receitas" },

    { 0, "mnulocalizar", "Localizar" },
    { 1, "mnulocpagar", "Despesas" },
    { 1, "mnulocreceber", "Receitas" },

    { 0, "mnurelatorios", "Relatórios" },
    { 1, "mnuretpagar", "Despesas" },
    { 1, "mnuretreceber", "Receitas" },
    { 1, "mnumovimento", "Movimento Bancário" },
    { 1, "mnuretint", "Integrado - despesas e receitas" },
    { 1, "sp5412", "Movimento do dia" },
    { 2, "mnuretdiadesp", "Despesas" },
    { 2, "mnuretdialucros", "Receitas" },
    { 1, "sp2mov", "Movimento do mês" },
    { 2, "mnuretmesdespesas", "Despesas" },
    { 2, "mnuretmeslucros", "Receitas" },
    { 1, "sp1mov", "Movimento do ano" },
    { 2, "mnuretanualdespesas", "Despesas" },
    { 2, "mnuretanolucros", "Receitas" },
    { 1, "", "-" },
    { 1, "mnuretpagamento", "Formas de pagamento" },
    { 1, "mnuretcentrocusto", "Centro de custo" },
    { 1, "mnucentrolucro", "Centro de lucro" },
    { 1, "nuretforndesp", "Fornecedores - despesas" },
    { 1, "mnuretclirec", "Clientes - receitas" },
    { 1, "mnuretcliente", "Clientes - cadastros" },
    { 1, "mnuretfornecedor", "Fornecedores - cadastros" },
    { 1, "mnucompromisso", "Compromissos" },
    { 2, "mnucompgeral", "Geral" },
    { 2, "mnucompdomes", "Do mês" },
    { 2, "mnucompdia", "Do dia" },

    { 0, "mnugraficos", "Gráficos" },
    { 1, "mnugrapagar", "Despesas" },
    { 1, "mnugrareceber", "Receitas" },
    { 1, "mnucomparagra", "Comparativos" },
    { 2, "mnu1semestre", "1º Semestre do ano" },
    { 2, "mnu2semestre", "2º Semestre do ano" },
    { 1, "sp54564", "Movimento do dia" },
    { 2, "mnugradiadesp", "Despesas" },
    { 2, "mnugralucrosdia", "Receitas" },
    { 1, "spmov1", "Movimento do mês" },
    { 2, "mnugradespmes", "Despesas" },
    { 2, "mnugralucrosmes", "Receitas" },
    { 1, "spmov3", "Movimento do ano" },
    { 2, "mnugraanualdesp", "Despesas" },
    { 2, "mnugraabuallucros", "Receitas" },
    { 1, "", "-" },
    { 1, "frmgrapagamento", "Formas de pagamento" },
    { 1, "mnugracentrocusto", "Centro de custo" },
    { 1, "mnugracentrolucro", "Centro de lucro" },
    { 1, "mnugraforn", "Fornecedores" },
    { 1, "mnugracliente", "Clientes" },

    { 0, "mnuestatisticas", "Estatísticas" },
    { 1, "mnuestpagar", "Despesas" },
    { 1, "mnuestreceber", "Receitas" },
    { 1, "s7f9s", "Movimento do dia" },
    { 2, "mnuestdiadesp", "Despesas" },
    { 2, "mnuestdialucros", "Receitas" },
    { 1, "s54fh", "Movimento do mês" },
    { 2, "mnuestmesdesp", "Despesas" },
    { 2, "mnuestmeslucros", "Receitas" },
    { 1, "sp15ffs", "Movimento do ano" },
    { 2, "mnuestanualdesp", "Despesas" },
    { 2, "mnuestanuallucros", "Receitas" },
    { 1, "", "-" },
    { 1, "mnuestcli", "Clientes" },
    { 1, "mnuestforn", "Fornecedores" },
    { 1, "mnuestpagamento", "Formas de pagamento" },
    { 1, "mnuestplanopagar1", "Centro de custo" },
    { 2, "mnuestplanopagar", "Geral" },
    { 2, "mnuestplanopagarp", "Por período" },
    { 1, "mnuestsubcentro1", "Sub-centro de custo" },
    { 2, "mnuretsubcentrocusto", "Geral" },
    { 2, "mnuretsubcentrocusto2", "Por período" },
    { 1, "mnuestplanoreceber1", "Centro de lucro" },
    { 2, "mnuestplanoreceber", "Geral" },
    { 2, "mnuestplanoreceberp", "Por período" },
    { 1, "mnusubcentrolucroest1", "Sub-centro de lucro" },
    { 2, "mnuretsubcentrolucro", "Geral" },
    { 2, "mnuretsubcentrolucro2", "Por período" },
    { 1, "mnuestsoftware", "Estatísticas do software" },

    { 0, "mnuviaemail", "Via e-mail" },
    { 1, "mnuretviaemail", "Relatório via e-mail" },
    { 1, "mnuestviaemail", "Estatísticas via e-mail" },

    { 0, "mnuferramentas", "Ferramentas" },
    { 1, "mnuordemserv", "ORDEM DE SERVIÇO" },
    { 1, "mnucal", "Calendário" },
    { 1, "mnunotepad", "Bloco de notas" },
    { 1, "mnucalc", "Calculadora" },
    { 1, "mnujurosdesc", "Calculo de juros e descontos" },
    { 1, "mnujurosparcelas", "Calculo de juros em parcelas" },
    { 1, "", "-" },
    { 1, "mnubackup", "Backup" },
    { 2, "mnurealizarbackup", "Realizar Backup" },
    { 2, "mnurestaurarbackup", "Restaurar Backup" },

    { 0, "mnusobre", "Sobre" },
    { 1, "mnusoftware", "O software" },
    { 1, "mnumanual", "Manual do software" },
    { 1, "", "-" },
    { 1, "mnucontato", "Fale Conosco" },
    { 1, "mnusuporte", "Suporte Técnico" },
    { 1, "mnucorvexa", "Visite nosso site" },
};

// Toolbar buttons: caption, key, tool tip, the menu item they stand for. A row with an empty key
// is a drop-down button whose entries follow with `entrada` set.
struct BotaoBarra
{
    const char *titulo;
    const char *chave;
    const char *dica;
    const char *item;
    bool entrada;
    QStyle::StandardPixmap icone;
};

const BotaoBarra Barra2[] = {
    { "DESPESAS", "despesa", "Cadastro e controle de despesas", "mnudespesas", false, QStyle::SP_ArrowDown },
    { "RECEITAS", "receita", "Cadastro e controle de receitas", "mnureceita", false, QStyle::SP_ArrowUp },
    { "Bancário", "movimento", "", "mnumov2", false, QStyle::SP_BrowserReload },
    { "Formas de Pagamento", "pagamento", "Controle de formas de pagamento", "mnupagamento", false,
        QStyle::SP_DialogApplyButton },
    { "Centro de custo", "centrocusto", "Controle de centro de custos - despesas", "mnucentrocusto", false,
        QStyle::SP_DirClosedIcon },
    { "Centro de lucro", "centrolucro", "Controle de centro de lucros - receitas", "mnuretcentrolucro", false,
        QStyle::SP_DirOpenIcon },
    { "Configurações", "config", "Configurações do software", "mnuconfigsoft", false,
        QStyle::SP_FileDialogDetailedView },
};

const BotaoBarra Barra[] = {
    { "Clientes", "clientes", "Cadastro e controle de clientes", "mnuclientes", false, QStyle::SP_DirHomeIcon },
    { "Fornecedores", "fornecedores", "Cadastro e controle de fornecedores", "mnufornecedores", false,
        QStyle::SP_DriveNetIcon },
    { "Relatório", "", "Relatórios de despesas e receitas", "", false, QStyle::SP_FileDialogContentsView },
    { "Contas a pagar", "retpagar", "", "mnuretpagar", true, QStyle::SP_CustomBase },
    { "Contas a receber", "retreceber", "", "mnuretreceber", true, QStyle::SP_CustomBase },
    { "Clientes", "retclientes", "", "mnuretcliente", true, QStyle::SP_CustomBase },
    { "Fornecedores", "retfornecedores", "", "mnuretfornecedor", true, QStyle::SP_CustomBase },
    { "Gráficos", "", "Gráficos de despesas e receitas", "", false, QStyle::SP_FileDialogInfoView },
    { "Contas a pagar", "grapagar", "", "mnugrapagar", true, QStyle::SP_CustomBase },
    { "Contas a receber", "grareceber", "", "mnugrareceber", true, QStyle::SP_CustomBase },
    { "Estatisticas", "", "Estatísticas de despesas e receitas", "", false, QStyle::SP_FileDialogListView },
    { "Contas a pagar", "estpagar", "", "mnuestpagar", true, QStyle::SP_CustomBase },
    { "Contas a receber", "estreceber", "", "mnuestreceber", true, QStyle::SP_CustomBase },
    { "Manual", "manual", "Manual do software", "mnumanual", false, QStyle::SP_DialogHelpButton },
    { "Sobre", "sobre", "Mais informações sobre o software", "mnumanual", false, QStyle::SP_MessageBoxInformation },
    { "Sair", "sair", "Finalizar o software", "mnusair", false, QStyle::SP_DialogCloseButton },
};

QString texto(const char *s)
{
    return QString::fromUtf8(s);
}

bool janelaDoPrograma(QWindow *janela)
{
    if (!janela)
        return false;
    const auto jan = forms::carregados();
    return std::any_of(jan.begin(), jan.end(), [&](QWidget *w) { return w && w->windowHandle() == janela; });
}

// Another of the program's windows on screen besides the main window and the one closing.
bool outraNaTela(const QWidget *principal, const QWidget *fechada)
{
    const auto jan = forms::carregados();
    return std::any_of(jan.begin(), jan.end(),
        [&](QWidget *w) { return w && w != principal && w != fechada && w->isWindow() && w->isVisible(); });
}

} // namespace

std::function<void(bool)> &frmprincipal::backupAutomatico()
{
    static std::function<void(bool)> f;
    return f;
}

frmprincipal::frmprincipal(QWidget *parent)
    : Janela<QMainWindow>(parent)
{
    setObjectName(QStringLiteral("frmprincipal"));
    setWindowTitle(QStringLiteral("Quillon"));
    resize(1024, 700);
    // The program's own window: only its close box and "Sair" end the program.
    forms::manterEscape(this);

    m_centro = new QWidget(this);
    m_centro->setObjectName(QStringLiteral("centro"));
    setCentralWidget(m_centro);

    img1 = new QLabel(m_centro);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(LogotipoQuillon(48));
    img1->setGeometry(12, 8, 48, 48);
    lbl1 = new QLabel(QStringLiteral("Quillon"), m_centro);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont f1 = lbl1->font();
    f1.setPointSizeF(f1.pointSizeF() * 1.8);
    f1.setBold(true);
    lbl1->setFont(f1);
    lbl1->setStyleSheet(QStringLiteral("color: #1d4f91;"));
    lbl1->setGeometry(70, 4, 400, 32);
    lbl2 = new QLabel(QStringLiteral("Desenvolvimento de sistemas comerciais"), m_centro);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(72, 36, 400, 20);

    XTab = new QTabWidget(m_centro);
    XTab->setObjectName(QStringLiteral("XTab"));
    XTab->setAccessibleName(QStringLiteral("Vencimentos dos próximos 7 dias"));
    lstpagar = new ListaRelatorio(XTab);
    lstpagar->setObjectName(QStringLiteral("lstpagar"));
    lstpagar->setAccessibleName(QStringLiteral("Lista de despesas pendentes para os próximos 7 dias"));
    lstreceber = new ListaRelatorio(XTab);
    lstreceber->setObjectName(QStringLiteral("lstreceber"));
    lstreceber->setAccessibleName(QStringLiteral("Lista de receitas pendentes para os próximos 7 dias"));
    lstmovimento = new ListaRelatorio(XTab);
    lstmovimento->setObjectName(QStringLiteral("lstmovimento"));
    lstmovimento->setAccessibleName(QStringLiteral("Lista do movimento bancário dos próximos 7 dias"));
    colunasVisaoGeral(lstpagar, TipoConta::Pagar);
    colunasVisaoGeral(lstreceber, TipoConta::Receber);
    colunasMovimento(lstmovimento);
    lstpagar->definirImagensCabecalho(imagensCabecalhoOrdem());
    lstreceber->definirImagensCabecalho(imagensCabecalhoOrdem());
    XTab->addTab(lstpagar, QStringLiteral("Despesas pendentes para os próximos 7 dias"));
    XTab->addTab(lstreceber, QStringLiteral("Receitas pendentes para os próximos 7 dias"));
    // The list shows today to seven days ahead, and so does its caption.
    XTab->addTab(lstmovimento, QStringLiteral("Movimento bancário dos próximos 7 dias"));

    lblestatus = new QLabel(m_centro);
    lblestatus->setObjectName(QStringLiteral("lblestatus"));
    lblmovimento = new QLabel(m_centro);
    lblmovimento->setObjectName(QStringLiteral("lblmovimento"));
    for (QLabel *l : { lblestatus, lblmovimento }) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // The status text is read out as the label's own text: no fixed name in its place.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblstatus"));
    m_status->setAccessibleDescription(QStringLiteral("Barra de status"));
    statusBar()->setObjectName(QStringLiteral("statusbar"));
    statusBar()->setAccessibleName(QStringLiteral("Barra de status"));
    statusBar()->addWidget(m_status, 1);

    criarMenus();
    criarBarras();
    ligarItens();
    for (const auto &[item, acao] : ComandosRegistrados())
        ligarItem(item, acao);
    // The parts that serve ticked items keep their ticks through this lookup.
    DefinirBuscaItens(this, [this](const QString &nome) { return acao(nome); });

    connect(XTab, &QTabWidget::currentChanged, this, &frmprincipal::XTab_Switch);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmprincipal::focoMudou);
    // A window of the program that closes hands the activation back to this one; its focus may
    // never come back through the window system (the closed window is gone by then).
    qApp->installEventFilter(this);

    carregar();
}

void frmprincipal::carregar()
{
    m_carregando = true;
    // 1. First tab, without running the tab switch.
    {
        const QSignalBlocker b(XTab);
        XTab->setCurrentIndex(0);
    }
    // 2. The three lists; 3. the layout; 4. the welcome line. A large file's week is read in other
    // threads, and the window is on screen meanwhile, its lists filled once the rows are in.
    std::optional<SemanaLida> lida = lerSemana(CargaEmBlocos::mostrarEnquantoLe(this, [this] {
        AjustarTela();
        show();
    }));
    SemanaLida *semana = lida ? &*lida : nullptr;
    carregarLedger(TipoConta::Pagar, semana);
    const QString totaisDespesas = lblestatus->text();
    carregarLedger(TipoConta::Receber, semana);
    carregarmovimento();
    // The first tab is the one shown: its totals, not those of the list loaded last.
    if (!totaisDespesas.isEmpty())
        lblestatus->setText(totaisDespesas);
    AjustarTela();
    m_status->setText(QStringLiteral("Seja bem vindo ao software   -   ") + fmt::dataLonga(sistema::hoje()));

    // 5., 6. The connection and the login switch.
    AbrirConexao();
    lerLoginInicia(false);

    // 7., 8. The switches of the Exibir menu.
    acao(QStringLiteral("mnualertavenc"))
        ->setChecked(cfg::ler(SecaoExibicaoSemAcento, QStringLiteral("AlertasVencimento"), QStringLiteral("1"))
            != QStringLiteral("0"));
    acao(QStringLiteral("mnuiniciar"))
        ->setChecked(
            cfg::ler(cfg::Configuracoes, QStringLiteral("Iniciar"), QStringLiteral("0")) != QStringLiteral("0"));

    // 9. The due-date alert and its e-mail.
    const QString mail = cfg::ler(SecaoExibicao, QStringLiteral("AlertasMail"), QStringLiteral("0"));
    const QString alerta = cfg::ler(SecaoExibicaoSemAcento, QStringLiteral("AlertasVencimento"), QStringLiteral("1"));
    if (alerta == QStringLiteral("1") && mail == QStringLiteral("0")) {
        acao(QStringLiteral("mnualertavenc"))->setChecked(true);
        verificarVencimentos(semana);
    } else if (mail == QStringLiteral("1") && (alerta == QStringLiteral("1") || alerta == QStringLiteral("0"))) {
        if (alerta == QStringLiteral("1"))
            acao(QStringLiteral("mnualertavenc"))->setChecked(true);
        // The mails go also when nothing is due (their lists empty), but never after a check that
        // could not read the books: empty lists would then be mailed as "nothing due".
        if (verificarVencimentos(semana)) {
            const bool mostrada = forms::carregado<frmalerta>() != nullptr && alerta == QStringLiteral("1");
            frmalerta *a = forms::form<frmalerta>();
            if (!mostrada)
                a->hide();
            a->enviaralerta();
            if (!mostrada)
                forms::descarregar(a);
        }
    }

    // 10. The automatic backup at start.
    if (numeroInicial(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("0"))).value_or(0) == 1
        && cfg::ler(cfg::Configuracoes, QStringLiteral("BackupID"), QStringLiteral("1")) == QStringLiteral("0")
        && backupAutomatico())
        backupAutomatico()(false);

    m_carregando = false;
    // A window put on screen while its week was read is raised by its opener after the load.
    if (isVisible())
        alertaNaFrente();
    // An activation that came while the week was read is done now, as it would have been had
    // the window been shown after its load.
    if (std::exchange(m_ativarAoCarregar, false))
        QTimer::singleShot(0, this, &frmprincipal::primeiraAtivacao);
}

void frmprincipal::lerLoginInicia(bool desmarcar)
{
    if (!ConexaoBanco)
        return; // the failed open was reported; the tick stays as it was
    InicioLogin inicio;
    if (!relatarErro([&] { inicio = LerInicioLogin(*ConexaoBanco); }))
        return;
    if (inicio == InicioLogin::SemRegistro)
        return;
    if (inicio == InicioLogin::Exigido)
        acao(QStringLiteral("mnulogininiciar"))->setChecked(true);
    else if (desmarcar)
        acao(QStringLiteral("mnulogininiciar"))->setChecked(false);
}

void frmprincipal::Ativar()
{
    AbrirConexao();
    lerLoginInicia(true);

    if (cfg::ler(cfg::Configuracoes, QStringLiteral("TipoImagem"), QStringLiteral("0")) != QStringLiteral("0")) {
        const QPixmap fundo(cfg::ler(cfg::Configuracoes, QStringLiteral("Imagem"), QString()));
        if (!fundo.isNull()) {
            m_centro->setAutoFillBackground(true);
            QPalette p = m_centro->palette();
            p.setBrush(QPalette::Window, QBrush(fundo));
            m_centro->setPalette(p);
        }
        lbl1->hide();
        img1->hide();
        lbl2->hide();
    } else {
        lbl1->show();
        img1->show();
        lbl2->show();
    }
    CarregarOrdem();
}

void frmprincipal::apresentar()
{
    show();
    raise();
    if (frmalerta *a = forms::carregado<frmalerta>(); a && a->isVisible())
        alertaNaFrente();
    else
        activateWindow();
}

void frmprincipal::focoMudou(QWindow *janela)
{
    QWindow *anterior = m_ultimoFoco;
    m_ultimoFoco = janela;
    if (m_alertaEsperaTeclado) {
        frmalerta *a = forms::carregado<frmalerta>();
        if (!a || !a->isVisible() || (janela && janela == a->windowHandle()))
            m_alertaEsperaTeclado = false;
        else if (janela && janela == windowHandle())
            forms::mostrar(a);
    }
    if (!janela || janela != windowHandle())
        return;
    // Only the program's own windows hand over an activation; coming back from another program
    // does not count.
    if (!m_ativada)
        primeiraAtivacao();
    else if (janelaDoPrograma(anterior))
        Ativar();
}

void frmprincipal::keyPressEvent(QKeyEvent *e)
{
    // F10 reaches the menu bar as Alt does: its first menu opens, the arrows go on from there.
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) {
        for (QAction *a : menuBar()->actions())
            if (a->menu() && a->isVisible() && a->isEnabled()) {
                menuBar()->setActiveAction(a);
                return;
            }
    }
    Janela<QMainWindow>::keyPressEvent(e);
}

bool frmprincipal::eventFilter(QObject *obj, QEvent *ev)
{
    // Close: a window of the registry closing through its close box or its unload. Hide: one that
    // is only hidden (a dialog's accept) while it is still loaded.
    if ((ev->type() == QEvent::Close || ev->type() == QEvent::Hide) && obj != this && obj->isWidgetType()) {
        auto *w = static_cast<QWidget *>(obj);
        if (w->isWindow() && forms::carregados().contains(w))
            outraFechou(w, QApplication::activeWindow() == w);
    }
    return Janela<QMainWindow>::eventFilter(obj, ev);
}

void frmprincipal::outraFechou(QWidget *janela, bool eraAtiva)
{
    m_devolverTeclado = m_devolverTeclado || eraAtiva;
    if (m_retornoPendente)
        return;
    m_retornoPendente = true;
    // Looked at once the close is done: a window that refused to close, a main window that is
    // hidden or minimised, or another window taking the focus means no activation here.
    QTimer::singleShot(0, this, [this, j = QPointer<QWidget>(janela)] {
        m_retornoPendente = false;
        const bool devolver = std::exchange(m_devolverTeclado, false);
        if (j && j->isVisible())
            return;
        if (!isVisible() || isMinimized() || m_fechando)
            return;
        QWidget *ativa = QApplication::activeWindow();
        if (ativa && ativa != this && ativa != j && ativa->isVisible())
            return;
        // The keyboard the closed window had comes back here, where no window manager hands it
        // on; a window of the program still shown (one the closed window opened) keeps its own.
        if (devolver && ativa != this && !outraNaTela(this, j))
            activateWindow();
        m_ativada = true;
        Ativar();
    });
}

void frmprincipal::showEvent(QShowEvent *e)
{
    Janela<QMainWindow>::showEvent(e);
    if (!m_ativada) {
        alertaNaFrente();
        // The first activation comes right after the first show, even where no window manager
        // hands the focus over.
        QTimer::singleShot(0, this, &frmprincipal::primeiraAtivacao);
    }
}

void frmprincipal::primeiraAtivacao()
{
    // Not on lists still being filled: it comes again once the load ends.
    if (m_carregando)
        m_ativarAoCarregar = true;
    else if (!m_ativada) {
        m_ativada = true;
        Ativar();
    }
}

void frmprincipal::alertaNaFrente()
{
    // The alert shown during the load stays in front of the main window and takes the keyboard:
    // a user who did not open it would otherwise never hear of it.
    if (frmalerta *a = forms::carregado<frmalerta>(); a && a->isVisible()) {
        m_alertaEsperaTeclado = true;
        QTimer::singleShot(0, a, [a] { forms::mostrar(a); });
    }
}

void frmprincipal::AjustarTela()
{
    const int largura = m_centro->width();
    const int altura = m_centro->height();
    const int topo = 64;
    const int linha = lblestatus->sizeHint().height() + 4;
    XTab->setGeometry(0, topo, largura, XTab->height());
    const int alturaTab = altura - topo - 2 * linha - 4;
    if (alturaTab > 0)
        XTab->resize(largura, alturaTab);
    lblestatus->setGeometry(8, altura - 2 * linha - 2, std::max(0, largura - 16), linha);
    lblmovimento->setGeometry(8, altura - linha - 2, std::max(0, largura - 16), linha);
}

void frmprincipal::resizeEvent(QResizeEvent *e)
{
    Janela<QMainWindow>::resizeEvent(e);
    AjustarTela();
}

namespace {

QString linhaTotaisConta(TipoConta tipo, const TotaisVisao &totais)
{
    const TracosConta &t = tracos(tipo);
    return QStringLiteral("Total de ") + t.palavraPlural + QStringLiteral(": ") + fmt::valor(totais.total)
        + QStringLiteral("  -  ") + t.totalConcluido + QStringLiteral(": ") + fmt::valor(totais.concluido)
        + QStringLiteral("  -  Total pendente: ") + fmt::valor(totais.pendente) + textoIlegiveis(totais.ilegiveis);
}

QString linhaTotaisMovimento(const TotaisVisao &totais)
{
    return QStringLiteral("Total de movimentos: ") + fmt::valor(totais.total) + QStringLiteral("  -  Total concluído: ")
        + fmt::valor(totais.concluido) + QStringLiteral("  -  Total pendente: ") + fmt::valor(totais.pendente)
        + textoIlegiveis(totais.ilegiveis);
}

} // namespace

void frmprincipal::carregarLedger(TipoConta tipo, SemanaLida *semana)
{
    ListaRelatorio *lista = tipo == TipoConta::Pagar ? lstpagar : lstreceber;
    const TracosConta &t = tracos(tipo);
    lista->limpar();
    const QDate hoje = sistema::hoje();
    TotaisVisao totais;
    // A failed load leaves the list empty under this ledger's zero totals, never the totals the
    // other ledger left in the line; the failure itself is reported.
    try {
        AbrirConexao();
        if (!ConexaoBanco) {
            lblestatus->setText(linhaTotaisConta(tipo, {})); // the failed open was reported
            return;
        }
        LinhasTipadas linhas = semana && semana->hoje == hoje
            ? std::move(semana->lidas.linhas[tipo == TipoConta::Pagar ? 0 : 1])
            : LerLancamentosVencendo(*ConexaoBanco, tipo, hoje, hoje.addDays(7), true);
        totais = totaisLancamentos(linhas);
        lista->definirDados(std::move(linhas));
    } catch (const qdb::Erro &e) {
        lista->limpar();
        lblestatus->setText(linhaTotaisConta(tipo, {}));
        dlg::erro(e.descricao());
        return;
    }
    lblestatus->setText(linhaTotaisConta(tipo, totais));
    carregarCor(t.tabela, ArquivoINI(t.arquivoIni));
}

std::optional<frmprincipal::SemanaLida> frmprincipal::lerSemana(const std::function<void()> &enquantoLe) const
{
    // Only on a connection already open: an open that fails is reported by each ledger's load.
    if (!ConexaoBanco)
        return std::nullopt;
    const QDate hoje = sistema::hoje();
    const int dias = DiasAlerta();
    try {
        SemanaLida s;
        s.hoje = hoje;
        s.dias = dias;
        s.lidas
            = LerVencendoDosLedgers(*ConexaoBanco, hoje, hoje.addDays(7), hoje.addDays(std::min(dias, 7)), enquantoLe);
        if (dias <= 7)
            for (size_t i = 0; i < 2; ++i)
                s.alerta[i] = linhasDoAlerta(s.lidas.linhas[i], s.lidas.ateOCorte[i]);
        return s;
    } catch (const qdb::Erro &) {
        return std::nullopt; // each ledger reads its own again, and reports what fails
    }
}

void frmprincipal::CarregarDesp()
{
    carregarLedger(TipoConta::Pagar);
}

void frmprincipal::CarregarRec()
{
    carregarLedger(TipoConta::Receber);
}

void frmprincipal::carregarmovimento()
{
    lstmovimento->limpar();
    const QDate hoje = sistema::hoje();
    TotaisVisao totais;
    try {
        AbrirConexao();
        if (!ConexaoBanco) {
            lblmovimento->setText(linhaTotaisMovimento({}));
            return;
        }
        LinhasTipadas linhas = LerMovimentosDatados(*ConexaoBanco, hoje, hoje.addDays(7));
        totais = totaisMovimentos(linhas);
        lstmovimento->definirDados(std::move(linhas));
    } catch (const qdb::Erro &e) {
        lstmovimento->limpar();
        lblmovimento->setText(linhaTotaisMovimento({}));
        dlg::erro(e.descricao());
        return;
    }
    lblmovimento->setText(linhaTotaisMovimento(totais));
}

void frmprincipal::carregarCor(const QString &tipo, const QString &arquivo)
{
    // Status in "Estatus" (9th column), due date in "Venc." (7th).
    if (tipo == QStringLiteral("pagar"))
        aplicarCoresLinhas(lstpagar, arquivo, 8, 6);
    else if (tipo == QStringLiteral("receber"))
        aplicarCoresLinhas(lstreceber, arquivo, 8, 6);
}

void frmprincipal::CarregarOrdem()
{
    const QString pagar = ArquivoINI(QStringLiteral("pagar.ini"));
    const QString receber = ArquivoINI(QStringLiteral("receber.ini"));
    for (auto [lista, arquivo] : { std::pair { lstpagar, pagar }, std::pair { lstreceber, receber } }) {
        const qint64 id
            = numeroInicial(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arquivo))
                  .value_or(0);
        const qint64 tipo
            = numeroInicial(LerINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), QStringLiteral("0"), arquivo))
                  .value_or(0);
        // The ledgers count from their hidden código column, which these lists lack.
        const int coluna = id > 0 ? int(id - 1) : 0;
        // OrdenarLista reverses the direction first: preset the opposite.
        lista->definirOrdem(tipo == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
        OrdenarLista(true, 10, 11, lista, coluna);
    }
    carregarCor(QStringLiteral("pagar"), pagar);
    carregarCor(QStringLiteral("receber"), receber);
}

bool frmprincipal::VerificarVencimentos()
{
    return verificarVencimentos(nullptr);
}

bool frmprincipal::verificarVencimentos(SemanaLida *semana)
{
    frmalerta *alerta = forms::form<frmalerta>();
    // A check repeated while an earlier alert is still open starts from empty lists.
    alerta->lstpagar->limpar();
    alerta->lstreceber->limpar();
    alerta->mostrarPeriodo();
    const int n = DiasAlerta();
    const QDate hoje = sistema::hoje();
    bool vencendo = false;
    try {
        if (!ConexaoBanco)
            AbrirConexao();
        if (!ConexaoBanco) {
            forms::descarregar(alerta);
            return false;
        }
        // The week's first rows, up to the alert's last day, are those a read of its days gives.
        const auto ler = [&](TipoConta tipo, ListaRelatorio *lista) {
            LinhasTipadas linhas;
            if (semana && semana->hoje == hoje && semana->dias == n && n <= 7) {
                linhas = std::move(semana->alerta[tipo == TipoConta::Pagar ? 0 : 1]);
            } else {
                linhas = LerLancamentosVencendo(*ConexaoBanco, tipo, hoje, hoje.addDays(n), false);
            }
            vencendo = vencendo || linhas.linhas() > 0;
            lista->definirDados(std::move(linhas));
        };
        ler(TipoConta::Pagar, alerta->lstpagar);
        ler(TipoConta::Receber, alerta->lstreceber);
    } catch (const qdb::Erro &e) {
        forms::descarregar(alerta);
        dlg::erro(e.descricao());
        return false;
    }
    if (vencendo) {
        if (!alerta->isVisible())
            if (QScreen *tela = QGuiApplication::primaryScreen())
                alerta->move(tela->availableGeometry().center() - alerta->rect().center());
        alerta->show();
        alerta->CarregarOrdem();
    } else {
        forms::descarregar(alerta);
    }
    return true;
}

void frmprincipal::XTab_Switch(int aba)
{
    if (aba == 0)
        CarregarDesp();
    else
        CarregarRec();
}

void frmprincipal::aoFechar(QCloseEvent *e)
{
    e->accept();
    if (m_fechando)
        return;
    m_fechando = true;
    if (numeroInicial(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("0"))).value_or(0) == 1
        && cfg::ler(cfg::Configuracoes, QStringLiteral("BackupID"), QStringLiteral("1")) == QStringLiteral("1")
        && backupAutomatico())
        backupAutomatico()(true);
    // The login window's unload takes every window with it and ends the program.
    forms::descarregar<frmlogin>();
}

void frmprincipal::mnusair_Click()
{
    forms::descarregar<frmlogin>();
    // Without a login window (never at run time) the main window still goes.
    if (forms::carregado<frmprincipal>() == this)
        forms::descarregar(this);
}

// ---- menus and toolbars ----

void frmprincipal::criarMenus()
{
    QMenu *pais[4] = {};
    const int n = int(std::size(Menus));
    for (int i = 0; i < n; ++i) {
        const ItemMenu &m = Menus[i];
        const QString nome = texto(m.nome);
        const QString titulo = texto(m.titulo);
        const bool submenu = i + 1 < n && Menus[i + 1].nivel > m.nivel;
        if (m.nivel == 0) {
            pais[0] = menuBar()->addMenu(titulo);
            pais[0]->setObjectName(nome);
            pais[0]->menuAction()->setObjectName(nome);
            m_acoes.insert(nome, pais[0]->menuAction());
            m_ordemAcoes << nome;
            continue;
        }
        QMenu *pai = pais[m.nivel - 1];
        if (titulo == QStringLiteral("-")) {
            pai->addSeparator();
            continue;
        }
        QAction *a;
        if (submenu) {
            QMenu *sub = pai->addMenu(titulo);
            sub->setObjectName(nome);
            pais[m.nivel] = sub;
            a = sub->menuAction();
        } else {
            a = pai->addAction(titulo);
            // Until the window or routine it opens is connected, the item is there but disabled.
            a->setEnabled(false);
        }
        a->setObjectName(nome);
        m_acoes.insert(nome, a);
        m_ordemAcoes << nome;
    }
    for (const char *n : { "mnulogininiciar", "mnualertavenc", "mnuiniciar" })
        acao(texto(n))->setCheckable(true);
}

void frmprincipal::criarBarras()
{
    tbrbarra2 = addToolBar(QStringLiteral("Cadastros"));
    tbrbarra2->setObjectName(QStringLiteral("tbrbarra2"));
    tbrbarra = new QToolBar(QStringLiteral("Consultas"), this);
    tbrbarra->setObjectName(QStringLiteral("tbrbarra"));
    addToolBarBreak();
    addToolBar(tbrbarra);

    auto ligarBotao = [this](QAction *b, const QString &chave, const QString &item) {
        b->setObjectName(chave);
        m_botoes.insert(chave, b);
        m_ordemBotoes << chave;
        connect(b, &QAction::triggered, this, [this, chave] { tbrbarra_ButtonClick(chave); });
        // The button is usable exactly when the menu item it stands for is.
        if (QAction *alvo = acao(item)) {
            b->setEnabled(alvo->isEnabled());
            connect(alvo, &QAction::changed, b, [b, alvo] { b->setEnabled(alvo->isEnabled()); });
        }
    };

    for (const BotaoBarra &d : Barra2) {
        QAction *b = tbrbarra2->addAction(style()->standardIcon(d.icone), texto(d.titulo));
        if (*d.dica)
            b->setToolTip(texto(d.dica));
        ligarBotao(b, texto(d.chave), texto(d.item));
    }

    QMenu *menuBotao = nullptr;
    for (const BotaoBarra &d : Barra) {
        if (d.entrada) {
            QAction *b = menuBotao->addAction(texto(d.titulo));
            ligarBotao(b, texto(d.chave), texto(d.item));
            continue;
        }
        if (!*d.chave) {
            // A drop-down button: its face has no key and does nothing; its entries act.
            auto *tb = new QToolButton(tbrbarra);
            // Named after its caption, without accents: "relatorio", "graficos", "estatisticas".
            QString nome = texto(d.titulo).normalized(QString::NormalizationForm_D).toLower();
            nome.removeIf([](QChar c) { return !c.isLetter() || c.unicode() > 0x7f; });
            tb->setObjectName(nome);
            tb->setText(texto(d.titulo));
            tb->setToolTip(texto(d.dica));
            tb->setIcon(style()->standardIcon(d.icone));
            tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            tb->setPopupMode(QToolButton::InstantPopup);
            tb->setAccessibleName(texto(d.titulo));
            menuBotao = new QMenu(tb);
            tb->setMenu(menuBotao);
            tbrbarra->addWidget(tb);
            continue;
        }
        QAction *b = tbrbarra->addAction(style()->standardIcon(d.icone), texto(d.titulo));
        b->setToolTip(texto(d.dica));
        ligarBotao(b, texto(d.chave), texto(d.item));
    }
    for (QToolBar *t : { tbrbarra, tbrbarra2 }) {
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setIconSize(QSize(24, 24));
        t->setMovable(false);
    }
}

void frmprincipal::ligarItem(const QString &nome, std::function<void()> f)
{
    QAction *a = acao(nome);
    if (!a)
        return;
    a->setEnabled(true);
    // However the item is triggered (keys, toolbar, the accessibility interface of a hidden
    // window), a locked program runs nothing.
    connect(a, &QAction::triggered, this, [f = std::move(f)] {
        if (f && !ComandosBloqueados())
            forms::abrirOuLargar(f);
    });
}

void frmprincipal::ligarItens()
{
    auto ligar = [this](const char *nome, std::function<void()> f) { ligarItem(texto(nome), std::move(f)); };
    ligar("mnusair", [this] { mnusair_Click(); });
    ligar("mnusoftware", [] { AbrirPaginaManual(QStringLiteral("software")); });
    ligar("mnumanual", [] { AbrirPaginaManual(QStringLiteral("manual")); });
    ligar("mnucontato", [] { AbrirPaginaManual(QStringLiteral("contato")); });
    ligar("mnusuporte", [] { AbrirPaginaManual(QStringLiteral("suporte")); });
    ligar("mnucorvexa", [] { AbrirPaginaManual(); });
    ligar("mnucalc", [] { IniciarCalculadora(); });
    ligar("mnunotepad", [] { IniciarBlocoNotas(); });
}

void frmprincipal::tbrbarra_ButtonClick(const QString &chave)
{
    QAction *item = acao(itemDoBotao(chave));
    if (item && item->isEnabled())
        item->trigger();
}

QString frmprincipal::itemDoBotao(const QString &chave)
{
    for (const auto &lista : { std::span<const BotaoBarra>(Barra2), std::span<const BotaoBarra>(Barra) })
        for (const BotaoBarra &d : lista)
            if (*d.chave && texto(d.chave) == chave)
                return texto(d.item);
    return {};
}

QAction *frmprincipal::acao(const QString &nome) const
{
    return m_acoes.value(nome);
}

QAction *frmprincipal::botao(const QString &chave) const
{
    return m_botoes.value(chave);
}

QStringList frmprincipal::nomesAcoes() const
{
    return m_ordemAcoes;
}

QStringList frmprincipal::chavesBotoes() const
{
    return m_ordemBotoes;
}

QString frmprincipal::textoStatus() const
{
    return m_status->text();
}

} // namespace aplicacao
