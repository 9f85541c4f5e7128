/*
 * Builds the settings window and stores most choices as soon as they change, while the name,
 * slogan and site wait for cmdsalvar. A control's signal runs its handler, which writes the key
 * through gravado and, if the write fails, puts the control back to what is stored. The
 * constructor connects the signals and then calls carregar, which runs many of the same handlers
 * to show the stored state, with their failures gathered into a single report. On closing, a
 * database path that differs from the loaded one leads to a reload of the program.
 */
#include "admin/frmconfigsoft.h"
#include "platform/db.h"

#include "admin/ganchos.h"
#include "admin/interruptores.h"
#include "core/chaves.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "output/exportacao.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/dialogs.h"
#include "platform/opcoes.h"
#include "platform/settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;
using namespace saida;

namespace administracao {

namespace {

// Stored in the network path key instead of a path while the network switch is off; carregar shows
// the local database path when it reads this word.
const QString SemRede = QStringLiteral("SemRede");
const QString FiltroBanco = QStringLiteral("Arquivos de Banco de dados do software|*.quillonbd");
const QString SufixoDias = QStringLiteral(" Dia(s)");
// The list holds 1 to 120 in order, so an entry's number of days is its index plus one;
// cbodias_LostFocus counts on that.
constexpr int MaximoDias = 120;

// The switches are stored as the texts "1" and "0"; the readers in this window compare with 1, so
// any other number shows as off.
QString umZero(bool sim)
{
    return sim ? QStringLiteral("1") : QStringLiteral("0");
}

// Fits only widgets whose constructor takes a text and then a parent, as QCheckBox and
// QRadioButton do.
template <class T> T *controle(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *c = new T(texto, pai);
    c->setObjectName(nome);
    return c;
}

// A read-only path box with its ". . ." picker; the path comes only from the picker.
QLineEdit *caixaCaminho(QWidget *pai, const QString &nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setReadOnly(true);
    return c;
}

QLabel *explicacao(QWidget *pai, const QString &nome, const QString &texto)
{
    QLabel *l = NovoRotulo(pai, nome, texto);
    l->setWordWrap(true);
    return l;
}

// A path box, its button and the label above them.
void linhaCaminho(QGridLayout *g, int linha, const QString &rotulo, QLineEdit *caixa, QPushButton *botao)
{
    // Takes two grid rows, the label on `linha` and the box with its button on the next. The
    // backup group passes 3, which fills rows 3 and 4, so Label12 goes on row 5.
    auto *r = new QLabel(rotulo, caixa->parentWidget());
    Rotular(r, caixa);
    g->addWidget(r, linha, 0, 1, 2);
    g->addWidget(caixa, linha + 1, 0);
    g->addWidget(botao, linha + 1, 1);
}

} // namespace

// Brings a control to a stored state and runs its handler once, by a direct call, since
// mostrarMarcado keeps the signal from running it a second time. A control already in that state
// is left alone and nothing is written: chkrede starts unticked, so a stored 0 returns at once
// while a stored 1 ticks it and runs chkrede_Click.
template <class Controle> void frmconfigsoft::marcar(Controle *controle, bool marcado, void (frmconfigsoft::*handler)())
{
    if (controle->isChecked() == marcado)
        return;
    mostrarMarcado(controle, marcado);
    (this->*handler)();
}

// Changes the tick without running the handler. The handlers use it to undo a tick after a failed
// write; with the signal on, the undo would start another write, which could fail in its turn.
void frmconfigsoft::mostrarMarcado(QAbstractButton *controle, bool marcado)
{
    const QSignalBlocker b(controle);
    controle->setChecked(marcado);
}

// Returns the outcome of this one write in both modes, so a handler undoes its control during the
// load just as it does after a click. Only the telling differs: at once for the user, gathered in
// m_falhaCarga for the load.
bool frmconfigsoft::gravado(const Escrita &e)
{
    // The load runs several handlers: a settings file that cannot be written is told once.
    if (m_carregando) {
        m_falhaCarga += e;
        return e.feita();
    }
    return RelatarEscrita(e);
}

frmconfigsoft::frmconfigsoft()
{
    setObjectName(QStringLiteral("frmconfigsoft"));
    setWindowTitle(QStringLiteral("Configurações do software"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));

    // ---- "Dados Básicos"
    auto *basicos = new QWidget(XTab);
    txtnome = new QLineEdit(basicos);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    txtslogan = new QLineEdit(basicos);
    txtslogan->setObjectName(QStringLiteral("txtslogan"));
    txtsite = new QLineEdit(basicos);
    txtsite->setObjectName(QStringLiteral("txtsite"));
    for (QLineEdit *c : { txtnome, txtslogan, txtsite })
        LimitarTexto(c, 255);
    cmdsalvar = NovoBotao(basicos, QStringLiteral("cmdsalvar"), QStringLiteral("Salvar dados"));
    optimagem1 = controle<QRadioButton>(basicos, QStringLiteral("optimagem1"), QStringLiteral("Padrão Quillon"));
    optimagem2 = controle<QRadioButton>(
        basicos, QStringLiteral("optimagem2"), QStringLiteral("Personalizada (selecione abaixo)"));
    // carregar touches these two options only when the stored type is not "0", so this tick is
    // what stands for "0". No handler is connected yet, so nothing is written here.
    optimagem1->setChecked(true);
    // The group makes the two options exclude each other by itself, whichever widget is their
    // parent.
    auto *grupoImagem = new QButtonGroup(this);
    grupoImagem->addButton(optimagem1);
    grupoImagem->addButton(optimagem2);
    txtimagem = caixaCaminho(basicos, QStringLiteral("txtimagem"));
    cmdlocalimagem = NovoBotao(basicos, QStringLiteral("cmdlocalimagem"), QStringLiteral(". . ."));
    cmdlocalimagem->setAccessibleName(QStringLiteral("Abrir imagem para plano de fundo"));
    {
        auto *l = new QVBoxLayout(basicos);
        FormularioRotulado f(basicos);
        f.linha(QStringLiteral("Nome do usuário ou da empresa"), txtnome);
        f.linha(QStringLiteral("Slogan e ou direitos autorais"), txtslogan);
        f.linha(QStringLiteral("Site ou dados para contato"), txtsite);
        l->addLayout(f.grade());
        auto *salvar = new QHBoxLayout;
        salvar->addStretch(1);
        salvar->addWidget(cmdsalvar);
        l->addLayout(salvar);
        auto *fundo = new QGroupBox(QStringLiteral("Plano de fundo"), basicos);
        // The options, the path box and its button were created under `basicos`; adding them to
        // this grid makes them children of the group box.
        auto *g = new QGridLayout(fundo);
        g->addWidget(optimagem1, 0, 0, 1, 2);
        g->addWidget(optimagem2, 1, 0, 1, 2);
        g->addWidget(txtimagem, 2, 0);
        g->addWidget(cmdlocalimagem, 2, 1);
        txtimagem->setAccessibleName(QStringLiteral("Imagem personalizada"));
        l->addWidget(fundo);
        l->addStretch(1);
    }
    XTab->addTab(basicos, QStringLiteral("Dados Básicos"));

    // ---- "Conf Personlizada"
    auto *pessoal = new QWidget(XTab);
    chkalertavenc = controle<QCheckBox>(
        pessoal, QStringLiteral("chkalertavenc"), QStringLiteral("Alertas sobre vencimento de contas no inicio"));
    cbodias = new ComboEscolha(pessoal);
    cbodias->setObjectName(QStringLiteral("cbodias"));
    Label10 = explicacao(pessoal, QStringLiteral("Label10"),
        QStringLiteral("Selecionar está opção permite que o software avise quando houver contas vencendo. em um "
                       "determinado périodo de dias."));
    chkiniciar = controle<QCheckBox>(
        pessoal, QStringLiteral("chkiniciar"), QStringLiteral("Iniciar software automaticamente com o sistema"));
    Label6 = explicacao(pessoal, QStringLiteral("Label6"),
        QStringLiteral("Selecionar está opção permite que o software seja iniciado automaticamente quando o sistema "
                       "for iniciado."));
    {
        auto *l = new QVBoxLayout(pessoal);
        l->addWidget(chkalertavenc);
        auto *dias = new QHBoxLayout;
        auto *rotuloDias = new QLabel(QStringLiteral("Périodo de:"), pessoal);
        Rotular(rotuloDias, cbodias);
        dias->addWidget(rotuloDias);
        dias->addWidget(cbodias);
        dias->addStretch(1);
        l->addLayout(dias);
        l->addWidget(Label10);
        l->addSpacing(12);
        l->addWidget(chkiniciar);
        l->addWidget(Label6);
        l->addStretch(1);
    }
    XTab->addTab(pessoal, QStringLiteral("Conf Personlizada"));

    // ---- "Conf Avançada"
    auto *avancada = new QWidget(XTab);
    chkrede = controle<QCheckBox>(avancada, QStringLiteral("chkrede"), QStringLiteral("Trabalhar em rede"));
    txtbd = caixaCaminho(avancada, QStringLiteral("txtbd"));
    cmdlocal = NovoBotao(avancada, QStringLiteral("cmdlocal"), QStringLiteral(". . ."));
    cmdlocal->setAccessibleName(QStringLiteral("Abrir Banco de dados em rede"));
    cmdredetest = NovoBotao(avancada, QStringLiteral("cmdredetest"), QStringLiteral("Testar rede"));
    frabackup = new QGroupBox(QStringLiteral("Gerenciador de backup automatico"), avancada);
    frabackup->setObjectName(QStringLiteral("frabackup"));
    chkbackup = controle<QCheckBox>(frabackup, QStringLiteral("chkbackup"), QStringLiteral("Ativar backup automatico"));
    // This option and the next have no QButtonGroup: they exclude each other because they are the
    // only radio buttons under frabackup, so a further one added there would join the same choice.
    optiniciar = controle<QRadioButton>(
        frabackup, QStringLiteral("optiniciar"), QStringLiteral("Realizar backup ao iniciar o software"));
    optfinalizar = controle<QRadioButton>(
        frabackup, QStringLiteral("optfinalizar"), QStringLiteral("Realizar backup ao finalizar o software"));
    optfinalizar->setChecked(true);
    txtlocalbak = caixaCaminho(frabackup, QStringLiteral("txtlocalbak"));
    cmdlocalbak = NovoBotao(frabackup, QStringLiteral("cmdlocalbak"), QStringLiteral(". . ."));
    cmdlocalbak->setAccessibleName(QStringLiteral("Local para o backup do banco de dados"));
    Label12 = explicacao(frabackup, QStringLiteral("Label12"),
        QStringLiteral("Este recurso pode não ser compatível com todas as versões do sistema"));
    fraalertas = new QGroupBox(QStringLiteral("Alertas de vencimentos e avisos via e-mail"), avancada);
    fraalertas->setObjectName(QStringLiteral("fraalertas"));
    chkalertas = controle<QCheckBox>(
        fraalertas, QStringLiteral("chkalertas"), QStringLiteral("Ativar Alertas de vencimentos e avisos via e-mail"));
    chkalertar
        = controle<QCheckBox>(fraalertas, QStringLiteral("chkalertar"), QStringLiteral("Incluír contas a receber"));
    chkalertap
        = controle<QCheckBox>(fraalertas, QStringLiteral("chkalertap"), QStringLiteral("Incluír contas a pagar"));
    cmdmail = NovoBotao(fraalertas, QStringLiteral("cmdmail"), QStringLiteral("Configurar e-mail"));
    {
        auto *l = new QVBoxLayout(avancada);
        l->addWidget(chkrede);
        auto *g = new QGridLayout;
        linhaCaminho(g, 0, QStringLiteral("Local do bando de dados:"), txtbd, cmdlocal);
        l->addLayout(g);
        auto *teste = new QHBoxLayout;
        teste->addStretch(1);
        teste->addWidget(cmdredetest);
        l->addLayout(teste);
        auto *gb = new QGridLayout(frabackup);
        gb->addWidget(chkbackup, 0, 0, 1, 2);
        gb->addWidget(optiniciar, 1, 0, 1, 2);
        gb->addWidget(optfinalizar, 2, 0, 1, 2);
        linhaCaminho(gb, 3, QStringLiteral("Local para backup:"), txtlocalbak, cmdlocalbak);
        gb->addWidget(Label12, 5, 0, 1, 2);
        l->addWidget(frabackup);
        auto *ga = new QGridLayout(fraalertas);
        ga->addWidget(chkalertas, 0, 0, 1, 2);
        ga->addWidget(chkalertar, 1, 0);
        ga->addWidget(chkalertap, 2, 0);
        ga->addWidget(cmdmail, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        l->addWidget(fraalertas);
        l->addStretch(1);
    }
    XTab->addTab(avancada, QStringLiteral("Conf Avançada"));

    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair e salvar configurações"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(XTab);
    auto *sair = new QHBoxLayout;
    sair->addStretch(1);
    sair->addWidget(cmdsair);
    l->addLayout(sair);
    setFixedSize(560, 540);

    // A box or an option runs its handler whenever the user changes it, by a click, a key or a screen
    // reader's toggle; the load ticks them through marcar, which runs the handler itself.
    const std::pair<QAbstractButton *, void (frmconfigsoft::*)()> marcas[] = {
        { chkalertavenc, &frmconfigsoft::chkalertavenc_Click },
        { chkiniciar, &frmconfigsoft::chkiniciar_Click },
        { chkalertap, &frmconfigsoft::chkalertap_Click },
        { chkalertar, &frmconfigsoft::chkalertar_Click },
        { chkalertas, &frmconfigsoft::chkalertas_Click },
        { chkbackup, &frmconfigsoft::chkbackup_Click },
        { chkrede, &frmconfigsoft::chkrede_Click },
    };
    // Connected only after the controls are built, so the default ticks set above reach no
    // handler.
    for (const auto &[caixa, handler] : marcas)
        connect(caixa, &QAbstractButton::toggled, this, handler);
    const std::pair<QAbstractButton *, void (frmconfigsoft::*)()> opcoes[] = {
        { optiniciar, &frmconfigsoft::optiniciar_Click },
        { optfinalizar, &frmconfigsoft::optfinalizar_Click },
        { optimagem1, &frmconfigsoft::optimagem1_Click },
        { optimagem2, &frmconfigsoft::optimagem2_Click },
    };
    // `h = handler` makes a copy under a new name because a structured binding cannot be captured
    // directly before C++20.
    for (const auto &[opcao, handler] : opcoes)
        AoEscolher(opcao, this, [this, h = handler] { (this->*h)(); });
    const std::pair<QAbstractButton *, void (frmconfigsoft::*)()> cliques[] = {
        { cmdlocalbak, &frmconfigsoft::cmdlocalbak_Click },
        { cmdlocalimagem, &frmconfigsoft::cmdlocalimagem_Click },
        { cmdlocal, &frmconfigsoft::cmdlocal_Click },
        { cmdredetest, &frmconfigsoft::cmdredetest_Click },
        { cmdsalvar, &frmconfigsoft::cmdsalvar_Click },
    };
    for (const auto &[botao, handler] : cliques)
        connect(botao, &QAbstractButton::clicked, this, handler);
    connect(cmdsair, &QPushButton::clicked, this, [this] { forms::descarregar(this); });
    // Tested once, when the window is built: a hook assigned later enables the button only in the
    // next window. The click fetches the hook again, so it runs the function assigned at that
    // moment.
    if (abrirConfiguracaoEmail())
        connect(cmdmail, &QPushButton::clicked, this, [] { abrirConfiguracaoEmail()(); });
    else
        cmdmail->setEnabled(false); // no e-mail settings window in this program yet
    // The number of days is written when the focus leaves the box for another control (not for
    // its own list, nor when the program loses the focus).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // True for the box, its list and whatever lies inside either. The list is tested on its
        // own because it opens in a separate popup window, and isAncestorOf does not look across
        // windows.
        const auto dentro = [this](QWidget *w) {
            return w
                && (w == cbodias || cbodias->isAncestorOf(w) || w == cbodias->view()
                    || cbodias->view()->isAncestorOf(w));
        };
        if (dentro(antes) && agora && !dentro(agora))
            cbodias_LostFocus();
    });
    // A pick of the list is stored at once too, however it was made: the window may be closed
    // before the focus leaves the box.
    connect(cbodias, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 means that no entry is chosen, which is not a pick.
        if (i >= 0)
            cbodias_LostFocus();
    });

    // The flag must be cleared before the user can act: while it is set, gravado only gathers
    // failures, and after the report below nobody would read them.
    m_carregando = true;
    carregar();
    m_carregando = false;
    RelatarEscrita(m_falhaCarga);
}

