// The "Resumo" tabs: per name the pending, settled and total entries as "count (sum)", the totals
// line, computed afresh each time the tab becomes active; the summary's export and print.
#include "centros.h"
#include "support/pdf.h"

#include "output/exportacao.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

using namespace plataforma;
using namespace nucleo;
using namespace centros;
using namespace teste;

namespace {

// The expected figures in the tests below are all worked out from the entries seeded here, so
// changing one entry means recalculating the rows and totals of several tests. Centres are matched
// by an entry's descricao, companies by its empresa, and the same payables therefore feed two
// different summaries.
class Resumo : public Registros
{
protected:
    void SetUp() override
    {
        Registros::SetUp();
        Dados d;
        // Vazio gets no entries, to show that a centre without any still has a row of zeros.
        d.centro(TipoConta::Pagar, "Aluguel").centro(TipoConta::Pagar, "Energia").centro(TipoConta::Pagar, "Vazio");
        d.centro(TipoConta::Receber, "Vendas");
        d.empresa("Matriz").empresa("Filial");
        // Entries that name no company are expected under Matriz in the company summary, so that
        // test also depends on the default the builder gives them.
        d.pagar().descricao("Aluguel").estatus("Pendente").valor(750.0).gravar();
        d.pagar().descricao("Aluguel").estatus("Pendente").valor(750.0).gravar();
        // Differs in letter case and holds its amount as text with a decimal comma. It still
        // counts for Aluguel: 750,00 + 750,00 + 10,00 = 1.510,00 in 3 pending entries.
        d.pagar().descricao("ALUGUEL").estatus("Pendente").valor("10,00").gravar();
        d.pagar().descricao("Aluguel").estatus("Concluído").valor(100.0).empresa("Filial").gravar();
        // Only "Pendente" written exactly so is pending.
        d.pagar().descricao("Energia").estatus("pendente").valor(20.0).empresa("Filial").gravar();
        // Amounts are rounded to the cent one by one: these two add nothing.
        d.pagar().descricao("Energia").estatus("Concluído").valor(0.004).empresa("Filial").gravar();
        // Added up before rounding, the two would make 0.008 and show as 0,01. Rounded singly each
        // gives 0,00, so Energia stays at 20,00 while its settled count goes up to 3.
        d.pagar().descricao("Energia").estatus("Concluído").valor(0.004).empresa("Filial").gravar();
        // Counted, adding nothing: the totals line says how many.
        d.pagar().descricao("Energia").estatus("Pendente").valor(QVariant()).empresa("Filial").gravar();
        // Text that is no number is treated like the missing amount above; together they are the
        // two unreadable values named in the totals line.
        d.pagar()
            .descricao("Energia")
            .estatus("Pendente")
            .valor(QVariant(QStringLiteral("abc")))
            .empresa("Filial")
            .gravar();
        // No registered centre: in no row and not in the totals.
        d.pagar().descricao("Outro").estatus("Pendente").valor(999.0).gravar();
        // The text uses a dot for thousands and a comma for decimals, and must be read as 1234.56.
        d.receber().descricao("Vendas").estatus("Pendente").valor("1.234,56").gravar();
        d.receber().descricao("vendas").estatus("Concluído").valor(65.44).gravar();
        // Aluguel is registered as a cost centre only, so this receivable may appear in no row or
        // total of either kind.
        d.receber().descricao("Aluguel").estatus("Pendente").valor(5000.0).gravar();
    }

    // A template because the centre and company windows are different types that both have an
    // XTab. The tests read the list as soon as this returns, so the click on tab 1 must not come
    // back before the summary is filled in.
    template <class J> J *abrirNoResumo(J *j)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        clicarAba(j->XTab, 1);
        return j;
    }
};

