// The list print layouts: a list printed as shown on screen (widths, alignment, hidden columns) in
// the list's own column order, fitted to the page (landscape, a smaller font, wrapped texts, figures
// never cut), the caller's labels, the issue date and page line, and the twins' differences.
#include "apoio.h"

#include "output/rlt_lista.h"

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

class ListaImpressa : public Ambiente
{
protected:
    QString pdf() const { return sistema::saidaPdf(); }

    // What a calling window sets on the report object.
    static void configurar(LayoutLista &l, int orientacao = 1)
    {
        l.Relatorio.escala = 6;
        l.Relatorio.MargemEsquerda = 2;
        l.Relatorio.MargemDireita = 2;
        l.Relatorio.MargemSuperior = 1;
        l.Relatorio.MargemInferior = 1;
        l.Relatorio.orientacao = orientacao;
        l.Relatorio.TamanhoPapel = 9;
        l.Relatorio.SelecionarImpressora = false;
    }

    std::unique_ptr<ListaRelatorio> clientes()
    {
        return novaLista({ { QStringLiteral("Código"), 1000 }, { QStringLiteral("Nome"), 3000 },
                             { QStringLiteral("Oculta"), 0 }, { QStringLiteral("Valor"), 1500, Qt::AlignRight } },
            { { QStringLiteral("7"), QStringLiteral("Ana D'Ávila"), QStringLiteral("segredo"),
                  QStringLiteral("1.234,56") },
                { QStringLiteral("12"), QStringLiteral("Bruno Lima"), QStringLiteral("segredo"),
                    QStringLiteral("10,00") } });
    }
};

TEST_F(ListaImpressa, ImprimeAListaComoNaTela)
{
    auto lista = clientes();
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA DE CLIENTES");
    l.lblfiltro->caption = QStringLiteral("Filtro: todos os clientes");
    l.lblestatus->caption = QStringLiteral("Total de clientes: 2");
    configurar(l);
    l.Executar();
    EXPECT_TRUE(respondedor.caixas.empty());

    const QStringList p = paginasDoPdf(pdf(), true);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0],
        QStringLiteral("LISTA DE CLIENTES Filtro: todos os clientes Código Nome Valor "
                       "7 Ana D'Ávila 1.234,56 12 Bruno Lima 10,00 "
                       "Total de clientes: 2 Quillon o seu gerenciador financeiro! "
                       "Quillon - todos os direitos reservados "
                       "Emitido em segunda-feira, 14 de dezembro de 2026 às 10:30:00 "
                       "Página atual: 1 de 1"));

    const auto ps = palavrasDoPdf(pdf());
    // 2 cm margin; "Nome" starts after 1000 + 60 twips: 56.69 + 53 points (+ the cell's inset).
    const PalavraPdf *nome = palavraNoPdf(ps, QStringLiteral("Nome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_NEAR(nome->x0, 56.69 + 53 + 2.25, 1.0);
    // "Valor" is right-aligned and the hidden column takes no room: its cell ends at
    // 1000 + 60 + 3000 + 60 + 1500 = 5620 twips, less the inset: 56.69 + 281 - 2.25 points.
    const PalavraPdf *titulo = palavraNoPdf(ps, QStringLiteral("Valor"));
    const PalavraPdf *dado = palavraNoPdf(ps, QStringLiteral("1.234,56"));
    ASSERT_TRUE(titulo && dado);
    EXPECT_NEAR(titulo->x1, 335.44, 1.0);
    EXPECT_NEAR(dado->x1, 335.44, 1.0);
}

// A column dragged to another place on screen prints in its own place: the list's order.
TEST_F(ListaImpressa, ColunasNaOrdemDaListaNaoNaArrastadaNaTela)
{
    auto lista = clientes();
    lista->header()->moveSection(lista->header()->visualIndex(3), 0); // "Valor" dragged to the front
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    configurar(l);
    l.Executar();
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("Código Nome Valor 7 Ana D'Ávila 1.234,56 12 Bruno Lima 10,00")))
        << p.toStdString();
}