// The order of steps matters here. The handlers of chkrede and chkbackup store the path shown in
// their box, so each box is filled before its switch is ticked; the other way round, the empty box
// would be written over the stored path.
void frmconfigsoft::carregar()
{
    // The switches of the "Exibir" menu.
    marcar(
        chkalertavenc, chaves::AlertasVencimento().ler() == QStringLiteral("1"), &frmconfigsoft::chkalertavenc_Click);
    marcar(chkiniciar, chaves::Iniciar().ler() == QStringLiteral("1"), &frmconfigsoft::chkiniciar_Click);

    {
        // Adding the first item to an empty combo box can select it, and with signals on that
        // would store one day before the saved number had been read.
        const QSignalBlocker b(cbodias);
        cbodias->clear();
        for (int i = 1; i <= MaximoDias; ++i)
            cbodias->addItem(QString::number(i) + SufixoDias);
        mostrarDiasGuardados();
    }

    const IdentidadeRelatorio identidade = LerIdentidade();
    txtnome->setText(identidade.nome);
    txtslogan->setText(identidade.slogan);
    txtsite->setText(identidade.site);

    const QString rede = chaves::RedeLocal().ler();
    txtbd->setText(rede == SemRede ? caminhoBancoLocal() : rede);
    // Kept as shown, after SemRede has been turned into the local path, so that aoFechar compares
    // two real paths.
    m_localCarga = txtbd->text();
    const bool emRede = chaves::EmRede().numero() == 1;
    marcar(chkrede, emRede, &frmconfigsoft::chkrede_Click);
    // Set here as well because marcar skips the handler when the switch is already as stored. With
    // the network off, chkrede_Click does not run, and only these lines disable the box and its
    // button.
    txtbd->setEnabled(emRede);
    cmdlocal->setEnabled(emRede);

    // The load writes the choice again.
    if (chaves::BackupID().numero() == 1) {
        // marcar would not do here: optfinalizar is already ticked by the constructor, so it would
        // return without writing. The tick and the handler are therefore two separate steps.
        mostrarMarcado(optfinalizar, true);
        optfinalizar_Click();
    } else {
        mostrarMarcado(optiniciar, true);
        optiniciar_Click();
    }
    // Filled before chkbackup is ticked, since chkbackup_Click stores this text together with the
    // switch.
    txtlocalbak->setText(chaves::LocalBackup().ler());
    const bool backup = chaves::BackupX().numero() == 1;
    marcar(chkbackup, backup, &frmconfigsoft::chkbackup_Click);
    txtlocalbak->setEnabled(backup);
    cmdlocalbak->setEnabled(backup);

    marcar(chkalertap, chaves::AlertasPagar().numero() == 1, &frmconfigsoft::chkalertap_Click);
    marcar(chkalertar, chaves::AlertasReceber().numero() == 1, &frmconfigsoft::chkalertar_Click);
    marcar(chkalertas, chaves::AlertasMail().numero() == 1, &frmconfigsoft::chkalertas_Click);
    // The two include boxes can be changed only while the main switch is on; this covers the load
    // in which chkalertas stays unticked and its handler does not run.
    chkalertap->setEnabled(chkalertas->isChecked());
    chkalertar->setEnabled(chkalertas->isChecked());

    // Any text other than "0" counts as the custom picture, and optimagem2_Click then stores it as
    // "1". The path box is filled only in this case.
    if (chaves::TipoImagem().ler() != QStringLiteral("0")) {
        marcar(optimagem2, true, &frmconfigsoft::optimagem2_Click);
        txtimagem->setText(chaves::Imagem().ler());
    }
}

