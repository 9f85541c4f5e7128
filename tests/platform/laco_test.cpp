// The nested loops' policy: a window closed while one runs is deleted only once the outermost loop
// has returned, whichever kind of loop it was; one run at a time of a piece of work by its name.
#include "platform/laco.h"

#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace plataforma;

namespace {

struct CasoDeLaco
{
    const char *nome;
    // Spins its loop; `dentro` runs in it, and gets what ends the loop.
    std::function<void(const std::function<void(const std::function<void()> &fim)> &dentro)> rodarCom;
};

void emSeguida(const std::function<void()> &f)
{
    QMetaObject::invokeMethod(qApp, f, Qt::QueuedConnection);
}

const CasoDeLaco casosDeLaco[] = {
    { "janela modal",
        [](const auto &dentro) {
            QDialog d;
            emSeguida([&] { dentro([&] { d.accept(); }); });
            EXPECT_EQ(executar(d), int(QDialog::Accepted));
        } },
    { "menu",
        [](const auto &dentro) {
            QMenu m;
            m.addAction(QStringLiteral("Item"));
            emSeguida([&] { dentro([&] { m.close(); }); });
            EXPECT_EQ(executar(m, QPoint(10, 10)), nullptr);
        } },
    { "laço de espera",
        [](const auto &dentro) {
            QEventLoop l;
            emSeguida([&] { dentro([&] { l.exit(7); }); });
            EXPECT_EQ(rodar(l), 7);
        } },
    { "laço sem entrada do usuário",
        [](const auto &dentro) {
            QEventLoop l;
            emSeguida([&] { dentro([&] { l.exit(3); }); });
            EXPECT_EQ(rodar(l, Entrada::SemEntrada), 3);
        } },
    { "eventos atendidos",
        [](const auto &dentro) {
            bool rodou = false;
            emSeguida([&] { dentro([&] { rodou = true; }); });
            atenderEventos();
            EXPECT_TRUE(rodou);
        } },
};

TEST(LacosAninhados, JanelaFechadaDuranteOLacoSoEApagadaDepoisDele)
{
    for (const CasoDeLaco &c : casosDeLaco) {
        SCOPED_TRACE(c.nome);
        auto *janela = new QWidget;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        QPointer<QWidget> viva(janela);
        bool fechada = false;
        c.rodarCom([&](const std::function<void()> &fim) {
            janela->close();
            fechada = true;
            // The loop goes on handling events: the deletion asked for by the close still waits.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_FALSE(viva.isNull());
            EXPECT_TRUE(LacoAninhado::adiada(janela));
            fim();
        });
        ASSERT_TRUE(fechada);
        // Returned: the deletion is posted to the loop that spun this one.
        EXPECT_FALSE(viva.isNull());
        EXPECT_FALSE(LacoAninhado::adiada(janela));
        EXPECT_TRUE(QTest::qWaitFor([&] { return viva.isNull(); }));
    }
}

// An event still waiting for the window when the loop returns (a repaint, a queued call) does not
// keep it from its deletion.
TEST(LacosAninhados, JanelaFechadaComUmEventoAEsperaEApagadaDepoisDoLaco)
{
    for (const CasoDeLaco &c : casosDeLaco) {
        SCOPED_TRACE(c.nome);
        auto *janela = new QWidget;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        QPointer<QWidget> viva(janela);
        c.rodarCom([&](const std::function<void()> &fim) {
            janela->close();
            // The deletion reaches the loop, which holds it; then an event for the window, left
            // waiting as the loop returns.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(LacoAninhado::adiada(janela));
            QCoreApplication::postEvent(janela, new QEvent(QEvent::User));
            fim();
        });
        EXPECT_FALSE(viva.isNull());
        EXPECT_TRUE(QTest::qWaitFor([&] { return viva.isNull(); }));
    }
}

// The held deletion comes back to the loop that called the outermost one; a loop begun before
// then keeps the window alive until that loop has returned in turn.
TEST(LacosAninhados, DelecaoDevolvidaEsperaOLacoSeguinte)
{
    auto *janela = new QWidget;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QPointer<QWidget> viva(janela);
    QEventLoop primeiro;
    emSeguida([&] {
        janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        primeiro.exit(0);
    });
    rodar(primeiro);
    ASSERT_FALSE(viva.isNull());
    bool viuDentro = false;
    QEventLoop segundo;
    emSeguida([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        viuDentro = !viva.isNull();
        segundo.exit(0);
    });
    rodar(segundo);
    EXPECT_TRUE(viuDentro);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viva.isNull(); }));
}

TEST(LacosAninhados, UmLacoDentroDeOutroEsperaOMaisDeFora)
{
    auto *janela = new QWidget;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QPointer<QWidget> viva(janela);
    QEventLoop espera;
    emSeguida([&] {
        QDialog d;
        emSeguida([&] {
            janela->close();
            d.accept();
        });
        executar(d);
        // Back in the outer loop, still running: the window waits for it too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(viva.isNull());
        espera.quit();
    });
    rodar(espera);
    EXPECT_FALSE(viva.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return viva.isNull(); }));
}

TEST(LacosAninhados, UmaExecucaoDeCadaVezPorNome)
{
    {
        EmCurso primeira(QStringLiteral("carga"));
        ASSERT_TRUE(primeira);
        EXPECT_TRUE(EmCurso::ocupado(QStringLiteral("carga")));
        EXPECT_FALSE(EmCurso::ocupado(QStringLiteral("outra")));
        EXPECT_FALSE(primeira.outroPedido());
        {
            // Started again from inside the first one's loop: not obtained; it asks for a round more.
            EmCurso segunda(QStringLiteral("carga"));
            EXPECT_FALSE(segunda);
            EXPECT_FALSE(segunda.outroPedido());
            segunda.pedirDeNovo();
            EmCurso outra(QStringLiteral("outra"));
            EXPECT_TRUE(outra);
        }
        // The second one gone leaves the first one holding the name, with the round asked for, once.
        EXPECT_TRUE(EmCurso::ocupado(QStringLiteral("carga")));
        EXPECT_FALSE(EmCurso::ocupado(QStringLiteral("outra")));
        EXPECT_TRUE(primeira.outroPedido());
        EXPECT_FALSE(primeira.outroPedido());
        EmCurso(QStringLiteral("carga")).pedirDeNovo();
        primeira.esquecerPedido();
        EXPECT_FALSE(primeira.outroPedido());
        // Asking of a name that does not run asks nothing of a later run.
        EmCurso(QStringLiteral("parada")).pedirDeNovo();
        EmCurso depois(QStringLiteral("parada"));
        EXPECT_FALSE(depois.outroPedido());
    }
    EXPECT_FALSE(EmCurso::ocupado(QStringLiteral("carga")));
    EXPECT_TRUE(static_cast<bool>(EmCurso(QStringLiteral("carga"))));
}

} // namespace
