// The customer list window: loading, sorting, searching, removing (customers and suppliers), the
// site and e-mail links and the disabled opener; the ledger pop-up items that open the lists.
#include "apoio.h"

#include "ledger/frmcontas.h"
#include "ledger/frmmenuspop.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

using namespace plataforma;
using namespace nucleo;
using namespace pessoas;
using namespace livro;
using namespace teste;

namespace {

// Adds a reader of the names shown to the inherited contact fixture, and the parameterized suites
// below build on it. Tests that need rows save them before abrirLista, because the window reads
// the table as it opens.
class Lista : public Contatos
{
protected:
    // Gives the names from top to bottom as shown, so one comparison checks both which rows are
    // there and their order. The title belongs to the customer list only; the supplier list calls
    // that column "Nome do fornecedor", so a test that covers both kinds has to read the column by
    // its own title.
    static QStringList nomesNaLista(frmcliente *j)
    {
        return LeitorLista(j->lstcontato).coluna(QStringLiteral("Nome do cliente"));
    }
};

// No order is applied at opening: Bruno is saved first, gets ID 1 and stays above Ana, although
// the alphabet would put him second.
TEST_F(Lista, AbreComTodosOsClientesNaOrdemDaTabela)
{
    FichaContato r;
    r.nome = QStringLiteral("Bruno");
    r.tipo = QStringLiteral("F"); // only a lower-case "f" reads as a person in the list
    cliente(r);
    cliente(QStringLiteral("Ana"));
    // This supplier must stay out of the window: with two customers saved, the row count checked
    // below has to be 2, not 3.
    gravar(TipoContato::Fornecedor, FichaContato {});
    frmcliente *j = abrirLista();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("LISTA DE CLIENTES"));
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os clientes"));
    LeitorLista l(j->lstcontato);
    EXPECT_EQ(l.titulos(),
        (QStringList { "ID", "Nome do cliente", "Tipo de cliente", "CPF/CNPJ", "Nascimento", "País", "Estado", "Cidade",
            "Bairro", "Endereço", "CEP", "Telefone", "Celular/Nextel", "E-mail", "Site" }));
    ASSERT_EQ(l.linhas(), 2);
    // Only the name and the type were set for Bruno, so the other cells hold the defaults of a new
    // record, which is why his e-mail and site carry Ana's name. His upper-case "F" comes out as
    // "Pessoa Jurídica", while the second row, with its type left alone, reads "Pessoa Física".
    EXPECT_EQ(l.linha(0),
        (QStringList { "1", "Bruno", "Pessoa Jurídica", "123.456.789-09", "25/07/1980", "Brasil", "SP", "Campinas",
            "Centro", "Rua A, 10", "13010-000", "(19) 3333-4444", "(19) 99999-0000", "ana@ana.com.br",
            "www.ana.com.br" }));
    EXPECT_EQ(l.celula(1, QStringLiteral("Tipo de cliente")), QStringLiteral("Pessoa Física"));
}

// The column compares the number made of the digits, not the text. The samples give
// 98765432000110, 12345678909, 200000000 and 100000000, and "abc" has no digits, so it ranks below
// them all. Compared as text, "2.000.000-00" would come above "123.456.789-09".
TEST_F(Lista, CpfOrdenaPelosDigitosECadaCliqueInverte)
{
    const char *cpfs[] = { "123.456.789-09", "abc", "98.765.432/0001-10", "2.000.000-00", "001.000.000-00" };
    for (const char *c : cpfs) {
        FichaContato r;
        r.nome = QString::fromLatin1(c);
        r.cpf = QString::fromLatin1(c);
        cliente(r);
    }
    frmcliente *j = abrirLista();
    const int coluna = LeitorLista(j->lstcontato).indiceColuna(QStringLiteral("CPF/CNPJ"));
    // The first click on a header sorts from high to low and the second from low to high, so the
    // second expected list is the first one reversed.
    clicarCabecalho(j->lstcontato, coluna);
    EXPECT_EQ(LeitorLista(j->lstcontato).coluna(QStringLiteral("CPF/CNPJ")),
        (QStringList { "98.765.432/0001-10", "123.456.789-09", "2.000.000-00", "001.000.000-00", "abc" }));
    // The header icon follows the direction: 10 after the descending click and 9 after the
    // ascending one. A header that was not clicked keeps 0, as column 1 shows at the end.
    EXPECT_EQ(j->lstcontato->iconeCabecalho(coluna), 10);
    clicarCabecalho(j->lstcontato, coluna);
    EXPECT_EQ(LeitorLista(j->lstcontato).coluna(QStringLiteral("CPF/CNPJ")),
        (QStringList { "abc", "001.000.000-00", "2.000.000-00", "123.456.789-09", "98.765.432/0001-10" }));
    EXPECT_EQ(j->lstcontato->iconeCabecalho(coluna), 9);
    EXPECT_EQ(j->lstcontato->iconeCabecalho(1), 0);
}

