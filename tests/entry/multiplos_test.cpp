/*
 * Exercises the dialog that turns one form into a series of installments, from its opening through
 * the focus order and validation to the stored rows. Most tests open it through the fixture with a
 * payment form and an amount filled in, change a few boxes, click the insert button and then
 * compare the ledger table and the message boxes. The due-date and count calculations are also
 * tested directly through static functions. A series is expected to be stored whole or not at all,
 * and a refused or failed run leaves the dialog open for another try.
 */
#include "entrada.h"

#include "core/frmcarregando.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

using teste::Entrada;
using teste::escolher;

namespace {

// Fixture that hands out a dialog ready to be saved, so each test changes just the field it is
// about.
class Multiplos : public Entrada
{
protected:
    // Fills in the payment form and the amount and leaves the other fields as the dialog opens
    // them. Calling it while the dialog is open returns to that same dialog.
    frmmultiplos *abrir(TipoConta tipo = TipoConta::Pagar)
    {
        tipo == TipoConta::Pagar ? AdicionarMultiplasDespesas() : AdicionarMultiplasReceitas();
        auto *d = forms::carregado<frmmultiplos>();
        EXPECT_NE(d, nullptr);
        // EXPECT does not stop the function, so a missing dialog must not be dereferenced here.
        if (d) {
            escolher(d->cbopagamento, QStringLiteral("Dinheiro"));
            d->txtvalor->setText(QStringLiteral("1.000,00"));
        }
        return d;
    }

