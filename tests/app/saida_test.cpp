#include "apoio.h"

#include "support/calculo.h"
#include "support/processo.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>

using namespace plataforma;
using namespace aplicacao;
using namespace teste;

namespace {

class Saida : public Inicio
{
};

// A menu's item clicked with the mouse, as the user does.
void clicarItem(QMenu *menu, QAction *item)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Run in a process of its own by the test below: the main window closed, as its close box closes it,
// while the payables' statistic computes, started by a mouse click on the menu bar
// (QUILLON_DE=menu) or on the toolbar's drop-down (barra). The program then ends, as it does.
TEST_F(Saida, DISABLED_FechaAPrincipalDuranteAEstatistica)
{
    frmlogin::aoTerminar() = [] {
        QTimer::singleShot(0, qApp, [] {
            if (forms::carregados().isEmpty())
                QCoreApplication::exit(0);
        });
    };
    inserirConta(QStringLiteral("pagar"), QStringLiteral("2026/12/20"), 10);
    frmlogin::abrir();
    QPointer<frmprincipal> p = forms::carregado<frmprincipal>();
    ASSERT_TRUE(p);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    ReterCalculo reter;
    reter.durante([p] {
        if (p)
            p->close();
    });
    QAction *estpagar = p->acao(QStringLiteral("mnuestpagar"));
    if (qgetenv("QUILLON_DE") == "menu") {
        QMenuBar *barra = p->menuBar();
        QAction *estatisticas = p->acao(QStringLiteral("mnuestatisticas"));
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(estatisticas).center());
        clicarItem(estatisticas->menu(), estpagar);
    } else {
        QToolButton *botao = nullptr;
        for (QToolButton *b : p->findChildren<QToolButton *>())
            if (b->menu() && b->text() == QStringLiteral("Estatisticas"))
                botao = b;
        ASSERT_TRUE(botao);
        QAction *entrada = nullptr;
        for (QAction *a : botao->menu()->actions())
            if (a->text() == QStringLiteral("Contas a pagar"))
                entrada = a;
        ASSERT_TRUE(entrada);
        // The drop-down runs its menu inside the button's press: the entry is clicked from there.
        QTimer::singleShot(0, [menu = QPointer<QMenu>(botao->menu()), entrada] {
            if (menu)
                clicarItem(menu, entrada);
        });
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    std::printf("fim do clique: %s\n", reter.retidos() == 1 ? "estatística iniciada" : "nada iniciado");
    std::fflush(stdout);
}

// The program's main window closed while a statistic computes, started from the menu bar or the
// toolbar with the mouse: the computation is called off and the program ends normally, its windows
// (the main window, its toolbar and their menus, whose handlers started the computation) deleted
// only once those handlers are done.
TEST_F(Saida, PrincipalFechadaDuranteAEstatisticaTerminaLimpo)
{
    for (const char *de : { "menu", "barra" }) {
        SCOPED_TRACE(de);
        // Freed memory overwritten at once: a use after it is freed shows.
        terminaLimpo(QStringLiteral("Saida.DISABLED_FechaAPrincipalDuranteAEstatistica"),
            "fim do clique: estatística iniciada",
            { { QStringLiteral("QUILLON_DE"), QString::fromLatin1(de) },
                { QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165") },
                { QStringLiteral("MALLOC_CHECK_"), QStringLiteral("3") } });
    }
}

} // namespace
