// Pictures of the chart windows as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it): for looking at the layouts, not for checking them.
#include "apoio.h"

#include "charts/frmconfgrafico.h"
#include "charts/frmconfgrafico2.h"
#include "charts/frmgramesames.h"
#include "charts/geradores.h"
#include "platform/datebox.h"
#include "platform/sistema.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

// Fills the data file with large sums and long names, opens the chart and set-up windows one after
// another and saves each as a PNG. SetUp decides whether anything runs: without a folder the test
// body is skipped. Pictures go through gravar, which reports a failed write without stopping the
// rest. Entries build up as the test goes on, so those added midway can show only in the pictures
// taken after them.
class Capturas : public Graficos
{
protected:
    void SetUp() override
    {
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        // GTEST_SKIP returns from SetUp at once; standing before Graficos::SetUp, it also spares
        // creating the data file.
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        Graficos::SetUp();
        QDir().mkpath(pastaSaida);
    }
    void gravar(QWidget *w, const QString &nome)
    {
        // Pending layout and paint events run first, otherwise the grab could catch the window
        // before its last change.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(Capturas, JanelasDosGraficos)
{
    Dados d;
    d.formaPagamento(QStringLiteral("Cartão de crédito"));
    d.fornecedor(QStringLiteral("Distribuidora D'Ávila Ltda"));
    d.centro(TipoConta::Pagar, QStringLiteral("Telefone e internet"));
    // i % 3 is zero 13 times in 37, so there are 13 concluded and 24 pending expenses, from
    // 1.234,56 up to 45.678,72.
    for (int i = 0; i < 37; ++i)
        d.pagar().data("2026/12/14").estatus(i % 3 ? "Pendente" : "Concluído").valor(1234.56 * (i + 1)).gravar();
    for (int i = 0; i < 12; ++i) {
        // The months run from 1 to 6 twice: i = 0 gives 2026/01/10 and i = 7 gives 2026/02/10, so
        // each of the six gets two expenses and two receipts.
        const QString dia = QStringLiteral("2026/%1/10").arg(i % 6 + 1, 2, 10, QLatin1Char('0'));
        d.pagar()
            .data(QVariant(dia))
            .pagamento("Cartão de crédito")
            .contraparte("Distribuidora D'Ávila Ltda")
            .descricao("Telefone e internet")
            .estatus("Pendente")
            .valor(98765.43 * (i + 1))
            .gravar();
        d.receber().data(QVariant(dia)).pagamento("Cartão de crédito").valor(45678.9 * (i + 2)).gravar();
    }

    GraficoDiaDespesas();
    gravar(janela(), QStringLiteral("frmgrafico-dia"));

    AbrirGraficoPorItem(ItemGrafico::Fornecedor);
    frmconfgrafico2 *c2 = forms::carregado<frmconfgrafico2>();
    gravar(c2, QStringLiteral("frmconfgrafico2-fornecedor"));
    // The range spans the whole year so that the entries of January to June fall inside it.
    c2->picforn->cbodata1->definirData(QDate(2026, 1, 1));
    c2->picforn->cbodata2->definirData(QDate(2026, 12, 31));
    clicar(c2->picforn->cmdvisualizar);
    gravar(janela(), QStringLiteral("frmgrafico-fornecedor"));

    AbrirGraficoPorItem(ItemGrafico::Pagamento);
    // Looked up again after each opening, as the pointer from the earlier one may no longer be the
    // loaded window.
    c2 = forms::carregado<frmconfgrafico2>();
    c2->picpagamento->cbodata1->definirData(QDate(2026, 1, 1));
    c2->picpagamento->cbodata2->definirData(QDate(2026, 12, 31));
    gravar(c2, QStringLiteral("frmconfgrafico2-pagamento"));
    clicar(c2->picpagamento->cmdvisualizar);
    gravar(janela(), QStringLiteral("frmgrafico-pagamento"));
    clicar(janela()->cmdimprimir);
    QFile::copy(sistema::saidaPdf(), pastaSaida + QStringLiteral("/frmgrafico-impressao.pdf"));

    AbrirGraficoPersonalizado(TipoConta::Pagar);
    gravar(forms::carregado<frmconfgrafico>(), QStringLiteral("frmconfgrafico-pagar"));
    AbrirGraficoPersonalizado(TipoConta::Receber);
    gravar(forms::carregado<frmconfgrafico>(), QStringLiteral("frmconfgrafico-receber"));

    // A long name in the caption and title, and a refund that takes a bar below zero.
    const QString longo = QStringLiteral("Companhia Brasileira de Distribuição e Comércio de Alimentos Ltda");
    d.cliente(longo);
    d.receber().contraparte(longo).data("2026/12/01").estatus("Pendente").valor("1.500,00").gravar();
    // Together with the entry above, the client's net is 1.500,00 - 2.750,25 = -1.250,25; both
    // dates lie in the December range set below.
    d.receber().contraparte(longo).data("2026/12/02").estatus("Concluído").valor("-2.750,25").gravar();
    AbrirGraficoPorItem(ItemGrafico::Cliente);
    c2 = forms::carregado<frmconfgrafico2>();
    c2->piccli->cbodata1->definirData(QDate(2026, 12, 1));
    c2->piccli->cbodata2->definirData(QDate(2026, 12, 31));
    clicar(c2->piccli->cmdvisualizar);
    gravar(janela(), QStringLiteral("frmgrafico-cliente-negativo"));

    AbrirGraficoPersonalizado(TipoConta::Receber);
    clicar(forms::carregado<frmconfgrafico>()->picreceber->cmdnatela);
    gravar(janela(), QStringLiteral("frmgrafico-personalizado-receitas"));

    mnu2semestre_Click();
    gravar(forms::carregado<frmgramesames>(), QStringLiteral("frmgramesames-2-grafico"));
    mnu1semestre_Click();
    frmgramesames *s = forms::carregado<frmgramesames>();
    gravar(s, QStringLiteral("frmgramesames-grafico"));
    // The same window is pictured again on its second tab, as the index counts from 0.
    s->XTab1->setCurrentIndex(1);
    gravar(s, QStringLiteral("frmgramesames-estatistica"));
}

} // namespace