void frmconfigsoft::mostrarDiasGuardados()
{
    // Only a listed entry is chosen: any other stored text leaves the box without a choice.
    const QSignalBlocker b(cbodias);
    // A stored "15" is looked up as "15 Dia(s)" and selects index 14. A stored "200" matches
    // nothing, findText gives -1 and the box shows no choice.
    cbodias->setCurrentIndex(cbodias->findText(chaves::AlertasDias().ler() + SufixoDias, Qt::MatchExactly));
}

// The pattern of the switch handlers: the control already shows the new state, so it is written
// first, and after a failure the tick is set again from what is stored. The write is the same
// function the menu's item calls.
void frmconfigsoft::chkalertavenc_Click()
{
    if (!gravado(DefinirAlertaVencimento(chkalertavenc->isChecked())))
        mostrarMarcado(chkalertavenc, AlertaVencimentoLigado());
}

void frmconfigsoft::chkiniciar_Click()
{
    if (!gravado(DefinirIniciar(chkiniciar->isChecked())))
        mostrarMarcado(chkiniciar, IniciarLigado());
}

// Index 0 is one day, so picking "30 Dia(s)" at index 29 stores "30". A pick is written at once
// and again when the focus leaves the box, with the same number both times.
void frmconfigsoft::cbodias_LostFocus()
{
    if (!gravado(chaves::AlertasDias().gravar(QString::number(cbodias->currentIndex() + 1))))
        mostrarDiasGuardados();
}

