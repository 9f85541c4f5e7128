// The export class: the text table's columns, cuts and underline, the HTML table's cells and
// escaping, and the progress bar each window hands it.
#include "apoio.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

// Feeds small lists to c_relatorios and compares the bytes it writes, blanks and line ends
// included, with text held in the tests. The table casosTxt drives TabelaTxt, one run per row; the
// Tabela tests build their own lists for HTML, view order, widths and the progress bar. The typed
// lists at the end go through two readers, lerLista for the list's own rows and lerModelo for a
// proxy over them, and both must give the same bytes. There one exporter is used again and again,
// so a setting or buffer left over from an earlier export would show as a difference.
struct CasoTxt
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char *nome;
    std::vector<ColunaTeste> colunas;
    std::vector<QStringList> linhas;
    // Left empty to export with the exporter's default settings; otherwise it changes the exporter
    // before the export.
    std::function<void(c_relatorios &)> ajuste;
    // False drops the title line and its underline together, so the output starts at the first
    // row.
    bool cabecalho;
    const char *esperado;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure, instead of a dump of the struct's bytes.
void PrintTo(const CasoTxt &c, std::ostream *os)
{
    *os << c.nome;
}

class TabelaTxt : public Ambiente, public ::testing::WithParamInterface<CasoTxt>
{
};

TEST_P(TabelaTxt, Texto)
{
    const CasoTxt &c = GetParam();
    auto lista = novaLista(c.colunas, c.linhas);
    c_relatorios exp;
    // Calling an empty std::function throws std::bad_function_call, so the rows that give {} have
    // to skip the call.
    if (c.ajuste)
        c.ajuste(exp);
    QByteArray saida;
    EXPECT_TRUE(exp.Exportar_listaparaTXT(saida, *lista, c.cabecalho));
    EXPECT_EQ(bytes(saida), std::string(c.esperado));
}

// A column is as wide as its longest title or cell, counted in letters and not bytes, and two
// blanks follow it, the last one too. "Ana Luiz" has 8 letters, so its lines are 10 wide. With
// default settings the first column is cut at 35 letters. Max_LetraForFields limits the columns
// after the first: with 6, "Observações" keeps its 11 letters while "Descrição do lançamento"
// becomes "Descri". An empty column still gives its two blanks.
const CasoTxt casosTxt[] = {
    { "ColunaTomaALarguraDaMaiorCelula", { { "Nome" } }, { { "Ana" }, { "Ana Luiz" } }, {}, true,
        "Nome      \r\n"
        "********  \r\n"
        "Ana       \r\n"
        "Ana Luiz  \r\n" },
    { "PrimeiraColunaCortadaEm35Letras", { { "Nome" } },
        { { "0123456789abcdefghij0123456789ABCDEFGHIJ" }, { "curto" } }, {}, true,
        "Nome                                 \r\n"
        "***********************************  \r\n"
        "0123456789abcdefghij0123456789ABCDE  \r\n"
        "curto                                \r\n" },
    { "SubitemDoTamanhoDoLimiteInteiroEMaiorCortado", { { "A" }, { "B" } },
        { { "x", "abcde" }, { "y", "abcdef" }, { "z", "ab" } }, [](c_relatorios &e) { e.Max_LetraForFields(5); }, true,
        "A  B      \r\n"
        "*  *****  \r\n"
        "x  abcde  \r\n"
        "y  abcde  \r\n"
        "z  ab     \r\n" },
    { "ColunaVaziaTemLarguraZero", { { "" }, { "B" } }, { { "", "1" } }, {}, true,
        "  B  \r\n"
        "*  *  \r\n"
        "  1  \r\n" },
    { "LetraDeDuasLetrasSublinhaComAPrimeira", { { "Ab" } }, { { "x" } },
        [](c_relatorios &e) { e.mLetraTXT(QStringLiteral("=-")); }, true,
        "Ab  \r\n"
        "==  \r\n"
        "x   \r\n" },
    { "LetraVaziaSublinhaComBrancos", { { "Ab" } }, { { "x" } }, [](c_relatorios &e) { e.mLetraTXT(QString()); }, true,
        "Ab  \r\n"
        "    \r\n"
        "x   \r\n" },
    { "SemCabecalhoComecaPelaPrimeiraLinha", { { "Nome" }, { "Valor" } }, { { "Ana", "10,00" }, { "Bia", "" } }, {},
        false,
        "Ana   10,00  \r\n"
        "Bia          \r\n" },
    { "AcentosContamUmaLetraCada", { { "Ação" }, { "Nº" } }, { { "Júlio", "ção" }, { "Éé", "" } }, {}, true,
        "Ação   Nº   \r\n"
        "*****  ***  \r\n"
        "Júlio  ção  \r\n"
        "Éé          \r\n" },
    { "QuebraDeLinhaNaCelulaViraBranco", { { "Obs" } }, { { "linha 1\nlinha\t2" } }, {}, true,
        "Obs              \r\n"
        "***************  \r\n"
        "linha 1 linha 2  \r\n" },
    { "TituloMaiorQueAColunaLimitadaECortado", { { "Observações" }, { "Descrição do lançamento" } },
        { { "a", "0123456789" } }, [](c_relatorios &e) { e.Max_LetraForFields(6); }, true,
        "Observações  Descri  \r\n"
        "***********  ******  \r\n"
        "a            012345  \r\n" },
};

