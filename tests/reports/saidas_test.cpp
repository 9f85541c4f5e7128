// What the report view writes and prints: the TXT and HTML files of a report, word for word with
// the fixture's clock; the printed payables report read back page by page; the customer and
// supplier lists; the day, month and year reports; the reports by item.
#include "apoio.h"

#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/settings.h"
#include "platform/sistema.h"
#include "reports/frmconfrelatorio2.h"
#include "reports/geradores.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// The files of the report of March, as written with the fixture's clock (the report identity never
// saved: no site line).
const char TXT_ESPERADO[] = "RELATÓRIO - CONTAS A PAGAR\r\n"
                            "\r\n"
                            "Relatório gerado entre as datas de 01/03/2024 e 31/03/2024 - Período de 30 dias.\r\n"
                            "\r\n"
                            "Quillon o seu gerenciador financeiro!\r\n"
                            "\r\n"
                            "Data        Centro      Sub-centro  Forma de pagamento  Doc.  Fornecedor                 "
                            "Venc        Valor        Estatus    Informações  \r\n"
                            "**********  **********  **********  ******************  ****  *************************  "
                            "**********  ***********  *********  ***********  \r\n"
                            "01/03/2024  Escritório  Material    Dinheiro            NF 1  Papelaria <Central> & Cia  "
                            "20/03/2024  R$ 100,00    Concluído               \r\n"
                            "15/03/2024  Transporte  Táxi        Pix                 NF 2  Rápido                     "
                            "31/03/2024  R$ 1.234,50  Pendente   urgente      \r\n"
                            "\r\n"
                            "Total de cadastros no período: 2 (entre 01/03/2024 e 31/03/2024)\r\n"
                            "Total de despesas: 1.334,50 - Total pago: 100,00 - Total pendente: 1.234,50\r\n"
                            "\r\n"
                            "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
                            "\r\n"
                            "Quillon\r\n"
                            "\r\n"
                            "Quillon o seu gerenciador financeiro!\r\n"
                            "\r\n";
// The same two entries as the text file, with the differences a maintainer has to keep: the line
// under the period has other words than the closing one, <, > and & in cell text come out as
// entities, and each cell ends in &nbsp;, so the empty Informações of the first entry is a cell
// holding &nbsp; alone. Adjacent literals join with nothing between them, so the statistics split
// over two source lines are one line of the file.
const char HTML_ESPERADO[]
    = "<html>\r\n"
      "<head>\r\n"
      "<meta charset='utf-8'>\r\n"
      "<title>RELATÓRIO - CONTAS A PAGAR</title>\r\n"
      "<p><font face='Arial, sans-serif'>\r\n"
      "<center><b>RELATÓRIO - CONTAS A PAGAR</b>\r\n"
      "<hr>\r\n"
      "Relatório gerado entre as datas de 01/03/2024 e 31/03/2024 - Período de 30 dias.\r\n"
      "<br>\r\n"
      "Quillon agilizando o seu negócio!<br><br>\r\n"
      "</center></font></p>\r\n"
      "<table border='2' align='center'>\r\n"
      "\r\n"
      "<tr>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Data</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Centro</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Sub-centro</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Forma de pagamento</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Doc.</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Fornecedor</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Venc</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Valor</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Estatus</th>\r\n"
      "<TH nowrap bgcolor='#FFFFCC'>Informações</th>\r\n"
      "</tr>\r\n"
      "<tr>\r\n"
      "<td nowrap>01/03/2024&nbsp;</td>\r\n"
      "<td nowrap>Escritório&nbsp;</td>\r\n"
      "<td nowrap>Material&nbsp;</td>\r\n"
      "<td nowrap>Dinheiro&nbsp;</td>\r\n"
      "<td nowrap>NF 1&nbsp;</td>\r\n"
      "<td nowrap>Papelaria &lt;Central&gt; &amp; Cia&nbsp;</td>\r\n"
      "<td nowrap>20/03/2024&nbsp;</td>\r\n"
      "<td nowrap>R$ 100,00&nbsp;</td>\r\n"
      "<td nowrap>Concluído&nbsp;</td>\r\n"
      "<td nowrap>&nbsp;</td>\r\n"
      "</tr>\r\n"
      "<tr>\r\n"
      "<td nowrap>15/03/2024&nbsp;</td>\r\n"
      "<td nowrap>Transporte&nbsp;</td>\r\n"
      "<td nowrap>Táxi&nbsp;</td>\r\n"
      "<td nowrap>Pix&nbsp;</td>\r\n"
      "<td nowrap>NF 2&nbsp;</td>\r\n"
      "<td nowrap>Rápido&nbsp;</td>\r\n"
      "<td nowrap>31/03/2024&nbsp;</td>\r\n"
      "<td nowrap>R$ 1.234,50&nbsp;</td>\r\n"
      "<td nowrap>Pendente&nbsp;</td>\r\n"
      "<td nowrap>urgente&nbsp;</td>\r\n"
      "</tr>\r\n"
      "</table>\r\n"
      "<p><font face='Arial, sans-serif'><center>\r\n"
      "<br><b>Estatísticas</b><hr>Total de cadastros no período: 2 (entre 01/03/2024 e 31/03/2024)<br>Total de "
      "despesas: 1.334,50 - Total pago: 100,00 - Total pendente: 1.234,50<hr><br>\r\n"
      "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
      "<br>\r\n"
      "<b>Quillon</b><br>\r\n"
      "<br>\r\n"
      "Quillon o seu gerenciador financeiro!<br>\r\n"
      "</center></font></p>\r\n";

