// The settings window: every control writes its key the moment it changes; the load shows the
// stored state and, where it ticks a box, runs that box's click; a change of the database location
// reloads the program when the window closes.
#include "apoio.h"

#include "admin/ganchos.h"
#include "platform/combo.h"
#include "support/acessivel.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <unistd.h>

using namespace plataforma;
using namespace nucleo;
using namespace teste;
using namespace administracao;

namespace {

// Drives the settings window with simulated mouse and key events, then compares the stored keys,
// the state of the controls and the message boxes that the responder recorded. Configuracoes is
// the shared fixture: it opens the window from the menu and counts reload requests instead of
// running them. The parameterized suites feed it tables, ConfiguracoesSemGravar makes the settings
// file unwritable, and Recarga puts the real reload back. State that the load should show has to
// be stored before abrir(), and answers for a file dialog have to be queued before the click that
// opens it.
const QString Exibicao = QStringLiteral("Configurações\\exibicao");
// The tests read AlertasVencimento under this spelling, and AlertasMail, AlertasPagar and
// AlertasReceber under the accented one. Keep each key with its own spelling; the two constants
// are not interchangeable.
const QString ExibicaoSemAcento = QStringLiteral("configuracoes\\exibicao");
const QString Relatorio = QStringLiteral("Configurações\\relatorio");
const QString Recarregar = QStringLiteral("O local do banco de dados foi modificado, o software será recarregado!");

class Configuracoes : public Administracao
{
protected:
    void SetUp() override
    {
        Administracao::SetUp();
        // The hook outlives the test, so the original is kept before the counter takes its place.
        // A real reload would replace the main window in the middle of a test.
        m_recarga = recarregarPrograma();
        recarregarPrograma() = [this] { ++recargas; };
    }
    void TearDown() override
    {
        // The base goes first, so a reload asked for while it closes things still reaches the
        // counter. The hook is put back afterwards because the lambda holds this fixture's pointer
        // and must not outlive it.
        Administracao::TearDown();
        recarregarPrograma() = m_recarga;
    }

    // Returns the instance found among the loaded forms after the menu item ran, or null if the
    // window did not load. Values stored after this call come too late for the load to show them.
    frmconfigsoft *abrir()
    {
        abrirPrograma();
        item("mnuconfigsoft")->trigger();
        return forms::carregado<frmconfigsoft>();
    }

