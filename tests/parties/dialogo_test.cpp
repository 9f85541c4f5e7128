// The contact record dialogs: saving a new or edited record from what the user typed, the blank
// name, names with quotes and wildcards, failed saves, field limits, the picture, the pick lists
// and the refresh of the entry dialogs.
#include "apoio.h"
#include "support/acessivel.h"

#include "entry/frmadicionar.h"
#include "entry/lancadores.h"
#include "platform/datebox.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace lancamento;
using namespace pessoas;
using namespace teste;

namespace {

// Drives the customer and supplier dialogs with clicks, typed keys, pastes and accessibility
// calls, then checks what was stored. A test opens a dialog through the list window, the entry
// dialog or AbrirNovoContato, fills it, saves, and reads the rows straight from the table with
// linhas, whose indexes follow the order of its SELECT: 0 is the name, 2 the birth date, 14 the
// picture's path, 15 the notes. Message boxes gather in respondedor.caixas, so an empty list there
// means that the save raised no complaint, and a test that expects a message has to clear it
// before checking the next step.
class Dialogo : public Contatos
{
protected:
    // Opens the customer list and presses its "novo" button, so the dialog has a list window
    // behind it to refresh. Returns null if no dialog came up: an ASSERT that fails inside
    // clicarBarra ends that helper alone, not the test.
    frmcadcontato *novoCliente()
    {
        frmcliente *j = abrirLista();
        clicarBarra(j, "novo");
        return forms::carregado<frmcadcli>();
    }
    // A save that succeeds closes the dialog, so the pointer is not to be used afterwards; fetch
    // it again with forms::carregado. After a refused save the same dialog is still there.
    static void salvar(frmcadcontato *d) { QTest::mouseClick(d->cmdok, Qt::LeftButton); }
    // Goes through the clipboard and Ctrl+V so that the field's own paste handling runs, which
    // setting the text from code would pass by. It replaces whatever the clipboard held.
    static void colar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    // A small picture file in the test folder.
    QString imagem(const QString &nome)
    {
        const QString caminho = pasta() + u'/' + nome;
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(Qt::red);
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(i.save(caminho, "BMP"));
        return caminho;
    }
};

TEST_F(Dialogo, NovoClienteGravaOsDezesseteCamposComoDigitados)
{
    frmcadcontato *d = novoCliente();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastrar novo cliente"));
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Adicionar cliente"));
    EXPECT_EQ(d->lbltitulo->text(), QStringLiteral("Adicionando um cliente!"));
    EXPECT_EQ(d->lblsubtitulo->text(), QStringLiteral("Você está adicionando um novo cliente ao banco de dados"));
    EXPECT_EQ(d->XTab1->currentIndex(), 0);
    EXPECT_TRUE(d->optcpf->isChecked());

    // The blanks around the name, the document number and the country are dropped when the record
    // is stored; those around the notes are kept.
    digitar(d->txtnome, QStringLiteral("  Bruno Lima  "));
    // The choice of document is what gives the "j" in the last column; a new dialog starts on the
    // other option.
    QTest::mouseClick(d->optcnpj, Qt::LeftButton);
    // With its two blanks this is exactly 20 letters, the length at which a paste into this box is
    // cut. The final "x" is stored too: the number is not checked for digits.
    digitar(d->txtcpf, QStringLiteral(" 12.345.678/0001-9x "));
    digitar(d->txtinsc, QStringLiteral("123.456"));
    // Typed as day, month and year and stored as 2001/03/05, year first.
    digitar(d->cbonascimento->editor(), QStringLiteral("05/03/2001"));
    digitar(d->txtadicionais, QStringLiteral("  linha 1\nlinha 2  "));
    digitar(d->txtpais, QStringLiteral("Brasil "));
    digitar(d->txtestado, QStringLiteral("MG"));
    digitar(d->txtcidade, QStringLiteral("Uberaba"));
    digitar(d->txtbairro, QStringLiteral("Abadia"));
    digitar(d->txtendereco, QStringLiteral("Av. Brasil, 5"));
    digitar(d->txttel, QStringLiteral("38025-000"));
    digitar(d->txttel2, QStringLiteral("(34) 3312-0000"));
    digitar(d->txtcel, QStringLiteral("(34) 98888-1111"));
    digitar(d->txtemail, QStringLiteral("bruno@lima.com"));
    digitar(d->txtsite, QStringLiteral("lima.com"));
    salvar(d);

    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    EXPECT_EQ(forms::carregado<frmcadcli>(), nullptr) << "a successful save closes the dialog";
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0],
        (QStringList { "Bruno Lima", "12.345.678/0001-9x", "2001/03/05", "Brasil", "MG", "Uberaba", "Abadia",
            "Av. Brasil, 5", "38025-000", "(34) 3312-0000", "(34) 98888-1111", "lima.com", "bruno@lima.com", "123.456",
            "", "  linha 1\nlinha 2  ", "j" }));
    // The list window that opened the dialog shows the new customer.
    frmcliente *j = forms::carregado<frmcliente>();
    EXPECT_EQ(LeitorLista(j->lstcontato).coluna(QStringLiteral("Nome do cliente")), QStringList { "Bruno Lima" });
}

