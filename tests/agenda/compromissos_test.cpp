// The appointment list window and its entry dialog: rows addressed by their key, adding and
// editing as the user types, the period filter, the day counts and their sorting.
#include "apoio.h"

#include "support/acessivel.h"
#include "support/leitorativo.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace agenda;
using namespace teste;

namespace {

// Drives the appointment list and its dialog with clicks and typed keys, then compares the rows in
// the database (linhas), the cells on screen (LeitorLista) and the message boxes kept by
// respondedor. A test usually stores rows with compromisso, opens the list, clicks a row and a
// toolbar button, and goes on in the dialog. An answer to a question must be queued before the
// click that asks it. Day counts rest on today being 14/12/2026 in these tests. The derived
// fixtures add tables of cases and a set of dated rows.
class Compromissos : public Agenda
{
protected:
    // The dialog, after the list window's toolbar opened it.
    static frmcadcompromisso *dialogo()
    {
        frmcadcompromisso *d = forms::carregado<frmcadcompromisso>();
        // A fatal ASSERT cannot be used in a function that returns a value, so this only records
        // the failure; callers assert the pointer again before they use it.
        EXPECT_NE(d, nullptr);
        return d;
    }
};

TEST_F(Compromissos, RemoverUmDeDoisDeMesmoTituloDeixaOOutro)
{
    // The first two rows are equal in everything but the key, and the third differs from them in
    // title only by case. A removal that went by title could take two or three of them.
    const qint64 a = compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    const qint64 b = compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    const qint64 c = compromisso("2026/12/21", "10:00", "DENTISTA", "Bairro");
    frmcompromisso *j = abrirLista();
    ASSERT_EQ(LeitorLista(j->lstcompromisso).linhas(), 3);

    // Rows count from 0 and stand here in the order they were stored, so this picks b.
    clicarLinha(j->lstcompromisso, 1);
    // The question is asked inside the click on the toolbar, so the answer has to be waiting
    // already.
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    clicarBarra(j->tbrbarra, "remover");

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Remover"));
    // Each line is key, date, time, title, place and description joined by bars; an empty
    // description leaves the bar at the end.
    EXPECT_EQ(linhas(),
        (QStringList { QStringLiteral("%1|2026/12/20|09:00|Dentista|Centro|").arg(a),
            QStringLiteral("%1|2026/12/21|10:00|DENTISTA|Bairro|").arg(c) }))
        << "only row " << b << " goes";
    // The list must have been read again after the removal, not just the database changed.
    EXPECT_EQ(LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Título do compromisso")),
        (QStringList { QStringLiteral("Dentista"), QStringLiteral("DENTISTA") }));
}

TEST_F(Compromissos, RemoverPerguntaEOsOutrosCaminhosNaoApagamNada)
{
    compromisso("2026/12/20", "09:00", "Dentista");
    frmcompromisso *j = abrirLista();

    // No row selected: nothing is asked, nothing goes.
    clicarBarra(j->tbrbarra, "remover");
    EXPECT_TRUE(respondedor.caixas.empty());
    // No to the question.
    clicarLinha(j->lstcompromisso, 0);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicarBarra(j->tbrbarra, "remover");
    // Boxes add up over the whole test: the click without a selection gave none, so this one comes
    // from the second click.
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(linhas().size(), 1);
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 1);
}