struct Ordem
{
    // Title of the header to click, which also becomes the name of the test case.
    const char *coluna;
    QStringList descendente; // names after the first click
};

class OrdemDaColuna : public Lista, public ::testing::WithParamInterface<Ordem>
{
};

TEST_P(OrdemDaColuna, PrimeiroCliqueOrdenaDecrescente)
{
    // Rows whose text order differs from their number or date order.
    const struct
    {
        const char *nome, *nascimento, *tel2;
    } rs[] = { { "um", "2001/01/09", "9" }, { "dois", "1999/12/31", "10" }, { "tres", "2001/01/10", "(11) 2" } };
    // Three named rows come first, then the fillers x3 to x10. Eleven rows are needed so that the
    // IDs reach two digits, and the fillers' early date and zero number sink them below the named
    // rows when those columns are sorted descending.
    for (int i = 0; i < 11; ++i) {
        FichaContato r;
        r.nome = i < 3 ? QString::fromLatin1(rs[i].nome) : QStringLiteral("x%1").arg(i);
        r.nascimento = i < 3 ? QString::fromLatin1(rs[i].nascimento) : QStringLiteral("1900/01/01");
        // tel2 is what the "Telefone" column sorts by. Its digits count as a number, so "(11) 2"
        // is 112.
        r.tel2 = i < 3 ? QString::fromLatin1(rs[i].tel2) : QStringLiteral("0");
        cliente(r);
    }
    frmcliente *j = abrirLista();
    clicarCabecalho(j->lstcontato, LeitorLista(j->lstcontato).indiceColuna(QString::fromUtf8(GetParam().coluna)));
    // Only as many rows as the case names are compared, since the order among the fillers that tie
    // on a date or number is of no interest.
    EXPECT_EQ(nomesNaLista(j).mid(0, GetParam().descendente.size()), GetParam().descendente);
}

// By ID, x10 has 11, x9 has 10 and x8 has 9; as text, 9 would lead. By birth date, 2001/01/10
// beats 2001/01/09, with 1999/12/31 last, although its day 31 would win if the text shown were
// compared. By telephone the order is 112, 10, 9, where text would put "9" above "10".
INSTANTIATE_TEST_SUITE_P(Contatos, OrdemDaColuna,
    ::testing::Values(Ordem { "ID", { "x10", "x9", "x8" } }, Ordem { "Nascimento", { "tres", "um", "dois" } },
        Ordem { "Telefone", { "tres", "dois", "um" } }),
    [](const auto &i) { return nomeTeste(i.param.coluna); });

// ---- search ----

struct Busca
{
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest demands.
    const char *caso;
    int campo; // place of the field in the selector
    const char *texto;
    // Names expected, in the order of the table, because a search filters the rows without sorting
    // them.
    QStringList nomes;
    // Whole text expected in the state line above the list: the field's label, then the search
    // text as it was typed.
    const char *topo;
};

