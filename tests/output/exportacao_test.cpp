// The export frame: the files a window writes (byte for byte, fixed clock and settings), the save
// dialog, the question after a good save, and what a bad path or a failed write does.
#include "apoio.h"
#include "support/processo.h"

#include "platform/settings.h"

#include <QDir>
#include <QProgressBar>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

// The fixed list of the golden files and its two tables.
std::unique_ptr<ListaRelatorio> listaFixa()
{
    // The cells carry accents, angle brackets, an ampersand and both kinds of quote, so one list
    // checks the HTML escaping and also that text columns are padded by characters and not by
    // UTF-8 bytes.
    return novaLista({ { "Data", 1200 }, { "Descrição", 3000 }, { "Valor", 1300, Qt::AlignRight } },
        { { "14/12/2026", "Aluguel <sala> & \"cia\"", "R$ 1.234,56" }, { "01/12/2026", "Ação d'Ávila", "R$ 10,00" } });
}

// A list long enough that its file takes several writes.
std::unique_ptr<ListaRelatorio> listaDe500()
{
    // In text each row takes 33 bytes: columns of 3, 14 and 8 characters, two spaces after each,
    // and the line end. The rows alone are 16,500 bytes, well past the 4096-byte limit used in a
    // later test.
    std::vector<QStringList> linhas;
    for (int i = 0; i < 500; ++i)
        linhas.push_back({ QString::number(i), QStringLiteral("Fornecedor %1").arg(i), QStringLiteral("R$ 10,00") });
    return novaLista({ { "N" }, { "Fornecedor" }, { "Valor" } }, linhas);
}

// A column is as wide as its longest text, with two spaces after it: 10 for the dates, 22 for the
// description, 11 for the amount. The list's right alignment is not carried over; amounts are
// padded on the right like the rest.
const char *const TabelaFixaTxt = //
    "Data        Descrição               Valor        \r\n"
    "**********  **********************  ***********  \r\n"
    "14/12/2026  Aluguel <sala> & \"cia\"  R$ 1.234,56  \r\n"
    "01/12/2026  Ação d'Ávila            R$ 10,00     \r\n";

// Compared byte for byte, so the mixed case of the TH tags matters. Data cells end in &nbsp;,
// added after the escaping (otherwise its ampersand would be escaped too); heading cells have
// none.
const char *const TabelaFixaHtml = //
    "<table border='2' align='center'>\r\n"
    "\r\n"
    "<tr>\r\n"
    "<TH nowrap bgcolor='#FFFFCC'>Data</th>\r\n"
    "<TH nowrap bgcolor='#FFFFCC'>Descrição</th>\r\n"
    "<TH nowrap bgcolor='#FFFFCC'>Valor</th>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td nowrap>14/12/2026&nbsp;</td>\r\n"
    "<td nowrap>Aluguel &lt;sala&gt; &amp; &quot;cia&quot;&nbsp;</td>\r\n"
    "<td nowrap>R$ 1.234,56&nbsp;</td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td nowrap>01/12/2026&nbsp;</td>\r\n"
    "<td nowrap>Ação d&#39;Ávila&nbsp;</td>\r\n"
    "<td nowrap>R$ 10,00&nbsp;</td>\r\n"
    "</tr>\r\n"
    "</table>\r\n";

// The format changes only the dialog's title and filter; the text that goes into the file is the
// same for both. The pattern after the bar in the filter also supplies the extension for a name
// typed without one.
QuadroExportacao quadroLista(Formato f)
{
    QuadroExportacao q;
    q.tituloDialogo = f == Formato::TXT ? QStringLiteral("Salvar lista de clientes em txt")
                                        : QStringLiteral("Salvar lista de clientes em html");
    q.filtro = f == Formato::TXT ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt")
                                 : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = QStringLiteral("LISTA DE CLIENTES");
    q.subtitulo = QStringLiteral("Exibindo todos os clientes");
    q.totais = QStringLiteral("Total: 2 clientes");
    return q;
}

// The slogan set here is the line under the heading, separate from the identity slogan in the
// foot. No dialog title or filter is set, since the tests use this frame only to build the file in
// memory.
QuadroExportacao quadroResumo()
{
    QuadroExportacao q;
    q.layout = Layout::Resumo;
    q.titulo = QStringLiteral("Resumo de formas de pagamento");
    q.cabecalho = QStringLiteral("Resumo de formas de pagamento");
    q.slogan = QStringLiteral("Quillon o seu gerenciador financeiro!");
    q.totais = QStringLiteral("Total geral: 1.244,56");
    return q;
}

