// The appointment list window's exports, print and column layout, and the key that an older data
// file's appointment table gets at its next open.
#include "apoio.h"

#include "core/funcoes.h"
#include "platform/ini.h"
#include "support/pdf.h"

#include <QDir>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace agenda;
using namespace teste;

namespace {

// The tests based on this fixture open the appointment list over rows they store themselves, work
// it by clicks and typed dates, and read back the txt, the html or the PDF. ini() is the path of
// the file where the closed window leaves its column layout.
class Lista : public Agenda
{
protected:
    QString ini() const { return sistema::arquivoDados(QStringLiteral("outros.ini")); }
};

// The export must follow the screen, not the table, so the rows are filtered by date and sorted by
// a header click before the first file is written. The txt and the html are then held to the same
// title, filter line and row order.
TEST_F(Lista, ExportaOQueAListaMostraNaOrdemDaTela)
{
    // Stored dates are written year first, while the filter boxes and the files use day first.
    // Banco goes in before Dentista, so the reversed order expected later can only come from the
    // sort, and the February row is there to be filtered out.
    compromisso("2026/12/15", "10:00", "Banco", "Agência");
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    compromisso("2027/02/01", "11:00", "Fora do filtro");
    frmcompromisso *j = abrirLista();
    digitar(j->cbodata1->editor(), QStringLiteral("01/12/2026"));
    digitar(j->cbodata2->editor(), QStringLiteral("31/12/2026"));
    clicar(j->cmdfiltrar);
    // The first click sorts from the latest date.
    clicarCabecalho(j->lstcompromisso, ColunaData);

    const QString txt = pasta() + QStringLiteral("/lista.txt");
    // The path and the No are queued before the click, because the save dialog and the question
    // after it take them while the click is still running.
    respondedor.arquivos.push_back(txt);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicarBarra(j->tbrbarra, "txt");
    // The next check reads the first request, so the test has to stop here if no dialog was asked
    // for.
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar lista de compromissos em txt"));
    const QStringList t = lerArquivo(txt).split(QStringLiteral("\r\n"));
    ASSERT_GT(t.size(), 10);
    // The 30 days are the difference between the two dates, 31 - 1, and not the 31 days the range
    // covers with both ends counted.
    EXPECT_EQ(t.mid(0, 4),
        (QStringList { QStringLiteral("LISTA DE COMPROMISSO"), QString(),
            QStringLiteral("Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias"), QString() }));
    // The head takes indexes 0 to 3 and the rows start at index 6. The latest date, 20/12, comes
    // first although it was stored second.
    EXPECT_TRUE(t.at(6).startsWith(QStringLiteral("20/12/2026"))) << "sorted as shown: " << t.at(6).toStdString();
    EXPECT_TRUE(t.at(7).startsWith(QStringLiteral("15/12/2026"))) << t.at(7).toStdString();
    EXPECT_FALSE(lerArquivo(txt).contains(QStringLiteral("Fora do filtro")));

    // Cancelling the dialog writes nothing and asks nothing.
    respondedor.caixas.clear();
    // The one queued path went to the txt export, so this save dialog gets none and counts as
    // cancelled.
    clicarBarra(j->tbrbarra, "html");
    EXPECT_TRUE(respondedor.caixas.empty());
    // A cancelled request is recorded all the same, which is why the title and the suggested name
    // can be read here.
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar lista de compromissos em html"));
    EXPECT_EQ(respondedor.pedidos.back().nome, QString()) << "no name carried over";

    const QString html = pasta() + QStringLiteral("/lista.html");
    respondedor.arquivos.push_back(html);
    // The menu item has to lead to the same export as the toolbar button, with the filter and the
    // sort still in force.
    j->mnuhtml->trigger();
    const QString h = lerArquivo(html);
    EXPECT_TRUE(h.contains(QStringLiteral("<center><b>LISTA DE COMPROMISSO</b>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias")));
    EXPECT_LT(h.indexOf(QStringLiteral("Dentista")), h.indexOf(QStringLiteral("Banco")));
}

// Without a filter the print says that all appointments are shown, and it counts the rows it
// lists.
TEST_F(Lista, ImpressaoLevaTituloFiltroEContagem)
{
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    compromisso("2026/12/15", "10:00", "Banco", "Agência");
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // The pages are joined with a blank so that the checks do not depend on where a page ends.
    const QString t = paginasDoPdf(sistema::saidaPdf()).join(u' ');
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA DE COMPROMISSOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Filtrado por: Exibindo todos os compromissos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de compromissos: 2")));
    // The extracted text runs down one column at a time: the heading, then its values. No header
    // was clicked, so the rows keep the order they were stored in, 20/12 before 15/12.
    EXPECT_TRUE(t.contains(QStringLiteral("Data 20/12/2026 15/12/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Título do compromisso Dentista Banco")));
}

// The five columns of the appointment list, whole, in the list's order.
TEST_F(Lista, ImpressaoTrazAsCincoColunasEDatasInteiras)
{
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    compromisso("2027/01/15", "14:30", "Reunião de planejamento", "Sala 2");
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    const auto ps = palavrasDoPdf(sistema::saidaPdf());
    // One word that is found on a line serves as an anchor, and the other words of that line are
    // gathered around it. This reads the print across, where the joined page text of the test
    // before reads it down.
    const PalavraPdf *titulo = palavraNoPdf(ps, QStringLiteral("Hora"));
    const PalavraPdf *primeira = palavraNoPdf(ps, QStringLiteral("20/12/2026"));
    const PalavraPdf *segunda = palavraNoPdf(ps, QStringLiteral("15/01/2027"));
    // The three pointers are dereferenced below, so a missing word must end the test here, with
    // the whole text of the PDF as the message.
    ASSERT_TRUE(titulo && primeira && segunda) << textoPdf(sistema::saidaPdf()).toStdString();
    EXPECT_EQ(palavrasDaLinha(ps, *titulo).join(u' '),
        QStringLiteral("Data Hora Título do compromisso Local do compromisso Estatus"));
    // The last column counts days from the fixture's date, 14/12/2026: 20 - 14 gives 6. For
    // 15/01/2027 it is 17 days to the end of December plus 15, which gives 32.
    EXPECT_EQ(palavrasDaLinha(ps, *primeira).join(u' '), QStringLiteral("20/12/2026 09:00 Dentista Centro 6 dias"));
    EXPECT_EQ(palavrasDaLinha(ps, *segunda).join(u' '),
        QStringLiteral("15/01/2027 14:30 Reunião de planejamento Sala 2 32 dias"));
}

// The layout is followed through a full round: first widths, a change by the user, the keys
// written at the close, and a new window that reads them.
TEST_F(Lista, ColunasVoltamComoOUsuarioDeixou)
{
    frmcompromisso *j = abrirLista();
    // Widths on screen are whole pixels, so a width given in twips comes back slightly off. The 20
    // twips of tolerance cover that rounding.
    EXPECT_NEAR(j->lstcompromisso->larguraColunaTwips(ColunaTitulo), 3340, 20);
    EXPECT_NEAR(j->lstcompromisso->larguraColunaTwips(ColunaData), 1440, 20);
    j->lstcompromisso->header()->resizeSection(ColunaLocal, 300);
    // moveSection takes positions on screen, not column numbers. ColunaEstatus can be passed as
    // the starting position only because no column has been moved yet.
    j->lstcompromisso->header()->moveSection(ColunaEstatus, 0);
    j->close();
    // The window has to be really gone. Otherwise the next abrirLista() could show the same header
    // again and prove nothing about the file.
    ASSERT_EQ(forms::carregado<frmcompromisso>(), nullptr);
    for (const char *chave :
        { "data", "hora", "titulo", "local", "estatus", "posicao1", "posicao2", "posicao3", "posicao4", "posicao5" })
        EXPECT_TRUE(ini::ler(ini(), QStringLiteral("COMPROMISSO"), QString::fromLatin1(chave)).has_value()) << chave;
    // The title column was not touched, and the text stored for it is checked exactly, where the
    // check on screen above allows a margin.
    EXPECT_EQ(ini::ler(ini(), QStringLiteral("COMPROMISSO"), QStringLiteral("titulo")), QStringLiteral("3340,3467"));
    // Positions are stored counting from 1, while Qt counts from 0: Estatus, the fifth column, was
    // moved to position 0 and is kept as 1.
    EXPECT_EQ(ini::ler(ini(), QStringLiteral("COMPROMISSO"), QStringLiteral("posicao5")), QStringLiteral("1"));

    j = abrirLista();
    EXPECT_EQ(j->lstcompromisso->header()->sectionSize(ColunaLocal), 300);
    EXPECT_EQ(j->lstcompromisso->posicaoColuna(ColunaEstatus), 0);
    // The reader gives the titles in the order seen on screen, so the moved column comes first.
    EXPECT_EQ(LeitorLista(j->lstcompromisso).titulos().first(), QStringLiteral("Estatus"));
}

// Columns that cannot be kept (the INI file is found to be a folder) are told at the close.
TEST_F(Lista, ColunasQueNaoPodemSerGuardadasSaoAvisadas)
{
    frmcompromisso *j = abrirLista();
    j->lstcompromisso->header()->resizeSection(ColunaLocal, 300);
    QFile::remove(ini());
    // A folder at the path of the INI file makes opening it for writing fail. A file that may
    // already be there has to go first, or the folder could not be created.
    ASSERT_TRUE(QDir().mkpath(ini()));
    j->close();
    // The layout takes ten keys, a width and a position for each of the five columns, yet the user
    // is told once and not once per key.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // The text names the path and the cause. On Linux 21 is EISDIR, the error for opening a folder
    // as if it were a file.
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: Não foi possível gravar o arquivo '") + ini()
            + QStringLiteral("'. O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome. (código do "
                             "sistema 21)"));
}

