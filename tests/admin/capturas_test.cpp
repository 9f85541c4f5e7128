// Pictures of the administration windows as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it): for looking at the layouts, not for checking them.
#include "apoio.h"

#include <QDir>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace teste;
using namespace administracao;

namespace {

// Opens the program with two stored users and walks its menu, saving one PNG for a plain window
// and one per tab for a window with tabs. SetUp settles the output folder before anything is
// opened, the test triggers the menu items in turn, and gravar turns the widget it is handed into
// a file in that folder.
class Capturas : public Administracao
{
protected:
    void SetUp() override
    {
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        Administracao::SetUp();
        QDir().mkpath(pastaSaida);
    }
    void gravar(QWidget *w, const QString &nome)
    {
        // Pending layout and paint work runs first, so the picture shows the tab just selected in
        // its final shape.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(Capturas, JanelasDaAdministracao)
{
    GravarUsuario(BancoAberto(), QStringLiteral("Conceição"), QStringLiteral("1"));
    GravarUsuario(BancoAberto(), QStringLiteral("admin"), QStringLiteral("2"));
    abrirPrograma();
    item("mnuconfigsoft")->trigger();
    auto *c = forms::carregado<frmconfigsoft>();
    for (int i = 0; i < c->XTab->count(); ++i) {
        c->XTab->setCurrentIndex(i);
        // Tabs count from 0 and files from 1: the first tab becomes frmconfigsoft-1.png.
        gravar(c, QStringLiteral("frmconfigsoft-%1").arg(i + 1));
    }
    item("mnuestsoftware")->trigger();
    auto *e = forms::carregado<frmestsoftware>();
    for (int i = 0; i < e->XTab->count(); ++i) {
        e->XTab->setCurrentIndex(i);
        gravar(e, QStringLiteral("frmestsoftware-%1").arg(i + 1));
    }
    item("mnuconflogin")->trigger();
    gravar(forms::carregado<frmgerenciarlogin>(), QStringLiteral("frmgerenciarlogin"));
    item("mnubloquearsoft")->trigger();
    gravar(forms::carregado<frmloginsoft>(), QStringLiteral("frmloginsoft"));
}

} // namespace
