// The payables and receivables windows: opening, filter boxes and their stored texts, header sort,
// column layout, selection, layout rule, font and colours.
#include "entry/frmeditar.h"
#include "livro.h"

#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "platform/settings.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace plataforma;
using namespace nucleo;
using namespace lancamento;
using namespace livro;
using namespace teste;

namespace {

// Runs the same checks on the payables and the receivables windows, the kind being the test's
// parameter and its texts, tables and INI file looked up from it. A typical test inserts rows,
// opens the window, acts on its boxes or list, and then compares what it shows with what was
// stored. State that must outlive the window lies in two places: the settings hold the filter
// texts and preferred order, and the INI file holds the header sort, column layout, font and
// colours. Rows and stored values must therefore be in place before the window is opened, and the
// column layout is read from the file after closing.
class JanelaContas : public Livro, public ::testing::WithParamInterface<TipoConta>
{
protected:
    TipoConta tipo() const { return GetParam(); }
    bool pagar() const { return tipo() == TipoConta::Pagar; }
    const TextosContas &tx() const { return textosContas(tipo()); }

    // Opens through the same function as the program's menu and then looks the window up, so the
    // result is null when the window was closed before its load ended.
    frmcontas *abrir()
    {
        if (pagar())
            AbrirControleDespesas();
        else
            AbrirControleReceitas();
        return janelaContasCarregada(tipo());
    }
    // Unloading is what writes column widths and places to the INI file, so tests call this before
    // reading them. The assertion leaves just this helper; the calling test goes on after a
    // failure.
    void fechar() { ASSERT_TRUE(forms::descarregar(janelaContasCarregada(tipo()))); }
    QString ini() const { return ArquivoINI(tracos(tipo()).arquivoIni); }
    // The marker text tells a key that was never stored from one stored with an empty value.
    QString config(const QString &chave) const { return cfg::ler(cfg::Configuracoes, chave, QStringLiteral("<nada>")); }

    static QStringList itens(const QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    // 24,000 rows (more than one read takes alone): every third pending, seven counterparts; the
    // other threads' connections open, as they are a moment after the login.
    void inserirLonga()
    {
        // Everything about a row follows from i, so totals can be worked out by hand: i = 24 is
        // dated 2026/01/25 (24 % 12 + 1 and 24 % 28 + 1), belongs to F3 (24 % 7) and is pending
        // (24 % 3 = 0).
        ConexaoBanco->executar(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24000) INSERT INTO ")
            + tracos(tipo()).tabela + QStringLiteral(" (data, ") + tracos(tipo()).contraparte
            + QStringLiteral(", valor, estatus, moeda) "
                             "SELECT printf('2026/%02d/%02d', i % 12 + 1, i % 28 + 1), 'F' || (i % 7), 1.25, "
                             "CASE WHEN i % 3 = 0 THEN 'Pendente' ELSE 'Concluído' END, 'R$' FROM n"));
        ConexaoBanco->devolverLeitor(ConexaoBanco->leitorParalelo(true));
    }

    // Rows with distinct dates, suppliers and amounts.
    void inserirVarias()
    {
        struct L
        {
            const char *data, *venc, *nome, *pagamento;
            double valor;
            const char *estatus;
        };
        // Chosen so that a wrong kind of sort shows. As text, "R$ 100,00" would come before "R$
        // 9,50" and the due date 01/01/2027 before 10/02/2026, and a sort by letter codes would
        // put "alfa" after "Gama".
        const L ls[] = { { "2026/01/05", "2026/02/10", "Beta", "Pix", 20.0, "Pendente" },
            { "2025/12/31", "2027/01/01", "alfa", "Boleto", 100.0, "Concluído" },
            { "2026/01/04", "2026/12/20", "Gama", "Dinheiro", 9.5, "Pendente" } };
        for (const L &l : ls) {
            Conta c;
            c.data = QString::fromLatin1(l.data);
            c.vencimento = QString::fromLatin1(l.venc);
            c.contraparte = QString::fromUtf8(l.nome);
            c.pagamento = QString::fromUtf8(l.pagamento);
            c.valor = l.valor;
            c.estatus = QString::fromUtf8(l.estatus);
            inserir(tipo(), c);
        }
    }
};

} // namespace