// A data file whose appointment table was made without the key.
class ArquivoAntigo : public Agenda
{
protected:
    // Calls Ambiente::SetUp directly and so steps over Agenda::SetUp, because each test here must
    // rework the data file before it opens the connection itself with AbrirConexao().
    void SetUp() override { Ambiente::SetUp(); }
};

TEST_F(ArquivoAntigo, GanhaAChaveSemPerderLinhas)
{
    {
        // The inner block ends the life of b, so this handle on the file is gone before
        // AbrirConexao() opens it.
        auto b = CriarBanco(caminhoBancoLocal(), chaveBanco());
        b->executar(QStringLiteral("DROP TABLE compromisso"));
        b->executar(QStringLiteral("CREATE TABLE compromisso (data TEXT, hora TEXT, Titulo TEXT, local TEXT, "
                                   "descricao TEXT)"));
        // Two of the three rows are equal in every column, so only a key can tell them apart.
        for (const char *titulo : { "Dentista", "Dentista", "Banco" })
            b->executar(QStringLiteral("INSERT INTO compromisso VALUES ('2026/12/20', '09:00', ?, 'Centro', 'x')"),
                { QString::fromUtf8(titulo) });
    }
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    // Each line of linhas() starts with the id. The old rows are numbered from 1 in the order they
    // were stored, and the equal ones are not merged.
    EXPECT_EQ(linhas(),
        (QStringList { QStringLiteral("1|2026/12/20|09:00|Dentista|Centro|x"),
            QStringLiteral("2|2026/12/20|09:00|Dentista|Centro|x"),
            QStringLiteral("3|2026/12/20|09:00|Banco|Centro|x") }));

    // From then on one of two equal rows goes alone.
    frmcompromisso *j = abrirLista();
    // The first row on screen is the one with id 1. A removal that matched on the contents would
    // take id 2 along with it.
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "remover");
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_TRUE(linhas().first().startsWith(QStringLiteral("2|"))) << linhas().first().toStdString();
}