    // Brings the control's tab to the front with a click on the tab, as the user does.
    static void mostrarAba(frmconfigsoft *j, QWidget *controle)
    {
        // isAncestorOf finds the page that holds the control at any depth. The page already in
        // front is skipped, so no needless click reaches the tab bar.
        for (int i = 0; i < j->XTab->count(); ++i)
            if (j->XTab->widget(i)->isAncestorOf(controle) && j->XTab->currentIndex() != i)
                QTest::mouseClick(j->XTab->tabBar(), Qt::LeftButton, {}, j->XTab->tabBar()->tabRect(i).center());
    }
    static void clicar(frmconfigsoft *j, QAbstractButton *b)
    {
        mostrarAba(j, b);
        // A click on a hidden or disabled control would do nothing and the test would fail later
        // for an unclear reason. ASSERT returns only from this helper, so the caller's next lines
        // still run after a failure.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        // Eight pixels from the left edge at half height falls on the indicator of a box or
        // option. The middle of a wide one may lie beyond its text, where Qt ignores the click.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // The entry `passos` places below the one shown, with the arrow keys, then Tab leaves the box.
    static void escolherDias(frmconfigsoft *j, int passos)
    {
        mostrarAba(j, j->cbodias);
        // setFocus takes effect only in the active window, so the activation comes first. The box
        // has to hold the focus for the final Tab to leave it, and leaving is what stores the
        // entry when passos is 0.
        QApplication::setActiveWindow(j);
        j->cbodias->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(j->cbodias->hasFocus());
        for (int i = 0; i < passos; ++i)
            QTest::keyClick(j->cbodias, Qt::Key_Down);
        tab();
    }

    // A line of the autostart entry as written ("Exec=…"), or "<sem …>" when it has none.
    static QString linhaEntrada(const QString &chave)
    {
        // The file is read again on each call, so a test sees what is on disk at that moment. The
        // first line starting with the key and its equals sign wins. A file that cannot be opened
        // gives "<sem arquivo>", which differs from a missing key such as "<sem Hidden>".
        QFile f(sistema::pastaAutostart() + QStringLiteral("/Talvane.desktop"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<sem arquivo>");
        for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (l.startsWith(chave + u'='))
                return l;
        return QStringLiteral("<sem ") + chave + u'>';
    }
    static QString exec() { return linhaEntrada(QStringLiteral("Exec")); }
    static QString oculto() { return linhaEntrada(QStringLiteral("Hidden")); }

    // Reload requests since SetUp; still 0 after the window closes means that it asked for none.
    int recargas = 0;

private:
    std::function<void()> m_recarga;
};

// ---- control -> key ----

struct Valor
{
    const char *secao;
    // Decoded with fromLatin1 when stored, so it must stay plain ASCII; the section and the value
    // are decoded as UTF-8 and may hold accents.
    const char *chave;
    const char *valor;
};

struct CasoChave
{
    // The object name given to findChild. The test's name is built from it too, so two rows for
    // the same control would clash in the suite.
    const char *controle;
    std::vector<Valor> antes; // stored before the window opens
    // Null for a control that opens no dialog; then no answer is queued.
    const char *arquivo; // the file dialog's answer, for the pickers
    Valor depois;
};

class ChavesDosControles : public Configuracoes, public ::testing::WithParamInterface<CasoChave>
{
};

TEST_P(ChavesDosControles, OGestoGravaAChaveNaHora)
{
    const CasoChave &c = GetParam();
    for (const Valor &v : c.antes)
        cfg::gravar(QString::fromUtf8(v.secao), QString::fromLatin1(v.chave), QString::fromUtf8(v.valor));
    if (c.arquivo)
        respondedor.arquivos.push_back(QString::fromUtf8(c.arquivo));
    frmconfigsoft *j = abrir();
    ASSERT_NE(j, nullptr);
    const QString secao = QString::fromUtf8(c.depois.secao);
    const QString esperado = QString::fromUtf8(c.depois.valor);
    // If the key already held the expected value, a gesture that does nothing would still pass.
    // This is why optfinalizar stores BackupID "0" first: with nothing stored, the load itself
    // writes "1", the very value expected after the click.
    ASSERT_NE(ler(secao, c.depois.chave), esperado) << "already stored before the gesture";

    QWidget *w = j->findChild<QWidget *>(QString::fromLatin1(c.controle));
    ASSERT_NE(w, nullptr) << c.controle;
    // cbodias is a combo box, so the cast to QAbstractButton below would give null; it is driven
    // by keys instead. One step down from the default "3 Dia(s)" shows "4 Dia(s)", which is stored
    // as "4".
    if (w == j->cbodias)
        escolherDias(j, 1);
    else
        clicar(j, qobject_cast<QAbstractButton *>(w));

    EXPECT_EQ(ler(secao, c.depois.chave), esperado);
}

// The stored values of a row either enable its control (chkalertap and chkalertar need AlertasMail
// at "1", cmdlocalbak needs BackupX at "1") or move an option off its default so that the click
// changes something: optimagem1 starts from TipoImagem "1" and must bring it to "0".
const CasoChave CasosChaves[] = {
    { "chkalertavenc", {}, nullptr, { "configuracoes\\exibicao", "AlertasVencimento", "1" } },
    { "chkiniciar", {}, nullptr, { "Configurações", "Iniciar", "1" } },
    { "cbodias", {}, nullptr, { "Configurações", "AlertasDias", "4" } },
    { "chkalertas", {}, nullptr, { "Configurações\\exibicao", "AlertasMail", "1" } },
    { "chkalertap", { { "Configurações\\exibicao", "AlertasMail", "1" } }, nullptr,
        { "Configurações\\exibicao", "AlertasPagar", "1" } },
    { "chkalertar", { { "Configurações\\exibicao", "AlertasMail", "1" } }, nullptr,
        { "Configurações\\exibicao", "AlertasReceber", "1" } },
    { "optiniciar", {}, nullptr, { "Configurações", "BackupID", "0" } },
    { "optfinalizar", { { "Configurações", "BackupID", "0" } }, nullptr, { "Configurações", "BackupID", "1" } },
    { "optimagem2", {}, nullptr, { "Configurações", "TipoImagem", "1" } },
    { "optimagem1", { { "Configurações", "TipoImagem", "1" } }, nullptr, { "Configurações", "TipoImagem", "0" } },
    { "chkbackup", {}, nullptr, { "Configurações", "BackupX", "1" } },
    { "chkrede", {}, nullptr, { "Configurações", "EmRede", "1" } },
    { "cmdlocalbak", { { "Configurações", "BackupX", "1" } }, "/srv/copias/dados.quillonbd",
        { "Configurações", "LocalBackup", "/srv/copias/dados.quillonbd" } },
    { "cmdlocalimagem", {}, "/home/ana/Imagens/fundo azul.jpg",
        { "Configurações", "Imagem", "/home/ana/Imagens/fundo azul.jpg" } },
    { "cmdlocal", { { "Configurações", "EmRede", "1" } }, "/mnt/rede/dados.quillonbd",
        { "Configurações", "RedeLocal", "/mnt/rede/dados.quillonbd" } },
};

INSTANTIATE_TEST_SUITE_P(Tabela, ChavesDosControles, ::testing::ValuesIn(CasosChaves),
    [](const auto &info) { return nomeTeste(info.param.controle); });

// The pickers of a database file give a name typed without an extension the database's, as every
// dialog of one kind of file does (an open one when no file of the bare name exists); a name with
// an extension of its own is kept as it is.
struct CasoNome
{
    const char *caso;
    const char *controle;
    // The file dialog's answer; guardado is what must end up both in the key and in the picker's
    // text box.
    const char *digitado;
    const char *chave;
    const char *guardado;
};

// GoogleTest finds this overload through the type's namespace and prints the case by name. Without
// it, the parameter would appear as raw bytes, here pointers that tell the reader nothing.
void PrintTo(const CasoNome &c, std::ostream *os)
{
    *os << c.caso;
}

class NomesDosSeletores : public Configuracoes, public ::testing::WithParamInterface<CasoNome>
{
};

TEST_P(NomesDosSeletores, LocalDoBackupGanhaAExtensao)
{
    const CasoNome &c = GetParam();
    // Both switches are on for every row, so one body serves the two pickers: BackupX goes with
    // cmdlocalbak and EmRede with cmdlocal.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    respondedor.arquivos.push_back(QString::fromUtf8(c.digitado));
    frmconfigsoft *j = abrir();
    ASSERT_NE(j, nullptr);
    clicar(j, j->findChild<QAbstractButton *>(QString::fromLatin1(c.controle)));
    EXPECT_EQ(config(c.chave), QString::fromUtf8(c.guardado));
    auto *caixa = QString::fromLatin1(c.controle) == QStringLiteral("cmdlocalbak") ? j->txtlocalbak : j->txtbd;
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.guardado));
}

INSTANTIATE_TEST_SUITE_P(Tabela, NomesDosSeletores,
    ::testing::Values(CasoNome { "BackupSemExtensao", "cmdlocalbak", "/srv/copias/semanal", "LocalBackup",
                          "/srv/copias/semanal.quillonbd" },
        CasoNome { "BackupComExtensao", "cmdlocalbak", "/srv/copias/semanal.quillonbd", "LocalBackup",
            "/srv/copias/semanal.quillonbd" },
        CasoNome { "BancoAbertoSemExtensao", "cmdlocal", "/mnt/rede/dados", "RedeLocal", "/mnt/rede/dados.quillonbd" },
        CasoNome { "BancoAbertoDeOutraExtensao", "cmdlocal", "/mnt/rede/dados.db", "RedeLocal", "/mnt/rede/dados.db" }),
    [](const auto &info) { return std::string(info.param.caso); });

// ---- the load ----

TEST_F(Configuracoes, CargaMostraOEstadoGuardadoSemNadaGuardado)
{
    // The one key stored before the load: the tick in chkalertavenc comes from it, while the other
    // expectations show the defaults.
    cfg::gravar(ExibicaoSemAcento, QStringLiteral("AlertasVencimento"), QStringLiteral("1"));
    frmconfigsoft *j = abrir();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Configurações do software"));
    EXPECT_EQ(j->XTab->tabText(0), QStringLiteral("Dados Básicos"));
    EXPECT_EQ(j->XTab->tabText(1), QStringLiteral("Conf Personlizada"));
    EXPECT_EQ(j->XTab->tabText(2), QStringLiteral("Conf Avançada"));
    EXPECT_TRUE(j->chkalertavenc->isChecked());
    EXPECT_FALSE(j->chkiniciar->isChecked());
    // One entry per day count, so the index is the number of days less one: index 0 is "1 Dia(s)",
    // index 119 is "120 Dia(s)", and the default of 3 days sits at index 2.
    EXPECT_EQ(j->cbodias->count(), 120);
    EXPECT_EQ(j->cbodias->itemText(0), QStringLiteral("1 Dia(s)"));
    EXPECT_EQ(j->cbodias->itemText(119), QStringLiteral("120 Dia(s)"));
    EXPECT_EQ(j->cbodias->currentText(), QStringLiteral("3 Dia(s)"));
    EXPECT_EQ(j->txtnome->text(), QStringLiteral("Quillon"));
    EXPECT_EQ(j->txtslogan->text(), QStringLiteral("Quillon o seu gerenciador financeiro!"));
    EXPECT_EQ(j->txtsite->text(), QString());
    EXPECT_EQ(j->txtbd->text(), caminhoBancoLocal());
    EXPECT_FALSE(j->chkrede->isChecked());
    EXPECT_FALSE(j->txtbd->isEnabled());
    EXPECT_TRUE(j->optfinalizar->isChecked());
    EXPECT_EQ(config("BackupID"), QStringLiteral("1")) << "the load writes the choice again";
    EXPECT_EQ(j->txtlocalbak->text(), sistema::pastaDados() + QStringLiteral("/backup/dados.quillonbd"));
    EXPECT_FALSE(j->txtlocalbak->isEnabled());
    EXPECT_FALSE(j->chkalertas->isChecked());
    EXPECT_FALSE(j->chkalertap->isEnabled());
    EXPECT_FALSE(j->chkalertar->isEnabled());
    EXPECT_TRUE(j->optimagem1->isChecked());
    EXPECT_EQ(j->optimagem1->text(), QStringLiteral("Padrão Quillon"));
    EXPECT_TRUE(respondedor.caixas.empty());
    // "<ausente>" marks a key that is not in the store, which tells a key the load left alone from
    // one written with an empty value.
    EXPECT_EQ(config("EmRede"), QStringLiteral("<ausente>")) << "nothing stored is written";
    EXPECT_EQ(config("RedeLocal"), QStringLiteral("<ausente>"));

    // Leaving the days box without picking writes the entry shown.
    escolherDias(j, 0);
    EXPECT_EQ(config("AlertasDias"), QStringLiteral("3"));
}

// Loading ticks chkalertas from the store, which runs its click and so shows the notice without
// any gesture. Unticking it later shows none, so the count of boxes stays at 1 to the end.
TEST_F(Configuracoes, AlertasPorEmailAvisaUmaVezNaCarga)
{
    cfg::gravar(Exibicao, QStringLiteral("AlertasMail"), QStringLiteral("1"));
    cfg::gravar(Exibicao, QStringLiteral("AlertasPagar"), QStringLiteral("1"));
    frmconfigsoft *j = abrir();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ao marcar a opção de alertas automáticos")));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Quillon"));
    EXPECT_TRUE(j->chkalertas->isChecked());
    EXPECT_TRUE(j->chkalertap->isChecked());
    EXPECT_FALSE(j->chkalertar->isChecked());
    EXPECT_TRUE(j->chkalertap->isEnabled());
    EXPECT_TRUE(j->chkalertar->isEnabled());