// February has no day 31, so the save fails with a message and the dialog stays open. The same
// dialog is then saved with the date cleared, which shows that a refused save does not block the
// next one.
TEST_F(Dialogo, SemDataDeNascimentoGravaVazioEDataImpossivelNaoGrava)
{
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("Carla"));
    digitar(d->cbonascimento->editor(), QStringLiteral("31/02/2001"));
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Just the fixed start of the message is compared; the reason that follows it is left open
    // here.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(
        QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(linhas(TipoContato::Cliente).isEmpty());

    digitar(d->cbonascimento->editor(), QString());
    salvar(d);
    ASSERT_EQ(linhas(TipoContato::Cliente).size(), 1);
    // An empty text and not a database null, which linhas would return as "<NULL>".
    EXPECT_EQ(linhas(TipoContato::Cliente)[0][2], QString());
}

struct NomeEmBranco
{
    // The suffix of the test's name: unique, with no blanks or accents.
    const char *caso;
    TipoContato tipo;
    const char *nome;
    const char *mensagem;
};

class NomeRecusado : public Dialogo, public ::testing::WithParamInterface<NomeEmBranco>
{
};

// The check belongs to both kinds of contact, each with its own wording. A name made of blanks
// counts as empty, so the text is judged after trimming.
TEST_P(NomeRecusado, MostraAMensagemENaoGravaNada)
{
    frmcadcontato *d = AbrirNovoContato(GetParam().tipo);
    digitar(d->txtnome, QString::fromUtf8(GetParam().nome));
    // A second field is filled in to show that the refusal leaves the rest of what was typed in
    // place.
    digitar(d->txtcidade, QStringLiteral("Recife"));
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->txtcidade->currentText(), QStringLiteral("Recife"));
    EXPECT_TRUE(linhas(GetParam().tipo).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Contatos, NomeRecusado,
    ::testing::Values(
        NomeEmBranco { "cliente_vazio", TipoContato::Cliente, "", "O nome do cliente é de preenchimento obrigatório!" },
        NomeEmBranco {
            "cliente_so_espacos", TipoContato::Cliente, "   ", "O nome do cliente é de preenchimento obrigatório!" },
        NomeEmBranco { "fornecedor_so_espacos", TipoContato::Fornecedor, "  ",
            "O nome do fornecedor é de preenchimento obrigatório!" }),
    [](const auto &i) { return std::string(i.param.caso); });

// Names need not be unique, and the one that differs just in letter case must neither be refused
// nor overwrite the first. The rows come back ordered by código, so the older one is first.
TEST_F(Dialogo, NomeRepetidoEmOutraCaixaEhOutroCadastro)
{
    cliente(QStringLiteral("Ana Souza"));
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("ANA SOUZA"));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(nomes(TipoContato::Cliente), (QStringList { "Ana Souza", "ANA SOUZA" }));
}

