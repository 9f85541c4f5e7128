// The payment methods' "Resumo" tab computed while the windows' thread goes on with the user's
// events: another window takes keys meanwhile, a close calls the read off without a half-filled
// tab or a statement left open, and the rows are those of a read left alone.
#include "apoio.h"

#include "centres/frmempresa.h"
#include "core/frmcarregando.h"
#include "support/calculo.h"
#include "support/lista.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace bancario;
using namespace teste;

namespace {

class Calculo : public Bancario
{
protected:
    void SetUp() override
    {
        Bancario::SetUp();
        ConexaoBanco->executar(QStringLiteral("DELETE FROM fpagamento"));
        Dados().formaPagamento(QStringLiteral("Pix"));
        Dados().pagar().pagamento("Pix").estatus("Pendente").valor(10.004).gravar();
        Dados().receber().pagamento("pix").estatus("Concluído").valor("300,00").gravar();
    }

    static void abrirResumo(frmpagamento *j)
    {
        QTabBar *barra = j->XTab->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(1).center());
    }
};

TEST_F(Calculo, OutraJanelaAtendeEnquantoCalcula)
{
    centros::frmempresa *outra = centros::AbrirEmpresas();
    frmpagamento *j = abrirFormas();
    ReterCalculo reter;
    reter.durante([&] { teclar(outra->txtnome, QStringLiteral("Sede")); });
    abrirResumo(j);
    EXPECT_EQ(outra->txtnome->text(), QStringLiteral("Sede")) << "the other window's keys were not handled";
    EXPECT_EQ(LeitorLista(j->lstplanos).todas(),
        (QList<QStringList> { { "1", "Pix", "10,00", "0,00", "0,00", "300,00", "300,00" } }));
    EXPECT_EQ(j->lblgeral->text(), QStringLiteral("Saldo total: -10,00 - Total despesas: 10,00 - Total receita: 0,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Closed while its summary is read: gone, no box, the file free.
TEST_F(Calculo, FechadaEnquantoCalculaSaiSemDeixarNada)
{
    QPointer<frmpagamento> j = abrirFormas();
    ReterCalculo reter;
    reter.durante([&] { j->close(); });
    abrirResumo(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

} // namespace