// Saves five customers that differ in every searchable field, so that a case can tell which field
// was really searched. The tests then drive the selector and the text box through buscar.
class Filtro : public Lista, public ::testing::WithParamInterface<Busca>
{
protected:
    void SetUp() override
    {
        Lista::SetUp();
        // The names are picked for the search cases: one has "ana" in capitals, one a percent
        // sign, one an underscore, and one an apostrophe followed by an accented capital. Changing
        // or adding a row can alter the expected lists of several cases.
        const struct
        {
            const char *nome, *nascimento, *pais, *estado, *cidade, *bairro;
        } rs[] = { { "Ana Souza", "1980/07/25", "Brasil", "SP", "Campinas", "Centro" },
            { "MARIANA Lopes", "1990/01/02", "Brasil", "RJ", "Niterói", "Icaraí" },
            { "João 100%", "2000/12/31", "Portugal", "Lisboa", "Lisboa", "Alfama" },
            { "Bruno_X", "1990/05/05", "Brasil", "MG", "Uberaba", "Abadia" },
            { "D'Ávila", "1970/01/01", "Brasil", "BA", "Salvador", "Barra" } };
        for (const auto &x : rs) {
            FichaContato r;
            r.nome = QString::fromUtf8(x.nome);
            r.nascimento = QString::fromUtf8(x.nascimento);
            r.pais = QString::fromUtf8(x.pais);
            r.estado = QString::fromUtf8(x.estado);
            r.cidade = QString::fromUtf8(x.cidade);
            r.bairro = QString::fromUtf8(x.bairro);
            cliente(r);
        }
    }
    // Picks the field with the arrow keys and types the text, as the user does.
    static void buscar(frmcliente *j, int campo, const QString &texto)
    {
        j->cbotipo->setFocus();
        // Home goes back to the first field, so the Down presses count from zero whatever was
        // chosen before. Without it, a second search in the same window would start from the field
        // left by the first.
        QTest::keyClick(j->cbotipo, Qt::Key_Home);
        for (int i = 0; i < campo; ++i)
            QTest::keyClick(j->cbotipo, Qt::Key_Down);
        // No button is pressed after this: typing alone refreshes the list.
        digitar(j->txtbusca, texto);
    }
};

TEST_P(Filtro, MostraSoOsQueTemOTextoNoCampo)
{
    frmcliente *j = abrirLista();
    buscar(j, GetParam().campo, QString::fromUtf8(GetParam().texto));
    // Checked first, because a quote or wildcard that upset the query would show up as an error
    // box, and that tells more than a wrong list of names.
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(nomesNaLista(j), GetParam().nomes);
    EXPECT_EQ(j->lbltopo->text(), QString::fromUtf8(GetParam().topo));
}

// In the order SetUp saves them, which is also the order of a list nobody has sorted.
const QStringList Todos { "Ana Souza", "MARIANA Lopes", "João 100%", "Bruno_X", "D'Ávila" };

// "%" and "o_" must match literally: as SQL wildcards the first would return all five rows, and
// the second would also find the "ou" in Souza and the "op" in Lopes. Case is ignored for accented
// letters too, so "d'á" finds "D'Ávila". Outer spaces are dropped for matching but kept in the
// state line, hence the double space before "souza". Text of spaces only counts as no search.
// Birth dates are searched as saved, year first, not as displayed.
INSTANTIATE_TEST_SUITE_P(Contatos, Filtro,
    ::testing::Values(Busca { "nome_em_qualquer_caixa", 0, "ana", { "Ana Souza", "MARIANA Lopes" },
                          "Filtrando dados por Nome do cliente - ana" },
        Busca { "porcento_literal", 0, "%", { "João 100%" }, "Filtrando dados por Nome do cliente - %" },
        Busca { "sublinhado_literal", 0, "o_", { "Bruno_X" }, "Filtrando dados por Nome do cliente - o_" },
        Busca { "apostrofo_e_acento_maiusculo", 0, "d'á", { "D'Ávila" }, "Filtrando dados por Nome do cliente - d'á" },
        Busca { "espacos_em_volta", 0, " souza ", { "Ana Souza" }, "Filtrando dados por Nome do cliente -  souza " },
        Busca { "nada_encontrado", 0, "zzz", {}, "Filtrando dados por Nome do cliente - zzz" },
        Busca { "so_espacos_mostra_tudo", 0, "  ", Todos, "Exibindo todos os clientes" },
        Busca { "nascimento_como_guardado", 1, "1990/", { "MARIANA Lopes", "Bruno_X" },
            "Filtrando dados por Data de nascimento - 1990/" },
        Busca { "pais", 2, "portu", { "João 100%" }, "Filtrando dados por País - portu" },
        Busca { "estado", 3, "sp", { "Ana Souza" }, "Filtrando dados por Estado - sp" },
        Busca { "cidade", 4, "NITER", { "MARIANA Lopes" }, "Filtrando dados por Cidade - NITER" },
        Busca { "bairro", 5, "barra", { "D'Ávila" }, "Filtrando dados por Bairro - barra" }),
    [](const auto &i) { return std::string(i.param.caso); });

