// The customer list's TXT and HTML exports and its column layout in "outros.ini".
#include "apoio.h"
#include "support/pdf.h"

#include "core/funcoes.h"
#include "output/etiquetas.h"
#include "platform/ini.h"

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace plataforma;
using namespace pessoas;
using namespace teste;

namespace {

// Gives the export, layout and printing tests access to the files the window leaves behind. Layout
// values are read from the "CLIENTE" section of the ini file, which is written when the window is
// unloaded, so a test must close the window before it reads them.
class Saidas : public Contatos
{
protected:
    QString ini() const { return sistema::arquivoDados(QStringLiteral("outros.ini")); }
    QString lerIni(const char *chave) const
    {
        // A missing key comes back as "<nada>", which keeps it distinct from a key saved with an
        // empty value.
        return ini::ler(ini(), QStringLiteral("CLIENTE"), QString::fromLatin1(chave))
            .value_or(QStringLiteral("<nada>"));
    }
    static QString lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks cannot be used in a
        // function that returns a value. If the file does not open, the text is empty and the
        // caller's own checks fail as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(Saidas, TxtEHtmlDaListaEscapamONomeEUsamALinhaDeEstado)
{
    FichaContato r;
    // Holds every character that HTML must escape here, plus accented letters for the encoding.
    // The search text repeats part of it, so the state line needs escaping too.
    r.nome = QStringLiteral("<b>&\"ção\"");
    cliente(r);
    cliente(QStringLiteral("Outro"));
    frmcliente *j = abrirLista();
    digitar(j->txtbusca, QStringLiteral("<b>&"));
    ASSERT_EQ(LeitorLista(j->lstcontato).linhas(), 1);

    const QString txt = pasta() + QStringLiteral("/clientes.txt");
    respondedor.arquivos.push_back(txt);
    // The file name and the answer are both queued before the click, since the export asks for
    // them in turn while the click is handled. No leaves the file saved but unopened.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicarBarra(j, "txt");
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar lista de clientes em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
    const QString t = lerArquivo(txt);
    EXPECT_TRUE(t.startsWith(QStringLiteral("LISTA DE CLIENTES"))) << t.left(80).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Filtrando dados por Nome do cliente - <b>&")));
    // Plain text keeps the name exactly as it is; only the HTML export turns it into entities.
    EXPECT_TRUE(t.contains(QStringLiteral("<b>&\"ção\"")));
    EXPECT_FALSE(t.contains(QStringLiteral("Outro"))) << "only the rows shown";
    EXPECT_TRUE(shell.abertos.empty()) << "answered No";

    const QString html = pasta() + QStringLiteral("/clientes.html");
    respondedor.arquivos.push_back(html);
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    menuDaLista(j, j->mnuhtml);
    // Requests pile up over the test, so the HTML one is the second, at index 1.
    ASSERT_EQ(respondedor.pedidos.size(), 2u);
    EXPECT_EQ(respondedor.pedidos[1].titulo, QStringLiteral("Salvar lista de clientes em html"));
    EXPECT_EQ(respondedor.pedidos[1].filtro, QStringLiteral("Arquivos HTML(*.html)|*.html"));
    const QString h = lerArquivo(html);
    EXPECT_TRUE(h.contains(QStringLiteral("<title>LISTA DE CLIENTES</title>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Filtrando dados por Nome do cliente - &lt;b&gt;&amp;")));
    EXPECT_TRUE(h.contains(QStringLiteral("&lt;b&gt;&amp;&quot;ção&quot;")));
    // The raw form may not occur anywhere in the page, neither in the table nor in the state line.
    EXPECT_FALSE(h.contains(QStringLiteral("<b>&")));
    EXPECT_FALSE(h.contains(QStringLiteral("Outro")));
    ASSERT_EQ(shell.abertos.size(), 1u);
    EXPECT_EQ(shell.abertos[0], QUrl::fromLocalFile(html));
}

// The supplier list has fifteen columns: every one is printed, in the list's order, the dates and
// numbers whole (landscape, a smaller font and the texts wrapped as the page needs).
TEST_F(Saidas, ImpressaoDaListaDeFornecedoresTrazAsQuinzeColunas)
{
    FichaContato r;
    r.email = QStringLiteral("a@b.br");
    r.site = QStringLiteral("b.br");
    fornecedor(r);
    frmlistacontato *j = abrirLista(TipoContato::Fornecedor);
    clicarBarra(j, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();

    const auto ps = palavrasDoPdf(sistema::saidaPdf());
    // The word "CPF/CNPJ" serves as anchor for the row of titles, and the CPF number does the same
    // for the row of values further down.
    const PalavraPdf *cpf = palavraNoPdf(ps, QStringLiteral("CPF/CNPJ"));
    ASSERT_NE(cpf, nullptr) << textoPdf(sistema::saidaPdf()).toStdString();
    // The titles' first lines (a long title goes on below), left to right.
    const QStringList titulos = palavrasDaLinha(ps, *cpf);
    const char *esperados[] = { "Nome", "Tipo", "CPF/CNPJ", "Nascimento", "País", "Estado", "Cidade", "Bairro",
        "Endereço", "CEP", "Telefone", "Celular/Nextel", "E-mail", "Site" };
    // Each word must stand further right than the one before. A missing word gives -1, which is
    // never greater than the last position, so the same check catches absence and wrong order.
    qsizetype depois = -1;
    for (const char *t : esperados) {
        const qsizetype i = titulos.indexOf(QString::fromUtf8(t));
        EXPECT_GT(i, depois) << t << " in " << titulos.join(u' ').toStdString();
        depois = std::max(depois, i);
    }
    const PalavraPdf *linha = palavraNoPdf(ps, QStringLiteral("123.456.789-09"));
    ASSERT_NE(linha, nullptr) << "the CPF whole";
    const QStringList valores = palavrasDaLinha(ps, *linha);
    depois = -1;
    // The words are those on the same line as the CPF. Longer texts may wrap, so only their first
    // word is looked for, as with "Pessoa" and "Rua".
    for (const char *v : { "Ana", "Pessoa", "123.456.789-09", "25/07/1980", "Brasil", "SP", "Campinas", "Centro", "Rua",
             "13010-000", "3333-4444", "99999-0000", "a@b.br", "b.br" }) {
        const qsizetype i = valores.indexOf(QString::fromUtf8(v));
        EXPECT_GT(i, depois) << v << " in " << valores.join(u' ').toStdString();
        depois = std::max(depois, i);
    }
    // An ellipsis would mean that a text was cut short instead of wrapped.
    EXPECT_FALSE(textoPdf(sistema::saidaPdf()).contains(u'…'));
}

TEST_F(Saidas, ArquivoQueNaoPodeSerGravadoMostraOErroSemPerguntar)
{
    cliente(QStringLiteral("Ana"));
    frmcliente *j = abrirLista();
    // The folders in this path do not exist, so the file cannot be created. Exactly one box is
    // allowed: the error, without the question about opening the file.
    respondedor.arquivos.push_back(pasta() + QStringLiteral("/nao/existe/clientes.txt"));
    clicarBarra(j, "txt");
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
}

TEST_F(Saidas, SemArquivoAbreComAsLargurasPadraoEFecharGravaAsTrintaChaves)
{
    ASSERT_FALSE(QFile::exists(ini()));
    frmcliente *j = abrirLista();
    // The tolerance of 15 twips is one pixel at 96 dpi (1440 / 96), since header widths are whole
    // pixels.
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(0), 439.37, 15) << "ID narrow but visible";
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(1), 3339.78, 15);
    EXPECT_EQ(LeitorLista(j->lstcontato).titulos().first(), QStringLiteral("ID"));
    ASSERT_TRUE(forms::descarregar(j));