// The rebuild keeps what the old table said of its columns (NOT NULL, DEFAULT, COLLATE, CHECK) and
// its indexes and triggers.
TEST_F(ArquivoAntigo, ReconstrucaoGuardaRestricoesEIndices)
{
    {
        auto b = CriarBanco(caminhoBancoLocal(), chaveBanco());
        b->executar(QStringLiteral("DROP TABLE compromisso"));
        // Each constraint sits where a later check can reach it: NOT NULL with and without a
        // default, a default alone, a collation and a length check.
        b->executar(QStringLiteral(
            "CREATE TABLE compromisso (data TEXT NOT NULL DEFAULT '', hora TEXT DEFAULT '00:00', "
            "Titulo TEXT NOT NULL COLLATE NOCASE, local TEXT, descricao TEXT CHECK (length(descricao) < 100))"));
        b->executar(QStringLiteral("CREATE INDEX compromisso_data ON compromisso(data)"));
        // The index names no collation of its own, so it takes NOCASE from the Titulo column. If
        // the rebuild lost that, DENTISTA would be accepted beside Dentista.
        b->executar(QStringLiteral("CREATE UNIQUE INDEX compromisso_titulo ON compromisso(Titulo, data)"));
        b->executar(QStringLiteral("CREATE TABLE contagem (n INTEGER)"));
        b->executar(QStringLiteral("INSERT INTO contagem VALUES (0)"));
        // This row is stored before the trigger exists, so contagem still holds 0 when the file is
        // opened.
        b->executar(QStringLiteral("INSERT INTO compromisso (data, Titulo) VALUES ('2026/12/20', 'Dentista')"));
        b->executar(QStringLiteral("CREATE TRIGGER conta AFTER INSERT ON compromisso BEGIN UPDATE contagem SET n = n "
                                   "+ 1; END"));
    }
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    ASSERT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // The columns left out of the INSERT show what the old table gave them: hora its default,
    // local and descricao NULL.
    EXPECT_EQ(linhas(), QStringList { QStringLiteral("1|2026/12/20|00:00|Dentista|<NULL>|<NULL>") });

    QStringList colunas;
    qdb::Consulta c = ConexaoBanco->consulta(QStringLiteral("PRAGMA table_info(compromisso)"));
    while (c.proxima())
        colunas << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(c.texto(1), c.texto(2), c.texto(3), c.nulo(4) ? QStringLiteral("-") : c.texto(4),
                           c.texto(5));
    EXPECT_EQ(colunas,
        (QStringList { "id INTEGER 0 - 1", "data TEXT 1 '' 0", "hora TEXT 0 '00:00' 0", "Titulo TEXT 1 - 0",
            "local TEXT 0 - 0", "descricao TEXT 0 - 0" }));
    // SQLite removes a table's indexes and triggers when the table is dropped, so the rebuild has
    // to make them again. The inner SELECT sorts the names to give group_concat a fixed order.
    EXPECT_EQ(ConexaoBanco
                  ->escalar(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                           "WHERE tbl_name = 'compromisso' AND type IN ('index', 'trigger') "
                                           "ORDER BY name)"))
                  .toString(),
        QStringLiteral("compromisso_data,compromisso_titulo,conta"));

    // The constraints still hold on the rebuilt table.
    EXPECT_THROW(
        ConexaoBanco->executar(QStringLiteral("INSERT INTO compromisso (data) VALUES ('2026/12/21')")), qdb::Erro);
    EXPECT_THROW(ConexaoBanco->executar(
                     QStringLiteral("INSERT INTO compromisso (data, Titulo) VALUES ('2026/12/20', 'DENTISTA')")),
        qdb::Erro)
        << "unique without regard to case";
    // The title and the date are new and filled in, so only the length check can refuse this row,
    // with 200 characters against a limit of 99.
    EXPECT_THROW(
        ConexaoBanco->executar(
            QStringLiteral("INSERT INTO compromisso (data, Titulo, descricao) VALUES ('2026/12/22', 'Longo', ?)"),
            { QString(200, u'x') }),
        qdb::Erro);
    ConexaoBanco->executar(QStringLiteral("INSERT INTO compromisso (Titulo) VALUES ('Sem data')"));
    // The three refused rows used up no id, so this one gets 2. The nothing between the first two
    // bars is the empty default of data, which linhas() tells apart from <NULL>.
    EXPECT_EQ(linhas().last(), QStringLiteral("2||00:00|Sem data|<NULL>|<NULL>"));
    // Only the last INSERT counts. Had copying the old row fired the trigger, n would be 2, and
    // the refused rows leave no trace in it.
    EXPECT_EQ(ConexaoBanco->escalar(QStringLiteral("SELECT n FROM contagem")).toLongLong(), 1) << "the trigger runs";
}