// A list wider than the page: every column is printed, landscape first. (Identifiers keep their
// width on screen; a text column's width comes from its texts.)
TEST_F(ListaImpressa, ListaMaisLargaQueAPaginaVaiParaPaisagem)
{
    auto lista = novaLista({ { QStringLiteral("Primeira"), 5000, Qt::AlignLeft, QStringLiteral("1") },
                               { QStringLiteral("Larga"), 5000, Qt::AlignLeft, QStringLiteral("1") },
                               { QStringLiteral("Estreita"), 1000, Qt::AlignLeft, QStringLiteral("1") } },
        { { QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1") } });
    QFont fonte = lista->font();
    fonte.setPointSizeF(8.25);
    lista->setFont(fonte);
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    configurar(l);
    l.Executar();
    const QStringList p = paginasDoPdf(pdf(), true);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("Primeira Larga Estreita a1 b1 c1"))) << p[0].toStdString();
    EXPECT_EQ(l.Relatorio.orientacao, 2);
    EXPECT_DOUBLE_EQ(l.tamanhoImpresso(), 8.25) << "landscape has room at the list's own size";
    // The last column starts past where a portrait page's printable width ends (595 - 57 points).
    const std::vector<PalavraPdf> palavras = palavrasDoPdf(pdf());
    const PalavraPdf *c1 = palavraNoPdf(palavras, QStringLiteral("c1"));
    ASSERT_NE(c1, nullptr);
    EXPECT_GT(c1->x0, 538.6);
}

// Wider than landscape: the font shrinks until the columns fit, never below 7 points.
TEST_F(ListaImpressa, ListaMaisLargaQuePaisagemDiminuiAFonte)
{
    auto lista = novaLista({ { QStringLiteral("Primeira"), 6000, Qt::AlignLeft, QStringLiteral("1") },
                               { QStringLiteral("Segunda"), 6000, Qt::AlignLeft, QStringLiteral("1") },
                               { QStringLiteral("Terceira"), 3500, Qt::AlignLeft, QStringLiteral("1") } },
        { { QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1") } });
    QFont fonte = lista->font();
    fonte.setPointSizeF(8.25);
    lista->setFont(fonte);
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    configurar(l);
    l.Executar();
    EXPECT_EQ(l.Relatorio.orientacao, 2);
    // 15500 twips and two gaps of 60 into 14570: 8.25 × 14450 / 15500 is 7.69, to the quarter below.
    EXPECT_DOUBLE_EQ(l.tamanhoImpresso(), 7.5);
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("Primeira Segunda Terceira a1 b1 c1"))) << p.toStdString();
}

// Wider than landscape at 7 points: the text columns are narrowed and their texts wrapped; a date
// column keeps the width of its widest date, however narrow it was on screen.
TEST_F(ListaImpressa, ListaLargaDemaisQuebraOsTextosENuncaCortaAsDatas)
{
    const QString longo = QStringLiteral("um texto comprido que não cabe numa só linha da coluna estreitada");
    std::vector<ColunaTeste> colunas { { QStringLiteral("Data"), 300, Qt::AlignLeft, QStringLiteral("2") } };
    QStringList linha { QStringLiteral("01/05/2026") };
    for (int i = 1; i <= 6; ++i) {
        colunas.push_back({ QStringLiteral("Texto %1").arg(i), 4000 });
        linha << QStringLiteral("%1 %2").arg(i).arg(longo);
    }
    auto lista = novaLista(colunas, { linha });
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    configurar(l);
    l.Executar();
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(l.Relatorio.orientacao, 2);
    EXPECT_DOUBLE_EQ(l.tamanhoImpresso(), 7);

    const auto ps = palavrasDoPdf(pdf());
    const PalavraPdf *data = palavraNoPdf(ps, QStringLiteral("01/05/2026"));
    ASSERT_NE(data, nullptr) << "the date whole";
    QString todas;
    for (const PalavraPdf &w : ps) {
        todas += w.texto + u' ';
        EXPECT_LE(w.x1, 842 - 56.69 + 0.5) << w.texto.toStdString() << ": inside the right margin";
    }
    EXPECT_FALSE(todas.contains(u'…'));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(todas.contains(QStringLiteral("Texto %1").arg(i)));
        // Every word of each text, on as many lines as it takes.
        EXPECT_TRUE(todas.contains(QStringLiteral("%1 %2 ").arg(i).arg(longo))) << i << todas.toStdString();
    }
    const PalavraPdf *um = palavraNoPdf(ps, QStringLiteral("um"));
    const PalavraPdf *estreitada = palavraNoPdf(ps, QStringLiteral("estreitada"));
    ASSERT_TRUE(um && estreitada);
    EXPECT_GT(estreitada->y0, um->y0 + 5) << "wrapped below";
}

// A text longer than its column on screen is printed whole: its column takes the room its text
// needs while the page has it, and nothing is cut with "…".
TEST_F(ListaImpressa, TextoMaisLongoQueAColunaNaTelaSaiInteiro)
{
    auto lista = novaLista(
        { { QStringLiteral("Data"), 1340, Qt::AlignLeft, QStringLiteral("2") }, { QStringLiteral("Fornecedor"), 1500 },
            { QStringLiteral("Estatus"), 900 }, { QStringLiteral("Valor"), 1200, Qt::AlignRight } },
        { { QStringLiteral("14/12/2026"), QStringLiteral("D'Ávila 10 de Souza Comércio de Papéis"),
            QStringLiteral("Concluído"), QStringLiteral("1.234,56") } });
    rlt_impressao l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    configurar(l);
    l.Executar();
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_FALSE(p.contains(u'…')) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral(
        "Data Fornecedor Estatus Valor 14/12/2026 D'Ávila 10 de Souza Comércio de Papéis Concluído 1.234,56")))
        << p.toStdString();
}