// Call it before building the file. Tests that skip it expect the default name and slogan, so
// these settings must not carry over from one test to the next. The ampersand and the angle
// brackets are there for the escaping checks.
void identidadeGravada()
{
    cfg::gravar(SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Padaria Pão & Cia"));
    cfg::gravar(SecaoRelatorio, QStringLiteral("slogan"), QStringLiteral("Pão <quente>"));
    cfg::gravar(SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://padaria.exemplo/"));
}

class Exportacao : public Ambiente
{
protected:
    // Builds the file in memory, with no dialog and no disk. A null list stands for a window with
    // no visible list and passes a null table; otherwise the table lives in the local optional,
    // which outlasts the call that takes its address.
    QByteArray montar(Formato f, const QuadroExportacao &q, const ListaRelatorio *lista)
    {
        std::optional<TabelaLista> t;
        if (lista)
            t = lerLista(*lista);
        return MontarArquivo(exportador, f, q, t ? &*t : nullptr);
    }
    QString destino(const QString &nome) const { return QDir(pasta()).filePath(nome); }

    c_relatorios exportador;
};

TEST_F(Exportacao, ListaEmTxtComIdentidadePadrao)
{
    // With no site saved, the text foot still writes the site's line, left blank: that is the last
    // empty line here. In the HTML foot the site's paragraph is left out altogether.
    auto lista = listaFixa();
    EXPECT_EQ(bytes(montar(Formato::TXT, quadroLista(Formato::TXT), lista.get())),
        std::string("LISTA DE CLIENTES\r\n"
                    "\r\n"
                    "Exibindo todos os clientes\r\n"
                    "\r\n")
            + TabelaFixaTxt
            + "\r\n"
              "Total: 2 clientes\r\n"
              "\r\n"
              "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
              "\r\n"
              "Quillon\r\n"
              "\r\n"
              "Quillon o seu gerenciador financeiro!\r\n"
              "\r\n");
}

TEST_F(Exportacao, ListaEmHtmlComIdentidadePadraoSemLink)
{
    auto lista = listaFixa();
    EXPECT_EQ(bytes(montar(Formato::HTML, quadroLista(Formato::HTML), lista.get())),
        std::string("<html>\r\n"
                    "<head>\r\n"
                    "<meta charset='utf-8'>\r\n"
                    "<title>LISTA DE CLIENTES</title>\r\n"
                    "<p><font face='Arial, sans-serif'>\r\n"
                    "<center><b>LISTA DE CLIENTES</b>\r\n"
                    "<hr>\r\n"
                    "Exibindo todos os clientes\r\n"
                    "<br>\r\n"
                    "</center></font></p>\r\n")
            + TabelaFixaHtml
            + "<p><font face='Arial, sans-serif'><center>\r\n"
              "<br><b>Estatísticas</b><hr>Total: 2 clientes<hr><br>\r\n"
              "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
              "<br>\r\n"
              "<b>Quillon</b><br>\r\n"
              "<br>\r\n"
              "Quillon o seu gerenciador financeiro!<br>\r\n"
              "</center></font></p>\r\n");
}

TEST_F(Exportacao, ResumoEmTxtComIdentidadeGravada)
{
    // The saved name, slogan and site replace the defaults in the foot, while the slogan under the
    // heading still comes from the frame. The site now fills the line that is blank under the
    // default identity, and text output leaves the angle brackets unescaped.
    identidadeGravada();
    auto lista = listaFixa();
    EXPECT_EQ(bytes(montar(Formato::TXT, quadroResumo(), lista.get())),
        std::string("Resumo de formas de pagamento\r\n"
                    "__________________________________________________________________________________________"
                    "________________________\r\n"
                    "Quillon o seu gerenciador financeiro!\r\n"
                    "\r\n")
            + TabelaFixaTxt
            + "\r\n"
              "Total geral: 1.244,56\r\n"
              "\r\n"
              "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
              "\r\n"
              "Padaria Pão & Cia\r\n"
              "\r\n"
              "Pão <quente>\r\n"
              "https://padaria.exemplo/\r\n");
}

TEST_F(Exportacao, ResumoEmHtmlEscapaAIdentidadeELigaOSite)
{
    // HTML puts the title and the heading in upper case, which the text version does not. Name and
    // slogan are escaped, and the site is written twice: as the link's target and as its visible
    // text.
    identidadeGravada();
    auto lista = listaFixa();
    EXPECT_EQ(bytes(montar(Formato::HTML, quadroResumo(), lista.get())),
        std::string("<html>\r\n"
                    "<head>\r\n"
                    "<meta charset='utf-8'>\r\n"
                    "<title>RESUMO DE FORMAS DE PAGAMENTO</title>\r\n"
                    "<b><p><font face='Arial, sans-serif'><center>RESUMO DE FORMAS DE PAGAMENTO</b><hr>\r\n"
                    "Quillon o seu gerenciador financeiro!<br>\r\n"
                    "</center></font><br>\r\n")
            + TabelaFixaHtml
            + "<BR><p><font face='Arial, sans-serif'><center>\r\n"
              "Total geral: 1.244,56<hr><br>\r\n"
              "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
              "<br>\r\n"
              "<b>Padaria Pão &amp; Cia</b><br>\r\n"
              "<br>\r\n"
              "Pão &lt;quente&gt;<br>\r\n"
              "<p><a href='https://padaria.exemplo/'>https://padaria.exemplo/</a></p><br>\r\n"
              "</center></font></p>\r\n");
}

// Title and heading are given different words so the tests can tell where each goes: the text file
// shows the title, while HTML puts the title in the title tag and the heading in the body. The
// totals inherited from quadroResumo must not appear once somenteRotulos is set.
QuadroExportacao quadroRotulos()
{
    QuadroExportacao q = quadroResumo();
    q.titulo = QStringLiteral("Resumo");
    q.cabecalho = QStringLiteral("Resumo das despesas");
    q.somenteRotulos = true;
    q.rotulos = { { QStringLiteral("Despesas"), { QStringLiteral("Total: 10,00"), QStringLiteral("Pendente: 5,00") } },
        { QStringLiteral("Receitas <R&D>"), { QStringLiteral("Total: 0,00") } } };
    return q;
}

TEST_F(Exportacao, ResumoSoDeRotulosEmTxt)
{
    // Each group is its caption, its lines and one blank line, placed where the table would stand.
    // No list is passed, as labels take its place.
    EXPECT_EQ(bytes(montar(Formato::TXT, quadroRotulos(), nullptr)),
        "Resumo\r\n"
        "__________________________________________________________________________________________"
        "________________________\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "\r\n"
        "Despesas\r\n"
        "Total: 10,00\r\n"
        "Pendente: 5,00\r\n"
        "\r\n"
        "Receitas <R&D>\r\n"
        "Total: 0,00\r\n"
        "\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
        "\r\n"
        "Quillon\r\n"
        "\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "\r\n");
}

TEST_F(Exportacao, ResumoSoDeRotulosEmHtml)
{
    // The centring is closed before the groups, which are therefore set to the left, and opened
    // again for the foot. The font and paragraph tags opened in the head are closed only on the
    // last line.
    EXPECT_EQ(bytes(montar(Formato::HTML, quadroRotulos(), nullptr)),
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset='utf-8'>\r\n"
        "<title>RESUMO</title>\r\n"
        "<b><p><font face='Arial, sans-serif'><center>RESUMO DAS DESPESAS</b><hr>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "</center><br>\r\n"
        "<b>Despesas</b>\r\n"
        "<br>\r\n"
        "Total: 10,00<br>\r\n"
        "Pendente: 5,00<br>\r\n"
        "<br>\r\n"
        "<b>Receitas &lt;R&amp;D&gt;</b>\r\n"
        "<br>\r\n"
        "Total: 0,00<br>\r\n"
        "<br>\r\n"
        "<center>Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
        "<br>\r\n"
        "<b>Quillon</b><br>\r\n"
        "<br>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "</center></font></p>\r\n");
}

TEST_F(Exportacao, NomeEUltimaLinhaFixosNoLugarDaIdentidade)
{
    identidadeGravada();
    QuadroExportacao q = quadroLista(Formato::TXT);
    // Each part of the foot is replaced on its own: the fixed name wins over the saved one, the
    // slogan still comes from the settings because no fixed one is given, and the fixed site
    // displaces the saved address, leaving its line blank.
    q.nomeFixo = QStringLiteral("Quillon");
    q.siteFixo = QString();
    const std::string txt = bytes(montar(Formato::TXT, q, nullptr));
    EXPECT_TRUE(txt.ends_with("\r\nQuillon\r\n\r\nPão <quente>\r\n\r\n")) << txt;
}

TEST_F(Exportacao, ListaVaziaDaCabecaERodapeSemNadaNoMeio)
{
    auto vazia = novaLista({ { "Data" }, { "Valor" } }, {});
    // A list with columns but no rows must give the same file as no list at all, without even a
    // heading row. Two blank lines meet in the middle: one closes the head and one opens the foot.
    const std::string esperado = "LISTA DE CLIENTES\r\n"
                                 "\r\n"
                                 "Exibindo todos os clientes\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "Total: 2 clientes\r\n"
                                 "\r\n"
                                 "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
                                 "\r\n"
                                 "Quillon\r\n"
                                 "\r\n"
                                 "Quillon o seu gerenciador financeiro!\r\n"
                                 "\r\n";
    EXPECT_EQ(bytes(montar(Formato::TXT, quadroLista(Formato::TXT), vazia.get())), esperado);
    EXPECT_EQ(bytes(montar(Formato::TXT, quadroLista(Formato::TXT), nullptr)), esperado) << "no list visible";
    const std::string html = bytes(montar(Formato::HTML, quadroLista(Formato::HTML), vazia.get()));
    EXPECT_EQ(html.find("<table"), std::string::npos);
    // Finding the end of the head directly followed by the start of the foot shows that nothing
    // was written where the table would be.
    EXPECT_NE(html.find("</center></font></p>\r\n<p><font face='Arial, sans-serif'><center>\r\n"), std::string::npos);
}

TEST_F(Exportacao, TextoDeScriptApareceComoTextoSemExecutar)
{
    // Markup is planted in each place that takes outside text here: a cell, the title, the
    // subtitle and the totals.
    auto lista = novaLista({ { "Nome" } }, { { "<script>alert(document.cookie)</script>" } });
    QuadroExportacao q = quadroLista(Formato::HTML);
    q.titulo = QStringLiteral("</title><script>x()</script>");
    q.subtitulo = QStringLiteral("<img src=x onerror=y()>");
    q.totais = QStringLiteral("<b onclick='z()'>");
    const std::string html = bytes(montar(Formato::HTML, q, lista.get()));
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<b onclick"), std::string::npos);
    // The checks above would also pass if the text were dropped, so these two require it to be
    // present in escaped form, in the cell and in the title.
    EXPECT_NE(html.find("&lt;script&gt;alert(document.cookie)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("<title>&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;</title>"), std::string::npos);
}

// One saved site and the foot line it must give. The first field becomes part of the test's name,
// so it may hold letters and digits only.
struct CasoSite
{
    const char *nome;
    const char *site;
    const char *linha; // the foot's site line; empty when none is written
};

class SiteDoRodape : public Exportacao, public ::testing::WithParamInterface<CasoSite>
{
};

TEST_P(SiteDoRodape, SoEnderecoWebOuDeCorreioViraLink)
{
    cfg::gravar(SecaoRelatorio, QStringLiteral("site"), QString::fromUtf8(GetParam().site));
    const std::string html = bytes(montar(Formato::HTML, quadroLista(Formato::HTML), nullptr));
    // The expected line is held between the slogan and the closing tags, so a case with an empty
    // line also proves that no stray paragraph is written.
    const std::string fim
        = std::string("Quillon o seu gerenciador financeiro!<br>\r\n") + GetParam().linha + "</center></font></p>\r\n";
    EXPECT_TRUE(html.ends_with(fim)) << html;
}

// The http, https and mailto addresses become links; another scheme, or none, is written as plain
// escaped text. The last two cases differ by the angle brackets: with them the address is only
// text, while quotes alone still give a link, escaped as &#39; because the attribute itself stands
// in single quotes.
const CasoSite casosSite[] = {
    { "Vazio", "", "" },
    { "Https", "https://quillon.exemplo/manual",
        "<p><a href='https://quillon.exemplo/manual'>https://quillon.exemplo/manual</a></p><br>\r\n" },
    { "Http", "http://exemplo.com.br", "<p><a href='http://exemplo.com.br'>http://exemplo.com.br</a></p><br>\r\n" },
    { "Correio", "mailto:contato@exemplo.com.br",
        "<p><a href='mailto:contato@exemplo.com.br'>mailto:contato@exemplo.com.br</a></p><br>\r\n" },
    { "JavascriptSoTexto", "javascript:alert(1)", "<p>javascript:alert(1)</p><br>\r\n" },
    { "SemEsquemaSoTexto", "www.exemplo.com.br", "<p>www.exemplo.com.br</p><br>\r\n" },
    { "AspasNaoSaemDoAtributo", "http://a.exemplo/?q='x'><script>",
        "<p>http://a.exemplo/?q=&#39;x&#39;&gt;&lt;script&gt;</p><br>\r\n" },
    { "AspasEscapadasNoLink", "http://a.exemplo/?q='x'",
        "<p><a href='http://a.exemplo/?q=&#39;x&#39;'>http://a.exemplo/?q=&#39;x&#39;</a></p><br>\r\n" },
};

INSTANTIATE_TEST_SUITE_P(
    Casos, SiteDoRodape, ::testing::ValuesIn(casosSite), [](const auto &info) { return std::string(info.param.nome); });

// ---- the whole export of a window ------------------------------------------------------------------

TEST_F(Exportacao, CancelarNaoEscreveNemPergunta)
{
    auto lista = listaFixa();
    QProgressBar barra;
    barra.hide();
    exportador.Progresbar(&barra);
    // No file name has been queued in respondedor, which makes the save dialog answer as
    // cancelled. The empty result tells the caller that nothing was written.
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), QString());
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_TRUE(barra.isHidden());
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(Exportacao, SalvaPerguntaEAbreComSim)
{
    auto lista = listaFixa();
    QProgressBar barra;
    barra.hide();
    exportador.Progresbar(&barra);
    bool visivelDuranteAExportacao = false;
    // The bar is hidden both before and after the export, so its visible time can be seen only
    // from inside the call; each change of value is used as the moment to look.
    QObject::connect(&barra, &QProgressBar::valueChanged, [&] { visivelDuranteAExportacao |= !barra.isHidden(); });
    const QString arquivo = destino(QStringLiteral("clientes.html"));
    // Answers are queued before the export, since the dialogs are answered while Exportar is still
    // running: first the file name, then the reply to the question about opening it.
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Sim);

    EXPECT_EQ(Exportar(exportador, Formato::HTML, quadroLista(Formato::HTML), lista.get()), arquivo);

    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar lista de clientes em html"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos HTML(*.html)|*.html"));
    EXPECT_TRUE(respondedor.pedidos[0].salvar);
    // The dialog is offered no file name; the path the export uses is the one the dialog gives
    // back.
    EXPECT_EQ(respondedor.pedidos[0].nome, QString());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Visualizar"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
    EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    ASSERT_EQ(shell.abertos.size(), 1u);
    EXPECT_EQ(shell.abertos[0], QUrl::fromLocalFile(arquivo));
    EXPECT_TRUE(visivelDuranteAExportacao);
    EXPECT_TRUE(barra.isHidden());
    const std::string html = conteudo(arquivo);
    EXPECT_TRUE(html.starts_with("<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n")) << html;
    EXPECT_NE(html.find(TabelaFixaHtml), std::string::npos);
}

// "Sim" where no program opens the file: a message names it instead of nothing happening.
TEST_F(Exportacao, SimSemProgramaQueAbraNomeiaOArquivo)
{
    auto lista = listaFixa();
    shell.abre = false;
    const QString arquivo = destino(QStringLiteral("clientes.html"));
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    EXPECT_EQ(Exportar(exportador, Formato::HTML, quadroLista(Formato::HTML), lista.get()), arquivo);
    ASSERT_EQ(shell.abertos.size(), 1u);
    EXPECT_EQ(shell.abertos[0], QUrl::fromLocalFile(arquivo));
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[1].texto,
        QStringLiteral("Não foi possível abrir o arquivo ") + pasta()
            + QStringLiteral("/clientes.html: nenhum programa para abri-lo está configurado neste computador."));
    EXPECT_EQ(respondedor.caixas[1].titulo, QStringLiteral("Visualizar"));
    EXPECT_EQ(respondedor.caixas[1].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(respondedor.caixas[1].botoes, dlg::Botoes::Ok);
    EXPECT_NE(conteudo(arquivo).find(TabelaFixaHtml), std::string::npos);
}

TEST_F(Exportacao, ComNaoOArquivoFicaEscritoESemAbrir)
{
    auto lista = listaFixa();
    const QString arquivo = destino(QStringLiteral("clientes.txt"));
    // Two names and two answers are queued because the test exports twice with the same exporter.
    // The second run writes over the first file, and its dialog must not remember the earlier
    // name.
    respondedor.arquivos.push_back(arquivo);
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get());
    EXPECT_TRUE(shell.abertos.empty());
    EXPECT_NE(conteudo(arquivo).find(TabelaFixaTxt), std::string::npos);

    Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get());
    ASSERT_EQ(respondedor.pedidos.size(), 2u);
    EXPECT_EQ(respondedor.pedidos[1].nome, QString()) << "a second export starts with an empty name";
}

