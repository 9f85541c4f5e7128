// The charts computed while the windows' thread goes on with the user's events: another window's
// button works meanwhile, a second click starts nothing, a close calls the read off without a
// chart or a statement left behind, and the figures are those of a read left alone.
#include "apoio.h"

#include "charts/frmconfgrafico2.h"
#include "charts/frmgramesames.h"
#include "charts/geradores.h"
#include "core/frmcarregando.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "support/calculo.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

class Calculo : public Graficos
{
protected:
    void SetUp() override
    {
        Graficos::SetUp();
        Dados().formaPagamento(QStringLiteral("Pix"));
        Dados().pagar().pagamento("Pix").estatus("Pendente").data("2026/12/02").valor(1.006).gravar();
        Dados().receber().pagamento("pix").estatus("Concluído").data("2026/12/04").valor("300,00").gravar();
    }

    // The payment-method chart's set-up, with Pix and December picked.
    static frmconfgrafico2 *configurar()
    {
        AbrirGraficoPorItem(ItemGrafico::Pagamento);
        frmconfgrafico2 *j = forms::carregado<frmconfgrafico2>();
        PainelItem *p = j->painel(ItemGrafico::Pagamento);
        escolher(p->lista, QStringLiteral("Pix"));
        digitar(p->cbodata1->editor(), QStringLiteral("01/12/2026"));
        digitar(p->cbodata2->editor(), QStringLiteral("31/12/2026"));
        return j;
    }
};

// While the chart computes, the button of another window works and a second click on "visualizar"
// starts nothing; the chart then shows the figures as always.
TEST_F(Calculo, OutraJanelaAtendeEnquantoCalcula)
{
    GraficoMesLucros();
    QPointer<frmgrafico> anterior = janela();
    ASSERT_TRUE(anterior);
    frmconfgrafico2 *j = configurar();
    QPushButton *visualizar = j->painel(ItemGrafico::Pagamento)->cmdvisualizar;
    ReterCalculo reter;
    bool atendido = false;
    reter.durante([&] {
        clicar(anterior->cmdsair);
        QApplication::processEvents();
        atendido = janela() == nullptr;
        clicar(visualizar);
        EXPECT_EQ(reter.retidos(), 1) << "a second click started another read";
    });
    respondedor.caixas.clear();
    clicar(visualizar);
    QApplication::processEvents();
    EXPECT_TRUE(atendido) << "the other window's button was not handled";
    ASSERT_NE(janela(), nullptr);
    EXPECT_EQ(barras(janela()->mgrafico), (QStringList { "Total=301,01", "Despesas=1,01", "Receitas=300,00" }));
    EXPECT_TRUE(respondedor.caixas.empty());
}

struct CasoFecho
{
    const char *nome;
    int caso; // 0: the set-up closed, 1: the half-year window closed, 2: the loading window closed
};

class Fecho : public Calculo, public ::testing::WithParamInterface<CasoFecho>
{
};

// A close while the read runs calls it off: no chart comes, the window closed is gone, no box is
// shown and the file is free.
TEST_P(Fecho, CancelaSemDeixarGrafico)
{
    const int caso = GetParam().caso;
    QPointer<QWidget> fechar;
    std::function<void()> pedir;
    if (caso == 0) {
        frmconfgrafico2 *j = configurar();
        fechar = j;
        pedir = [b = j->painel(ItemGrafico::Pagamento)->cmdvisualizar] { clicar(b); };
    } else if (caso == 1) {
        mnu1semestre_Click();
        fechar = forms::carregado<frmgramesames>();
        ASSERT_TRUE(fechar);
        pedir = mnu2semestre_Click;
    } else {
        pedir = GraficoMesLucros;
    }
    respondedor.caixas.clear();
    ReterCalculo reter;
    reter.durante([&] {
        // Nothing of the chart on screen before its figures.
        EXPECT_FALSE(janela() && janela()->isVisible());
        if (fechar)
            fechar->close();
        else
            ReterCalculo::fecharCarregando();
    });
    pedir();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela(), nullptr);
    EXPECT_EQ(forms::carregado<frmgramesames>(), nullptr);
    EXPECT_EQ(forms::carregado<frmconfgrafico2>(), nullptr);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

INSTANTIATE_TEST_SUITE_P(Tres, Fecho,
    ::testing::Values(CasoFecho { "Configuracao", 0 }, CasoFecho { "Semestre", 1 }, CasoFecho { "Carregando", 2 }),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