TEST_F(Filtro, MostrarTudoVoltaATodosEGuardaOTexto)
{
    frmcliente *j = abrirLista();
    buscar(j, 0, QStringLiteral("ana"));
    ASSERT_EQ(nomesNaLista(j).size(), 2);
    // The button drops the filter but leaves the box alone, so the text stays there while the
    // state line goes back to naming all the customers.
    QTest::mouseClick(j->cmdtudo, Qt::LeftButton);
    EXPECT_EQ(nomesNaLista(j), Todos);
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os clientes"));
    EXPECT_EQ(j->txtbusca->text(), QStringLiteral("ana"));
}

// A search text pasted with a NUL in it finds what the text without it finds.
TEST_F(Filtro, BuscaColadaSemCaracteresDeControle)
{
    frmcliente *j = abrirLista();
    j->txtbusca->setFocus();
    // The NUL is added as a QChar at the end of the string. The comparisons below cover the state
    // line too, which must end at "souza" with nothing after it.
    QGuiApplication::clipboard()->setText(QStringLiteral("souza") + QChar(0));
    QTest::keyClick(j->txtbusca, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nomesNaLista(j), QStringList { QStringLiteral("Ana Souza") });
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Filtrando dados por Nome do cliente - souza"));
}

TEST_F(Filtro, TrocarOCampoRefazABusca)
{
    frmcliente *j = abrirLista();
    // No customer is named "lisboa", so the list starts empty, and the row that appears later can
    // only come from changing the field.
    buscar(j, 0, QStringLiteral("lisboa"));
    EXPECT_TRUE(nomesNaLista(j).isEmpty());
    j->cbotipo->setFocus();
    // Four steps lead from the name, field 0, to the city, field 4. On the way the selector passes
    // the state, which also holds "Lisboa" for the same customer, so the state line is what proves
    // that the last field was used.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(j->cbotipo, Qt::Key_Down);
    EXPECT_EQ(nomesNaLista(j), QStringList { "João 100%" });
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Filtrando dados por Cidade - lisboa"));
    // A combo box normally jumps to the entry that starts with the letter typed, which here would
    // be "Estado".
    QTest::keyClicks(j->cbotipo, QStringLiteral("e"));
    EXPECT_EQ(j->cbotipo->currentText(), QStringLiteral("Cidade")) << "typed letters do not pick";
}

TEST_F(Filtro, FalhaDoBancoEhRelatadaNaoMostradaComoListaVazia)
{
    frmcliente *j = abrirLista();
    // The table is renamed only after the window has opened, so the opening read works and the
    // next search fails with a genuine database error.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE cliente RENAME TO cliente_fora"));
    buscar(j, 0, QStringLiteral("a"));
    // Typing may run more than one query, so the test asks for at least one box and reads the
    // first, rather than fixing a count.
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os clientes"))
        << "the state line is not the failed search's";
}

// ---- remove ----

struct Remocao
{
    TipoContato tipo;
    const char *colunaNome;
    const char *tabelaContas; // the ledger that names the contact
    // Column of that ledger table in which the contact's name is stored.
    const char *colunaContas;
};

class RemoverDoTipo : public Lista, public ::testing::WithParamInterface<Remocao>
{
};