    // The dates come in the order of the codes, so comparing lists also checks the order in which
    // installments were inserted.
    static QStringList vencimentos(TipoConta tipo)
    {
        QStringList r;
        for (const auto &l : linhas(tipo))
            r << l.vencimento;
        return r;
    }
};

// Checks labels and defaults for expenses, then switches to income. The days box can be edited
// just while the option for a period in days is chosen.
TEST_F(Multiplos, LancadoresPreparamODialogo)
{
    frmmultiplos *d = abrir();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar multiplas despesas"));
    EXPECT_EQ(d->ldldescricao->text(), QStringLiteral("Centro de custo:")) << "no trailing blank here";
    EXPECT_EQ(d->lblttipo->text(), QStringLiteral("Nome do fornecedor(credor):"));
    EXPECT_EQ(d->cmdinserir->text(), QStringLiteral("Inserir despesa"));
    EXPECT_EQ(d->txtnparcelas->text(), QStringLiteral("1"));
    EXPECT_EQ(d->txtdiasparcelas->text(), QStringLiteral("30"));
    EXPECT_FALSE(d->txtdiasparcelas->isEnabled());
    EXPECT_TRUE(d->optdia->isChecked());
    EXPECT_EQ(d->txtdata->texto(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(d->cbotipo->count(), 3);
    d->optperiodo->click();
    EXPECT_TRUE(d->txtdiasparcelas->isEnabled());
    d->optdia->click();
    EXPECT_FALSE(d->txtdiasparcelas->isEnabled());

    AdicionarMultiplasReceitas();
    // The same dialog object is relabelled and refilled; a second window is not created.
    EXPECT_EQ(forms::carregado<frmmultiplos>(), d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar multiplas receitas"));
    EXPECT_EQ(d->ldldescricao->text(), QStringLiteral("Centro de lucro:"));
    EXPECT_EQ(d->cmdinserir->text(), QStringLiteral("Inserir receita"));
    EXPECT_EQ(itens(d->cbotipo), QStringList { "José Çá" });
}

// Each step sends Enter to one field and checks where the focus lands. It is a selection of pairs,
// not the complete chain.
TEST_F(Multiplos, FocoComecaNaFormaDePagamentoEEnterSegueAOrdem)
{
    frmmultiplos *d = abrir();
    EXPECT_EQ(d->focusWidget(), d->cbopagamento) << "the first field, not the date box";
    struct Passo
    {
        QWidget *de;
        QWidget *para;
    };
    for (const Passo &p : { Passo { d->cbopagamento, d->txtdescricao }, Passo { d->cbotipo, d->cbomoeda },
             Passo { d->txtvalor, d->txtnparcelas }, Passo { d->txtnparcelas, d->txtdata->editor() },
             Passo { d->txtdata->editor(), d->txtdocumento }, Passo { d->txtdocumento, d->cboestatus },
             Passo { d->cboestatus, d->optdia } }) {
        QTest::keyClick(p.de, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), p.para) << p.de->objectName().toStdString() << " → "
                                            << (d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "");
    }
    // Enter just moves on: at no step did it save a series.
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
}

// Due dates are counted from the starting date, not from the previous installment. From 31 January
// the first falls on 28 February and the second on 31 March; counting on from February would have
// left it at the 28th.
TEST_F(Multiplos, DozeParcelasMensaisCaemNoUltimoDiaDosMesesCurtos)
{
    frmmultiplos *d = abrir();
    d->txtdata->definirTexto(QStringLiteral("31/01/2026"));
    d->txtnparcelas->setText(QStringLiteral("12"));
    d->txtdocumento->setText(QStringLiteral(" NF 9 "));
    escolher(d->cbosubcentro, QStringLiteral("Loja"));
    d->cmdinserir->click();

    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(vencimentos(TipoConta::Pagar),
        (QStringList { "2026/02/28", "2026/03/31", "2026/04/30", "2026/05/31", "2026/06/30", "2026/07/31", "2026/08/31",
            "2026/09/30", "2026/10/31", "2026/11/30", "2026/12/31", "2027/01/31" }));
    const auto l = linhas(TipoConta::Pagar);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].data, QStringLiteral("2026/01/31"));
        // With empty notes nothing stands before the separator, so the text starts with its two
        // blanks.
        EXPECT_EQ(l[i].informacoes, QStringLiteral("  - Parcela %1 de 12").arg(i + 1));
        EXPECT_DOUBLE_EQ(l[i].valor.toDouble(), 1000.0) << "the whole amount on every row";
        // The blanks around the typed number are trimmed, then one is added at the end.
        EXPECT_EQ(l[i].documento, QStringLiteral("NF 9 "));
        // Supplier and centre were never chosen in this test, so these are the values the dialog
        // opened with.
        EXPECT_EQ(l[i].contraparte, QStringLiteral("D'Ávila Ltda"));
        EXPECT_EQ(l[i].descricao, QStringLiteral("Energia"));
        EXPECT_EQ(l[i].subcentro, QStringLiteral("Loja"));
        EXPECT_EQ(l[i].pagamento, QStringLiteral("Dinheiro"));
        EXPECT_EQ(l[i].estatus, QStringLiteral("Pendente"));
        EXPECT_EQ(l[i].moeda, QStringLiteral("R$"));
        EXPECT_TRUE(l[i].empresaNula) << "installments carry no company";
    }
    EXPECT_EQ(forms::carregado<frmmultiplos>(), nullptr) << "a run that went through closes the dialog";
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

// Calls the calculation directly with installment number i. By month it adds i months to the start
// and dias has no effect; by period it adds i times dias. For example, 2025/01/01 with i = 2 and
// 30 days is 60 days later, 2025/03/02.
TEST_F(Multiplos, VencimentosDosDoisModos)
{
    struct Caso
    {
        const char *inicio;
        qint64 i;
        bool porMes;
        qint64 dias;
        const char *esperado; // empty: outside the calendar
    };
    for (const Caso &c :
        { Caso { "2025/03/15", 1, true, 30, "2025/04/15" }, Caso { "2025/03/15", 3, true, 30, "2025/06/15" },
            Caso { "2025/01/31", 1, true, 30, "2025/02/28" }, Caso { "2025/01/31", 2, true, 30, "2025/03/31" },
            Caso { "2024/01/31", 1, true, 30, "2024/02/29" }, Caso { "2025/01/01", 1, false, 30, "2025/01/31" },
            Caso { "2025/01/01", 2, false, 30, "2025/03/02" }, Caso { "2025/12/31", 1, false, 1, "2026/01/01" },
            Caso { "9999/12/01", 1, true, 30, "" }, Caso { "9999/12/31", 1, false, 1, "" } }) {
        const QDate d
            = frmmultiplos::vencimentoParcela(fmt::lerData(QString::fromLatin1(c.inicio)), c.i, c.porMes, c.dias);
        // A date past 9999 comes back invalid, which dataBanco turns into empty text.
        EXPECT_EQ(fmt::dataBanco(d), QString::fromLatin1(c.esperado)) << c.inicio << " #" << c.i;
    }
}

// Three dates at 30, 60 and 90 days from 1 January. The count is typed as 3 vezes, so the text
// after the number must be ignored.
TEST_F(Multiplos, PeriodoDeDiasContaDoVencimentoAnterior)
{
    frmmultiplos *d = abrir(TipoConta::Receber);
    d->txtdata->definirTexto(QStringLiteral("01/01/2025"));
    d->txtnparcelas->setText(QStringLiteral("3 vezes"));
    d->optperiodo->click();
    d->txtdiasparcelas->setText(QStringLiteral("30"));
    d->txtinfo->setPlainText(QStringLiteral(" aluguel "));
    d->cmdinserir->click();
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(vencimentos(TipoConta::Receber), (QStringList { "2025/01/31", "2025/03/02", "2025/04/01" }));
    // The notes are trimmed before the installment text is appended, leaving two blanks between
    // them.
    EXPECT_EQ(linhas(TipoConta::Receber)[2].informacoes, QStringLiteral("aluguel  - Parcela 3 de 3"));
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
}

// Walks through counts and intervals that must be refused before anything is written. Empty or
// non-numeric counts are read as 0 and get the message about being below 1, while 2,5 gets the one
// about whole numbers.
TEST_F(Multiplos, QuantidadeEDiasInvalidosNaoGravamNada)
{
    const QString menor = QStringLiteral("O número de parcelas não pode ser menor que 1!");
    const QString inteiro = QStringLiteral("O número de parcelas deve ser um número inteiro!");
    const QString dias = QStringLiteral("Os dias entre as parcelas não pode ser menor que 1!");
    struct Caso
    {
        const char *parcelas;
        const char *dias;
        bool porPeriodo;
        // Refers to one of the three strings above, which outlive the loop.
        const QString &mensagem;
    };
    // The case with an empty interval and the monthly option shows that the days are checked even
    // when they would not be used.
    for (const Caso &c : { Caso { "0", "30", false, menor }, Caso { "-1", "30", false, menor },
             Caso { "", "30", false, menor }, Caso { "abc", "30", false, menor }, Caso { "2,5", "30", false, inteiro },
             Caso { "2.5", "30", false, inteiro }, Caso { "3", "0", true, dias }, Caso { "3", "", true, dias },
             Caso { "3", "", false, dias }, Caso { "3", "0,5", true, dias } }) {
        // The responder gathers boxes over the whole test, so the list is emptied for the count of
        // one per case to hold.
        respondedor.caixas.clear();
        frmmultiplos *d = abrir();
        d->txtnparcelas->setText(QString::fromUtf8(c.parcelas));
        d->txtdiasparcelas->setText(QString::fromUtf8(c.dias));
        // The option is clicked in both branches because the dialog stays open between cases and
        // keeps the earlier choice.
        if (c.porPeriodo)
            d->optperiodo->click();
        else
            d->optdia->click();
        d->cmdinserir->click();
        ASSERT_EQ(respondedor.caixas.size(), 1u) << c.parcelas << " / " << c.dias;
        EXPECT_EQ(respondedor.caixas[0].texto, c.mensagem) << c.parcelas << " / " << c.dias;
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
        EXPECT_TRUE(d->isVisible());
    }
}

// The message names all blank fields at once, one per line, instead of stopping at the first.
TEST_F(Multiplos, CamposEmBranco)
{
    frmmultiplos *d = abrir();
    d->txtdescricao->setEditText(QString());
    d->txtvalor->clear();
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Os seguintes dados estão em branco: \r\n\r\nDescrição\r\nValor"));
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
}

// A failure in the middle of a series leaves none of it, closes the loading window and keeps
// the dialog open with its fields.
class MultiplosFalha : public Multiplos, public ::testing::WithParamInterface<int>
{
};

// Parameter 0 makes the database refuse a row, parameter 1 makes a due date impossible; both must
// end in the same state. The trigger recognizes the third row by the installment text in its
// notes.
TEST_P(MultiplosFalha, NenhumaParcelaFica)
{
    frmmultiplos *d = abrir();
    d->txtnparcelas->setText(QStringLiteral("6"));
    if (GetParam() == 0) {
        // The file refuses the third row.
        ConexaoBanco->executar(
            QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON pagar WHEN NEW.informacoes LIKE '%Parcela 3 de%' "
                           "BEGIN SELECT RAISE(ABORT, 'recusada pelo banco'); END"));
        d->txtdata->definirTexto(QStringLiteral("10/05/2026"));
    } else {
        // The fourth due date falls after the year 9999.
        d->txtdata->definirTexto(QStringLiteral("15/09/9999"));
    }
    d->cmdinserir->click();

    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(teste::ehErroCadastro(respondedor.caixas[0])) << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    // The same object as before, so the typed fields were kept rather than loaded anew.
    ASSERT_EQ(forms::carregado<frmmultiplos>(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->txtnparcelas->text(), QStringLiteral("6"));
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("1.000,00"));

