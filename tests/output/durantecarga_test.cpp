// What a list window's exports and prints do while its list is being loaded (a window takes the
// user's input during its load): they tell that the list is still loading and do nothing, so that
// no file or page holds part of the rows; once the load is done they take every row.
#include "apoio.h"

#include "core/frmcarregando.h"
#include "output/escritor.h"
#include "output/impressao.h"
#include "output/molduralista.h"
#include "output/rlt_lista.h"
#include "output/sumario.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QToolBar>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

// One row of the test list: the id is both the first column and the row's key.
struct NomeNaCarga
{
    qint64 id;
    QString nome;
};

const ColunasDe<NomeNaCarga> colunasNaCarga = ColunasDe<NomeNaCarga>()
                                                  .chave(QStringLiteral("ID"), 600, &NomeNaCarga::id)
                                                  .texto(QStringLiteral("Nome"), 2000, &NomeNaCarga::nome)
                                                  .chaveLinha(&NomeNaCarga::id);

// Five rows, of which lerParte shows three. An export that ran too early would lack Davi and
// Elisa.
const std::vector<NomeNaCarga> nomesNaCarga { { 1, QStringLiteral("Ana") }, { 2, QStringLiteral("Bia") },
    { 3, QStringLiteral("Caio") }, { 4, QStringLiteral("Davi") }, { 5, QStringLiteral("Elisa") } };

// The dialog's title and filter follow the format; the heading of the exported list is the same
// for both.
QuadroExportacao quadroNaCarga(Formato f)
{
    QuadroExportacao q;
    q.tituloDialogo
        = f == Formato::TXT ? QStringLiteral("Salvar nomes em txt") : QStringLiteral("Salvar nomes em html");
    q.filtro = f == Formato::TXT ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt")
                                 : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = QStringLiteral("NOMES");
    return q;
}

