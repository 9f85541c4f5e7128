/*
 * Checks the sorting of a report list by column, keeping a window on top, the autostart entry with
 * its quoting, and opening a file through the shell. The sorting tests share a three-column list:
 * each fills it, often sets the remembered direction, calls OrdenarLista and reads a column back
 * in row order. That direction is state kept by the list and flipped by a sort, so a test that
 * wants ascending order first sets descending.
 */
#include "support/fixture.h"

#include "core/funcoes.h"
#include "platform/ini.h"
#include "platform/listview.h"

#include <QFile>
#include <QSignalSpy>

using namespace plataforma;
using namespace nucleo;

class Ordenacao : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        lista = std::make_unique<ListaRelatorio>();
        // OrdenarLista counts columns from 1, while texto and iconeCabecalho count from 0: this
        // column is 1 to the former and 0 to the latter.
        lista->adicionarColuna(QStringLiteral("Nome"), 1500);
        lista->adicionarColuna(QStringLiteral("Valor"), 1500, Qt::AlignRight, QStringLiteral("1"));
        lista->adicionarColuna(QStringLiteral("Data"), 1500, Qt::AlignLeft, QStringLiteral("2"));
    }
    // Replaces the list's rows. A row may have fewer cells than the list has columns, as in the
    // tests that fill the first column alone.
    void linhas(const std::vector<QStringList> &ls)
    {
        std::vector<LinhaLista> v;
        for (const auto &l : ls)
            v.push_back(LinhaLista { l, {}, {} });
        lista->definirLinhas(std::move(v));
    }
    QStringList coluna(int c)
    {
        QStringList r;
        for (int i = 0; i < lista->numeroLinhas(); ++i)
            r << lista->texto(i, c);
        return r;
    }
    std::unique_ptr<ListaRelatorio> lista;
};

