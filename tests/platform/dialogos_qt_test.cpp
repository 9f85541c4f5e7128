// Qt's own dialogs (saving a file, the input box, printing) in Portuguese once the program's start
// has loaded Qt's translations.
#include "platform/campos.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace plataforma;

namespace {

QStringList botoes(QWidget *janela)
{
    QStringList r;
    for (QPushButton *b : janela->findChildren<QPushButton *>())
        if (b->isVisibleTo(janela))
            r << b->text();
    r.sort();
    return r;
}

// Runs `responder` on the first modal window of type T that shows while `acao` runs.
template <class T> void aoAbrir(const std::function<void(T *)> &responder, const std::function<void()> &acao)
{
    QTimer espera;
    bool respondido = false;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto *j = qobject_cast<T *>(QApplication::activeModalWidget()); j && !respondido) {
            respondido = true;
            responder(j);
        }
    });
    espera.start(10);
    acao();
    EXPECT_TRUE(respondido);
}

// Types `texto` into the name box of the file dialog `d`, as a user does: the dialog active, the
// focus in the box (without it Qt's dialog keeps every folder a partial path named selected).
QLineEdit *digitarNome(QFileDialog *d, const QString &texto)
{
    d->activateWindow();
    if (!QTest::qWaitForWindowActive(d))
        return nullptr;
    auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!nome)
        return nullptr;
    nome->setFocus();
    QTest::keyClicks(nome, texto);
    return nome;
}

class DialogosDoQt : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dlg::TraduzirQt()) << "Qt's translations are not installed"; }
};

