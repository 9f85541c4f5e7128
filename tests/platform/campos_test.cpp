// The field helpers as a user meets them: dates typed as digits, control characters arriving by
// every way text comes in, texts longer than their field, and what a screen reader reads of a
// labelled pick list.
#include "support/acessivel.h"
#include "support/fixture.h"

#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace plataforma;
using namespace teste;

namespace {

// ---- a date typed as digits is read as the box shows it once left ---------------------------------

struct DataDigitada
{
    const char *nome;
    const char *digitado;
    QDate data;
    const char *texto;
};

class DataSemSairDaCaixa : public ::testing::TestWithParam<DataDigitada>
{
};

TEST_P(DataSemSairDaCaixa, LidaPelaRegraDaSaida)
{
    const DataDigitada &k = GetParam();
    CaixaData c;
    c.show();
    c.editor()->setFocus();
    QTest::keyClicks(c.editor(), QString::fromLatin1(k.digitado));
    // The focus never left the box.
    EXPECT_EQ(c.texto(), QString::fromLatin1(k.texto));
    EXPECT_EQ(c.data(), k.data);
    EXPECT_EQ(c.valida(), k.data.isValid());
}

INSTANTIATE_TEST_SUITE_P(Casos, DataSemSairDaCaixa,
    ::testing::Values(DataDigitada { "Nascimento", "25071980", QDate(1980, 7, 25), "25/07/1980" },
        DataDigitada { "Vencimento", "23122026", QDate(2026, 12, 23), "23/12/2026" },
        DataDigitada { "ComBarras", "01/02/2027", QDate(2027, 2, 1), "01/02/2027" },
        DataDigitada { "DiaQueNaoExiste", "31022026", QDate(), "31/02/2026" },
        DataDigitada { "SeteDigitos", "2507198", QDate(), "2507198" }),
    [](const auto &i) { return std::string(i.param.nome); });

// ---- text fields ---------------------------------------------------------------------------------

// A form with the three kinds of text field, each labelled and limited by the helpers.
class Campos : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        cidade.setEditable(true);
        LimitarTexto(&nome, 10);
        LimitarTexto(cidade.lineEdit(), 10);
        LimitarTexto(&notas, 20);
        FormularioRotulado f(&janela);
        f.linha(QStringLiteral("Nome:"), &nome);
        f.linha(QStringLiteral("Cidade:"), &cidade);
        f.linha(QStringLiteral("Notas:"), &notas);
        janela.setLayout(f.grade());
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        Ambiente::TearDown();
    }

    static void colar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    // What an input method (an on-screen keyboard, a compose sequence) hands the field at once.
    static void comporTexto(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QInputMethodEvent e;
        e.setCommitString(texto);
        QApplication::sendEvent(w, &e);
    }
    // A drag from another program let go over the field.
    static void soltar(QWidget *w, const QString &texto)
    {
        QMimeData dados;
        dados.setText(texto);
        const QPoint p(w->width() - 2, w->height() / 2);
        QDragEnterEvent entra(p, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &entra);
        QDragMoveEvent move(p, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QDropEvent solta(p, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &solta);
        QApplication::processEvents();
    }

    QString texto(QWidget *w) const
    {
        if (w == &notas)
            return notas.toPlainText();
        return w == &cidade ? cidade.currentText() : nome.text();
    }
    QWidget *recebe(QWidget *w) { return w == &notas ? notas.viewport() : w == &cidade ? cidade.lineEdit() : w; }
    // 0 the name, 1 the city (an editable pick list), 2 the notes.
    QWidget *campo(int i)
    {
        QWidget *campos[] = { &nome, &cidade, &notas };
        return campos[i];
    }

    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &c : respondedor.caixas)
            r << c.texto;
        return r;
    }

    QWidget janela;
    QLineEdit nome;
    QComboBox cidade;
    QPlainTextEdit notas;
};

// "Ban", NUL, "co", ESC, DEL and a C1 control, as a paste from another program can bring them.
QString comControles()
{
    return QStringLiteral("Ban") + QChar(0) + QStringLiteral("co") + QChar(0x1b) + QChar(0x7f) + QChar(0x85);
}

enum class Via { Colar, Soltar, Compor };

struct Entrada
{
    const char *nome;
    int campo;
    Via via;
};

class ControlesRetirados : public Campos, public ::testing::WithParamInterface<Entrada>
{
};

TEST_P(ControlesRetirados, SoOTextoEntra)
{
    const Entrada &k = GetParam();
    QWidget *w = campo(k.campo);
    switch (k.via) {
    case Via::Colar:
        colar(w, comControles());
        break;
    case Via::Soltar:
        soltar(recebe(w), comControles());
        break;
    case Via::Compor:
        comporTexto(w, comControles());
        break;
    }
    EXPECT_EQ(texto(w), QStringLiteral("Banco"));
    EXPECT_TRUE(respondedor.caixas.empty()) << mensagens().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ControlesRetirados,
    ::testing::Values(Entrada { "NomeColado", 0, Via::Colar }, Entrada { "NomeSolto", 0, Via::Soltar },
        Entrada { "NomeComposto", 0, Via::Compor }, Entrada { "ListaColada", 1, Via::Colar },
        Entrada { "ListaComposta", 1, Via::Compor }, Entrada { "NotasColadas", 2, Via::Colar },
        Entrada { "NotasSoltas", 2, Via::Soltar }, Entrada { "NotasCompostas", 2, Via::Compor }),
    [](const auto &i) { return std::string(i.param.nome); });