// An apostrophe ends a text literal in SQL, and the percent sign and underscore are wildcards in
// LIKE. If the name were pasted into a statement or used as a pattern, the save would fail or
// reach other rows.
TEST_F(Dialogo, ApostrofoEPorcentoSaoCaracteresComoOsOutros)
{
    // A bystander record: its name is read again by its código at the end, to show that the edit
    // did not touch it.
    const qint64 outro = cliente(QStringLiteral("Zé"));
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("D'Ávila 100% _Ltda"));
    digitar(d->txtcidade, QStringLiteral("Sant'Ana"));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty());
    ASSERT_EQ(nomes(TipoContato::Cliente), (QStringList { "Zé", "D'Ávila 100% _Ltda" }));

    // Editing it touches that record alone.
    frmcliente *j = forms::carregado<frmcliente>();
    clicarLinha(j, QStringLiteral("Nome do cliente"), QStringLiteral("D'Ávila 100% _Ltda"));
    clicarBarra(j, "editar");
    // The first dialog closed when it saved, so this is another one, opened by the edit button for
    // the selected row.
    d = forms::carregado<frmcadcli>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtcidade->currentText(), QStringLiteral("Sant'Ana"));
    digitar(d->txtnome, QStringLiteral("D'Ávila 50%"));
    salvar(d);
    EXPECT_EQ(nomes(TipoContato::Cliente), (QStringList { "Zé", "D'Ávila 50%" }));
    EXPECT_EQ(LerContato(TipoContato::Cliente, outro)->nome, QStringLiteral("Zé"));
}

TEST_F(Dialogo, GravacaoRecusadaDeixaODialogoAbertoComOQueFoiDigitado)
{
    // The triggers make the database itself refuse the write, so the failure comes up from the
    // INSERT after the dialog's own checks have passed. They must exist before the save.
    recusarGravacoes(TipoContato::Cliente);
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("Ana"));
    digitar(d->txtendereco, QStringLiteral("Rua B"));
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // The text after the colon is the one raised by the trigger, passed on to the user unchanged.
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: gravação recusada"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    ASSERT_EQ(forms::carregado<frmcadcli>(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->txtnome->text(), QStringLiteral("Ana"));
    EXPECT_EQ(d->txtendereco->text(), QStringLiteral("Rua B"));
    // The caption still speaks of adding: a failed insert must not turn the dialog into an edit of
    // a record that was never created.
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Adicionar cliente"));
    EXPECT_TRUE(linhas(TipoContato::Cliente).isEmpty());
}

TEST_F(Dialogo, EdicaoCarregaOsCamposEGravaDeVolta)
{
    // The fields not set here keep FichaContato's own values, such as Campinas and 25/07/1980,
    // which the checks below expect to find in the dialog.
    FichaContato r;
    r.nome = QStringLiteral("Ana Souza");
    r.tipo = QStringLiteral("F"); // opens as a person, whatever the letter case
    // No picture exists at this path. The dialog must still open, and the path must be stored
    // again as it was, not blanked.
    r.local = QStringLiteral("/nao/existe.jpg");
    r.adicionais = QStringLiteral(" nota ");
    const qint64 codigo = cliente(r);
    // A second record, so that an update written without its código would be noticed.
    cliente(QStringLiteral("Outro"));

    frmcliente *j = abrirLista();
    clicarLinha(j, QStringLiteral("Nome do cliente"), QStringLiteral("Ana Souza"));
    clicarBarra(j, "editar");
    frmcadcontato *d = forms::carregado<frmcadcli>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Editar cliente"));
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Editar cliente"));
    EXPECT_EQ(d->lbltitulo->text(), QStringLiteral("Editando um cliente!"));
    EXPECT_EQ(d->lblsubtitulo->text(), QStringLiteral("Você está editando os dados do cliente Ana Souza"));
    // The código is what ties the dialog to its row, since the name may be changed during the
    // edit.
    EXPECT_EQ(d->lblcodigo->text(), QString::number(codigo));
    EXPECT_EQ(d->cbonascimento->texto(), QStringLiteral("25/07/1980"));
    EXPECT_TRUE(d->optcpf->isChecked());
    EXPECT_EQ(d->txtcidade->currentText(), QStringLiteral("Campinas"));
    EXPECT_EQ(d->txttel->text(), QStringLiteral("13010-000"));
    EXPECT_EQ(d->lbllocal->text(), QStringLiteral("/nao/existe.jpg"));

    digitar(d->txtnome, QStringLiteral("Ana Souza Lima"));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    EXPECT_EQ(forms::carregado<frmcadcli>(), nullptr);
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 2);
    // Untouched fields come back as they were; the type is written in the dialog's own letter.
    EXPECT_EQ(l[0],
        (QStringList { "Ana Souza Lima", "123.456.789-09", "1980/07/25", "Brasil", "SP", "Campinas", "Centro",
            "Rua A, 10", "13010-000", "(19) 3333-4444", "(19) 99999-0000", "www.ana.com.br", "ana@ana.com.br", "ISENTO",
            "/nao/existe.jpg", " nota ", "f" }));
    EXPECT_EQ(l[1][0], QStringLiteral("Outro"));
}