    // Widths are saved with a decimal comma and four decimals. As 439.3701 twips is not a whole
    // number of 15-twip pixels, an untouched column must be saved with its original figure and not
    // with one worked out from the screen.
    const char *larguras[][2] = { { "id", "439,3701" }, { "nome", "3339,7798" }, { "tipo", "2040,3781" },
        { "cpf", "1440,0002" }, { "nascimento", "1440,0002" }, { "pais", "1039,7481" }, { "estado", "1840,2521" },
        { "cidade", "1840,2521" }, { "bairro", "1840,2521" }, { "endereco", "2140,1575" }, { "cep", "1440,0002" },
        { "telefone", "1440,0002" }, { "celular", "1640,1261" }, { "email", "2040,3781" }, { "site", "2140,1575" } };
    for (const auto &[chave, valor] : larguras)
        EXPECT_EQ(lerIni(chave), QString::fromLatin1(valor)) << chave;
    // The number in the key is the column's own place in the layout and the value is where it
    // stands, both counted from 1, so an unmoved column has the two equal.
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(lerIni(QStringLiteral("posicao%1").arg(i).toLatin1().constData()), QString::number(i));
}

TEST_F(Saidas, ColunaArrastadaParaAFrenteVoltaNaProximaAbertura)
{
    frmcliente *j = abrirLista();
    // The default widths add up to about 26,100 twips, or 1,740 pixels at 15 twips each, so this
    // width brings E-mail on screen, where it can be dragged.
    j->resize(2400, 500);
    QHeaderView *h = j->lstcontato->header();
    arrastarCabecalho(h, 13, 0);
    ASSERT_EQ(h->visualIndex(13), 0) << "E-mail dragged to the front";
    ASSERT_TRUE(forms::descarregar(j));
    // E-mail is column 13 counted from 0, hence key 14. Moving it to the front pushes the thirteen
    // columns before it one place to the right, so 1 becomes 2 and 13 becomes 14, while Site,
    // behind it, stays at 15.
    EXPECT_EQ(lerIni("posicao14"), QStringLiteral("1"));
    EXPECT_EQ(lerIni("posicao1"), QStringLiteral("2"));
    EXPECT_EQ(lerIni("posicao13"), QStringLiteral("14"));
    EXPECT_EQ(lerIni("posicao15"), QStringLiteral("15"));

    j = abrirLista();
    const QStringList t = LeitorLista(j->lstcontato).titulos();
    EXPECT_EQ(t.mid(0, 3), (QStringList { "E-mail", "ID", "Nome do cliente" }));
    EXPECT_EQ(t.last(), QStringLiteral("Site"));
}

TEST_F(Saidas, LarguraIlegivelDeixaAColunaComoEstava)
{
    // Written before the window opens, because the widths are read at that point. The values cover
    // unreadable text, a whole number and a decimal point, which is accepted although saving uses
    // a comma.
    ini::gravar(ini(), QStringLiteral("CLIENTE"),
        { { QStringLiteral("id"), QStringLiteral("x") }, { QStringLiteral("nome"), QStringLiteral("largo") },
            { QStringLiteral("cidade"), QStringLiteral("3000") },
            { QStringLiteral("bairro"), QStringLiteral("2500.5") } });
    frmcliente *j = abrirLista();
    // An unreadable width and a missing key differ: with no file at all this column opens at about
    // 439 twips, but with "x" it keeps the zero width of the form.
    EXPECT_EQ(j->lstcontato->header()->sectionSize(0), 0) << "ID keeps its layout width: hidden";
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(1), 3339.78, 15);
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(7), 3000, 15);
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(8), 2500.5, 15);
    EXPECT_NEAR(j->lstcontato->larguraColunaTwips(9), 2140.16, 15) << "a missing key takes its default";
}