    // Unticked: both include boxes disabled, their ticks and keys left as they were.
    clicar(j, j->chkalertas);
    EXPECT_EQ(ler(Exibicao, "AlertasMail"), QStringLiteral("0"));
    EXPECT_FALSE(j->chkalertap->isEnabled());
    EXPECT_TRUE(j->chkalertap->isChecked());
    EXPECT_EQ(ler(Exibicao, "AlertasPagar"), QStringLiteral("1"));
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

// ---- start with the session ----

TEST_F(Configuracoes, InicioAutomaticoComEspacosNoCaminho)
{
    // The space makes the quotes in the Exec line necessary: unquoted, a desktop entry would be
    // split into the program "/opt/meu" and the argument "programa/bin/quillon".
    sistema::definirArquivoPrograma(QStringLiteral("/opt/meu programa/bin/quillon"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Iniciar"), QStringLiteral("1"));
    frmconfigsoft *j = abrir();
    // Opened with the switch on, the entry is written again with the program's current path.
    EXPECT_TRUE(j->chkiniciar->isChecked());
    EXPECT_EQ(exec(), QStringLiteral("Exec=\"/opt/meu programa/bin/quillon\""));
    // An entry that is on has no Hidden line at all, so switching on again has to drop the line
    // and not merely change its value; the same marker is expected after the menu item's trigger
    // below.
    EXPECT_EQ(oculto(), QStringLiteral("<sem Hidden>"));
    EXPECT_TRUE(item("mnuiniciar")->isChecked());

    // Off: the entry stays, hidden; the menu item follows.
    clicar(j, j->chkiniciar);
    EXPECT_EQ(config("Iniciar"), QStringLiteral("0"));
    EXPECT_EQ(oculto(), QStringLiteral("Hidden=true"));
    EXPECT_EQ(exec(), QStringLiteral("Exec=\"/opt/meu programa/bin/quillon\""));
    EXPECT_FALSE(item("mnuiniciar")->isChecked());

    // The menu item switches it on again; the box keeps what it showed.
    item("mnuiniciar")->trigger();
    EXPECT_TRUE(item("mnuiniciar")->isChecked());
    EXPECT_EQ(config("Iniciar"), QStringLiteral("1"));
    EXPECT_EQ(oculto(), QStringLiteral("<sem Hidden>"));
    EXPECT_FALSE(j->chkiniciar->isChecked());
}

// The box and the menu item share one key. The box's click stores "1" and ticks the menu item;
// each trigger of the item then flips its tick and the key together, to "0" and back to "1".
TEST_F(Configuracoes, AlertaNoInicioNaCaixaENoMenu)
{
    frmconfigsoft *j = abrir();
    QAction *menu = item("mnualertavenc");
    EXPECT_FALSE(menu->isChecked());
    clicar(j, j->chkalertavenc);
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(ler(ExibicaoSemAcento, "AlertasVencimento"), QStringLiteral("1"));
    menu->trigger();
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(ler(ExibicaoSemAcento, "AlertasVencimento"), QStringLiteral("0"));
    menu->trigger();
    EXPECT_EQ(ler(ExibicaoSemAcento, "AlertasVencimento"), QStringLiteral("1"));
}

// ---- what a screen reader does ----

// A screen reader toggles a box or an option without a click: what the window shows is stored.
TEST_F(Configuracoes, MarcasDoLeitorDeTelaGravadas)
{
    frmconfigsoft *j = abrir();
    // No mouse event reaches the control here, so code that stored only on a click would leave the
    // key unwritten. The enabled txtlocalbak shows that the rest of the box's reaction runs as
    // well.
    ASSERT_TRUE(alternarPeloLeitor(j->chkbackup));
    EXPECT_EQ(config("BackupX"), QStringLiteral("1"));
    EXPECT_TRUE(j->txtlocalbak->isEnabled());
    ASSERT_TRUE(alternarPeloLeitor(j->optiniciar));
    EXPECT_EQ(config("BackupID"), QStringLiteral("0"));
    ASSERT_TRUE(alternarPeloLeitor(j->chkiniciar));
    EXPECT_EQ(config("Iniciar"), QStringLiteral("1"));
    EXPECT_TRUE(item("mnuiniciar")->isChecked());
    ASSERT_TRUE(alternarPeloLeitor(j->optimagem2));
    EXPECT_EQ(config("TipoImagem"), QStringLiteral("1"));
    EXPECT_TRUE(respondedor.caixas.empty()) << textos().join(u'\n').toStdString();
}

// ---- a settings file that cannot be written ----

class ConfiguracoesSemGravar : public Configuracoes
{
protected:
    static QString arquivo() { return sistema::pastaConfiguracoes() + QStringLiteral("/Quillon.conf"); }
    // The settings file is found to be a folder (a restore gone wrong, a user's mistake).
    static void tornarPasta()
    {
        // The file has to go first, because mkpath cannot make a folder where a file stands.
        // Opening a folder for writing fails even for root, so these tests need no skip, unlike
        // the one with the read-only folder.
        QFile::remove(arquivo());
        ASSERT_TRUE(QDir().mkpath(arquivo()));
    }
    static QString falha()
    {
        // The complete message, compared word for word. Code 21 is EISDIR, the system's error for
        // writing to a folder, and the path comes from arquivo() so that it matches the one
        // tornarPasta replaced.
        return QStringLiteral("Ocorreu o seguinte erro: Não foi possível gravar o arquivo '") + arquivo()
            + QStringLiteral("'. O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome. (código do "
                             "sistema 21)");
    }
};

TEST_F(ConfiguracoesSemGravar, SalvarDadosDizAFalhaENaoOSucesso)
{
    frmconfigsoft *j = abrir();
    // The file is spoiled only after the window has opened, so the load's own writes succeed. With
    // the boxes cleared before the click, the single message expected below belongs to the save
    // and leaves no room for a success message.
    tornarPasta();
    teclar(j->txtsite, QStringLiteral("https://exemplo.com.br"));
    respondedor.caixas.clear();
    clicar(j, j->cmdsalvar);
    EXPECT_EQ(textos(), QStringList { falha() });
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(ler(Relatorio, "site"), QStringLiteral("<ausente>"));
}

// A box whose write failed shows what is stored, and so does the menu item it shares.
TEST_F(ConfiguracoesSemGravar, CaixaEMenuMostramOQueFicouGuardado)
{
    frmconfigsoft *j = abrir();
    tornarPasta();
    respondedor.caixas.clear();
    clicar(j, j->chkbackup);
    // The list is not cleared again in this test, so it grows by one with each failed gesture: 1
    // here, then 2, 3, 4 and finally 5 after the image picker. A silent failure or a doubled
    // message would break the count at that step.
    EXPECT_EQ(textos(), QStringList { falha() });
    EXPECT_FALSE(j->chkbackup->isChecked());
    EXPECT_FALSE(j->txtlocalbak->isEnabled());
    clicar(j, j->chkiniciar);
    EXPECT_EQ(textos().size(), 2);
    EXPECT_FALSE(j->chkiniciar->isChecked());
    EXPECT_FALSE(item("mnuiniciar")->isChecked());
    EXPECT_EQ(oculto(), QStringLiteral("Hidden=true")) << "the autostart entry is switched off again";
    clicar(j, j->optiniciar);
    EXPECT_EQ(textos().size(), 3);
    // The click went to optiniciar, yet the other option of the pair is ticked again, since
    // BackupID "0" was not stored.
    EXPECT_TRUE(j->optfinalizar->isChecked());
    // The menu's own switch.
    item("mnuiniciar")->trigger();
    EXPECT_EQ(textos(), (QStringList { falha(), falha(), falha(), falha() }));
    EXPECT_FALSE(item("mnuiniciar")->isChecked());
    // A picked file is shown only once it is stored.
    respondedor.arquivos.push_back(QStringLiteral("/home/ana/Imagens/fundo.jpg"));
    clicar(j, j->cmdlocalimagem);
    EXPECT_EQ(j->txtimagem->text(), QString());
    EXPECT_EQ(textos().size(), 5);
}

// The load writes some choices back: a file that cannot be written is told once.
TEST_F(ConfiguracoesSemGravar, CargaAvisaUmaVez)
{
    // abrir() does not fit here: the file must be spoiled after the program starts but before the
    // window loads, so that the load itself meets the failure. Clearing the boxes then leaves out
    // those of the start.
    abrirPrograma();
    tornarPasta();
    respondedor.caixas.clear();
    item("mnuconfigsoft")->trigger();
    ASSERT_NE(forms::carregado<frmconfigsoft>(), nullptr);
    EXPECT_EQ(textos(), QStringList { falha() });
}

TEST_F(ConfiguracoesSemGravar, PastaSoDeLeitura)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    frmconfigsoft *j = abrir();
    teclar(j->txtsite, QStringLiteral("https://exemplo.com.br"));
    const QByteArray pasta = QFile::encodeName(sistema::pastaConfiguracoes());
    // Mode 0500 lets the owner read and enter the folder but not create or replace files in it.
    // The mode goes back to 0700 straight after the click, ahead of the next ASSERT, so a failure
    // there cannot leave the folder read-only for the clean-up.
    ASSERT_EQ(::chmod(pasta.constData(), 0500), 0);
    respondedor.caixas.clear();
    clicar(j, j->cmdsalvar);
    ::chmod(pasta.constData(), 0700);
    // ASSERT rather than EXPECT, because the next check reads the first text and an empty list has
    // none.
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].endsWith(QStringLiteral("Não há permissão para usar o arquivo ou a pasta. Verifique as "
                                                    "permissões ou escolha outra pasta. (código do sistema 13)")))
        << textos()[0].toStdString();
    EXPECT_EQ(ler(Relatorio, "site"), QStringLiteral("<ausente>"));
}