TEST_F(DialogosDoQt, SalvarArquivoEmPortugues)
{
    QTemporaryDir pasta;
    QFile existente(pasta.filePath(QStringLiteral("lista.txt")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();

    QFileDialog d(nullptr, QStringLiteral("Salvar"), pasta.path(), QStringLiteral("Texto (*.txt)"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.show();
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Procurar em:"));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("&Nome do arquivo:"));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text(), QStringLiteral("Arquivos do tipo:"));
    auto *caixa = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(caixa->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

    // Saving over a file that exists asks first.
    auto *nome = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("lista.txt"));
    QString pergunta;
    QStringList respostas;
    aoAbrir<QMessageBox>(
        [&](QMessageBox *m) {
            pergunta = m->text();
            respostas = botoes(m);
            m->button(QMessageBox::No)->click();
        },
        [&] { QTest::mouseClick(caixa->button(QDialogButtonBox::Save), Qt::LeftButton); });
    EXPECT_EQ(pergunta, QStringLiteral("lista.txt já existe.\nDeseja substituí-la?"));
    EXPECT_EQ(respostas, (QStringList { "&Não", "&Sim" }));
    EXPECT_TRUE(d.isVisible()) << "answered no, the dialog stays";
}

// The program's save dialog of one kind of file gives a name typed without an extension the
// filter's, and asks before replacing the file of that whole name; a name typed with it keeps it.
TEST_F(DialogosDoQt, SalvarDeUmTipoAcrescentaAExtensao)
{
    dlg::instalar(nullptr);
    QTemporaryDir pasta;
    QFile existente(pasta.filePath(QStringLiteral("lista.txt")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    struct Caso
    {
        const char *digitado;
        const char *devolvido;
        const char *pergunta; // the question before replacing, answered Yes; empty: none
    };
    const Caso casos[] = {
        { "novo", "novo.txt", "" },
        { "outro.txt", "outro.txt", "" },
        { "notas.v2", "notas.v2", "" },
        { "lista", "lista.txt", "lista.txt já existe.\nDeseja substituí-la?" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        QString pergunta;
        QTimer substituir;
        QObject::connect(&substituir, &QTimer::timeout, [&] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && pergunta.isEmpty()) {
                pergunta = m->text();
                m->button(QMessageBox::Yes)->click();
            }
        });
        QString devolvido;
        aoAbrir<QFileDialog>(
            [&](QFileDialog *d) {
                auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nome, nullptr);
                nome->setFocus();
                QTest::keyClicks(nome, QString::fromUtf8(c.digitado));
                substituir.start(10);
                QTest::keyClick(nome, Qt::Key_Return);
            },
            [&] {
                devolvido = dlg::salvarArquivo(
                    QStringLiteral("Salvar"), QStringLiteral("Texto(*.txt)|*.txt"), {}, pasta.path());
            });
        EXPECT_EQ(devolvido, pasta.filePath(QString::fromUtf8(c.devolvido)));
        EXPECT_EQ(pergunta, QString::fromUtf8(c.pergunta));
    }
}

// The program's open dialog of one kind of file finds a file typed without its extension, unless a
// file of that bare name exists; a name found nowhere is refused by the dialog, which says so.
TEST_F(DialogosDoQt, AbrirDeUmTipoAcrescentaAExtensao)
{
    dlg::instalar(nullptr);
    QTemporaryDir pasta;
    for (const char *nome : { "copia1.quillonbd", "bruto", "bruto.quillonbd" }) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Caso
    {
        const char *digitado;
        const char *devolvido; // empty: the dialog refused the name
        const char *aviso; // the start of the dialog's message; empty: none
    };
    const Caso casos[] = {
        { "copia1", "copia1.quillonbd", "" },
        { "copia1.quillonbd", "copia1.quillonbd", "" },
        { "bruto", "bruto", "" },
        { "nenhum", "", "nenhum\n" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        QString aviso;
        QTimer fecharAviso;
        QObject::connect(&fecharAviso, &QTimer::timeout, [&] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && aviso.isEmpty()) {
                aviso = m->text();
                m->button(QMessageBox::Ok)->click();
            }
        });
        QString devolvido;
        aoAbrir<QFileDialog>(
            [&](QFileDialog *d) {
                QLineEdit *nome = digitarNome(d, QString::fromUtf8(c.digitado));
                ASSERT_NE(nome, nullptr);
                fecharAviso.start(10);
                QTest::keyClick(nome, Qt::Key_Return);
                if (d->isVisible())
                    d->reject();
            },
            [&] {
                devolvido = dlg::abrirArquivo(QStringLiteral("Restaurar"),
                    QStringLiteral("Banco de dados(*.quillonbd)|*.quillonbd"), {}, pasta.path());
            });
        EXPECT_EQ(devolvido, *c.devolvido ? pasta.filePath(QString::fromUtf8(c.devolvido)) : QString());
        if (*c.aviso)
            EXPECT_TRUE(aviso.startsWith(QString::fromUtf8(c.aviso))) << aviso.toStdString();
        else
            EXPECT_EQ(aviso, QString());
    }
}

// A file dialog without a folder of its own opens in the user's home folder, the first of a run,
// and afterwards in the folder of the file chosen last; never in the folder the program started in.
TEST_F(DialogosDoQt, DialogoSemPastaAbreNaPessoalDepoisNaUltimaUsada)
{
    dlg::instalar(nullptr);
    QTemporaryDir casa;
    QTemporaryDir outra;
    ASSERT_NE(QDir(casa.path()).absolutePath(), QDir::currentPath());
    const QByteArray casaAntes = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa.path()));
    struct Passo
    {
        bool salvar;
        QString pastaEsperada;
        QString digitado; // accepted with Enter; empty: cancelled
    };
    const Passo passos[] = {
        { true, casa.path(), outra.filePath(QStringLiteral("relatorio")) },
        { true, outra.path(), {} },
        { false, outra.path(), {} },
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.salvar ? "salvar" : "abrir");
        QString aberta;
        QString devolvido;
        aoAbrir<QFileDialog>(
            [&](QFileDialog *d) {
                aberta = d->directory().absolutePath();
                if (!p.digitado.isEmpty()) {
                    QLineEdit *nome = digitarNome(d, p.digitado);
                    ASSERT_NE(nome, nullptr);
                    QTest::keyClick(nome, Qt::Key_Return);
                }
                if (d->isVisible())
                    d->reject();
            },
            [&] {
                devolvido = p.salvar
                    ? dlg::salvarArquivo(QStringLiteral("Salvar"), QStringLiteral("Texto(*.txt)|*.txt"))
                    : dlg::abrirArquivo(QStringLiteral("Abrir"), QStringLiteral("Texto(*.txt)|*.txt"));
            });
        EXPECT_EQ(aberta, QDir(p.pastaEsperada).absolutePath());
        EXPECT_EQ(devolvido, p.digitado.isEmpty() ? QString() : p.digitado + QStringLiteral(".txt"));
    }
    qputenv("HOME", casaAntes);
}