// The report view's list, wider than a landscape page at 7 points: the long texts wrap in their
// columns, every word printed; a column nearly empty takes only what its title needs, and the
// room goes to the texts that need it. Dates and amounts whole, on one line.
TEST_F(ListaImpressa, TextosLongosQuebramEColunaQuaseVaziaNaoTomaAPagina)
{
    const QString nome = QStringLiteral(
        "Comercial Nome01 Nome02 Nome03 Nome04 Nome05 Nome06 Nome07 Nome08 Nome09 Nome10 Nome11 Nome12 Nome13 "
        "Nome14 Nome15 Nome16 Nome17 Nome18 Nome19 Nome20 Nome21 Nome22 Nome23 Nome24 Nome25 Nome26 Final");
    const QString centro = QStringLiteral(
        "Centro01 Centro02 Centro03 Centro04 Centro05 Centro06 Centro07 Centro08 Centro09 Centro10 Centro11");
    auto lista = novaLista(
        { { QStringLiteral("Data"), 1340, Qt::AlignLeft, QStringLiteral("2") }, { QStringLiteral("Centro"), 2000 },
            { QStringLiteral("Fornecedor"), 2000 }, { QStringLiteral("Observação"), 7000 },
            { QStringLiteral("Valor"), 1200, Qt::AlignRight, QStringLiteral("1") } },
        { { QStringLiteral("14/12/2026"), centro, nome, QString(), QStringLiteral("1.234.567,89") },
            { QStringLiteral("15/12/2026"), QStringLiteral("Frota"), QStringLiteral("Ana"), QStringLiteral("x"),
                QStringLiteral("10,00") } });
    rlt_impressao l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    l.PaginaDeLista();
    l.Relatorio.orientacao = 2;
    l.Executar();
    EXPECT_TRUE(respondedor.caixas.empty());

    const auto ps = palavrasDoPdf(pdf());
    QStringList impressas;
    for (const PalavraPdf &w : ps) {
        impressas << w.texto;
        EXPECT_LE(w.x1, 842 - 56.69 + 0.5) << w.texto.toStdString() << ": inside the right margin";
    }
    EXPECT_FALSE(impressas.join(u' ').contains(u'…'));
    for (const QString &palavra : (nome + u' ' + centro).split(u' '))
        EXPECT_TRUE(impressas.contains(palavra)) << palavra.toStdString();
    for (const char *figura : { "14/12/2026", "15/12/2026", "1.234.567,89", "10,00" })
        EXPECT_TRUE(impressas.contains(QString::fromLatin1(figura))) << figura;

    const PalavraPdf *obs = palavraNoPdf(ps, QStringLiteral("Observação"));
    const PalavraPdf *valor = palavraNoPdf(ps, QStringLiteral("Valor"));
    const PalavraPdf *final = palavraNoPdf(ps, QStringLiteral("Final"));
    const PalavraPdf *primeiro = palavraNoPdf(ps, QStringLiteral("Comercial"));
    ASSERT_TRUE(obs && valor && final && primeiro);
    EXPECT_GT(final->y0, primeiro->y0 + 5) << "the name wrapped below its first line";
    // The nearly empty column ends soon after its title; the amount's column comes right after it.
    EXPECT_LT(valor->x0 - obs->x1, 80);
    // The name's column takes most of the width left over.
    double direita = 0;
    for (const PalavraPdf &w : ps)
        if (w.texto.startsWith(QStringLiteral("Nome")))
            direita = std::max(direita, w.x1);
    EXPECT_GT(direita, 421.0) << "past the middle of the landscape page";
}