TEST_F(Exportacao, NomeSemExtensaoGanhaADoFiltro)
{
    auto lista = listaFixa();
    // The first two names have no extension and take .txt and .html from their filters. The third
    // already has a part after a dot, so it is kept as typed and does not become notas.v2.txt.
    respondedor.arquivos.push_back(destino(QStringLiteral("relatorio")));
    respondedor.arquivos.push_back(destino(QStringLiteral("pagina")));
    respondedor.arquivos.push_back(destino(QStringLiteral("notas.v2")));
    respondedor.respostas.assign(3, dlg::Resposta::Nao);
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()),
        destino(QStringLiteral("relatorio.txt")));
    EXPECT_EQ(Exportar(exportador, Formato::HTML, quadroLista(Formato::HTML), lista.get()),
        destino(QStringLiteral("pagina.html")));
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()),
        destino(QStringLiteral("notas.v2")));
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files, QDir::Name),
        (QStringList { QStringLiteral("notas.v2"), QStringLiteral("pagina.html"), QStringLiteral("relatorio.txt") }));
}

TEST_F(Exportacao, PastaInexistenteAvisaENaoPergunta)
{
    auto lista = listaFixa();
    // Both levels of this path are absent. The message names the folder, not the file, and the
    // export must not create the folder to make the save work.
    const QString pastaAusente = destino(QStringLiteral("nao/existe"));
    respondedor.arquivos.push_back(pastaAusente + QStringLiteral("/clientes.txt"));
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), QString());
    ASSERT_EQ(respondedor.caixas.size(), 1u) << "the error alone: no question";
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: a pasta \"%1\" não existe").arg(pastaAusente));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_FALSE(QDir(pastaAusente).exists());
    EXPECT_TRUE(shell.abertos.empty());
}