TEST_F(Resumo, CentrosDeCustoSomamAsDespesasDeCadaCentro)
{
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Pagar));
    const LeitorLista l(j->lstplanos);
    EXPECT_EQ(l.titulos(), (QStringList { "ID", "Centro de custo", "Pendentes", "Pagas", "Total" }));
    ASSERT_EQ(l.linhas(), 3);
    EXPECT_EQ(l.linha(0), (QStringList { "1", "Aluguel", "3 (1.510,00)", "1 (100,00)", "4 (1.610,00)" }));
    // Both pending entries are the unreadable ones, hence 2 (0,00). The entry marked pendente in
    // lower case falls among the settled ones and brings the 20,00.
    EXPECT_EQ(l.linha(1), (QStringList { "2", "Energia", "2 (0,00)", "3 (20,00)", "5 (20,00)" }));
    EXPECT_EQ(l.linha(2), (QStringList { "3", "Vazio", "0 (0,00)", "0 (0,00)", "0 (0,00)" }));
    // The totals are the sums of the rows above: 1.610,00 + 20,00 = 1.630,00 in all and 100,00 +
    // 20,00 = 120,00 paid. The 999,00 of the unregistered centre is left out.
    EXPECT_EQ(j->lblgeral->text(),
        QStringLiteral("Total de despesas: 1.630,00 - Total pago: 120,00 - Total pendente: 1.510,00 - 2 valores "
                       "ilegíveis"));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
}

TEST_F(Resumo, CentrosDeLucroSomamAsReceitas)
{
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Receber));
    const LeitorLista l(j->lstplanos);
    ASSERT_EQ(l.linhas(), 1);
    // The entry written vendas joins the row of Vendas: 1.234,56 + 65,44 = 1.300,00.
    EXPECT_EQ(l.linha(0), (QStringList { "1", "Vendas", "1 (1.234,56)", "1 (65,44)", "2 (1.300,00)" }));
    EXPECT_EQ(j->lblgeral->text(),
        QStringLiteral("Total de receitas: 1.300,00 - Total recebido: 65,44 - Total pendente: 1.234,56"));
}

TEST_F(Resumo, EmpresasSomamSoAsDespesas)
{
    frmempresa *j = abrirNoResumo(AbrirEmpresas());
    const LeitorLista l(j->lstplanos);
    EXPECT_EQ(l.titulos(), (QStringList { "ID", "Empresa", "Pendentes", "Pagas", "Total" }));
    ASSERT_EQ(l.linhas(), 2);
    EXPECT_EQ(l.linha(0), (QStringList { "1", "Filial", "2 (0,00)", "4 (120,00)", "6 (120,00)" }));
    // Here the 999,00 does count, since the entry's company is registered even though its centre
    // is not: 750,00 + 750,00 + 10,00 + 999,00 = 2.509,00. No receivable is added in.
    EXPECT_EQ(l.linha(1), (QStringList { "2", "Matriz", "4 (2.509,00)", "0 (0,00)", "4 (2.509,00)" }));
    EXPECT_EQ(j->lblgeral->text(),
        QStringLiteral("Total de despesas: 2.629,00 - Total pago: 120,00 - Total pendente: 2.509,00 - 2 valores "
                       "ilegíveis"));
}

TEST_F(Resumo, CadaVoltaAoResumoCalculaDeNovo)
{
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Pagar));
    // The summary is computed when its tab becomes active, so the test has to leave the tab before
    // it can come back to it.
    clicarAba(j->XTab, 0);
    Dados().pagar().descricao("Vazio").estatus("Pendente").valor(5.0).gravar();
    EXPECT_EQ(LeitorLista(j->lstplanos).linha(2), (QStringList { "3", "Vazio", "0 (0,00)", "0 (0,00)", "0 (0,00)" }))
        << "tab 0 leaves the summary as it was";
    clicarAba(j->XTab, 1);
    EXPECT_EQ(LeitorLista(j->lstplanos).linha(2), (QStringList { "3", "Vazio", "1 (5,00)", "0 (0,00)", "1 (5,00)" }));
    // The new 5,00 is pending, so it raises the total from 1.630,00 to 1.635,00 and the pending
    // sum from 1.510,00 to 1.515,00; the paid sum stays.
    EXPECT_EQ(j->lblgeral->text(),
        QStringLiteral("Total de despesas: 1.635,00 - Total pago: 120,00 - Total pendente: 1.515,00 - 2 valores "
                       "ilegíveis"));
}