TEST_F(Dialogo, EdicaoDeUmCadastroRemovidoMostraOErroENaoGrava)
{
    const qint64 codigo = cliente(QStringLiteral("Ana"));
    frmcliente *j = abrirLista();
    clicarLinha(j, QStringLiteral("Nome do cliente"), QStringLiteral("Ana"));
    clicarBarra(j, "editar");
    frmcadcontato *d = forms::carregado<frmcadcli>();
    ASSERT_NE(d, nullptr);
    // Removed behind the open dialog, as another window could do. The save then finds no row to
    // change, and that must be told as an error: not taken for a success, and not turned into an
    // insert.
    RemoverContato(TipoContato::Cliente, codigo);
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(
        QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(linhas(TipoContato::Cliente).isEmpty()) << "nothing added in place of the removed record";
}

TEST_F(Dialogo, CancelarNaoGravaEReabreVazio)
{
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("Ana"));
    QTest::mouseClick(d->cmdsair, Qt::LeftButton);
    EXPECT_EQ(forms::carregado<frmcadcli>(), nullptr);
    EXPECT_TRUE(linhas(TipoContato::Cliente).isEmpty());
    // Opened again after a cancel, the dialog must not bring back the abandoned text.
    d = AbrirNovoContato(TipoContato::Cliente);
    EXPECT_EQ(d->txtnome->text(), QString());
}

TEST_F(Dialogo, EnterNaoSalvaNemMudaDeCampo)
{
    frmcadcontato *d = novoCliente();
    // A widget has the keyboard focus just while its window is the active one, so without this
    // line the hasFocus check below could fail for no fault of the dialog.
    QApplication::setActiveWindow(d);
    digitar(d->txtnome, QStringLiteral("Ana"));
    // Return is the main key and Enter the one on the numeric keypad; Qt reports them as different
    // keys, so both are tried.
    QTest::keyClick(d->txtnome, Qt::Key_Return);
    QTest::keyClick(d->txtnome, Qt::Key_Enter);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->txtnome->hasFocus());
    EXPECT_TRUE(linhas(TipoContato::Cliente).isEmpty());
}

TEST_F(Dialogo, TextosLongosFicamNoTamanhoDosCampos)
{
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("Ana"));
    // The 1000 letters are cut to 255, and one message says so.
    colar(d->txtendereco, QString(1000, u'e'));
    ASSERT_EQ(respondedor.caixas.size(), 1u) << "the cut paste is told";
    EXPECT_EQ(d->txtendereco->text().size(), 255);
    colar(d->txtcpf, QStringLiteral("123.456.789-09 / 98.765.432/0001-10"));
    // The cut falls after 20 letters: 14 of the first number, 3 of the separator and 3 of the
    // second.
    EXPECT_EQ(d->txtcpf->text(), QStringLiteral("123.456.789-09 / 98."));
    d->txtadicionais->setFocus();
    QGuiApplication::clipboard()->setText(QString(1000, u'n'));
    QTest::keyClick(d->txtadicionais, Qt::Key_V, Qt::ControlModifier);
    // Drops the messages of the pastes above, so that the check after the save covers the save
    // alone.
    respondedor.caixas.clear();
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty());
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][7], QString(255, u'e'));
    EXPECT_EQ(l[0][15], QString(1000, u'n')) << "the notes have no limit";
}