// Goes from an edit to an addition in one session. The second save must not remember the key of
// the first, or it would write over the edited row instead of adding one.
TEST_F(Compromissos, EditarEDepoisAdicionarFazDuasLinhasNaoTres)
{
    const qint64 a = compromisso("2026/12/20", "09:00", "Dentista", "Centro", "Levar exames");
    frmcompromisso *j = abrirLista();

    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Editar compromisso"));
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Editar compromisso"));
    // The stored form is yyyy/mm/dd and the box shows dd/mm/yyyy, so 2026/12/20 reads 20/12/2026.
    EXPECT_EQ(d->cbodata->texto(), QStringLiteral("20/12/2026"));
    EXPECT_EQ(d->txthora->text(), QStringLiteral("09:00"));
    EXPECT_EQ(d->txttitulo->text(), QStringLiteral("Dentista"));
    // The title is locked while editing and opens again for an addition, as checked further down.
    EXPECT_FALSE(d->txttitulo->isEnabled());
    EXPECT_EQ(d->txtlocal->text(), QStringLiteral("Centro"));
    EXPECT_EQ(d->txtdescricao->toPlainText(), QStringLiteral("Levar exames"));
    digitar(d->txtlocal, QStringLiteral("Clínica Sul"));
    digitar(d->txthora, QStringLiteral("10:15"));
    clicar(d->cmdok);
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    EXPECT_EQ(forms::carregado<frmcadcompromisso>(), nullptr) << "a save closes the dialog";

    clicarBarra(j->tbrbarra, "novo");
    d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastrar novo compromisso"));
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Adicionar compromisso"));
    EXPECT_TRUE(d->txttitulo->isEnabled());
    EXPECT_EQ(d->txttitulo->text(), QString());
    EXPECT_EQ(d->txtlocal->text(), QString());
    digitar(d->cbodata->editor(), QStringLiteral("21/12/2026"));
    digitar(d->txthora, QStringLiteral("08:00"));
    digitar(d->txttitulo, QStringLiteral("Reunião"));
    clicar(d->cmdok);

    // The first row keeps its key with the new time and place, and the addition takes the next
    // key, a + 1. Had the edit inserted a row of its own, there would be three lines.
    EXPECT_EQ(linhas(),
        (QStringList { QStringLiteral("%1|2026/12/20|10:15|Dentista|Clínica Sul|Levar exames").arg(a),
            QStringLiteral("%1|2026/12/21|08:00|Reunião||").arg(a + 1) }));
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 2) << "the list follows each save";
}

TEST_F(Compromissos, AdicionarComAEdicaoAbertaComecaVazioEGuardaUmaLinhaAMais)
{
    compromisso("2026/12/20", "09:00", "Dentista", "Centro", "Levar exames");
    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    // This change is never saved, and the switch to adding must drop it: the row checked at the
    // end still says Centro.
    digitar(d->txtlocal, QStringLiteral("Norte"));

    // "Adicionar" while the edit is still open, with what the edited one holds typed again.
    clicarBarra(j->tbrbarra, "novo");
    // The open dialog is used again for the addition, not a second one, so everything left from
    // the edit has to be cleared from it, the key included.
    ASSERT_EQ(dialogo(), d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastrar novo compromisso"));
    EXPECT_EQ(d->cmdok->text(), QStringLiteral("Adicionar compromisso"));
    EXPECT_TRUE(d->txttitulo->isEnabled());
    EXPECT_EQ(d->txttitulo->text(), QString());
    EXPECT_EQ(d->txthora->text(), QString());
    EXPECT_EQ(d->txtlocal->text(), QString());
    EXPECT_EQ(d->txtdescricao->toPlainText(), QString());
    digitar(d->cbodata->editor(), QStringLiteral("20/12/2026"));
    digitar(d->txthora, QStringLiteral("09:00"));
    digitar(d->txttitulo, QStringLiteral("Dentista"));
    clicar(d->cmdok);

    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // The keys can be written out as 1 and 2 because the table starts empty in each test.
    EXPECT_EQ(linhas(),
        (QStringList { QStringLiteral("1|2026/12/20|09:00|Dentista|Centro|Levar exames"),
            QStringLiteral("2|2026/12/20|09:00|Dentista||") }))
        << "the edited one untouched, the same title, date and time kept twice";
    EXPECT_EQ(LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Local do compromisso")),
        (QStringList { QStringLiteral("Centro"), QString() }));
}

// The list's pop-up menu by the keyboard: the Menu key (or Shift+F10) at the row opens it on
// "Adicionar compromisso", active and told to a screen reader; Enter opens the dialog to add.
TEST_F(Compromissos, MenuPeloTecladoAbreNoPrimeiroItemEEnterOEscolhe)
{
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    frmcompromisso *j = abrirLista();
    // Focus and pop-up menus depend on the active window, so the keys wait until the list has
    // become it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(j));
    for (const auto &[tecla, modificador] :
        { std::pair { Qt::Key_Menu, Qt::NoModifier }, std::pair { Qt::Key_F10, Qt::ShiftModifier } }) {
        SCOPED_TRACE(tecla == Qt::Key_Menu ? "Menu" : "Shift+F10");
        j->lstcompromisso->setFocus(Qt::TabFocusReason);
        // A new reader is made for each key, after the list has taken the focus, so that its last
        // entry comes from the menu opening and not from the previous round.
        const LeitorAtivo leitor;
        QTest::keyClick(j->lstcompromisso, tecla, modificador);
        ASSERT_EQ(QApplication::activePopupWidget(), j->mnupopup);
        EXPECT_EQ(j->mnupopup->activeAction(), j->mnuadicionar);
        ASSERT_FALSE(leitor.focos().isEmpty()) << "the reader is told nothing";
        EXPECT_EQ(leitor.focos().last().objeto, j->mnupopup);
        // Part 0 is the first item of the menu, the same one that activeAction gives above.
        EXPECT_EQ(leitor.focos().last().parte, 0);
        QTest::keyClick(j->mnupopup, Qt::Key_Return);
        EXPECT_FALSE(j->mnupopup->isVisible());
        frmcadcompromisso *d = dialogo();
        ASSERT_NE(d, nullptr) << "Enter chose nothing";
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastrar novo compromisso"));
        // Unloaded so that the second round has to open the dialog itself; otherwise carregado
        // would find the one left by the first key and hide a failure.
        forms::descarregar<frmcadcompromisso>();
        QApplication::processEvents();
    }
}

// The two titles differ only by case and hold an apostrophe and a percent sign, which end a string
// and match any text in SQL. The save has to go by the key, with the title playing no part in the
// search.
TEST_F(Compromissos, EditarMudaSoALinhaEscolhidaEntreTitulosIguais)
{
    compromisso("2026/12/20", "09:00", "D'Ávila 50%", "Centro");
    const qint64 b = compromisso("2026/12/22", "09:00", "d'ávila 50%", "Centro");
    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 1);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    // Without the right key here the rest of the test would prove nothing about which row is
    // written.
    ASSERT_EQ(d->idEditado(), b);
    digitar(d->txtlocal, QStringLiteral("Norte"));
    // What the title box shows is never written.
    d->txttitulo->setText(QStringLiteral("Outro título"));
    clicar(d->cmdok);
    // The first row was stored just before b, so its key is b - 1. The second gets the new place
    // but keeps its own title, although the box held another one when OK was clicked.
    EXPECT_EQ(linhas(),
        (QStringList { QStringLiteral("%1|2026/12/20|09:00|D'Ávila 50%|Centro|").arg(b - 1),
            QStringLiteral("%1|2026/12/22|09:00|d'ávila 50%|Norte|").arg(b) }));
}