// ValuesIn copies the rows, and the lambda turns nome into the suffix of the test's name, so a
// failing row can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaTxt, ::testing::ValuesIn(casosTxt), [](const auto &info) { return std::string(info.param.nome); });

class Tabela : public Ambiente
{
};

// Titles and cells are both escaped, quotes included. The &nbsp; is added after the escaped text
// of a filled cell as well as in an empty one, but not after a title.
TEST_F(Tabela, HtmlEscapaTodoTextoECelulaVaziaGanhaEspaco)
{
    auto lista = novaLista(
        { { "Nome <b>" }, { "Obs & \"nota\"" } }, { { "<script>alert('x')</script>", "" }, { "", "Ação & Cia" } });
    c_relatorios exp;
    QByteArray saida;
    EXPECT_TRUE(exp.Exportar_listaparaHTML(saida, *lista));
    EXPECT_EQ(bytes(saida),
        "<table border='2' align='center'>\r\n"
        "\r\n"
        "<tr>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Nome &lt;b&gt;</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Obs &amp; &quot;nota&quot;</th>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&nbsp;</td>\r\n"
        "<td nowrap>&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>&nbsp;</td>\r\n"
        "<td nowrap>Ação &amp; Cia&nbsp;</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n");
}

TEST_F(Tabela, ListaSemLinhasNaoEscreveNada)
{
    auto lista = novaLista({ { "Nome" }, { "Valor" } }, {});
    c_relatorios exp;
    // Starts with text already in it, so that a wiped buffer, a lone header or an empty table tag
    // would all be noticed.
    QByteArray saida = "antes\r\n";
    EXPECT_FALSE(exp.Exportar_listaparaTXT(saida, *lista, true));
    EXPECT_FALSE(exp.Exportar_listaparaHTML(saida, *lista));
    EXPECT_EQ(bytes(saida), "antes\r\n");
}

// The rows are stored as Carla, Ana, Bia and must come out as the sorting proxy orders them.
// "Carla" sets the width at 5, so "Ana" is followed by 2 blanks of padding and the 2 that end the
// column.
TEST_F(Tabela, LeOModeloNaOrdemEmQueAListaMostra)
{
    auto lista = novaLista({ { "Nome" } }, { { "Carla" }, { "Ana" }, { "Bia" } });
    // Declared after the list and so destroyed before it. A Qt view does not own the model it is
    // given, and it lets go of one that is destroyed.
    QSortFilterProxyModel ordem;
    ordem.setSourceModel(lista->model());
    ordem.sort(0);
    lista->setModel(&ordem);
    c_relatorios exp;
    QByteArray saida;
    exp.Exportar_listaparaTXT(saida, *lista, false);
    EXPECT_EQ(bytes(saida), "Ana    \r\nBia    \r\nCarla  \r\n");
}