// ---- print and labels ----

QString textoDoPdf(const QString &arquivo)
{
    // Line breaks and runs of spaces become single spaces, so a phrase that the page splits over
    // lines can still be found whole.
    return textoPdf(arquivo).simplified();
}

TEST_F(Saidas, ImprimirListaImprimeOsClientesComFiltroETotal)
{
    cliente(QStringLiteral("Ana Souza"));
    cliente(QStringLiteral("Bruno D'Ávila"));
    frmcliente *j = abrirLista();
    // Noted before printing, so that the last check can tell whether the size on screen was left
    // changed.
    const qreal tamanho = j->lstcontato->font().pointSizeF();
    clicarBarra(j, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty());
    const QString t = textoDoPdf(sistema::saidaPdf());
    for (const char *parte : { "LISTA DE CLIENTES", "Filtrados por: Exibindo todos os clientes", "Ana Souza",
             "Bruno D'Ávila", "Total de cadastros: 2", "Página atual: 1 de 1" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte << "\n" << t.toStdString();
    EXPECT_EQ(j->lstcontato->font().pointSizeF(), tamanho) << "the list's font is given back";
}

TEST_F(Saidas, ImprimirListaVaziaNaoImprimeNada)
{
    frmcliente *j = abrirLista();
    menuDaLista(j, j->mnuimprimir);
    // With no rows, printing ends quietly: no PDF is produced and no message appears.
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf()));
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Saidas, EtiquetasCobremTodosOsClientesMesmoComAListaFiltrada)
{
    FichaContato r;
    r.nome = QStringLiteral("Ana Souza");
    r.endereco = QStringLiteral("Rua das Flores, 10");
    r.bairro = QStringLiteral("Boa Vista");
    r.cidade = QStringLiteral("Recife");
    r.estado = QStringLiteral("PE");
    // The label prints this value with a dash after the fifth digit, which is the "01234-567"
    // looked for below.
    r.tel = QStringLiteral("01234567");
    cliente(r);
    cliente(QStringLiteral("Bruno"));
    frmcliente *j = abrirLista();
    // The filter hides Ana from the list, yet her label must still be printed beside Bruno's.
    QTest::keyClicks(j->txtbusca, QStringLiteral("Bru"));
    clicarBarra(j, "mala");
    auto *e = forms::carregado<saida::frmConfEtiqueta>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    QTest::mouseClick(e->cmdImprimir, Qt::LeftButton);
    const QString t = textoDoPdf(sistema::saidaPdf());
    // City and state are saved apart and joined on the label as "Recife / PE".
    for (const char *parte : { "Ana Souza", "Rua das Flores, 10", "Boa Vista", "Recife / PE", "01234-567", "Bruno" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte << "\n" << t.toStdString();
}

} // namespace