TEST_F(Compromissos, AdicionarGuardaOQueFoiDigitado)
{
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "novo");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    digitar(d->cbodata->editor(), QStringLiteral("14/05/2019"));
    digitar(d->txthora, QStringLiteral(" 14:30 "));
    digitar(d->txttitulo, QStringLiteral(" Dentista"));
    digitar(d->txtlocal, QStringLiteral("Centro"));
    digitar(d->txtdescricao, QStringLiteral(" Levar os exames \n e o cartão  "));
    clicar(d->cmdok);
    ASSERT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // Blanks around the time and the title are dropped, while the description is kept exactly as
    // typed, with its leading blank, line break and trailing blanks.
    EXPECT_EQ(linhas(),
        QStringList { QStringLiteral("1|2019/05/14|14:30|Dentista|Centro| Levar os exames \n e o cartão  ") });
    // The status is the number of days from today to the date, negative for the past: 14/05/2019
    // to 14/05/2026 is 2557 days and 214 more reach 14/12/2026, which gives -2771.
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linha(0),
        (QStringList { QStringLiteral("14/05/2019"), QStringLiteral("14:30"), QStringLiteral("Dentista"),
            QStringLiteral("Centro"), QStringLiteral("-2771 dias") }));
}

// A screen reader announces the OK button by the caption it shows now, editing or adding.
TEST_F(Compromissos, BotaoLidoComoEstaEscrito)
{
    compromisso("2026/12/20", "09:00", "Dentista");
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "novo");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(nomeLido(d->cmdok), QStringLiteral("Adicionar compromisso"));
    // Closes the dialog opened for adding, so that the edit below starts from a freshly opened
    // one.
    clicar(d->cmdsair);
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    d = dialogo();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->cmdok->text(), QStringLiteral("Editar compromisso"));
    // One button serves both modes, so an accessible name set only once would go on announcing the
    // caption of the other mode.
    EXPECT_EQ(nomeLido(d->cmdok), QStringLiteral("Editar compromisso"));
}