    // The file itself is still usable: a good series goes through afterwards.
    ConexaoBanco->executar(QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
    d->txtdata->definirTexto(QStringLiteral("10/05/2026"));
    d->cmdinserir->click();
    // Exactly six: neither a leftover row from the failed run nor an open transaction stands in
    // the way of the second one.
    EXPECT_EQ(contar(QStringLiteral("pagar")), 6);
}

INSTANTIATE_TEST_SUITE_P(Falhas, MultiplosFalha, ::testing::Values(0, 1), [](const auto &info) {
    return std::string(info.param == 0 ? "BancoRecusaATerceiraLinha" : "VencimentoDepoisDoAno9999");
});

// The date box takes 31 February as text, so the failure appears on saving, with the registration
// error instead of a validation message.
TEST_F(Multiplos, DataInicialImpossivel)
{
    frmmultiplos *d = abrir();
    d->txtdata->definirTexto(QStringLiteral("31/02/2026"));
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(teste::ehErroCadastro(respondedor.caixas[0]));
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

// Reads the number at the start of the text and ignores what follows; text without a number gives
// 0. A decimal part is accepted if it is zero, so 2,0 is 2, while 2,5 and 2.5 give no value, which
// keeps them apart from a count that is merely too small.
TEST_F(Multiplos, LeituraDaQuantidade)
{
    struct Caso
    {
        const char *texto;
        std::optional<qint64> n;
    };
    for (const Caso &c : { Caso { "12", 12 }, Caso { " 3 vezes", 3 }, Caso { "", 0 }, Caso { "abc", 0 },
             Caso { "-1", -1 }, Caso { "2,0", 2 }, Caso { "2,5", std::nullopt }, Caso { "2.5", std::nullopt } }) {
        EXPECT_EQ(frmmultiplos::lerQuantidade(QString::fromLatin1(c.texto)), c.n) << c.texto;
    }
}

} // namespace