TEST_F(Tabela, LeLargurasEAlinhamentosDasColunas)
{
    auto lista = novaLista({ { "Data", 1200 }, { "Valor", 1500, Qt::AlignRight }, { "Meio", 900, Qt::AlignHCenter } },
        { { "a", "b", "c" } });
    const TabelaLista t = lerLista(*lista);
    ASSERT_EQ(t.numeroColunas(), 3);
    EXPECT_EQ(t.numeroLinhas(), 1);
    EXPECT_EQ(t.colunas[0].titulo, QStringLiteral("Data"));
    // A header section is a whole number of pixels, and at 96 dots per inch a pixel is 15 twips. A
    // width that has passed through the header may come back a little off, which the margin of 20
    // allows for.
    EXPECT_NEAR(t.colunas[0].larguraTwips, 1200, 20);
    EXPECT_NEAR(t.colunas[1].larguraTwips, 1500, 20);
    // This column was declared without an alignment, so left is what the default reads back as.
    EXPECT_EQ(t.colunas[0].alinhamento, Qt::AlignLeft);
    EXPECT_EQ(t.colunas[1].alinhamento, Qt::AlignRight);
    EXPECT_EQ(t.colunas[2].alinhamento, Qt::AlignHCenter);
    EXPECT_EQ(t.celula(0, 1), QStringLiteral("b"));
}

TEST_F(Tabela, BarraAvancaAteOFimEParaNaPosicaoDeCadaFormato)
{
    std::vector<QStringList> linhas;
    for (int i = 0; i < 8; ++i)
        linhas.push_back({ QString::number(i) });
    auto lista = novaLista({ { "N" } }, linhas);
    QProgressBar barra;
    c_relatorios exp;
    exp.Progresbar(&barra);
    // Attached after the exporter has received the bar, so that the values recorded come from the
    // exports alone.
    QSignalSpy valores(&barra, &QProgressBar::valueChanged);
    QByteArray saida;
    exp.Exportar_listaparaTXT(saida, *lista, true);
    // Guards the index size() - 2 below, and asks for at least one step before the full bar and
    // the final reset.
    ASSERT_GE(valores.size(), 3);
    // The last signal is the return to the resting value, so the full bar is the one before it.
    EXPECT_EQ(valores.at(valores.size() - 2).at(0).toInt(), 100) << "the last row stands at 100%";
    EXPECT_EQ(barra.value(), 0) << "a text export leaves the bar at its start";
    // Writes after the text already in saida; the bytes do not matter here, just the bar's values.
    // This format rests at 1 where text rests at 0.
    exp.Exportar_listaparaHTML(saida, *lista);
    EXPECT_EQ(valores.at(valores.size() - 2).at(0).toInt(), 100);
    EXPECT_EQ(barra.value(), 1) << "an HTML export leaves the bar at 1";
}

// Progresbar takes a widget of any kind but keeps a progress bar alone. Both a label and null
// leave the exporter without a bar, and an export without one must still write and return true.
TEST_F(Tabela, SoUmaBarraDeProgressoEAceita)
{
    auto lista = novaLista({ { "N" } }, { { "1" }, { "2" } });
    QLabel rotulo;
    QProgressBar barra;
    c_relatorios exp;
    exp.Progresbar(&barra);
    exp.Progresbar(&rotulo);
    EXPECT_EQ(exp.barra(), nullptr) << "a label is refused and the earlier bar let go";
    QByteArray saida;
    EXPECT_TRUE(exp.Exportar_listaparaTXT(saida, *lista, true));
    // A QProgressBar that has never been given a value stands at -1, so any step taken by the
    // export would show.
    EXPECT_EQ(barra.value(), -1) << "the refused bar is not touched";
    exp.Progresbar(nullptr);
    EXPECT_TRUE(exp.Exportar_listaparaHTML(saida, *lista));
}