// The program's own input box: Qt's buttons in Portuguese, its box a field like the others.
TEST_F(DialogosDoQt, CaixaDeEntradaEmPortugues)
{
    dlg::instalar(nullptr);
    QStringList respostas;
    QString nomeCaixa;
    int maximo = 0;
    QString digitado;
    aoAbrir<QInputDialog>(
        [&](QInputDialog *j) {
            respostas = botoes(j);
            auto *caixa = j->findChild<QLineEdit *>();
            nomeCaixa = caixa->accessibleName();
            maximo = LimiteDoTexto(caixa);
            caixa->selectAll();
            QGuiApplication::clipboard()->setText(QStringLiteral("Ban") + QChar(0) + QStringLiteral("co"));
            QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(caixa, Qt::Key_Return);
        },
        [&] {
            digitado = dlg::InputBox(
                QStringLiteral("Digite o novo nome:"), QStringLiteral("Editar"), QStringLiteral("Caixa"), 255);
        });
    EXPECT_EQ(respostas, (QStringList { "Cancelar", "OK" }));
    EXPECT_EQ(nomeCaixa, QStringLiteral("Digite o novo nome"));
    EXPECT_EQ(maximo, 255);
    EXPECT_EQ(digitado, QStringLiteral("Banco"));
}

// A default text longer than the box takes is shown and given back whole; typing adds nothing to it.
TEST_F(DialogosDoQt, CaixaDeEntradaComTextoLongoDevolveOInteiro)
{
    dlg::instalar(nullptr);
    const QString longo = QString(300, u'n');
    QString mostrado;
    QString aviso;
    QString digitado;
    aoAbrir<QInputDialog>(
        [&](QInputDialog *j) {
            auto *caixa = j->findChild<QLineEdit *>();
            mostrado = caixa->text();
            caixa->end(false);
            // Typing past the limit is told in a message box, closed as the user would.
            aoAbrir<QMessageBox>(
                [&](QMessageBox *m) {
                    aviso = m->text();
                    QTest::keyClick(m, Qt::Key_Return);
                },
                [&] { QTest::keyClick(caixa, Qt::Key_A); });
            QTest::keyClick(caixa, Qt::Key_Return);
        },
        [&] { digitado = dlg::InputBox(QStringLiteral("Digite o novo nome:"), QStringLiteral("Editar"), longo, 255); });
    EXPECT_EQ(mostrado, longo);
    EXPECT_EQ(aviso,
        QStringLiteral(
            "O texto digitado no campo Digite o novo nome passa de 255 caracteres, o máximo que ele aceita, e "
            "foi cortado."));
    EXPECT_EQ(digitado, longo);
}

struct CasoFoco
{
    const char *nome;
    void (*abrir)();
    Qt::Key fechar; // the key that closes the box
};

void PrintTo(const CasoFoco &c, std::ostream *os)
{
    *os << c.nome;
}

class FocoDevolvido : public DialogosDoQt, public ::testing::WithParamInterface<CasoFoco>
{
};

// Closed by the keyboard, every box of the program gives the focus back to the control that had it,
// its window active again, so the next key goes where it went before the box.
TEST_P(FocoDevolvido, CaixaFechadaPeloTecladoDevolveOFoco)
{
    dlg::instalar(nullptr);
    QWidget janela;
    auto *caixa = new QLineEdit(&janela);
    auto *botao = new QPushButton(QStringLiteral("Entrar"), &janela);
    botao->move(0, 40);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    botao->setFocus();
    ASSERT_TRUE(botao->hasFocus());
    aoAbrir<QDialog>([&](QDialog *d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, GetParam().fechar); },
        GetParam().abrir);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == botao; }, 3000))
        << "the focus is on " << (QApplication::focusWidget() ? "another control" : "no control");
    EXPECT_FALSE(caixa->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Tabela, FocoDevolvido,
    ::testing::Values(
        CasoFoco { "Mensagem",
            [] { dlg::MsgBox(QStringLiteral("Aviso"), dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Login")); },
            Qt::Key_Return },
        CasoFoco { "Pergunta",
            [] { dlg::MsgBox(QStringLiteral("Remover?"), dlg::Icone::Pergunta, dlg::Botoes::SimNao); },
            Qt::Key_Return },
        CasoFoco { "Entrada", [] { dlg::InputBox(QStringLiteral("Nome:")); }, Qt::Key_Return },
        CasoFoco { "Arquivo",
            [] { dlg::salvarArquivo(QStringLiteral("Salvar"), QStringLiteral("Texto(*.txt)|*.txt")); },
            Qt::Key_Escape }),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(DialogosDoQt, ImprimirEmPortugues)
{
    QPrinter impressora;
    QPrintDialog d(&impressora);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir"));
    const QStringList b = botoes(&d);
    EXPECT_TRUE(b.contains(QStringLiteral("&Imprimir"))) << b.join(u'|').toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("Cancelar"))) << b.join(u'|').toStdString();
}

} // namespace