// Walks one window through four attempts: nothing selected, answered No, answered Yes, and a
// repeat on the row that took over the selection. Toolbar button and list menu are both used,
// since both must lead to the same question.
TEST_P(RemoverDoTipo, PerguntaERemoveSoOSelecionadoEDeixaAsContas)
{
    const Remocao &r = GetParam();
    // The names "Ana" and "ana" differ only in case, so a removal that matched names loosely would
    // take both.
    for (const char *n : { "Ana", "Bruno", "ana" })
        gravar(r.tipo, FichaContato { .nome = QString::fromLatin1(n) });
    Dados().conta(contaDoContato(r.tipo)).contraparte("ana").gravar();
    frmlistacontato *j = abrirLista(r.tipo);
    // Hides the inherited helper of the same name, which takes a customer window and reads a
    // column that the supplier list lacks.
    auto nomesNaLista = [&] { return LeitorLista(j->lstcontato).coluna(QString::fromUtf8(r.colunaNome)); };

    clicarBarra(j, "remover");
    EXPECT_TRUE(respondedor.caixas.empty()) << "nothing selected: nothing asked";

    // The filter leaves "Ana" and "ana", so the chosen contact is row 1 on screen but third in the
    // table. A removal that mixed up the two positions would hit Bruno.
    digitar(j->txtbusca, QStringLiteral("an"));
    clicarLinha(j, QString::fromUtf8(r.colunaNome), QStringLiteral("ana"));
    // Answers are queued before the click, because the question is asked and answered while the
    // click is still being handled.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    menuDaLista(j, j->mnuremover);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Remover"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
    EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    // After No the stored names must be untouched, and the selection stays, so the next attempt
    // needs no new click on the row.
    EXPECT_EQ(nomes(r.tipo), (QStringList { "Ana", "Bruno", "ana" }));

    respondedor.respostas.push_back(dlg::Resposta::Sim);
    clicarBarra(j, "remover");
    EXPECT_EQ(nomes(r.tipo), (QStringList { "Ana", "Bruno" }));
    EXPECT_EQ(nomesNaLista(), (QStringList { "Ana", "Bruno" })) << "every contact again, the filter dropped";
    EXPECT_EQ(j->txtbusca->text(), QStringLiteral("an"));
    // The ledger entry refers to the contact by its name as text, and removing the contact neither
    // deletes nor blanks it: one entry was saved for "ana" and one must remain.
    EXPECT_EQ(ConexaoBanco
                  ->escalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'ana'")
                                .arg(QLatin1String(r.tabelaContas), QLatin1String(r.colunaContas)))
                  .toInt(),
        1)
        << "the entries keep the name";

    // The contact before the one removed takes its place, chosen: removing again asks about it.
    ASSERT_EQ(j->lstcontato->linhasSelecionadas(), QList<int> { 0 });
    // Cleared so that the count below covers only this last attempt.
    respondedor.caixas.clear();
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicarBarra(j, "remover");
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(nomes(r.tipo), (QStringList { "Ana", "Bruno" }));
}

// Customers are named in "receber" and suppliers in "pagar", so each kind is checked against its
// own ledger.
INSTANTIATE_TEST_SUITE_P(Contatos, RemoverDoTipo,
    ::testing::Values(Remocao { TipoContato::Cliente, "Nome do cliente", "receber", "cliente" },
        Remocao { TipoContato::Fornecedor, "Nome do fornecedor", "pagar", "fornecedor" }),
    [](const auto &i) { return std::string(i.param.tipo == TipoContato::Cliente ? "cliente" : "fornecedor"); });

TEST_F(Lista, DuploCliqueAbreAEdicaoDoClienteClicado)
{
    cliente(QStringLiteral("Ana"));
    cliente(QStringLiteral("Bruno"));
    frmcliente *j = abrirLista();
    // The point (-1, -1) lies on no row, so nothing may open. A default QPoint would not do here,
    // as QTest takes it to mean the centre of the widget.
    QTest::mouseDClick(j->lstcontato->viewport(), Qt::LeftButton, {}, QPoint(-1, -1));
    EXPECT_EQ(forms::carregado<frmcadcli>(), nullptr);
    // Row 1 is Bruno. Using the second row shows that the form opens for the contact under the
    // mouse and not simply for the first.
    const QPoint p = j->lstcontato->visualRect(j->lstcontato->modelo()->index(1, 1)).center();
    QTest::mouseClick(j->lstcontato->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(j->lstcontato->viewport(), Qt::LeftButton, {}, p);
    frmcadcontato *d = forms::carregado<frmcadcli>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtnome->text(), QStringLiteral("Bruno"));
}

// The list read again after an edit keeps the contact edited current and selected, found by its
// code wherever its new name puts it in the order chosen, on screen.
TEST_F(Lista, EdicaoMantemOContatoEscolhido)
{
    for (const char *n : { "Ana", "Bruno", "Carla" })
        cliente(QString::fromLatin1(n));
    frmcliente *j = abrirLista();
    ListaRelatorio *l = j->lstcontato;
    clicarCabecalho(l, 1); // "Nome do cliente", from Z to A
    ASSERT_EQ(nomesNaLista(j), (QStringList { "Carla", "Bruno", "Ana" }));
    clicarLinha(j, QStringLiteral("Nome do cliente"), QStringLiteral("Bruno"));
    const QPoint p = l->visualRect(l->currentIndex()).center();
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    frmcadcontato *d = forms::carregado<frmcadcli>();
    ASSERT_NE(d, nullptr);
    // In the descending order "Zélia" goes above "Carla", so the edited row moves from 1 to 0. A
    // list that only remembered the row number would end up selecting Carla.
    digitar(d->txtnome, QStringLiteral("Zélia"));
    clicar(d->cmdok);
    // Lets pending events run, so that the list is compared after it has been read again.
    QApplication::processEvents();
    ASSERT_EQ(nomesNaLista(j), (QStringList { "Zélia", "Carla", "Ana" }));
    // Fatal on purpose: without a current row the index used next would be negative.
    ASSERT_GE(l->linhaAtual(), 0);
    EXPECT_EQ(l->texto(l->linhaAtual(), 1), QStringLiteral("Zélia"));
    EXPECT_EQ(l->linhasSelecionadas(), QList<int> { 0 });
    EXPECT_TRUE(l->viewport()->rect().contains(l->visualRect(l->currentIndex())));
}

