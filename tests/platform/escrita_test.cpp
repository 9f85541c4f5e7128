// Writes of the settings and of the INI files that do not reach the disk: said so, with the cause,
// and nothing read back that the disk does not hold. Text as the stores keep it. Options that
// store what they show however they were chosen, and buttons read by the caption they show.
#include "support/acessivel.h"
#include "support/fixture.h"

#include "platform/campos.h"
#include "platform/ini.h"
#include "platform/opcoes.h"
#include "platform/settings.h"
#include "platform/texto.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace plataforma;
using namespace teste;

namespace {

class Escritas : public Ambiente
{
protected:
    // The tests below delete this file or put a folder in its place, so the path has to be the one
    // the store really writes.
    static QString arquivoConfiguracoes() { return sistema::pastaConfiguracoes() + QStringLiteral("/Quillon.conf"); }
    // The marker returned for a missing key tells "never stored" apart from "stored empty", which
    // an empty default would hide.
    static QString ler(const char *chave)
    {
        return cfg::ler(cfg::Configuracoes, QString::fromLatin1(chave), QStringLiteral("<nada>"));
    }
    // Latin-1 is enough because the keys and values passed in are plain ASCII; an accented literal
    // from this UTF-8 source would turn into two characters per letter.
    static Escrita gravar(const char *chave, const char *valor)
    {
        return cfg::gravar(cfg::Configuracoes, QString::fromLatin1(chave), QString::fromLatin1(valor));
    }
};

TEST_F(Escritas, ConfiguracaoQueVirouPastaNaoFingeGravar)
{
    ASSERT_TRUE(gravar("FiltroP", "Todos os dados"));
    // The write above has to come first, since removing a file that was never created would fail.
    // The removal in turn has to precede mkpath, which cannot make a folder where a regular file
    // stands.
    ASSERT_TRUE(QFile::remove(arquivoConfiguracoes()));
    ASSERT_TRUE(QDir().mkpath(arquivoConfiguracoes()));

    // Two keys go in one call and give one result, so a failure has to hold for both: neither may
    // be found afterwards.
    const Escrita e = cfg::gravar(cfg::Configuracoes,
        { { QStringLiteral("FiltroP"), QStringLiteral("Apenas do dia") },
            { QStringLiteral("OrdemP"), QStringLiteral("DESC") } });
    EXPECT_FALSE(e);
    EXPECT_EQ(e.arquivo(), arquivoConfiguracoes());
    // 21 is EISDIR on Linux. The whole sentence is compared, so the path, the cause and the number
    // must all come through in this order.
    EXPECT_EQ(e.mensagem(),
        QStringLiteral("Não foi possível gravar o arquivo '") + arquivoConfiguracoes()
            + QStringLiteral("'. O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome. (código "
                             "do sistema 21)"));
    EXPECT_EQ(ler("FiltroP"), QStringLiteral("<nada>"));
    EXPECT_EQ(ler("OrdemP"), QStringLiteral("<nada>"));
    EXPECT_TRUE(respondedor.caixas.empty()) << "the writer tells its caller, never the user";

    RelatarEscrita(e);
    // The size is asserted, not merely expected, because the lines below index the first box.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Ocorreu o seguinte erro: ") + e.mensagem());
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // A default-built Escrita counts as a write that worked: reporting it returns true and the
    // number of boxes stays at 1.
    EXPECT_TRUE(RelatarEscrita(Escrita())) << "a write that was done shows nothing";
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

// The program keeps the file's values in memory: a value that could not be written must not be
// read back afterwards as if it had been.
TEST_F(Escritas, PastaSoDeLeituraGuardaOValorAnterior)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    // ASC has to be on disk before the folder is locked, as it is the value that must survive the
    // refused write.
    ASSERT_TRUE(gravar("OrdemP", "ASC"));
    const QByteArray pasta = QFile::encodeName(sistema::pastaConfiguracoes());
    // Mode 0500 still lets the folder be entered and listed but not changed. The file's own mode
    // is left alone, so the expected refusal comes from the folder.
    ASSERT_EQ(::chmod(pasta.constData(), 0500), 0);
    const Escrita e = gravar("OrdemP", "DESC");
    // This key was never stored. A refused write must leave it missing, whereas OrdemP has to fall
    // back to its earlier value.
    const Escrita nova = gravar("OrganizarP", "Valor");
    ::chmod(pasta.constData(), 0700);
    // Write permission was given back before the first check, so whatever the checks find, the
    // folder is not left read-only.
    EXPECT_FALSE(e);
    // 13 is EACCES. Only the end of the message is compared here, the part that carries the cause.
    EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("Não há permissão para usar o arquivo ou a pasta. Verifique as "
                                                     "permissões ou escolha outra pasta. (código do sistema 13)")))
        << e.mensagem().toStdString();
    EXPECT_FALSE(nova);
    EXPECT_EQ(ler("OrdemP"), QStringLiteral("ASC"));
    EXPECT_EQ(ler("OrganizarP"), QStringLiteral("<nada>"));
    // Once the folder can be written again, so can the value.
    EXPECT_TRUE(gravar("OrdemP", "DESC"));
    EXPECT_EQ(ler("OrdemP"), QStringLiteral("DESC"));
}

