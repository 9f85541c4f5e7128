// Pictures of the comparison windows as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it): for looking at the layouts, not for checking them.
#include "apoio.h"

#include "comparisons/frmcompara.h"
#include "comparisons/frmgerenciamento.h"
#include "comparisons/frmprojecao.h"
#include "comparisons/frmrelacaodesluc.h"
#include "platform/combo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace comparacoes;
using namespace teste;

namespace {

// Fills a fresh data file with made-up entries, drives the comparison windows through their menu
// items and buttons, and saves each state as a PNG. The fixture holds the output folder, read from
// the environment before anything else, and both tests pass their windows to one saving helper. A
// picture shows whatever the window displays at that moment, so each choice and click has to come
// before its save. Only the saving is checked, not what the pictures contain.
class Capturas : public Comparacoes
{
protected:
    void SetUp() override
    {
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        // The skip returns from here, so neither the data file is created nor the test body run.
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        Comparacoes::SetUp();
        QDir().mkpath(pastaSaida);
    }
    void gravar(QWidget *w, const QString &nome)
    {
        // Pending layout and paint events run first; otherwise the grab could catch the window
        // before its last change. A failed save is reported, but the remaining pictures are still
        // taken.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(Capturas, JanelasDasComparacoes)
{
    Dados d;
    d.formaPagamento(QStringLiteral("Pix")).formaPagamento(QStringLiteral("Cartão de crédito"));
    d.fornecedor(QStringLiteral("Distribuidora D'Ávila Ltda")).centro(TipoConta::Pagar, QStringLiteral("Escritório"));
    for (int i = 0; i < 24; ++i) {
        // One date a month over two years: i = 0 gives 2025/01/10, i = 13 gives 2026/02/10. Every
        // third payable, from i = 0, is pending.
        const QString dia = QStringLiteral("%1/%2/10").arg(2025 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        d.pagar()
            .data(QVariant(dia))
            .vencimento(QVariant(dia))
            .pagamento(i % 2 ? "Pix" : "Cartão de crédito")
            .contraparte("Distribuidora D'Ávila Ltda")
            .descricao("Escritório")
            .estatus(i % 3 ? "Concluído" : "Pendente")
            .valor(1234.56 * (i + 1))
            .gravar();
        d.receber()
            .data(QVariant(dia))
            .pagamento(i % 2 ? "Pix" : "Cartão de crédito")
            .estatus("Concluído")
            .valor(2000.0 + i)
            .gravar();
    }
    item("mnucompdesp11");
    auto *c = forms::carregado<frmcomparadesp>();
    escolher(c->cboano1, QStringLiteral("2025"));
    clicar(c->cmdok);
    gravar(c, QStringLiteral("frmcomparadesp_anos"));
    clicarAba(c->XTab1, 1);
    escolher(c->cbomes1, QStringLiteral("Março"));
    clicar(c->cmdmes);
    gravar(c, QStringLiteral("frmcomparadesp_meses"));

    item("mnugerendesp");
    auto *g = forms::carregado<frmgerenciamento>();
    clicar(g->despesas.cmdconsultar);
    gravar(g, QStringLiteral("frmgerenciamento"));

    item("mnulucrosdesp");
    auto *r = forms::carregado<frmrelacaodesluc>();
    clicarAba(r->XTab1, 3);
    escolher(r->cboano4, QStringLiteral("2025"));
    clicar(r->cmdveranual);
    gravar(r, QStringLiteral("frmrelacaodesluc"));
}

TEST_F(Capturas, JanelaDasProjecoes)
{
    Dados d;
    // The concluded amounts add up to 2.222,21, and 2.722,21 with the pending one, both under the
    // 3000 typed below.
    d.pagar().data("2026/12/03").estatus("Concluído").valor(1234.56).gravar();
    d.pagar().data("2026/12/09").estatus("Concluído").valor(987.65).gravar();
    d.pagar().data("2026/12/10").estatus("Pendente").valor(500.0).gravar();
    item("mnumetadesp");
    auto *j = forms::carregado<frmprojecao>();
    preencher(j->desp.txtvalor, QStringLiteral("3000"));
    clicar(j->desp.cmdverificar);
    gravar(j, QStringLiteral("frmprojecao_despesas"));
    item("mnumetalucros");
    // The pointer is not fetched again, so this relies on the second menu item reusing the window
    // already open.
    gravar(j, QStringLiteral("frmprojecao_receitas"));
}

} // namespace