// Text given through the accessibility interface never meets the boxes' filter: the time, title
// and place are stored on one line, without control characters or blanks around them.
TEST_F(Compromissos, CamposDeUmaLinhaGuardadosLimpos)
{
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "novo");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    // U+202E is an invisible mark that turns the text direction, not a control character in the
    // narrow sense, and it must go as well.
    definirPeloLeitor(d->txthora, QStringLiteral("\t09:00") + QChar(0x202E));
    definirPeloLeitor(d->txttitulo, QStringLiteral("Den") + QChar(0x1B) + QStringLiteral("tista\r\n"));
    definirPeloLeitor(d->txtlocal, QStringLiteral(" Sala\t2") + QChar(0x01) + QStringLiteral(" "));
    ASSERT_TRUE(pressionarPeloLeitor(d->cmdok));
    ASSERT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // A tab inside the text becomes a blank, so the place is stored as "Sala 2", while the escape
    // character in the title vanishes without leaving one, giving "Dentista". No date was entered:
    // a new appointment starts with today's.
    EXPECT_EQ(linhas(), QStringList { QStringLiteral("1|2026/12/14|09:00|Dentista|Sala 2|") });
}

// A description pasted from another program: its control characters stay out, tab and line breaks
// stay in, and a long one is kept whole (the description has no limit).
TEST_F(Compromissos, DescricaoColadaSemCaracteresDeControle)
{
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "novo");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    digitar(d->txttitulo, QStringLiteral("Dentista"));
    d->txtdescricao->setFocus();
    // A null and an escape character stand among text to be kept, and the 70000 letters go far
    // past the 150 that the place box takes.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Levar\texames") + QChar(0) + QStringLiteral("\nRX") + QChar(0x1b) + QString(70000, u'x'));
    QTest::keyClick(d->txtdescricao, Qt::Key_V, Qt::ControlModifier);
    clicar(d->cmdok);
    ASSERT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    ASSERT_EQ(linhas().size(), 1);
    // Only the end is compared, from the title on, since the date and time are not the subject
    // here. The failure message shows 80 characters so that the long text does not flood the
    // output.
    EXPECT_TRUE(linhas()[0].endsWith(QStringLiteral("|Dentista||Levar\texames\nRX") + QString(70000, u'x')))
        << linhas()[0].left(80).toStdString();
}

// What the dialog does with odd input: the time and the title are free text; a date that does not
// exist is refused and the dialog keeps what was typed.
struct CasoEntrada
{
    // Free text with blanks; nomeTeste makes it into a name that GoogleTest accepts.
    const char *nome;
    const char *data;
    const char *hora;
    const char *titulo;
    const char *mensagem; // empty: stored
    // The whole row expected in the database, in the form linhas gives; not read when a message is
    // expected.
    const char *guardado;
};

// Joins the fixture's windows and helpers to GoogleTest's parameter, so each case runs as a test
// of its own with an empty table.
class EntradaEstranha : public Compromissos, public ::testing::WithParamInterface<CasoEntrada>
{
};