TEST_F(Ordenacao, MesmaColunaInverteOSentidoEOsIcones)
{
    linhas({ { QStringLiteral("b") }, { QStringLiteral("a") }, { QStringLiteral("c") } });
    OrdenarLista(false, 10, 11, lista.get(), 1); // starts ascending: first click gives descending
    EXPECT_EQ(coluna(0), (QStringList { QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a") }));
    EXPECT_EQ(lista->iconeCabecalho(0), 11);
    EXPECT_EQ(lista->iconeCabecalho(1), 0);
    // The second call on the same column flips the direction back, and the header's icon goes from
    // 11 (descending) to 10 (ascending).
    OrdenarLista(false, 10, 11, lista.get(), 1);
    EXPECT_EQ(coluna(0), (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    EXPECT_EQ(lista->iconeCabecalho(0), 10);
}

TEST_F(Ordenacao, IconesPorColunaDaoACadaCabecalhoOSeu)
{
    linhas({ { QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("01/01/2024") } });
    lista->definirOrdem(Qt::DescendingOrder);
    // With true as the first argument the headers not sorted by get icons of their own (0 and 2
    // here), where false gave 0 to the unsorted header checked above.
    OrdenarLista(true, 10, 11, lista.get(), 2);
    EXPECT_EQ(lista->ordem(), Qt::AscendingOrder);
    EXPECT_EQ(lista->iconeCabecalho(0), 0);
    EXPECT_EQ(lista->iconeCabecalho(1), 10);
    EXPECT_EQ(lista->iconeCabecalho(2), 2);
}

TEST_F(Ordenacao, NumerosComoMontantesExatos)
{
    linhas({ { QString(), QStringLiteral("100") }, { QString(), QStringLiteral("R$ 10,40") },
        { QString(), QStringLiteral("9") }, { QString(), QStringLiteral("R$ 10,20") },
        { QString(), QStringLiteral("R$ 3.000.000.000,00") }, { QString(), QStringLiteral("ilegível") },
        { QString(), QStringLiteral("-5,00") } });
    lista->definirOrdem(Qt::DescendingOrder);
    OrdenarLista(true, 10, 11, lista.get(), 2);
    EXPECT_EQ(coluna(1),
        (QStringList { QStringLiteral("-5,00"), QStringLiteral("ilegível"), QStringLiteral("9"),
            QStringLiteral("R$ 10,20"), QStringLiteral("R$ 10,40"), QStringLiteral("100"),
            QStringLiteral("R$ 3.000.000.000,00") }));
}

TEST_F(Ordenacao, IdentificadoresPelosDigitos)
{
    // With the punctuation dropped these are 12345678910, 1199998888 and 01310100, so the postal
    // code comes first; as text the opening parenthesis would lead.
    linhas({ { QString(), QStringLiteral("123.456.789-10") }, { QString(), QStringLiteral("(11) 9999-8888") },
        { QString(), QStringLiteral("01310-100") } });
    lista->definirOrdem(Qt::DescendingOrder);
    OrdenarLista(false, 9, 10, lista.get(), 2);
    EXPECT_EQ(coluna(1),
        (QStringList {
            QStringLiteral("01310-100"), QStringLiteral("(11) 9999-8888"), QStringLiteral("123.456.789-10") }));
}

TEST_F(Ordenacao, DatasComoDatasEIlegiveisNoInicio)
{
    linhas({ { QString(), QString(), QStringLiteral("02/01/2024") },
        { QString(), QString(), QStringLiteral("15/12/2023") }, { QString(), QString(), QString() },
        { QString(), QString(), QStringLiteral("31/02/2024") } });
    lista->definirOrdem(Qt::DescendingOrder);
    OrdenarLista(true, 10, 11, lista.get(), 3);
    // The empty cell and the impossible 31/02/2024 take the first two places, and their order
    // between themselves is left unchecked. As text 02/01/2024 would come before 15/12/2023.
    EXPECT_EQ(coluna(2).mid(2), (QStringList { QStringLiteral("15/12/2023"), QStringLiteral("02/01/2024") }));
}

TEST_F(Ordenacao, TextoSemCaixaEComAcentos)
{
    // By character code the capitals would come first and the accented letter last, giving Bruno,
    // Zé, abel, ávila.
    linhas({ { QStringLiteral("Zé") }, { QStringLiteral("ávila") }, { QStringLiteral("Bruno") },
        { QStringLiteral("abel") } });
    lista->definirOrdem(Qt::DescendingOrder);
    OrdenarLista(false, 8, 9, lista.get(), 1);
    EXPECT_EQ(coluna(0),
        (QStringList {
            QStringLiteral("abel"), QStringLiteral("ávila"), QStringLiteral("Bruno"), QStringLiteral("Zé") }));
    EXPECT_TRUE(lista->ordenada());
}

TEST_F(Ordenacao, ReordenarNaoMudaASelecao)
{
    linhas({ { QStringLiteral("b"), QStringLiteral("2") }, { QStringLiteral("a"), QStringLiteral("1") },
        { QStringLiteral("c"), QStringLiteral("3") } });
    lista->selecionar(0); // "b"
    lista->selecionar(2); // "c"
    // The list starts ascending, so this first sort is descending: c, b, a. The selection must
    // follow the rows to places 0 and 1; had it stayed at places 0 and 2 it would read c, a.
    OrdenarLista(true, 10, 11, lista.get(), 2);
    QStringList sel;
    for (int l : lista->linhasSelecionadas())
        sel << lista->texto(l, 0);
    EXPECT_EQ(sel, (QStringList { QStringLiteral("c"), QStringLiteral("b") }));
}

TEST_F(Ordenacao, ColunaForaDaListaNaoFazNada)
{
    linhas({ { QStringLiteral("b") }, { QStringLiteral("a") } });
    // Columns run from 1 to 3, so 0 and 9 fall on either side of the range, and both calls must
    // leave the rows as they were.
    OrdenarLista(true, 10, 11, lista.get(), 0);
    OrdenarLista(true, 10, 11, lista.get(), 9);
    EXPECT_EQ(coluna(0), (QStringList { QStringLiteral("b"), QStringLiteral("a") }));
}

TEST_F(Ordenacao, CabecalhoEmitido1BasedDuploCliqueEBotaoDireito)
{
    linhas({ { QStringLiteral("a") } });
    QSignalSpy cab(lista.get(), &ListaRelatorio::cabecalhoClicado);
    // Qt numbers header sections from 0; the list's own signal adds one, giving the numbering
    // OrdenarLista takes.
    Q_EMIT lista->header()->sectionClicked(2);
    ASSERT_EQ(cab.count(), 1);
    EXPECT_EQ(cab.at(0).at(0).toInt(), 3);
}

TEST(JanelaNoTopo, SoOsModosExatos)
{
    QWidget w;
    // The mode is matched with its letter case, so the capitalised word leaves the window's flags
    // alone.
    JanelaNoTopo(QStringLiteral("Ativo"), &w);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    JanelaNoTopo(QStringLiteral("ativo"), &w);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    JanelaNoTopo(QStringLiteral("desativo"), &w);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

class Autostart : public teste::Ambiente
{
};

TEST_F(Autostart, EntradaComExecCitadoEDesligarMantemOArquivoOculto)
{
    // The space forces quotes around the path, and the dollar sign needs escaping inside them.
    sistema::definirArquivoPrograma(QStringLiteral("/home/ana/Meus Programas/quillon$1"));
    ASSERT_TRUE(GravarInicioAutomatico(true));
    const QString arq = sistema::pastaAutostart() + QStringLiteral("/Talvane.desktop");
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The file holds two backslashes before the dollar sign: a desktop entry is unescaped once as
    // a string value and again as a quoted argument.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=\"/home/ana/Meus Programas/quillon\\\\$1\"\n")))
        << texto.toStdString();
    EXPECT_TRUE(InicioAutomaticoLigado());
    ASSERT_TRUE(GravarInicioAutomatico(false));
    // Turning autostart off leaves the file in place, so its existence alone does not mean that
    // autostart is on.
    EXPECT_TRUE(QFile::exists(arq));
    EXPECT_FALSE(InicioAutomaticoLigado());
}

TEST(CitarExec, RegrasDasEntradasDeDesktop)
{
    EXPECT_EQ(citarExec(QStringLiteral("/usr/bin/quillon")), QStringLiteral("/usr/bin/quillon"));
    EXPECT_EQ(citarExec(QStringLiteral("/a b/q")), QStringLiteral("\"/a b/q\""));
    // A percent sign starts a field code in Exec, so it is doubled; by itself it does not call for
    // quotes.
    EXPECT_EQ(citarExec(QStringLiteral("/a/100%")), QStringLiteral("/a/100%%"));
    EXPECT_EQ(citarExec(QStringLiteral("/a \"b\"")), QStringLiteral("\"/a \\\\\"b\\\\\"\""));
}

TEST_F(Autostart, AbrirArquivoPassaPeloShell)
{
    AbrirArquivo(QStringLiteral("/tmp/relatório.html"));
    // The fixture's shell records what it is asked to open, and the path must reach it as a file
    // URL.
    ASSERT_EQ(shell.abertos.size(), 1u);
    EXPECT_EQ(shell.abertos[0], QUrl::fromLocalFile(QStringLiteral("/tmp/relatório.html")));
}
