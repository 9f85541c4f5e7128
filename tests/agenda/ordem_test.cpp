// The service order window, its item dialogs and its print read back from the PDF.
#include "apoio.h"

#include "support/pdf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace agenda;
using namespace teste;

namespace {

// The helpers open the order window and add items through its dialogs, the way a user would, and
// impresso() reads back what was printed. The tests then compare the two lists with the lines and
// totals on paper.
class Ordem : public Agenda
{
protected:
    static frmordemserv *abrir()
    {
        // The function that opens the window is not asked for a pointer; the loaded window is
        // looked up by its type afterwards.
        AbrirOrdemServico();
        return forms::carregado<frmordemserv>();
    }

    // A product through its dialog, as the user types it.
    static void produto(frmordemserv *j, const QString &nome, const QString &valor, const QString &marca = {})
    {
        clicar(j->cmdadpro);
        frmcadprodorc *d = forms::carregado<frmcadprodorc>();
        // In a helper this ASSERT leaves only the helper and not the test that called it. The test
        // goes on, with the failure already recorded.
        ASSERT_NE(d, nullptr);
        // Qt gives keyboard focus only inside the active window, and the value box depends on
        // gaining and losing focus to format what was typed.
        QApplication::setActiveWindow(d);
        digitar(d->txtnome, nome);
        digitar(d->txtmarca, marca);
        digitar(d->txtvalor, valor);
        clicar(d->cmdadicionar);
    }

    static void servico(frmordemserv *j, const QString &tipo, const QString &valor)
    {
        clicar(j->cmdadserv);
        frmcadservord *d = forms::carregado<frmcadservord>();
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        digitar(d->txtnome, tipo);
        digitar(d->txtvalor, valor);
        clicar(d->cmdadicionar);
    }

    // The printed text, blank lines dropped and runs of blanks made one.
    static QStringList impresso()
    {
        // simplified() also strips blanks at both ends, so a printed value cannot be told from the
        // same value with blanks around it.
        QStringList r;
        for (const QString &l : textoPdf(sistema::saidaPdf(), true).split(u'\n'))
            if (!l.trimmed().isEmpty())
                r << QString(l).replace(QChar(0xFB01), QStringLiteral("fi")).simplified(); // the "fi" ligature
        return r;
    }
};

TEST_F(Ordem, AbreComAsAbasEOServicoNaFrente)
{
    frmordemserv *j = abrir();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("ORDEM DE SERVIÇO"));
    // The window opens on the services tab, index 1. A test that clicks a row of the product list
    // has to change tabs first.
    EXPECT_EQ(j->XTab1->currentIndex(), 1);
    EXPECT_EQ(j->XTab1->tabText(0), QStringLiteral("Controle de Produtos"));
    EXPECT_EQ(j->XTab1->tabText(1), QStringLiteral("Controle de Serviços"));
    EXPECT_EQ(LeitorLista(j->lstprodutos).titulos(),
        (QStringList { QStringLiteral("Nome do produto"), QStringLiteral("Marca"), QStringLiteral("Modelo"),
            QStringLiteral("Nº de serie"), QStringLiteral("Descrição"), QStringLiteral("Valor") }));
    EXPECT_EQ(LeitorLista(j->lstservicos).titulos(),
        (QStringList { QStringLiteral("Tipo de serviço"), QStringLiteral("Descrição"), QStringLiteral("Valor") }));
}

// Keys that would make the value anything but an amount are refused as they are typed.
struct CasoValor
{
    // It becomes part of the test's name through nomeTeste, so it must differ from case to case.
    const char *nome;
    const char *digitado;
    const char *naCaixa; // what the box holds after the keys
    const char *aoSair; // after the box is left, and in the list
};

// Joins the helpers of Ordem with the parameter that TEST_P needs, and adds nothing of its own.
class ValorDigitado : public Ordem, public ::testing::WithParamInterface<CasoValor>
{
};

