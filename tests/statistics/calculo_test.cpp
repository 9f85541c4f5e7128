// The statistics computed while their windows' thread goes on with the user's events: a click on
// another window is handled meanwhile, a second ask does not start again, a close calls the read
// off without leaving anything on screen or any statement open, and the figures are those of a
// read left alone.
#include "apoio.h"

#include "core/frmcarregando.h"
#include "platform/dialogs.h"
#include "support/calculo.h"
#include "support/processo.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace estatisticas;
using namespace teste;

namespace {

class Calculo : public Estatisticas
{
protected:
    void SetUp() override
    {
        Estatisticas::SetUp();
        Dados d;
        d.cliente(QStringLiteral("Ana")).cliente(QStringLiteral("Bia"));
        d.pagar().data("2026/12/14").estatus("Pendente").valor(100.004).gravar();
        d.pagar().data("2025/01/10").estatus("Concluído").valor(50.5).gravar();
        d.receber().contraparte("Ana").estatus("Pendente").valor(10.0).gravar();
        d.receber().contraparte("bia").estatus("Concluído").valor(2.5).gravar();
    }
};

// While a statistic computes, the button of another window works, and the same menu item clicked
// again starts nothing; the figures then come as always.
TEST_F(Calculo, OutraJanelaAtendeEnquantoCalcula)
{
    item("mnuestcli");
    ASSERT_NE(itens(), nullptr);
    QPointer<frmestforncli> outra = itens();
    ReterCalculo reter;
    bool atendido = false;
    reter.durante([&] {
        ASSERT_TRUE(outra && outra->isVisible());
        EXPECT_FALSE(totais() && totais()->isVisible()) << "no figure before the read is in";
        clicar(outra->cmdsair);
        QApplication::processEvents();
        atendido = itens() == nullptr;
        item("mnuestpagar");
        EXPECT_EQ(reter.retidos(), 1) << "a second click started another read";
    });
    item("mnuestpagar");
    EXPECT_TRUE(atendido) << "the other window's button was not handled";
    ASSERT_NE(totais(), nullptr);
    EXPECT_TRUE(totais()->isVisible());
    EXPECT_EQ(linhas(totais()),
        (QStringList { "Total de despesas cadastradas:|2 cadastros", "Total de despesas:|150,50",
            "Total de despesas pagas:|50,50", "Quantidade de despesas pagas cadastradas:|1 cadastros",
            "Total de despesas pendentes:|100,00", "Quantidade de despesas pendentes cadastradas:|1 cadastros" }));
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

// A statistic opened with none on screen: its window, made ready while the read runs, shows only
// once its figures are in.
TEST_F(Calculo, JanelaPreparadaSoApareceComOsNumeros)
{
    ReterCalculo reter;
    bool visto = false;
    reter.durante([&] {
        QApplication::processEvents();
        visto = true;
        EXPECT_FALSE(itens() && itens()->isVisible()) << "the window showed before its figures";
    });
    item("mnuestcli");
    ASSERT_TRUE(visto);
    ASSERT_NE(itens(), nullptr);
    EXPECT_TRUE(itens()->isVisible());
    EXPECT_EQ(tabela(itens()->lstcliente),
        (QStringList { "1 | Ana | 1 (10,00) | 0 (0,00) | 1 (10,00)", "2 | Bia | 0 (0,00) | 1 (2,50) | 1 (2,50)" }));
}

struct CasoFecho
{
    const char *nome;
    const char *antes; // the statistic on screen before, or none
    const char *item;
    bool carregando; // the loading window is closed, else the statistic's own window
};

const CasoFecho Fechos[] = {
    { "TotaisPelaJanela", "mnuestreceber", "mnuestpagar", false },
    { "TotaisPeloCarregando", nullptr, "mnuestpagar", true },
    { "ItensPelaJanela", "mnuestcli", "mnuestcli", false },
    { "ItensPeloCarregando", nullptr, "mnuestcli", true },
};

class Fecho : public Calculo, public ::testing::WithParamInterface<CasoFecho>
{
};

// A close while the read runs calls it off: nothing of it shows, the window closed is gone, no box
// is shown and the file is free.
TEST_P(Fecho, CancelaSemDeixarNadaNaTela)
{
    const CasoFecho &c = GetParam();
    const auto janela = [&]() -> QWidget * {
        if (QByteArray(c.item) == "mnuestpagar")
            return totais();
        return itens();
    };
    if (c.antes)
        item(c.antes);
    respondedor.caixas.clear();
    QPointer<QWidget> aberta = janela();
    ASSERT_EQ(aberta != nullptr, c.antes != nullptr);
    ReterCalculo reter;
    reter.durante([&] {
        if (c.carregando) {
            ReterCalculo::fecharCarregando();
        } else {
            aberta->close();
        }
    });
    item(c.item);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela(), nullptr);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

INSTANTIATE_TEST_SUITE_P(
    Quatro, Fecho, ::testing::ValuesIn(Fechos), [](const auto &info) { return std::string(info.param.nome); });

// From the keyboard alone: Escape on the loading window calls the read off, as its close does.
TEST_F(Calculo, EscNoCarregandoCancela)
{
    ReterCalculo reter;
    reter.durante([] {
        ASSERT_TRUE(ReterCalculo::esperarCarregando());
        QTest::keyClick(forms::carregado<frmcarregando>(), Qt::Key_Escape);
    });
    item("mnuestpagar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(totais(), nullptr);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

// Run in a process of its own by the test below: the program quits (as its main window's close
// does) while a statistic computes.
TEST_F(Calculo, DISABLED_ProgramaSaiDuranteOCalculo)
{
    ReterCalculo reter;
    reter.durante([] { QCoreApplication::exit(0); });
    item("mnuestpagar");
    std::printf("calculo encerrado: %s\n", totais() ? "janela mostrada" : "nada mostrado");
    std::fflush(stdout);
}

// The same, the read left to end before this thread looks again after the quit.
TEST_F(Calculo, DISABLED_ProgramaSaiEOCalculoAcabaLogoDepois)
{
    // The quit comes while the read waits to start; the read then ends while this thread is still
    // busy with the quit.
    static QSemaphore pedir, saiu, acabou;
    CalculoAparte::definirAntesDeLer([] {
        pedir.release();
        saiu.acquire();
    });
    CalculoAparte::definirDepoisDeLer([] { acabou.release(); });
    QTimer sair;
    QObject::connect(&sair, &QTimer::timeout, [&] {
        if (!pedir.tryAcquire())
            return;
        sair.stop();
        QCoreApplication::exit(0);
        saiu.release();
        if (!acabou.tryAcquire(1, 30000))
            ADD_FAILURE() << "the read did not end";
    });
    sair.start(1);
    item("mnuestpagar");
    CalculoAparte::definirAntesDeLer({});
    CalculoAparte::definirDepoisDeLer({});
    std::printf("calculo encerrado: %s\n", totais() ? "janela mostrada" : "nada mostrado");
    std::fflush(stdout);
}

// The program quitting while a statistic computes: the read is called off, nothing is shown and
// the process ends normally; also when the read ends meanwhile.
TEST_F(Calculo, ProgramaQueSaiDuranteOCalculoTerminaLimpo)
{
    for (const char *filho :
        { "Calculo.DISABLED_ProgramaSaiDuranteOCalculo", "Calculo.DISABLED_ProgramaSaiEOCalculoAcabaLogoDepois" }) {
        SCOPED_TRACE(filho);
        terminaLimpo(QString::fromLatin1(filho), "calculo encerrado: nada mostrado");
    }
}

} // namespace

// Pictures for a person to look at, written only when QUILLON_CAPTURAS names a folder: the loading
// window over a statistic that computes, and the statistic once its figures are in.
TEST_F(Calculo, CapturasDuranteEDepois)
{
    const QString pasta = qEnvironmentVariable("QUILLON_CAPTURAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "QUILLON_CAPTURAS not set";
    QDir().mkpath(pasta);
    ReterCalculo reter;
    reter.durante([&] {
        ASSERT_TRUE(ReterCalculo::esperarCarregando());
        QApplication::processEvents();
        EXPECT_TRUE(forms::carregado<frmcarregando>()->grab().save(pasta + QStringLiteral("/calculando.png")));
    });
    item("mnuestpagar");
    ASSERT_NE(totais(), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(totais()->grab().save(pasta + QStringLiteral("/estatistica.png")));
}