// ---- the automatic backup box ----

TEST_F(Configuracoes, DesmarcarBackupVoltaAoLocalPadrao)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("LocalBackup"), QStringLiteral("/srv/copia.quillonbd"));
    frmconfigsoft *j = abrir();
    EXPECT_TRUE(j->chkbackup->isChecked());
    EXPECT_EQ(j->txtlocalbak->text(), QStringLiteral("/srv/copia.quillonbd"));
    clicar(j, j->chkbackup);
    const QString padrao = sistema::pastaDados() + QStringLiteral("/backup/dados.quillonbd");
    EXPECT_EQ(config("BackupX"), QStringLiteral("0"));
    EXPECT_EQ(config("LocalBackup"), padrao);
    EXPECT_EQ(j->txtlocalbak->text(), padrao);
    EXPECT_FALSE(j->cmdlocalbak->isEnabled());
    clicar(j, j->chkbackup);
    // Ticking the box again does not bring "/srv/copia.quillonbd" back: unticking overwrote that
    // location with the default instead of setting it aside.
    EXPECT_EQ(config("LocalBackup"), padrao);
}

// ---- the report identity ----

TEST_F(Configuracoes, IdentidadeSoComOsTresCamposESemCortarBrancos)
{
    frmconfigsoft *j = abrir();
    // The load fills the name and the slogan with defaults such as "Quillon"; they are emptied so
    // that the typed text does not join them.
    for (auto *c : { j->txtnome, j->txtslogan, j->txtsite })
        c->clear();
    teclar(j->txtnome, QStringLiteral("  Padaria D'Ávila "));
    // Three spaces count as an empty field for the check, yet they are not removed from it: "Pão
    // quente" typed afterwards follows them and is stored as "   Pão quente".
    teclar(j->txtslogan, QStringLiteral("   "));
    teclar(j->txtsite, QStringLiteral("https://exemplo.com.br"));
    clicar(j, j->cmdsalvar);
    EXPECT_EQ(textos(), QStringList { QStringLiteral("Todos os dados devem ser preenchidos!") });
    EXPECT_EQ(ler(Relatorio, "nome"), QStringLiteral("<ausente>"));

    teclar(j->txtslogan, QStringLiteral("Pão quente"));
    clicar(j, j->cmdsalvar);
    // The list still holds the refusal from the first attempt, so the success message is looked
    // for at its end.
    EXPECT_EQ(textos().last(), QStringLiteral("Dados salvos com sucesso!"));
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Salvo"));
    EXPECT_EQ(ler(Relatorio, "nome"), QStringLiteral("  Padaria D'Ávila "));
    EXPECT_EQ(ler(Relatorio, "slogan"), QStringLiteral("   Pão quente"));
    EXPECT_EQ(ler(Relatorio, "site"), QStringLiteral("https://exemplo.com.br"));
}