// A list window on the shared frame: its two exports, its list printed as shown and its rows
// printed one a line.
class SaidaDuranteACarga : public Ambiente
{
protected:
    // Builds the window with four toolbar actions, each starting an output by a different route,
    // and shows it so that they can be clicked.
    void SetUp() override
    {
        Ambiente::SetUp();
        janela.resize(500, 400);
        FormaLista f;
        // The actions capture this and read moldura only when clicked. That is why they can be
        // written here, before the frame they use has been created.
        f.barra = {
            { QStringLiteral("Salvar em TXT"), QStringLiteral("txt"), {}, QStyle::SP_DialogSaveButton,
                [this] { moldura->exportar(Formato::TXT, quadroNaCarga(Formato::TXT)); } },
            { QStringLiteral("Salvar em HTML"), QStringLiteral("html"), {}, QStyle::SP_DialogSaveButton,
                [this] { moldura->exportar(Formato::HTML, quadroNaCarga(Formato::HTML)); } },
            { QStringLiteral("Imprimir"), QStringLiteral("imprimir"), {}, QStyle::SP_FileIcon,
                [this] {
                    rlt_ListView l;
                    l.Grid(moldura->lista);
                    l.PaginaDeLista();
                    l.Titulo = QStringLiteral("LISTA DE NOMES");
                    l.Executar();
                } },
            { QStringLiteral("Imprimir linhas"), QStringLiteral("linhas"), {}, QStyle::SP_FileIcon,
                [this] {
                    ImpressaoLista trabalho(moldura->lista);
                    // While the list is loading iniciar returns false after telling the user, and
                    // the job must stop here: neither printing rows nor calling terminar.
                    if (!trabalho.iniciar())
                        return;
                    // The number of rows is read after the job has started, so it is that of the
                    // loaded list.
                    for (int i = 0; i < moldura->lista->numeroLinhas(); ++i)
                        trabalho.Printer().Print(moldura->lista->texto(i, 1));
                    trabalho.terminar();
                } },
        };
        f.topo = QStringLiteral("Exibindo todos");
        f.lista = [](QWidget *pai) {
            auto *l = new ListaRelatorio(pai);
            l->setObjectName(QStringLiteral("lstnomes"));
            l->definirColunas(colunasNaCarga.tabela());
            return l;
        };
        // The form is moved into the frame and must not be used after this line.
        moldura = new MolduraLista(&janela, std::move(f));
        janela.show();
        // The tests click on real buttons, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }

    // Finds the toolbar button that stands for the action with this key and clicks it, so the
    // request comes the way a user makes it.
    void clicar(const QString &chave)
    {
        QTest::mouseClick(moldura->barra->widgetForAction(moldura->botao(chave)), Qt::LeftButton);
    }

    // The first rows of a load written and shown, the others written behind them.
    void lerParte()
    {
        // Rows are appended to the model's data and become visible only with publicar. After this
        // the list shows 3 rows while the model's data already holds 5, the state in which an
        // early export would lose rows.
        ModeloLista *m = moldura->lista->modelo();
        for (size_t i = 0; i < 3; ++i)
            colunasNaCarga.escrever(m->dadosParaAcrescentar(), nomesNaCarga[i]);
        m->publicar();
        for (size_t i = 3; i < nomesNaCarga.size(); ++i)
            colunasNaCarga.escrever(m->dadosParaAcrescentar(), nomesNaCarga[i]);
    }

    QWidget janela;
    MolduraLista *moldura = nullptr;
};

// One way out of the list window: the toolbar key that starts it and what it must produce.
struct CasoSaidaNaCarga
{
    const char *nome;
    const char *chave;
    const char *arquivo; // the export's file; none: the printed PDF
    const char *esperado; // what the file or the pages hold once the load is done
};

// Text columns are as wide as their longest cell plus two blanks: "Elisa" has 5 letters, so "Ana"
// is followed by 4 blanks. The HTML piece starts in the third row and runs to the end of the
// table, so it covers the rows shown first, those that came later, and that nothing follows them.
const CasoSaidaNaCarga casosNaCarga[] = {
    { "txt", "txt", "nomes.txt",
        "ID  Nome   \r\n"
        "**  *****  \r\n"
        "1   Ana    \r\n"
        "2   Bia    \r\n"
        "3   Caio   \r\n"
        "4   Davi   \r\n"
        "5   Elisa  \r\n" },
    { "html", "html", "nomes.html",
        "<td nowrap>3&nbsp;</td>\r\n<td nowrap>Caio&nbsp;</td>\r\n</tr>\r\n"
        "<tr>\r\n<td nowrap>4&nbsp;</td>\r\n<td nowrap>Davi&nbsp;</td>\r\n</tr>\r\n"
        "<tr>\r\n<td nowrap>5&nbsp;</td>\r\n<td nowrap>Elisa&nbsp;</td>\r\n</tr>\r\n"
        "</table>\r\n" },
    { "lista impressa", "imprimir", nullptr, "ID Nome 1 Ana 2 Bia 3 Caio 4 Davi 5 Elisa" },
    { "linhas impressas", "linhas", nullptr, "Ana Bia Caio Davi Elisa" },
};

// Tries each output twice: during the load, where it must only show a message, and after it, where
// it must hold all five rows.
TEST_F(SaidaDuranteACarga, DizQueAListaAindaCarregaENadaFazSoNoFimTodasAsLinhas)
{
    ModeloLista *m = moldura->lista->modelo();
    // Held in an optional so that the load can be ended in the middle of the test by reset,
    // without closing a scope around the first loop.
    std::optional<nucleo::CargaEmBlocos> carga;
    carga.emplace(m, QStringLiteral("Carregando nomes"), qint64(nomesNaCarga.size()), &janela);
    lerParte();
    ASSERT_EQ(moldura->lista->numeroLinhas(), 3) << "the load shows its first rows";

    for (const CasoSaidaNaCarga &c : casosNaCarga) {
        SCOPED_TRACE(c.nome);
        respondedor.caixas.clear();
        clicar(QString::fromLatin1(c.chave));
        EXPECT_EQ(respondedor.caixas.size(), 1u);
        // An expectation with a guard, not an assertion, so that one failing output does not keep
        // the others from being tried.
        if (!respondedor.caixas.empty()) {
            EXPECT_EQ(respondedor.caixas[0].texto,
                QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim do carregamento para "
                               "salvar, imprimir ou enviar os dados."));
            EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
            EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
        }
        // The refusal must come before the save dialog: the user is not asked for a name that
        // would then go unused.
        EXPECT_TRUE(respondedor.pedidos.empty()) << "no file asked for";
        EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty()) << "nothing written";
        EXPECT_FALSE(QFile::exists(sistema::saidaPdf())) << "nothing printed";
        // Clears what a failing case may have left, so that the next one is judged on its own.
        respondedor.pedidos.clear();
        QFile::remove(sistema::saidaPdf());
        EXPECT_FALSE(moldura->progresso->isVisible());
    }

    // As a window ends its load: the rows read last shown, then the load closed.
    m->publicar();
    // Ends the load. From here on the same clicks must work.
    carga.reset();
    ASSERT_EQ(moldura->lista->numeroLinhas(), 5) << "every row shows at the load's end";
    for (const CasoSaidaNaCarga &c : casosNaCarga) {
        SCOPED_TRACE(c.nome);
        respondedor.caixas.clear();
        // Both printed cases write to the same PDF; without this the second could pass on the
        // pages of the first.
        QFile::remove(sistema::saidaPdf());
        // Stays empty for the printed cases, which ask for no file and get no question.
        const QString arquivo = c.arquivo ? QDir(pasta()).filePath(QString::fromLatin1(c.arquivo)) : QString();
        if (c.arquivo) {
            respondedor.arquivos.push_back(arquivo);
            respondedor.respostas.push_back(dlg::Resposta::Nao);
        }
        clicar(QString::fromLatin1(c.chave));
        if (c.arquivo) {
            ASSERT_EQ(respondedor.caixas.size(), 1u);
            EXPECT_EQ(respondedor.caixas[0].texto, PerguntaAbrir);
            const std::string t = conteudo(arquivo);
            EXPECT_NE(t.find(c.esperado), std::string::npos) << t;
        } else {
            EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
            // Pages are joined by a blank, so the expected text is found even if the rows are
            // spread over more than one page.
            const QString p = paginasDoPdf(sistema::saidaPdf(), true).join(u' ');
            EXPECT_TRUE(p.contains(QString::fromUtf8(c.esperado))) << p.toStdString();
        }
    }
}