// With no setting and no INI file written beforehand, this fixes the defaults: titles, object
// names, the first item of the boxes, column order and buttons.
TEST_P(JanelaContas, PrimeiraAberturaSemNadaGuardado)
{
    ConexaoBanco->executar(QStringLiteral("INSERT INTO empresa VALUES ('Matriz'), ('Filial')"));
    ConexaoBanco->executar(QStringLiteral("INSERT INTO fpagamento VALUES ('Pix'), ('Boleto')"));
    // Zeta goes in before Alfa, so a box that sorted its names would not match the order expected
    // below.
    ConexaoBanco->executar(
        QStringLiteral("INSERT INTO %1 (nome) VALUES ('Zeta'), ('Alfa')").arg(tracos(tipo()).tabelaContraparte));
    ConexaoBanco->executar(QStringLiteral("INSERT INTO %1 VALUES ('Vendas')").arg(tracos(tipo()).tabelaCentro));
    inserirVarias();
    frmcontas *j = abrir();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(
        j->windowTitle(), pagar() ? QStringLiteral("Controle de Despesas") : QStringLiteral("Controle de Receitas"));
    EXPECT_EQ(j->objectName(), pagar() ? QStringLiteral("frmcpagar") : QStringLiteral("frmcreceber"));
    EXPECT_EQ(j->lista->objectName(), pagar() ? QStringLiteral("lstpagar") : QStringLiteral("lstreceber"));
    EXPECT_EQ(j->XTab->currentIndex(), 0);
    EXPECT_EQ(j->XTab->tabText(0), QStringLiteral("EXIBIR DADOS"));
    EXPECT_EQ(j->XTab->tabText(1), QStringLiteral("RESUMO"));

    EXPECT_EQ(j->cbofiltro->texto(), QStringLiteral("Todos os dados"));
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Pendentes e Concluídos"));
    EXPECT_EQ(j->cboContraparte->texto(), tx().todosContraparte);
    EXPECT_EQ(j->cbocentro->texto(), tx().todosCentro);
    EXPECT_EQ(j->cbopagamento->texto(), QStringLiteral("Todas as formas de pagamento"));
    EXPECT_EQ(j->cbobase->texto(), QStringLiteral("Data Cad."));
    EXPECT_EQ(j->cboempresas->texto(), QStringLiteral("Todas as empresas"));
    // The fillers: the catch-all first, then the registry in the database's order.
    EXPECT_EQ(itens(j->cboempresas),
        (QStringList { QStringLiteral("Todas as empresas"), QStringLiteral("Matriz"), QStringLiteral("Filial") }));
    EXPECT_EQ(itens(j->cbopagamento),
        (QStringList {
            QStringLiteral("Todas as formas de pagamento"), QStringLiteral("Pix"), QStringLiteral("Boleto") }));
    EXPECT_EQ(itens(j->cboContraparte),
        (QStringList { tx().todosContraparte, QStringLiteral("Zeta"), QStringLiteral("Alfa") }));
    EXPECT_EQ(itens(j->cbocentro), (QStringList { tx().todosCentro, QStringLiteral("Vendas") }));
    EXPECT_EQ(itens(j->cbofiltro), itensPeriodo());
    EXPECT_EQ(itens(j->cbobase), itensBase());

    EXPECT_EQ(j->lista->header()->sectionSize(0), 0) << "the ID column is hidden";
    EXPECT_EQ(j->lista->coluna(6).titulo, tx().tituloContraparte);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(j->lista->posicaoColuna(i), i);
    // Ascending by registration date, read as dates.
    EXPECT_EQ(coluna(j, 1),
        (QStringList { QStringLiteral("31/12/2025"), QStringLiteral("04/01/2026"), QStringLiteral("05/01/2026") }));
    for (QPushButton *b : { j->cmdadicionar, j->cmdmultiplos, j->cmdalterar, j->cmdremover, j->cmdrecibo,
             j->cmdconfigsoft, j->cmdhtml, j->cmdtxt, j->cmdimprimir })
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(j->cmdadicionar->text(), pagar() ? QStringLiteral("Nova despesa") : QStringLiteral("Nova receita"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Keys typed into a box must not change its text, store a setting or reload the list; a pick by
// arrow key must do all three.
TEST_P(JanelaContas, CaixasSoAceitamEscolha)
{
    inserirVarias();
    frmcontas *j = abrir();
    QTest::keyClicks(j->cbofiltro->lineEdit(), QStringLiteral("xyz"));
    // Typing a letter in a plain combo box can jump to an item beginning with it; here the box
    // must stay as it is.
    QTest::keyClicks(j->cbotipo, QStringLiteral("c"));
    EXPECT_EQ(j->cbofiltro->texto(), QStringLiteral("Todos os dados"));
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Pendentes e Concluídos"));
    EXPECT_FALSE(cfg::existe(cfg::Configuracoes, tx().chaveFiltro)) << "typing stores nothing";
    EXPECT_EQ(j->lista->numeroLinhas(), 3);

    // A pick (the arrow key picks the next item) stores the six texts and rebuilds the list.
    QTest::keyClick(j->cbotipo, Qt::Key_Down);
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Pendentes"));
    // Two of the three rows are pending, so the count shows that the list was read again and not
    // just that the text changed.
    EXPECT_EQ(j->lista->numeroLinhas(), 2);
    EXPECT_EQ(config(tx().chaveMostrar), QStringLiteral("Pendentes"));
    EXPECT_EQ(config(tx().chaveFiltro), QStringLiteral("Todos os dados"));
    EXPECT_EQ(config(tx().chavePagamento), QStringLiteral("Todas as formas de pagamento"));
    EXPECT_EQ(config(tx().chaveContraparte), tx().todosContraparte);
    EXPECT_EQ(config(tx().chaveCentro), tx().todosCentro);
    EXPECT_EQ(config(tx().chaveBase), QStringLiteral("Data Cad."));
}

TEST_P(JanelaContas, CliqueNoTextoDaCaixaAbreALista)
{
    frmcontas *j = abrir();
    for (ComboEscolha *c : { j->cbofiltro, j->cboempresas, j->cboContraparte }) {
        QLineEdit *texto = c->lineEdit();
        const QPoint meio = texto->rect().center();
        // Opened by the press, the list would take the same click's release and close at once.
        QTest::mousePress(texto, Qt::LeftButton, {}, meio);
        EXPECT_FALSE(c->view()->isVisible()) << c->objectName().toStdString();
        QTest::mouseRelease(texto, Qt::LeftButton, {}, meio);
        EXPECT_TRUE(c->view()->isVisible()) << c->objectName().toStdString();
        // The list is closed before the next box is tried, as an open popup takes the mouse input
        // meant for other widgets.
        c->hidePopup();
    }
    EXPECT_FALSE(cfg::existe(cfg::Configuracoes, tx().chaveFiltro)) << "opening the list picks nothing";
}

TEST_P(JanelaContas, FiltrosGuardadosVoltamAoReabrir)
{
    ConexaoBanco->executar(QStringLiteral("INSERT INTO empresa VALUES ('Matriz'), ('Filial')"));
    Conta antigo;
    antigo.contraparte = QStringLiteral("Fornecedor Antigo");
    antigo.vencimento = QStringLiteral("2026/12/14");
    antigo.empresa = QStringLiteral("Filial");
    const qint64 codigo = inserir(tipo(), antigo);
    inserir(tipo(), Conta {});

    frmcontas *j = abrir();
    // A pick in the company box filters but is not kept.
    j->cboempresas->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // test emits it by hand to make the window act on the pick. Index 2 is "Filial", after the
    // catch-all and "Matriz".
    Q_EMIT j->cboempresas->activated(2);
    EXPECT_EQ(codigos(j), std::set<qint64> { codigo });
    j->cbofiltro->setCurrentIndex(1); // "Apenas do dia"
    Q_EMIT j->cbofiltro->activated(1);
    j->cbobase->setCurrentIndex(1); // "Vencimento"
    Q_EMIT j->cbobase->activated(1);
    // The wanted row is due on 2026/12/14, the day the tests take as today, so it passes the
    // one-day period once the base is the due date.
    EXPECT_EQ(codigos(j), std::set<qint64> { codigo });
    fechar();

    // A counterpart since removed from the registry is shown all the same and filters.
    cfg::gravar(cfg::Configuracoes, tx().chaveContraparte, QStringLiteral("Fornecedor Antigo"));
    j = abrir();
    EXPECT_EQ(j->cbofiltro->texto(), QStringLiteral("Apenas do dia"));
    EXPECT_EQ(j->cbobase->texto(), QStringLiteral("Vencimento"));
    EXPECT_EQ(j->cboContraparte->texto(), QStringLiteral("Fornecedor Antigo"));
    // The company was on "Filial" when the window closed; coming back to the catch-all shows that
    // this box is not stored, unlike the period and the base above.
    EXPECT_EQ(j->cboempresas->texto(), QStringLiteral("Todas as empresas"));
    EXPECT_EQ(codigos(j), std::set<qint64> { codigo });
}

// A long list opened for the first time is read in other threads while the window is put on
// screen and its boxes filled, with the stored filter those boxes then show.
TEST_P(JanelaContas, ListaLongaAbertaComOFiltroGuardado)
{
    inserirLonga();
    // Stored before opening, because the first read starts from the settings and does not wait for
    // a pick in the boxes.
    cfg::gravar(cfg::Configuracoes, tx().chaveMostrar, QStringLiteral("Pendentes"));
    cfg::gravar(cfg::Configuracoes, tx().chaveContraparte, QStringLiteral("F3"));

    frmcontas *j = abrir();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Pendentes"));
    EXPECT_EQ(j->cboContraparte->texto(), QStringLiteral("F3"));
    // Pending with F3: i = 3, 24, 45 ... 23,982.
    EXPECT_EQ(j->lista->numeroLinhas(), 1143);
    // A row must have i % 21 = 3 to be pending with F3, and i % 12 = 0 to fall in January. The
    // remainders of i by 28 are then 3, 10, 17 or 24, of which just 24 divides by 4 as January
    // needs, so the earliest day is 24 + 1 = 25.
    EXPECT_EQ(j->lista->texto(0, 1), QStringLiteral("25/01/2026")) << "the earliest first";
    EXPECT_TRUE(j->lblTotais->text().startsWith(QStringLiteral("1143 "))) << j->lblTotais->text().toStdString();

    // A pick reads again with what the boxes show.
    QTest::keyClick(j->cbotipo, Qt::Key_Up);
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Pendentes e Concluídos"));
    // F3 has every i with i % 7 = 3, which is 3429 of the 24,000. At 1,25 each they come to
    // 4.286,25; the 1143 pending ones make 1.428,75 and the other 2286 make 2.857,50.
    EXPECT_EQ(j->lista->numeroLinhas(), 3429);
    EXPECT_EQ(j->lblTotais->text(),
        pagar() ? QStringLiteral("3429 cadastros  -  Total de despesas: 4.286,25  -  Total pago: 2.857,50  -  "
                                 "Total pendente: 1.428,75")
                : QStringLiteral("3429 cadastrados  -  Total de lucros: 4.286,25  -  Total recebido: 2.857,50  -  "
                                 "Total pendente: 1.428,75"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A long list closed while its rows are read (the window is on screen then): the read stops, the
// window goes with nothing of it left behind, and the connection reads and writes as before.
TEST_P(JanelaContas, FechadaDuranteALeituraNaoDeixaNada)
{
    inserirLonga();
    QPointer<QWidget> fechada;
    // A zero timer fires at the next turn of an event loop. The one that runs it is inside the
    // load, while abrir() below has not yet returned, so the close lands in the middle of the
    // read.
    QTimer::singleShot(0, [&] {
        fechada = janelaContasCarregada(tipo());
        ASSERT_TRUE(fechada && fechada->isVisible());
        fechada->close();
    });
    EXPECT_EQ(abrir(), nullptr);
    // The pointer is still set because the closed window is deleted later, not inside close().
    // That the timer ran at all is also proved here.
    ASSERT_FALSE(fechada.isNull()) << "closed during its load";
    EXPECT_FALSE(fechada->isVisible());
    // Deferred deletions wait for control to return to an event loop, which does not happen in a
    // test body, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);

    Conta c;
    c.data = QStringLiteral("2026/03/01");
    c.valor = 2.0;
    // One more row proves that the connection still writes after the stopped read; the count below
    // is then 24,000 + 1.
    inserir(tipo(), c);
    frmcontas *j = abrir();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->lista->numeroLinhas(), 24001);
    EXPECT_TRUE(j->lblTotais->text().startsWith(QStringLiteral("24001 "))) << j->lblTotais->text().toStdString();
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The menu item clicked again while the window it opened reads its rows: the window comes to the
// front and its rows are read once.
TEST_P(JanelaContas, SegundoCliqueDuranteALeituraNaoLeDeNovo)
{
    inserirLonga();
    // The window is fetched before it is opened, so that the spy is connected in time for the
    // first filling of its list.
    frmcontas *j = janelaContas(tipo());
    QSignalSpy leituras(j->lista->modelo(), &QAbstractItemModel::modelReset);
    bool clicado = false;
    // Runs inside the first load, as in the test above, so this call to abrir() is nested in the
    // outer one. It must give back the same window, without starting a second read.
    QTimer::singleShot(0, [&] {
        clicado = true;
        EXPECT_EQ(abrir(), j);
    });
    EXPECT_EQ(abrir(), j);
    EXPECT_TRUE(clicado);
    EXPECT_TRUE(j->isVisible());
    // The model is reset once for each filling, so a count of 2 would mean that the nested opening
    // had read the rows again.
    EXPECT_EQ(leituras.count(), 1);
    EXPECT_EQ(j->lista->numeroLinhas(), 24000);
    EXPECT_TRUE(j->lblTotais->text().startsWith(QStringLiteral("24000 "))) << j->lblTotais->text().toStdString();
}

TEST_P(JanelaContas, OrdemDoCabecalhoSobreviveAoReabrir)
{
    inserirVarias();
    frmcontas *j = abrir();
    // The signal numbers columns from 1, while the list's own methods count from 0: header 8 is
    // column 7. The INI file keeps the number counted from 1.
    Q_EMIT j->lista->cabecalhoClicado(8); // "Venc."
    const QStringList descendente { QStringLiteral("01/01/2027"), QStringLiteral("20/12/2026"),
        QStringLiteral("10/02/2026") };
    EXPECT_EQ(coluna(j, 7), descendente);
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), {}, ini()), QStringLiteral("8"));
    // The value 1 stands for descending here and 0 for ascending, as the two clicks on the amount
    // header below confirm.
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), {}, ini()), QStringLiteral("1"));
    EXPECT_EQ(j->lista->iconeCabecalho(7), 11);
    fechar();
    j = abrir();
    EXPECT_EQ(coluna(j, 7), descendente);
    EXPECT_EQ(j->lista->iconeCabecalho(7), 11);

    // Amounts sort as numbers; each click reverses the direction.
    Q_EMIT j->lista->cabecalhoClicado(9);
    EXPECT_EQ(coluna(j, 8),
        (QStringList { QStringLiteral("R$ 9,50"), QStringLiteral("R$ 20,00"), QStringLiteral("R$ 100,00") }));
    // The direction is shared by all the columns and turns over at each click. The due date was
    // descending, so the first click on another header gives ascending instead of starting afresh.
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), {}, ini()), QStringLiteral("0"));
    Q_EMIT j->lista->cabecalhoClicado(9);
    EXPECT_EQ(coluna(j, 8),
        (QStringList { QStringLiteral("R$ 100,00"), QStringLiteral("R$ 20,00"), QStringLiteral("R$ 9,50") }));
    CarregarContas(tipo());
    EXPECT_EQ(coluna(j, 8),
        (QStringList { QStringLiteral("R$ 100,00"), QStringLiteral("R$ 20,00"), QStringLiteral("R$ 9,50") }))
        << "a rebuild keeps the last header sort";
}