// A site pasted from another program, a NUL in it and longer than the field: cleaned, cut, told.
TEST_F(Configuracoes, IdentidadeColadaSemControlesECortadaComAviso)
{
    frmconfigsoft *j = abrir();
    j->txtsite->clear();
    j->txtsite->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("https://exemplo.com.br/") + QChar(0) + QString(300, u'a'));
    // The paste goes through the keyboard because setText on the field would not pass through its
    // handling of pasted text, which is what cleans, cuts and tells.
    QTest::keyClick(j->txtsite, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textos(),
        QStringList { QStringLiteral("O texto colado no campo Site ou dados para contato passa de 255 caracteres, o "
                                     "máximo que ele aceita, e foi cortado.") });
    clicar(j, j->cmdsalvar);
    // The address takes 23 characters and the field holds 255, which leaves 255 - 23 = 232 of the
    // 300 letters. Had the NUL counted towards the limit, only 231 would remain.
    EXPECT_EQ(ler(Relatorio, "site"), QStringLiteral("https://exemplo.com.br/") + QString(232, u'a'));
}

// Destroyed while shown, with the focus in a control of its last tab: ~QDialog hides it, and the
// focus leaves after the window's own destructor has run. The days' box watches where the focus goes
// through the application's signal: the window, already destroyed, must not hear of it.
TEST_F(Configuracoes, DestruidaAbertaComOFocoNaUltimaAba)
{
    frmconfigsoft *j = abrir();
    mostrarAba(j, j->chkrede);
    QApplication::setActiveWindow(j);
    tab(j->XTab->tabBar());
    // The case depends on where the focus is at the moment of deletion, so the test stops here if
    // Tab from the tab bar did not land in chkrede.
    ASSERT_EQ(QApplication::focusWidget(), j->chkrede);
    delete j;
    // The deleted window must also be gone from the loaded forms, or a later lookup would return a
    // dangling pointer.
    EXPECT_EQ(forms::carregado<frmconfigsoft>(), nullptr);
}