TEST_F(Tabela, CadaJanelaTemSeuExportadorEFecharUmaNaoTiraDaOutra)
{
    auto lista = novaLista({ { "N" } }, { { "1" }, { "2" } });
    auto janelaA = std::make_unique<QWidget>();
    auto janelaB = std::make_unique<QWidget>();
    auto *barraA = new QProgressBar(janelaA.get());
    auto *barraB = new QProgressBar(janelaB.get());
    // Two exporters, each with its own bar: if the bar were shared between them, the export made
    // through A would move barraB or lose barraA.
    c_relatorios exportadorA, exportadorB;
    exportadorA.Progresbar(barraA);
    exportadorB.Progresbar(barraB);

    QByteArray saida;
    exportadorA.Exportar_listaparaHTML(saida, *lista);
    EXPECT_EQ(barraA->value(), 1);
    EXPECT_EQ(barraB->value(), -1) << "another window's export leaves this bar alone";

    // Deleting the window deletes the child bar while exportadorB still exists. The exporter must
    // notice that by itself, because nobody calls Progresbar(nullptr) here; a plain pointer would
    // be left dangling.
    janelaB.reset(); // window B closes, its bar goes with it
    EXPECT_EQ(exportadorB.barra(), nullptr);
    saida.clear();
    EXPECT_TRUE(exportadorB.Exportar_listaparaTXT(saida, *lista, true)) << "an exporter outliving its bar still writes";
    saida.clear();
    EXPECT_TRUE(exportadorA.Exportar_listaparaTXT(saida, *lista, true));
    EXPECT_EQ(exportadorA.barra(), barraA);
}

} // namespace

namespace {

// A list of every column kind, filled as the stores fill it and shown sorted by its key, so the
// view order differs from the stored one.
std::unique_ptr<ListaRelatorio> listaTipada()
{
    auto l = std::make_unique<ListaRelatorio>();
    TabelaColunas colunas;
    // The order of these calls gives the column numbers 0 to 5 that the filling below uses.
    colunas.chave(QStringLiteral("ID"), 600)
        .data(QStringLiteral("Data"), 1200)
        .dinheiro(QStringLiteral("Valor"), 1300)
        .texto(QStringLiteral("Nota"), 1200)
        .repetido(QStringLiteral("Nome"), 1200)
        .identificador(QStringLiteral("CPF"), 1200);
    l->definirColunas(colunas);
    // Takes the column kinds from the model, so the columns have to be defined first.
    LinhasTipadas d(l->modelo()->tipos());
    // The keys are stored as 9, 2, 5 and shown as 2, 5, 9 after the sort at the end.
    d.chave(0, 9);
    d.dataArmazenada(1, "2026/12/14");
    // Amounts are in ten-thousandths: 12,345,000 is 1234.50, shown after its prefix as "R$
    // 1.234,50".
    d.dinheiro(2, Dinheiro::deDezMilesimos(12'345'000), "R$");
    d.texto(3, QStringLiteral("NF\t1"));
    d.repetido(4, QStringLiteral("Ação"));
    d.identificador(5, QStringLiteral("123.456.789-00"));
    d.fecharLinha(9);
    d.chave(0, 2);
    // Not a date in the stored form, so it is shown as it stands instead of being turned into day,
    // month and year.
    d.dataArmazenada(1, "ontem");
    d.dinheiro(2, std::nullopt);
    d.texto(3, QString());
    d.repetido(4, QStringLiteral("Ação"));
    d.identificador(5, QStringLiteral("1"));
    d.fecharLinha(2);
    d.chave(0, 5);
    d.dataArmazenada(1, "2026/01/02");
    // This is -1234.505, shown as -1.234,51: the half cent rounds away from zero.
    d.dinheiro(2, Dinheiro::deDezMilesimos(-12'345'050));
    d.texto(3, QStringLiteral("x"));
    d.repetido(4, QStringLiteral("Ação"));
    d.identificador(5, QStringLiteral("2"));
    d.fecharLinha(5);
    l->definirDados(std::move(d));
    l->modelo()->ordenar(0, Qt::AscendingOrder);
    return l;
}

} // namespace

