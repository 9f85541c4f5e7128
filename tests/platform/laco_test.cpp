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
        QTRY_VERIFY(viva.isNull());
    }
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
    QTRY_VERIFY(viva.isNull());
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