TEST_F(Exportacao, PastaSemPermissaoAvisaENaoPergunta)
{
    auto lista = listaFixa();
    // A folder no one may create files in, not even the administrator.
    respondedor.arquivos.push_back(QStringLiteral("/proc/quillon-clientes.txt"));
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), QString());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    // Only the opening words and the icon are compared, as the rest of the message depends on the
    // reason the system gives.
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/quillon-clientes.txt")));
}

// A name whose file cannot be made (a link into a folder that is gone) says why, in Portuguese.
TEST_F(Exportacao, ArquivoQueNaoPodeSerCriadoDizPorque)
{
    auto lista = listaFixa();
    const QString atalho = destino(QStringLiteral("atalho.txt"));
    // The link itself sits in an existing folder, so the check for a missing folder passes and the
    // export fails later, when the file is created. System code 2 is the "no such file or
    // directory" error met on following the link.
    ASSERT_TRUE(QFile::link(destino(QStringLiteral("sumiu/relatorio.txt")), atalho));
    respondedor.arquivos.push_back(atalho);
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), QString());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: não foi possível criar o arquivo \"%1\". A pasta não existe (ou foi "
                       "removida). Verifique o caminho ou escolha outra pasta. (código do sistema 2)")
            .arg(atalho));
}

// Run by the test below on a disk of its own: an export that finds the disk full.
TEST_F(Exportacao, DISABLED_DiscoCheio)
{
    // The DISABLED_ prefix keeps this out of an ordinary run, where no small disk exists. The
    // variable carries the disk's path from the parent test, and the test stops at once if it is
    // not set.
    const QString disco = qEnvironmentVariable("QUILLON_TESTE_DISCO");
    ASSERT_FALSE(disco.isEmpty());
    // The disk is filled before the export starts, so the write runs out of room whatever the size
    // of the list.
    encherDisco(disco);
    auto lista = listaDe500();
    const QString arquivo = disco + QStringLiteral("/clientes.txt");
    respondedor.arquivos.push_back(arquivo);
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), QString());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: não foi possível gravar o arquivo \"%1\". O disco está cheio. Libere "
                       "espaço no disco e tente de novo. (código do sistema 28)")
            .arg(arquivo));
    // Only the file that fills the disk may remain: a failed export must take away what it had
    // begun to write. System code 28 above is the "no space left" error.
    EXPECT_EQ(QDir(disco).entryList(QDir::Files), QStringList { QStringLiteral("enchimento") });
}