void frmconfigsoft::chkalertap_Click()
{
    if (!gravado(chaves::AlertasPagar().gravar(umZero(chkalertap->isChecked()))))
        mostrarMarcado(chkalertap, chaves::AlertasPagar().numero() == 1);
}

void frmconfigsoft::chkalertar_Click()
{
    if (!gravado(chaves::AlertasReceber().gravar(umZero(chkalertar->isChecked()))))
        mostrarMarcado(chkalertar, chaves::AlertasReceber().numero() == 1);
}

// The warning offers only Ok, so it informs and does not ask: the tick is written after it in any
// case. The include boxes are set last because a failed write may have put the tick back.
void frmconfigsoft::chkalertas_Click()
{
    if (chkalertas->isChecked())
        dlg::MsgBox(QStringLiteral("Ao marcar a opção de alertas automáticos o software envia um e-mail sempre que "
                                   "aberto informando todas as contas que estão vencendo, utilize este recurso com "
                                   "cautela para não obter efeitos indesejáveis, maiores informações entre em contato "
                                   "conosco."),
            dlg::Icone::Exclamacao, dlg::Botoes::Ok);
    if (!gravado(chaves::AlertasMail().gravar(umZero(chkalertas->isChecked()))))
        mostrarMarcado(chkalertas, chaves::AlertasMail().numero() == 1);
    // Unticked, the two include boxes keep their ticks and keys.
    chkalertap->setEnabled(chkalertas->isChecked());
    chkalertar->setEnabled(chkalertas->isChecked());
}