// A rebuild that cannot be made is told when the file opens, with its cause; the appointments then
// give that cause, and the file is left as it was.
TEST_F(ArquivoAntigo, ReconstrucaoQueFalhaAvisaComACausa)
{
    {
        auto b = CriarBanco(caminhoBancoLocal(), chaveBanco());
        b->executar(QStringLiteral("DROP TABLE compromisso"));
        b->executar(QStringLiteral("CREATE TABLE compromisso (data TEXT, hora TEXT, Titulo TEXT, local TEXT, "
                                   "descricao TEXT)"));
        b->executar(
            QStringLiteral("INSERT INTO compromisso VALUES ('2026/12/20', '09:00', 'Dentista', 'Centro', 'x')"));
        // A table of someone else's under the name the rebuild uses.
        b->executar(QStringLiteral("CREATE TABLE compromisso_com_id (x TEXT)"));
    }
    AbrirConexao();
    // The failed rebuild does not keep the file from opening; only the appointments are affected.
    ASSERT_TRUE(ConexaoBanco);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString aviso = respondedor.caixas[0].texto;
    EXPECT_TRUE(
        aviso.startsWith(QStringLiteral("Ocorreu o seguinte erro: a tabela de compromissos não pôde receber a "
                                        "sua chave (id), e os compromissos não podem ser lidos nem gravados: ")))
        << aviso.toStdString();
    // The database's own message is passed on whole, since it names the table that stands in the
    // way.
    EXPECT_TRUE(aviso.contains(QStringLiteral("table compromisso_com_id already exists"))) << aviso.toStdString();
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // The old table still has its row, so the attempt lost nothing.
    EXPECT_EQ(ConexaoBanco->escalar(QStringLiteral("SELECT count(*) FROM compromisso")).toLongLong(), 1);

    respondedor.caixas.clear();
    // The list needs the id that the table never got. It must repeat the cause given at the
    // opening, not the missing column that a query would run into.
    abrirLista();
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_TRUE(respondedor.caixas[0].texto.contains(QStringLiteral("table compromisso_com_id already exists")))
        << respondedor.caixas[0].texto.toStdString();
    for (const QString &t : textosCaixas())
        EXPECT_FALSE(t.contains(QStringLiteral("no such column"))) << t.toStdString();
}

} // namespace
