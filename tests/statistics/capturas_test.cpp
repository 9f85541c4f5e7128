// Pictures of the statistics windows as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it), with the printed page of the per-item window: for looking
// at the layouts, not for checking them.
#include "apoio.h"

#include "platform/datebox.h"
#include "platform/sistema.h"
#include "views/frmconfgen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace plataforma;
using namespace nucleo;
using namespace estatisticas;
using namespace teste;

namespace {

// The fixture keeps the output folder and a helper that saves a window as PNG. A run without the
// folder ends as skipped in SetUp, so the test body never starts.
class Capturas : public Estatisticas
{
protected:
    void SetUp() override
    {
        // The folder is read before the base SetUp, so a skipped run does not create a data file
        // first.
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        Estatisticas::SetUp();
        QDir().mkpath(pastaSaida);
    }
    void gravar(QWidget *w, const QString &nome)
    {
        // Pending layout and paint events are delivered first; otherwise the picture could show
        // the window's earlier state.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(Capturas, JanelasDasEstatisticas)
{
    Dados d;
    d.formaPagamento(QStringLiteral("Cartão de crédito")).formaPagamento(QStringLiteral("Dinheiro"));
    d.fornecedor(QStringLiteral("Distribuidora D'Ávila Ltda")).fornecedor(QStringLiteral("Papelaria Central"));
    d.cliente(QStringLiteral("Ana Souza"));
    d.centro(TipoConta::Pagar, QStringLiteral("Escritório")).centro(TipoConta::Pagar, QStringLiteral("Telefone"));
    // The remainders by 2, 3, 4 and 5 mix dates, statuses, suppliers and methods. For i = 0 the
    // payable is concluded, dated 3 November, from the Distribuidora, by card, for 1234.56; for i
    // = 36 the amount is 45678.72.
    for (int i = 0; i < 37; ++i) {
        d.pagar()
            .data(i % 2 ? "2026/12/14" : "2026/11/03")
            .estatus(i % 3 ? "Pendente" : "Concluído")
            .contraparte(i % 4 ? "Papelaria Central" : "Distribuidora D'Ávila Ltda")
            .pagamento(i % 5 ? "Dinheiro" : "Cartão de crédito")
            .valor(1234.56 * (i + 1))
            .gravar();
        d.receber().contraparte("Ana Souza").estatus(i % 2 ? "Pendente" : "Concluído").valor(98.7 * (i + 1)).gravar();
    }
    // Amounts that cannot be read: each sum says how many it left out.
    d.pagar().data("2026/12/14").estatus("Pendente").valor(QVariant(QStringLiteral("abc"))).gravar();
    d.pagar().data("2026/12/14").estatus("Concluído").valor(QVariant()).gravar();
    item("mnuestpagar");
    gravar(totais(), QStringLiteral("frmestatisticas_pagar"));
    item("mnuestdialucros");
    // This test checks no message, so the boxes gathered so far are dropped.
    respondedor.caixas.clear();
    gravar(totais(), QStringLiteral("frmestatisticas_dia_receber"));
    item("mnuestforn");
    gravar(itens(), QStringLiteral("frmestforncli_fornecedores"));
    item("mnuestpagamento");
    gravar(itens(), QStringLiteral("frmestforncli_pagamento"));
    clicar(itens()->cmdimprimir);
    // QFile::copy refuses to replace an existing file, so the picture folder's PDF from an earlier
    // run is removed first. The copy is taken before the second print, which is read from the same
    // saidaPdf().
    QFile::remove(pastaSaida + QStringLiteral("/estatisticas_pagamento.pdf"));
    QFile::copy(sistema::saidaPdf(), pastaSaida + QStringLiteral("/estatisticas_pagamento.pdf"));
    item("mnuestplanopagarp");
    auto *g = forms::carregado<visoes::frmconfgen>();
    gravar(g, QStringLiteral("frmconfgen_custo"));
    // The period takes in both registration dates used above, 3 November and 14 December 2026.
    digitar(g->cbodata1custo->editor(), QStringLiteral("01/11/2026"));
    digitar(g->cbodata2custo->editor(), QStringLiteral("31/12/2026"));
    clicar(g->cmdconsultarcusto);
    gravar(itens(), QStringLiteral("frmestforncli_centro_periodo"));
    clicar(itens()->cmdimprimir);
    QFile::remove(pastaSaida + QStringLiteral("/estatisticas_centro.pdf"));
    QFile::copy(sistema::saidaPdf(), pastaSaida + QStringLiteral("/estatisticas_centro.pdf"));
}

} // namespace
