// The financial history of a customer or a supplier: whose entries it lists, its totals, the
// status options, its exports and its print, and the windows that open it.
#include "apoio.h"
#include "support/fila.h"
#include "support/pdf.h"
#include "support/sinal.h"

#include "parties/frmfinanceiro.h"
#include "platform/leituraparalela.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace plataforma;
using namespace pessoas;
using namespace teste;

namespace {

// Fixture for the history window: it opens the window for one kind of contact, stores ledger
// entries for that kind and drives the window through its own controls. The tests then read back
// the list, the totals label and the dialogs held by the respondedor.
class Historico : public Contatos
{
protected:
    // Opens through the public entry point and then looks up the loaded window, so the result is
    // null when nothing was loaded; several tests assert on that before touching a control. A
    // second call for the same kind gives back the same window.
    static frmfinanceiro *abrir(TipoContato t)
    {
        AbrirHistorico(t);
        frmfinanceiro *j = HistoricoCarregado(t);
        if (j)
            j->resize(900, 560);
        return j;
    }
    // Starts an entry in the ledger that belongs to this kind of contact; it is stored when
    // gravar() is called. Fields left unset take defaults that the expected texts rely on:
    // 01/12/2026, "NF 1", "Escritório / Material", "Dinheiro", "R$", 10,00 and "Pendente".
    static Lancamento conta(TipoContato t) { return Dados().conta(contaDoContato(t)); }
    // Picks the name and clicks the verify button, as the user does.
    static void listar(frmfinanceiro *j, const QString &nome)
    {
        escolher(j->cbonome, nome);
        clicar(j->cmdverificar);
    }
    // Reads the bytes without text mode, so the \r\n line ends the exports are compared on arrive
    // unchanged on every platform. A file that can't be opened fails the expectation but doesn't
    // stop the test, and the comparison that follows then sees an empty string.
    static QString lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    // The contact "D'Ávila" and the names that differ from it by a pattern character or a
    // suffix, each with entries, plus its own entries under letter-case variants.
    static void davilaEVizinhos(TipoContato t)
    {
        FichaContato d;
        d.nome = QStringLiteral("D'Ávila");
        gravar(t, d);
        for (const char *n : { "D_Ávila", "D%Ávila", "D'Ávila Ltda" }) {
            FichaContato o;
            o.nome = QString::fromUtf8(n);
            gravar(t, o);
        }
        // The entries of D'Ávila are "a" to "d", with a neighbour's entry after each, so a match
        // that is too wide shows up in the middle of the list. Their sum is 100,00 + 250,50 +
        // 40,25 + 1,25 = 392,00, of which 290,75 is "Concluído" and 101,25 "Pendente". "DÁvila"
        // has an entry but no contact record.
        conta(t).contraparte("D'Ávila").valor("100,00").estatus("Pendente").informacoes("a").gravar();
        conta(t).contraparte("D_Ávila").valor("7,00").informacoes("sublinhado").gravar();
        conta(t).contraparte("D'Ávila").valor("250,50").estatus("Concluído").informacoes("b").gravar();
        conta(t).contraparte("D%Ávila").valor("9,00").informacoes("porcento").gravar();
        conta(t).contraparte("d'ávila").valor("40,25").estatus("Concluído").informacoes("c").gravar();
        conta(t).contraparte("D'Ávila Ltda").valor("11,00").informacoes("sufixo").gravar();
        conta(t).contraparte("D'ÁVILA").valor("1,25").estatus("Pendente").informacoes("d").gravar();
        conta(t).contraparte("DÁvila").valor("13,00").informacoes("sem apostrofo").gravar();
    }
};

// One kind of contact with what its window must show: the object name and the whole totals line.
// The totals text holds UTF-8 and has to be decoded as such, while the object name is plain ASCII.
struct CasoTipo
{
    const char *nome;
    TipoContato tipo;
    const char *janela;
    const char *totais;
};

class HistoricoPorTipo : public Historico, public ::testing::WithParamInterface<CasoTipo>
{
};

// Runs the same data through both kinds, since the customer and supplier histories read different
// ledgers but must pick and add entries by the same rules. An empty dialog list shows that the
// apostrophe in the name raised no error.
TEST_P(HistoricoPorTipo, ListaOContatoEscolhidoSemVizinhosETotalizaSuasLinhas)
{
    const CasoTipo &c = GetParam();
    davilaEVizinhos(c.tipo);
    frmfinanceiro *j = abrir(c.tipo);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->objectName(), QString::fromLatin1(c.janela));
    listar(j, QStringLiteral("D'Ávila"));
    const LeitorLista l(j->lista);
    // Letter case does not make another contact; "_", "%" and a longer name do.
    EXPECT_EQ(l.coluna(QStringLiteral("Informações")), (QStringList { "a", "b", "c", "d" }));
    EXPECT_EQ(l.coluna(QStringLiteral("Valor")), (QStringList { "R$ 100,00", "R$ 250,50", "R$ 40,25", "R$ 1,25" }));
    EXPECT_EQ(j->lbltotais->text(), QString::fromUtf8(c.totais));
    EXPECT_TRUE(respondedor.caixas.empty());

    // Turns the question round: as a LIKE pattern "D_Ávila" would also match "D'Ávila" and
    // "D%Ávila", so a single row here shows that the picked name is compared literally.
    listar(j, QStringLiteral("D_Ávila"));
    EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Informações")), QStringList { "sublinhado" });
}

