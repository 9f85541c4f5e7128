// Pictures of the period views as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it): for looking at the layouts, not for checking them.
#include "apoio.h"

#include "platform/sistema.h"

#include <QDir>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace teste;

namespace {

class CapturasVisoes : public Visoes
{
protected:
    void SetUp() override
    {
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        // A skip in SetUp returns at once and keeps the test body from running, so no data file is
        // made and pastaSaida is never used empty.
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        Visoes::SetUp();
        QDir().mkpath(pastaSaida);
    }
    void gravarAtiva(const QString &nome)
    {
        QApplication::processEvents();
        // With no active window, the last visible top-level window in Qt's list is taken instead,
        // as the loop does not stop at the first.
        QWidget *w = QApplication::activeWindow();
        if (!w) {
            const auto todas = QApplication::topLevelWidgets();
            for (QWidget *t : todas)
                if (t->isVisible())
                    w = t;
        }
        ASSERT_NE(w, nullptr) << nome.toStdString();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(CapturasVisoes, JanelasDosPeriodos)
{
    Dados d;
    d.formaPagamento(QStringLiteral("Cartão de crédito corporativo"));
    d.fornecedor(QStringLiteral("Distribuidora de Materiais Elétricos D'Ávila Ltda"));
    d.cliente(QStringLiteral("Condomínio Residencial Jardim das Palmeiras"));
    for (int i = 0; i < 40; ++i) {
        // The month cycles through 12 and the day through 28, so each date exists in its month: i
        // = 13 gives 2026/02/14.
        const QString dia = QStringLiteral("2026/%1/%2")
                                .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        // Every third entry, from i = 0, is settled. The amounts grow with i, up to 3,950,617.20
        // here and 49,382,715.60 in the receipts, to fill the value columns.
        d.pagar()
            .data(QVariant(dia))
            .vencimento(QVariant(dia))
            .pagamento("Cartão de crédito corporativo")
            .contraparte("Distribuidora de Materiais Elétricos D'Ávila Ltda")
            .descricao("Telefone e internet")
            .estatus(i % 3 ? "Pendente" : "Concluído")
            .valor(98765.43 * (i + 1))
            .gravar();
        d.receber()
            .data(QVariant(dia))
            .vencimento(QVariant(dia))
            .pagamento("Cartão de crédito corporativo")
            .contraparte("Condomínio Residencial Jardim das Palmeiras")
            .estatus(i % 2 ? "Pendente" : "Concluído")
            .valor(1234567.89 * (i + 1))
            .gravar();
    }
    // The loop puts nothing on 14 December, the fixture's today: its December entries, i = 11, 23
    // and 35, fall on days 12, 24 and 8. These six give the views of the day some rows.
    for (int i = 0; i < 6; ++i)
        d.pagar().data("2026/12/14").vencimento("2026/12/14").estatus("Pendente").valor(18518.52 * (i + 1)).gravar();

    const std::pair<const char *, const char *> itens[] = {
        { "mnuanualpagar", "movimento_ano" },
        { "mnudiapagar", "movimento_dia" },
        { "mnuvencpagar", "vencimento" },
        { "mnuviscontmespagar", "meses_cadastro" },
        { "mnuvisvencreceber", "meses_vencimento" },
        { "mnu10maiscomp", "dez_maiores" },
        { "mnugen1semestre", "primeiro_semestre" },
        { "mnugenperiodo", "dialogo_periodo" },
    };
    for (const auto &[nome, arquivo] : itens) {
        item(nome);
        gravarAtiva(QString::fromLatin1(arquivo));
        // Each window is unloaded before the next item runs, so that gravarAtiva cannot pick up
        // one left from the previous picture.
        forms::descarregarTodos();
        QApplication::processEvents();
    }
}

} // namespace