// Switched on, it stores the path in the box; switched off, it stores the default path, so a path
// the user had picked is not kept. The box takes the default only after the write succeeds, and
// after a failure it still shows the earlier path.
void frmconfigsoft::chkbackup_Click()
{
    const bool ligado = chkbackup->isChecked();
    const ChaveConfig x = chaves::BackupX();
    const ChaveConfig local = chaves::LocalBackup();
    // Both keys live in one section: one write, so that neither is stored without the other.
    const QString caminho = ligado ? txtlocalbak->text() : LocalBackupPadrao();
    if (gravado(cfg::gravar(x.secao, { { x.nome, umZero(ligado) }, { local.nome, caminho } }))) {
        if (!ligado)
            txtlocalbak->setText(LocalBackupPadrao());
    } else {
        mostrarMarcado(chkbackup, x.numero() == 1);
    }
    // Reads the control again instead of using `ligado`, which no longer matches the tick when a
    // failed write has undone it.
    txtlocalbak->setEnabled(chkbackup->isChecked());
    cmdlocalbak->setEnabled(chkbackup->isChecked());
}

// Switched on, it stores the path then in the box, which is the local one until cmdlocal picks
// another. Switched off, it stores SemRede and the box returns to the local path; if the window
// was loaded with a network path, that change makes aoFechar reload the program.
void frmconfigsoft::chkrede_Click()
{
    const bool ligado = chkrede->isChecked();
    const ChaveConfig emRede = chaves::EmRede();
    const ChaveConfig rede = chaves::RedeLocal();
    // The switch and the path go in one write, so the network cannot be stored as on while the
    // path key still holds SemRede.
    if (gravado(cfg::gravar(
            emRede.secao, { { emRede.nome, umZero(ligado) }, { rede.nome, ligado ? txtbd->text() : SemRede } }))) {
        if (!ligado)
            txtbd->setText(caminhoBancoLocal());
    } else {
        mostrarMarcado(chkrede, emRede.numero() == 1);
    }
    txtbd->setEnabled(chkrede->isChecked());
    cmdlocal->setEnabled(chkrede->isChecked());
}