// ---- links ----

struct Link
{
    const char *caso;
    // Picks both the field that receives the value and the menu item used: true for e-mail, false
    // for site.
    bool email;
    const char *valor;
    const char *aberto; // what the shell was asked to open; "" for nothing
};

class Links : public Lista, public ::testing::WithParamInterface<Link>
{
};

TEST_P(Links, AbreSoEnderecosWebEEmail)
{
    FichaContato r;
    r.nome = QStringLiteral("Ana");
    (GetParam().email ? r.email : r.site) = QString::fromUtf8(GetParam().valor);
    cliente(r);
    frmcliente *j = abrirLista();
    clicarLinha(j, QStringLiteral("Nome do cliente"), QStringLiteral("Ana"));
    menuDaLista(j, GetParam().email ? j->mnuemail : j->mnusite);
    QStringList abertos;
    // Addresses are compared fully encoded, so the case table states the exact characters handed
    // to the desktop.
    for (const QUrl &u : shell.abertos)
        abertos << u.toString(QUrl::FullyEncoded);
    const QString esperado = QString::fromUtf8(GetParam().aberto);
    EXPECT_EQ(abertos, esperado.isEmpty() ? QStringList() : QStringList { esperado });
    // Links go only through the desktop's opener; no program may be started directly.
    EXPECT_TRUE(shell.iniciados.empty());
}

INSTANTIATE_TEST_SUITE_P(Contatos, Links,
    ::testing::Values(Link { "site_sem_esquema", false, "www.ana.com.br", "http://www.ana.com.br" },
        Link { "site_https", false, "https://loja.com/x?a=1", "https://loja.com/x?a=1" },
        Link { "site_com_porta", false, "loja.com:8080/a", "http://loja.com:8080/a" },
        Link { "site_espacos_em_volta", false, "  loja.com  ", "http://loja.com" },
        Link { "site_javascript", false, "javascript:alert(1)", "" },
        Link { "site_javascript_maiusculo", false, "JavaScript:alert(1)", "" },
        Link { "site_arquivo", false, "file:///etc/passwd", "" }, Link { "site_ftp", false, "ftp://loja.com", "" },
        Link { "site_vazio", false, "", "" }, Link { "email", true, "ana@ana.com.br", "mailto:ana@ana.com.br" },
        Link { "email_ja_com_mailto", true, "mailto:ana@x.com", "mailto:ana@x.com" },
        Link { "email_com_anexo", true, "ana@x.com?attach=/etc/passwd", "" },
        Link { "email_dois_destinatarios", true, "ana@x.com,bia@y.com", "" },
        Link { "email_javascript", true, "javascript:alert(1)", "" }, Link { "email_vazio", true, "", "" }),
    [](const auto &i) { return std::string(i.param.caso); });

