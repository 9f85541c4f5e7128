#include "apoio.h"

#include "reports/frmconfrelatorio.h"
#include "reports/frmrelatorio.h"
#include "support/calculo.h"
#include "support/fila.h"
#include "support/processo.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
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
    frmlogin::aoTerminar() = [](int codigo) {
        QTimer::singleShot(0, qApp, [codigo] {
            if (forms::carregados().isEmpty())
                QCoreApplication::exit(codigo);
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

// The main window closed, as its close box closes it, while a report's text export writes: the
// close is carried out once the export ends, the file whole, and the program ends without asking
// whether to open the file.
TEST_F(Saida, PrincipalFechadaDuranteAExportacaoFechaAoFimSemPergunta)
{
    for (int i = 0; i < 150; ++i)
        inserirConta(QStringLiteral("pagar"), QStringLiteral("2026/12/20"), 10);
    frmlogin::abrir();
    QPointer<frmprincipal> p = forms::carregado<frmprincipal>();
    ASSERT_TRUE(p);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    p->acao(QStringLiteral("mnuretpagar"))->trigger();
    auto *configurar = forms::carregado<relatorios::frmconfrelatorio>();
    ASSERT_TRUE(configurar);
    clicar(configurar->painel(relatorios::PainelTipo::Pagar)->cmdnatela);
    QPointer<relatorios::frmrelatorio> v = forms::carregado<relatorios::frmrelatorio>();
    ASSERT_TRUE(v);
    ASSERT_EQ(v->lstpagar->model()->rowCount(), 150);

    const QString caminho = pasta() + QStringLiteral("/relatorio.txt");
    respondedor.arquivos.push_back(caminho);
    respondedor.caixas.clear();
    bool pedido = false;
    QObject::connect(v->barraprogresso, &QProgressBar::valueChanged, v, [&] {
        if (!std::exchange(pedido, true))
            enfileirarFechar(p);
    });
    clicar(v->cmdtxt);
    ASSERT_TRUE(pedido) << "the export stepped no progress";
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p && !v; }, 5000)) << "the windows were not closed";
    EXPECT_EQ(terminou, 1);
    EXPECT_TRUE(forms::carregados().isEmpty());

    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_EQ(texto.count("20/12/2026"), 150);
    EXPECT_TRUE(texto.endsWith("Quillon\r\n\r\nQuillon o seu gerenciador financeiro!\r\n\r\n"))
        << texto.right(200).toStdString();
}

} // namespace