// Opened without the text flag, so the \r\n pairs arrive untranslated on every platform and can be
// compared as they were written. A file that cannot be opened gives a marker text instead of an
// empty string, so the failed comparison shows that the export wrote nothing readable.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(sem arquivo)");
    return QString::fromUtf8(f.readAll());
}

// Fixture for the tests of this page: it adds to the base a ready-made report of March and the
// steps to export a report to a file.
class Saidas : public Relatorios
{
protected:
    // Two payables of March 2024, one of them pending, shown by the on-screen report of March.
    frmrelatorio *relatorioDeMarco()
    {
        // The values are picked for the exporters: markup characters in a name, accents, an empty
        // informacoes, an amount with a thousands separator and one entry of each status. Both
        // expected files spell these entries out, so a change here has to be carried into both.
        Dados d;
        d.fornecedor(QStringLiteral("Papelaria <Central> & Cia"));
        d.pagar()
            .data("2024/03/01")
            .descricao("Escritório")
            .subcentro("Material")
            .pagamento("Dinheiro")
            .documento("NF 1")
            .contraparte("Papelaria <Central> & Cia")
            .vencimento("2024/03/20")
            .valor(100.0)
            .estatus("Concluído")
            .informacoes("")
            .gravar();
        // This counterpart is not registered as a supplier here, unlike the first one, and the
        // report is still expected to show the name stored in the entry.
        d.pagar()
            .data("2024/03/15")
            .descricao("Transporte")
            .subcentro("Táxi")
            .pagamento("Pix")
            .documento("NF 2")
            .contraparte("Rápido")
            .vencimento("2024/03/31")
            .valor(1234.5)
            .estatus("Pendente")
            .informacoes("urgente")
            .gravar();
        // The date filter is ticked before the dates are typed, then the on-screen button builds
        // the view. The period line of the files counts the difference between the two dates, so
        // 01/03 to 31/03 reads as 30 days although both end days are searched. The result can be
        // null, which is why the callers assert on it first.
        PainelRelatorio *p = abrir(PainelTipo::Pagar);
        clicar(p->chkdata);
        digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
        digitar(p->cbodata2->editor(), QStringLiteral("31/03/2024"));
        clicar(p->cmdnatela);
        return vista();
    }
    // Clicks an export button with the dialogs' answers already queued, and returns the path the
    // file should have.
    QString exportar(QPushButton *botao, const QString &nome)
    {
        const QString caminho = pasta() + u'/' + nome;
        // The answers must be in place before the click, because the dialogs open while it is
        // being handled: first the path for the save dialog, then Não for the question whether to
        // open the file now. Without the second, the test would have no prepared reply to that
        // question.
        respondedor.arquivos.push_back(caminho);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        // Only the message boxes are cleared, so that the caller sees just those of this export.
        // The save requests in pedidos are kept, and a test that counts them counts every export
        // it has made.
        respondedor.caixas.clear();
        clicar(botao);
        return caminho;
    }
};