// ---- the database location ----

TEST_F(Configuracoes, EmRedeSemLocalGuardaOCaminhoLocalENaoRecarrega)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    frmconfigsoft *j = abrir();
    EXPECT_TRUE(j->chkrede->isChecked());
    // With EmRede on and no RedeLocal stored, the load writes the local file's path as the network
    // location. That is the database already in use, so closing finds no change: no message and no
    // reload.
    EXPECT_EQ(config("RedeLocal"), caminhoBancoLocal());
    QTest::mouseClick(j->cmdsair, Qt::LeftButton);
    // Runs what the close left in the event queue, so that a reload asked for late would be
    // counted too.
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<frmconfigsoft>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(recargas, 0);
}

TEST_F(Configuracoes, TesteDeRedeAbreOArquivoSemGravarNada)
{
    const QString outro = pasta() + QStringLiteral("/outro.quillonbd");
    // A real database under another key: the file exists and is still refused, so the failure
    // comes from opening it and not from a missing path.
    CriarBanco(outro, "outra chave");
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    // One answer for each click on cmdlocal, in order: the local file, whose test succeeds, then
    // outro, whose test fails. The picker stores outro before the test runs, which is why
    // RedeLocal still holds it at the end.
    respondedor.arquivos = { caminhoBancoLocal(), outro };
    frmconfigsoft *j = abrir();
    // Taken once the window is open, so the comparison below covers just the picks and the two
    // tests.
    const QByteArray banco = resumo(caminhoBancoLocal());
    clicar(j, j->cmdlocal);
    clicar(j, j->cmdredetest);
    clicar(j, j->cmdlocal);
    clicar(j, j->cmdredetest);
    EXPECT_EQ(textos(),
        (QStringList { "Teste relizado com sucesso!", "Não foi possível conectar-se ao banco de dados da rede!" }));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Teste de banco de dados"));
    EXPECT_EQ(respondedor.caixas[1].icone, dlg::Icone::Critico);
    EXPECT_EQ(resumo(caminhoBancoLocal()), banco);
    EXPECT_EQ(config("RedeLocal"), outro) << "the test changes no setting";
}