// The value is checked at three moments: while the focus is still in the box, after the box is
// left, and in the list. Refusing keys and formatting the amount are separate steps, and a fault
// in one would not show in the other.
TEST_P(ValorDigitado, SoUmValorEntraNaCaixa)
{
    const CasoValor &c = GetParam();
    frmordemserv *j = abrir();
    clicar(j->cmdadpro);
    frmcadprodorc *d = forms::carregado<frmcadprodorc>();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    digitar(d->txtnome, QStringLiteral("Teclado"));
    digitar(d->txtvalor, QString::fromUtf8(c.digitado));
    EXPECT_EQ(d->txtvalor->text(), QString::fromUtf8(c.naCaixa));
    // Moving the focus away is what makes the box format its contents, so the text above had to be
    // read before this.
    d->txtmarca->setFocus();
    EXPECT_EQ(d->txtvalor->text(), QString::fromUtf8(c.aoSair));
    clicar(d->cmdadicionar);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    EXPECT_EQ(LeitorLista(j->lstprodutos).coluna(QStringLiteral("Valor")), QStringList { QString::fromUtf8(c.aoSair) });
}

// In "1.234,567" the third decimal is refused, so the result is 1.234,56 and not a rounded
// 1.234,57. The minus of "-1" is dropped and 1,00 remains. With letters nothing is left, and an
// empty box becomes 0,00 when it is left.
INSTANTIATE_TEST_SUITE_P(Casos, ValorDigitado,
    ::testing::Values(CasoValor { "Letras", "abc", "", "0,00" }, CasoValor { "Negativo", "-1", "1", "1,00" },
        CasoValor { "Tres decimais", "1.234,567", "1.234,56", "1.234,56" },
        CasoValor { "Sem milhar", "1234,5", "1234,5", "1.234,50" }),
    [](const auto &info) { return nomeTeste(info.param.nome); });

// The name is asked for before the value, and a name made only of blanks counts as missing. The
// third click gets past the name and stops at the value, whose box has not been entered yet.
TEST_F(Ordem, NomeEValorSaoPedidosNestaOrdem)
{
    frmordemserv *j = abrir();
    clicar(j->cmdadserv);
    frmcadservord *d = forms::carregado<frmcadservord>();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    clicar(d->cmdadicionar);
    digitar(d->txtnome, QStringLiteral("   "));
    clicar(d->cmdadicionar);
    // The blanks around the word are kept on purpose: the check for a name looks past them, but
    // the list must receive the text as typed.
    digitar(d->txtnome, QStringLiteral(" Instalação "));
    clicar(d->cmdadicionar);
    EXPECT_EQ(textosCaixas(),
        (QStringList { QStringLiteral("O tipo de serviço deve ser digitado!"),
            QStringLiteral("O tipo de serviço deve ser digitado!"),
            QStringLiteral("O valor do serviço deve ser digitado!") }));
    // It must be the same dialog as before, since a new one would have lost the name.
    EXPECT_EQ(forms::carregado<frmcadservord>(), d) << "the dialog stays with what was typed";
    // A value box entered and left empty holds zero.
    digitar(d->txtvalor, QString());
    // Leaving the box is what puts 0,00 in it. The same click that asked for a value before now
    // succeeds, so zero is an accepted value.
    d->txtnome->setFocus();
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("0,00"));
    clicar(d->cmdadicionar);
    EXPECT_EQ(forms::carregado<frmcadservord>(), nullptr);
    EXPECT_EQ(LeitorLista(j->lstservicos).todas(),
        (QList<QStringList> { { QStringLiteral(" Instalação "), QString(), QStringLiteral("0,00") } }));
}

