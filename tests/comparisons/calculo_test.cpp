// The comparison of two years computed while the windows' thread goes on with the user's events:
// another window's button works meanwhile, a second click starts nothing, a close calls the reads
// off without one side's summary left without its pair, and the texts are those of reads left
// alone.
#include "apoio.h"

#include "comparisons/frmcompara.h"
#include "comparisons/frmgerenciamento.h"
#include "core/frmcarregando.h"
#include "platform/combo.h"
#include "platform/listview.h"
#include "support/calculo.h"
#include "support/lista.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace comparacoes;
using namespace teste;

namespace {

class Calculo : public Comparacoes
{
protected:
    void SetUp() override
    {
        Comparacoes::SetUp();
        Dados().pagar().data("2025/05/10").estatus("Pendente").valor("100,00").gravar();
        Dados().pagar().data("2026/12/01").estatus("Concluído").valor("9,99").gravar();
    }

    static frmcomparadesp *abrir()
    {
        item("mnucompdesp11");
        auto *j = forms::carregado<frmcomparadesp>();
        EXPECT_NE(j, nullptr);
        if (j)
            escolher(j->cboano1, QStringLiteral("2025"));
        return j;
    }
};

// While the second year is read, the receivables window's option works and "OK" clicked again
// starts nothing; the texts then come as always.
TEST_F(Calculo, OutraJanelaAtendeEnquantoCalcula)
{
    item("mnucompdesp1");
    auto *outra = forms::carregado<frmcompararec>();
    ASSERT_NE(outra, nullptr);
    frmcomparadesp *j = abrir();
    ReterCalculo reter;
    reter.durante(
        [&] {
            clicar(outra->optvenc);
            clicar(j->cmdok);
            EXPECT_EQ(reter.retidos(), 2) << "a second click started another read";
        },
        2);
    clicar(j->cmdok);
    EXPECT_TRUE(outra->optvenc->isChecked()) << "the other window's option was not handled";
    EXPECT_EQ(reter.retidos(), 2);
    EXPECT_EQ(j->txtano1->toPlainText(),
        QStringLiteral("Total de despesas cadastradas: 1\n\nValor total de despesas: 100,00\n\n"
                       "Total de despesas pendentes: 1\n\nValor total de despesas pendentes: 100,00\n\n"
                       "Total de despesas concluídas: 0\n\nValor total de despesas concluídas: 0,00"));
    EXPECT_TRUE(j->txtresultado->toPlainText().startsWith(
        QStringLiteral("Total de despesas cadastradas: ano de 2025 (1) - ano de: 2026 (1)\nDiferença de 0 cadastros")));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The loading window closed while the second year is read: neither year's summary nor the
// comparison stays, and "OK" works again.
TEST_F(Calculo, CarregandoFechadoNaoDeixaUmLadoSo)
{
    frmcomparadesp *j = abrir();
    ReterCalculo reter;
    reter.durante(
        [&] {
            EXPECT_FALSE(j->txtano1->toPlainText().isEmpty()) << "the first year is shown as it comes";
            ReterCalculo::fecharCarregando();
        },
        2);
    clicar(j->cmdok);
    EXPECT_EQ(j->txtano1->toPlainText(), QString());
    EXPECT_EQ(j->txtano2->toPlainText(), QString());
    EXPECT_EQ(j->txtresultado->toPlainText(), QString());
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
    clicar(j->cmdok);
    EXPECT_TRUE(
        j->txtresultado->toPlainText().startsWith(QStringLiteral("Total de despesas cadastradas: ano de 2025")));
}

// The window closed while it compares: gone, no box, the file free.
TEST_F(Calculo, FechadaEnquantoCalculaSaiSemDeixarNada)
{
    QPointer<frmcomparadesp> j = abrir();
    ReterCalculo reter;
    reter.durante([&] { j->close(); });
    clicar(j->cmdok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

// The management consult: while it reads, "Consultar" clicked again starts nothing and the
// comparison window's option works; the rows then come as always. Closed while it reads, the
// window goes without a box and the file is free.
TEST_F(Calculo, ConsultaDeGerenciamento)
{
    item("mnucompdesp1");
    auto *outra = forms::carregado<frmcompararec>();
    ASSERT_NE(outra, nullptr);
    item("mnugerendesp");
    QPointer<frmgerenciamento> j = forms::carregado<frmgerenciamento>();
    ASSERT_TRUE(j);
    {
        ReterCalculo reter;
        reter.durante([&] {
            clicar(outra->optvenc);
            clicar(j->despesas.cmdconsultar);
            EXPECT_EQ(reter.retidos(), 1) << "a second click started another read";
        });
        clicar(j->despesas.cmdconsultar);
    }
    EXPECT_TRUE(outra->optvenc->isChecked()) << "the other window's option was not handled";
    EXPECT_EQ(LeitorLista(j->despesas.lista).coluna(QStringLiteral("Valor")), (QStringList { "R$ 100,00", "R$ 9,99" }));
    EXPECT_EQ(j->despesas.lbltotal->text(), QStringLiteral("Valor total 109,99"));

    ReterCalculo reter;
    reter.durante([&] { j->close(); });
    clicar(j->despesas.cmdconsultar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    ReterCalculo::arquivoLivre();
}

} // namespace