// A load called off (its window closed, the list filled anew) leaves no hold behind: what the
// window then lists is saved as any list is.
TEST_F(SaidaDuranteACarga, CargaInterrompidaNaoDeixaAListaPresa)
{
    ModeloLista *m = moldura->lista->modelo();
    try {
        nucleo::CargaEmBlocos carga(m, QStringLiteral("Carregando nomes"), qint64(nomesNaCarga.size()), &janela);
        lerParte();
        // Leaving the block by the exception destroys carga before the handler runs, which is how
        // the hold on the list is released.
        throw nucleo::CargaInterrompida { nucleo::CargaInterrompida::Motivo::ListaRefeita };
    } catch (const nucleo::CargaInterrompida &) {
    }
    // Replaces the three rows shown and the two still waiting with a single row.
    moldura->lista->definirDados(colunasNaCarga.linhas(std::vector<NomeNaCarga> { nomesNaCarga[4] }));
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("nomes.txt"));
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicar(QStringLiteral("txt"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, PerguntaAbrir);
    const std::string t = conteudo(arquivo);
    // The row of Elisa must follow the rule directly and be followed by an empty line: no row of
    // the interrupted load is left before or after it.
    EXPECT_NE(t.find("ID  Nome   \r\n**  *****  \r\n5   Elisa  \r\n\r\n"), std::string::npos) << t;
}

