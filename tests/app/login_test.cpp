/*
 * Drives the real login window through its start-up decision, the credential check, the growing
 * wait after refusals, the keyboard focus and the unloading at the end. The fixtures build on each
 * other: Login opens the window and submits an attempt, Entrar adds a recorded user, and
 * Tentativas adds a clock moved by hand and a list of the hashes verified. Outcomes are read from
 * which window is visible, the boxes collected in respondedor.caixas and the counter terminou.
 * Since waits are measured on the fixed clock, a timing test first moves that clock and then lets
 * events run so the window notices.
 */
#include "apoio.h"

#include "core/usuarios.h"
#include "support/acessivel.h"
#include "support/tentativas.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace plataforma;
using namespace nucleo;
using namespace aplicacao;
using namespace teste;

namespace {

// Expected alike for an unknown name, a wrong password and a refused character, so the message
// does not tell the user which of them it was.
const QString Invalido = QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!");

class Login : public Inicio
{
protected:
    // Fills the boxes and calls the click handler directly, without key, mouse or focus events.
    // The attempt therefore reaches the handler even when the button is disabled. The window is
    // returned so that a test can look at it or try again.
    frmlogin *entrar(const QString &nome, const QString &senha)
    {
        frmlogin *l = frmlogin::abrir();
        l->txtusuario->setText(nome);
        l->txtsenha->setText(senha);
        l->cmdentrar_Click();
        return l;
    }
    bool principalVisivel() const
    {
        // The main window may not be loaded at all, as when a login is demanded, so a null result
        // counts as not visible.
        auto *p = forms::carregado<frmprincipal>();
        return p && p->isVisible();
    }
};

// ---- the start-up decision ----

struct CasoInicio
{
    QStringList linhas; // rows of login_inicia, in order
    bool principal; // the main window shows, the login window hides
};

class DecisaoInicio : public Login, public ::testing::WithParamInterface<CasoInicio>
{
};

TEST_P(DecisaoInicio, ExigirLoginDecideQualJanelaAparece)
{
    // The table is emptied first so that the case with no rows really meets an empty table, and so
    // that the first inserted row is the first one read.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM login_inicia"));
    for (const QString &v : GetParam().linhas)
        ConexaoBanco->executar(QStringLiteral("INSERT INTO login_inicia (exigirlogin) VALUES (?)"), { v });
    frmlogin *l = frmlogin::abrir();
    // Exactly one of the two windows may be visible: both checks compare with the same flag, one
    // of them negated.
    EXPECT_EQ(principalVisivel(), GetParam().principal);
    EXPECT_EQ(l->isVisible(), !GetParam().principal);
    EXPECT_EQ(forms::carregado<frmlogin>(), l) << "the login window stays loaded";
    if (!GetParam().principal) {
        EXPECT_TRUE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(forms::carregado<frmprincipal>(), nullptr);
    }
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Only the first row counts and only "0" skips the login: { "0", "1" } opens the main window, {
// "1", "0" } does not. An unexpected "2", an empty value and a table with no rows still demand the
// login.
INSTANTIATE_TEST_SUITE_P(Tabela, DecisaoInicio,
    ::testing::Values(CasoInicio { { "0" }, true }, CasoInicio { { "1" }, false }, CasoInicio { { "2" }, false },
        CasoInicio { { "" }, false }, CasoInicio { { "0", "1" }, true }, CasoInicio { { "1", "0" }, false },
        CasoInicio { {}, false }),
    [](const auto &info) { return teste::nomeCaso("linhas", info.param.linhas); });

TEST_F(Login, BancoInacessivelMantemAJanelaDeLogin)
{
    // The open connection is dropped before the setting is pointed at a path that does not exist,
    // so the start-up decision cannot be read from the database. Being unable to read it must lead
    // to the login window, not to the main one.
    FecharConexao();
    cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), pasta() + QStringLiteral("/nao/existe.quillonbd"));
    frmlogin *l = frmlogin::abrir();
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(principalVisivel());
    // Stops the test here when no box came up, since front() on an empty list is undefined.
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_EQ(respondedor.caixas.front().icone, dlg::Icone::Critico);
}

// ---- the login check ----

class Entrar : public Login
{
protected:
    // A recorded user is needed for the check to mean anything: with an empty login table the main
    // window opens whatever is typed, as TabelaVaziaAbreAPrincipalEMantemOLogin shows. Demanding
    // the login keeps the start-up decision from opening the main window before an attempt is
    // made.
    void SetUp() override
    {
        Login::SetUp();
        exigirLogin(QStringLiteral("1"));
        GravarUsuario(*ConexaoBanco, QStringLiteral("admin"), QStringLiteral("s3nh@Forte"));
    }
};

// One refused attempt and the box it must raise. The texts are UTF-8 literals, turned into QString
// with fromUtf8 in the test because the messages hold accents.
struct CasoRecusa
{
    const char *nome;
    const char *senha;
    dlg::Icone icone;
    const char *texto;
};

class Recusas : public Entrar, public ::testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(Recusas, LoginRecusadoMantemAJanela)
{
    const CasoRecusa &c = GetParam();
    frmlogin *l = entrar(QString::fromUtf8(c.nome), QString::fromUtf8(c.senha));
    // Exactly one box, checked with ASSERT because the next lines index into the list.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(respondedor.caixas[0].icone, c.icone);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Login"));
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(principalVisivel());
}

const char *const Digite = "Digite o nome de usuário e ou a senha!";
const char *const Inval = "Usuário e ou senha inválido, por favor verifique os dados digitados!";

// A blank field gets the milder icon and its own text. "S3NH@FORTE" shows that the password is
// case-sensitive, unlike the name. "adm_n" and "s3nh@Fort_" hold an underscore, which SQL's LIKE
// takes as any one character: a lookup by pattern would find "admin" for "adm_n".
INSTANTIATE_TEST_SUITE_P(Tabela, Recusas,
    ::testing::Values(CasoRecusa { "", "s3nh@Forte", dlg::Icone::Exclamacao, Digite },
        CasoRecusa { "admin", "", dlg::Icone::Exclamacao, Digite },
        CasoRecusa { "", "", dlg::Icone::Exclamacao, Digite },
        CasoRecusa { "admin", "errada", dlg::Icone::Critico, Inval },
        CasoRecusa { "admin", "S3NH@FORTE", dlg::Icone::Critico, Inval },
        CasoRecusa { "outro", "s3nh@Forte", dlg::Icone::Critico, Inval },
        CasoRecusa { "adm_n", "s3nh@Forte", dlg::Icone::Critico, Inval },
        CasoRecusa { "admin", "s3nh@Fort_", dlg::Icone::Critico, Inval }),
    [](const auto &info) {
        using teste::Simbolos;
        // GoogleTest wants unique case names without symbols, so values such as "s3nh@Fort_" go
        // through nomeTeste before they are joined.
        return teste::nomeCaso("nome", teste::nomeTeste(info.param.nome, Simbolos::PorExtenso), "senha",
            teste::nomeTeste(info.param.senha, Simbolos::PorExtenso));
    });

TEST_F(Entrar, NomeSemDiferencaDeMaiusculasEntra)
{
    for (const QString &nome : { QStringLiteral("admin"), QStringLiteral("ADMIN"), QStringLiteral("Admin") }) {
        // Without unloading, the main window opened by the previous spelling would still be
        // visible and would satisfy the check by itself, even if this attempt failed.
        forms::descarregarTodos();
        terminou = 0;
        frmlogin *l = entrar(nome, QStringLiteral("s3nh@Forte"));
        EXPECT_FALSE(l->isVisible()) << nome.toStdString();
        EXPECT_TRUE(principalVisivel()) << nome.toStdString();
        EXPECT_TRUE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A password pasted from a password manager with a NUL after it is the password; the boxes are read
// out by their labels' words.
TEST_F(Entrar, SenhaColadaComNulEntraEAsCaixasLidasPeloRotulo)
{
    frmlogin *l = frmlogin::abrir();
    EXPECT_EQ(nomeLido(l->txtusuario), QStringLiteral("Usuário"));
    EXPECT_EQ(nomeLido(l->txtsenha), QStringLiteral("Senha"));
    QTest::keyClicks(l->txtusuario, QStringLiteral("admin"));
    l->txtsenha->setFocus();
    // The stored password has no NUL, so the login succeeds only if the character is dropped
    // somewhere between the clipboard and the check. The paste goes through Ctrl+V, not setText,
    // to take the path a user takes.
    QGuiApplication::clipboard()->setText(QStringLiteral("s3nh@Forte") + QChar(0));
    QTest::keyClick(l->txtsenha, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_TRUE(principalVisivel());
}

TEST_F(Entrar, AcentosSemDiferencaDeMaiusculas)
{
    GravarUsuario(*ConexaoBanco, QStringLiteral("joão d'ávila"), QStringLiteral("xyz"));
    // Renames the user behind GravarUsuario's back, keeping the stored hash, so the password "xyz"
    // stays valid. Matching "joão" with 'JOÃO' needs Ã and ã to be folded, which a comparison that
    // folds ASCII letters only would miss. The doubled quote is SQL's way of writing one
    // apostrophe.
    ConexaoBanco->executar(QStringLiteral("UPDATE login SET nome = 'JOÃO' WHERE nome = 'joão d''ávila'"));
    entrar(QStringLiteral("joão"), QStringLiteral("xyz"));
    EXPECT_TRUE(principalVisivel());
}

TEST_F(Entrar, CaracteresProibidosRecusadosSemConsultar)
{
    // Users whose stored name or password holds the character: were the lookup run, they would
    // get in. The refusal must come first.
    const QString proibidos = QString::fromLatin1(CaracteresProibidosLogin);
    // Fails as soon as the list of refused characters changes in length, and keeps the loop below
    // from passing by running zero times.
    ASSERT_EQ(proibidos.size(), 7);
    for (const QChar c : proibidos) {
        const QString nome = QStringLiteral("us") + c + QStringLiteral("er");
        const QString senha = QStringLiteral("pa") + c + QStringLiteral("ss");
        GravarUsuario(*ConexaoBanco, nome, QStringLiteral("simples"));
        // The second user's name is "u" plus the character's code, so an apostrophe, code 39,
        // would give "u39". That name holds no refused character, which leaves the password as the
        // only cause of the refusal. The first user is the reverse: the character is in the name
        // and the password is plain.
        GravarUsuario(*ConexaoBanco, QStringLiteral("u") + QString::number(c.unicode()), senha);
        for (const auto &[n, s] : { std::pair { nome, QStringLiteral("simples") },
                 std::pair { QStringLiteral("u") + QString::number(c.unicode()), senha } }) {
            forms::descarregarTodos();
            // Each attempt must be judged by its own box alone. The two attempts per character
            // make fourteen refusals in a row, so the wait reaches its limit of 30 s; the 60 s
            // added to the clock below exceed that.
            respondedor.caixas.clear();
            // Past the wait the earlier refusals left, which outlives the window.
            sistema::fixarRelogio(sistema::agora().addSecs(60));
            frmlogin *l = entrar(n, s);
            ASSERT_EQ(respondedor.caixas.size(), 1u) << QString(c).toStdString();
            EXPECT_EQ(respondedor.caixas[0].texto, Invalido);
            EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
            EXPECT_FALSE(principalVisivel()) << QString(c).toStdString();
            EXPECT_TRUE(l->isVisible());
            // After a refused character the window is not put back on top.
            EXPECT_FALSE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        }
    }
}

// The counterpart of the refused-character case: after a wrong password the window does go back on
// top.
TEST_F(Entrar, SenhaErradaVoltaParaOTopo)
{
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("errada"));
    EXPECT_TRUE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Entrar, ConsultaQueFalhaNaoDeixaEntrar)
{
    // A table that cannot be read must not read as "no user recorded" nor let anyone in.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE login RENAME TO login_antigo"));
    // The credentials are the right ones, so only the failing query can be what keeps the main
    // window closed.
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("s3nh@Forte"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Only the fixed beginning is compared, as the rest of the message depends on the error.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(principalVisivel());
    EXPECT_TRUE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Entrar, SenhaGuardadaEmTextoPuroNaoEntra)
{
    // Inserted directly, past GravarUsuario, so that the column holds the bare password. The typed
    // text equals the stored one, and a plain string comparison would let the user in.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO login (nome, senha) VALUES ('velho', 'segredo')"));
    entrar(QStringLiteral("velho"), QStringLiteral("segredo"));
    EXPECT_FALSE(principalVisivel());
}

// Built on Login rather than Entrar so that no user is recorded. The main window opens with a
// warning while the login window stays visible but no longer on top; the lone quote typed as
// password does not change that.
TEST_F(Login, TabelaVaziaAbreAPrincipalEMantemOLogin)
{
    exigirLogin(QStringLiteral("1"));
    frmlogin *l = entrar(QStringLiteral("qualquer"), QStringLiteral("'"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Não há nenhum usuário cadastrado")));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_TRUE(principalVisivel());
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// ---- guesses cost the same and slow down ----

// The cost fields of an Argon2id hash string: algorithm, version, memory/passes/lanes.
QStringList custo(const QString &hash)
{
    // The string starts with "$", so the first piece of the split is empty and is skipped. From
    // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash" the three pieces taken are "argon2id", "v=19" and
    // "m=65536,t=2,p=1"; the salt and the hash, which differ between users, are left out.
    return hash.split(u'$').mid(1, 3);
}

// Adds what the wait tests need: time moves only through avancar(), and the hash given to each
// verification is noted in verificados, so a test can tell an attempt that was checked from one
// that was ignored.
class Tentativas : public Entrar
{
protected:
    void SetUp() override
    {
        Entrar::SetUp();
        // The observer is reached through a global function and captures this, so TearDown must
        // clear it; otherwise a later verification would write into a destroyed fixture.
        observadorVerificacao() = [this](const QString &h) { verificados << h; };
        guardado = ConexaoBanco->escalar(QStringLiteral("SELECT senha FROM login WHERE nome = 'admin'")).toString();
    }
    void TearDown() override
    {
        observadorVerificacao() = nullptr;
        Entrar::TearDown();
    }
    // Moves the fixed clock, not real time. The window learns of the change only when its wait
    // next looks at the clock, so callers follow with deixarCorrer() or liberado(). A negative
    // value sets the clock back.
    void avancar(int ms)
    {
        relogio = relogio.addMSecs(ms);
        sistema::fixarRelogio(relogio);
    }
    // Until the window's wait has looked at the clock again.
    static void deixarCorrer(frmlogin *l) { ASSERT_TRUE(proximoTique(l->cmdentrar)) << "the wait does not run"; }
    // Keeps events running for up to 3 s of real time until the button is enabled, and returns
    // false if that never happens. The limit is only for the test's patience; the length of the
    // wait is set through avancar().
    static bool liberado(frmlogin *l)
    {
        return QTest::qWaitFor([l] { return l->cmdentrar->isEnabled(); }, 3000);
    }

    QStringList verificados;
    QString guardado;
    // avancar() adds to this copy, so steps add up exactly from one known instant.
    QDateTime relogio = instantePadrao();
};

struct CasoCusto
{
    const char *caso;
    const char *nome;
    const char *senha;
    bool hashGuardado; // verified against the user's own hash, not the stand-in
};

// Found by GoogleTest through the parameter's namespace; failures then show the case name instead
// of the struct's raw bytes.
void PrintTo(const CasoCusto &c, std::ostream *os)
{
    *os << c.caso;
}

class CustoIgual : public Tentativas, public ::testing::WithParamInterface<CasoCusto>
{
};

// The same work must be done whether or not the name exists, or the response time would reveal
// which names are recorded. With no usable hash for the user, another one of equal cost is
// verified in its place.
TEST_P(CustoIgual, TodaTentativaPagaUmaVerificacaoDoMesmoCusto)
{
    ConexaoBanco->executar(QStringLiteral("INSERT INTO login (nome, senha) VALUES ('velho', 'segredo')"));
    entrar(QString::fromUtf8(GetParam().nome), QString::fromUtf8(GetParam().senha));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, Invalido);
    ASSERT_EQ(verificados.size(), 1) << "one Argon2id verify, known name or not";
    EXPECT_EQ(custo(verificados[0]), (QStringList { "argon2id", "v=19", "m=65536,t=2,p=1" }));
    // True only when the hash verified is the admin's own. "ADMIN" expects it too, as the name is
    // found without regard to case; "ninguem" and "velho" have no hash of their own to verify.
    EXPECT_EQ(verificados[0] == guardado, GetParam().hashGuardado);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CustoIgual,
    ::testing::Values(CasoCusto { "NomeDesconhecido", "ninguem", "s3nh@Forte", false },
        CasoCusto { "SenhaErrada", "admin", "errada", true },
        CasoCusto { "OutraCaixaSenhaErrada", "ADMIN", "errada", true },
        CasoCusto { "SenhaGuardadaSemHash", "velho", "segredo", false }),
    [](const auto &info) { return std::string(info.param.caso); });

TEST_F(Tentativas, AposUmaRecusaEsperaUmSegundoComAJanelaRespondendo)
{
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("errada"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Drops the verification made by the first refusal, so that the list speaks only of attempts
    // made during the wait and, at the end, of the single one that succeeds.
    verificados.clear();
    EXPECT_FALSE(l->cmdentrar->isEnabled());

    // The right password during the wait: the button does nothing and a direct attempt is not
    // even looked at.
    digitar(l->txtsenha, QStringLiteral("s3nh@Forte"));
    EXPECT_EQ(l->txtsenha->text(), QStringLiteral("s3nh@Forte")) << "the boxes take typing while waiting";
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    l->cmdentrar_Click();
    // The clock has not moved, so a look at it must leave the button disabled.
    deixarCorrer(l);
    EXPECT_FALSE(principalVisivel());
    EXPECT_TRUE(verificados.isEmpty());
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_FALSE(l->cmdentrar->isEnabled());

    // Enter in the password box does not move on to "Cancelar" while the button waits.
    l->activateWindow();
    l->txtsenha->setFocus();
    QTest::keyClick(l->txtsenha, Qt::Key_Return);
    EXPECT_TRUE(l->txtsenha->hasFocus());

    // 999 ms and then 1 ms more pin the end of the wait to exactly 1000 ms. At 999 a direct call
    // is still ignored, which shows that the handler checks the wait itself and does not rely on
    // the disabled button.
    avancar(999);
    deixarCorrer(l);
    EXPECT_FALSE(l->cmdentrar->isEnabled());
    l->cmdentrar_Click();
    EXPECT_FALSE(principalVisivel());

    avancar(1);
    ASSERT_TRUE(liberado(l)) << "the wait ends on the clock while events keep flowing";
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    EXPECT_TRUE(principalVisivel());
    EXPECT_EQ(verificados.size(), 1);
}

TEST_F(Tentativas, EsperaDobraACadaRecusaSeguidaAteOLimite)
{
    // Doubles from one second: the sixth wait would be 32000 ms and is held at 30000, where the
    // seventh stays.
    const int esperado[] = { 1000, 2000, 4000, 8000, 16000, 30000, 30000 };
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("errada"));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(l->cmdentrar->isEnabled());
        avancar(esperado[i] - 1);
        deixarCorrer(l);
        EXPECT_FALSE(l->cmdentrar->isEnabled());
        avancar(1);
        ASSERT_TRUE(liberado(l));
        // No click after the last wait, so the refusals number seven: one from entrar() and six
        // from the loop, the same as the entries in the table.
        if (i + 1 < std::size(esperado))
            QTest::mouseClick(l->cmdentrar, Qt::LeftButton); // the same wrong password again
    }
    EXPECT_EQ(respondedor.caixas.size(), std::size(esperado));
}

TEST_F(Tentativas, RelogioAtrasadoNaoAlongaAEspera)
{
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("errada"));
    // A wait kept as a fixed end time would now last an hour and a second. Letting the window look
    // at the clock before it moves again makes it notice the step back, after which 1000 ms must
    // be enough.
    avancar(-3600 * 1000); // the system clock set back an hour during the wait
    deixarCorrer(l);
    EXPECT_FALSE(l->cmdentrar->isEnabled());
    avancar(1000);
    EXPECT_TRUE(liberado(l));
}

// The program closed during a wait and started again: the new login window still waits for what
// was left of it, and the count goes on from where it stood.
TEST_F(Tentativas, EsperaContinuaAposReiniciarOPrograma)
{
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("errada"));
    avancar(1000);
    ASSERT_TRUE(liberado(l));
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton); // second refusal: 2 s
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    avancar(500);
    // Unloading the window stands for closing the program. The old pointer must not be used after
    // this; l is assigned again from abrir() below.
    forms::descarregarTodos();
    ASSERT_EQ(forms::carregado<frmlogin>(), nullptr);
    verificados.clear();

    l = frmlogin::abrir();
    EXPECT_FALSE(l->cmdentrar->isEnabled());
    digitar(l->txtusuario, QStringLiteral("admin"));
    digitar(l->txtsenha, QStringLiteral("s3nh@Forte"));
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    l->cmdentrar_Click();
    deixarCorrer(l);
    EXPECT_FALSE(principalVisivel());
    EXPECT_TRUE(verificados.isEmpty());
    EXPECT_EQ(respondedor.caixas.size(), 2u);

    // The button answers again exactly `ms` later.
    const auto liberadoApos = [&](int ms) {
        // Stops one millisecond short, checks that the button is still disabled, then takes the
        // last step. It reads l by reference and so works on the reopened window.
        avancar(ms - 1);
        deixarCorrer(l);
        EXPECT_FALSE(l->cmdentrar->isEnabled());
        avancar(1);
        return liberado(l);
    };
    // The second wait was 2000 ms and 500 had passed before the unload, which leaves 1500. A wait
    // begun afresh on reopening would still be running here.
    ASSERT_TRUE(liberadoApos(1500));
    // The third refusal in a row waits 4 s.
    l->txtsenha->setText(QStringLiteral("errada"));
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    EXPECT_EQ(respondedor.caixas.size(), 3u);
    EXPECT_TRUE(liberadoApos(4000));
}

TEST_F(Tentativas, CaractereProibidoTambemContaComoRecusa)
{
    frmlogin *l = entrar(QStringLiteral("admin'--"), QStringLiteral("x"));
    EXPECT_FALSE(l->cmdentrar->isEnabled());
    // Refused before any hash is verified, yet the wait starts all the same, so such attempts do
    // not come free.
    EXPECT_TRUE(verificados.isEmpty());
}

TEST_F(Tentativas, EntradaCertaZeraAContagem)
{
    frmlogin *l = entrar(QStringLiteral("admin"), QStringLiteral("errada"));
    avancar(1000);
    ASSERT_TRUE(liberado(l));
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton); // second refusal: 2 s
    avancar(2000);
    ASSERT_TRUE(liberado(l));
    l->txtsenha->setText(QStringLiteral("s3nh@Forte"));
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    ASSERT_TRUE(principalVisivel());
    // The next refusal starts again from one second.
    l->txtsenha->setText(QStringLiteral("errada"));
    // The window is hidden after the successful login, so the handler is called directly. Had the
    // count of two refusals been kept, this third one would wait 4000 ms and the 1000 below would
    // not release the button.
    l->cmdentrar_Click();
    avancar(1000);
    EXPECT_TRUE(liberado(l));
}

TEST(Usuarios, SenhaGuardadaComoHashArgon2id)
{
    const QString h = GerarHashSenha(QStringLiteral("abc"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(ConferirSenha(h, QStringLiteral("abc")));
    EXPECT_FALSE(ConferirSenha(h, QStringLiteral("abd")));
    // A stored value that is not a hash never matches, even when it equals the typed password; nor
    // does an empty stored value match an empty password.
    EXPECT_FALSE(ConferirSenha(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_FALSE(ConferirSenha(QString(), QString()));
    EXPECT_NE(GerarHashSenha(QStringLiteral("abc")), h) << "each hash has its own salt";
}

TEST_F(Login, GravarUsuarioRecusaNomeRepetido)
{
    GravarUsuario(*ConexaoBanco, QStringLiteral("maria"), QStringLiteral("1"));
    try {
        GravarUsuario(*ConexaoBanco, QStringLiteral("MARIA"), QStringLiteral("2"));
        // Reached only if the second insert went through. "MARIA" against "maria" shows that names
        // are unique without regard to case, and the error must be recognisable as a uniqueness
        // violation.
        FAIL() << "a repeated name was recorded";
    } catch (const qdb::Erro &e) {
        EXPECT_TRUE(e.violouUnico());
    }
    // The failed insert left a single row, so the query can only return maria's. It must not hold
    // the password as typed.
    EXPECT_NE(ConexaoBanco->escalar(QStringLiteral("SELECT senha FROM login")).toString(), QStringLiteral("1"));
}

// ---- keys, focus and the end of the program ----

TEST_F(Login, EnterPassaParaOProximoCampo)
{
    exigirLogin(QStringLiteral("1"));
    frmlogin *l = frmlogin::abrir();
    l->activateWindow();
    l->txtusuario->setFocus();
    // Lets the activation and the focus change take effect before the key is sent.
    QApplication::processEvents();
    QTest::keyClick(l->txtusuario, Qt::Key_Return);
    EXPECT_TRUE(l->txtsenha->hasFocus());
    EXPECT_TRUE(respondedor.caixas.empty()) << "Enter does not try the login";
    EXPECT_EQ(l->txtsenha->echoMode(), QLineEdit::Password);
    // Enter again reaches the button, and Enter there tries the login.
    QTest::keyClick(l->txtsenha, Qt::Key_Return);
    ASSERT_TRUE(l->cmdentrar->hasFocus());
    QTest::keyClick(l->cmdentrar, Qt::Key_Return);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
}

// By keys alone: the user, Tab, a wrong password, Enter to the button and Enter there. The message
// gone, Enter again as people do: never "Cancelar". While the wait runs the focus waits in the
// password box, where Enter does nothing; then it is back on the button, and Enter tries again.
TEST_F(Tentativas, EnterAposARecusaNaoEncerraETentaDeNovo)
{
    // QPointer turns null if the window is destroyed, so the later ASSERT_TRUE(l) can detect an
    // ended login where a raw pointer would dangle.
    QPointer<frmlogin> l = frmlogin::abrir();
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l));
    ASSERT_TRUE(l->txtusuario->hasFocus());
    // Typed at whatever holds the focus: the name, Tab to the password box, the password, Enter to
    // reach the button and Enter again to try.
    teclarNoFoco(QStringLiteral("admin\terrada\n\n"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, Invalido);

    teclarNoFoco(QStringLiteral("\n"));
    ASSERT_EQ(terminou, 0) << "Enter after the message ended the program";
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), l->txtsenha);
    EXPECT_EQ(respondedor.caixas.size(), 1u);

    avancar(1000);
    ASSERT_TRUE(liberado(l));
    // The focus may come back slightly later than the button is enabled, so it gets a wait of its
    // own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == l->cmdentrar; }, 3000))
        << "the focus is back on the button when the wait ends";
    teclarNoFoco(QStringLiteral("\n"));
    ASSERT_EQ(respondedor.caixas.size(), 2u) << "Enter on the button tries the login again";
    EXPECT_EQ(respondedor.caixas[1].texto, Invalido);
    EXPECT_EQ(terminou, 0);
    // One verification per tried login; the Enter pressed during the wait added none.
    EXPECT_EQ(verificados.size(), 2);
}

// The focus the user gives during the wait, with the mouse or the keys, is where the wait's end
// leaves it; only a focus left where the refusal put it goes back to the button.
struct CasoFocoNaEspera
{
    const char *caso;
    std::function<void(frmlogin *)> gesto; // done during the wait, the focus in the password box
    const char *foco; // the control with the focus once the button answers again
};

void PrintTo(const CasoFocoNaEspera &c, std::ostream *os)
{
    *os << c.caso;
}

class FocoNaEspera : public Tentativas, public ::testing::WithParamInterface<CasoFocoNaEspera>
{
};

TEST_P(FocoNaEspera, FocoDadoDuranteAEsperaFicaOndeOUsuarioPos)
{
    QPointer<frmlogin> l = frmlogin::abrir();
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l));
    teclarNoFoco(QStringLiteral("admin\terrada\n\n"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    ASSERT_FALSE(l->cmdentrar->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), l->txtsenha);

    // The asserts above fix the starting point the table relies on: the button disabled and the
    // focus in the password box. The gesture is then the only thing that differs between cases.
    GetParam().gesto(l);
    avancar(1000);
    ASSERT_TRUE(liberado(l));
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Compared by object name because the table is built before any window exists and cannot hold
    // pointers to its controls.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(GetParam().foco));
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

// "CliqueNaSenha" and "SetaNaSenha" leave the focus in the same box as "NadaFeito", yet must end
// differently. Looking at which control has the focus when the wait ends is therefore not enough:
// the user's own click or key in the box has to count as well.
INSTANTIATE_TEST_SUITE_P(Tabela, FocoNaEspera,
    ::testing::Values(CasoFocoNaEspera { "NadaFeito", [](frmlogin *) {}, "cmdentrar" },
        CasoFocoNaEspera {
            "CliqueNaSenha", [](frmlogin *l) { QTest::mouseClick(l->txtsenha, Qt::LeftButton); }, "txtsenha" },
        CasoFocoNaEspera {
            "CliqueNoUsuario", [](frmlogin *l) { QTest::mouseClick(l->txtusuario, Qt::LeftButton); }, "txtusuario" },
        CasoFocoNaEspera { "CliqueNoUsuarioEDeVoltaNaSenha",
            [](frmlogin *l) {
                QTest::mouseClick(l->txtusuario, Qt::LeftButton);
                QTest::mouseClick(l->txtsenha, Qt::LeftButton);
            },
            "txtsenha" },
        CasoFocoNaEspera { "ShiftTabETabDeVolta",
            [](frmlogin *) {
                tab(nullptr, true);
                tab();
            },
            "txtsenha" },
        CasoFocoNaEspera {
            "SetaNaSenha", [](frmlogin *l) { QTest::keyClick(l->txtsenha, Qt::Key_Home); }, "txtsenha" }),
    [](const auto &info) { return std::string(info.param.caso); });

// The same with the program's own message box, closed by Enter: the focus comes back to the login
// window, in the password box, and a further Enter ends nothing.
TEST_F(Tentativas, CaixaDeMensagemFechadaComEnterDevolveOFoco)
{
    // Takes the test's responder out so that a real QMessageBox appears. The texts are gathered in
    // vistas for that reason, not in respondedor.caixas.
    dlg::instalar(nullptr);
    QStringList vistas;
    QTimer fechar;
    // A modal box holds up the code that opened it while events keep running, so it has to be
    // closed from a timer. The key goes to the control focused inside the box, or to the box
    // itself if there is none. vistas is declared before the timer and so outlives it.
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && m->isVisible()) {
            vistas << m->text();
            QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
        }
    });
    fechar.start(10);
    QPointer<frmlogin> l = frmlogin::abrir();
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l));
    teclarNoFoco(QStringLiteral("admin\terrada\n\n"));
    EXPECT_EQ(vistas, QStringList { Invalido });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == l->txtsenha; }, 3000))
        << "the focus did not come back to the login window";
    teclarNoFoco(QStringLiteral("\n"));
    EXPECT_EQ(terminou, 0);
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(vistas.size(), 1);
}