// "0" stands for a backup at start and "1" for one at exit. After a failed write the option that
// matches the stored number is ticked, and ticking it unticks the other.
void frmconfigsoft::optiniciar_Click()
{
    if (!gravado(chaves::BackupID().gravar(QStringLiteral("0"))))
        mostrarMarcado(chaves::BackupID().numero() == 1 ? optfinalizar : optiniciar, true);
}

void frmconfigsoft::optfinalizar_Click()
{
    if (!gravado(chaves::BackupID().gravar(QStringLiteral("1"))))
        mostrarMarcado(chaves::BackupID().numero() == 1 ? optfinalizar : optiniciar, true);
}

// "0" is the standard background and any other text the custom one, the same test carregar makes,
// so a failed write shows the option that the next load would show.
void frmconfigsoft::optimagem1_Click()
{
    if (!gravado(chaves::TipoImagem().gravar(QStringLiteral("0"))))
        mostrarMarcado(chaves::TipoImagem().ler() != QStringLiteral("0") ? optimagem2 : optimagem1, true);
}

void frmconfigsoft::optimagem2_Click()
{
    if (!gravado(chaves::TipoImagem().gravar(QStringLiteral("1"))))
        mostrarMarcado(chaves::TipoImagem().ler() != QStringLiteral("0") ? optimagem2 : optimagem1, true);
}