TEST_F(Escritas, IniQueNaoPodeSerGravadoDizPorque)
{
    struct Caso
    {
        const char *nome;
        QString arquivo;
        const char *causa;
    };
    const QString pasta = sistema::pastaDados();
    // mkpath makes a folder named pagar.ini, which is what the first case then tries to write as a
    // file.
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/pagar.ini")));
    // In the second case the folder "removida" is never created: the write must report ENOENT, 2,
    // and not make the missing folder itself.
    const Caso casos[] = {
        { "uma pasta no lugar", pasta + QStringLiteral("/pagar.ini"),
            "O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome. (código do sistema 21)" },
        { "pasta ausente", pasta + QStringLiteral("/removida/receber.ini"),
            "A pasta não existe (ou foi removida). Verifique o caminho ou escolha outra pasta. (código do sistema 2)" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Escrita e = ini::gravar(
            c.arquivo, QStringLiteral("APARENCIA"), QStringLiteral("fonte"), QStringLiteral("DejaVu Sans"));
        EXPECT_FALSE(e);
        EXPECT_EQ(e.mensagem(),
            QStringLiteral("Não foi possível gravar o arquivo '") + c.arquivo + QStringLiteral("'. ")
                + QString::fromUtf8(c.causa));
    }
    // The counterpart of the failures: same folder, section, key and value with an ordinary file
    // name. It shows that the paths alone caused the two refusals.
    EXPECT_TRUE(ini::gravar(pasta + QStringLiteral("/outros.ini"), QStringLiteral("APARENCIA"), QStringLiteral("fonte"),
        QStringLiteral("DejaVu Sans")));
}

// ---- text as the stores keep it ----

struct CasoTexto
{
    // Becomes the last part of the test's name, so it must be unique and hold only ASCII letters,
    // digits or underscores, as GoogleTest requires.
    const char *nome;
    QString dado;
    // Expected from TextoDeUmaLinha, which keeps blanks at both ends.
    QString umaLinha;
    // Expected from NomeLimpo: the same cleaning, with the blanks at both ends gone as well.
    QString nomeLimpo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoTexto. Without it a failure would print the struct's raw bytes.
void PrintTo(const CasoTexto &c, std::ostream *os)
{
    *os << c.nome;
}

class TextoGuardado : public ::testing::TestWithParam<CasoTexto>
{
};

TEST_P(TextoGuardado, UmaLinhaSemControles)
{
    EXPECT_EQ(TextoDeUmaLinha(GetParam().dado), GetParam().umaLinha);
    EXPECT_EQ(NomeLimpo(GetParam().dado), GetParam().nomeLimpo);
}

// A run of tabs and line breaks becomes one blank, while typed blanks stay as they are: "Rua  7"
// keeps both. In SoControles the direction mark vanishes first, so the tab and the line break
// around it merge into one blank; with the typed blank on each side that makes three, and
// NomeLimpo leaves nothing. The zero-width joiner U+200D is kept because removing it would split
// the joined emoji in two.
INSTANTIATE_TEST_SUITE_P(Casos, TextoGuardado,
    ::testing::Values(CasoTexto { "Limpo", QStringLiteral("Padaria D'Ávila"), QStringLiteral("Padaria D'Ávila"),
                          QStringLiteral("Padaria D'Ávila") },
        CasoTexto { "BrancosEmVolta", QStringLiteral("  Admin "), QStringLiteral("  Admin "), QStringLiteral("Admin") },
        CasoTexto {
            "BrancosDeDentroFicam", QStringLiteral("Rua  7"), QStringLiteral("Rua  7"), QStringLiteral("Rua  7") },
        CasoTexto { "TabulacaoEQuebras", QStringLiteral("Rua 7\t\tSala 2\r\nFundos\n"),
            QStringLiteral("Rua 7 Sala 2 Fundos "), QStringLiteral("Rua 7 Sala 2 Fundos") },
        CasoTexto { "ControlesSomem",
            QStringLiteral("Ad") + QChar(0x01) + QStringLiteral("m") + QChar(0x1B) + QStringLiteral("in") + QChar(0x7F)
                + QChar(0x85),
            QStringLiteral("Admin"), QStringLiteral("Admin") },
        CasoTexto { "ControlesBidiSomem",
            QStringLiteral("foto") + QChar(0x202E) + QStringLiteral("gpj.exe") + QChar(0x2066) + QChar(0x200F)
                + QChar(0xFEFF),
            QStringLiteral("fotogpj.exe"), QStringLiteral("fotogpj.exe") },
        CasoTexto { "SeparadorDeLinha", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"),
            QStringLiteral("a b"), QStringLiteral("a b") },
        CasoTexto { "UnidoresFicam", QStringLiteral("👩") + QChar(0x200D) + QStringLiteral("💻"),
            QStringLiteral("👩") + QChar(0x200D) + QStringLiteral("💻"),
            QStringLiteral("👩") + QChar(0x200D) + QStringLiteral("💻") },
        CasoTexto { "SoControles", QStringLiteral(" \t") + QChar(0x202E) + QStringLiteral("\n "), QStringLiteral("   "),
            QString() }),
    [](const auto &i) { return std::string(i.param.nome); });

// ---- options chosen however the user chooses them ----

class Opcoes : public Ambiente
{
protected:
    // The first option is checked before AoEscolher is attached, so the initial state is not
    // recorded and escolhas starts empty.
    void SetUp() override
    {
        Ambiente::SetUp();
        a = new QRadioButton(QStringLiteral("Crescente"), &janela);
        b = new QRadioButton(QStringLiteral("Decrescente"), &janela);
        a->setGeometry(0, 0, 150, 24);
        b->setGeometry(0, 30, 150, 24);
        a->setChecked(true);
        AoEscolher(a, &janela, [this] { escolhas << QStringLiteral("a"); });
        AoEscolher(b, &janela, [this] { escolhas << QStringLiteral("b"); });
        janela.show();
    }
    // A radio button may accept clicks only over its indicator and caption, which can be narrower
    // than the widget. Aiming near the left edge avoids missing it, as the centre might.
    static void clicar(QRadioButton *o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }

    // Parent of both buttons, so it deletes them; a and b are plain references. Sharing this
    // parent also makes the two options exclude each other.
    QWidget janela;
    QRadioButton *a = nullptr;
    QRadioButton *b = nullptr;
    QStringList escolhas;
};

TEST_F(Opcoes, CadaEscolhaUmaVezPorQualquerCaminho)
{
    ASSERT_TRUE(alternarPeloLeitor(b));
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(escolhas, QStringList { QStringLiteral("b") }) << "a screen reader's toggle sends no click";
    clicar(a);
    EXPECT_EQ(escolhas, (QStringList { QStringLiteral("b"), QStringLiteral("a") })) << "once, not twice";
    // The option is already checked, so nothing toggles this time. A report tied only to the
    // change of state would miss this click.
    clicar(a);
    EXPECT_EQ(escolhas, (QStringList { QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a") }))
        << "a click on the chosen option chooses it again";
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Space);
    EXPECT_EQ(escolhas.size(), 4);
    {
        // Only b is silenced. Unchecking a, which follows from b being checked, still sends a's
        // signal, and losing the selection must not count as choosing a.
        const QSignalBlocker bloqueio(b);
        b->setChecked(true);
    }
    EXPECT_EQ(escolhas.size(), 4) << "a selection made from code with its signals blocked";
}

// ---- buttons read by what they show ----

TEST(Botoes, NomeLidoSegueALegenda)
{
    QWidget janela;
    QPushButton *b = NovoBotao(&janela, QStringLiteral("cmdok"), QStringLiteral("Adicionar compromisso"));
    EXPECT_EQ(nomeLido(b), QStringLiteral("Adicionar compromisso"));
    b->setText(QStringLiteral("&Editar compromisso"));
    // The name read aloud follows the new caption, without the ampersand that only marks the
    // shortcut letter.
    EXPECT_EQ(nomeLido(b), QStringLiteral("Editar compromisso"));
}

} // namespace