// The personalisation's column and direction hold until a header is clicked.
TEST_P(JanelaContas, OrdemPreferidaAteOPrimeiroClique)
{
    inserirVarias();
    // The expected column is given for payables and for receivables apart, because some names
    // belong to one kind: "Fornecedor" is column 6 for payables and unknown to receivables.
    struct Caso
    {
        const char *nome;
        const char *direcao;
        int coluna; // 0-based; -1 when the name is not the kind's
        int colunaReceber;
    };
    const Caso casos[] = {
        { "Fornecedor", "DESC", 6, -1 },
        { "Cliente", "desc", -1, 6 },
        { "Forma de pagamento", "ASC", 4, 4 },
        { "pagamento", "asc", 4, -1 },
        { "Centro de custo", "DESC", 2, -1 },
        { "Centro de lucro", "DESC", -1, 2 },
        { "DATA DE VENCIMENTO", "DESC", 7, 7 },
        { "Valor", "ASC", 8, 8 },
        { "Estatus", "ASC", 9, 9 },
        { "Documento", "DESC", 5, 5 },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        forms::descarregar(janelaContasCarregada(tipo()));
        // Start from the default column each time.
        cfg::gravar(cfg::Configuracoes, tx().chaveOrganizar, QStringLiteral("Data de cadastro"));
        cfg::gravar(cfg::Configuracoes, tx().chaveOrdem, QStringLiteral("ASC"));
        // This opening and closing with the default preference separates the cases, so the order
        // left by the case before cannot pass for the one under test.
        frmcontas *j = abrir();
        forms::descarregar(j);
        cfg::gravar(cfg::Configuracoes, tx().chaveOrganizar, QString::fromUtf8(c.nome));
        cfg::gravar(cfg::Configuracoes, tx().chaveOrdem, QString::fromLatin1(c.direcao));
        j = abrir();
        const int esperada = pagar() ? c.coluna : c.colunaReceber;
        const bool desc = QString::fromLatin1(c.direcao).toLower() == QStringLiteral("desc");
        // A name of the other kind leaves the new list's own column: the first.
        EXPECT_EQ(j->lista->chaveOrdenacao(), esperada < 0 ? 0 : esperada);
        // The direction is expected even when the name is unknown: "Fornecedor" with DESC leaves
        // receivables on column 0, but descending.
        EXPECT_EQ(j->lista->ordem(), desc ? Qt::DescendingOrder : Qt::AscendingOrder);
        const QStringList col = coluna(j, j->lista->chaveOrdenacao());
        QStringList ordenada = col;
        const int chave = j->lista->chaveOrdenacao();
        // The shown column is compared with its own sorted copy, using numbers for the ID and
        // amount, dates for columns 1 and 7, and text without regard to case for the others. The
        // sort is stable, so rows with equal values keep the list's order and cause no false
        // failure.
        std::stable_sort(ordenada.begin(), ordenada.end(), [&](const QString &a, const QString &b) {
            if (chave == 8 || chave == 0)
                return desc ? chaveNumerica(a) > chaveNumerica(b) : chaveNumerica(a) < chaveNumerica(b);
            if (chave == 1 || chave == 7)
                return desc ? chaveData(a) > chaveData(b) : chaveData(a) < chaveData(b);
            const int r = QString::localeAwareCompare(a.toLower(), b.toLower());
            return desc ? r > 0 : r < 0;
        });
        EXPECT_EQ(col, ordenada);
    }
}