// Texts stored longer than their boxes (an older program, an import) come back whole when another
// field is edited: a box's limit holds for what is typed, never for what was read.
TEST_F(Dialogo, EdicaoDeOutroCampoGuardaOsTextosLongosInteiros)
{
    // The lengths are chosen to pass the limits of several boxes: the name has 4 + 296 = 300
    // letters, the city 9 + 291 = 300, the address 7 + 393 = 400, and the document number 35
    // against a box of 20. The row is written directly, without going through the dialog.
    FichaContato r;
    r.nome = QStringLiteral("Ana ") + QString(296, u'N');
    r.cpf = QStringLiteral("123.456.789-09 / 98.765.432/0001-10");
    r.pais = QString(300, u'P');
    r.estado = QString(300, u'E');
    r.cidade = QStringLiteral("Campinas ") + QString(291, u'C');
    r.bairro = QString(300, u'B');
    r.endereco = QStringLiteral("Rua A, ") + QString(393, u'1');
    r.tel = QStringLiteral("13010-000 / 13010-001 / 13010-002");
    r.cel = QStringLiteral("(19) 99999-0000 / (19) 98888-0000");
    r.site = QStringLiteral("www.") + QString(246, u's');
    r.email = QString(246, u'a') + QStringLiteral("@a.b");
    r.insc = QStringLiteral("123.456.789.012 / 987.654.321.098");
    cliente(r);

    frmcliente *j = abrirLista();
    // Finds the row by its whole 300-letter name, so the list must not shorten the text either.
    clicarLinha(j, QStringLiteral("Nome do cliente"), r.nome);
    clicarBarra(j, "editar");
    frmcadcontato *d = forms::carregado<frmcadcli>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtnome->text(), r.nome) << "shown whole";
    EXPECT_EQ(d->txtcidade->currentText(), r.cidade);
    // The one field that is typed. Every other box keeps the text it was loaded with, and saving
    // must write that back uncut.
    digitar(d->txttel2, QStringLiteral("(19) 3232-1010"));
    salvar(d);
    ASSERT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    // Brings the expected record up to date with the edit, so the loop below compares the typed
    // field as well as the untouched ones.
    r.tel2 = QStringLiteral("(19) 3232-1010");
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 1);
    // campos() lists the record in the column order used by linhas, so the same index means the
    // same field on both sides.
    const QStringList esperado = r.campos();
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[0][i], esperado[i]) << "column " << i;
}

TEST_F(Dialogo, ImagemEscolhidaVaiParaOCampoLocal)
{
    const QString foto = imagem(QStringLiteral("foto.bmp"));
    // Has a picture's extension but plain text inside, so it passes the dialog's filter and fails
    // when it is loaded.
    const QString ruim = pasta() + QStringLiteral("/ruim.jpg");
    {
        // The inner block closes the file, which writes its content to disk before the dialog
        // tries to read it.
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é uma imagem");
    }
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("Ana"));

    // The answer is queued before the click, because the file dialog is answered from this list
    // while the click is being handled.
    respondedor.arquivos.push_back(QString()); // cancelled
    QTest::mouseClick(d->img1, Qt::LeftButton);
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Carregar imagem do contato"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de imagens|*.bmp;*.jpg;*.gif"));
    EXPECT_EQ(d->lbllocal->text(), QString());

    respondedor.arquivos.push_back(foto);
    QTest::mouseClick(d->img1, Qt::LeftButton);
    EXPECT_EQ(d->lbllocal->text(), foto);

    respondedor.arquivos.push_back(ruim); // picture and path change together or not at all
    QTest::mouseClick(d->img1, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // After the bad file the path is still the earlier one; a path changed ahead of the load would
    // be saved without the picture shown.
    EXPECT_EQ(d->lbllocal->text(), foto);

    respondedor.caixas.clear();
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty());
    ASSERT_EQ(linhas(TipoContato::Cliente).size(), 1);
    EXPECT_EQ(linhas(TipoContato::Cliente)[0][14], foto);
}