// Dates and identifiers are never cut, whatever the width they had on screen.
TEST_F(ListaImpressa, FigurasEstreitasNaTelaSaemInteiras)
{
    auto lista = novaLista(
        { { QStringLiteral("CPF"), 400, Qt::AlignLeft, QStringLiteral("1") },
            { QStringLiteral("Data"), 400, Qt::AlignLeft, QStringLiteral("2") }, { QStringLiteral("Nome"), 2000 } },
        { { QStringLiteral("123.456.789-09"), QStringLiteral("31/12/2026"), QStringLiteral("Ana") } });
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA");
    configurar(l);
    l.Executar();
    EXPECT_EQ(l.Relatorio.orientacao, 1) << "room enough in portrait";
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("CPF Data Nome 123.456.789-09 31/12/2026 Ana"))) << p.toStdString();
}

TEST_F(ListaImpressa, VariasPaginasRepetemOCabecalho)
{
    std::vector<QStringList> linhas;
    for (int i = 1; i <= 150; ++i)
        linhas.push_back({ QStringLiteral("L%1").arg(i), QStringLiteral("Cliente %1").arg(i) });
    auto lista = novaLista({ { QStringLiteral("Código"), 1000 }, { QStringLiteral("Nome"), 3000 } }, linhas);
    rlt_ListView l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("LISTA DE CLIENTES");
    configurar(l);
    l.Executar();
    const QStringList p = paginasDoPdf(pdf(), true);
    ASSERT_GE(p.size(), 2);
    const int n = int(p.size());
    int impressas = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(p[i].startsWith(
            QStringLiteral("LISTA DE CLIENTES  Estatus: Exibindo todos os dados Código Nome ").simplified()))
            << p[i].left(120).toStdString();
        EXPECT_TRUE(p[i].endsWith(QStringLiteral("Emitido em segunda-feira, 14 de dezembro de 2026 às 10:30:00 "
                                                 "Página atual: %1 de %2")
                                      .arg(i + 1)
                                      .arg(n)))
            << p[i].right(120).toStdString();
        impressas += int(p[i].count(QStringLiteral("Cliente ")));
    }
    EXPECT_EQ(impressas, 150) << "each row once";
    EXPECT_TRUE(p[n - 1].contains(QStringLiteral("L150 Cliente 150")));
}

TEST_F(ListaImpressa, ListaVaziaAvisaSemRegistros)
{
    auto lista = novaLista({ { QStringLiteral("Nome"), 3000 } }, {});
    rlt_ListView l;
    l.Grid(lista.get());
    configurar(l);
    l.Executar();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Não há registros a imprimir"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Impressão"));
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(ListaImpressa, SemListaNadaAcontece)
{
    rlt_ListView l;
    configurar(l);
    l.Executar();
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(ListaImpressa, HistoricoTrazOBlocoDoContato)
{
    auto lista = clientes();
    rlt_historico l;
    l.Grid(lista.get());
    l.Titulo = QStringLiteral("HISTÓRICO FINANCEIRO DE CLIENTE");
    l.lblnome->caption = QStringLiteral("Ana D'Ávila");
    l.lblcpf->caption = QStringLiteral("123.456.789-09");
    configurar(l);
    l.Relatorio.MargemEsquerda = 2.35;
    l.Executar();
    const QString p = paginasDoPdf(pdf(), true).value(0);
    EXPECT_TRUE(p.startsWith(QStringLiteral("HISTÓRICO FINANCEIRO DE CLIENTE Nome do cliente: Ana D'Ávila Telefone:")))
        << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Tipo de cliente: Pessoa física Celular/Nextel:")));
    EXPECT_TRUE(p.contains(QStringLiteral("CPF/CNPJ: 123.456.789-09 Data de nascimento:"))) << p.toStdString();
    EXPECT_TRUE(
        p.contains(QStringLiteral("Total recebido: $ 00,00 - Total a receber: $ 00,00 - Valor total: $ 00,00")));
    EXPECT_EQ(l.lblsumario2 != nullptr, true);

    rlt_impressao v;
    EXPECT_EQ(v.lblsumario2, nullptr) << "the report view's layout has one summary line";
    EXPECT_EQ(v.lblnome, nullptr);
    EXPECT_EQ(v.Relatorio.orientacao, 2);
    EXPECT_DOUBLE_EQ(v.Relatorio.MargemEsquerda, 2.35);
}

} // namespace