TEST_F(Exportacao, DiscoCheioDizQueODiscoEstaCheio)
{
    // Mounting a disk needs rights that some systems deny to a process, so the test is skipped
    // there and not counted as failed.
    if (!discoPequenoPossivel())
        GTEST_SKIP() << "este sistema não deixa um processo montar um disco próprio (unshare)";
    const QString disco = destino(QStringLiteral("disco"));
    // The test above runs in a child process because the mount belongs to that process alone. The
    // disk holds 256 << 10 = 262,144 bytes, small enough to fill quickly. The child's exit code is
    // the verdict, and its output is added to the message if it fails.
    auto p = rodarEmDiscoPequeno(QStringLiteral("Exportacao.DISABLED_DiscoCheio"), disco, 256 << 10,
        { { QStringLiteral("QUILLON_TESTE_DISCO"), disco } });
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
}

TEST_F(Exportacao, DestinoQueEPastaAvisa)
{
    auto lista = listaFixa();
    // A folder takes the very name chosen for the file. The export must say so and leave the
    // folder in place.
    QDir(pasta()).mkdir(QStringLiteral("saida.txt"));
    respondedor.arquivos.push_back(destino(QStringLiteral("saida.txt")));
    EXPECT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), QString());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: \"%1\" é uma pasta, não um arquivo")
            .arg(destino(QStringLiteral("saida.txt"))));
    EXPECT_TRUE(QFileInfo(destino(QStringLiteral("saida.txt"))).isDir());
}