// The amounts are equal for both kinds and the wording differs: lucros and recebido for a
// customer, despesas and pago for a supplier. The lambda supplies the suffix of each test's name,
// which GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tipos, HistoricoPorTipo,
    ::testing::Values(CasoTipo { "cliente", TipoContato::Cliente, "frmfincli",
                          "4 cadastros  -  Total de lucros: 392,00  -  Total recebido: 290,75  -  Total pendente: "
                          "101,25" },
        CasoTipo { "fornecedor", TipoContato::Fornecedor, "frmfinforn",
            "4 cadastros  -  Total de despesas: 392,00  -  Total pago: 290,75  -  Total pendente: 101,25" }),
    [](const auto &i) { return std::string(i.param.nome); });

// A long ledger is read in pieces at once: the entries, 8,000 of another supplier between each two,
// come in the table's order with the same totals.
TEST_F(Historico, ListaLongaEmPartesNaOrdemDaTabela)
{
    FichaContato d;
    d.nome = QStringLiteral("D'Ávila");
    gravar(TipoContato::Fornecedor, d);
    // Adds 8,000 rows of "Outro" with one statement, the recursive query counting from 1 to 8000.
    // Each is a pending 1,50, so even one that slipped into the listing would change the row count
    // and the pending total.
    const auto encher = [] {
        nucleo::ConexaoBanco->executar(
            QStringLiteral("INSERT INTO pagar (fornecedor, data, valor, estatus, informacoes) WITH RECURSIVE "
                           "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8000) SELECT 'Outro', "
                           "'2025/01/01', 1.5, 'Pendente', 'outro' FROM n"));
    };
    // In a table that starts empty, the three fillings put the entries of D'Ávila at positions 1,
    // 8002, 16003 and 24004. Pieces that finish out of order must therefore still be joined in
    // table order to give a, b, c, d.
    const TipoContato t = TipoContato::Fornecedor;
    conta(t).contraparte("D'Ávila").valor("100,00").estatus("Pendente").informacoes("a").gravar();
    encher();
    conta(t).contraparte("D'Ávila").valor("250,50").estatus("Concluído").informacoes("b").gravar();
    encher();
    conta(t).contraparte("d'ávila").valor("40,25").estatus("Concluído").informacoes("c").gravar();
    encher();
    conta(t).contraparte("D'ÁVILA").valor("1,25").estatus("Pendente").informacoes("d").gravar();
    frmfinanceiro *j = abrir(t);
    ASSERT_NE(j, nullptr);
    listar(j, QStringLiteral("D'Ávila"));
    const LeitorLista l(j->lista);
    EXPECT_EQ(l.coluna(QStringLiteral("Informações")), (QStringList { "a", "b", "c", "d" }));
    EXPECT_EQ(l.coluna(QStringLiteral("Valor")), (QStringList { "R$ 100,00", "R$ 250,50", "R$ 40,25", "R$ 1,25" }));
    EXPECT_EQ(j->lbltotais->text(),
        QStringLiteral("4 cadastros  -  Total de despesas: 392,00  -  Total pago: 290,75  -  Total pendente: 101,25"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Gives every field a value of its own, so a swapped column can't go unnoticed. It also fixes the
// joined cells: centre and subcentre with " / " between them, currency and amount with a space,
// and the date as day/month/year.
TEST_F(Historico, ColunasDaListaComoAJanelaMostra)
{
    cliente(QStringLiteral("Ana"));
    conta(TipoContato::Cliente)
        .contraparte("Ana")
        .data(QDate(2026, 3, 5))
        .documento("NF 9")
        .descricao("Vendas")
        .subcentro("Balcão")
        .pagamento("PIX")
        .moeda("USD")
        .valor("1.234,56")
        .estatus("Pendente")
        .informacoes("obs")
        .gravar();
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    // No name is picked first: the window opens with the first contact already current, and here
    // that is Ana, the one contact saved.
    clicar(j->cmdverificar);
    const LeitorLista l(j->lista);
    EXPECT_EQ(l.titulos(),
        (QStringList { "Data", "Documento", "Centro de lucro / Subcentro", "Forma de pagamento", "Valor", "Estatus",
            "Informações" }));
    ASSERT_EQ(l.linhas(), 1);
    EXPECT_EQ(l.linha(0),
        (QStringList { "05/03/2026", "NF 9", "Vendas / Balcão", "PIX", "USD 1.234,56", "Pendente", "obs" }));
}

// One status option with the amounts it must list and the totals line that goes with them.
struct CasoOpcao
{
    const char *nome;
    // A pointer to member, because the cases are built before any window exists; the test applies
    // it to the opened window with j->*c.opcao.
    QRadioButton *frmfinanceiro::*opcao;
    QStringList valores;
    const char *totais;
};

class OpcoesDeEstatus : public Historico, public ::testing::WithParamInterface<CasoOpcao>
{
};

// "Exibir apenas pendentes" lists what the totals count as pending ("Pendente" written exactly
// so), never a "pendente" counted as paid; "Exbir apenas concluídas" lists "Concluído" in any
// letter case.
TEST_P(OpcoesDeEstatus, OpcaoListaDeNovoEOsTotaisSeguemAsLinhas)
{
    const CasoOpcao &c = GetParam();
    FichaContato f;
    f.nome = QStringLiteral("Bruno");
    gravar(TipoContato::Fornecedor, f);
    // The amounts all differ, so the Valor column alone tells which entries were listed. The
    // spellings cover the exact "Pendente", its lower-case form, two cases of "Concluído" and a
    // status that is neither.
    for (const auto &[estatus, valor] : { std::pair { "Pendente", "10,00" }, { "pendente", "20,00" },
             { "Concluído", "30,00" }, { "CONCLUÍDO", "5,00" }, { "Cancelado", "1,00" } })
        conta(TipoContato::Fornecedor).contraparte("Bruno").estatus(estatus).valor(valor).gravar();
    // No status at all: not "Pendente", so paid, and never listed as pending.
    conta(TipoContato::Fornecedor).contraparte("Bruno").estatus(QVariant()).valor("2,00").gravar();
    frmfinanceiro *j = abrir(TipoContato::Fornecedor);
    // The click on the option does the listing by itself; the verify button isn't used. The first
    // contact, Bruno, is the one listed.
    clicar(j->*c.opcao);
    EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Valor")), c.valores);
    EXPECT_EQ(j->lbltotais->text(), QString::fromUtf8(c.totais));
}

// With every entry listed the sum is 10 + 20 + 30 + 5 + 1 + 2 = 68,00. Only the exact "Pendente"
// of 10,00 counts as pending, so the other 58,00 is paid, the cancelled entry and the one without
// a status included. The other two cases total just the rows they leave in the list.
INSTANTIATE_TEST_SUITE_P(Opcoes, OpcoesDeEstatus,
    ::testing::Values(CasoOpcao { "todos", &frmfinanceiro::opttudo,
                          { "R$ 10,00", "R$ 20,00", "R$ 30,00", "R$ 5,00", "R$ 1,00", "R$ 2,00" },
                          "6 cadastros  -  Total de despesas: 68,00  -  Total pago: 58,00  -  Total pendente: 10,00" },
        CasoOpcao { "pendentes", &frmfinanceiro::optpendente, { "R$ 10,00" },
            "1 cadastros  -  Total de despesas: 10,00  -  Total pago: 0,00  -  Total pendente: 10,00" },
        CasoOpcao { "concluidos", &frmfinanceiro::optconcluido, { "R$ 30,00", "R$ 5,00" },
            "2 cadastros  -  Total de despesas: 35,00  -  Total pago: 35,00  -  Total pendente: 0,00" }),
    [](const auto &i) { return std::string(i.param.nome); });

// A row with no amount shows its currency alone, adds nothing and is told on the totals line.
TEST_F(Historico, ValoresSomadosAoCentavoEVaziosNaoSomam)
{
    cliente(QStringLiteral("Ana"));
    // Each 0.125 is shown as 0,13, and the total ends in 0,26, not in the 0,25 that the unrounded
    // values would give: amounts are rounded to the cent before they are added, so the total
    // agrees with the rows on screen. The 1e9 checks the thousands separators and that the cents
    // survive beside a large amount.
    for (const QVariant &v : { QVariant(0.125), QVariant(0.125), QVariant(), QVariant(1e9) })
        conta(TipoContato::Cliente).contraparte("Ana").estatus("Concluído").valor(v).gravar();
    // A second entry without an amount, in another currency, brings the count of unreadable values
    // to 2. Both entries still count among the 5 cadastros.
    conta(TipoContato::Cliente).contraparte("Ana").estatus("Concluído").moeda("USD").valor(QVariant()).gravar();
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    clicar(j->cmdverificar);
    EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Valor")),
        (QStringList { "R$ 0,13", "R$ 0,13", "R$", "R$ 1.000.000.000,00", "USD" }));
    EXPECT_EQ(j->lbltotais->text(),
        QStringLiteral("5 cadastros  -  Total de lucros: 1.000.000.000,26  -  Total recebido: 1.000.000.000,26  -  "
                       "Total pendente: 0,00 - 2 valores ilegíveis"));
}

// Tells two states of the label apart: the initial text before anything is listed, and real zeros
// after a listing that found nothing. The entry of "Outra" keeps the ledger from being empty, so
// the zeros come from the choice of contact. An empty result is not an error and shows no dialog.
TEST_F(Historico, ContatoSemLancamentosMostraZeros)
{
    cliente(QStringLiteral("Ana"));
    conta(TipoContato::Cliente).contraparte("Outra").gravar();
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    EXPECT_EQ(j->lbltotais->text(), frmfinanceiro::TotaisIniciais);
    clicar(j->cmdverificar);
    EXPECT_EQ(j->lista->numeroLinhas(), 0);
    EXPECT_EQ(j->lbltotais->text(),
        QStringLiteral("0 cadastros  -  Total de lucros: 0,00  -  Total recebido: 0,00  -  Total pendente: 0,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// With no contact saved the name box is empty, and choosing a status option, which lists at once,
// must warn instead. The totals keep their initial text because no listing took place.
TEST_F(Historico, SemContatosAvisaQueNenhumFoiSelecionado)
{
    frmfinanceiro *j = abrir(TipoContato::Fornecedor);
    EXPECT_EQ(j->cbonome->count(), 0);
    clicar(j->optpendente);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Nenhum fornecedor foi selecionado!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(j->lbltotais->text(), frmfinanceiro::TotaisIniciais);
}

// A failed listing must not look like a contact without entries: the list is emptied and the
// totals label is left blank, since zeros would read as a true result.
TEST_F(Historico, FalhaDoBancoEAvisadaSemZerosNaLinhaDeTotais)
{
    cliente(QStringLiteral("Ana"));
    conta(TipoContato::Cliente).contraparte("Ana").gravar();
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    clicar(j->cmdverificar);
    ASSERT_EQ(j->lista->numeroLinhas(), 1);
    // Renaming the ledger's table makes the next read fail. The listing before it succeeded, so
    // there is an old row that the failure has to clear away.
    nucleo::ConexaoBanco->executar(QStringLiteral("ALTER TABLE receber RENAME TO receber_fora"));
    clicar(j->cmdverificar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(j->lista->numeroLinhas(), 0);
    EXPECT_EQ(j->lbltotais->text(), QString());
}

TEST_F(Historico, AbrirDeNovoNaoRepeteOsNomesEMostraAImagemDoPrimeiro)
{
    const QString arquivo = pasta() + QStringLiteral("/ana.png");
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(arquivo));
    FichaContato a;
    a.nome = QStringLiteral("Ana");
    a.local = arquivo;
    cliente(a);
    cliente(QStringLiteral("Bia"));
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    // Opening again must give the same window with its names loaded afresh and not appended: two
    // contacts give a count of 2, where appending would give 4.
    ASSERT_EQ(abrir(TipoContato::Cliente), j);
    EXPECT_EQ(j->cbonome->count(), 2);
    EXPECT_EQ(j->cbonome->currentText(), QStringLiteral("Ana"));
    // The picture of the first name is there without any pick by the user. Moving to Bia, who has
    // none, must clear it, or Ana's picture would stand beside Bia's name.
    EXPECT_FALSE(j->img1->pixmap().isNull());
    escolher(j->cbonome, QStringLiteral("Bia"));
    EXPECT_TRUE(j->img1->pixmap().isNull()) << "Bia has no picture";
}

// ---- exports and print ----

class SaidasHistorico : public Historico
{
protected:
    // D'Ávila listed, then another name picked without listing it.
    frmfinanceiro *davilaListadoEOutroEscolhido(TipoContato t)
    {
        // Fills each identity field that the print shows. Two are stored in another form than they
        // are printed: "1975/02/03" comes out as 03/02/1975 and the type "j" as "Pessoa Jurídica".
        FichaContato d;
        d.nome = QStringLiteral("D'Ávila");
        d.cpf = QStringLiteral("111.222.333-44");
        d.tel2 = QStringLiteral("(11) 2222-3333");
        d.cel = QStringLiteral("(11) 98888-7777");
        d.nascimento = QStringLiteral("1975/02/03");
        d.insc = QStringLiteral("123.456");
        d.tipo = QStringLiteral("j");
        gravar(t, d);
        FichaContato b;
        b.nome = QStringLiteral("Bruno");
        b.cpf = QStringLiteral("999.999.999-99");
        gravar(t, b);
        // The document and the notes hold markup characters on purpose: the HTML export must
        // escape them, while the text export and the print must show them as typed. With the next
        // entry the totals are 1.500,00 settled and 500,00 pending by default, 2.000,00 in all.
        conta(t)
            .contraparte("D'Ávila")
            .data(QDate(2026, 12, 1))
            .documento("NF <1>")
            .descricao("Vendas")
            .subcentro("Balcão")
            .pagamento("PIX")
            .valor("1.500,00")
            .estatus("Concluído")
            .informacoes("<b>nota</b> & cia")
            .gravar();
        conta(t).contraparte("D'Ávila").data(QDate(2026, 12, 2)).documento("NF 2").valor("500,00").gravar();
        conta(t).contraparte("Bruno").informacoes("do Bruno").gravar();
        frmfinanceiro *j = abrir(t);
        listar(j, QStringLiteral("D'Ávila"));
        // From here the name box says Bruno while the list still holds D'Ávila. An output that
        // took its heading from the box would put Bruno's name over another contact's entries.
        escolher(j->cbonome, QStringLiteral("Bruno"));
        return j;
    }
    // Saves through the given button and returns the file's text. The path and the "no" to opening
    // the file are queued before the click, because the dialogs take their answers while the click
    // is being handled; when it returns, the file has been written.
    QString exportar(frmfinanceiro *j, QPushButton *botao, const char *nome)
    {
        const QString caminho = pasta() + u'/' + QString::fromLatin1(nome);
        respondedor.arquivos.push_back(caminho);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        clicar(botao);
        QFile::copy(caminho, QStringLiteral("/tmp/hist_") + QString::fromLatin1(nome));
        return lerArquivo(caminho);
    }
};

// Compares the whole text file, so a change in spacing, blank lines or wording fails here. Each
// column is as wide as its longest cell or heading plus two spaces: "R$ 1.500,00" has 11
// characters and gives Valor 11 asterisks. The closing date and time can match only while the
// suite's clock is fixed.
TEST_F(SaidasHistorico, TxtDescreveOContatoListado)
{
    frmfinanceiro *j = davilaListadoEOutroEscolhido(TipoContato::Cliente);
    const QString t = exportar(j, j->cmdtxt, "historico.txt");
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar financeiro de cliente em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
    // Widths from the longest cell of each column; the identity with its defaults.
    const QString esperado = QStringLiteral(
        "Financeiro do cliente\r\n"
        "\r\n"
        "Cliente: D'Ávila\r\n"
        "\r\n"
        "Data        Documento  Centro de lucro / Subcentro  Forma de pagamento  Valor        Estatus    Informações   "
        "     \r\n"
        "**********  *********  ***************************  ******************  ***********  *********  "
        "*****************  \r\n"
        "01/12/2026  NF <1>     Vendas / Balcão              PIX                 R$ 1.500,00  Concluído  <b>nota</b> & "
        "cia  \r\n"
        "02/12/2026  NF 2       Escritório / Material        Dinheiro            R$ 500,00    Pendente                 "
        "     \r\n"
        "\r\n"
        "2 cadastros  -  Total de lucros: 2.000,00  -  Total recebido: 1.500,00  -  Total pendente: 500,00\r\n"
        "\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
        "\r\n"
        "Quillon\r\n"
        "\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "\r\n");
    EXPECT_EQ(t, esperado);
}

// Uses the supplier's window, so the text file and the HTML file together cover the wording of
// both kinds. Each cell ends in &nbsp;, which leaves the empty notes cell of the second row with
// content. The apostrophe of the name is escaped as well, as &#39;.
TEST_F(SaidasHistorico, HtmlDescreveOContatoListadoEEscapaOsTextos)
{
    frmfinanceiro *j = davilaListadoEOutroEscolhido(TipoContato::Fornecedor);
    const QString h = exportar(j, j->cmdhtml, "historico.html");
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar financeiro de fornecedor em html"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos HTML(*.html)|*.html"));
    // The head and the foot as the window writes them; every stored text escaped.
    const QString esperado = QStringLiteral(
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset='utf-8'>\r\n"
        "<title>Financeiro com o fornecedor</title>\r\n"
        "<p><font face='Arial, sans-serif'>\r\n"
        "<center><b>Financeiro com o fornecedor</b>\r\n"
        "<hr>\r\n"
        "fornecedor: D&#39;Ávila\r\n"
        "<br>\r\n"
        "</center></font></p>\r\n"
        "<table border='2' align='center'>\r\n"
        "\r\n"
        "<tr>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Data</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Documento</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Centro de custo / Subcentro</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Forma de pagamento</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Valor</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Estatus</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Informações</th>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>01/12/2026&nbsp;</td>\r\n"
        "<td nowrap>NF &lt;1&gt;&nbsp;</td>\r\n"
        "<td nowrap>Vendas / Balcão&nbsp;</td>\r\n"
        "<td nowrap>PIX&nbsp;</td>\r\n"
        "<td nowrap>R$ 1.500,00&nbsp;</td>\r\n"
        "<td nowrap>Concluído&nbsp;</td>\r\n"
        "<td nowrap>&lt;b&gt;nota&lt;/b&gt; &amp; cia&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>02/12/2026&nbsp;</td>\r\n"
        "<td nowrap>NF 2&nbsp;</td>\r\n"
        "<td nowrap>Escritório / Material&nbsp;</td>\r\n"
        "<td nowrap>Dinheiro&nbsp;</td>\r\n"
        "<td nowrap>R$ 500,00&nbsp;</td>\r\n"
        "<td nowrap>Pendente&nbsp;</td>\r\n"
        "<td nowrap>&nbsp;</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n"
        "<p><font face='Arial, sans-serif'><center>\r\n"
        "2 cadastros  -  Total de despesas: 2.000,00  -  Total pago: 1.500,00  -  Total pendente: 500,00\r\n"
        "<br><Br>Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
        "<br>\r\n"
        "<b>Quillon</b><br>\r\n"
        "<br>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "</center></font></p>\r\n");
    EXPECT_EQ(h, esperado);
}

// A row with no amount keeps its currency alone in the saved files and on the page too.
TEST_F(SaidasHistorico, LinhaSemValorMostraSuaMoedaNosArquivosENaImpressao)
{
    cliente(QStringLiteral("Ana"));
    conta(TipoContato::Cliente).contraparte("Ana").documento("sem valor").moeda("USD").valor(QVariant()).gravar();
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    clicar(j->cmdverificar);
    const QStringList linhas = exportar(j, j->cmdtxt, "vazio.txt").split(QStringLiteral("\r\n"));
    // Index 6 is the first entry: before it come the title, a blank line, the contact's name, a
    // blank line, the headings and the asterisks. The assertion keeps the index within the list.
    ASSERT_GT(linhas.size(), 6);
    EXPECT_EQ(linhas[6],
        QStringLiteral(
            "01/12/2026  sem valor  Escritório / Material        Dinheiro            USD    Pendente               "));
    const QString h = exportar(j, j->cmdhtml, "vazio.html");
    EXPECT_TRUE(h.contains(QStringLiteral("<td nowrap>Dinheiro&nbsp;</td>\r\n"
                                          "<td nowrap>USD&nbsp;</td>\r\n"
                                          "<td nowrap>Pendente&nbsp;</td>\r\n")))
        << h.toStdString();

    clicar(j->cmdimprimir);
    const auto ps = palavrasDoPdf(sistema::saidaPdf());
    // Finds the row by its date and then compares the words on that same printed line, so the
    // currency standing alone must be in its place between the payment and the status.
    const PalavraPdf *linha = palavraNoPdf(ps, QStringLiteral("01/12/2026"));
    ASSERT_NE(linha, nullptr) << textoPdf(sistema::saidaPdf()).toStdString();
    EXPECT_EQ(palavrasDaLinha(ps, *linha).join(u' '),
        QStringLiteral("01/12/2026 sem valor Escritório / Material Dinheiro USD Pendente"));
}

// The print has to describe the contact that was listed, with the identity from that contact's
// record. The text is simplified first, which turns each run of spaces into one; that is why the
// totals are written here with single spaces around the dashes.
TEST_F(SaidasHistorico, ImpressaoTrazOsDadosDoContatoListado)
{
    frmfinanceiro *j = davilaListadoEOutroEscolhido(TipoContato::Fornecedor);
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty());
    const QString p = textoPdf(sistema::saidaPdf()).simplified();
    for (const char *parte :
        { "HISTÓRICO FINANCEIRO DE FORNECEDOR", "Nome do cliente: D'Ávila", "Tipo de cliente: Pessoa Jurídica",
            "CPF/CNPJ: 111.222.333-44", "Telefone: (11) 2222-3333", "Celular/Nextel: (11) 98888-7777",
            "Data de nascimento: 03/02/1975", "Inscrição estadual: 123.456", "Estatus: Exibindo todos os dados",
            "2 cadastros - Total de despesas: 2.000,00 - Total pago: 1.500,00 - Total pendente: 500,00",
            "NF <1> Vendas / Balcão PIX", "Página atual: 1 de 1" })
        EXPECT_TRUE(p.contains(QString::fromUtf8(parte))) << parte << "\n" << p.toStdString();
    // Bruno is the name picked in the box at the moment of printing, so neither his name nor his
    // document number may reach the page.
    EXPECT_FALSE(p.contains(QStringLiteral("Bruno")));
    EXPECT_FALSE(p.contains(QStringLiteral("999.999.999-99")));
}

// Every column of the history reaches the page, whole and in the list's order: the amount, its
// status and its notes beside the dates (the list is wider than a portrait page).
TEST_F(SaidasHistorico, ImpressaoTrazTodasAsColunasEDatasInteiras)
{
    fornecedor(QStringLiteral("Ana"));
    conta(TipoContato::Fornecedor)
        .contraparte("Ana")
        .data(QDate(2026, 3, 5))
        .documento("NF 9")
        .descricao("Aluguel")
        .subcentro("Sede")
        .pagamento("PIX")
        .moeda("USD")
        .valor("1.234,56")
        .estatus("Pendente")
        .informacoes("pagar até o dia 10")
        .gravar();
    // This entry sets no subcentre and so prints the default "Material". Its longer amount and
    // different date make the second line distinct from the first in nearly every column.
    conta(TipoContato::Fornecedor)
        .contraparte("Ana")
        .data(QDate(2026, 12, 31))
        .documento("NF 10")
        .descricao("Energia")
        .pagamento("Boleto")
        .moeda("R$")
        .valor("99.999,99")
        .estatus("Concluído")
        .informacoes("pago")
        .gravar();
    frmfinanceiro *j = abrir(TipoContato::Fornecedor);
    clicar(j->cmdverificar);
    // A column dragged on screen prints in its own place.
    j->lista->header()->moveSection(j->lista->header()->visualIndex(6), 0);
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();

    // Works on single words with their positions: one known word finds each line, and the whole
    // line is then compared from left to right. That fixes the order of the columns, which a
    // search in the page's text would not.
    const auto ps = palavrasDoPdf(sistema::saidaPdf());
    const PalavraPdf *titulo = palavraNoPdf(ps, QStringLiteral("Documento"));
    const PalavraPdf *primeira = palavraNoPdf(ps, QStringLiteral("05/03/2026"));
    const PalavraPdf *segunda = palavraNoPdf(ps, QStringLiteral("31/12/2026"));
    ASSERT_TRUE(titulo && primeira && segunda) << textoPdf(sistema::saidaPdf()).toStdString();
    EXPECT_EQ(palavrasDaLinha(ps, *titulo).join(u' '),
        QStringLiteral("Data Documento Centro de custo / Subcentro Forma de pagamento Valor Estatus Informações"));
    EXPECT_EQ(palavrasDaLinha(ps, *primeira).join(u' '),
        QStringLiteral("05/03/2026 NF 9 Aluguel / Sede PIX USD 1.234,56 Pendente pagar até o dia 10"));
    EXPECT_EQ(palavrasDaLinha(ps, *segunda).join(u' '),
        QStringLiteral("31/12/2026 NF 10 Energia / Material Boleto R$ 99.999,99 Concluído pago"));
    // An ellipsis would mean that a cell was cut short to fit its column.
    EXPECT_FALSE(textoPdf(sistema::saidaPdf()).contains(u'…'));
}

// Covers both ways of having no rows: before any listing, and after listing a contact without
// entries. In each the button does nothing, with no PDF written and no dialog shown.
TEST_F(SaidasHistorico, ImpressaoSemLinhasNaoImprimeNada)
{
    cliente(QStringLiteral("Ana"));
    frmfinanceiro *j = abrir(TipoContato::Cliente);
    clicar(j->cmdimprimir);
    clicar(j->cmdverificar);
    clicar(j->cmdimprimir);
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf()));
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(SaidasHistorico, ImpressaoDeQuinhentasLinhasTrazTodas)
{
    FichaContato f;
    f.nome = QStringLiteral("Bruno");
    gravar(TipoContato::Fornecedor, f);
    {
        // One transaction around the 500 inserts spares a commit for each. It is confirmed and
        // goes out of scope before the window opens, so the listing reads stored rows.
        plataforma::qdb::Transacao tr(*nucleo::ConexaoBanco);
        // The number is padded to three digits so that no label is the start of another: "linha 1"
        // would also be found inside "linha 10", and the count of exactly one per label below
        // would fail.
        for (int i = 1; i <= 500; ++i)
            conta(TipoContato::Fornecedor)
                .contraparte("Bruno")
                .estatus("Pendente")
                .valor(1.0)
                .documento(QStringLiteral("linha %1").arg(i, 3, 10, QChar(u'0')))
                .gravar();
        tr.confirmar();
    }
    frmfinanceiro *j = abrir(TipoContato::Fornecedor);
    clicar(j->optpendente);
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty());
    const QStringList paginas = paginasDoPdf(sistema::saidaPdf());
    ASSERT_GT(paginas.size(), 1);
    const QString todo = paginas.join(u' ');
    // Exactly one occurrence per label means that no row is lost and none repeated where one page
    // ends and the next begins.
    for (int i = 1; i <= 500; ++i)
        EXPECT_EQ(todo.count(QStringLiteral("linha %1").arg(i, 3, 10, QChar(u'0'))), 1) << i;
    EXPECT_TRUE(todo.contains(QStringLiteral("Estatus: Exibindo apenas dados pendentes")));
    EXPECT_TRUE(todo.contains(
        QStringLiteral("500 cadastros - Total de despesas: 500,00 - Total pago: 0,00 - Total pendente: 500,00")));
    // Both %1 are replaced by the page count, so the last page must carry its own number as the
    // total, as in "3 de 3".
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Página atual: %1 de %1").arg(paginas.size())));
}

// "Salvar em TXT", "Salvar em HTML" and "Imprimir Financeiro" clicked by the user while the window
// lists a supplier, its first rows shown, more still to come and its totals still the previous
// listing's: each says that the data are still loading and does nothing, though a file name was
// there to be given. Once the load is done the file holds the listing whole. The load is long by
// its readers held: the first piece until the program's clock is past a short load's time, the
// others until the three clicks are handled; the clicks go through the window system's queue.
TEST_F(SaidasHistorico, DuranteACargaDizQueAindaCarregaENoFimSalvaOListadoInteiro)
{
    frmfinanceiro *j = davilaListadoEOutroEscolhido(TipoContato::Fornecedor);
    // The simulated clicks travel through the window system's queue, so the window has to be on
    // screen before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
    conta(TipoContato::Fornecedor).contraparte("Bruno").documento("NF B2").valor("20,00").gravar();
    // Keeps the id returned by gravar(), by which the entry is then moved far down the table.
    const qint64 longe = conta(TipoContato::Fornecedor).contraparte("Bruno").documento("NF B3").valor("30,00").gravar();
    // Far on in the table: a later piece of the read brings it.
    nucleo::ConexaoBanco->executar(QStringLiteral("UPDATE pagar SET rowid = 100000 WHERE rowid = ?"), { longe });
    // The readers' key made first, as a large file's is long before its history is listed.
    nucleo::ConexaoBanco->devolverLeitor(nucleo::ConexaoBanco->leitorParalelo(true));
    // Removes any earlier PDF, so that finding none after the three clicks shows that nothing was
    // printed.
    QFile::remove(sistema::saidaPdf());
    const QString parcial = pasta() + QStringLiteral("/parcial.txt");
    respondedor.arquivos.push_back(parcial);
    respondedor.respostas.push_back(dlg::Resposta::Nao);

    Sinal atendidos;
    // Runs before each piece is read. Piece 0 moves the program's monotonic clock on by 200, so
    // that the load no longer counts as short; the later pieces wait for three signals, one for
    // each handled click, which keeps the load open while the user acts.
    qdb::definirAntesDoPedaco([&](int pedaco) {
        if (pedaco == 0)
            sistema::avancarMonotonico(200);
        else
            atendidos.esperar(3);
    });
    // Takes the hook away on every way out, including the early return of a failed ASSERT. The
    // hook refers to local variables, so it must not outlive this test. Being declared after the
    // signal, the guard is destroyed first, while the signal still exists.
    struct SemGancho
    {
        ~SemGancho() { qdb::definirAntesDoPedaco({}); }
    } semGancho;
    // What the list looked like when a click was handled: whether its load was still running and
    // how many rows it showed. It is recorded at that moment because by the time of the assertions
    // the load is over.
    struct NoClique
    {
        bool emCarga;
        int mostradas;
    };
    std::vector<NoClique> cliques;
    const std::vector<QPushButton *> botoes { j->cmdtxt, j->cmdhtml, j->cmdimprimir };
    // Qt calls slots in the order of their connection, so these come after the ones the window had
    // connected before, and the signal then means that the click was dealt with. They stay
    // connected for the later export and print too, which is why the clicks are counted before
    // those.
    for (QPushButton *b : botoes)
        QObject::connect(b, &QPushButton::clicked, j, [&] {
            cliques.push_back({ j->lista->modelo()->emCarga(), j->lista->numeroLinhas() });
            atendidos.dar();
        });
    // The user clicks once rows show, each button once the one before was handled.
    size_t enviados = 0;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        // Sends nothing when all three clicks are out, when the last one sent has not been handled
        // yet, or when no row is showing. With one click sent and none recorded, for example, 1
        // differs from 0 and the timer just tries again on the next turn.
        if (enviados == botoes.size() || enviados != cliques.size() || j->lista->numeroLinhas() == 0)
            return;
        QPushButton *b = botoes[enviados++];
        enfileirarClique(b, b->rect().center());
    });
    usuario.start(0);
    // This call returns once the load has ended. The timer can fire meanwhile because the load
    // lets events through, and that is how the clicks arrive in the middle of it.
    clicar(j->cmdverificar);
    usuario.stop();
    QApplication::processEvents();
    ASSERT_FALSE(atendidos.venceu()) << "the clicks were not handled while the load waited";
    ASSERT_EQ(cliques.size(), 3u);
    for (const NoClique &c : cliques) {
        EXPECT_TRUE(c.emCarga) << "a click came after the load";
        // The two rows are NF 1 and NF B2. NF B3 was moved to rowid 100000 and belongs to a later
        // piece, so it can't be in the list yet.
        EXPECT_EQ(c.mostradas, 2) << "the click came over the first piece's rows alone";
    }
    const QString aindaCarregando = QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim "
                                                   "do carregamento para salvar, imprimir ou enviar os dados.");
    EXPECT_EQ(textosCaixas(), (QStringList { aindaCarregando, aindaCarregando, aindaCarregando }));
    EXPECT_TRUE(respondedor.pedidos.empty()) << "no file asked for";
    EXPECT_FALSE(QFile::exists(parcial)) << "nothing written";
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf())) << "nothing printed";
    ASSERT_EQ(j->lista->numeroLinhas(), 3);
    EXPECT_EQ(j->lbltotais->text(),
        QStringLiteral("3 cadastros  -  Total de despesas: 60,00  -  Total pago: 0,00  -  Total pendente: 60,00"));

    // The refused clicks took neither the file name nor the answer, so both are still queued.
    // Without this clearing the next export would take parcial.txt instead of its own path, and
    // the file read back would be the wrong one.
    respondedor.caixas.clear();
    respondedor.arquivos.clear();
    respondedor.respostas.clear();
    const QString t = exportar(j, j->cmdtxt, "bruno.txt");
    EXPECT_EQ(textosCaixas(), QStringList { saida::PerguntaAbrir });
    // Compares from the title to the totals line and leaves out the closing stamp. All three
    // entries are there, the late one included, and the heading names Bruno, now both picked and
    // listed.
    EXPECT_TRUE(t.contains(QStringLiteral(
        "Financeiro com o fornecedor\r\n"
        "\r\n"
        "Fornecedor: Bruno\r\n"
        "\r\n"
        "Data        Documento  Centro de custo / Subcentro  Forma de pagamento  Valor     Estatus   Informações  \r\n"
        "**********  *********  ***************************  ******************  ********  ********  ***********  \r\n"
        "01/12/2026  NF 1       Escritório / Material        Dinheiro            R$ 10,00  Pendente  do Bruno     \r\n"
        "01/12/2026  NF B2      Escritório / Material        Dinheiro            R$ 20,00  Pendente               \r\n"
        "01/12/2026  NF B3      Escritório / Material        Dinheiro            R$ 30,00  Pendente               \r\n"
        "\r\n"
        "3 cadastros  -  Total de despesas: 60,00  -  Total pago: 0,00  -  Total pendente: 60,00\r\n")))
        << t.toStdString();
    clicar(j->cmdimprimir);
    const QString p = textoPdf(sistema::saidaPdf()).simplified();
    for (const char *parte : { "Nome do cliente: Bruno", "NF 1", "NF B2", "NF B3",
             "3 cadastros - Total de despesas: 60,00 - Total pago: 0,00 - Total pendente: 60,00" })
        EXPECT_TRUE(p.contains(QString::fromUtf8(parte))) << parte << "\n" << p.toStdString();
}