// Escape leaves the window as its close box does: a database moved elsewhere reloads the program.
TEST_F(Configuracoes, EscapeFechaComoACaixaDeFechar)
{
    const QString rede = pasta() + QStringLiteral("/rede.quillonbd");
    CriarBanco(rede, chaveBanco());
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    respondedor.arquivos = { rede };
    frmconfigsoft *j = abrir();
    clicar(j, j->cmdlocal);
    respondedor.caixas.clear();
    // The key goes to whichever window is active, so the test waits until that is the settings
    // window; otherwise Escape could land elsewhere.
    ASSERT_TRUE(QTest::qWaitFor([j] { return QApplication::activeWindow() == j; }));
    teclaNaJanelaAtiva(Qt::Key_Escape);
    // The reload need not happen in the same turn of the event loop as the key, so the count is
    // waited for before the other checks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recargas == 1; }));
    EXPECT_EQ(textos(), QStringList { Recarregar });
    EXPECT_EQ(forms::carregado<frmconfigsoft>(), nullptr);
}

// For tests that let the reload really happen. The base SetUp installs the counter and the line
// after it overwrites that with the real hook, so the order matters and recargas says nothing in
// these tests.
class Recarga : public Configuracoes
{
protected:
    void SetUp() override
    {
        Configuracoes::SetUp();
        // The real reload, as the shell installs it.
        recarregarPrograma() = m_real;
    }
    // Initialized when the fixture is constructed, which is before SetUp runs; read any later, the
    // hook would already be the counter.
    std::function<void()> m_real = recarregarPrograma();
};

