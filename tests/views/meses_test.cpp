// The due dates of this month and today, and the month tabs windows: which entries each month and
// each date lists, their totals, the year picked, a window filled twice, and the month's files and
// printed page.
#include "apoio.h"
#include "support/fila.h"
#include "support/pdf.h"
#include "support/sinal.h"

#include "core/frmcarregando.h"
#include "platform/combo.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "views/frmpormes.h"
#include "views/frmvencimento.h"

#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace plataforma;
using namespace nucleo;
using namespace visoes;
using namespace teste;

namespace {

// The fixture's clock stands on 14/12/2026.
class Vencimentos : public Visoes
{
protected:
    static frmvencimento *janela() { return forms::carregado<frmvencimento>(); }
    // With the clock on 14/12/2026, "inicio" and "fim" sit on the first and last day of the month,
    // while "outro ano" and "proximo" share today's day number but miss its year or month.
    static void dados(TipoConta t)
    {
        // Each call makes a new builder, so no field set for one entry carries over to the next.
        auto conta = [t] { return Dados().conta(t); };
        conta().documento("inicio").vencimento("2026/12/01").estatus("Pendente").gravar();
        conta().documento("hoje").vencimento("2026/12/14").estatus("Concluído").gravar();
        conta().documento("fim").vencimento("2026/12/31").estatus("Pendente").gravar();
        conta().documento("outro ano").vencimento("2025/12/14").gravar();
        conta().documento("proximo").vencimento("2027/01/14").gravar();
        // Stored in older forms: in no month.
        conta().documento("antigo").vencimento("14/12/2026").gravar();
        // Compared as text, "2026/12/6" comes after "2026/12/31", since '6' is above '3'; a text
        // range for December therefore leaves it out.
        conta().documento("sem zero").vencimento("2026/12/6").gravar();
    }
};

// One ledger's menu item with the window title and the two column headings that change with the
// ledger. `nome` becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct CasoVencimento
{
    const char *nome;
    const char *item;
    TipoConta tipo;
    const char *titulo;
    const char *centro;
    const char *contraparte;
};

class VencimentosDoTipo : public Vencimentos, public ::testing::WithParamInterface<CasoVencimento>
{
};

// Both ledgers get entries with the same document names, so rows leaking in from the other ledger
// would show up as repeated names. "hoje" is settled and still expected in both lists: the status
// does not filter.
TEST_P(VencimentosDoTipo, OMesListaTudoQueVenceNeleEODiaOQueVenceHoje)
{
    const CasoVencimento &c = GetParam();
    dados(TipoConta::Pagar);
    dados(TipoConta::Receber);
    item(c.item);
    item(c.item); // filled twice: every entry once
    frmvencimento *j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(coluna(j->lstmes, QStringLiteral("Documento")), (QStringList { "inicio", "hoje", "fim" }));
    EXPECT_EQ(coluna(j->lstdia, QStringLiteral("Documento")), QStringList { "hoje" });
    for (const ListaRelatorio *l : { j->lstmes, j->lstdia }) {
        const QStringList t = LeitorLista(l).titulos();
        // value() gives an empty string for a missing column, so a list with too few headings
        // fails the comparison instead of stopping the program.
        EXPECT_EQ(t.value(1), QString::fromUtf8(c.centro));
        EXPECT_EQ(t.value(4), QString::fromUtf8(c.contraparte));
    }
    // The first load shows today's tab.
    EXPECT_EQ(j->XTab1->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tipos, VencimentosDoTipo,
    ::testing::Values(CasoVencimento { "Pagar", "mnuvencpagar", TipoConta::Pagar,
                          "Vencimento do mês e do dia - Contas a pagar", "Centro de custo", "Fornecedor" },
        CasoVencimento { "Receber", "mnuvencreceber", TipoConta::Receber,
            "Vencimento do mês e do dia - Contas a receber", "Centro de lucro", "Cliente" }),
    [](const ::testing::TestParamInfo<CasoVencimento> &i) { return std::string(i.param.nome); });

// "P" is due today and "R" only on the 10th. After the second item the day's list must be empty,
// which shows that the rows of the first fill were removed even though nothing came to replace
// them.
TEST_F(Vencimentos, DespesasDepoisReceitasDeixaSoAsReceitas)
{
    Dados().pagar().documento("P").vencimento("2026/12/14").gravar();
    Dados().receber().documento("R").vencimento("2026/12/10").gravar();
    item("mnuvencpagar");
    // Tab 0 is the one the first load does not show, so the last check can tell a kept choice from
    // a tab set again by the fill.
    clicarAba(janela()->XTab1, 0);
    item("mnuvencreceber");
    frmvencimento *j = janela();
    EXPECT_EQ(coluna(j->lstmes, QStringLiteral("Documento")), QStringList { "R" });
    EXPECT_EQ(j->lstdia->numeroLinhas(), 0);
    // A fill never switches the tab the user chose.
    EXPECT_EQ(j->XTab1->currentIndex(), 0);
}

// The month tabs windows.
class Meses : public Visoes
{
protected:
    template <class J> static J *janela() { return forms::carregado<J>(); }
    // The same entries in both ledgers; the document names each.
    static void dados()
    {
        // Registration and due dates fall in different months so that the two windows give
        // different answers. By registration in 2026, "jan", "jun", "jul" and "dez" are in months
        // 1, 6, 7 and 12; by due date "jan" is in June, "jun" and "jul" are both in July, and
        // "dez" moves to January 2027. The dates sit on the first or last day of a month to try
        // the limits.
        for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
            auto conta = [t] { return Dados().conta(t); };
            conta()
                .documento("jan")
                .data("2026/01/01")
                .vencimento("2026/06/30")
                .estatus("Pendente")
                .valor("10,00")
                .gravar();
            // The third decimal shows how totals are written: 20,004 alone reads 20,00, and with
            // July's 30,00 the sum 50,004 reads 50,00.
            conta()
                .documento("jun")
                .data("2026/06/30")
                .vencimento("2026/07/01")
                .estatus("Concluído")
                .valor("20,004")
                .gravar();
            // The small "p" matters: the totals expected below count this entry as received, not
            // as pending, so only the exact "Pendente" is pending.
            conta()
                .documento("jul")
                .data("2026/07/01")
                .vencimento("2026/07/31")
                .estatus("pendente")
                .valor("30,00")
                .gravar();
            conta()
                .documento("dez")
                .data("2026/12/31")
                .vencimento("2027/01/01")
                .estatus("Pendente")
                .valor("1.000,00")
                .gravar();
            // A leap day, the last day February can have; the 2024 case expects it in that month's
            // tab.
            conta()
                .documento("bissexto")
                .data("2024/02/29")
                .vencimento("2024/03/01")
                .estatus("Pendente")
                .valor("5,00")
                .gravar();
            // Dated day first, so neither June case lists it nor adds its 7,00 to the totals.
            conta()
                .documento("antigo")
                .data("30/06/2026")
                .vencimento("30/06/2026")
                .estatus("Pendente")
                .valor("7,00")
                .gravar();
        }
    }
    // Picks the year and confirms it, then clicks the month's tab, as the user does.
    static void mes(frmmeses *j, int ano, int mes)
    {
        // Confirming a year goes back to January, so it must come before the month is picked.
        // Nothing is clicked when the year is already the one shown.
        if (ano != j->AnoSelecionado) {
            escolher(j->cboano, QString::number(ano));
            clicar(j->cmdverificar);
        }
        if (mes != 1) {
            j->meses->setFocus();
            // Moves only to the right, one key press per month: from January, month 7 takes six
            // presses and ends at index 6. A month to the left of the current tab is not reached,
            // so callers start from January. The months passed on the way are selected too.
            for (int i = j->meses->currentIndex(); i < mes - 1; ++i)
                QTest::keyClick(j->meses, Qt::Key_Right);
        }
    }
};

// One menu item, the year and month to pick in its window, the documents expected in order, and
// the whole text of the totals label, compared exactly, blanks included.
struct CasoMes
{
    const char *nome;
    const char *item;
    int ano, mes;
    QStringList documentos;
    const char *totais;
};

class MesDoAno : public Meses, public ::testing::WithParamInterface<CasoMes>
{
};

TEST_P(MesDoAno, ListaOMesDoAnoComSeusTotais)
{
    const CasoMes &c = GetParam();
    dados();
    item(c.item);
    const QString it = QString::fromLatin1(c.item);
    // The item's name tells which window it opens: those with "venc" list by due date. Both sides
    // are cast to the shared base because the conditional needs one type.
    frmmeses *j = it.contains(QStringLiteral("venc")) ? static_cast<frmmeses *>(janela<frmvenpormes>())
                                                      : static_cast<frmmeses *>(janela<frmpormes>());
    ASSERT_NE(j, nullptr);
    mes(j, c.ano, c.mes);
    EXPECT_EQ(j->meses->currentIndex(), c.mes - 1);
    EXPECT_EQ(coluna(j->lstlista, QStringLiteral("Documento")), c.documentos);
    EXPECT_EQ(j->lblest->text(), QString::fromUtf8(c.totais));
}

INSTANTIATE_TEST_SUITE_P(Periodos, MesDoAno,
    ::testing::Values(CasoMes { "JaneiroPagarCadastro", "mnuviscontmespagar", 2026, 1, { "jan" },
                          "1 cadastros  -  Total de despesas: 10,00  -  Total pago: 0,00  -  Total pendente: 10,00" },
        CasoMes { "JunhoPagarCadastro", "mnuviscontmespagar", 2026, 6, { "jun" },
            "1 cadastros  -  Total de despesas: 20,00  -  Total pago: 20,00  -  Total pendente: 0,00" },
        CasoMes { "JulhoReceberCadastro", "mnuviscontmesreceber", 2026, 7, { "jul" },
            "1 cadastros  -  Total de receitas: 30,00  -  Total recebido: 30,00  -  Total pendente: 0,00" },
        CasoMes { "DezembroReceberCadastro", "mnuviscontmesreceber", 2026, 12, { "dez" },
            "1 cadastros  -  Total de receitas: 1.000,00  -  Total recebido: 0,00  -  Total pendente: 1.000,00" },
        CasoMes { "FevereiroBissextoPagar", "mnuviscontmespagar", 2024, 2, { "bissexto" },
            "1 cadastros  -  Total de despesas: 5,00  -  Total pago: 0,00  -  Total pendente: 5,00" },
        CasoMes { "JunhoPagarVencimento", "mnuvisvencpagar", 2026, 6, { "jan" },
            "1 cadastros  -  Total de despesas: 10,00  -  Total pago: 0,00  -  Total pendente: 10,00" },
        CasoMes { "JulhoReceberVencimento", "mnuvisvencreceber", 2026, 7, { "jun", "jul" },
            "2 cadastros  -  Total de receitas: 50,00  -  Total recebido: 50,00  -  Total pendente: 0,00" },
        CasoMes { "MesSemContas", "mnuvisvencreceber", 2025, 5, {},
            "0 cadastros  -  Total de receitas: 0,00  -  Total recebido: 0,00  -  Total pendente: 0,00" }),
    [](const ::testing::TestParamInfo<CasoMes> &i) { return std::string(i.param.nome); });

TEST_F(Meses, OAbridorMostraOAnoCorrenteEJaneiroComOsTitulosDoTipo)
{
    dados();
    item("mnuviscontmesreceber");
    frmpormes *j = janela<frmpormes>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Visualizando contas a receber separadas por mês - ano de 2026"));
    EXPECT_EQ(j->cboano->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(j->cboano->count(), 151);
    EXPECT_EQ(j->lbltipo->text(), QStringLiteral("receber"));
    const QStringList t = LeitorLista(j->lstlista).titulos();
    EXPECT_EQ(t,
        (QStringList { "Data", "Centro de lucro", "Sub-centro", "Forma de pagamento", "Documento", "Cliente", "Venc.",
            "Valor", "Estatus", "Informações Adicionais" }));
    // Of the entries in dados(), only "jan" was registered in January 2026. The row count is
    // asserted, not just expected, because the cells of row 0 are read next.
    const LeitorLista l(j->lstlista);
    ASSERT_EQ(l.linhas(), 1);
    // The due date as stored, the amount without a currency.
    EXPECT_EQ(l.celula(0, QStringLiteral("Venc.")), QStringLiteral("2026/06/30"));
    EXPECT_EQ(l.celula(0, QStringLiteral("Valor")), QStringLiteral("10,00"));
}

TEST_F(Meses, VerificarOutroAnoVoltaAJaneiroEOTituloNomeiaOAno)
{
    dados();
    item("mnuvisvencpagar");
    frmvenpormes *j = janela<frmvenpormes>();
    // Leaves January first; otherwise the return to index 0 after confirming would prove nothing.
    mes(j, 2026, 7);
    escolher(j->cboano, QStringLiteral("2024"));
    // Picked, not confirmed: the tabs still list 2026.
    EXPECT_EQ(j->AnoSelecionado, 2026);
    clicar(j->cmdverificar);
    EXPECT_EQ(j->meses->currentIndex(), 0);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Visualizando contas a pagar separadas por mês - ano de 2024"));
    // The one entry with a 2024 due date, "bissexto", falls on 2024/03/01, so January 2024 is
    // empty.
    EXPECT_EQ(j->lstlista->numeroLinhas(), 0);
}

TEST_F(Meses, AbrirDuasVezesMostraCadaLinhaUmaVez)
{
    dados();
    item("mnuviscontmespagar");
    item("mnuviscontmespagar");
    EXPECT_EQ(coluna(janela<frmpormes>()->lstlista, QStringLiteral("Documento")), QStringList { "jan" });
}

// A month lists its entries by date and, on one date, the settled before the pending, the smaller
// amount first, as the date's index has always given them; registered out of that order too.
TEST_F(Meses, DatasIguaisNaOrdemDoCadastro)
{
    // "w" comes first by date. The other three share 10 March: "y" is settled and leads despite
    // its 5,00, then the pending "z" with 1,00 and "x" with 30,00. The totals follow: 30 + 5 + 2 +
    // 1 = 38, of which 5 paid and 33 pending.
    const struct
    {
        const char *documento, *data, *estatus, *valor;
    } linhas[] = {
        { "x", "2026/03/10", "Pendente", "30,00" },
        { "y", "2026/03/10", "Concluído", "5,00" },
        { "w", "2026/03/02", "Pendente", "2,00" },
        { "z", "2026/03/10", "Pendente", "1,00" },
    };
    for (const auto &l : linhas)
        Dados().pagar().documento(l.documento).data(l.data).estatus(l.estatus).valor(l.valor).gravar();
    item("mnuviscontmespagar");
    frmmeses *j = janela<frmpormes>();
    ASSERT_NE(j, nullptr);
    mes(j, 2026, 3);
    EXPECT_EQ(coluna(j->lstlista, QStringLiteral("Documento")), (QStringList { "w", "y", "z", "x" }));
    EXPECT_EQ(j->lblest->text(),
        QStringLiteral("4 cadastros  -  Total de despesas: 38,00  -  Total pago: 5,00  -  Total pendente: 33,00"));
}

class MesesArquivos : public Meses
{
protected:
    // Leaves the receipts window on July 2026, where "jul" is the only row, so each output can be
    // checked against one known entry.
    frmmeses *julhoDeReceitas()
    {
        dados();
        item("mnuviscontmesreceber");
        frmmeses *j = janela<frmpormes>();
        mes(j, 2026, 7);
        return j;
    }
    QString exportar(QPushButton *b, const QString &nome)
    {
        const QString caminho = QDir(pasta()).filePath(nome);
        // The path and the answer are queued before the click, as the click handler uses them and
        // the file is read back right after it.
        respondedor.arquivos.push_back(caminho);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        clicar(b);
        return lerArquivo(caminho);
    }
};

TEST_F(MesesArquivos, OsArquivosNomeiamOMesEOAno)
{
    frmmeses *j = julhoDeReceitas();
    const QStringList txt = exportar(j->cmdtxt, QStringLiteral("julho.txt")).split(QStringLiteral("\r\n"));
    ASSERT_GE(txt.size(), 5);
    EXPECT_EQ(txt.mid(0, 5),
        (QStringList { "VISUALIZANDO RECEITAS POR MÊS DE CADASTRO",
            "Relatório de Receitas com cadastro do mês de julho do ano de 2026", "",
            "Quillon o seu gerenciador financeiro!", "" }));
    EXPECT_TRUE(txt.contains(
        QStringLiteral("1 cadastros  -  Total de receitas: 30,00  -  Total recebido: 30,00  -  Total pendente: 0,00")));
    // The text file gives the totals line without this heading; the HTML and the printed page both
    // have it.
    EXPECT_FALSE(txt.contains(QStringLiteral("Estatísticas")));
    const QString html = exportar(j->cmdhtml, QStringLiteral("julho.html"));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>VISUALIZANDO RECEITAS POR MÊS DE CADASTRO</title>")));
    // The three outputs word this sentence differently: the text file has "Receitas" with a
    // capital, the HTML a small letter, and the printed page "cadastros" in the plural. One
    // expected string cannot serve them all.
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<hr>\r\nRelatório de receitas com cadastro do mês de julho do ano de 2026\r\n<br>\r\nQuillon agilizando o seu "
        "negócio!<br><br>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br><b>Estatísticas</b><hr>1 cadastros")));
}

