// The "Resumo" tab computed while the windows' thread goes on with the user's events: another
// window takes keys meanwhile, a second click on the tab starts nothing, a close calls the read off
// without a half-filled tab or a statement left open, and the rows are those of a read left alone.
#include "centros.h"

#include "core/frmcarregando.h"
#include "support/calculo.h"

#include <QPointer>

using namespace plataforma;
using namespace nucleo;
using namespace centros;
using namespace teste;

namespace {

class Calculo : public Registros
{
protected:
    void SetUp() override
    {
        Registros::SetUp();
        Dados d;
        d.centro(TipoConta::Pagar, "Aluguel").centro(TipoConta::Pagar, "Energia");
        d.pagar().descricao("Aluguel").estatus("Pendente").valor(750.0).gravar();
        d.pagar().descricao("aluguel").estatus("Concluído").valor(100.004).gravar();
        d.pagar().descricao("Energia").estatus("Concluído").valor(20.0).gravar();
    }

    static frmcentro *abrir()
    {
        frmcentro *j = AbrirCentros(TipoConta::Pagar);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        return j;
    }
};

// While the summary computes, another window takes the keys typed into it, and the tab clicked
// again starts nothing; the rows then come as always.
TEST_F(Calculo, OutraJanelaAtendeEnquantoCalcula)
{
    frmempresa *outra = AbrirEmpresas();
    frmcentro *j = abrir();
    ReterCalculo reter;
    reter.durante([&] {
        teclar(outra->txtnome, QStringLiteral("Sede"));
        clicarAba(j->XTab, 0);
        clicarAba(j->XTab, 1);
        EXPECT_EQ(reter.retidos(), 1) << "a second click started another read";
    });
    clicarAba(j->XTab, 1);
    EXPECT_EQ(outra->txtnome->text(), QStringLiteral("Sede")) << "the other window's keys were not handled";
    const LeitorLista l(j->lstplanos);
    ASSERT_EQ(l.linhas(), 2);
    EXPECT_EQ(l.linha(0), (QStringList { "1", "Aluguel", "1 (750,00)", "1 (100,00)", "2 (850,00)" }));
    EXPECT_EQ(l.linha(1), (QStringList { "2", "Energia", "0 (0,00)", "1 (20,00)", "1 (20,00)" }));
    EXPECT_EQ(
        j->lblgeral->text(), QStringLiteral("Total de despesas: 870,00 - Total pago: 120,00 - Total pendente: 750,00"));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
}

// Counts the times the loading window is put on screen, wherever it comes from.
class ExibicoesDoCarregando : public QObject
{
public:
    ExibicoesDoCarregando() { qApp->installEventFilter(this); }
    ~ExibicoesDoCarregando() override { qApp->removeEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmcarregando"))
            ++vezes;
        return false;
    }
};

// A short ledger's summary comes without the loading window: its lines are read at once, and
// making a row of each is no scan to wait for.
TEST_F(Calculo, ResumoCurtoSemJanelaDeCarregando)
{
    frmcentro *j = abrir();
    ExibicoesDoCarregando exibicoes;
    clicarAba(j->XTab, 1);
    EXPECT_EQ(LeitorLista(j->lstplanos).linhas(), 2);
    EXPECT_EQ(exibicoes.vezes, 0);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

// Whether the loading window is closed (else the window itself), and whether the ledger is long
// enough to be read in runs of the centre at once, each on a connection of its own.
class Fecho : public Calculo, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
};

// A close while the read runs calls it off: the window closed is gone, or with the loading window
// closed the tab stays without rows; no box, and the file is free (no run still reading).
TEST_P(Fecho, CancelaSemDeixarResumoPelaMetade)
{
    const auto [carregando, longa] = GetParam();
    if (longa) {
        Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("descricao, estatus, valor"), 30000,
            QStringLiteral("CASE i % 2 WHEN 0 THEN 'Aluguel' ELSE 'Energia' END, 'Pendente', 1.5"));
    }
    QPointer<frmcentro> j = abrir();
    ReterCalculo reter;
    reter.durante([&] {
        if (carregando) {
            ReterCalculo::fecharCarregando();
        } else {
            j->close();
        }
    });
    clicarAba(j->XTab, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(j.isNull(), !carregando);
    if (j)
        EXPECT_EQ(LeitorLista(j->lstplanos).linhas(), 0);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    ReterCalculo::arquivoLivre();
}

INSTANTIATE_TEST_SUITE_P(
    JanelaOuCarregando, Fecho, ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto &info) {
        return std::string(std::get<0>(info.param) ? "Carregando" : "Janela")
            + (std::get<1>(info.param) ? "LivroLongo" : "");
    });

} // namespace
