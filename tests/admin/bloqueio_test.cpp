// The lock screen: every other window of the program stays hidden until a recorded user's name and
// password are given; the boxes are empty at every show and after every attempt; "Cancelar" and
// the close box end the program.
#include "apoio.h"
#include "support/ocultacoes.h"

#include <QWindow>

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
        GravarUsuario(Banco(), QStringLiteral("Conceição"), QStringLiteral("c0rreta"));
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
    static void tentar(frmloginsoft *b, const QString &nome, const QString &senha)
    {
        b->txtusuario->clear();
        b->txtsenha->clear();
        teclar(b->txtusuario, nome);
        teclar(b->txtsenha, senha);
        QTest::mouseClick(b->cmdentrar, Qt::LeftButton);
    }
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
    Banco().executar(QStringLiteral("DELETE FROM login"));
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
    Banco().executar(QStringLiteral("DROP TABLE login"));
    tentar(b, QStringLiteral("Conceição"), QStringLiteral("c0rreta"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(janelasVisiveis(), QStringList { "frmloginsoft" });
}

} // namespace