TEST_P(JanelaContas, LarguraEPosicaoDasColunasSobrevivemAoReabrir)
{
    frmcontas *j = abrir();
    // Column 0 starts with no width, so giving it one also checks that a column the user has
    // brought into view stays visible.
    j->lista->definirLarguraColunaTwips(0, 1500);
    j->lista->definirPosicaoColuna(8, 1); // "Valor" second
    fechar();
    EXPECT_EQ(LerINI(QStringLiteral("TAMANHO"), QStringLiteral("id"), {}, ini()), QStringLiteral("1500"));
    // A width turned into whole pixels and back would lose its decimals, so the exact text shows
    // that an untouched column does not go through that rounding.
    EXPECT_EQ(LerINI(QStringLiteral("TAMANHO"), QStringLiteral("data"), {}, ini()), QStringLiteral("1340,2206"))
        << "an untouched width is written back as it was read, with the comma";
    EXPECT_EQ(LerINI(QStringLiteral("TAMANHO"), tx().larguraContraparte, {}, ini()), QStringLiteral("2340,2837"));
    // Keys and places count from 1 in the file. The amount, column 8 moved to place 1, becomes
    // posicao9 = 2, and the date column it pushed aside goes from place 1 to 2, stored as posicao2
    // = 3.
    EXPECT_EQ(LerINI(QStringLiteral("POSICAO"), QStringLiteral("posicao9"), {}, ini()), QStringLiteral("2"));
    EXPECT_EQ(LerINI(QStringLiteral("POSICAO"), QStringLiteral("posicao2"), {}, ini()), QStringLiteral("3"));
    j = abrir();
    EXPECT_EQ(j->lista->header()->sectionSize(0), fmt::twipsParaPixels(1500));
    EXPECT_EQ(j->lista->posicaoColuna(8), 1);
    EXPECT_EQ(j->lista->posicaoColuna(1), 2);
}