// A window that notes its name when asked to close and can refuse. The note is made before the
// refusal, so the order list shows which windows were asked, not which ones closed.
class JanelaTeimosa : public Janela<QWidget>
{
public:
    bool recusar = false;
    std::vector<QString> *ordem = nullptr;
    QString nome;

protected:
    void aoFechar(QCloseEvent *e) override
    {
        if (ordem)
            ordem->push_back(nome);
        if (recusar)
            e->ignore();
    }
};
// Two distinct types are needed because forms finds a loaded window by its class.
class JanelaA : public JanelaTeimosa
{
};
class JanelaB : public JanelaTeimosa
{
};

// Two loaded windows, A before B, that note the order in which they are unloaded.
std::pair<JanelaA *, JanelaB *> duasJanelas(std::vector<QString> &ordem)
{
    auto *a = forms::form<JanelaA>();
    // The windows keep a pointer to the caller's list, so it must outlive them or be detached
    // before it goes out of scope.
    a->ordem = &ordem;
    a->nome = QStringLiteral("A");
    auto *b = forms::form<JanelaB>();
    b->ordem = &ordem;
    b->nome = QStringLiteral("B");
    return { a, b };
}

TEST_F(Login, CancelarDescarregaTudoDoUltimoParaOPrimeiroETermina)
{
    exigirLogin(QStringLiteral("1"));
    frmlogin *l = frmlogin::abrir();
    std::vector<QString> ordem;
    auto [a, b] = duasJanelas(ordem);
    l->cmdcancelar_Click();
    // Loaded as login, A, B and unloaded from the end, so B is noted before A. Both pointers refer
    // to unloaded windows by now and are not used again.
    EXPECT_EQ(ordem, (std::vector<QString> { QStringLiteral("B"), QStringLiteral("A") }));
    EXPECT_TRUE(forms::carregados().isEmpty());
    EXPECT_EQ(terminou, 1);
}

TEST_F(Login, JanelaQueRecusaFecharInterrompeOFim)
{
    exigirLogin(QStringLiteral("1"));
    frmlogin *l = frmlogin::abrir();
    std::vector<QString> ordem;
    auto [a, b] = duasJanelas(ordem);
    b->recusar = true;
    l->cmdcancelar_Click();
    // B was loaded last and is asked first; its refusal stops the sequence, so A is never asked
    // and the login window stays loaded.
    EXPECT_EQ(ordem, std::vector<QString> { QStringLiteral("B") });
    EXPECT_EQ(forms::carregado<frmlogin>(), l);
    EXPECT_EQ(forms::carregado<JanelaA>(), a);
    EXPECT_EQ(terminou, 0);
    // Both windows are still loaded and outlive this test's local list. They are detached from it,
    // and B is allowed to close again, so that a later unload neither writes to a dead list nor is
    // refused.
    b->recusar = false;
    a->ordem = b->ordem = nullptr;
}

} // namespace
