// Pictures of the report windows as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it): for looking at the layouts, not for checking them.
#include "apoio.h"

#include "reports/frmconfrelatorio2.h"
#include "reports/frmgeradorret.h"
#include "reports/frmrelatorioint.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// The folder check comes before Relatorios::SetUp, so a skipped run creates no data file, and
// gtest leaves the test body out.
class CapturasRelatorios : public Relatorios
{
protected:
    void SetUp() override
    {
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        // A variable that is unset and one set to nothing both read as an empty string, so both
        // skip.
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        Relatorios::SetUp();
        // The result is not checked here: a folder that could not be made shows up as a failed
        // save in gravar.
        QDir().mkpath(pastaSaida);
    }
    // Pending events are processed first so that the window is laid out before it is grabbed. The
    // ASSERT leaves only this helper, so a missing window costs its own picture and the test goes
    // on to the next.
    void gravar(QWidget *w, const QString &nome)
    {
        QApplication::processEvents();
        ASSERT_NE(w, nullptr) << nome.toStdString();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(CapturasRelatorios, JanelasDosRelatorios)
{
    Dados d;
    d.formaPagamento(QStringLiteral("Cartão de crédito corporativo"));
    d.fornecedor(QStringLiteral("Distribuidora de Materiais Elétricos D'Ávila Ltda"));
    // The day stops at 28, which makes every month valid: i = 30 gives 2026/07/03. One entry in
    // three is concluded, and the amounts grow to 3.950.617,20 to fill the value column.
    for (int i = 0; i < 40; ++i) {
        const QString dia = QStringLiteral("2026/%1/%2")
                                .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        d.pagar()
            .data(QVariant(dia))
            .vencimento(QVariant(dia))
            .pagamento("Cartão de crédito corporativo")
            .contraparte("Distribuidora de Materiais Elétricos D'Ávila Ltda")
            .descricao("Telefone e internet")
            .estatus(i % 3 ? "Pendente" : "Concluído")
            .valor(98765.43 * (i + 1))
            .gravar();
    }
    for (PainelTipo t : { PainelTipo::Pagar, PainelTipo::Movimento }) {
        PainelRelatorio *p = abrir(t);
        ASSERT_NE(p, nullptr);
        gravar(dialogo(), t == PainelTipo::Pagar ? QStringLiteral("config_pagar") : QStringLiteral("config_mov"));
        if (t == PainelTipo::Pagar) {
            QTest::mouseClick(p->cmdnatela, Qt::LeftButton);
            gravar(vista(), QStringLiteral("relatorio_pagar"));
        }
        // Unloading here makes the next panel start with no window left from this one.
        forms::descarregarTodos();
    }
    AbrirRelatorioPorItem(ItemRelatorio::Fornecedor);
    gravar(forms::carregado<frmconfrelatorio2>(), QStringLiteral("por_fornecedor"));
    AbrirRelatorioPorItem(ItemRelatorio::Pagamento, QStringLiteral("Receitas"));
    gravar(forms::carregado<frmconfrelatorio2>(), QStringLiteral("por_pagamento"));
    forms::descarregarTodos();

    AbrirGeradorIntegrado();
    frmgeradorret *g = forms::carregado<frmgeradorret>();
    gravar(g, QStringLiteral("integrado_gerador"));
    QTest::mouseClick(g->cmdnatela, Qt::LeftButton);
    gravar(forms::carregado<frmrelatorioint>(), QStringLiteral("integrado_relatorio"));
    forms::descarregarTodos();
}

} // namespace