// Files may not grow past a few bytes while it lives: every larger write fails.
class LimiteDeArquivo
{
public:
    // The limit holds for the whole process, so an object of this class should live no longer than
    // the export under test. Going past it raises SIGXFSZ, which by default ends the process; the
    // signal is ignored first, so the write fails with an error instead.
    explicit LimiteDeArquivo(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_antes;
        // Only the soft limit is lowered. The hard one stays as it was, which lets the destructor
        // raise the soft limit again without special rights.
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // The reverse order of the constructor: the limit is lifted before the signal gets its old
    // handler back, so at no moment is the limit in force with the deadly default.
    ~LimiteDeArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }

private:
    rlimit m_antes {};
    void (*m_sinal)(int) = nullptr;
};

// An export over an older file while no file may grow past a limit.
class GravacaoQueFalha : public Exportacao
{
protected:
    // Exports `lista` to TXT over an older file `nome` while files may not grow past `limite`
    // bytes: nothing exported, the error the only box, the older file left whole and nothing beside
    // it. The error's text.
    QString exportarSobreAntigo(const ListaRelatorio &lista, const QString &nome, rlim_t limite)
    {
        const QString arquivo = destino(nome);
        {
            // The inner block closes the older file, and so flushes it, before the export opens
            // the same path.
            QFile antigo(arquivo);
            EXPECT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("relatorio anterior\r\n");
        }
        respondedor.arquivos.push_back(arquivo);
        QString escrito;
        {
            // The limit covers the export alone. The checks below, and whatever the test run
            // writes to its own files, happen after it is lifted.
            LimiteDeArquivo l(limite);
            escrito = Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), &lista);
        }
        EXPECT_EQ(escrito, QString());
        EXPECT_EQ(conteudo(arquivo), "relatorio anterior\r\n");
        EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList { nome }) << "no half file left beside it";
        // ASSERT macros return nothing and so cannot be used in a function that returns a QString.
        // The failure is recorded by hand, and the early return keeps caixas[0] from being read on
        // an empty list.
        if (respondedor.caixas.size() != 1) {
            ADD_FAILURE() << "the error alone: no question";
            return {};
        }
        const QString texto = respondedor.caixas[0].texto;
        EXPECT_TRUE(texto.startsWith(
            QStringLiteral("Ocorreu o seguinte erro: não foi possível gravar o arquivo \"%1\"").arg(arquivo)))
            << texto.toStdString();
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
        return texto;
    }
};