// Typed cells are read without going through display strings: the bytes must be the same as the
// list shows, in the order it shows them, also when the cells are cut, and again on a second export.
TEST_F(Tabela, ListaTipadaSaiComoAListaMostra)
{
    auto lista = listaTipada();
    ASSERT_EQ(lista->model()->index(0, 0).data().toString(), QStringLiteral("2"));
    const std::string inteira = "ID  Data        Valor        Nota  Nome  CPF             \r\n"
                                "**  **********  ***********  ****  ****  **************  \r\n"
                                "2   ontem                          Ação  1               \r\n"
                                "5   02/01/2026  -1.234,51    x     Ação  2               \r\n"
                                "9   14/12/2026  R$ 1.234,50  NF 1  Ação  123.456.789-00  \r\n";
    // With a limit of 3, cuts count letters, so "Ação" gives "Açã", and they fall on the finished
    // text: "R$ 1.234,50" leaves "R$" and a blank, and "NF 1" leaves "NF" and a blank.
    const std::string cortada = "ID  Dat  Val  Not  Nom  CPF  \r\n"
                                "**  ***  ***  ***  ***  ***  \r\n"
                                "2   ont            Açã  1    \r\n"
                                "5   02/  -1.  x    Açã  2    \r\n"
                                "9   14/  R$   NF   Açã  123  \r\n";
    // The same table through a model that is not the list's own: read as display texts.
    QSortFilterProxyModel outro;
    outro.setSourceModel(lista->model());
    c_relatorios exp;
    for (int vez = 0; vez < 2; ++vez) {
        QByteArray propria;
        Escritor e(propria);
        // The limit stays in the exporter after an export. The turn before ended with 3, so the
        // wide limit has to be set again ahead of each uncut table.
        exp.Max_LetraForFields(9999);
        ASSERT_TRUE(exp.Exportar_listaparaTXT(e, lerLista(*lista), true));
        exp.Max_LetraForFields(3);
        ASSERT_TRUE(exp.Exportar_listaparaTXT(e, lerLista(*lista), true));
        // The bytes are compared after this call, since until then the writer may still be holding
        // some of them.
        e.descarregar();
        EXPECT_EQ(bytes(propria), inteira + cortada) << "export " << vez + 1;

        QByteArray generica;
        Escritor g(generica);
        exp.Max_LetraForFields(9999);
        ASSERT_TRUE(exp.Exportar_listaparaTXT(g, lerModelo(outro), true));
        exp.Max_LetraForFields(3);
        ASSERT_TRUE(exp.Exportar_listaparaTXT(g, lerModelo(outro), true));
        g.descarregar();
        EXPECT_EQ(bytes(generica), inteira + cortada) << "export " << vez + 1;
    }
}