// The window closed during its load, after an export that was told the list still loads: the load
// unwinds, the window goes, and nothing is asked or written afterwards.
TEST_F(SaidasHistorico, FechadaDuranteACargaNadaFicaParaDepois)
{
    // A QPointer turns null when its object is destroyed, so the test can ask whether the window
    // is gone without touching freed memory.
    QPointer<frmfinanceiro> j = davilaListadoEOutroEscolhido(TipoContato::Fornecedor);
    bool clicou = false;
    QObject::connect(j->lista->modelo(), &QAbstractItemModel::rowsInserted, j, [&] {
        // Acts once, on the first rows that arrive during the load. The load is checked first, so
        // rows inserted at another time don't use up the single chance; the exchange then stops
        // later insertions from clicking again.
        if (!j->lista->modelo()->emCarga() || std::exchange(clicou, true))
            return;
        // The order matters: the export is asked for while the window is still open and gets the
        // loading message, and only then is the window closed, inside the load that is inserting
        // the rows.
        clicar(j->cmdtxt);
        clicar(j->cmdsair);
    });
    clicar(j->cmdverificar);
    ASSERT_TRUE(clicou) << "the rows came during the load";
    // Delivers the pending deferred deletions explicitly, as the test has no event loop of its own
    // running to do it. Without this the window could still exist when the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(HistoricoCarregado(TipoContato::Fornecedor), nullptr);
    EXPECT_EQ(textosCaixas(),
        QStringList { QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim do "
                                     "carregamento para salvar, imprimir ou enviar os dados.") });
    // A refused export must not be kept for later: no file name was asked for, and the folder
    // holds no text file once the load has unwound and the window is gone.
    EXPECT_TRUE(respondedor.pedidos.empty());
    EXPECT_TRUE(QDir(pasta()).entryList({ QStringLiteral("*.txt") }, QDir::Files).isEmpty());
}

