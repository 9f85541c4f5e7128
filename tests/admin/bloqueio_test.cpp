// The lock screen: every other window of the program stays hidden and nothing opens until a
// recorded user's name and password are given; the boxes are empty at every show and after every
// attempt; wrong passwords slow down as at the login; "Cancelar" and the close box end the program.
#include "apoio.h"
#include "support/acessivel.h"
#include "support/ocultacoes.h"
#include "support/tentativas.h"

#include "core/comandos.h"
#include "core/registros.h"
#include "platform/sistema.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QPointer>
#include <QWindow>

using namespace plataforma;
using namespace nucleo;
using namespace teste;
using namespace administracao;

namespace {

const QString Invalido = QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!");
const QString Digite = QStringLiteral("Digite o nome de usuário e ou a senha!");

class Bloqueio : public Administracao
{
protected:
    void SetUp() override
    {
        Administracao::SetUp();
        GravarUsuario(BancoAberto(), QStringLiteral("Conceição"), QStringLiteral("c0rreta"));
    }

    // The main window and the software information window open, then the lock.
    frmloginsoft *bloquear()
    {
        abrirPrograma();
        item("mnuestsoftware")->trigger();
        EXPECT_EQ(janelasVisiveis(), (QStringList { "frmestsoftware", "frmprincipal" }));
        item("mnubloquearsoft")->trigger();
        return forms::carregado<frmloginsoft>();
    }
    // An attempt once the wait after any earlier refusal is over.
    void tentar(frmloginsoft *b, const QString &nome, const QString &senha)
    {
        avancar(60000);
        ASSERT_TRUE(liberado(b));
        b->txtusuario->clear();
        b->txtsenha->clear();
        teclar(b->txtusuario, nome);
        teclar(b->txtsenha, senha);
        QTest::mouseClick(b->cmdentrar, Qt::LeftButton);
    }
    void avancar(int ms)
    {
        relogio = relogio.addMSecs(ms);
        sistema::fixarRelogio(relogio);
    }
    // Whether "Desbloquear" answers again within a few ticks of its wait.
    static bool liberado(frmloginsoft *b)
    {
        return QTest::qWaitFor([b] { return b->cmdentrar->isEnabled(); }, 3000);
    }
    static bool carregada(const char *janela)
    {
        for (QWidget *w : forms::carregados())
            if (w->objectName() == QLatin1StringView(janela))
                return true;
        return false;
    }

    QDateTime relogio = instantePadrao();
};

TEST_F(Bloqueio, OutrasJanelasFicamOcultasAteASenhaCerta)
{
    frmloginsoft *b = bloquear();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Login do usuário"));
    EXPECT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" });

    const std::pair<const char *, const char *> erradas[] = {
        { "Conceição", "errada" },
        { "Outra", "c0rreta" },
        { "Conceição", "" },
        { "", "c0rreta" },
        { "Conceição", "c0rreta;" },
        { "Conce%", "c0rreta" },
    };
    for (const auto &[nome, senha] : erradas) {
        respondedor.caixas.clear();
        tentar(b, QString::fromUtf8(nome), QString::fromUtf8(senha));
        const bool vazio = !*nome || !*senha;
        EXPECT_EQ(textos(), QStringList { vazio ? Digite : Invalido }) << nome << " / " << senha;
        EXPECT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" }) << nome << " / " << senha;
        EXPECT_TRUE(b->txtusuario->text().isEmpty());
        EXPECT_TRUE(b->txtsenha->text().isEmpty());
    }

    respondedor.caixas.clear();
    tentar(b, QStringLiteral("CONCEIÇÃO"), QStringLiteral("c0rreta"));
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(janelasVisiveis(), (QStringList { "frmestsoftware", "frmprincipal" }));
    EXPECT_EQ(forms::carregado<frmloginsoft>(), b) << "hidden, not unloaded";
    EXPECT_FALSE(b->bloqueado());
    EXPECT_EQ(terminou, 0);

    // Locked again: the boxes start empty.
    b->txtusuario->setText(QStringLiteral("resto"));
    item("mnubloquearsoft")->trigger();
    EXPECT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" });
    EXPECT_TRUE(b->txtusuario->text().isEmpty());
    EXPECT_TRUE(b->txtsenha->text().isEmpty());
}

// A refused attempt takes the window off the top for its message and back, in place: it is never
// hidden nor made again, so the boxes keep the focus for the next try.
TEST_F(Bloqueio, RecusaNaoOcultaNemRefazAJanela)
{
    frmloginsoft *b = bloquear();
    ASSERT_NE(b, nullptr);
    QApplication::processEvents();
    QWindow *nativa = b->windowHandle();
    ContaOcultacoes ocultacoes(b);
    tentar(b, QStringLiteral("Conceição"), QStringLiteral("errada"));
    QApplication::processEvents();
    EXPECT_EQ(textos(), QStringList { Invalido });
    EXPECT_EQ(ocultacoes.vezes, 0);
    EXPECT_EQ(b->windowHandle(), nativa);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// By keys alone, as at the login: after a wrong password the boxes are empty and the focus is in
// the user's box, so what is typed next lands there; Enter ends nothing, and the right password
// typed the same way unlocks once the wait is over.
TEST_F(Bloqueio, TeclasAposARecusaVaoParaACaixaDoUsuario)
{
    QPointer<frmloginsoft> b = bloquear();
    ASSERT_TRUE(b);
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    ASSERT_TRUE(b->txtusuario->hasFocus());
    teclarNoFoco(QStringLiteral("Conceição\terrada\n\n"));
    EXPECT_EQ(textos(), QStringList { Invalido });
    EXPECT_EQ(QApplication::focusWidget(), b->txtusuario);

    teclarNoFoco(QStringLiteral("Conceição\nc0rreta\n"));
    ASSERT_EQ(terminou, 0) << "a key after the message ended the program";
    ASSERT_TRUE(b);
    EXPECT_EQ(b->txtusuario->text(), QStringLiteral("Conceição"));
    EXPECT_EQ(b->txtsenha->text(), QStringLiteral("c0rreta"));
    EXPECT_TRUE(b->bloqueado());
    avancar(1000);
    ASSERT_TRUE(liberado(b));
    teclarNoFoco(QStringLiteral("\n\n"));
    EXPECT_FALSE(b->bloqueado());
    EXPECT_EQ(janelasVisiveis(), (QStringList { "frmestsoftware", "frmprincipal" }));
    EXPECT_EQ(textos(), QStringList { Invalido });
    EXPECT_EQ(terminou, 0);
}

TEST_F(Bloqueio, CancelarEncerraOPrograma)
{
    frmloginsoft *b = bloquear();
    QTest::mouseClick(b->cmdcancelar, Qt::LeftButton);
    EXPECT_EQ(terminou, 1);
    EXPECT_TRUE(forms::carregados().isEmpty());
}

TEST_F(Bloqueio, FecharAJanelaEComoCancelar)
{
    frmloginsoft *b = bloquear();
    EXPECT_FALSE(b->close()) << "the close box does not just close the lock";
    QApplication::processEvents();
    EXPECT_EQ(terminou, 1);
    EXPECT_TRUE(forms::carregados().isEmpty());
    EXPECT_TRUE(janelasVisiveis().isEmpty());
}

TEST_F(Bloqueio, SemUsuariosMostraOProgramaEDescarregaOBloqueio)
{
    frmloginsoft *b = bloquear();
    BancoAberto().executar(QStringLiteral("DELETE FROM login"));
    tentar(b, QStringLiteral("qualquer"), QStringLiteral("um"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Não há nenhum usuário cadastrado")));
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<frmloginsoft>(), nullptr);
    EXPECT_EQ(janelasVisiveis(), (QStringList { "frmestsoftware", "frmprincipal" }));
}

// A failing query never unlocks.
TEST_F(Bloqueio, BancoQueFalhaMantemBloqueado)
{
    frmloginsoft *b = bloquear();
    BancoAberto().executar(QStringLiteral("DROP TABLE login"));
    tentar(b, QStringLiteral("Conceição"), QStringLiteral("c0rreta"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" });
}

// ---- nothing opens while locked ----

// Triggers a menu item through the accessibility interface of its menu, as a screen reader (or any
// program that speaks it) does, the menu and its window hidden.
void acionarPeloLeitor(const char *menu, const QString &item)
{
    auto *p = forms::carregado<aplicacao::frmprincipal>();
    ASSERT_NE(p, nullptr);
    auto *m = p->findChild<QMenu *>(QString::fromLatin1(menu));
    ASSERT_NE(m, nullptr);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(m);
    ASSERT_NE(i, nullptr);
    for (int n = 0; n < i->childCount(); ++n) {
        QAccessibleInterface *c = i->child(n);
        if (c && c->text(QAccessible::Name) == item && c->actionInterface()) {
            c->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    FAIL() << "o item não está no menu: " << item.toStdString();
}

struct CasoAbertura
{
    const char *nome;
    void (*abrir)();
    const char *janela; // what it opens once unlocked
};

void PrintTo(const CasoAbertura &c, std::ostream *os)
{
    *os << c.nome;
}

const CasoAbertura CasosAbertura[] = {
    { "ItemDoMenuPeloLeitor", [] { acionarPeloLeitor("mnugenlogin", QStringLiteral("Configurar usuários")); },
        "frmgerenciarlogin" },
    { "BotaoDaBarra", [] { forms::carregado<aplicacao::frmprincipal>()->botao(QStringLiteral("config"))->trigger(); },
        "frmconfigsoft" },
    { "ItemDeMenuSuspenso", [] { ExecutarComando(QStringLiteral("mnuconflogin")); }, "frmgerenciarlogin" },
    { "BotaoMaisDoLancamento", [] { AbrirRegistro(RegistroEntrada::Pagamento, TipoConta::Pagar); }, "frmpagamento" },
};

class AberturaBloqueada : public Bloqueio, public ::testing::WithParamInterface<CasoAbertura>
{
};

TEST_P(AberturaBloqueada, NadaAbreAteASenhaCerta)
{
    frmloginsoft *b = bloquear();
    ASSERT_NE(b, nullptr);
    GetParam().abrir();
    QApplication::processEvents();
    EXPECT_FALSE(carregada(GetParam().janela));
    EXPECT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" });
    EXPECT_TRUE(respondedor.caixas.empty());

    tentar(b, QStringLiteral("Conceição"), QStringLiteral("c0rreta"));
    ASSERT_FALSE(b->bloqueado());
    GetParam().abrir();
    QApplication::processEvents();
    EXPECT_TRUE(carregada(GetParam().janela)) << "once unlocked the same gesture opens it";
    EXPECT_TRUE(janelasVisiveis().contains(QString::fromLatin1(GetParam().janela)));
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, AberturaBloqueada, ::testing::ValuesIn(CasosAbertura), [](const auto &info) { return info.param.nome; });

// A window open when the program was locked is hidden, and its buttons do nothing either: the users
// window cannot add a user behind the lock screen.
TEST_F(Bloqueio, JanelaOcultaNaoAtendeAoLeitor)
{
    abrirPrograma();
    item("mnuconflogin")->trigger();
    auto *u = forms::carregado<frmgerenciarlogin>();
    ASSERT_NE(u, nullptr);
    item("mnubloquearsoft")->trigger();
    ASSERT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" });
    u->txtusuario->setText(QStringLiteral("intruso"));
    u->txtsenha->setText(QStringLiteral("s3nha"));
    pressionarPeloLeitor(u->cmdadicionar);
    QApplication::processEvents();
    EXPECT_EQ(ContarUsuarios(BancoAberto()), 1);
    EXPECT_TRUE(respondedor.caixas.empty());

    tentar(forms::carregado<frmloginsoft>(), QStringLiteral("Conceição"), QStringLiteral("c0rreta"));
    EXPECT_TRUE(u->isVisible());
    EXPECT_TRUE(u->isEnabled());
    EXPECT_TRUE(u->cmdadicionar->isEnabled());
}

// ---- wrong passwords slow down, as at the login ----

// A wrong password, then the program ended and started again: the lock screen shown next still
// waits for what was left of the wait.
TEST_F(Bloqueio, EsperaContinuaAposReiniciarOPrograma)
{
    frmloginsoft *b = bloquear();
    tentar(b, QStringLiteral("Conceição"), QStringLiteral("errada"));
    ASSERT_FALSE(b->cmdentrar->isEnabled());
    avancar(400);
    // "Cancelar" ends the program; then it starts again.
    QTest::mouseClick(b->cmdcancelar, Qt::LeftButton);
    ASSERT_EQ(terminou, 1);
    ASSERT_TRUE(forms::carregados().isEmpty());

    BloquearSoftware();
    b = forms::carregado<frmloginsoft>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->bloqueado());
    EXPECT_FALSE(b->cmdentrar->isEnabled());
    teclar(b->txtusuario, QStringLiteral("Conceição"));
    teclar(b->txtsenha, QStringLiteral("c0rreta"));
    b->cmdentrar_Click();
    EXPECT_TRUE(b->bloqueado());
    avancar(599);
    ASSERT_TRUE(proximoTique(b->cmdentrar)) << "the wait does not run";
    EXPECT_FALSE(b->cmdentrar->isEnabled());
    avancar(1);
    EXPECT_TRUE(liberado(b));
}

TEST_F(Bloqueio, SenhaErradaEsperaCadaVezMais)
{
    const int esperado[] = { 1000, 2000, 4000, 8000, 16000 };
    frmloginsoft *b = bloquear();
    tentar(b, QStringLiteral("Conceição"), QStringLiteral("errada"));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(b->cmdentrar->isEnabled());
        // The right password during the wait is not even looked at.
        teclar(b->txtusuario, QStringLiteral("Conceição"));
        teclar(b->txtsenha, QStringLiteral("c0rreta"));
        b->cmdentrar_Click();
        EXPECT_TRUE(b->bloqueado());
        // Enter in the password box does not move on to "Cancelar".
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b));
        b->txtsenha->setFocus();
        QTest::keyClick(b->txtsenha, Qt::Key_Return);
        EXPECT_TRUE(b->txtsenha->hasFocus());
        b->txtusuario->clear();
        b->txtsenha->clear();

        avancar(esperado[i] - 1);
        ASSERT_TRUE(proximoTique(b->cmdentrar)) << "the wait does not run";
        EXPECT_FALSE(b->cmdentrar->isEnabled());
        avancar(1);
        ASSERT_TRUE(liberado(b));
        if (i + 1 < std::size(esperado)) {
            teclar(b->txtusuario, QStringLiteral("Conceição"));
            teclar(b->txtsenha, QStringLiteral("errada"));
            QTest::mouseClick(b->cmdentrar, Qt::LeftButton);
        }
    }
    EXPECT_EQ(respondedor.caixas.size(), std::size(esperado));
    EXPECT_EQ(terminou, 0);
    teclar(b->txtusuario, QStringLiteral("Conceição"));
    teclar(b->txtsenha, QStringLiteral("c0rreta"));
    QTest::mouseClick(b->cmdentrar, Qt::LeftButton);
    EXPECT_FALSE(b->bloqueado());
}

} // namespace

// The focused box stands out in light yellow, Enter moves on as Tab does, and the password shows
// as "#" characters.
TEST_F(Bloqueio, CaixaComFocoRealcadaEnterAvancaESenhaEmCerquilhas)
{
    frmloginsoft *b = bloquear();
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    const auto fundo = [](QLineEdit *c) { return c->grab().toImage().pixelColor(c->width() / 2, c->height() / 2); };
    const QColor amarelo(0xFF, 0xFF, 0xC0), branco(Qt::white);

    QTest::mouseClick(b->txtusuario, Qt::LeftButton);
    EXPECT_EQ(fundo(b->txtusuario), amarelo);
    EXPECT_EQ(fundo(b->txtsenha), branco);
    QTest::keyClick(b->txtusuario, Qt::Key_Return);
    ASSERT_TRUE(b->txtsenha->hasFocus());
    EXPECT_EQ(fundo(b->txtusuario), branco);
    EXPECT_EQ(fundo(b->txtsenha), amarelo);
    QTest::keyClicks(b->txtsenha, QStringLiteral("abc"));
    EXPECT_EQ(b->txtsenha->displayText(), QStringLiteral("###"));
    QTest::keyClick(b->txtsenha, Qt::Key_Tab);
    EXPECT_EQ(fundo(b->txtsenha), branco);
}