TEST_F(MesesArquivos, OMesImpressoSeLeDeVolta)
{
    frmmeses *j = julhoDeReceitas();
    clicar(j->cmdimprimir);
    const QStringList linhas = linhasPdf(sistema::saidaPdf());
    const QString t = linhas.join(u'\n');
    EXPECT_TRUE(linhas.contains(QStringLiteral("VISUALIZANDO RECEITAS POR MÊS DE CADASTRO"))) << t.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Relatório de receitas com cadastros do mês de julho do ano de 2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("CENTRO DE LUCRO")));
    // The registration date is printed day first, while the due date below keeps its stored form,
    // year first.
    EXPECT_TRUE(t.contains(QStringLiteral("01/07/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Vencimento: 2026/07/31")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor: 30,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Forma de pagamento: Dinheiro")));
    EXPECT_TRUE(t.contains(QStringLiteral("Estatus: pendente")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Estatísticas")));
    EXPECT_TRUE(linhas.contains(QString(87, u'_')));
    // The label has two blanks on each side of the dashes; read back from the page they are
    // single.
    EXPECT_TRUE(t.contains(QStringLiteral("1 cadastros - Total de receitas: 30,00 - Total recebido: 30,00")));
}

// "Salvar em TXT", "Salvar em HTML" and "Imprimir" clicked by the user while February is read
// (the list and the totals cleared for it, the window taking the user's input): each says that the
// data are still loading and does nothing, though a file name was there to be given. Once February
// is in, its file holds it. The read is held in its thread until the three clicks are handled; the
// clicks go through the window system's queue.
TEST_F(MesesArquivos, DuranteALeituraDoMesNemSalvaNemImprime)
{
    Dados().receber().documento("fev").data("2026/02/10").estatus("Pendente").valor("7,00").gravar();
    item("mnuviscontmesreceber");
    frmmeses *j = janela<frmpormes>();
    ASSERT_NE(j, nullptr);
    // The clicks go through the window system's queue, so the window has to be on screen before
    // they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
    // Clears a PDF left by an earlier print; otherwise the check that nothing was printed could
    // fail for the wrong reason.
    QFile::remove(sistema::saidaPdf());
    const QString parcial = QDir(pasta()).filePath(QStringLiteral("parcial.txt"));
    respondedor.arquivos.push_back(parcial);
    respondedor.respostas.push_back(dlg::Resposta::Nao);

    // `lendo` goes from the reading thread to the windows' thread, `atendidos` the other way. The
    // hook waits for three handled clicks, and as the count never goes down, later reads pass
    // straight through.
    Sinal lendo, atendidos;
    CalculoAparte::definirAntesDeLer([&] {
        lendo.dar();
        atendidos.esperar(3);
    });
    // The hook refers to local variables of this test, so it has to be removed on every way out,
    // including an assertion that returns early. Declared after the signals, this guard is
    // destroyed before them.
    struct SemGancho
    {
        ~SemGancho() { CalculoAparte::definirAntesDeLer({}); }
    } semGancho;
    std::vector<int> mostradas; // the rows listed at each click
    const std::vector<QPushButton *> botoes { j->cmdtxt, j->cmdhtml, j->cmdimprimir };
    // Qt calls slots in the order they were connected, so this one runs after those the window had
    // already connected to its button: a click is counted once the window has dealt with it.
    for (QPushButton *b : botoes)
        QObject::connect(b, &QPushButton::clicked, j, [&] {
            mostradas.push_back(j->lstlista->numeroLinhas());
            atendidos.dar();
        });
    size_t enviados = 0;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        // Sends one click at a time, and none before the read has begun. After the first is sent
        // the counts are 1 and 0, so the timer waits; once it is handled they are 1 and 1 and the
        // second goes out. At three sent it stops.
        if (lendo.vezes() == 0 || enviados == botoes.size() || enviados != mostradas.size())
            return;
        QPushButton *b = botoes[enviados++];
        enfileirarClique(b, b->rect().center());
    });
    usuario.start(0);
    // The whole exchange happens inside this call: the key press starts February's read, and the
    // events handled meanwhile run the timer and the clicks.
    mes(j, 2026, 2);
    usuario.stop();
    ASSERT_FALSE(atendidos.venceu()) << "the clicks were not handled while the month was read";
    // Zero rows at each click: January's rows were already gone and February's had not come in.
    EXPECT_EQ(mostradas, (std::vector<int> { 0, 0, 0 }));
    const QString aindaCarregando = QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim "
                                                   "do carregamento para salvar, imprimir ou enviar os dados.");
    QStringList textos;
    for (const dlg::Caixa &c : respondedor.caixas)
        textos << c.texto;
    EXPECT_EQ(textos, (QStringList { aindaCarregando, aindaCarregando, aindaCarregando }));
    EXPECT_TRUE(respondedor.pedidos.empty()) << "no file asked for";
    EXPECT_FALSE(QFile::exists(parcial)) << "nothing written";
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf())) << "nothing printed";
    EXPECT_EQ(coluna(j->lstlista, QStringLiteral("Documento")), QStringList { "fev" });

    // The path and the answer queued before were never used. Left in place, parcial.txt would be
    // the first path given to the export below, and fevereiro.txt would not be written.
    respondedor.caixas.clear();
    respondedor.arquivos.clear();
    respondedor.respostas.clear();
    const QString txt = exportar(j->cmdtxt, QStringLiteral("fevereiro.txt"));
    // The test set only the document, date, status and amount; the other cells, such as the due
    // date 2026/12/20, are the entry builder's own values. The row of asterisks shows each
    // column's width.
    EXPECT_TRUE(txt.contains(QStringLiteral(
        "**********  ***************  **********  ******************  *********  *****************  **********  "
        "*****  ********  **********************  \r\n"
        "10/02/2026  Escritório       Material    Dinheiro            fev        Papelaria Central  2026/12/20  "
        "7,00   Pendente                          \r\n"
        "\r\n"
        "1 cadastros  -  Total de receitas: 7,00  -  Total recebido: 0,00  -  Total pendente: 7,00\r\n")))
        << txt.toStdString();
}

} // namespace