TEST_F(GravacaoQueFalha, DeixaOArquivoAntigoInteiro)
{
    auto lista = listaDe500();
    // The list needs more than 16,500 bytes and the limit is 4096, so the file cannot be
    // completed. The older file has only 20 bytes, which lets it be set up without trouble.
    exportarSobreAntigo(*lista, QStringLiteral("clientes.txt"), 4096);
    EXPECT_TRUE(shell.abertos.empty());
}

// A list whose text file is a few megabytes: written a buffer at a time while the next one fills.
constexpr int LinhasLongas = 100'000;
// Both numbers are padded to five digits, enough for the last row, 99999, so all rows have the
// same length: 5 + 2 + 16 + 2 characters and the line end, 27 bytes. The rows come to 2,700,000
// bytes.
std::unique_ptr<ListaRelatorio> listaLonga()
{
    std::vector<QStringList> linhas;
    for (int i = 0; i < LinhasLongas; ++i)
        linhas.push_back({ QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("Fornecedor %1").arg(i, 5, 10, QLatin1Char('0')) });
    return novaLista({ { "N" }, { "Fornecedor" } }, linhas);
}

// Each buffer in its place: the file holds every row once, in order, as the same export into memory.
TEST_F(Exportacao, ListaLongaSaiInteiraENaOrdem)
{
    auto lista = listaLonga();
    const QString arquivo = destino(QStringLiteral("longa.txt"));
    respondedor.arquivos.push_back(arquivo);
    ASSERT_EQ(Exportar(exportador, Formato::TXT, quadroLista(Formato::TXT), lista.get()), arquivo);
    // The expected table is built here with plain C formatting, not with the exporter, so a row
    // lost, repeated or moved between buffers shows up as a difference.
    std::string tabela = "N      Fornecedor        \r\n"
                         "*****  ****************  \r\n";
    // A row takes 27 characters and the closing null, so 32 bytes are enough as long as the
    // numbers keep to five digits.
    char linha[32];
    for (int i = 0; i < LinhasLongas; ++i) {
        std::snprintf(linha, sizeof linha, "%05d  Fornecedor %05d  \r\n", i, i);
        tabela += linha;
    }
    const std::string escrito = conteudo(arquivo);
    const std::string cabeca = "LISTA DE CLIENTES\r\n\r\nExibindo todos os clientes\r\n\r\n";
    // This must stop the test when the file is too short, since compare throws if its start
    // position lies past the end of the string.
    ASSERT_GT(escrito.size(), cabeca.size() + tabela.size());
    // The comparisons are made inside EXPECT_TRUE so that a difference does not print megabytes of
    // text, as EXPECT_EQ would.
    EXPECT_TRUE(escrito.compare(0, cabeca.size(), cabeca) == 0);
    EXPECT_TRUE(escrito.compare(cabeca.size(), tabela.size(), tabela) == 0);
    EXPECT_TRUE(escrito == bytes(montar(Formato::TXT, quadroLista(Formato::TXT), lista.get())));
}

// A write refused past the first megabyte, in the thread that writes the file: the error with its
// system code, nothing written after it.
TEST_F(GravacaoQueFalha, LongaDizPorqueEDeixaOArquivoAntigo)
{
    auto lista = listaLonga();
    // 3 << 19 is 1,572,864 bytes, a megabyte and a half, so the 2.7 million bytes of the list are
    // refused partway, after much has been written. System code 27 is the "file too large" error
    // that the limit produces.
    const QString texto = exportarSobreAntigo(*lista, QStringLiteral("longa.txt"), 3 << 19);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("(código do sistema 27)"))) << texto.toStdString();
}

TEST_F(Exportacao, ListaEscondidaNaoEExportada)
{
    // The window is declared before the lists so that it is destroyed after them. In the other
    // order it would delete its children first, and the unique pointers would delete them again.
    QWidget janela;
    auto primeira = listaFixa();
    auto segunda = novaLista({ { "Outra" } }, { { "x" } });
    primeira->setParent(&janela);
    segunda->setParent(&janela);
    // The window is never shown, so isVisible would be false for both lists. The choice has to
    // rest on whether the list itself was hidden, and the order of the arguments decides between
    // two that are not.
    EXPECT_EQ(primeiraVisivel({ primeira.get(), segunda.get() }), primeira.get());
    primeira->hide();
    EXPECT_EQ(primeiraVisivel({ primeira.get(), segunda.get() }), segunda.get());
    segunda->hide();
    EXPECT_EQ(primeiraVisivel({ primeira.get(), segunda.get() }), nullptr);
}

} // namespace

namespace {

// Captioned groups in the "Estatísticas" block, and a foot fixed whatever the identity settings say.
QuadroExportacao quadroComGrupos()
{
    // Name, slogan and site are all fixed, so the saved identity has nothing left to supply. The
    // statistics come as captioned groups here, in place of the single totals text of the other
    // frames.
    QuadroExportacao q;
    q.titulo = QStringLiteral("RELATÓRIO");
    q.subtituloColado = true;
    q.estatisticas = { { QStringLiteral("PARTE <A>"), { QStringLiteral("Linha 1"), QStringLiteral("D'Ávila") } },
        { QStringLiteral("TOTAIS"), { QStringLiteral("Total: 1,00") } } };
    q.nomeFixo = NomePadrao;
    q.sloganFixo = DireitosReservados;
    q.siteFixo = QString();
    return q;
}

TEST_F(Exportacao, GruposDeEstatisticasEmHtml)
{
    // The saved identity is written on purpose: if any part of the foot still came from the
    // settings, the bakery's name, slogan or address would show up in the result.
    identidadeGravada();
    EXPECT_EQ(bytes(montar(Formato::HTML, quadroComGrupos(), nullptr)),
        std::string("<html>\r\n"
                    "<head>\r\n"
                    "<meta charset='utf-8'>\r\n"
                    "<title>RELATÓRIO</title>\r\n"
                    "<p><font face='Arial, sans-serif'>\r\n"
                    "<center><b>RELATÓRIO</b>\r\n"
                    "<hr>\r\n"
                    "</center></font></p>\r\n"
                    "<p><font face='Arial, sans-serif'><center>\r\n"
                    "<br><b>Estatísticas</b><hr><b>PARTE &lt;A&gt;</b><BR>Linha 1<br>D&#39;Ávila<br><br>"
                    "<b>TOTAIS</b><BR>Total: 1,00<hr><br>\r\n"
                    "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
                    "<br>\r\n"
                    "<b>Quillon</b><br>\r\n"
                    "<br>\r\n"
                    "Quillon - todos os direitos reservados<br>\r\n"
                    "</center></font></p>\r\n"));
}

TEST_F(Exportacao, GruposDeEstatisticasEmTxt)
{
    // The groups bring the "Estatísticas" heading into the text file too, where a plain totals
    // line is written without one. A blank line parts the groups, and the captions keep their
    // angle brackets, as text needs no escaping.
    identidadeGravada();
    EXPECT_EQ(bytes(montar(Formato::TXT, quadroComGrupos(), nullptr)),
        std::string("RELATÓRIO\r\n"
                    "\r\n"
                    "\r\n"
                    "Estatísticas\r\n"
                    "\r\n"
                    "PARTE <A>\r\n"
                    "Linha 1\r\n"
                    "D'Ávila\r\n"
                    "\r\n"
                    "TOTAIS\r\n"
                    "Total: 1,00\r\n"
                    "\r\n"
                    "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
                    "\r\n"
                    "Quillon\r\n"
                    "\r\n"
                    "Quillon - todos os direitos reservados\r\n"
                    "\r\n"));
}

} // namespace