TEST_P(JanelaContas, ColunasArrastadasVariasVezesVoltamComoEstavam)
{
    struct Arraste
    {
        int coluna, posicao; // 0-based column, visual place it is dragged to
    };
    // Putting columns back one at a time shifts those already placed. In the first case the front
    // is 3, 2, 0, 1; moving columns 0, 1, 2 and 3 in turn to their stored places would end in 3,
    // 0, 2, 1. Several drags at once bring out such errors, which a single drag can hide.
    const std::vector<std::vector<Arraste>> casos = {
        { { 2, 0 }, { 3, 0 } }, // two columns dragged to the front in turn
        { { 10, 0 }, { 8, 1 }, { 0, 10 } }, // the notes first, the amount second, the ID last
        { { 1, 5 }, { 6, 2 }, { 9, 3 }, { 4, 9 } }, // scattered drags
    };
    for (const auto &arrastes : casos) {
        frmcontas *j = abrir();
        // moveSection takes the place a section has now, not its column number, and earlier drags
        // may have moved it; visualIndex turns one into the other.
        for (const Arraste &a : arrastes)
            j->lista->header()->moveSection(j->lista->header()->visualIndex(a.coluna), a.posicao);
        std::vector<int> antes;
        for (int i = 0; i < 11; ++i)
            antes.push_back(j->lista->posicaoColuna(i));
        fechar();
        j = abrir();
        std::vector<int> depois;
        for (int i = 0; i < 11; ++i)
            depois.push_back(j->lista->posicaoColuna(i));
        EXPECT_EQ(depois, antes);
        fechar();
        // Removed after closing, since closing writes the file. Left in place, it would start the
        // next case from this one's order.
        QFile::remove(ini());
    }
}

