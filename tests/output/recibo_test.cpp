// The receipt: opened from the ledger windows on the selected row, filled from the stored entry,
// printed with the report identity, and its picture setting.
#include "apoio.h"

#include "support/dados.h"
#include "support/gestos.h"

#include "ledger/frmcontas.h"
#include "output/frmrecibo.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace teste;

namespace {

// Follows a receipt from a ledger row to the text of the printed PDF. The Recibo tests run once
// for payable and once for receivable accounts: they store two entries, open the ledger window of
// that kind, pick a row and open the receipt by button or menu. The ReciboJanela tests open the
// receipt form alone and type, paste or change settings before printing. Message boxes are caught
// by respondedor, so a test can check that none or exactly one appeared. The print goes to the
// file named by pdf() and is read back through paginasDoPdf.
struct CasoRecibo
{
    // Becomes the end of the test's name, so it must be unique and made only of letters, digits
    // and underscores.
    const char *nome;
    TipoConta tipo;
    // This text and the next two hold UTF-8 and are read with fromUtf8; as Latin-1 the accented
    // name would come out garbled.
    const char *titulo;
    const char *pagamento; // "Pagamento para:"
    const char *recibo; // "Recibo de:"
    const char *menu; // the list's pop-up menu
    const char *item; // its "Recibo" item
};

class Recibo : public Ambiente, public ::testing::WithParamInterface<CasoRecibo>
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        // The ledger windows read stored entries, so the database is created before any test
        // stores one.
        criarBanco();
    }
    QString pdf() const { return sistema::saidaPdf(); }

    frmcontas *abrirComUmaConta()
    {
        // Two entries with different texts and values, so that a receipt filled from the wrong row
        // would show. They are stored before the window opens, which then loads them.
        Dados().conta(GetParam().tipo).contraparte("Papelaria D'Ávila").descricao("Escritório").valor(1234.5).gravar();
        Dados().conta(GetParam().tipo).contraparte("Outro").descricao("Vendas").valor(7.0).gravar();
        if (GetParam().tipo == TipoConta::Pagar)
            AbrirControleDespesas();
        else
            AbrirControleReceitas();
        frmcontas *j = janelaContasCarregada(GetParam().tipo);
        j->resize(1000, 600);
        return j;
    }

    // Clicks the row whose counterpart is that name.
    static void clicarLinha(frmcontas *j, const QString &contraparte)
    {
        // Finds the row by the counterpart in column 6, so the tests do not depend on how the
        // window sorts its entries. The click itself lands on column 1 of that row.
        for (int i = 0; i < j->lista->numeroLinhas(); ++i)
            if (j->lista->texto(i, 6) == contraparte) {
                const QRect r = j->lista->visualRect(j->lista->model()->index(i, 1));
                QTest::mouseClick(j->lista->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        // FAIL returns from this helper only, so the calling test carries on to its next line. It
        // also requires the helper to return void.
        FAIL() << "no row for " << contraparte.toStdString();
    }
};

TEST_P(Recibo, DaLinhaSelecionadaAoReciboImpresso)
{
    frmcontas *j = abrirComUmaConta();
    ASSERT_TRUE(j->cmdrecibo->isEnabled());
    clicarLinha(j, QStringLiteral("Papelaria D'Ávila"));
    QTest::mouseClick(j->cmdrecibo, Qt::LeftButton);

    frmrecibo *r = forms::carregado<frmrecibo>();
    // Fatal, because the lines below use the form through this pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowTitle(), QString::fromUtf8(GetParam().titulo));
    EXPECT_EQ(r->txtpagamento->text(), QString::fromUtf8(GetParam().pagamento));
    EXPECT_EQ(r->txtrecibo->text(), QString::fromUtf8(GetParam().recibo));
    EXPECT_EQ(r->txtreferente->text(), QStringLiteral("Escritório"));
    // The stored 1234.5 appears with a dot for thousands, a comma and two decimals.
    EXPECT_EQ(r->txtvalor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(r->txtdata->texto(), QStringLiteral("14/12/2026"));

    QTest::mouseClick(r->cmdimprimir, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    // The text is read as placed on the page, and runs of blanks and line breaks are made one
    // space. That is why the expected receipt can be written as a single line.
    const QStringList p = paginasDoPdf(pdf(), true);
    ASSERT_EQ(p.size(), 1);
    const QString esperado = QStringLiteral("Recibo Valor do recibo: 1.234,50 Pagamento para: %1 Recibo de: %2 "
                                            "Referente a: Escritório Data do pagamento: 14/12/2026 Assinatura "
                                            "Quillon Quillon o seu gerenciador financeiro!")
                                 .arg(QString::fromUtf8(GetParam().pagamento), QString::fromUtf8(GetParam().recibo));
    // Compares the whole page, so a stray, missing or misplaced label fails as well as a wrong
    // value.
    EXPECT_EQ(p[0], esperado);
    EXPECT_TRUE(r->isVisible()) << "the window stays for further receipts";
}

TEST_P(Recibo, ItemReciboDoMenuDaListaAbreOReciboDaLinha)
{
    frmcontas *j = abrirComUmaConta();
    clicarLinha(j, QStringLiteral("Papelaria D'Ávila"));
    // Over the selected row, as the user does.
    const QList<int> sel = j->lista->linhasSelecionadas();
    // Exactly one row must be selected, since first() is then used as the row to click.
    ASSERT_EQ(sel.size(), 1);
    const QPoint sobre = j->lista->visualRect(j->lista->model()->index(sel.first(), 1)).center();
    QTest::mouseClick(j->lista->viewport(), Qt::RightButton, {}, sobre);
    // The cast gives null both when no popup is open and when the popup is not a menu.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(GetParam().menu));
    ASSERT_TRUE(menu->isVisible());
    // The item is looked up by object name, which differs between the two ledger windows, while
    // its text is the same in both.
    QAction *item = menu->findChild<QAction *>(QString::fromLatin1(GetParam().item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Recibo"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());

    frmrecibo *r = forms::carregado<frmrecibo>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    // The other entry is described as Vendas with a value of 7, so these two checks show that the
    // menu acted on the row under the mouse.
    EXPECT_EQ(r->txtreferente->text(), QStringLiteral("Escritório"));
    EXPECT_EQ(r->txtvalor->text(), QStringLiteral("1.234,50"));
}

TEST_P(Recibo, SemLinhaSelecionadaNadaAbre)
{
    frmcontas *j = abrirComUmaConta();
    // Cleared explicitly, so the result does not depend on whether the window opens with a row
    // already selected.
    j->lista->limparSelecao();
    QTest::mouseClick(j->cmdrecibo, Qt::LeftButton);
    EXPECT_EQ(forms::carregado<frmrecibo>(), nullptr);
    // The button does nothing visible in this case: no form and no message either.
    EXPECT_TRUE(respondedor.caixas.empty());
}

// In the two cases the names trade places: a payable account pays the counterpart and has the
// placeholder as the receipt's other party, and a receivable one the reverse. The lambda ends the
// test names in Pagar and Receber.
INSTANTIATE_TEST_SUITE_P(Contas, Recibo,
    ::testing::Values(CasoRecibo { "Pagar", TipoConta::Pagar, "Recibo de contas a pagar", "Papelaria D'Ávila",
                          "Seu nome e ou empresa", "poppagar", "mnpoprecebopagar" },
        CasoRecibo { "Receber", TipoConta::Receber, "Recibo de contas a receber", "Seu nome e ou empresa",
            "Papelaria D'Ávila", "popreceber", "popreciboreceber" }),
    [](const auto &i) { return std::string(i.param.nome); });

// Needs no ledger window and no call to criarBanco: the form is opened directly and filled by hand
// or left as it opens.
class ReciboJanela : public Ambiente
{
protected:
    QString pdf() const { return sistema::saidaPdf(); }
};

TEST_F(ReciboJanela, OValorDigitadoSaiComMilharEDuasCasas)
{
    frmrecibo *r = forms::form<frmrecibo>();
    r->show();
    // hasFocus is true only inside the active window, so the focus checks below need this.
    QApplication::setActiveWindow(r);
    digitar(r->txtpagamento, QStringLiteral("Ana"));
    QTest::keyClick(r->txtpagamento, Qt::Key_Return);
    EXPECT_TRUE(r->txtrecibo->hasFocus()) << "Enter moves to the next box";
    EXPECT_EQ(r->txtrecibo->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0)) << "the box with the focus";
    EXPECT_EQ(r->txtpagamento->palette().color(QPalette::Base), QColor(Qt::white));
    // Typed without a thousands dot and with one decimal; the printed form is 1.234,50.
    digitar(r->txtvalor, QStringLiteral("1234,5"));
    QTest::mouseClick(r->cmdimprimir, Qt::LeftButton);
    // value(0) gives an empty string when there is no page, so a failed print fails the checks
    // below and does not read past the list's end.
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("Valor do recibo: 1.234,50"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Pagamento para: Ana")));
}

// A name pasted from another program with a NUL in it is printed as the name without it.
TEST_F(ReciboJanela, NomeColadoSemCaracteresDeControle)
{
    frmrecibo *r = forms::form<frmrecibo>();
    r->show();
    QApplication::setActiveWindow(r);
    r->txtpagamento->setFocus();
    // Nine characters go to the clipboard, the fourth of them NUL; the eight of "Ana Lima" must
    // reach the page.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ana") + QChar(0) + QStringLiteral(" Lima"));
    QTest::keyClick(r->txtpagamento, Qt::Key_V, Qt::ControlModifier);
    r->txtvalor->setFocus();
    // Selects what the box already holds, so that the typed 10 replaces it and is not added to it.
    r->txtvalor->selectAll();
    QTest::keyClicks(r->txtvalor, QStringLiteral("10"));
    QTest::mouseClick(r->cmdimprimir, Qt::LeftButton);
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("Pagamento para: Ana Lima"))) << p.toStdString();
}

TEST_F(ReciboJanela, IdentidadeEFiguraDoUsuario)
{
    cfg::gravar(QStringLiteral("Configurações\\relatorio"), QStringLiteral("nome"), QStringLiteral("Oficina Lima"));
    cfg::gravar(QStringLiteral("Configurações\\relatorio"), QStringLiteral("site"), QStringLiteral("oficina.example"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("TipoImagem"), QStringLiteral("1"));
    // No file of this name is made in the test's folder, so the first print meets a picture it
    // cannot load.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Imagem"), QDir(pasta()).filePath(QStringLiteral("falta.png")));
    frmrecibo *r = forms::form<frmrecibo>();
    r->show();
    QTest::mouseClick(r->cmdimprimir, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u) << "a picture that cannot be read ends the print";
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // The failed print leaves no PDF behind, so the file read further down can only come from the
    // second print.
    EXPECT_FALSE(QFile::exists(pdf()));

    // A new QImage has undefined pixels until it is filled.
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    const QString caminho = QDir(pasta()).filePath(QStringLiteral("figura.png"));
    ASSERT_TRUE(figura.save(caminho));
    // Only the setting changes and the same form stays open, so the second press shows that the
    // picture path is read at each print.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Imagem"), caminho);
    QTest::mouseClick(r->cmdimprimir, Qt::LeftButton);
    // The count runs over the whole test: still 1 means the second print raised no box of its own.
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    const QString p = paginasDoPdf(pdf(), true).value(0);
    // The configured name stands where the default one is printed in the ledger tests, and the
    // site, absent there, closes the page.
    EXPECT_TRUE(p.endsWith(QStringLiteral("Oficina Lima Quillon o seu gerenciador financeiro! oficina.example")))
        << p.toStdString();
}

} // namespace