// A box's copy and paste menu asked for from the keyboard (the event the window system makes of
// the Menu key, a screen reader's "show menu") opens on its first item that can be chosen, as the
// lists' do, and its paste keeps to the box's limit, as the mouse's menu does; the mouse's opens
// on no item.
TEST_F(Campos, MenuPeloTecladoAbreNoPrimeiroItemEColaAteOLimite)
{
    const QString colar = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    struct Caso
    {
        QWidget *caixa;
        QWidget *mouse; // where the mouse's menu is asked
        const char *esperado;
    };
    for (const Caso &c :
        { Caso { &nome, &nome, "ab12345678" }, Caso { &notas, notas.viewport(), "ab123456789012345678" } }) {
        SCOPED_TRACE(c.esperado);
        respondedor.caixas.clear();
        c.caixa->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c.caixa, QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1234567890123456789012345"));

        QContextMenuEvent pedido(QContextMenuEvent::Keyboard, QPoint(2, 2), c.caixa->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(c.caixa, &pedido);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->activeAction(), nullptr) << "opens on no item";
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0)) << "undo, the first, can be chosen";
        for (int i = 0; i < 10 && !menu->activeAction()->text().endsWith(colar); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_TRUE(menu->activeAction()->text().endsWith(colar));
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return respondedor.caixas.size() == 1; }));
        EXPECT_EQ(texto(c.caixa), QString::fromUtf8(c.esperado));

        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2), c.mouse->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(c.mouse, &clique);
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->activeAction(), nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(Campos, NotasGuardamTabulacaoEQuebrasDeLinha)
{
    colar(&notas, QStringLiteral("a\tb") + QChar(0) + QStringLiteral("\nc\r\nd"));
    EXPECT_EQ(notas.toPlainText(), QStringLiteral("a\tb\nc\nd"));
}

// A one-line field: a tab or a line break comes in as one blank, a bidirectional control not at all
// (U+202E would show "gpj.exe" as "exe.jpg").
TEST_F(Campos, UmaLinhaSemTabulacaoQuebrasNemControlesBidi)
{
    const QString trazido = QStringLiteral("a\tb\r\nc") + QChar(0x202E) + QStringLiteral("d");
    for (QWidget *w : { campo(0), campo(1) }) {
        for (Via via : { Via::Colar, Via::Soltar, Via::Compor }) {
            SCOPED_TRACE(w->objectName().toStdString() + " " + std::to_string(int(via)));
            if (w == &nome)
                nome.clear();
            else
                cidade.setEditText(QString());
            if (via == Via::Colar)
                colar(w, trazido);
            else if (via == Via::Soltar)
                soltar(recebe(w), trazido);
            else
                comporTexto(w, trazido);
            EXPECT_EQ(texto(w), QStringLiteral("a b cd"));
        }
    }
    EXPECT_TRUE(respondedor.caixas.empty()) << mensagens().join(u'|').toStdString();
}

struct Excesso
{
    const char *nome;
    int campo;
    const char *rotulo;
    int maximo;
};

class TextoAlemDoCampo : public Campos, public ::testing::WithParamInterface<Excesso>
{
};

// Typing past the end is told once, the same way a cut paste is; the field keeps its maximum.
TEST_P(TextoAlemDoCampo, DigitadoAvisaUmaVezPorEnchimento)
{
    const Excesso &k = GetParam();
    QWidget *w = campo(k.campo);
    const QString aviso
        = QStringLiteral("O texto digitado no campo %1 passa de %2 caracteres, o máximo que ele aceita, e foi cortado.")
              .arg(QString::fromUtf8(k.rotulo))
              .arg(k.maximo);
    w->setFocus();
    QTest::keyClicks(w, QString(k.maximo, u'a'));
    EXPECT_TRUE(respondedor.caixas.empty()) << "a field filled to its end says nothing";
    QTest::keyClicks(w, QStringLiteral("bcd"));
    EXPECT_EQ(texto(w), QString(k.maximo, u'a'));
    ASSERT_EQ(mensagens(), QStringList { aviso });
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    // Room made and filled again: told again.
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClicks(w, QStringLiteral("xy"));
    EXPECT_EQ(texto(w), QString(k.maximo - 1, u'a') + u'x');
    EXPECT_EQ(mensagens(), (QStringList { aviso, aviso }));
}