TEST_F(Dialogo, ListasDeLugaresVemSoDaTabelaDoTipoSemRepetir)
{
    // Two customers share the state and differ in the city, so the state must be offered once and
    // the cities both. The supplier's RJ must not turn up among the customers' states.
    FichaContato a;
    a.estado = QStringLiteral("SP");
    a.cidade = QStringLiteral("Campinas");
    cliente(a);
    a.cidade = QStringLiteral("Santos");
    cliente(a);
    FichaContato f;
    f.estado = QStringLiteral("RJ");
    gravar(TipoContato::Fornecedor, f);

    frmcadcontato *d = AbrirNovoContato(TipoContato::Cliente);
    // Copies the entries of a pick list in the order shown, so a repeated or misplaced one makes
    // the comparison fail.
    auto itens = [](QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(itens(d->txtestado), QStringList { "SP" });
    EXPECT_EQ(itens(d->txtcidade), (QStringList { "Campinas", "Santos" }));
    EXPECT_EQ(d->txtestado->currentText(), QString()) << "a new record starts with empty boxes";
    // Opened again while still open: the lists are not doubled and the typed text stays.
    digitar(d->txtcidade, QStringLiteral("Sorocaba"));
    // The dialog is already open here. Asking for a new record again must neither fill the lists a
    // second time nor clear what was typed.
    AbrirNovoContato(TipoContato::Cliente);
    EXPECT_EQ(itens(d->txtcidade), (QStringList { "Campinas", "Santos" }));
    EXPECT_EQ(d->txtcidade->currentText(), QStringLiteral("Sorocaba"));
}

struct Mais
{
    const char *caso;
    TipoConta conta;
    // The object name that the opened dialog must have, which tells the customer dialog from the
    // supplier one.
    const char *dialogo;
    // Expected both as the window's title and as the caption of the save button. Opened from the
    // entry dialog, the customer form is titled "Adicionar cliente", not "Cadastrar novo cliente"
    // as from the list.
    const char *titulo;
};

class MaisDaEntrada : public Dialogo, public ::testing::WithParamInterface<Mais>
{
};

TEST_P(MaisDaEntrada, AbreOCadastroDoTipoESelecionaONovoNome)
{
    const Mais &m = GetParam();
    // One counterpart exists beforehand, so that selecting the new name differs from merely taking
    // the first in the list.
    Dados().contraparte(m.conta, QStringLiteral("Antigo"));
    if (m.conta == TipoConta::Receber)
        AdicionarReceita();
    else
        AdicionarDespesa();
    frmadicionar *a = forms::carregado<frmadicionar>();
    ASSERT_NE(a, nullptr);
    // A click on a disabled button does nothing, and the test would then fail later, far from the
    // cause.
    ASSERT_TRUE(a->cmdforncliinc->isEnabled());
    QTest::mouseClick(a->cmdforncliinc, Qt::LeftButton);

    // contatoDaConta maps the kind of account to the kind of contact: money to receive belongs to
    // a customer, money to pay to a supplier.
    frmcadcontato *d = dialogoContatoCarregado(contatoDaConta(m.conta));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), QString::fromLatin1(m.dialogo));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(m.titulo));
    EXPECT_EQ(d->cmdok->text(), QString::fromUtf8(m.titulo));
    digitar(d->txtnome, QStringLiteral("Novo Nome"));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    EXPECT_EQ(nomes(contatoDaConta(m.conta)), (QStringList { "Antigo", "Novo Nome" }));
    // findText returns -1 when the name is missing. The entry dialog stayed open behind, so its
    // list must be refreshed while it is in use and not just the next time it opens.
    EXPECT_NE(a->cbotipo->findText(QStringLiteral("Novo Nome")), -1) << "the counterpart list follows";
    EXPECT_EQ(a->cbotipo->currentText(), QStringLiteral("Novo Nome"));
}

INSTANTIATE_TEST_SUITE_P(Contatos, MaisDaEntrada,
    ::testing::Values(Mais { "receita_abre_cliente", TipoConta::Receber, "frmcadcli", "Adicionar cliente" },
        Mais { "despesa_abre_fornecedor", TipoConta::Pagar, "frmcadforn", "Adicionar fornecedor" }),
    [](const auto &i) { return std::string(i.param.caso); });

TEST_F(Dialogo, CampoEmFocoFicaRealcado)
{
    frmcadcontato *d = novoCliente();
    QApplication::setActiveWindow(d);
    // Reads the colour from the widget's palette, not from painted pixels, so it does not depend
    // on how the style draws the field.
    auto fundo = [](QWidget *w) { return w->palette().color(QPalette::Base); };
    QTest::mouseClick(d->txtnome, Qt::LeftButton);
    EXPECT_EQ(fundo(d->txtnome), QColor(255, 255, 192));
    QTest::mouseClick(d->txtcpf, Qt::LeftButton);
    // The field that lost the focus must go back to white; otherwise the highlights would pile up
    // as the user moves along.
    EXPECT_EQ(fundo(d->txtnome), QColor(255, 255, 255));
    EXPECT_EQ(fundo(d->txtcpf), QColor(255, 255, 192));
}

} // namespace

