// The start on a real desktop: which window has the keyboard is the window manager's decision, or
// the X server's where none runs, not the offscreen platform's.
#include "area.h"

#include "app/apoio.h"

#include "core/usuarios.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <X11/keysym.h>

using namespace plataforma;
using namespace nucleo;
using namespace aplicacao;
using namespace teste;

namespace {

struct CasoInicio
{
    const char *nome;
    bool grande; // a file large enough that the main window is on screen while its week is read
};

void PrintTo(const CasoInicio &c, std::ostream *os)
{
    *os << c.nome;
}

class AlertaNaArea : public Inicio, public ::testing::WithParamInterface<CasoInicio>
{
};

// The alert the program opens on its own at start is the window with the keyboard once the start
// is over, its first list focused; Escape closes it and the keyboard is the main window's.
TEST_P(AlertaNaArea, TomaOTecladoEDevolveAoFechar)
{
    if (GetParam().grande)
        ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (rowid, vencimento, valor, estatus) "
                                              "VALUES (600000, '2027/02/01', 1, 'Pendente')"));
    const auto [p, a] = iniciarComAlerta();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(area::assentar(), a) << "under " << area::gerenciador().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), a->lstpagar);

    area::tecla(XK_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return forms::carregado<frmalerta>() == nullptr; }));
    EXPECT_EQ(area::assentar(), p);
    EXPECT_TRUE(p->isAncestorOf(QApplication::focusWidget()));

    // The main window keeps its Escape.
    area::tecla(XK_Escape);
    area::assentar();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(terminou, 0);
}

INSTANTIATE_TEST_SUITE_P(Inicio, AlertaNaArea,
    ::testing::Values(CasoInicio { "arquivo_pequeno", false }, CasoInicio { "arquivo_grande", true }),
    [](const auto &info) { return std::string(info.param.nome); });

class LoginNaArea : public Inicio
{
};

// The login window the program opens on its own takes what is typed; once the user is in, the
// keyboard is the main window's.
TEST_F(LoginNaArea, DigitadoVaiAoLoginEDepoisAPrincipal)
{
    exigirLogin(QStringLiteral("1"));
    GravarUsuario(*ConexaoBanco, QStringLiteral("admin"), QStringLiteral("senha1"));

    frmlogin *l = frmlogin::abrir();
    EXPECT_EQ(area::assentar(), l) << "under " << area::gerenciador().toStdString();
    area::digitar(QStringLiteral("admin"));
    EXPECT_TRUE(QTest::qWaitFor([l] { return l->txtusuario->text() == QStringLiteral("admin"); }))
        << l->txtusuario->text().toStdString();
    area::tecla(XK_Return);
    area::digitar(QStringLiteral("senha1"));
    area::tecla(XK_Return); // to the button
    area::tecla(XK_Return); // presses it
    ASSERT_TRUE(QTest::qWaitFor([] { return forms::carregado<frmprincipal>() != nullptr; }));
    frmprincipal *p = forms::carregado<frmprincipal>();
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(area::assentar(), p);
    EXPECT_TRUE(p->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