// A text an input method hands over at once is cut to the room left, with the message.
TEST_P(TextoAlemDoCampo, CompostoCortadoComAviso)
{
    const Excesso &k = GetParam();
    QWidget *w = campo(k.campo);
    comporTexto(w, QString(k.maximo + 5, u'z'));
    EXPECT_EQ(texto(w), QString(k.maximo, u'z'));
    EXPECT_EQ(mensagens(),
        QStringList { QStringLiteral(
            "O texto digitado no campo %1 passa de %2 caracteres, o máximo que ele aceita, e foi cortado.")
                          .arg(QString::fromUtf8(k.rotulo))
                          .arg(k.maximo) });
}

INSTANTIATE_TEST_SUITE_P(Campos, TextoAlemDoCampo,
    ::testing::Values(Excesso { "Nome", 0, "Nome", 10 }, Excesso { "ListaEditavel", 1, "Cidade", 10 },
        Excesso { "Notas", 2, "Notas", 20 }),
    [](const auto &i) { return std::string(i.param.nome); });

// A text the program puts in (read from the file) is kept whole, however long; only what the user
// adds stops at the limit.
class TextoLido : public Campos, public ::testing::WithParamInterface<int>
{
protected:
    QLineEdit *linha() { return GetParam() == 0 ? &nome : cidade.lineEdit(); }
};

TEST_P(TextoLido, FicaInteiroENaoCresce)
{
    QLineEdit *e = linha();
    const QString lido = QStringLiteral("Rua das Acácias, 360");
    if (GetParam() == 0)
        nome.setText(lido);
    else
        cidade.setEditText(lido);
    EXPECT_EQ(e->text(), lido);
    EXPECT_FALSE(e->isModified());
    EXPECT_EQ(TextoParaGravar(e), lido);
    EXPECT_EQ(LimiteDoTexto(e), 10);

    // Typed or pasted at its end: nothing goes in, the user is told once.
    QWidget *w = campo(GetParam());
    w->setFocus();
    e->end(false);
    QTest::keyClicks(w, QStringLiteral("xy"));
    colar(w, QStringLiteral("z"));
    EXPECT_EQ(e->text(), lido);
    EXPECT_EQ(mensagens(),
        (QStringList {
            MensagemTextoDigitadoCortado(GetParam() == 0 ? QStringLiteral("Nome") : QStringLiteral("Cidade"), 10),
            MensagemTextoCortado(GetParam() == 0 ? QStringLiteral("Nome") : QStringLiteral("Cidade"), 10) }));

    // Shortened by the user below the limit, it takes typing again up to the limit.
    e->setSelection(0, lido.size() - 4);
    QTest::keyClick(w, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QStringLiteral(" 360"));
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClicks(w, QStringLiteral(" Centro"));
    EXPECT_EQ(e->text(), QStringLiteral(" 360 Centr"));
    EXPECT_TRUE(e->isModified());
    EXPECT_EQ(TextoParaGravar(e), QStringLiteral("360 Centr"));
}

INSTANTIATE_TEST_SUITE_P(Campos, TextoLido, ::testing::Values(0, 1),
    [](const auto &i) { return std::string(i.param == 0 ? "Linha" : "ListaEditavel"); });

// ---- labelled pick lists read by their label ------------------------------------------------------

TEST(ListaRotulada, LeitorDizORotuloEOValorAParte)
{
    QWidget janela;
    QComboBox fixa(&janela);
    QComboBox editavel(&janela);
    editavel.setEditable(true);
    ComboEscolha escolha(&janela);
    for (QComboBox *c : { &fixa, &editavel, static_cast<QComboBox *>(&escolha) })
        c->addItems({ QStringLiteral("Todos os dados"), QStringLiteral("Retiradas") });
    FormularioRotulado f(&janela);
    f.linha(QStringLiteral("Filtrar dados por:"), &fixa);
    f.linha(QStringLiteral(" Tipo de dados: "), &editavel);
    f.par(0, QStringLiteral("Período:"), &escolha);
    janela.setLayout(f.grade());
    janela.show();

    EXPECT_EQ(nomeLido(&fixa), QStringLiteral("Filtrar dados por"));
    EXPECT_EQ(nomeLido(&editavel), QStringLiteral("Tipo de dados"));
    EXPECT_EQ(nomeLido(editavel.lineEdit()), QStringLiteral("Tipo de dados"));
    EXPECT_EQ(nomeLido(&escolha), QStringLiteral("Período"));
    for (QComboBox *c : { &fixa, &editavel, static_cast<QComboBox *>(&escolha) }) {
        EXPECT_EQ(valorLido(c), QStringLiteral("Todos os dados"));
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Down);
        EXPECT_EQ(valorLido(c), QStringLiteral("Retiradas"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c)->role(), QAccessible::ComboBox);
    }
    EXPECT_EQ(nomeLido(&fixa), QStringLiteral("Filtrar dados por")) << "the name does not follow the value";

    // A pick list without a label of its own keeps being read by what it shows.
    QComboBox solta;
    solta.addItem(QStringLiteral("Depósito"));
    EXPECT_EQ(nomeLido(&solta), QStringLiteral("Depósito"));
}

} // namespace
