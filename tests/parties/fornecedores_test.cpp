// The supplier list window: its own wording, the search with names that look like patterns, the
// record dialog's save reloading the list, the column layout in "outros.ini" section "FORNECEDOR",
// the TXT and HTML files, the printed list, the mailing labels and the links.
#include "apoio.h"
#include "support/pdf.h"

#include "output/etiquetas.h"
#include "output/exportacao.h"
#include "platform/ini.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace plataforma;
using namespace pessoas;
using namespace teste;

namespace {

// Supplier side of the contact tests: it reuses the Contatos fixture and adds helpers tied to the
// supplier window, its column heading and its ini file. The fixtures below inherit from it, so a
// helper changed here affects all the tests that follow.
class Fornecedores : public Contatos
{
protected:
    // The cast is unchecked, so it is valid only because the type passed to abrirLista is
    // Fornecedor. Asking for another contact type here would give a pointer to the wrong class.
    static frmfornecedor *abrir() { return static_cast<frmfornecedor *>(abrirLista(TipoContato::Fornecedor)); }
    // Finds the column by its heading, not by its index, so it suits only a list that carries the
    // supplier heading. Names come back in row order, which the callers compare too.
    static QStringList nomesNaLista(frmlistacontato *j)
    {
        return LeitorLista(j->lstcontato).coluna(QStringLiteral("Nome do fornecedor"));
    }
    static QString ini() { return sistema::arquivoDados(QStringLiteral("outros.ini")); }
    // A missing key comes back as "<nada>", which keeps it apart from a key stored with an empty
    // value. The layout test relies on this to show that the CLIENTE section was not written.
    static QString lerIni(const QString &secao, const QString &chave)
    {
        return ini::ler(ini(), secao, chave).value_or(QStringLiteral("<nada>"));
    }
    // Splitting on CRLF makes the line ending part of the check: a bare LF would stay inside an
    // element and break the comparison. A file that ends in CRLF yields one last empty string,
    // hence the "" that closes the expected lists.
    static QStringList linhasDoArquivo(const QString &caminho)
    {
        QFile f(caminho);
        // EXPECT is used because ASSERT macros need a function that returns void. If the file
        // cannot be opened, the test is marked failed but carries on with a list holding one empty
        // string.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    // Separators become "-", so one list comparison covers the order of the actions, their wording
    // and where the groups are divided.
    static QStringList textos(const QList<QAction *> &acoes)
    {
        QStringList r;
        for (QAction *a : acoes)
            r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
};

TEST_F(Fornecedores, AbreComTodosOsFornecedoresEOsTextosDeFornecedor)
{
    // Only the name and type are set; the CPF, birth date, address, phones, e-mail and site
    // expected in the row further down are the defaults of FichaContato.
    FichaContato r;
    r.nome = QStringLiteral("Papelaria Central");
    // The stored code "j" has to appear in the list as "Pessoa Jurídica".
    r.tipo = QStringLiteral("j");
    fornecedor(r);
    // A customer stored beside the supplier shows that the list selects by contact type: the row
    // count must stay at 1.
    cliente(QStringLiteral("Cliente Que Não Aparece"));
    frmfornecedor *j = abrir();
    EXPECT_EQ(j->objectName(), QStringLiteral("frmfornecedor"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("LISTA DE FORNECEDORES"));
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os fornecedores"));
    EXPECT_EQ(j->Label1->text(), QStringLiteral(" Filtrar dados por:"));
    EXPECT_EQ(j->cbotipo->currentText(), QStringLiteral("Nome do fornecedor"));
    LeitorLista l(j->lstcontato);
    // This is the order before anything is dragged. Later tests address columns by these
    // zero-based positions: 1 is "Nome do fornecedor" and 12 is "Celular/Nextel".
    EXPECT_EQ(l.titulos(),
        (QStringList { "ID", "Nome do fornecedor", "Tipo de fornecedor", "CPF/CNPJ", "Nascimento", "País", "Estado",
            "Cidade", "Bairro", "Endereço", "CEP", "Telefone", "Celular/Nextel", "E-mail", "Site" }));
    // ASSERT stops the test here, so that row 0 is not read from an empty list.
    ASSERT_EQ(l.linhas(), 1);
    EXPECT_EQ(l.linha(0),
        (QStringList { "1", "Papelaria Central", "Pessoa Jurídica", "123.456.789-09", "25/07/1980", "Brasil", "SP",
            "Campinas", "Centro", "Rua A, 10", "13010-000", "(19) 3333-4444", "(19) 99999-0000", "ana@ana.com.br",
            "www.ana.com.br" }));
    EXPECT_EQ(textos(j->tbrbarra->actions()),
        (QStringList { "-", "Novo fornecedor", "Editar", "Remover", "-", "Mala direta", "Imprimir lista",
            "Salvar em HTML", "Salvar em TXT", "-", "Financeiro" }));
    EXPECT_EQ(
        j->botao(QStringLiteral("mala"))->toolTip(), QStringLiteral("Imprime etiquetas para o envio de mala direta"));
    EXPECT_EQ(textos(j->mnupopup->actions()),
        (QStringList { "Novo fornecedor", "Editar fornecedor", "Remover fornecedor", "-", "Mala Direta / Etiquetas",
            "Imprimir lista", "Salvar em HTML", "Salvar em TXT", "-", "Enviar e-mail", "Acessar site" }));
    EXPECT_TRUE(j->botao(QStringLiteral("financeiro"))->isEnabled());
    EXPECT_EQ(forms::carregado<frmcliente>(), nullptr) << "the customer list is another window";
}

// ---- search: names that look like patterns are searched literally ----

struct BuscaForn
{
    // Used as the suffix of the generated test name, so it must be unique and hold only ASCII
    // letters, digits and underscores.
    const char *caso;
    // UTF-8 text typed into the search box; it has to be converted with fromUtf8 because of the
    // accents.
    const char *texto;
    // The names expected after the search, in the order in which the list shows them.
    QStringList nomes;
};

// Runs one search per BuscaForn against the same six suppliers, so each case also shows which
// names must stay out.
class BuscaFornecedor : public Fornecedores, public ::testing::WithParamInterface<BuscaForn>
{
protected:
    void SetUp() override
    {
        Fornecedores::SetUp();
        // The names come in pairs that differ by little. "D'Ávila" and "D_Ávila" differ only where
        // an underscore wildcard would match either, "Loja 100%" and "Loja 1000" only in the
        // percent sign, and the ACME pair only in letter case.
        for (const char *n :
            { "D'Ávila Ferragens", "D_Ávila Ferragens", "Loja 100%", "Loja 1000", "ACME Papéis", "acme papéis" })
            fornecedor(QString::fromUtf8(n));
    }
};

TEST_P(BuscaFornecedor, AchaOTextoComoDigitado)
{
    frmfornecedor *j = abrir();
    digitar(j->txtbusca, QString::fromUtf8(GetParam().texto));
    // The search must not raise a message box, which matters most for the apostrophe, a character
    // that can end a quoted string early.
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    EXPECT_EQ(nomesNaLista(j), GetParam().nomes);
    // The caption repeats the text exactly as typed, so "ÁVILA" stays in capitals although it
    // matches "Ávila".
    EXPECT_EQ(j->lbltopo->text(),
        QStringLiteral("Filtrando dados por Nome do fornecedor - ") + QString::fromUtf8(GetParam().texto));
}

// Read as a wildcard, "d_á" would also find "D'Ávila", "0%" would also find "Loja 1000", and "%"
// alone would find all six. The last two cases need letter case ignored for accented letters as
// well, since "ÁVILA" must match "Ávila".
INSTANTIATE_TEST_SUITE_P(Contatos, BuscaFornecedor,
    ::testing::Values(BuscaForn { "apostrofo", "d'á", { "D'Ávila Ferragens" } },
        BuscaForn { "sublinhado_nao_e_curinga", "d_á", { "D_Ávila Ferragens" } },
        BuscaForn { "porcento_nao_e_curinga", "0%", { "Loja 100%" } },
        BuscaForn { "so_porcento", "%", { "Loja 100%" } },
        BuscaForn { "caixa_diferente_acha_os_dois", "ACME PAPÉIS", { "ACME Papéis", "acme papéis" } },
        BuscaForn { "acento_maiusculo", "ÁVILA", { "D'Ávila Ferragens", "D_Ávila Ferragens" } }),
    [](const auto &i) { return std::string(i.param.caso); });

// ---- the record dialog ----

TEST_F(Fornecedores, NovoFornecedorSalvoApareceNaLista)
{
    fornecedor(QStringLiteral("Antigo"));
    frmfornecedor *j = abrir();
    clicarBarra(j, "novo");
    // The lookup is by the supplier dialog's class, so a customer dialog opened by mistake leaves
    // this null and the test stops at the ASSERT.
    frmcadcontato *d = forms::carregado<frmcadforn>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastrar novo fornecedor"));
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Adicionar fornecedor"));
    // The apostrophe and the ampersand must survive the save and come back unchanged in the list.
    digitar(d->txtnome, QStringLiteral("O'Brien & Filhos"));
    QTest::mouseClick(d->cmdok, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    // The same window is read again without being reopened, so the new name can appear only if
    // saving reloaded the list.
    EXPECT_EQ(nomesNaLista(j), (QStringList { "Antigo", "O'Brien & Filhos" }));
    // The new record must be stored as a supplier and not turn up among the customers.
    EXPECT_TRUE(nomes(TipoContato::Cliente).isEmpty());
}

TEST_F(Fornecedores, DuploCliqueAbreOFornecedorNoDialogoDeFornecedor)
{
    fornecedor(QStringLiteral("Ana"));
    fornecedor(QStringLiteral("D'Ávila"));
    frmfornecedor *j = abrir();
    // Selects the row first. The second of the two suppliers is used so that a dialog that merely
    // loaded the first record would fail.
    clicarLinha(j, QStringLiteral("Nome do fornecedor"), QStringLiteral("D'Ávila"));
    // Row 1, column 1 is the name cell of the second supplier. visualRect answers in viewport
    // coordinates, which is why the double click below goes to the viewport and not to the list
    // itself.
    const QPoint p = j->lstcontato->visualRect(j->lstcontato->modelo()->index(1, 1)).center();
    QTest::mouseDClick(j->lstcontato->viewport(), Qt::LeftButton, {}, p);
    frmcadcontato *d = forms::carregado<frmcadforn>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(forms::carregado<frmcadcli>(), nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Editar fornecedor"));
    EXPECT_EQ(d->txtnome->text(), QStringLiteral("D'Ávila"));
    EXPECT_EQ(d->lblsubtitulo->text(), QStringLiteral("Você está editando os dados do fornecedor D'Ávila"));
}

// ---- column layout ----

TEST_F(Fornecedores, LarguraEOrdemDasColunasVoltamNaProximaAbertura)
{
    frmfornecedor *j = abrir();
    // A wide window gives the fifteen columns room for the header drags that follow.
    j->resize(2400, 500);
    QHeaderView *h = j->lstcontato->header();
    const int nome = h->sectionSize(1);
    arrastarBorda(h, 1, 60);
    ASSERT_EQ(h->sectionSize(1), nome + 60) << "Nome do fornecedor widened";
    arrastarCabecalho(h, 12, 1);
    ASSERT_EQ(h->visualIndex(12), 1) << "Celular/Nextel dragged next to ID";
    // Read before the window closes, because the list is gone by the time the value is compared
    // with the reopened one.
    const double largura = j->lstcontato->larguraColunaTwips(1);
    j->close();
    // The first window must really be unloaded; otherwise the second opening could hand back the
    // same window and prove nothing about the file.
    ASSERT_EQ(forms::carregado<frmfornecedor>(), nullptr);

    const QString secao = QStringLiteral("FORNECEDOR");
    // Keys and values count from 1 while the header counts from 0: logical column 12 at visual
    // place 1 is stored as posicao13=2. The name column, pushed one place to the right, becomes
    // posicao2=3, and the last column keeps posicao15=15.
    EXPECT_EQ(lerIni(secao, QStringLiteral("posicao13")), QStringLiteral("2"));
    EXPECT_EQ(lerIni(secao, QStringLiteral("posicao2")), QStringLiteral("3"));
    EXPECT_EQ(lerIni(secao, QStringLiteral("posicao15")), QStringLiteral("15"));
    // Widths are stored with a decimal comma.
    EXPECT_EQ(lerIni(secao, QStringLiteral("tipo")), QStringLiteral("2040,3781")) << "untouched: as laid out";
    EXPECT_NE(lerIni(secao, QStringLiteral("nome")), QStringLiteral("3339,7798"));
    EXPECT_EQ(lerIni(QStringLiteral("CLIENTE"), QStringLiteral("nome")), QStringLiteral("<nada>"))
        << "the customer list's section is its own";

    j = abrir();
    h = j->lstcontato->header();
    EXPECT_EQ(h->sectionSize(1), nome + 60);
    // The width is compared with a tolerance of one twip, which leaves room for rounding between
    // the stored value and whole pixels.
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(1), largura, 1);
    // The titles are read in visual order, so the dragged column comes second although its logical
    // index is still 12.
    EXPECT_EQ(LeitorLista(j->lstcontato).titulos().mid(0, 4),
        (QStringList { "ID", "Celular/Nextel", "Nome do fornecedor", "Tipo de fornecedor" }));

    // The customer list opens with its own layout.
    frmcliente *c = abrirLista();
    // Both lists are open at this point, and the order restored for suppliers must not leak into
    // the customer list.
    EXPECT_EQ(LeitorLista(c->lstcontato).titulos().mid(0, 2), (QStringList { "ID", "Nome do cliente" }));
}

// ---- files and print ----

class SaidasFornecedor : public Fornecedores
{
protected:
    // Stores two suppliers that complement each other: one with characters special to HTML and
    // with empty fields, the other with the default values. The base SetUp runs first, before
    // settings and records are written.
    void SetUp() override
    {
        Fornecedores::SetUp();
        // This address comes back as the closing link in both the TXT and the HTML files, so the
        // expected texts depend on it.
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://q.example"));
        FichaContato a;
        a.nome = QStringLiteral("D'Ávila <Ferragens> & Cia");
        a.cpf = QStringLiteral("12.345.678/0001-90");
        a.tipo = QStringLiteral("j");
        // The empty birth date and site check how blank cells are written: as padding in the TXT
        // file and as a lone &nbsp; in the HTML.
        a.nascimento = QString();
        a.email = QStringLiteral("vendas@davila.com.br");
        a.site = QString();
        fornecedor(a);
        FichaContato b;
        b.nome = QStringLiteral("Bruno");
        fornecedor(b);
    }
    // Exports through the toolbar button to a file in the test's folder, answering No.
    QStringList exportar(frmfornecedor *j, const char *chave, const QString &nome)
    {
        const QString caminho = pasta() + u'/' + nome;
        // The file name and the answer must be queued before the click, because the save dialog
        // and the question that follows take them while the click is being handled.
        respondedor.arquivos.push_back(caminho);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        clicarBarra(j, chave);
        return linhasDoArquivo(caminho);
    }
};

TEST_F(SaidasFornecedor, TxtDaListaFiltrada)
{
    frmfornecedor *j = abrir();
    digitar(j->txtbusca, QStringLiteral("d'á"));
    const QStringList t = exportar(j, "txt", QStringLiteral("fornecedores.txt"));
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar lista de fornecedores em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, saida::PerguntaAbrir);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Visualizar"));
    // Each column is as wide as its longest text, heading included, plus two spaces. The name cell
    // has 25 characters, so there are 25 asterisks below the heading. Empty cells are padded as
    // well: the blank Site leaves six spaces at the end of the line, and trimming them would break
    // the match. The date line needs the program's clock held at that moment.
    const QStringList esperado {
        "LISTA DE FORNECEDOR",
        "",
        "Filtrando dados por Nome do fornecedor - d'á",
        "",
        "ID  Nome do fornecedor         Tipo de fornecedor  CPF/CNPJ            Nascimento  País    Estado  Cidade    "
        "Bairro  Endereço   CEP        Telefone        Celular/Nextel   E-mail                "
        "Site  ",
        "**  *************************  ******************  ******************  **********  ******  ******  ********  "
        "******  *********  *********  **************  ***************  ********************  "
        "****  ",
        "1   D'Ávila <Ferragens> & Cia  Pessoa Jurídica     12.345.678/0001-90              Brasil  SP      Campinas  "
        "Centro  Rua A, 10  13010-000  (19) 3333-4444  (19) 99999-0000  vendas@davila.com.br  "
        "      ",
        "",
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00",
        "",
        "Quillon",
        "",
        "Quillon o seu gerenciador financeiro!",
        "https://q.example",
        "",
    };
    EXPECT_EQ(t, esperado) << t.join(u'\n').toStdString();
    EXPECT_TRUE(shell.abertos.empty()) << "answered No";
}

TEST_F(SaidasFornecedor, HtmlDaListaEscapaOsTextos)
{
    frmfornecedor *j = abrir();
    // No filter is typed here, so both suppliers are exported and the caption is the one for all
    // of them.
    const QStringList h = exportar(j, "html", QStringLiteral("fornecedores.html"));
    EXPECT_EQ(respondedor.pedidos.at(0).titulo, QStringLiteral("Salvar lista de fornecedores em html"));
    EXPECT_EQ(respondedor.pedidos.at(0).filtro, QStringLiteral("Arquivos HTML(*.html)|*.html"));
    QStringList cabecalho { "<tr>" };
    for (const char *t : { "ID", "Nome do fornecedor", "Tipo de fornecedor", "CPF/CNPJ", "Nascimento", "País", "Estado",
             "Cidade", "Bairro", "Endereço", "CEP", "Telefone", "Celular/Nextel", "E-mail", "Site" })
        cabecalho << QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>") + QString::fromUtf8(t) + QStringLiteral("</th>");
    cabecalho << "</tr>";
    // Expects text that is already escaped. The &nbsp; follows every cell's text, so an empty
    // value gives a cell holding only &nbsp;.
    auto linha = [](const QStringList &celulas) {
        QStringList r { "<tr>" };
        for (const QString &c : celulas)
            r << QStringLiteral("<td nowrap>") + c + QStringLiteral("&nbsp;</td>");
        r << "</tr>";
        return r;
    };
    QStringList esperado {
        "<html>",
        "<head>",
        "<meta charset='utf-8'>",
        "<title>LISTA DE FORNECEDOR</title>",
        "<p><font face='Arial, sans-serif'>",
        "<center><b>LISTA DE FORNECEDOR</b>",
        "<hr>",
        "Exibindo todos os fornecedores",
        "<br>",
        "</center></font></p>",
        "<table border='2' align='center'>",
        "",
    };
    // In the first row the apostrophe, the angle brackets and the ampersand must arrive as
    // entities; written raw, "<Ferragens>" would be read as a tag.
    esperado << cabecalho
             << linha({ "1", "D&#39;Ávila &lt;Ferragens&gt; &amp; Cia", "Pessoa Jurídica", "12.345.678/0001-90", "",
                    "Brasil", "SP", "Campinas", "Centro", "Rua A, 10", "13010-000", "(19) 3333-4444", "(19) 99999-0000",
                    "vendas@davila.com.br", "" })
             << linha({ "2", "Bruno", "Pessoa Física", "123.456.789-09", "25/07/1980", "Brasil", "SP", "Campinas",
                    "Centro", "Rua A, 10", "13010-000", "(19) 3333-4444", "(19) 99999-0000", "ana@ana.com.br",
                    "www.ana.com.br" });
    esperado << "</table>"
             << "<p><font face='Arial, sans-serif'><center>"
             << "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>"
             << "<br>"
             << "<b>Quillon</b><br>"
             << "<br>"
             << "Quillon o seu gerenciador financeiro!<br>"
             << "<p><a href='https://q.example'>https://q.example</a></p><br>"
             << "</center></font></p>"
             << "";
    EXPECT_EQ(h, esperado) << h.join(u'\n').toStdString();
}

TEST_F(SaidasFornecedor, ArquivoQueNaoPodeSerGravadoMostraOErroSemPerguntar)
{
    frmfornecedor *j = abrir();
    // The folder does not exist, so the file cannot be created there.
    respondedor.arquivos.push_back(pasta() + QStringLiteral("/nao/existe/fornecedores.html"));
    menuDaLista(j, j->mnuhtml);
    // A single box means the error was shown and the question about opening the file did not
    // follow it.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // Only the fixed beginning is compared; the rest is left free because it describes the
    // particular error.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/nao/existe/fornecedores.html")));
}

TEST_F(SaidasFornecedor, ImprimeALinhaFiltradaComTituloFiltroETotal)
{
    frmfornecedor *j = abrir();
    digitar(j->txtbusca, QStringLiteral("bru"));
    // Noted before printing, to check at the end that the list on screen has the same font size as
    // before.
    const qreal tamanho = j->lstcontato->font().pointSizeF();
    menuDaLista(j, j->mnuimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    // simplified() turns each run of spaces and line breaks into one space, so a phrase can be
    // found however the PDF spaces it.
    const QString t = textoPdf(sistema::saidaPdf()).simplified();
    // The total must be 1, the number of rows shown, and not 2, the number of suppliers stored.
    for (const char *parte : { "LISTA DE FORNECEDORES", "Filtrados por: Filtrando dados por Nome do fornecedor - bru",
             "Nome do fornecedor", "Bruno", "Total de cadastros: 1", "Página atual: 1 de 1" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Ávila"))) << "only the rows shown";
    EXPECT_EQ(j->lstcontato->font().pointSizeF(), tamanho) << "the list's font is given back";
}

TEST_F(SaidasFornecedor, EtiquetasCobremTodosOsFornecedoresESoEles)
{
    cliente(QStringLiteral("Cliente Fora"));
    frmfornecedor *j = abrir();
    // The filter leaves only Bruno in the list, yet both suppliers must get a label: unlike the
    // printed list, the labels do not follow the search.
    digitar(j->txtbusca, QStringLiteral("bru"));
    clicarBarra(j, "mala");
    auto *e = forms::carregado<saida::frmConfEtiqueta>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    QTest::mouseClick(e->cmdImprimir, Qt::LeftButton);
    const QString t = textoPdf(sistema::saidaPdf()).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("D'Ávila <Ferragens> & Cia"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Bruno")));
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente Fora")));
}

TEST_F(SaidasFornecedor, EmailESiteDoFornecedorSelecionado)
{
    frmfornecedor *j = abrir();
    clicarLinha(j, QStringLiteral("Nome do fornecedor"), QStringLiteral("D'Ávila <Ferragens> & Cia"));
    menuDaLista(j, j->mnuemail);
    menuDaLista(j, j->mnusite); // no site stored: nothing opens
    clicarLinha(j, QStringLiteral("Nome do fornecedor"), QStringLiteral("Bruno"));
    menuDaLista(j, j->mnusite);
    QStringList abertos;
    for (const QUrl &u : shell.abertos)
        abertos << u.toString(QUrl::FullyEncoded);
    EXPECT_EQ(abertos, (QStringList { "mailto:vendas@davila.com.br", "http://www.ana.com.br" }));
    EXPECT_TRUE(shell.iniciados.empty());
}

// ---- picture for a person to look at ----

TEST_F(SaidasFornecedor, Captura)
{
    // The capture runs only when the variable names a folder. Without it the test is reported as
    // skipped, not as passed.
    const QString saidaCapturas = qEnvironmentVariable("QUILLON_CAPTURAS");
    if (saidaCapturas.isEmpty())
        GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
    // Creates the folder with its parents, because saving an image does not create folders.
    QDir().mkpath(saidaCapturas);
    frmfornecedor *j = abrir();
    j->show();
    clicarLinha(j, QStringLiteral("Nome do fornecedor"), QStringLiteral("Bruno"));
    // Lets pending layout and paint events run, so that the picture shows the selected row.
    QApplication::processEvents();
    EXPECT_TRUE(j->grab().save(saidaCapturas + QStringLiteral("/frmfornecedor.png")));
}

} // namespace