TEST_F(Resumo, SemCentroAvisaEDeixaAListaVazia)
{
    // Vendas is the only profit centre, so this empties the registry while the receivables remain.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM pcontareceber"));
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Receber));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um centro de "
                       "lucro clique no menu principal e depois em centro de lucro."));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Plano de conta"));
    EXPECT_EQ(LeitorLista(j->lstplanos).linhas(), 0);
}

TEST_F(Resumo, FalhaDoBancoEAvisadaSemMostrarZeros)
{
    frmcentro *j = AbrirCentros(TipoConta::Pagar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
    // Renamed after the window is open, so that what fails is the summary's own read and not the
    // opening of the window.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE pagar RENAME TO pagar_velho"));
    clicarAba(j->XTab, 1);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Only the opening words are compared, since the rest is the database's own message.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    // Rows or totals of zero would pass for a real result, so after a failure both the list and
    // the totals line must be empty.
    EXPECT_EQ(LeitorLista(j->lstplanos).linhas(), 0);
    EXPECT_EQ(j->lblgeral->text(), QString());
}

TEST_F(Resumo, ExportacaoTxtEscreveATabelaEOsTotaisDaTela)
{
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Pagar));
    const QString arquivo = pasta() + QStringLiteral("/resumo.txt");
    // The path and the answer are queued before the click because the dialogs are answered while
    // it is being handled.
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicar(j->cmdtxt);

    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar resumo em txt"));
    QFile f(arquivo);
    // Opened without the Text flag, so the line ends are not translated and the \r\n checks below
    // see the bytes of the file.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Resumo de centro de custo\r\n"))) << texto.left(80).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Quillon o seu gerenciador financeiro!\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("3 (1.510,00)")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Total de despesas: 1.630,00 - Total pago: 120,00 - Total pendente: 1.510,00 - 2 "
                                      "valores ilegíveis\r\n")));
}

TEST_F(Resumo, ExportacoesDasEmpresasTrazemSeusTextosFixos)
{
    // Neither value occurs in the fixed texts, so finding or missing it in a file shows whether
    // the settings were used: the text file takes the name but not the site, and the HTML file
    // does without the name.
    cfg::gravar(saida::SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Outro Nome"));
    cfg::gravar(saida::SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://exemplo.com.br"));
    frmempresa *j = abrirNoResumo(AbrirEmpresas());
    const QString txt = pasta() + QStringLiteral("/empresas.txt");
    const QString html = pasta() + QStringLiteral("/empresas.html");
    // The responder hands these out in order, so the clicks below must come in the same order:
    // text first, then HTML.
    respondedor.arquivos = { txt, html };
    respondedor.respostas = { dlg::Resposta::Nao, dlg::Resposta::Nao };
    clicar(j->cmdtxt);
    clicar(j->cmdhtml);

    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(t.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.at(0), QStringLiteral("Resumo de empresa"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Quillon organizando a sua vida financeira!")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Outro Nome")));
    // The last line is the fixed text, not the site of the settings.
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("Quillon - todos os direitos reservados"));

    QFile h(html);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(h.readAll());
    EXPECT_TRUE(pagina.contains(QStringLiteral("<title>RESUMO DE EMPRESA</title>")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("<b>Quillon</b><br>")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Outro Nome")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Filial")));
}