namespace {

// Cells that the export writes from the stored rows without asking the list for their text:
// stored bytes that are not clean UTF-8 or hold control characters, dates at the calendar's
// turns, amounts with a prefix of letters of more than one byte or too long to sit in place.
std::unique_ptr<ListaRelatorio> listaDeBordas()
{
    auto l = std::make_unique<ListaRelatorio>();
    TabelaColunas colunas;
    colunas.data(QStringLiteral("Data"), 1200)
        .dinheiro(QStringLiteral("Valor"), 1300)
        .texto(QStringLiteral("Nota"), 1200);
    l->definirColunas(colunas);
    LinhasTipadas d(l->modelo()->tipos());
    // Writes one row from its raw parts: no value leaves the amount empty, and a null prefix picks
    // the call without one. The amount is in ten-thousandths.
    const auto linha = [&](const char *data, std::optional<qint64> valor, const char *prefixo, QByteArrayView nota) {
        d.dataArmazenada(0, data);
        if (!valor)
            d.dinheiro(1, std::nullopt);
        else if (prefixo)
            d.dinheiro(1, Dinheiro::deDezMilesimos(*valor), prefixo);
        else
            d.dinheiro(1, Dinheiro::deDezMilesimos(*valor));
        d.texto(2, nota);
        d.fecharLinha();
    };
    // The byte C3 opens a two-byte letter, but 28 is a plain "(" and cannot continue it, so the
    // reader gets U+FFFD followed by "(". The date is a leap day.
    linha("2024/02/29", 10'000, "€", "\xC3\x28");
    // The prefix has 32 letters, so with its blank and "1.234,50" the cell has 41. The note is
    // split in two literals because "b" is a hexadecimal digit and would be read as part of the
    // \x7F escape. That control character comes out as a blank.
    linha("2000/03/01", 12'345'000, "Dólar americano comercial compra",
        "a\x7F"
        "b");
    // Four bytes that make one character, two units in a QString but one letter in the padding:
    // with "!" it counts 2, so two blanks fill the column's 4.
    linha("1999/12/31", std::nullopt, nullptr, "\xF0\x9F\x98\x80!");
    linha("0001/01/01", -100, nullptr, "Ação");
    // A zero amount is still an amount and shows "R$ 0,00", unlike the missing one in the next
    // row.
    linha("9999/12/31", 0, "R$", "");
    linha("1900/02/28", std::nullopt, nullptr, "x");
    l->definirDados(std::move(d));
    return l;
}

} // namespace

TEST_F(Tabela, CelulasGuardadasSaemComoAListaMostra)
{
    auto lista = listaDeBordas();
    ASSERT_EQ(lista->model()->index(0, 2).data().toString(), QStringLiteral("\uFFFD("));
    // No limit is set on the exporter in this test, and the 41-letter amount stays whole: the
    // default cut at 35 letters belongs to the first column.
    const std::string txt = "Data        Valor                                      Nota  \r\n"
                            "**********  *****************************************  ****  \r\n"
                            "29/02/2024  € 1,00                                     �(    \r\n"
                            "01/03/2000  Dólar americano comercial compra 1.234,50  a b   \r\n"
                            "31/12/1999                                             😀!    \r\n"
                            "01/01/0001  -0,01                                      Ação  \r\n"
                            "31/12/9999  R$ 0,00                                          \r\n"
                            "28/02/1900                                             x     \r\n";
    // The same cells again for the HTML. None of them holds a character that needs escaping, so
    // they can be joined to the tags as they are.
    const char *celulas[][3] = { { "29/02/2024", "€ 1,00", "�(" },
        { "01/03/2000", "Dólar americano comercial compra 1.234,50", "a b" }, { "31/12/1999", "", "😀!" },
        { "01/01/0001", "-0,01", "Ação" }, { "31/12/9999", "R$ 0,00", "" }, { "28/02/1900", "", "x" } };
    std::string html = "<table border='2' align='center'>\r\n\r\n<tr>\r\n"
                       "<TH nowrap bgcolor='#FFFFCC'>Data</th>\r\n"
                       "<TH nowrap bgcolor='#FFFFCC'>Valor</th>\r\n"
                       "<TH nowrap bgcolor='#FFFFCC'>Nota</th>\r\n</tr>\r\n";
    for (const auto &linha : celulas) {
        html += "<tr>\r\n";
        for (const char *c : linha)
            html += std::string("<td nowrap>") + c + "&nbsp;</td>\r\n";
        html += "</tr>\r\n";
    }
    html += "</table>\r\n";

    // The list's own rows, and the same rows through another model (read as display texts).
    QSortFilterProxyModel outro;
    outro.setSourceModel(lista->model());
    c_relatorios exp;
    for (int vez = 0; vez < 2; ++vez) {
        // Both tables are read anew on each turn, and both must match the same two expected texts.
        for (const TabelaLista &t : { lerLista(*lista), lerModelo(outro) }) {
            QByteArray a, b;
            Escritor e(a), h(b);
            ASSERT_TRUE(exp.Exportar_listaparaTXT(e, t, true));
            ASSERT_TRUE(exp.Exportar_listaparaHTML(h, t));
            e.descarregar();
            h.descarregar();
            EXPECT_EQ(bytes(a), txt) << "export " << vez + 1;
            EXPECT_EQ(bytes(b), html) << "export " << vez + 1;
        }
    }
}
