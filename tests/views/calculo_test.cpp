// The month tabs and the summary window computed while the windows' thread goes on with the user's
// events: keys reach the windows meanwhile, a month picked while another is read is the one shown,
// a close calls the read off without a statement left open, and the rows are those of a read left
// alone.
#include "apoio.h"

#include "centres/frmempresa.h"
#include "core/frmcarregando.h"
#include "support/calculo.h"
#include "views/frmgenrecdesp.h"
#include "views/frmpormes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace visoes;
using namespace teste;

namespace {

class Calculo : public Visoes
{
protected:
    void SetUp() override
    {
        Visoes::SetUp();
        Dados().pagar().documento("jan").data("2026/01/05").estatus("Pendente").valor("10,00").gravar();
        Dados().pagar().documento("fev").data("2026/02/05").estatus("Pendente").valor("5,00").gravar();
        Dados().pagar().documento("jun").data("2026/06/30").estatus("Concluído").valor("20,004").gravar();
    }
};

// While February is read the user goes on with the arrow keys to June and types into another
// window: June is the month listed, with its totals.
TEST_F(Calculo, MesEscolhidoDuranteALeituraEhOMostrado)
{
    QLineEdit *outra = centros::AbrirEmpresas()->txtnome;
    item("mnuviscontmespagar");
    frmpormes *j = forms::carregado<frmpormes>();
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(coluna(j->lstlista, QStringLiteral("Documento")), QStringList { "jan" });
    ReterCalculo reter;
    reter.durante([&] {
        teclar(outra, QStringLiteral("Sede"));
        j->meses->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(j->meses, Qt::Key_Right);
    });
    j->meses->setFocus();
    QTest::keyClick(j->meses, Qt::Key_Right);
    EXPECT_EQ(outra->text(), QStringLiteral("Sede")) << "the other window's keys were not handled";
    EXPECT_EQ(j->meses->currentIndex(), 5);
    EXPECT_EQ(coluna(j->lstlista, QStringLiteral("Documento")), QStringList { "jun" });
    EXPECT_EQ(j->lblest->text(),
        QStringLiteral("1 cadastros  -  Total de despesas: 20,00  -  Total pago: 20,00  -  Total pendente: 0,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The summary window closed while it reads: gone, no box, the file free; with the loading window
// closed instead, the window stays with neither rows nor totals.
TEST_F(Calculo, ResumoFechadoEnquantoLe)
{
    for (const bool carregando : { false, true }) {
        SCOPED_TRACE(carregando ? "loading window" : "window");
        ReterCalculo reter;
        QPointer<frmgenrecdesp> j;
        reter.durante([&] {
            j = forms::carregado<frmgenrecdesp>();
            ASSERT_TRUE(j);
            if (carregando)
                ReterCalculo::fecharCarregando();
            else
                j->close();
        });
        item("mnugen1semestre");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(j.isNull(), !carregando);
        if (j) {
            EXPECT_EQ(coluna(j->lstpagar, QStringLiteral("Documento")), QStringList());
            EXPECT_EQ(j->lblestatus->text(), QString());
        }
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
        EXPECT_TRUE(respondedor.caixas.empty());
        ReterCalculo::arquivoLivre();
        forms::descarregarTodos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