// The other shared starts of a file or a page, asked for by a window that a computation is filling
// (its figures those of the run before): each says so and does nothing. Once the computation is
// done each starts as usual. The window's list holds every row all along.
struct CasoJanelaNaCarga
{
    const char *nome;
    std::function<void(QWidget *janela)> pedir;
    bool arquivo; // a file is asked for (a page otherwise)
};

// Each case calls one shared function directly, passing the window or, for the list export, its
// list as well. What stops them is therefore the mark on the window, not the state of a toolbar or
// of the list.
const CasoJanelaNaCarga casosJanelaNaCarga[] = {
    { "lista",
        [](QWidget *j) {
            c_relatorios e;
            Exportar(e, Formato::TXT, quadroNaCarga(Formato::TXT), j->findChild<ListaRelatorio *>(), j);
        },
        true },
    { "escrito",
        [](QWidget *j) {
            ExportarEscrito(
                QStringLiteral("Salvar nomes em txt"), QStringLiteral("Arquivos de Texto(*.txt)|*.txt"), false,
                [](Escritor &e) { e << "Ana"; }, j);
        },
        true },
    { "sumario",
        [](QWidget *j) {
            c_relatorios e;
            Sumario s;
            s.totais = QStringLiteral("Total: 1,00");
            ExportarSumario(e, Formato::TXT, quadroNaCarga(Formato::TXT), s, j);
        },
        true },
    { "sumario impresso",
        [](QWidget *j) {
            Sumario s;
            s.totais = QStringLiteral("Total: 1,00");
            ImprimirSumario(quadroNaCarga(Formato::TXT), s, j);
        },
        false },
    { "lista impressa",
        [](QWidget *j) {
            ImpressaoLista trabalho(j);
            if (trabalho.iniciar())
                trabalho.terminar();
        },
        false },
};

TEST_F(SaidaDuranteACarga, JanelaEmCalculoNemSalvaNemImprime)
{
    // The list is complete, so only the running computation can be the reason for a refusal.
    moldura->lista->definirDados(colunasNaCarga.linhas(nomesNaCarga));
    for (const CasoJanelaNaCarga &c : casosJanelaNaCarga) {
        SCOPED_TRACE(c.nome);
        respondedor.caixas.clear();
        respondedor.pedidos.clear();
        QFile::remove(sistema::saidaPdf());
        const QString arquivo = QDir(pasta()).filePath(QStringLiteral("nomes.txt"));
        QFile::remove(arquivo);
        // Queued before the refused request, which must leave both unused: the second request
        // takes this path and this answer.
        respondedor.arquivos = { arquivo };
        respondedor.respostas = { dlg::Resposta::Nao };
        {
            // Marks the window as busy until the end of this block.
            const nucleo::MarcaDeCarga calculando(&janela);
            c.pedir(&janela);
            ASSERT_EQ(respondedor.caixas.size(), 1u);
            EXPECT_EQ(respondedor.caixas[0].texto,
                QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim do carregamento para "
                               "salvar, imprimir ou enviar os dados."));
            EXPECT_TRUE(respondedor.pedidos.empty()) << "no file asked for";
            EXPECT_FALSE(QFile::exists(arquivo)) << "nothing written";
            EXPECT_FALSE(QFile::exists(sistema::saidaPdf())) << "nothing printed";
        }
        respondedor.caixas.clear();
        // The very same request, now with the mark gone, must go through.
        c.pedir(&janela);
        if (c.arquivo) {
            EXPECT_EQ(respondedor.pedidos.size(), 1u);
            EXPECT_TRUE(QFile::exists(arquivo));
            ASSERT_EQ(respondedor.caixas.size(), 1u);
            EXPECT_EQ(respondedor.caixas[0].texto, PerguntaAbrir);
        } else {
            EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
            // A printed case shows no message and leaves its PDF; the one without any row printed
            // also produces the file.
            EXPECT_TRUE(QFile::exists(sistema::saidaPdf()));
        }
    }
}

} // namespace