// Picks a file and stores its path under `chave` alone; the switch or option that goes with the
// path is not touched. A cancelled dialog gives an empty name and leaves both the key and the box
// as they were.
void frmconfigsoft::escolherArquivo(
    QLineEdit *caixa, const ChaveConfig &chave, const QString &titulo, const QString &filtro, bool salvar)
{
    const QString arquivo = salvar ? dlg::salvarArquivo(titulo, filtro) : dlg::abrirArquivo(titulo, filtro);
    if (arquivo.isEmpty())
        return;
    // The box shows the path only once it is stored.
    if (gravado(chave.gravar(arquivo)))
        caixa->setText(arquivo);
}

// Uses the save dialog because the backup file need not exist yet; the other two pickers open a
// file that is already there.
void frmconfigsoft::cmdlocalbak_Click()
{
    escolherArquivo(
        txtlocalbak, chaves::LocalBackup(), QStringLiteral("Local para o backup do banco de dados"), FiltroBanco, true);
}

void frmconfigsoft::cmdlocalimagem_Click()
{
    escolherArquivo(txtimagem, chaves::Imagem(), QStringLiteral("Abrir imagem para plano de fundo"),
        QStringLiteral("Arquivos de Imagens|*.jpg;*.gif;*.bmp"), false);
}