TEST_P(EntradaEstranha, GuardaOuRecusa)
{
    const CasoEntrada &c = GetParam();
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "novo");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    // The box already holds today's date, so the case without a date also shows that the box can
    // be emptied.
    digitar(d->cbodata->editor(), QString::fromUtf8(c.data));
    digitar(d->txthora, QString::fromUtf8(c.hora));
    digitar(d->txttitulo, QString::fromUtf8(c.titulo));
    clicar(d->cmdok);
    // The first character decides: an empty message means the case must be stored, any other that
    // it must be refused with that very text.
    if (*c.mensagem) {
        EXPECT_EQ(textosCaixas(), QStringList { QString::fromUtf8(c.mensagem) });
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
        EXPECT_TRUE(linhas().isEmpty());
        // The same window has to be still loaded, as a new one would have lost what the user
        // typed.
        ASSERT_EQ(forms::carregado<frmcadcompromisso>(), d) << "the dialog stays open";
        EXPECT_EQ(d->txttitulo->text(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "on top again after the message";
    } else {
        EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
        EXPECT_EQ(linhas(), QStringList { QString::fromUtf8(c.guardado) });
    }
}

// Accepted cases have key 1, the first of an empty table. The time 24:00, an empty title and an
// empty date are all stored as they are; only a date that is filled in but not in the calendar,
// such as 31/02/2027, is refused, and the message quotes it as typed.
INSTANTIATE_TEST_SUITE_P(Casos, EntradaEstranha,
    ::testing::Values(
        CasoEntrada { "Meia noite", "15/12/2026", "24:00", "Plantão", "", "1|2026/12/15|24:00|Plantão||" },
        CasoEntrada { "Sem titulo", "15/12/2026", "10:00", "", "", "1|2026/12/15|10:00|||" },
        CasoEntrada { "Sem data", "", "10:00", "Sem dia", "", "1||10:00|Sem dia||" },
        CasoEntrada { "Dia 31 de fevereiro", "31/02/2027", "10:00", "Impossível",
            "Ocorreu o seguinte erro ao tentar cadastrar os dados: a data \"31/02/2027\" não existe", "" }),
    [](const auto &info) { return nomeTeste(info.param.nome); });

// ---- stored texts longer than their boxes --------------------------------------------------------

// A text stored longer than its box (by an older program, an import, another copy of the file) is
// the user's: editing another field never cuts it.
struct CampoLongo
{
    const char *nome;
    // Looked up with findChild, so it must match the name of a QLineEdit in the dialog exactly, or
    // the test stops there.
    const char *editado; // objectName of the box the user changes
    const char *digitado;
};

// Each case changes one box and leaves the other long texts alone.
class TextoLongoGuardado : public Compromissos, public ::testing::WithParamInterface<CampoLongo>
{
};

TEST_P(TextoLongoGuardado, EditarOutroCampoGuardaTudo)
{
    const CampoLongo &k = GetParam();
    // The opening words are 17 characters long and 343 digits follow, which makes 360, more than
    // twice the 150 that the place box takes.
    const QString local = QStringLiteral("Rua das Acácias, ") + QString(343, u'9');
    ASSERT_EQ(local.size(), 360);
    const QString titulo = QString(200, u'T');
    const QString hora = QStringLiteral("09:00 às 10:30, depois do almoço");
    const QString descricao = QStringLiteral("  Levar exames  ");
    // Stored directly through Dados, because typing in the dialog would be stopped at the limit of
    // the boxes.
    const qint64 id = Dados().compromisso(QStringLiteral("2026/12/20"), hora, titulo, local, descricao);

    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtlocal->text(), local) << "shown whole";
    EXPECT_EQ(d->txttitulo->text(), titulo);
    auto *editado = d->findChild<QLineEdit *>(QString::fromLatin1(k.editado));
    ASSERT_NE(editado, nullptr);
    digitar(editado, QString::fromUtf8(k.digitado));
    clicar(d->cmdok);
    ASSERT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();

    // The expected row is built in the column order of linhas: the edited field takes the typed
    // text and the others keep what was stored, including the blanks around the description.
    const QString esperado[] = { QString::number(id), QStringLiteral("2026/12/20"),
        editado == d->txthora ? QString::fromUtf8(k.digitado) : hora, titulo,
        editado == d->txtlocal ? QString::fromUtf8(k.digitado) : local, descricao };
    EXPECT_EQ(linhas(), QStringList { QStringList(std::begin(esperado), std::end(esperado)).join(u'|') });
}

// The title has no case because its box is locked while editing. These names have no blanks, so
// they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Campos, TextoLongoGuardado,
    ::testing::Values(
        CampoLongo { "HoraMudada", "txthora", "14:00" }, CampoLongo { "LocalMudado", "txtlocal", "Clínica Sul" }),
    [](const auto &info) { return std::string(info.param.nome); });

// In a box holding more than it takes, typing adds nothing until the text is shorter than the limit;
// what is deleted is deleted.
TEST_F(Compromissos, CaixaComTextoLongoSoEncolhe)
{
    const QString local = QString(360, u'L');
    compromisso("2026/12/20", "09:00", "Dentista");
    // There is no WHERE because the table holds just this one row.
    ConexaoBanco->executar(QStringLiteral("UPDATE compromisso SET local = ?"), { local });
    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    d->txtlocal->setFocus();
    // Puts the cursor after the last character without selecting anything; with a selection the
    // typed letters would replace text instead of trying to add to it.
    d->txtlocal->end(false);
    teclar(d->txtlocal, QStringLiteral("xy"));
    EXPECT_EQ(d->txtlocal->text(), local);
    // Two letters are typed but one message is expected: the user is not told again at every key.
    EXPECT_EQ(textosCaixas(),
        QStringList { QStringLiteral("O texto digitado no campo Local do compromisso passa de 150 caracteres, o "
                                     "máximo que ele aceita, e foi cortado.") });
    // Deleting works although 359 is still far above 150, and the rest is not cut down to the
    // limit by it.
    QTest::keyClick(d->txtlocal, Qt::Key_Backspace);
    EXPECT_EQ(d->txtlocal->text(), QString(359, u'L'));
    clicar(d->cmdok);
    // Saving keeps all 359 characters too, so the limit holds back typing and not what is already
    // there.
    EXPECT_EQ(linhas(), QStringList { QStringLiteral("1|2026/12/20|09:00|Dentista|%1|").arg(QString(359, u'L')) });
}