// Covers the whole dialogue of the text export, from the title of the save dialog to the question
// after saving, and then the content of the file.
TEST_F(Saidas, TxtDoRelatorioDeContas)
{
    frmrelatorio *v = relatorioDeMarco();
    ASSERT_NE(v, nullptr);
    const QString caminho = exportar(v->cmdtxt, QStringLiteral("contas.txt"));
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar relatório em txt"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
    // The comparison includes the padding. Each column is as wide as its longest cell or heading,
    // with two spaces after it: the 25 characters of "Papelaria <Central> & Cia" set the supplier
    // column, while the payment column takes its 18 from its heading.
    EXPECT_EQ(lerArquivo(caminho), QString::fromUtf8(TXT_ESPERADO));
}

// Starts from the same report as the text test, so a difference between the two files can only
// come from the exporter.
TEST_F(Saidas, HtmlDoRelatorioDeContas)
{
    frmrelatorio *v = relatorioDeMarco();
    ASSERT_NE(v, nullptr);
    const QString caminho = exportar(v->cmdhtml, QStringLiteral("contas.html"));
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar relatório em html"));
    EXPECT_EQ(lerArquivo(caminho), QString::fromUtf8(HTML_ESPERADO));
}

} // namespace

namespace {

// The printed payables report: forty entries over several pages, each page with its page line,
// the statistics and the footer once, after the last entry.
TEST_F(Saidas, RelatorioDeContasImpresso)
{
    // The day is 1 + i % 28, so it stays between 1 and 28 and each entry falls in March: i = 1
    // gives day 2, i = 28 gives day 1, i = 40 gives day 13. The amounts alternate, twenty of 10,00
    // and twenty of 2,50, which makes 250,00. Multiples of four are pending, ten entries, all even
    // and so of 2,50: 25,00 pending and 225,00 paid.
    Dados d;
    for (int i = 1; i <= 40; ++i)
        d.pagar()
            .data(QDate(2024, 3, 1 + i % 28))
            .descricao("Escritório")
            .pagamento("Pix")
            .contraparte("Papelaria Central")
            .documento(QStringLiteral("NF %1").arg(i))
            .vencimento("2024/04/10")
            .valor(i % 2 ? 10.0 : 2.5)
            .estatus(i % 4 == 0 ? "Pendente" : "Concluído")
            .gravar();
    // An entry before the period, with a document name no other entry has, so that its absence
    // from the pages proves the date filter reached the print.
    d.pagar().data("2023/12/31").documento("FORA").gravar();
    PainelRelatorio *p = abrir(PainelTipo::Pagar);
    clicar(p->chkdata);
    digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/03/2024"));
    clicar(p->opcoesOrdem[6]); // "Valor"
    // Cleared just before the print, so that a box left by the set-up is not taken for an error of
    // the printer.
    respondedor.caixas.clear();
    clicar(p->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty())
        << (respondedor.caixas.empty() ? std::string() : respondedor.caixas[0].texto.toStdString());
    EXPECT_EQ(dialogo(), nullptr) << "a report printed closes the set-up";
    EXPECT_EQ(vista(), nullptr) << "the print does not go through the report view";

    // The print went to a PDF file, which is read back as one text per page. At least two pages
    // are required, or the checks on page breaks below would prove nothing.
    const QStringList paginas = paginasDoPdf(sistema::saidaPdf());
    ASSERT_GE(paginas.size(), 2);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        const QString &pg = paginas[i];
        EXPECT_TRUE(pg.contains(QStringLiteral("QUILLON - PÁGINA: ") + QString::number(i + 1)))
            << i << pg.toStdString();
        // Comparing the two conditions checks both directions at once: the statistics must be on
        // the last page and must be missing from each page before it.
        EXPECT_EQ(pg.contains(QStringLiteral("Estatísticas")), i + 1 == paginas.size()) << i;
    }
    EXPECT_TRUE(paginas.front().contains(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR (DESPESAS)")));
    EXPECT_TRUE(paginas.front().contains(QStringLiteral("Relatório gerado entre as datas de 01/03/2024")));
    EXPECT_TRUE(paginas.front().contains(QStringLiteral("DATA CENTRO CUSTO DOC. FORNECEDOR")));
    // The pages are joined in order, so that counts and positions hold across page breaks: forty
    // documents in total, wherever the breaks fall.
    const QString todas = paginas.join(u' ');
    EXPECT_EQ(todas.count(QStringLiteral("Documento: NF ")), 40);
    EXPECT_FALSE(todas.contains(QStringLiteral("FORA")));
    // Ordered by amount: every 2,50 before every 10,00.
    EXPECT_LT(todas.lastIndexOf(QStringLiteral("Valor: R$ 2,50")), todas.indexOf(QStringLiteral("Valor: R$ 10,00")));
    EXPECT_TRUE(
        paginas.back().contains(QStringLiteral("Total de cadastros no período: 40 (entre 01/03/2024 e 31/03/2024)")));
    EXPECT_TRUE(paginas.back().contains(
        QStringLiteral("Total de despesas: 250,00 - Total pago: 225,00 - Total pendente: 25,00")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00")));
}

// The printed receivables' totals are the plain numbers: no grouping, no trailing zero decimals.
TEST(ValorSimples, SemSeparadorNemZerosFinais)
{
    // The input is in ten-thousandths: 17'507'500 is 1750,75, and 2'507'000 is 250,7 with its last
    // zero dropped. Zero must still give one digit. The last case is beyond 32 bits, hence the
    // qint64.
    const struct
    {
        qint64 dezMilesimos;
        const char *texto;
    } casos[] = { { 17'507'500, "1750,75" }, { 15'000'000, "1500" }, { 2'507'000, "250,7" }, { 0, "0" },
        { 12'345'670'100, "1234567,01" } };
    for (const auto &c : casos)
        EXPECT_EQ(valorSimples(SomaDinheiro(Dinheiro::deDezMilesimos(c.dezMilesimos))), QString::fromLatin1(c.texto))
            << c.texto;
}

// Nothing matches: the print's own message, and nothing printed.
TEST_F(Saidas, ImpressoSemResultados)
{
    // No entry is recorded and no date filter is ticked, so it is the empty search itself that
    // stops the print.
    PainelRelatorio *p = abrir(PainelTipo::Receber);
    clicar(p->cmdimprimir);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("A pesquisa não retornou resultados, verifique se existem "
                       "realmente cadastros entre as datas definidas"));
    // The message must come before any output is begun, since not even an empty PDF may exist. The
    // set-up stays open for another try, whereas a successful print closes it.
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf()));
    EXPECT_NE(dialogo(), nullptr);
}

// ---- the registry lists ----

TEST_F(Saidas, ListaDeClientes)
{
    // The two clients differ where the list converts values. A date stored as year/month/day is
    // shown as day/month/year, while text that is no date passes unchanged. Only the lower-case
    // "f" gives Pessoa Física; "F" gives Pessoa Jurídica.
    Dados d;
    d.cliente(FichaContato { .nome = QStringLiteral("Ana Souza"),
        .nascimento = QStringLiteral("1980/05/17"),
        .tel = QStringLiteral("13010-000"),
        .tel2 = QStringLiteral("(19) 3333-4444"),
        .tipo = QStringLiteral("f") });
    d.cliente(FichaContato {
        .nome = QStringLiteral("Bar do Zé"), .nascimento = QStringLiteral("sem data"), .tipo = QStringLiteral("F") });
    RelatorioClientes();
    frmrelatorio *v = vista();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Relatório de clientes"));
    EXPECT_EQ(v->lbltipo->text(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(v->listaVisivel(), v->lstclientes);
    // The list of clients has no period, so the subtitle holds a row of dots instead of dates.
    EXPECT_EQ(v->lblsubtitulo->text(), QStringLiteral("........................."));
    EXPECT_EQ(
        v->lblgeral->text(), QStringLiteral("Total de clientes cadastrados: 2 clientes cadastrados no banco de dados"));
    const LeitorLista l(v->lstclientes);
    EXPECT_EQ(l.titulos().mid(0, 4), (QStringList { "ID", "Nome do cliente", "Tipo de cliente", "CPF/CNPJ" }));
    EXPECT_EQ(l.coluna(QStringLiteral("Tipo de cliente")), (QStringList { "Pessoa Física", "Pessoa Jurídica" }));
    EXPECT_EQ(l.coluna(QStringLiteral("Nascimento")), (QStringList { "17/05/1980", "sem data" }));
    // The value given as tel appears under CEP and that of tel2 under Telefone: the columns do not
    // follow the names of the fields.
    EXPECT_EQ(l.celula(0, QStringLiteral("CEP")), QStringLiteral("13010-000"));
    EXPECT_EQ(l.celula(0, QStringLiteral("Telefone")), QStringLiteral("(19) 3333-4444"));
    // Run again while the view is open: the rows once, not twice.
    RelatorioClientes();
    // v was taken before the second run, so this also relies on that run filling the view already
    // open instead of replacing it.
    EXPECT_EQ(v->lstclientes->numeroLinhas(), 2);
}

// With both registries empty, each call shows one box and opens no view. The boxes are kept in the
// order of the calls, and their titles differ: Info for clients, Erro for suppliers.
TEST_F(Saidas, RegistrosVaziosSoAvisam)
{
    RelatorioClientes();
    RelatorioFornecedores();
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Nenhum cliente cadastrado!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
    EXPECT_EQ(respondedor.caixas[1].texto,
        QStringLiteral("Nenhum fornecedor cadastrado, utilize o menu principal para cadastrar um fornecedor!"));
    EXPECT_EQ(respondedor.caixas[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(vista(), nullptr);
}

// ---- the day, month and year reports (the fixture's clock: 14/12/2026 10:30:00) ----

struct CasoPeriodo
{
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest requires.
    const char *nome;
    PeriodoRelatorio periodo;
    TipoConta tipo;
    const char *ordem; // the "Ordem" setting; nullptr: never saved
    // The expected Doc. column, compared row by row, so it fixes the order as well as the
    // selection.
    QStringList documentos;
    const char *legenda;
    const char *subtitulo;
    const char *totais;
};

// Joins the fixture with the parameter, so each case starts from its own set-up and records its
// own entries.
class RelatorioDoPeriodoTeste : public Saidas, public ::testing::WithParamInterface<CasoPeriodo>
{
};

TEST_P(RelatorioDoPeriodoTeste, ListaOPeriodo)
{
    // Payables and receivables get the same entries with a P or R before the document, so a row
    // from the wrong table shows by its letter. The dates sit on the edges: today, yesterday, the
    // first day of the month, the first day of the year, and the same day one year earlier, which
    // no case may list.
    const CasoPeriodo &c = GetParam();
    Dados d;
    for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
        const QString x = t == TipoConta::Pagar ? QStringLiteral("P") : QStringLiteral("R");
        d.conta(t).data("2026/12/13").documento(x + "ontem").valor(1.0).estatus("Pendente").gravar();
        // Two amounts of 10.004 make 20.008, which would round to 20,01; the day's total is
        // expected as 20,00, so the fraction below a cent must not build up in the sum.
        d.conta(t).data("2026/12/14").documento(x + "hoje").valor(10.004).estatus("Pendente").gravar();
        // The status differs from the entry above only in its first letter, and it counts as paid:
        // the day has 10,00 paid and 10,00 pending.
        d.conta(t).data("2026/12/14").documento(x + "hoje2").valor(10.004).estatus("pendente").gravar();
        d.conta(t).data("2026/12/01").documento(x + "dia1").valor(100.0).estatus("Concluído").gravar();
        d.conta(t).data("2026/01/01").documento(x + "janeiro").valor(1000.0).estatus("Concluído").gravar();
        d.conta(t).data("2025/12/14").documento(x + "anopassado").valor(5.0).estatus("Concluído").gravar();
    }
    // The order has to be saved before the report is built. With nullptr nothing is written, and
    // those cases expect the oldest date first.
    if (c.ordem)
        (void)cfg::gravar(QStringLiteral("Configurações"), QStringLiteral("Ordem"), QString::fromLatin1(c.ordem));
    RelatorioDoPeriodo(c.periodo, c.tipo);
    frmrelatorio *v = vista();
    ASSERT_NE(v, nullptr);
    ListaRelatorio *lista = c.tipo == TipoConta::Pagar ? v->lstpagar : v->lstreceber;
    EXPECT_EQ(LeitorLista(lista).coluna(QStringLiteral("Doc.")), c.documentos);
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.legenda));
    EXPECT_EQ(v->lblsubtitulo->text(), QString::fromUtf8(c.subtitulo));
    EXPECT_EQ(v->lblgeral->text(), QString::fromUtf8(c.totais));
}

// In December the receivables are 1 + 10 + 10 + 100 = 121, of which 1 + 10 are pending; the year
// adds the 1.000 of January to reach 1.121. In the descending case hoje still comes before hoje2:
// only the dates are reversed, and entries of one day keep the order in which they were recorded.
const CasoPeriodo CasosPeriodo[] = {
    { "dia_despesas", PeriodoRelatorio::Dia, TipoConta::Pagar, nullptr, { "Phoje", "Phoje2" },
        "Relatório de movimento do dia (despesas)",
        "Dados cadastrados: segunda-feira, 14 de dezembro de 2026 até 10:30:00",
        "Total de cadastros (14/12/2026): 2\r\nTotal de despesas: 20,00 - Total pago: 10,00 - Total pendente: 10,00" },
    { "mes_receitas", PeriodoRelatorio::Mes, TipoConta::Receber, nullptr, { "Rdia1", "Rontem", "Rhoje", "Rhoje2" },
        "Relatório de movimento mensal (lucros)", "Dados cadastrados no mês de: dezembro de 2026 até hoje: 14/12/2026",
        "Total de cadastros no mês de (dezembro de 2026): 4\r\nTotal de receitas: 121,00 - Total recebido: 110,00 - "
        "Total pendente: 11,00" },
    { "ano_despesas_decrescente", PeriodoRelatorio::Ano, TipoConta::Pagar, "DESC",
        { "Phoje", "Phoje2", "Pontem", "Pdia1", "Pjaneiro" }, "Relatório de movimento anual (despesas)",
        "Dados cadastrados no ano de: 2026 até hoje: 14/12/2026 às 10:30:00",
        "Total de cadastros no ano de (2026): 5\r\nTotal de despesas: 1.121,00 - Total pago: 1.110,00 - Total "
        "pendente: 11,00" },
};

INSTANTIATE_TEST_SUITE_P(Casos, RelatorioDoPeriodoTeste, ::testing::ValuesIn(CasosPeriodo),
    [](const auto &i) { return std::string(i.param.nome); });

// ---- the reports by item ----

TEST_F(Saidas, RelatorioPorFornecedorEFormaDePagamento)
{
    // The names differ in one character. The apostrophe would end an SQL string if it were pasted
    // into the query as it is, so choosing D'Ávila must find exactly document A and not the
    // neighbour's B.
    Dados d;
    d.fornecedor(QStringLiteral("D'Ávila")).fornecedor(QStringLiteral("D_Ávila")).formaPagamento(QStringLiteral("Pix"));
    d.pagar().data("2024/03/02").contraparte("D'Ávila").documento("A").pagamento("Pix").valor(3.0).gravar();
    d.pagar().data("2024/03/03").contraparte("D_Ávila").documento("B").pagamento("Pix").valor(4.0).gravar();
    d.receber()
        .data("2024/03/04")
        .contraparte("Ana")
        .documento("C")
        .pagamento("Pix")
        .valor(5.0)
        .estatus("pendente")
        .gravar();
    AbrirRelatorioPorItem(ItemRelatorio::Fornecedor);
    frmconfrelatorio2 *j = forms::carregado<frmconfrelatorio2>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório de fornecedores"));
    PainelItemRelatorio *p = j->picforn;
    EXPECT_EQ(p->lista->currentText(), QStringLiteral("D_Ávila")) << "the last name listed";
    // The dates first, then the item.
    clicar(p->cmdvisualizar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("As datas que deseja filtrar devem ser definidas!"));
    digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/03/2024"));
    escolher(p->lista, QStringLiteral("D'Ávila"));
    respondedor.caixas.clear();
    clicar(p->cmdvisualizar);
    EXPECT_TRUE(respondedor.caixas.empty());
    // A successful search unloads the set-up form, so j and p must not be used after this point;
    // the second half fetches its panel again.
    EXPECT_EQ(forms::carregado<frmconfrelatorio2>(), nullptr);
    frmrelatorio *v = vista();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(LeitorLista(v->lstpagar).coluna(QStringLiteral("Doc.")), QStringList { "A" });
    EXPECT_EQ(LeitorLista(v->lstpagar).celula(0, QStringLiteral("Valor")), QStringLiteral("3,00"));
    EXPECT_EQ(v->lbltipo->text(), QStringLiteral("FORNECEDOR - DESPESAS"));
    // The entry was recorded without setting a status, and its 3,00 is expected as pending.
    EXPECT_EQ(v->lblgeral->text(),
        QStringLiteral("Total de cadastros no período: 1 (entre 01/03/2024 e 31/03/2024)\r\n"
                       "Total de despesas: 3,00 - Total pago: 0,00 - Total pendente: 3,00"));

    // The payment method of the receivables, from the receivables' pop-up item.
    AbrirRelatorioPorItem(ItemRelatorio::Pagamento, QStringLiteral("Receitas"));
    // The text passed on opening preselects the type box. The list of methods is left as it opens,
    // since Pix is the only one this test registers.
    p = forms::carregado<frmconfrelatorio2>()->picpagamento;
    EXPECT_EQ(p->cbotipo->currentText(), QStringLiteral("Receitas"));
    digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/03/2024"));
    clicar(p->cmdvisualizar);
    v = vista();
    EXPECT_EQ(v->listaVisivel(), v->lstreceber);
    EXPECT_EQ(LeitorLista(v->lstreceber).coluna(QStringLiteral("Doc.")), QStringList { "C" });
    EXPECT_EQ(v->lbltipo->text(), QStringLiteral("FORMAS DE PAGAMENTO"));
    // The receivable carries "pendente" in lower case, so its 5,00 counts as paid here too. The
    // payable of document A was also paid by Pix, but it must stay out because the type is
    // Receitas.
    EXPECT_EQ(v->lblgeral->text(),
        QStringLiteral("Total de cadastros no período: 1 (entre 01/03/2024 e 31/03/2024)\r\n"
                       "Valor total: 5,00 - Total pago: 5,00 - Total pendente: 0,00"));
}

} // namespace

namespace {

// ---- the view's caption, which the files' title repeats ----

// A supplier with no entry in a long year of another's: the table is read in its order, which asks
// for the report's view before any row comes; none came, and the search says so.
TEST_F(Saidas, PorItemSemResultadosNumaTabelaLonga)
{
    Dados d;
    d.fornecedor(QStringLiteral("Ana")).fornecedor(QStringLiteral("Bia"));
    // Each row is made from its number i by an SQL expression. Months run from 1 to 12 and days
    // from 1 to 28, so no date is invalid and all 40,000 rows fall within the year searched. They
    // all belong to Ana, which leaves Bia with none.
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, fornecedor, documento, valor, estatus"), 40'000,
        QStringLiteral("printf('2023/%02d/%02d', 1 + i % 12, 1 + i % 28), 'Ana', 'A ' || i, 1.0, 'Concluído'"));
    AbrirRelatorioPorItem(ItemRelatorio::Fornecedor);
    PainelItemRelatorio *p = forms::carregado<frmconfrelatorio2>()->picforn;
    digitar(p->cbodata1->editor(), QStringLiteral("01/01/2023"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/12/2023"));
    escolher(p->lista, QStringLiteral("Bia"));
    respondedor.caixas.clear();
    clicar(p->cmdvisualizar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A pesquisa não retornou resultados!"));
    // The view asked for ahead of the rows must not remain open once the search ends empty.
    EXPECT_EQ(vista(), nullptr) << "an empty report";
}

struct CasoLegenda
{
    const char *nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything, the fixture
    // included.
    void (*relatorio)();
    const char *legenda;
    const char *titulo; // the first line of the text file
};

class LegendaDaVista : public Saidas, public ::testing::WithParamInterface<CasoLegenda>
{
};

// The suppliers' list first names the view; the report that follows names it again.
TEST_P(LegendaDaVista, CadaRelatorioDaSuaLegendaAoTituloDoArquivo)
{
    // One receivable and one bank movement, both in March 2024, give each case a row to show; with
    // no result there would be no view to read a caption from.
    const CasoLegenda &c = GetParam();
    Dados d;
    d.fornecedor(QStringLiteral("Rápido")).cliente(QStringLiteral("Ana"));
    d.receber().data("2024/03/02").contraparte("Ana").documento("R").valor(5.0).gravar();
    d.movimento().data("2024/03/03").origem("Pix").destino("Caixa").valor(7.0).estatus("Concluído").gravar();
    RelatorioFornecedores();
    ASSERT_NE(vista(), nullptr);
    // Makes sure the view really carries the suppliers' caption, so that a report which forgot to
    // set its own would be caught below.
    ASSERT_EQ(vista()->windowTitle(), QStringLiteral("Relatório de fornecedores"));
    c.relatorio();
    frmrelatorio *v = vista();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.legenda));
    const QString caminho = exportar(v->cmdtxt, QStringLiteral("titulo.txt"));
    // Takes the text before the first line break, which is the title line of the file.
    EXPECT_EQ(lerArquivo(caminho).section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.titulo));
}

// Does the same steps as the March report of the fixture, but as a free function, because the
// table's lambdas have no fixture to call. The pending events are handled before the panel is
// fetched and filled in.
void naTela(PainelTipo tipo)
{
    AbrirConfigurarRelatorio(tipo);
    QApplication::processEvents();
    PainelRelatorio *p = forms::carregado<frmconfrelatorio>()->painel(tipo);
    clicar(p->chkdata);
    digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/03/2024"));
    clicar(p->cmdnatela);
}

// The title in the file reads as the caption in capitals, a dash and the kind of report:
// "Relatório" gives "RELATÓRIO - CONTAS A RECEBER", while "Relatório de clientes" puts its own
// words first. A caption left over from the suppliers' list would therefore spoil both checks.
const CasoLegenda CasosLegenda[] = {
    { "ContasAReceber", [] { naTela(PainelTipo::Receber); }, "Relatório", "RELATÓRIO - CONTAS A RECEBER" },
    { "MovimentoBancario", [] { naTela(PainelTipo::Movimento); }, "Relatório", "RELATÓRIO - MOVIMENTO BANCÁRIO" },
    { "PorCliente",
        [] {
            AbrirRelatorioPorItem(ItemRelatorio::Cliente);
            PainelItemRelatorio *p = forms::carregado<frmconfrelatorio2>()->piccli;
            digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
            digitar(p->cbodata2->editor(), QStringLiteral("31/03/2024"));
            escolher(p->lista, QStringLiteral("Ana"));
            clicar(p->cmdvisualizar);
        },
        "Relatório de clientes", "RELATÓRIO DE CLIENTES - CLIENTE - RECEITAS" },
};

INSTANTIATE_TEST_SUITE_P(
    Casos, LegendaDaVista, ::testing::ValuesIn(CasosLegenda), [](const auto &i) { return std::string(i.param.nome); });

} // namespace