TEST_P(JanelaContas, LargurasDoIniEmQualquerForma)
{
    struct Caso
    {
        const char *chave;
        const char *valor;
        double twips; // expected width
    };
    // Either a comma or a point may mark the decimals, and with both, the point groups thousands:
    // "2.000,5" is 2000.5. Text that is no number, an empty value and a negative one give the
    // column's default width, while 0 is kept and hides the column.
    const Caso casos[] = {
        { "data", "1340,2206", 1340.2206 },
        { "centro", "1340.2206", 1340.2206 },
        { "subcentro", "abc", 2890.2049 },
        { "pagamento", "", 2890.2049 },
        { "documento", "-5", 1839.6852 },
        { "valor", "0", 0 },
        { "estatus", "2.000,5", 2000.5 },
    };
    for (const Caso &c : casos)
        GravarINI(QStringLiteral("TAMANHO"), QString::fromLatin1(c.chave), QString::fromLatin1(c.valor), ini());
    // Neither 99 nor "x" is a place among 11 columns. They must not raise a message or keep the
    // valid posicao11 below from moving the last column to the front.
    GravarINI(QStringLiteral("POSICAO"), QStringLiteral("posicao2"), QStringLiteral("99"), ini());
    GravarINI(QStringLiteral("POSICAO"), QStringLiteral("posicao3"), QStringLiteral("x"), ini());
    GravarINI(QStringLiteral("POSICAO"), QStringLiteral("posicao11"), QStringLiteral("1"), ini());
    frmcontas *j = abrir();
    // Keys in column order, so that the index of a key is also its section in the header.
    const QStringList chaves { QStringLiteral("id"), QStringLiteral("data"), QStringLiteral("centro"),
        QStringLiteral("subcentro"), QStringLiteral("pagamento"), QStringLiteral("documento"), tx().larguraContraparte,
        QStringLiteral("vencimento"), QStringLiteral("valor"), QStringLiteral("estatus"), QStringLiteral("adicional") };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(j->lista->header()->sectionSize(int(chaves.indexOf(QString::fromLatin1(c.chave)))),
            fmt::twipsParaPixels(c.twips));
    }
    EXPECT_EQ(j->lista->posicaoColuna(10), 0) << "the last column moved first";
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The buttons and the totals line keep a fixed distance in twips from the bottom of the window,
// and the list fills what is above them. Two sizes are tried, so that positions right for one
// height alone would fail.
TEST_P(JanelaContas, LayoutSegueOTamanhoDaJanela)
{
    frmcontas *j = abrir();
    for (QSize s : { QSize(900, 600), QSize(1200, 800) }) {
        j->resize(s);
        QApplication::processEvents();
        // Positions are worked out in twips and then turned into pixels, so the checks below allow
        // a pixel or two for rounding.
        const double H = fmt::pixelsParaTwips(j->height());
        auto topo = [&](QWidget *w) { return w->mapTo(j->XTab, QPoint(0, 0)).y(); };
        EXPECT_NEAR(topo(j->cmdadicionar), fmt::twipsParaPixels(H - 1000), 2);
        EXPECT_NEAR(topo(j->cmdconfigsoft), fmt::twipsParaPixels(H - 1000), 2);
        EXPECT_NEAR(topo(j->lblTotais), fmt::twipsParaPixels(H - 1320), 2);
        EXPECT_LE(topo(j->lista) + j->lista->height(), topo(j->lblTotais)) << "the totals line covers no row";
        EXPECT_NEAR(j->lista->width(), j->width() - fmt::twipsParaPixels(30), 1);
        EXPECT_EQ(j->XTab->size(), j->size());
    }
    // Too small a window keeps the last sizes.
    const int altura = j->lista->height();
    j->resize(600, 120);
    QApplication::processEvents();
    // The list keeps the height it had at 1200 by 800, as 120 pixels leave no room for the buttons
    // and the totals below it.
    EXPECT_EQ(j->lista->height(), altura);
}