TEST_F(Compromissos, EditarUmCompromissoQueSumiuAvisaEMantemODialogo)
{
    const qint64 a = compromisso("2026/12/20", "09:00", "Dentista");
    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    // Takes the row away while the dialog is open on it, so the save has a key that no longer
    // matches anything. That must be reported as an error, not pass as a save that changed
    // nothing.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM compromisso WHERE id = ?"), { a });
    digitar(d->txtlocal, QStringLiteral("Centro"));
    clicar(d->cmdok);
    EXPECT_EQ(textosCaixas(),
        QStringList { QStringLiteral(
            "Ocorreu o seguinte erro ao tentar editar os dados: o compromisso não existe mais no banco de dados") });
    EXPECT_TRUE(linhas().isEmpty()) << "nothing added in its place";
    EXPECT_EQ(forms::carregado<frmcadcompromisso>(), d);
}

// Leaving by cmdsair unloads the dialog and drops the typed place; the row is compared whole to
// show that no other field was touched either.
TEST_F(Compromissos, CancelarNaoGuardaNada)
{
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "editar");
    frmcadcompromisso *d = dialogo();
    ASSERT_NE(d, nullptr);
    digitar(d->txtlocal, QStringLiteral("Outro"));
    clicar(d->cmdsair);
    EXPECT_EQ(forms::carregado<frmcadcompromisso>(), nullptr);
    EXPECT_EQ(linhas(), QStringList { QStringLiteral("1|2026/12/20|09:00|Dentista|Centro|") });
}

// Seven rows placed around today: both ends of December, the day just outside each end, today
// itself, one without a date and one with its date in the form dd/mm/yyyy. They are listed in this
// order until a header is clicked, and the tests count on it.
class Filtro : public Compromissos
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the rows below need the database it prepares.
        Compromissos::SetUp();
        compromisso("2026/11/30", "08:00", "Novembro");
        compromisso("2026/12/01", "09:00", "Primeiro");
        compromisso("2026/12/14", "10:00", "Hoje");
        compromisso("2026/12/31", "11:00", "Último");
        compromisso("2027/01/01", "12:00", "Ano novo");
        compromisso("", "13:00", "Sem data");
        compromisso("01/12/2026", "14:00", "Data antiga");
    }

    // Types both ends as a user would and then clicks the button; the list is expected to change
    // only through that click.
    void filtrar(frmcompromisso *j, const QString &de, const QString &ate)
    {
        digitar(j->cbodata1->editor(), de);
        digitar(j->cbodata2->editor(), ate);
        clicar(j->cmdfiltrar);
    }
};