namespace {

// The birth date typed as digits, the record saved by a screen reader's press while the focus is
// still in the date.
TEST_F(Dialogo, NascimentoDigitadoSoComNumerosGravadoSemSairDaCaixa)
{
    frmcadcontato *d = novoCliente();
    // Lets the events of showing and activating the window be handled before typing; one that came
    // later could move the focus out of the date.
    QApplication::processEvents();
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    digitar(d->txtnome, QStringLiteral("Ana"));
    digitar(d->cbonascimento->editor(), QStringLiteral("25071980"));
    ASSERT_TRUE(d->cbonascimento->editor()->hasFocus());
    QApplication::processEvents();
    ASSERT_EQ(d->cbonascimento->editor()->text(), QStringLiteral("25071980")) << "the box shows what was typed";
    // A press through the accessibility interface does not move the focus as the user's click
    // would, so nothing that happens on leaving the date box has run yet. The save has to read
    // 25071980 by itself as 25 July 1980.
    ASSERT_TRUE(pressionarPeloLeitor(d->cmdok));
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][2], QStringLiteral("1980/07/25"));
}

// The place lists and the notes are text fields like the others: no control characters, and a
// text too long is cut with the message.
// Text given through the accessibility interface never meets the boxes' filter: the one-line fields
// are stored on one line, without control characters or blanks around them; the notes keep their
// lines.
TEST_F(Dialogo, CamposDeUmaLinhaPeloLeitorDeTelaGuardadosLimpos)
{
    frmcadcontato *d = novoCliente();
    // The tab becomes a blank, while U+202E, which reverses the direction of text, and the control
    // character U+0001 vanish. The outer blanks are trimmed, which leaves "Ana Lima".
    definirPeloLeitor(d->txtnome, QStringLiteral(" Ana\tLima") + QChar(0x202E) + QChar(0x01) + QStringLiteral(" "));
    // The carriage return and line feed together become one blank, not two, and the escape
    // character is dropped.
    definirPeloLeitor(d->txtendereco, QStringLiteral("Rua 7\r\nFundos") + QChar(0x1B));
    definirPeloLeitor(d->txtemail, QStringLiteral("ana@lima.com") + QChar(0x200F) + QStringLiteral("\n"));
    // The notes are the one field here that may have several lines, so this line break must
    // survive where the others do not.
    definirPeloLeitor(d->txtadicionais, QStringLiteral("linha 1\nlinha 2"));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0], QStringLiteral("Ana Lima"));
    EXPECT_EQ(l[0][7], QStringLiteral("Rua 7 Fundos"));
    EXPECT_EQ(l[0][12], QStringLiteral("ana@lima.com"));
    EXPECT_EQ(l[0][15], QStringLiteral("linha 1\nlinha 2"));
}

TEST_F(Dialogo, LugaresENotasLimpasELimitadas)
{
    frmcadcontato *d = novoCliente();
    digitar(d->txtnome, QStringLiteral("Ana"));
    // A zero character in the middle must be taken out without ending the text there: "Reci" and
    // "fe" join into "Recife".
    colar(d->txtcidade, QStringLiteral("Reci") + QChar(0) + QStringLiteral("fe"));
    // The notes lose the escape character but keep the tab and the line break, which a one-line
    // field would turn into blanks.
    colar(d->txtadicionais, QStringLiteral("a") + QChar(0x1b) + QStringLiteral("\tb\nc"));
    // Removing characters brings no message; the one expected below is for a paste cut by length.
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    // 300 letters go in and 255 stay. The message names the field by its label, so the user knows
    // which text lost its end.
    colar(d->txtbairro, QString(300, u'b'));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral(
            "O texto colado no campo Bairro passa de 255 caracteres, o máximo que ele aceita, e foi cortado."));
    respondedor.caixas.clear();
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'|').toStdString();
    const QList<QStringList> l = linhas(TipoContato::Cliente);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][5], QStringLiteral("Recife"));
    EXPECT_EQ(l[0][6], QString(255, u'b'));
    EXPECT_EQ(l[0][15], QStringLiteral("a\tb\nc"));
}

} // namespace