// Re-sorting and recolouring keep the user's selection; a rebuild leaves nothing selected.
TEST_P(JanelaContas, SelecaoSoDoUsuario)
{
    inserirVarias();
    frmcontas *j = abrir();
    EXPECT_EQ(j->codigoAtual(), std::nullopt);
    EXPECT_TRUE(CodigosSelecionados(tipo()).isEmpty());
    // The codes are remembered instead of the row numbers, because the sort below moves the rows.
    const qint64 a = j->lista->texto(0, 0).toLongLong();
    const qint64 c = j->lista->texto(2, 0).toLongLong();
    j->lista->selecionar(0);
    j->lista->selecionar(2);
    Q_EMIT j->lista->cabecalhoClicado(7); // "Fornecedor"/"Cliente"
    j->carregarCor();
    QList<qint64> sel = j->codigosSelecionados();
    // The selected codes come in an order that may follow the list, so both sides are sorted and
    // just their membership is compared.
    std::sort(sel.begin(), sel.end());
    QList<qint64> esperado { a, c };
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(sel, esperado);
    EXPECT_EQ(CodigoAtual(tipo()), std::optional<qint64>(c)) << "the current row the user left";
    // The row of c is looked up by its code, as its place may have changed since the header click.
    for (int i = 0; i < j->lista->numeroLinhas(); ++i)
        if (j->lista->texto(i, 0).toLongLong() == c)
            j->lista->selecionar(i, false);
    // Row c is still the current one but no longer selected, so the code given is that of the row
    // still chosen. Actions on the current record thus work on a selected row.
    EXPECT_EQ(CodigoAtual(tipo()), std::optional<qint64>(a)) << "the current row is no longer selected";
    // Read again, the list keeps what the user left: the row chosen, the current one not chosen.
    CarregarContas(tipo());
    EXPECT_EQ(j->codigosSelecionados(), QList<qint64> { a });
    EXPECT_EQ(CodigoAtual(tipo()), std::optional<qint64>(a));
    // The current row is found again by its key after the reload, even though it is not among the
    // selected ones.
    EXPECT_EQ(j->lista->chaveLinha(j->lista->linhaAtual()), c);
}

// Covers what the window does with clicks: a right click asks for the menu, a double click opens
// the editor for a selected row, and entering the summary tab sends its signal.
TEST_P(JanelaContas, CliquesNaLista)
{
    inserirVarias();
    frmcontas *j = abrir();
    j->resize(1000, 600);
    QSignalSpy menu(j, &frmcontas::menuContexto);
    const QPoint meio = j->lista->viewport()->rect().center();
    QTest::mouseClick(j->lista->viewport(), Qt::LeftButton, {}, meio);
    EXPECT_EQ(menu.count(), 0);
    // Three rows do not reach the bottom of a window this high, so a point 5 pixels above the
    // lower edge lies over no row.
    QTest::mouseClick(j->lista->viewport(), Qt::RightButton, {}, QPoint(5, j->lista->viewport()->height() - 5));
    EXPECT_EQ(menu.count(), 1) << "also over an empty part of the list";

    // Double-click edits the selected row.
    j->lista->limparSelecao();
    Q_EMIT j->lista->duploClique(0);
    EXPECT_EQ(forms::carregado<frmeditar>(), nullptr) << "no row selected";
    j->lista->selecionar(0);
    Q_EMIT j->lista->duploClique(0);
    ASSERT_NE(forms::carregado<frmeditar>(), nullptr);
    // The editor must hold the code carried by the row itself, which ties it to the record and not
    // to the row's place in the list.
    EXPECT_EQ(forms::carregado<frmeditar>()->codigo(), j->lista->linha(0).dado.toLongLong());
    forms::descarregar<frmeditar>();

    QSignalSpy resumo(j, &frmcontas::resumoAtivado);
    j->XTab->setCurrentIndex(1);
    j->XTab->setCurrentIndex(0);
    // The tab changes twice, to the summary and back; just the first may send the signal.
    EXPECT_EQ(resumo.count(), 1);
    EXPECT_EQ(j->lista->numeroLinhas(), 3);
}