TEST_F(Filtro, MostraOsDoPeriodoComAsDuasPontas)
{
    frmcompromisso *j = abrirLista();
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os compromissos"));
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 7);

    // Both ends belong to the period, and 30/11 and 01/01 stay out. So do the row without a date
    // and the one stored as 01/12/2026, although that day lies inside. The caption gives the
    // difference between the ends, 30, not the 31 days covered.
    filtrar(j, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    EXPECT_EQ(LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Título do compromisso")),
        (QStringList { QStringLiteral("Primeiro"), QStringLiteral("Hoje"), QStringLiteral("Último") }));
    EXPECT_EQ(
        j->lbltopo->text(), QStringLiteral("Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias"));

    // A period of one day still finds that day's row, while its length is given as 0.
    filtrar(j, QStringLiteral("14/12/2026"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Título do compromisso")),
        QStringList { QStringLiteral("Hoje") });
    EXPECT_TRUE(j->lbltopo->text().endsWith(QStringLiteral(" - 0 dias")));

    // Ends in the wrong order are not swapped: nothing matches and the count turns negative.
    filtrar(j, QStringLiteral("31/12/2026"), QStringLiteral("01/12/2026"));
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 0);
    EXPECT_EQ(
        j->lbltopo->text(), QStringLiteral("Filtrando dados entre as datas de 31/12/2026 e 01/12/2026 - -30 dias"));

    clicar(j->cmdtudo);
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 7);
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os compromissos"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Filtro, DataVaziaOuInexistenteNaoFiltra)
{
    frmcompromisso *j = abrirLista();
    // One case leaves the start empty; the other has a valid start and an end that is not in the
    // calendar. Both get the same message.
    for (const auto &[de, ate] : { std::pair { "", "31/12/2026" }, std::pair { "01/12/2026", "31/02/2026" } }) {
        // The boxes of the previous round would otherwise be counted again, and the comparison
        // expects a single one.
        respondedor.caixas.clear();
        filtrar(j, QString::fromLatin1(de), QString::fromLatin1(ate));
        EXPECT_EQ(textosCaixas(), QStringList { QStringLiteral("As datas devem ser preenchidas!") }) << de << ate;
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
        EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 7) << "the list stays as it was";
        EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os compromissos"));
    }
}

TEST_F(Filtro, RemoverDuranteUmPeriodoVoltaATodos)
{
    frmcompromisso *j = abrirLista();
    filtrar(j, QStringLiteral("14/12/2026"), QStringLiteral("14/12/2026"));
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "remover");
    // Seven rows less the removed one. Had the period stayed in force, the list would be empty,
    // because the removed row was its only match.
    EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 6);
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Exibindo todos os compromissos"));
}

TEST_F(Filtro, DiasAteCadaCompromissoEOrdemPorColuna)
{
    frmcompromisso *j = abrirLista();
    // Reads the list at each call, so this one reader also sees the new order after every header
    // click.
    LeitorLista l(j->lstcompromisso);
    // 30/11 is 14 days before today and 01/01/2027 is 18 after. An empty date gives an empty cell,
    // and the date in the old form is still understood, with -13 like its twin.
    EXPECT_EQ(l.coluna(QStringLiteral("Estatus")),
        (QStringList { QStringLiteral("-14 dias"), QStringLiteral("-13 dias"), QStringLiteral("0 dias"),
            QStringLiteral("17 dias"), QStringLiteral("18 dias"), QString(), QStringLiteral("-13 dias") }));
    EXPECT_EQ(l.coluna(QStringLiteral("Data")).at(6), QStringLiteral("01/12/2026")) << "an old form still shows";

    // Days sort by their number: the first click from the furthest ahead, the next from the past.
    clicarCabecalho(j->lstcompromisso, ColunaEstatus);
    EXPECT_EQ(l.coluna(QStringLiteral("Título do compromisso")),
        (QStringList { QStringLiteral("Ano novo"), QStringLiteral("Último"), QStringLiteral("Hoje"),
            QStringLiteral("Sem data"), QStringLiteral("Primeiro"), QStringLiteral("Data antiga"),
            QStringLiteral("Novembro") }))
        << "an empty cell sorts as zero days";
    clicarCabecalho(j->lstcompromisso, ColunaEstatus);
    // Not the exact reverse of the order before: rows with equal days, such as Primeiro and Data
    // antiga at -13, keep their stored order in both directions.
    EXPECT_EQ(l.coluna(QStringLiteral("Título do compromisso")),
        (QStringList { QStringLiteral("Novembro"), QStringLiteral("Primeiro"), QStringLiteral("Data antiga"),
            QStringLiteral("Hoje"), QStringLiteral("Sem data"), QStringLiteral("Último"),
            QStringLiteral("Ano novo") }));

    // Dates sort as dates, not as the text dd/mm/yyyy.
    clicarCabecalho(j->lstcompromisso, ColunaData);
    // A column clicked for the first time starts from the latest date. As text, 31/12/2026 would
    // come before 01/01/2027. The check stops at three because 01/12/2026 appears twice after
    // them.
    EXPECT_EQ(l.coluna(QStringLiteral("Data")).mid(0, 3),
        (QStringList { QStringLiteral("01/01/2027"), QStringLiteral("31/12/2026"), QStringLiteral("14/12/2026") }));
}

} // namespace