// ---- openers ----

struct CasoBotao
{
    // A contact list and the title of the history window its button must open.
    const char *nome;
    TipoContato lista;
    const char *titulo;
};

class BotaoFinanceiro : public Historico, public ::testing::WithParamInterface<CasoBotao>
{
};

// The contact list's "Financeiro" opens the history of its own kind, on the first name.
TEST_P(BotaoFinanceiro, AbreOHistoricoDoTipoDaLista)
{
    const CasoBotao &c = GetParam();
    FichaContato f;
    f.nome = QStringLiteral("Ana");
    gravar(c.lista, f);
    frmlistacontato *l = abrirLista(c.lista);
    clicarBarra(l, "financeiro");
    frmfinanceiro *j = HistoricoCarregado(c.lista);
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(j->cbonome->currentText(), QStringLiteral("Ana"));
    // Each kind has its own window, so the other kind must still have none loaded; this catches a
    // button that opens the wrong history, or both.
    const TipoContato outro = c.lista == TipoContato::Cliente ? TipoContato::Fornecedor : TipoContato::Cliente;
    EXPECT_EQ(HistoricoCarregado(outro), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Listas, BotaoFinanceiro,
    ::testing::Values(CasoBotao { "clientes", TipoContato::Cliente, "Financeiro do cliente" },
        CasoBotao { "fornecedores", TipoContato::Fornecedor, "Financeiro com o fornecedor" }),
    [](const auto &i) { return std::string(i.param.nome); });

} // namespace

// A picture of the window for a person to look at, written only when QUILLON_CAPTURAS names a
// folder.
TEST_F(SaidasHistorico, Captura)
{
    const QString destino = qEnvironmentVariable("QUILLON_CAPTURAS");
    if (destino.isEmpty())
        GTEST_SKIP() << "QUILLON_CAPTURAS not set";
    QDir().mkpath(destino);
    // The helper leaves Bruno picked over the entries of D'Ávila, so the contact is picked and
    // listed again to make the name box and the rows agree in the picture.
    frmfinanceiro *j = davilaListadoEOutroEscolhido(TipoContato::Fornecedor);
    escolher(j->cbonome, QStringLiteral("D'Ávila"));
    clicar(j->cmdverificar);
    QApplication::processEvents();
    ASSERT_TRUE(j->grab().save(destino + QStringLiteral("/frmfinforn.png")));
    // Sends the print to the same folder, so the page can be looked at beside the picture of the
    // window.
    sistema::definirSaidaPdf(destino + QStringLiteral("/frmfinforn.pdf"));
    clicar(j->cmdimprimir);
}