TEST_F(Recarga, OutroBancoRecarregaOProgramaNele)
{
    const QString rede = pasta() + QStringLiteral("/rede.quillonbd");
    {
        // The inner block ends the life of b before the program opens the same file. Its one row,
        // "na rede", is what the last query uses to show which database is open after the reload.
        auto b = CriarBanco(rede, chaveBanco());
        Dados(*b).pagar().descricao("na rede").gravar();
    }
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    respondedor.arquivos = { rede };
    frmconfigsoft *j = abrir();
    // Kept just to compare addresses with the main window found after the reload; the object may
    // be gone by then, so do not use it through this pointer.
    auto *antiga = forms::carregado<aplicacao::frmprincipal>();
    clicar(j, j->cmdlocal);
    QTest::mouseClick(j->cmdsair, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(textos(), QStringList { Recarregar });
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Atualizar dados"));
    EXPECT_EQ(forms::carregado<frmconfigsoft>(), nullptr);
    auto *nova = forms::carregado<aplicacao::frmprincipal>();
    ASSERT_NE(nova, nullptr) << "the login window's decision opened the main window again";
    EXPECT_NE(nova, antiga);
    EXPECT_TRUE(nova->isVisible());
    EXPECT_NE(forms::carregado<aplicacao::frmlogin>(), nullptr);
    EXPECT_EQ(BancoAberto().caminho(), rede);
    EXPECT_EQ(
        BancoAberto().escalar(QStringLiteral("SELECT descricao FROM pagar")).toString(), QStringLiteral("na rede"));
}

TEST_F(Recarga, CaminhoDeRedeInexistenteVoltaAoBancoLocal)
{
    // The folder "rede" is not created here, so the path can be picked and stored but not opened
    // when the program reloads.
    const QString ausente = pasta() + QStringLiteral("/rede/nao existe.quillonbd");
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    // With BackupX "1" and BackupID "0" the automatic backup runs at the start. Falling back to
    // the local database must turn it off as well, which the check for BackupX "0" below shows.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupID"), QStringLiteral("0"));
    respondedor.arquivos = { ausente };
    frmconfigsoft *j = abrir();
    respondedor.caixas.clear(); // the backup at start
    clicar(j, j->cmdlocal);
    // Unloaded directly instead of through cmdsair: the changed location must lead to the reload
    // by this way out too.
    forms::descarregar(j);
    QApplication::processEvents();
    // At least the reload notice and the warning about the fallback. ASSERT guards the access to
    // the first box that follows.
    ASSERT_GE(respondedor.caixas.size(), 2u) << textos().join(u'\n').toStdString();
    EXPECT_EQ(respondedor.caixas[0].texto, Recarregar);
    EXPECT_TRUE(textos().join(u'\n').contains(QStringLiteral("por medidas de segurança")))
        << textos().join(u'\n').toStdString();
    // The path is overwritten with the marker "SemRede" rather than removed, and the attempt to
    // open it must not have created the file.
    EXPECT_EQ(config("RedeLocal"), QStringLiteral("SemRede"));
    EXPECT_EQ(config("BackupX"), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(ausente));
    EXPECT_EQ(BancoAberto().caminho(), caminhoBancoLocal());
}

} // namespace
