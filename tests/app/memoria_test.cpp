// A window opened from the main window that cannot be made or filled for want of memory: it is let
// go whole, the box says so, and the program goes on.
#include "apoio.h"

#include "core/comandos.h"
#include "core/usuarios.h"
#include "platform/memoria.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace plataforma;
using namespace nucleo;
using namespace aplicacao;
using namespace teste;

namespace {

// A window whose list takes room for its rows as it is made, or once it is on screen.
class JanelaCheia : public Janela<QWidget>
{
public:
    JanelaCheia()
    {
        lista = new ListaRelatorio(this);
        lista->adicionarColuna(QStringLiteral("Nome"), 2000);
        if (!enchidaAoMostrar)
            encher();
    }
    void encher() { lista->modelo()->dadosParaAcrescentar().reservar(1000); }

    ListaRelatorio *lista;
    static inline bool enchidaAoMostrar = false;
};

void abrirJanelaCheia()
{
    JanelaCheia *j = forms::mostrar<JanelaCheia>();
    if (JanelaCheia::enchidaAoMostrar)
        j->encher();
}

class SemMemoria : public Inicio
{
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        // The toolbar's DESPESAS button opens the window of the test in place of the ledger.
        for (const auto &[nome, acao] : ComandosRegistrados())
            if (nome == QStringLiteral("mnudespesas"))
                m_despesas = acao;
        RegistrarComando(QStringLiteral("mnudespesas"), abrirJanelaCheia);
    }
    void TearDown() override
    {
        falharReserva(0);
        falharFolga(0);
        JanelaCheia::enchidaAoMostrar = false;
        RegistrarComando(QStringLiteral("mnudespesas"), m_despesas);
        Inicio::TearDown();
    }

    // The click on DESPESAS.
    static void clicarDespesas(frmprincipal *p)
    {
        QWidget *botao = p->tbrbarra2->widgetForAction(p->botao(QStringLiteral("despesa")));
        ASSERT_NE(botao, nullptr);
        QTest::mouseClick(botao, Qt::LeftButton);
    }

private:
    AcaoComando m_despesas;
};

// Not made (no room to spare for a window), made but not filled, or filled once on screen: either
// way the window is not left half-made, the box tells the memory ran out, and the main window goes
// on: a click with memory opens the window.
TEST_F(SemMemoria, JanelaSemMemoriaLargadaInteira)
{
    struct Caso
    {
        const char *nome;
        void (*falhar)(int);
        bool aoMostrar;
    };
    for (const Caso &c :
        { Caso { "no room for the window", falharFolga, false }, Caso { "filled as it is made", falharReserva, false },
            Caso { "filled on screen", falharReserva, true } }) {
        SCOPED_TRACE(c.nome);
        JanelaCheia::enchidaAoMostrar = c.aoMostrar;
        frmprincipal *p = forms::form<frmprincipal>();
        p->show();
        QApplication::processEvents();
        respondedor.caixas.clear();
        c.falhar(1);
        clicarDespesas(p);
        EXPECT_EQ(reservasAteFalhar() + folgasAteFalhar(), 0) << "the failure did not come";
        c.falhar(0);
        conferirCaixaSemMemoria(respondedor);
        EXPECT_EQ(forms::carregado<JanelaCheia>(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<JanelaCheia *>(w), nullptr) << "a window not deleted";
        EXPECT_EQ(forms::carregado<frmprincipal>(), p);
        EXPECT_EQ(terminou, 0);

        respondedor.caixas.clear();
        clicarDespesas(p);
        EXPECT_TRUE(respondedor.caixas.empty());
        ASSERT_NE(forms::carregado<JanelaCheia>(), nullptr);
        EXPECT_TRUE(forms::carregado<JanelaCheia>()->isVisible());
        forms::descarregar<JanelaCheia>();
    }
}

// The main window cannot be made once the password is taken: the login window stays, says why, and
// lets the user in once there is memory.
TEST_F(SemMemoria, PrincipalSemMemoriaDeixaOLogin)
{
    exigirLogin(QStringLiteral("1"));
    GravarUsuario(*ConexaoBanco, QStringLiteral("admin"), QStringLiteral("s3nh@Forte"));
    frmlogin *l = frmlogin::abrir();
    ASSERT_NE(l, nullptr);
    QTest::keyClicks(l->txtusuario, QStringLiteral("admin"));
    QTest::keyClicks(l->txtsenha, QStringLiteral("s3nh@Forte"));
    respondedor.caixas.clear();
    falharFolga(1);
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    EXPECT_EQ(folgasAteFalhar(), 0) << "the failure did not come";
    falharFolga(0);
    conferirCaixaSemMemoria(respondedor);
    EXPECT_EQ(forms::carregado<frmprincipal>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmprincipal *>(w), nullptr) << "a main window not deleted";
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(terminou, 0);

    respondedor.caixas.clear();
    QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    ASSERT_NE(forms::carregado<frmprincipal>(), nullptr);
    EXPECT_TRUE(forms::carregado<frmprincipal>()->isVisible());
    EXPECT_FALSE(l->isVisible());
}

// The user answers the box while the memory is still short: the next ask for room fails too.
class RespondedorSemFolga : public Respondedor
{
public:
    dlg::Resposta mensagem(const dlg::Caixa &caixa) override
    {
        falharFolga(1);
        return Respondedor::mensagem(caixa);
    }
};

// The main window cannot be made, at the start (no login asked) or once the password is taken, and
// after the box there is no room to show the login window again: it is not shown (Qt would paint it
// with nothing and end the program), and the program ends with status 1.
TEST_F(SemMemoria, PrincipalELoginSemMemoriaTerminamComErro)
{
    GravarUsuario(*ConexaoBanco, QStringLiteral("admin"), QStringLiteral("s3nh@Forte"));
    for (const bool comLogin : { false, true }) {
        SCOPED_TRACE(comLogin ? "after the login" : "at the start");
        terminou = 0;
        codigoSaida = -1;
        exigirLogin(comLogin ? QStringLiteral("1") : QStringLiteral("0"));
        RespondedorSemFolga semFolga;
        frmlogin *l = nullptr;
        if (comLogin) {
            l = frmlogin::abrir();
            ASSERT_NE(l, nullptr);
            QTest::keyClicks(l->txtusuario, QStringLiteral("admin"));
            QTest::keyClicks(l->txtsenha, QStringLiteral("s3nh@Forte"));
            dlg::instalar(&semFolga);
            falharFolga(1);
            QTest::mouseClick(l->cmdentrar, Qt::LeftButton);
        } else {
            dlg::instalar(&semFolga);
            // The login window's room, then the main window's.
            falharFolga(2);
            EXPECT_EQ(frmlogin::abrir(), nullptr);
        }
        dlg::instalar(&respondedor);
        EXPECT_EQ(folgasAteFalhar(), 0) << "the second failure did not come";
        falharFolga(0);
        conferirCaixaSemMemoria(semFolga);
        EXPECT_EQ(forms::carregado<frmlogin>(), nullptr) << "the login window left loaded";
        EXPECT_EQ(forms::carregado<frmprincipal>(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_TRUE(!qobject_cast<frmlogin *>(w) && !qobject_cast<frmprincipal *>(w)) << "a window not deleted";
        EXPECT_EQ(terminou, 1);
        EXPECT_EQ(codigoSaida, 1);
    }
}

} // namespace