TEST_F(Resumo, ImpressaoListaCadaCentroComSeusRotulos)
{
    frmempresa *j = abrirNoResumo(AbrirEmpresas());
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();

    // The rules run past the page's edge, where pdftotext joins them to the next line.
    QString texto = textoPdf(sistema::saidaPdf());
    // Only runs of 20 or more dashes or underscores are cut out, so the single dashes between the
    // totals survive.
    texto.replace(QRegularExpression(QStringLiteral("[-_]{20,}")), QStringLiteral("\n"));
    QStringList linhas = texto.split(u'\n', Qt::SkipEmptyParts);
    for (QString &l : linhas)
        l = l.trimmed();
    // Lines made of blanks pass SkipEmptyParts and become empty only when trimmed, so they are
    // removed afterwards.
    linhas.removeAll(QString());
    // The printout calls the settled entries Concluídas, where the list on screen has the heading
    // Pagas.
    const QStringList esperado { "Resumo de empresa", "Empresa: Filial", "Pendentes: 2 (0,00)",
        "Concluídas: 4 (120,00)", "Total: 6 (120,00)", "Empresa: Matriz", "Pendentes: 4 (2.509,00)",
        "Concluídas: 0 (0,00)", "Total: 4 (2.509,00)",
        "Total de despesas: 2.629,00 - Total pago: 120,00 - Total pendente: 2.509,00 - 2 valores ilegíveis" };
    // Keeps just the expected lines, in the order found and with repeats. A line that is missing,
    // doubled or out of place fails the comparison, while other text on the page is ignored.
    QStringList achado;
    for (const QString &l : linhas)
        if (esperado.contains(l))
            achado << l;
    EXPECT_EQ(achado, esperado) << linhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Quillon")));
}

// The files of the cost centres' and the companies' summaries, byte for byte: the table as the
// list shows it, its totals line, the tab's fixed texts and the report identity of the settings.
class ArquivosDoResumo : public Resumo
{
protected:
    void SetUp() override
    {
        // The added centre sorts between Energia and Vazio, so it takes ID 3 and Vazio moves to 4.
        // Its 12,34 is pending and turns 1.630,00 into 1.642,34 and 1.510,00 into 1.522,34.
        Resumo::SetUp();
        // A name the HTML file escapes.
        Dados()
            .centro(TipoConta::Pagar, "P&D <novo>")
            .pagar()
            .descricao("P&D <novo>")
            .estatus("Pendente")
            .valor("12,34")
            .gravar();
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Padaria Pão & Cia"));
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://padaria.exemplo/"));
    }

    // Queues one path and one answer, then returns the raw bytes of the file. If none was written,
    // the marker text makes the caller's comparison fail with a readable reason.
    QByteArray exportar(QPushButton *botao, const QString &nome)
    {
        const QString arquivo = pasta() + u'/' + nome;
        respondedor.arquivos.push_back(arquivo);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        clicar(botao);
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return "<sem arquivo>";
        return f.readAll();
    }
};

// Each column is as wide as its longest cell or heading plus two blanks, the last one included:
// Centro de custo gives 15 asterisks. The name P&D <novo> stands unescaped here. The Gerado line
// is a literal, so the test needs the program's clock held at that moment.
TEST_F(ArquivosDoResumo, TxtDosCentrosDeCustoByteAByte)
{
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Pagar));
    EXPECT_EQ(exportar(j->cmdtxt, QStringLiteral("resumo.txt")).toStdString(),
        "Resumo de centro de custo\r\n"
        "__________________________________________________________________________________________"
        "________________________\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "\r\n"
        "ID  Centro de custo  Pendentes     Pagas       Total         \r\n"
        "**  ***************  ************  **********  ************  \r\n"
        "1   Aluguel          3 (1.510,00)  1 (100,00)  4 (1.610,00)  \r\n"
        "2   Energia          2 (0,00)      3 (20,00)   5 (20,00)     \r\n"
        "3   P&D <novo>       1 (12,34)     0 (0,00)    1 (12,34)     \r\n"
        "4   Vazio            0 (0,00)      0 (0,00)    0 (0,00)      \r\n"
        "\r\n"
        "Total de despesas: 1.642,34 - Total pago: 120,00 - Total pendente: 1.522,34 - 2 valores ilegíveis\r\n"
        "\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
        "\r\n"
        "Padaria Pão & Cia\r\n"
        "\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "https://padaria.exemplo/\r\n");
}