// Changes the path but not the open connection. The new text in txtbd is what aoFechar later finds
// different from m_localCarga.
void frmconfigsoft::cmdlocal_Click()
{
    escolherArquivo(txtbd, chaves::RedeLocal(), QStringLiteral("Abrir Banco de dados em rede"), FiltroBanco, false);
}

void frmconfigsoft::cmdredetest_Click()
{
    // A connection of its own, read only: the test writes nothing and converts nothing.
    const QString caminho = txtbd->text();
    // Stays false unless one of the two attempts succeeds. The path tested is the one in the box,
    // whether or not the network switch is on.
    bool abriu = false;
    try {
        qdb::Banco::abrirLeitura(caminho, chaveBanco());
        abriu = true;
    } catch (const qdb::Erro &) {
        // A file that does not open for reading may still be in the older format, which also
        // counts as a success. An error in this second attempt leaves the result false.
        try {
            abriu = qdb::Banco::formatoAnterior(caminho, chaveBanco());
        } catch (const qdb::Erro &) {
        }
    }
    if (abriu)
        dlg::MsgBox(QStringLiteral("Teste relizado com sucesso!"), dlg::Icone::Informacao, dlg::Botoes::Ok,
            QStringLiteral("Teste de banco de dados"));
    else
        dlg::MsgBox(QStringLiteral("Não foi possível conectar-se ao banco de dados da rede!"), dlg::Icone::Critico,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
}

void frmconfigsoft::cmdsalvar_Click()
{
    // Spaces alone count as empty, but trimming serves only this test: the texts are stored as
    // typed.
    if (txtnome->text().trimmed().isEmpty() || txtslogan->text().trimmed().isEmpty()
        || txtsite->text().trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Todos os dados devem ser preenchidos!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Erro"));
        return;
    }
    // The three texts go in one write, so a failure does not leave a new name beside an old
    // slogan. The success box below is reached only once they are stored.
    if (!gravado(cfg::gravar(SecaoRelatorio,
            { { QStringLiteral("nome"), txtnome->text() }, { QStringLiteral("site"), txtsite->text() },
                { QStringLiteral("slogan"), txtslogan->text() } })))
        return;
    dlg::MsgBox(
        QStringLiteral("Dados salvos com sucesso!"), dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Salvo"));
}

// The close is accepted before anything else, so no path through here keeps the window open.
void frmconfigsoft::aoFechar(QCloseEvent *e)
{
    e->accept();
    if (m_fechado)
        return;
    // Set before the message box, so that another close arriving while the box is open, or when
    // the reload unloads the windows, neither tells the user nor starts a reload again.
    m_fechado = true;
    // Compares the path at the load with the path now, not the steps between: picking another file
    // and then returning to the first one causes no reload.
    if (txtbd->text() == m_localCarga)
        return;
    dlg::MsgBox(QStringLiteral("O local do banco de dados foi modificado, o software será recarregado!"),
        dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Atualizar dados"));
    // Once this window has gone: the main window's close unloads every window, this one too.
    if (recarregarPrograma())
        QTimer::singleShot(0, qApp, [] { recarregarPrograma()(); });
}

void AbrirConfiguracoes()
{
    forms::mostrar<frmconfigsoft>();
}

} // namespace administracao