// Where no program opens the address, a message names it; an address that is refused is never
// offered to the desktop, so it says nothing.
struct LinkRecusado
{
    const char *caso;
    bool email;
    const char *valor;
    // Title of the box expected, left empty together with the message when no box is due.
    const char *titulo;
    const char *mensagem; // "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const LinkRecusado &c, std::ostream *os)
{
    *os << c.caso;
}

class LinksSemPrograma : public Lista, public ::testing::WithParamInterface<LinkRecusado>
{
};

TEST_P(LinksSemPrograma, DizemQualEnderecoNaoAbriu)
{
    const LinkRecusado &c = GetParam();
    // Makes every attempt to open an address fail, as on a computer with no program set up for it.
    shell.abre = false;
    FichaContato r;
    r.nome = QStringLiteral("Ana");
    (c.email ? r.email : r.site) = QString::fromUtf8(c.valor);
    cliente(r);
    frmcliente *j = abrirLista();
    clicarLinha(j, QStringLiteral("Nome do cliente"), QStringLiteral("Ana"));
    menuDaLista(j, c.email ? j->mnuemail : j->mnusite);
    // An empty message marks an address that is refused before the desktop is asked, so even with
    // opening switched off no box may appear.
    if (!*c.mensagem) {
        EXPECT_TRUE(respondedor.caixas.empty());
        return;
    }
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(respondedor.caixas[0].titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
}

INSTANTIATE_TEST_SUITE_P(Contatos, LinksSemPrograma,
    ::testing::Values(LinkRecusado { "email", true, "joão@açaí.com.br", "E-mail",
                          "Não foi possível abrir o endereço de e-mail joão@açaí.com.br: nenhum programa de e-mail "
                          "está configurado neste computador." },
        LinkRecusado { "site", false, "www.ana.com.br/preços", "Site",
            "Não foi possível abrir o endereço http://www.ana.com.br/preços: nenhum navegador está configurado "
            "neste computador." },
        LinkRecusado { "site_recusado", false, "javascript:alert(1)", "", "" }),
    [](const auto &i) { return std::string(i.param.caso); });

TEST_F(Lista, LinksSemClienteSelecionadoNaoAbremNada)
{
    cliente(QStringLiteral("Ana"));
    frmcliente *j = abrirLista();
    // A customer is listed but no row has been clicked, so neither menu item has an address to
    // work on.
    menuDaLista(j, j->mnusite);
    menuDaLista(j, j->mnuemail);
    EXPECT_TRUE(shell.abertos.empty());
}

// ---- openers ----

TEST_F(Lista, BotoesDaBarraHabilitados)
{
    frmcliente *j = abrirLista();
    // No customer is saved and nothing is selected, yet every button must be enabled: availability
    // does not depend on the rows.
    for (const char *k : { "novo", "editar", "remover", "mala", "imprimir", "html", "txt", "financeiro" })
        EXPECT_TRUE(j->botao(QString::fromLatin1(k))->isEnabled()) << k;
    EXPECT_TRUE(j->mnuimprimir->isEnabled());
    EXPECT_TRUE(j->mnumaladireta->isEnabled());
}

TEST_F(Lista, ItensCadastrarDosMenusDasContasAbremAListaDoTipo)
{
    cliente(QStringLiteral("Ana"));
    AbrirControleReceitas();
    frmcontas *r = janelaContasCarregada(TipoConta::Receber);
    ASSERT_NE(r, nullptr);
    r->resize(1000, 600);
    // The window was enlarged so that the list has blank space near its bottom edge, and the right
    // click lands there: the menu must come up without an entry under the mouse.
    QTest::mouseClick(r->lista->viewport(), Qt::RightButton, {}, QPoint(5, r->lista->viewport()->height() - 5));
    // The click returns while the menu is still open. A menu run with exec() would hold the test
    // inside the click until it was closed.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("popreceber"));
    ASSERT_TRUE(menu->isVisible());
    QAction *item = menu->findChild<QAction *>(QStringLiteral("mnucadcli"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Cadastrar cliente"));
    // The item is clicked at its place in the menu rather than triggered from code, so it must
    // really be visible and reachable.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    frmcliente *j = forms::carregado<frmcliente>();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(nomesNaLista(j), QStringList { "Ana" });

    fornecedor(QStringLiteral("Papelaria Central"));
    AbrirControleDespesas();
    // The second half repeats the path for expenses, where the item must open the supplier window,
    // a different form with its own column title.
    frmcontas *p = janelaContasCarregada(TipoConta::Pagar);
    ASSERT_NE(p, nullptr);
    p->resize(1000, 600);
    QTest::mouseClick(p->lista->viewport(), Qt::RightButton, {}, QPoint(5, p->lista->viewport()->height() - 5));
    auto *menuP = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menuP, nullptr);
    EXPECT_EQ(menuP->objectName(), QStringLiteral("poppagar"));
    QAction *forn = menuP->findChild<QAction *>(QStringLiteral("mnucadforn"));
    ASSERT_NE(forn, nullptr);
    EXPECT_EQ(forn->text(), QStringLiteral("Cadastrar fornecedor"));
    ASSERT_TRUE(forn->isEnabled());
    QTest::mouseClick(menuP, Qt::LeftButton, {}, menuP->actionGeometry(forn).center());
    frmfornecedor *f = forms::carregado<frmfornecedor>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(
        LeitorLista(f->lstcontato).coluna(QStringLiteral("Nome do fornecedor")), QStringList { "Papelaria Central" });
}

} // namespace