// Markup characters are escaped in the table cell and in the report name alike, and the site
// appears both as the link's target and as its text. Spacing, letter case and order of the tags
// are part of the comparison, so any change to the page's template has to be made here too.
TEST_F(ArquivosDoResumo, HtmlDosCentrosDeCustoByteAByte)
{
    frmcentro *j = abrirNoResumo(AbrirCentros(TipoConta::Pagar));
    EXPECT_EQ(exportar(j->cmdhtml, QStringLiteral("resumo.html")).toStdString(),
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset='utf-8'>\r\n"
        "<title>RESUMO DE CENTRO DE CUSTO</title>\r\n"
        "<b><p><font face='Arial, sans-serif'><center>RESUMO DE CENTRO DE CUSTO</b><hr>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "</center></font><br>\r\n"
        "<table border='2' align='center'>\r\n"
        "\r\n"
        "<tr>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>ID</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Centro de custo</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Pendentes</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Pagas</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Total</th>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>1&nbsp;</td>\r\n"
        "<td nowrap>Aluguel&nbsp;</td>\r\n"
        "<td nowrap>3 (1.510,00)&nbsp;</td>\r\n"
        "<td nowrap>1 (100,00)&nbsp;</td>\r\n"
        "<td nowrap>4 (1.610,00)&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>2&nbsp;</td>\r\n"
        "<td nowrap>Energia&nbsp;</td>\r\n"
        "<td nowrap>2 (0,00)&nbsp;</td>\r\n"
        "<td nowrap>3 (20,00)&nbsp;</td>\r\n"
        "<td nowrap>5 (20,00)&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>3&nbsp;</td>\r\n"
        "<td nowrap>P&amp;D &lt;novo&gt;&nbsp;</td>\r\n"
        "<td nowrap>1 (12,34)&nbsp;</td>\r\n"
        "<td nowrap>0 (0,00)&nbsp;</td>\r\n"
        "<td nowrap>1 (12,34)&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>4&nbsp;</td>\r\n"
        "<td nowrap>Vazio&nbsp;</td>\r\n"
        "<td nowrap>0 (0,00)&nbsp;</td>\r\n"
        "<td nowrap>0 (0,00)&nbsp;</td>\r\n"
        "<td nowrap>0 (0,00)&nbsp;</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n"
        "<BR><p><font face='Arial, sans-serif'><center>\r\n"
        "Total de despesas: 1.642,34 - Total pago: 120,00 - Total pendente: 1.522,34 - 2 valores ilegíveis<hr><br>\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
        "<br>\r\n"
        "<b>Padaria Pão &amp; Cia</b><br>\r\n"
        "<br>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "<p><a href='https://padaria.exemplo/'>https://padaria.exemplo/</a></p><br>\r\n"
        "</center></font></p>\r\n");
}

// The settings supply the name, but the closing line is the fixed text and not their site, unlike
// in the cost centres' file. The added payable falls to Matriz: 2.509,00 + 12,34 = 2.521,34 in 5
// entries.
TEST_F(ArquivosDoResumo, TxtDasEmpresasByteAByte)
{
    frmempresa *j = abrirNoResumo(AbrirEmpresas());
    EXPECT_EQ(exportar(j->cmdtxt, QStringLiteral("empresas.txt")).toStdString(),
        "Resumo de empresa\r\n"
        "__________________________________________________________________________________________"
        "________________________\r\n"
        "Quillon organizando a sua vida financeira!\r\n"
        "\r\n"
        "ID  Empresa  Pendentes     Pagas       Total         \r\n"
        "**  *******  ************  **********  ************  \r\n"
        "1   Filial   2 (0,00)      4 (120,00)  6 (120,00)    \r\n"
        "2   Matriz   5 (2.521,34)  0 (0,00)    5 (2.521,34)  \r\n"
        "\r\n"
        "Total de despesas: 2.641,34 - Total pago: 120,00 - Total pendente: 2.521,34 - 2 valores ilegíveis\r\n"
        "\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
        "\r\n"
        "Padaria Pão & Cia\r\n"
        "\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "Quillon - todos os direitos reservados\r\n");
}

} // namespace