TEST_P(JanelaContas, CoresEFonteDoIni)
{
    // One row for each background, judged with 2026/12/14 as today: due yesterday takes fundo2,
    // due today takes fundo1, and a concluded row takes fundo3 however old its due date.
    Conta vencida;
    vencida.vencimento = QStringLiteral("2026/12/13");
    Conta hoje;
    hoje.vencimento = QStringLiteral("2026/12/14");
    Conta concluida;
    concluida.estatus = QStringLiteral("Concluído");
    concluida.vencimento = QStringLiteral("2020/01/01");
    const qint64 v = inserir(tipo(), vencida), h = inserir(tipo(), hoje), c = inserir(tipo(), concluida);
    // In these values blue is the highest byte and red the lowest, so &HC00000 is the dark blue
    // (0, 0, 192). White, &HFFFFFF, is an exception and gives black, as expected for the row due
    // today.
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), QStringLiteral("&HFFFFFF"), ini());
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo2"), QStringLiteral("VBRED"), ini());
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo3"), QStringLiteral("&HC00000"), ini());
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fontecor"), QStringLiteral("&HFF00&"), ini());
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fontetamanho"), QStringLiteral("12"), ini());
    frmcontas *j = abrir();
    // Keyed by code, because the order of the rows in the list need not be the order in which they
    // were inserted.
    std::map<qint64, QColor> cor;
    for (int i = 0; i < j->lista->numeroLinhas(); ++i)
        cor[j->lista->texto(i, 0).toLongLong()] = j->lista->linha(i).cor;
    EXPECT_EQ(cor[v], QColor(255, 0, 0));
    EXPECT_EQ(cor[h], QColor(0, 0, 0));
    EXPECT_EQ(cor[c], QColor(0, 0, 0xC0));
    const QModelIndex primeira = j->lista->model()->index(0, 0);
    EXPECT_FALSE(j->lista->model()->data(primeira, Qt::ForegroundRole).isValid())
        << "the ID cell keeps the list's colour";
    EXPECT_EQ(j->lista->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(j->lista->font().pointSize(), 12);

    // Without the file: size 9, the list's text black.
    fechar();
    // The window is closed first, since closing writes its column layout to this same file and
    // would create it again.
    QFile::remove(ini());
    j = abrir();
    EXPECT_EQ(j->lista->font().pointSize(), 9);
    EXPECT_EQ(j->lista->palette().color(QPalette::Text), QColor(0, 0, 0));
}

// A registry that cannot be read is reported once; its box keeps its first item and the list loads.
TEST_P(JanelaContas, CadastroIlegivelAvisaUmaVez)
{
    inserirVarias();
    ConexaoBanco->executar(QStringLiteral("INSERT INTO fpagamento VALUES ('Pix')"));
    // Two tables are dropped although one message is expected: the second failure must stay
    // silent.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE ") + tracos(tipo()).tabelaContraparte);
    ConexaoBanco->executar(QStringLiteral("DROP TABLE empresa"));
    frmcontas *j = abrir();
    // An assertion that stops the test is needed here, as front() on an empty list of boxes would
    // be undefined.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas.front().texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(itens(j->cboContraparte), QStringList { tx().todosContraparte });
    EXPECT_EQ(itens(j->cboempresas), QStringList { QStringLiteral("Todas as empresas") });
    // A registry that can be read is still filled in, so one failure does not stop the other
    // boxes.
    EXPECT_EQ(itens(j->cbopagamento),
        (QStringList { QStringLiteral("Todas as formas de pagamento"), QStringLiteral("Pix") }));
    EXPECT_EQ(j->lista->numeroLinhas(), 3);
}

// The wheel over a filter box the user is not in scrolls past it: no pick, no save, no reload.
TEST_P(JanelaContas, RodaDoMouseSoMudaFiltroComFoco)
{
    inserirVarias();
    frmcontas *j = abrir();
    j->resize(1000, 600);
    // A widget gets the keyboard focus just in the active window, so the window is made active
    // before the focus is given to the list.
    QApplication::setActiveWindow(j);
    j->lista->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(j->cbotipo->hasFocus());
    const QString antes = j->cbotipo->texto();
    // Sends one notch downwards. The box and its text field are both tried without focus, because
    // a real wheel event goes first to the child under the pointer, which here is the text field.
    auto girar = [&](QWidget *w) {
        const QPointF meio = QRectF(w->rect()).center();
        QWheelEvent roda(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &roda);
    };
    girar(j->cbotipo);
    girar(j->cbotipo->lineEdit());
    EXPECT_EQ(j->cbotipo->texto(), antes);
    EXPECT_EQ(config(tx().chaveMostrar), QStringLiteral("<nada>")) << "nothing saved";
    EXPECT_EQ(j->lista->numeroLinhas(), 3);

    // In the box, the wheel picks as the arrow keys do.
    j->cbotipo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(j->cbotipo->hasFocus());
    girar(j->cbotipo);
    EXPECT_NE(j->cbotipo->texto(), antes);
    // The stored text must equal the one now shown, so with focus the wheel goes the whole way of
    // a pick and does not just change the box.
    EXPECT_EQ(config(tx().chaveMostrar), j->cbotipo->texto());
}

// Screen readers read the totals line itself.
TEST_P(JanelaContas, LinhaDeTotaisLidaPeloLeitorDeTela)
{
    inserirVarias();
    frmcontas *j = abrir();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(j->lblTotais);
    ASSERT_NE(a, nullptr);
    // The total is 20,00 + 100,00 + 9,50 = 129,50; the concluded row gives 100,00 and the two
    // pending ones 29,50. The wording depends on the kind, but the amounts do not.
    const QString esperado = pagar() ? QStringLiteral("3 cadastros  -  Total de despesas: 129,50  -  Total pago: "
                                                      "100,00  -  Total pendente: 29,50")
                                     : QStringLiteral("3 cadastrados  -  Total de lucros: 129,50  -  Total recebido: "
                                                      "100,00  -  Total pendente: 29,50");
    EXPECT_EQ(a->text(QAccessible::Name), esperado);
}

// Each test above runs once for payables and once for receivables, with the kind's name at the end
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Livros, JanelaContas, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });
