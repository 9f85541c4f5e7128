// The ledger's summary tab computed while the windows' thread goes on with the user's events:
// another window takes keys meanwhile, a close calls the read off without a statement left
// open, and the blocks are those of a read left alone.
#include "livro.h"

#include "centres/frmempresa.h"
#include "core/frmcarregando.h"
#include "support/calculo.h"
#include "support/gestos.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

class Calculo : public Livro
{
protected:
    void SetUp() override
    {
        Livro::SetUp();
        Dados d;
        d.pagar().data("2026/12/14").valor("1.000,00").estatus("Pendente").gravar();
        d.pagar().data("2025/01/02").valor("0,50").estatus("Concluído").gravar();
    }

    static void clicarResumo(frmcontas *j)
    {
        QTabBar *barra = j->XTab->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    }
};

TEST_F(Calculo, OutraJanelaAtendeEnquantoCalcula)
{
    QLineEdit *caixa = centros::AbrirEmpresas()->txtnome;
    frmcontas *j = abrirLivro(TipoConta::Pagar);
    ASSERT_NE(j, nullptr);
    ReterCalculo reter;
    reter.durante([&] { teclar(caixa, QStringLiteral("7")); });
    clicarResumo(j);
    EXPECT_EQ(caixa->text(), QStringLiteral("7")) << "the other window's keys were not handled";
    QStringList total;
    for (const QLabel *l : j->valoresResumo[0])
        total << l->text();
    EXPECT_EQ(total,
        (QStringList { "Total de cadastros: 2", "Valor total: 1.000,50", "Total pendente: 1",
            "Valor pendente: 1.000,00", "Total concluído: 1", "Valor concluído: 0,50" }));
    EXPECT_EQ(j->valoresResumo[1][1]->text(), QStringLiteral("Valor total: 1.000,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Closed while its summary is read: gone, no box, the file free.
TEST_F(Calculo, FechadaEnquantoCalculaSaiSemDeixarNada)
{
    QPointer<frmcontas> j = abrirLivro(TipoConta::Pagar);
    ASSERT_TRUE(j);
    ReterCalculo reter;
    reter.durante([&] { j->close(); });
    clicarResumo(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(janelaContasCarregada(TipoConta::Pagar), nullptr);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

} // namespace