// Names pasted from another program keep their control characters out, in the order's boxes and in
// its item dialogs alike.
TEST_F(Ordem, TextosColadosSemCaracteresDeControle)
{
    frmordemserv *j = abrir();
    j->txtcliente->setFocus();
    // The character of code 0 stands in the middle of the text, so the paste has to take it out
    // and keep what follows. Cutting the text there would leave only Ana.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ana") + QChar(0) + QStringLiteral(" Lima"));
    // The paste is made with the real keys, so it passes through the box's own handling. Setting
    // the text from code would go round it.
    QTest::keyClick(j->txtcliente, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(j->txtcliente->text(), QStringLiteral("Ana Lima"));

    clicar(j->cmdadserv);
    frmcadservord *d = forms::carregado<frmcadservord>();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    d->txtnome->setFocus();
    // Here the control character is the last one, and the box belongs to a dialog and not to the
    // order itself.
    QGuiApplication::clipboard()->setText(QStringLiteral("Pintura") + QChar(7));
    QTest::keyClick(d->txtnome, Qt::Key_V, Qt::ControlModifier);
    digitar(d->txtvalor, QStringLiteral("10"));
    clicar(d->cmdadicionar);
    EXPECT_EQ(LeitorLista(j->lstservicos).todas(),
        (QList<QStringList> { { QStringLiteral("Pintura"), QString(), QStringLiteral("10,00") } }));
}

// Removing one product and removing all products must leave the service list alone, so one service
// is kept as a witness.
TEST_F(Ordem, RemoverUmOuTodosSoNaPropriaAba)
{
    frmordemserv *j = abrir();
    produto(j, QStringLiteral("Mouse"), QStringLiteral("50"));
    produto(j, QStringLiteral("Teclado"), QStringLiteral("80"));
    produto(j, QStringLiteral("Monitor"), QStringLiteral("900"));
    servico(j, QStringLiteral("Instalação"), QStringLiteral("100"));

    // Nothing selected: nothing goes.
    clicar(j->cmdrempro);
    EXPECT_EQ(LeitorLista(j->lstprodutos).linhas(), 3);
    // The services tab is in front when the window opens, and a row has to be visible to be
    // clicked.
    j->XTab1->setCurrentIndex(0);
    // Index 1 is Teclado, the middle row, so the check on the names shows that neither the first
    // nor the last went instead.
    clicarLinha(j->lstprodutos, 1);
    clicar(j->cmdrempro);
    EXPECT_EQ(LeitorLista(j->lstprodutos).coluna(QStringLiteral("Nome do produto")),
        (QStringList { QStringLiteral("Mouse"), QStringLiteral("Monitor") }));
    clicar(j->cmdprodtudo);
    EXPECT_EQ(LeitorLista(j->lstprodutos).linhas(), 0);
    EXPECT_EQ(LeitorLista(j->lstservicos).linhas(), 1);
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The print is read line by line: the head, the products, the services and the totals, each part
// starting where the one before ends.
TEST_F(Ordem, ImpressaoListaCadaItemEOsTotais)
{
    frmordemserv *j = abrir();
    digitar(j->txtempresa, QStringLiteral("Oficina Boa"));
    digitar(j->txtendereco, QStringLiteral("Rua A, 10"));
    digitar(j->txttel, QStringLiteral("(19) 3333-4444"));
    digitar(j->txtcliente, QStringLiteral("Ana Souza"));
    produto(j, QStringLiteral("Placa-mãe"), QStringLiteral("1234,5"), QStringLiteral("Asus"));
    // The name is typed with blanks around it, yet the printed line below is expected without
    // them, because impresso() strips them in reading.
    produto(j, QStringLiteral(" Fonte "), QStringLiteral("0,99"));
    servico(j, QStringLiteral("Montagem"), QStringLiteral("100"));
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();

    const QStringList t = impresso();
    ASSERT_GE(t.size(), 25) << t.join(u'\n').toStdString();
    EXPECT_EQ(t.mid(0, 3),
        (QStringList { QStringLiteral("Oficina Boa"), QStringLiteral("Rua A, 10"),
            QStringLiteral("Telefone de contato: (19) 3333-4444") }));
    EXPECT_TRUE(t.at(3).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(t.mid(4, 3),
        (QStringList { QStringLiteral("ORDEM DE SERVIÇO"), QStringLiteral("Nome do cliente: Ana Souza"),
            QStringLiteral("Data de emissão: segunda-feira, 14 de dezembro de 2026") }));
    EXPECT_TRUE(t.at(7).startsWith(QStringLiteral("PRODUTOS ---"))) << t.at(7).toStdString();
    // Each product takes six lines, and a field left empty still prints its label. Two products
    // fill indexes 8 to 19, which puts the heading of the services at 20.
    EXPECT_EQ(t.mid(8, 12),
        (QStringList { QStringLiteral("Nome do produto: Placa-mãe"), QStringLiteral("Marca: Asus"),
            QStringLiteral("Modelo:"), QStringLiteral("Nº de serie:"), QStringLiteral("Descrição:"),
            QStringLiteral("Valor: 1.234,50"), QStringLiteral("Nome do produto: Fonte"), QStringLiteral("Marca:"),
            QStringLiteral("Modelo:"), QStringLiteral("Nº de serie:"), QStringLiteral("Descrição:"),
            QStringLiteral("Valor: 0,99") }));
    EXPECT_TRUE(t.at(20).startsWith(QStringLiteral("SERVIÇOS ---"))) << t.at(20).toStdString();
    EXPECT_EQ(t.mid(21, 3),
        (QStringList { QStringLiteral("Tipo de serviço: Montagem"), QStringLiteral("Descrição:"),
            QStringLiteral("Valor: 100,00") }));
    EXPECT_TRUE(t.at(24).startsWith(QStringLiteral("-----")));
    // 1.234,50 + 0,99 gives 1.235,49 for the products, and with the 100,00 of the service the
    // order comes to 1.335,49.
    EXPECT_EQ(t.mid(25, 4),
        (QStringList { QStringLiteral("RESUMO"), QStringLiteral("Total de produtos: 1.235,49"),
            QStringLiteral("Total de serviços: 100,00"), QStringLiteral("Total a pagar: 1.335,49") }));
    EXPECT_TRUE(t.at(29).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(t.at(30), QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"));

    // The rows stay; the last of each list is selected.
    EXPECT_EQ(LeitorLista(j->lstprodutos).linhas(), 2);
    EXPECT_EQ(j->lstprodutos->linhasSelecionadas(), QList<int> { 1 });
    EXPECT_EQ(j->lstservicos->linhasSelecionadas(), QList<int> { 0 });
}

// An order with nothing filled in still prints, with both headings, the labels and a total of
// zero.
TEST_F(Ordem, ImpressaoDeListasVaziasDaZeroNosTotais)
{
    frmordemserv *j = abrir();
    clicar(j->cmdimprimir);
    const QStringList t = impresso();
    // The heading is found by a pattern, so the number of dashes that fill its line does not
    // matter.
    const qsizetype p = t.indexOf(QRegularExpression(QStringLiteral("^PRODUTOS -+$")));
    ASSERT_GE(p, 0) << t.join(u'\n').toStdString();
    // With no products, the services heading follows at once: no item labels are printed for an
    // empty list.
    EXPECT_TRUE(t.at(p + 1).startsWith(QStringLiteral("SERVIÇOS ---")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total a pagar: 0,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Telefone de contato:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nome do cliente:")));
}

TEST_F(Ordem, MilItensSaemTodosEmVariasPaginas)
{
    frmordemserv *j = abrir();
    // One product goes through the dialog and the others straight to adicionarProduto(), which
    // spares 999 rounds of opening and typing.
    produto(j, QStringLiteral("Produto 1"), QStringLiteral("1,01"));
    // Amounts are given in ten-thousandths, so 10100 is 1,01. Product i costs i times that, which
    // makes the total show a lost or repeated row; the last one, 10.100.000, still fits in an int.
    for (int i = 2; i <= 1000; ++i)
        j->adicionarProduto(
            { QStringLiteral("Produto %1").arg(i), {}, {}, {}, {}, Dinheiro::deDezMilesimos(i * 10100) });
    servico(j, QStringLiteral("Entrega"), QStringLiteral("999.999.999.999,99"));
    ASSERT_EQ(LeitorLista(j->lstprodutos).linhas(), 1000);
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();

    const QStringList paginas = paginasDoPdf(sistema::saidaPdf());
    EXPECT_GT(paginas.size(), 20);
    const QStringList t = impresso();
    // The label with its blank is 17 characters long, so mid(17) leaves just the name.
    QStringList nomes;
    for (const QString &l : t)
        if (l.startsWith(QStringLiteral("Nome do produto: ")))
            nomes << l.mid(17);
    // The size is settled before the loop below, which reads all 1000 positions.
    ASSERT_EQ(nomes.size(), 1000);
    // ASSERT stops at the first name out of place. After one lost row every later name would be
    // wrong too.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(nomes[i], QStringLiteral("Produto %1").arg(i + 1));
    // 1,01 × (1 + 2 + … + 1000) = 505.505,00.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de produtos: 505.505,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total a pagar: 1.000.000.505.504,99")));
    EXPECT_EQ(t.last(), QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"));
    // A page without text would mean that a page break was made with nothing left to print.
    for (const QString &p : paginas)
        EXPECT_FALSE(p.isEmpty());
}

// Without a printer the order goes to the PDF file the user names; a file that cannot be written is
// told with the number.
TEST_F(Ordem, ImpressaoSemImpressoraVaiParaOArquivoEscolhido)
{
    frmordemserv *j = abrir();
    produto(j, QStringLiteral("Mouse"), QStringLiteral("50"));
    sistema::simularSemImpressora(true);
    const QString destino = QDir(pasta()).filePath(QStringLiteral("ordem.pdf"));
    respondedor.arquivos.push_back(destino);
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // The print asks for exactly one file, even though nothing else tells the user that there is
    // no printer.
    EXPECT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_TRUE(paginasDoPdf(destino).value(0).contains(QStringLiteral("Mouse")));

    respondedor.arquivos.push_back(QDir(pasta()).filePath(QStringLiteral("nao/existe/ordem.pdf")));
    clicar(j->cmdimprimir);
    // Switched off before the checks, since an ASSERT that fails below would leave the simulation
    // on for later tests.
    sistema::simularSemImpressora(false);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Nenhuma impressora pôde ser usada - 482 Ocorreu um erro ao tentar imprimir, verifique se a "
                       "impressora está ligada e conectada ao computador"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // The failed print leaves the order as it was, so the user can try again without typing it
    // anew.
    EXPECT_EQ(LeitorLista(j->lstprodutos).linhas(), 1);
}

// Closing the window throws the order away, but an item dialog that was open lives on and can
// still be completed.
TEST_F(Ordem, FecharPerdeAOrdemEUmDialogoAbertoAindaAcrescenta)
{
    frmordemserv *j = abrir();
    digitar(j->txtcliente, QStringLiteral("Ana"));
    produto(j, QStringLiteral("Mouse"), QStringLiteral("50"));
    clicar(j->cmdadserv);
    frmcadservord *d = forms::carregado<frmcadservord>();
    ASSERT_NE(d, nullptr);
    clicar(j->cmdsair);
    // The pointer j is of no use from here on, and the test goes on with d alone until the window
    // is opened again.
    ASSERT_EQ(forms::carregado<frmordemserv>(), nullptr);
    digitar(d->txtnome, QStringLiteral("Entrega"));
    digitar(d->txtvalor, QStringLiteral("10"));
    // No order is loaded when this is clicked, so the service has to land in a new one.
    clicar(d->cmdadicionar);
    j = abrir();
    // The client and the product belonged to the closed order and are gone. The service added
    // after the close is the only row, so nothing of the old order came back with it.
    EXPECT_EQ(j->txtcliente->text(), QString());
    EXPECT_EQ(LeitorLista(j->lstprodutos).linhas(), 0);
    EXPECT_EQ(LeitorLista(j->lstservicos).coluna(QStringLiteral("Tipo de serviço")),
        QStringList { QStringLiteral("Entrega") });
}

} // namespace
