// The users window: users added, changed and removed by codigo, passwords kept as Argon2id hashes
// and never shown again, at least one user kept; and the login switch, in the window and the menu.
#include "apoio.h"

#include "support/acessivel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

using namespace plataforma;
using namespace nucleo;
using namespace teste;
using namespace administracao;

namespace {

const QString NomeExistente
    = QStringLiteral("O nome de usuário digitado já existe, por favor selecione outro nome de usuário!");
const QString Vazios = QStringLiteral("O campo nome de usuário e senha não podem estar vazios!");
const QString Proibidos = QStringLiteral("Os seguintes caractes não são permitidos: '=%-#;");
const QString Ultimo = QStringLiteral("Não é possível remover este usuário, o sistema não pode ficar sem usuários!");

// Drives the users window through its controls and then reads the login tables directly, so that a
// test compares what the window shows with what was really stored.
class Usuarios : public Administracao
{
protected:
    frmgerenciarlogin *abrir()
    {
        abrirPrograma();
        item("mnuconflogin")->trigger();
        return forms::carregado<frmgerenciarlogin>();
    }

    // Clears the box first, because the typed keys would otherwise join the text left by an
    // earlier step. An empty text therefore just leaves the box empty.
    static void escrever(QLineEdit *caixa, const QString &texto)
    {
        caixa->clear();
        teclar(caixa, texto);
    }

    // Checks no outcome itself, so the same steps serve both the accepted users and the refused
    // ones. The test looks at the messages, the list and the table afterwards.
    void adicionar(frmgerenciarlogin *j, const QString &nome, const QString &senha)
    {
        escrever(j->txtusuario, nome);
        escrever(j->txtsenha, senha);
        clicar(j->cmdadicionar);
    }
    // Clicks the name in the list.
    static void escolher(frmgerenciarlogin *j, const QString &nome) { teste::escolher(j->lstusuarios, nome); }
    static QStringList listados(frmgerenciarlogin *j)
    {
        QStringList r;
        for (int i = 0; i < j->lstusuarios->count(); ++i)
            r << j->lstusuarios->item(i)->text();
        return r;
    }
    // name -> stored password text
    static QList<QPair<QString, QString>> gravados()
    {
        QList<QPair<QString, QString>> r;
        // The order by codigo lets a test pick a row by position: with ana stored before mariana,
        // index 1 is mariana even after she is renamed.
        auto c = BancoAberto().consulta(QStringLiteral("SELECT nome, senha FROM login ORDER BY codigo"));
        while (c.proxima())
            r << qMakePair(c.texto(0), c.texto(1));
        return r;
    }
    // The switch is compared as text: "1" when a login is required, "0" when it is not.
    static QString exigirLogin()
    {
        return BancoAberto().escalar(QStringLiteral("SELECT exigirlogin FROM login_inicia")).toString();
    }
};

TEST_F(Usuarios, AdicionaComHashArgon2idEEsvaziaAsCaixas)
{
    frmgerenciarlogin *j = abrir();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerenciador de Login"));
    EXPECT_FALSE(j->cdmatualizar->isEnabled());
    adicionar(j, QStringLiteral("João Ávila"), QStringLiteral("s3nh@ forte"));
    // A successful addition shows no message. If one does appear, its text is printed with the
    // failure.
    EXPECT_TRUE(respondedor.caixas.empty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(listados(j), QStringList { QStringLiteral("João Ávila") });
    EXPECT_TRUE(j->txtusuario->text().isEmpty());
    EXPECT_TRUE(j->txtsenha->text().isEmpty());
    EXPECT_FALSE(j->cdmatualizar->isEnabled());
    const auto g = gravados();
    ASSERT_EQ(g.size(), 1);
    // The prefix names the hash scheme inside the stored text. The next check makes sure that no
    // readable piece of the password is kept beside it.
    EXPECT_TRUE(g[0].second.startsWith(QStringLiteral("$argon2id$"))) << g[0].second.toStdString();
    EXPECT_FALSE(g[0].second.contains(QStringLiteral("s3nh@")));
    // Names match without regard to case, accented letters included, while the password must match
    // exactly: the same user in the right case with "S3NH@ FORTE" is not found.
    EXPECT_TRUE(ProcurarUsuario(BancoAberto(), QStringLiteral("JOÃO ÁVILA"), QStringLiteral("s3nh@ forte")));
    EXPECT_FALSE(ProcurarUsuario(BancoAberto(), QStringLiteral("João Ávila"), QStringLiteral("S3NH@ FORTE")));
}

TEST_F(Usuarios, SenhaGuardadaEmTextoNuncaEntra)
{
    // The row is inserted by hand, which skips the hashing done by GravarUsuario and leaves a
    // plain password in the column. Even the exact same text must not open it.
    BancoAberto().executar(QStringLiteral("INSERT INTO login (nome, senha) VALUES ('admin', 'segredo')"));
    EXPECT_FALSE(ProcurarUsuario(BancoAberto(), QStringLiteral("admin"), QStringLiteral("segredo")));
    EXPECT_FALSE(ProcurarUsuario(BancoAberto(), QStringLiteral("admin"), QString()));
    // Nor through the lock screen.
    abrirPrograma();
    item("mnubloquearsoft")->trigger();
    auto *b = forms::carregado<frmloginsoft>();
    ASSERT_NE(b, nullptr);
    b->txtusuario->setText(QStringLiteral("admin"));
    b->txtsenha->setText(QStringLiteral("segredo"));
    clicar(b->cmdentrar);
    // The lock window has to stay up and still report itself locked; the message alone would not
    // prove that entry was denied.
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->bloqueado());
    EXPECT_EQ(textos(),
        QStringList { QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!") });
}

// One refused pair and its message. The texts are plain UTF-8 literals, turned into QString with
// fromUtf8 when the test runs.
struct CasoRecusado
{
    const char *nome;
    const char *senha;
    const char *mensagem;
};

// Joins the window helpers of Usuarios with a parameter, so each refused pair runs as a test of
// its own.
class Recusados : public Usuarios, public ::testing::WithParamInterface<CasoRecusado>
{
};

TEST_P(Recusados, NadaEGravadoEAsCaixasFicam)
{
    frmgerenciarlogin *j = abrir();
    adicionar(j, QString::fromUtf8(GetParam().nome), QString::fromUtf8(GetParam().senha));
    // The whole list is compared, so exactly one message may appear for each refusal.
    EXPECT_EQ(textos(), QStringList { QString::fromUtf8(GetParam().mensagem) });
    EXPECT_TRUE(gravados().isEmpty());
    // Both boxes keep what was typed, so the user can correct it without starting over. A
    // successful addition empties them instead.
    EXPECT_EQ(j->txtusuario->text(), QString::fromUtf8(GetParam().nome));
    EXPECT_EQ(j->txtsenha->text(), QString::fromUtf8(GetParam().senha));
}

// Both fields are covered: either one may be empty, and a forbidden character is refused in the
// name (D'Ávila, ma*ria) as well as in the password (50%, a;b).
const CasoRecusado CasosRecusados[] = {
    { "maria", "", "O campo nome de usuário e senha não podem estar vazios!" },
    { "", "senha", "O campo nome de usuário e senha não podem estar vazios!" },
    { "D'Ávila", "senha", "Os seguintes caractes não são permitidos: '=%-#;" },
    { "maria", "50%", "Os seguintes caractes não são permitidos: '=%-#;" },
    { "ma*ria", "senha", "Os seguintes caractes não são permitidos: '=%-#;" },
    { "maria", "a;b", "Os seguintes caractes não são permitidos: '=%-#;" },
};

// The test names are built from the name and password together, because "maria" and "senha" each
// occur in several cases and test names must be unique within a suite.
INSTANTIATE_TEST_SUITE_P(Casos, Recusados, ::testing::ValuesIn(CasosRecusados),
    [](const auto &info) { return nomeCaso(info.param.nome, info.param.senha); });

struct CasoRepetido
{
    const char *existente;
    const char *novo;
};

class Repetidos : public Usuarios, public ::testing::WithParamInterface<CasoRepetido>
{
};

TEST_P(Repetidos, MesmoNomeEmOutraCaixaERecusado)
{
    frmgerenciarlogin *j = abrir();
    adicionar(j, QString::fromUtf8(GetParam().existente), QStringLiteral("um"));
    adicionar(j, QString::fromUtf8(GetParam().novo), QStringLiteral("dois"));
    // Two additions but one message: the first passed in silence and the second was refused. The
    // assertion also guards the reads of element 0 below.
    ASSERT_EQ(textos(), QStringList { NomeExistente });
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(listados(j), QStringList { QString::fromUtf8(GetParam().existente) });
    EXPECT_EQ(j->txtusuario->text(), QString::fromUtf8(GetParam().novo));
}

// The pairs go from an identical name to one differing in ASCII case, then to accented letters.
// "ágata" against "ÁGATA" passes only if the comparison folds case beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Casos, Repetidos,
    ::testing::Values(CasoRepetido { "maria", "maria" }, CasoRepetido { "maria", "MARIA" },
        CasoRepetido { "ágata", "ÁGATA" }, CasoRepetido { "Conceição", "CONCEIÇÃO" }),
    [](const auto &info) { return nomeCaso(info.param.existente, info.param.novo); });

TEST_F(Usuarios, ClicarNoNomeCarregaPeloCodigoSemASenha)
{
    // "ana" is also contained in "mariana", so picking one of them must not touch the other.
    GravarUsuario(BancoAberto(), QStringLiteral("ana"), QStringLiteral("velha"));
    // The codigo is kept to prove later that the change updated this same row.
    const qint64 codigo = GravarUsuario(BancoAberto(), QStringLiteral("mariana"), QStringLiteral("x"));
    frmgerenciarlogin *j = abrir();
    EXPECT_EQ(listados(j), (QStringList { "ana", "mariana" }));
    escolher(j, QStringLiteral("mariana"));
    EXPECT_EQ(j->txtcodigo->text(), QString::number(codigo));
    EXPECT_EQ(j->txtusuario->text(), QStringLiteral("mariana"));
    EXPECT_TRUE(j->txtsenha->text().isEmpty()) << "a password is never loaded back";
    EXPECT_TRUE(j->cdmatualizar->isEnabled());

    // A change needs the password anew, and writes a new hash into that row only.
    clicar(j->cdmatualizar);
    EXPECT_EQ(textos(), QStringList { Vazios });
    escrever(j->txtusuario, QStringLiteral("Mariana Souza"));
    escrever(j->txtsenha, QStringLiteral("nova"));
    clicar(j->cdmatualizar);
    // Messages pile up across the steps of the test, so from here on only the last one is
    // compared.
    EXPECT_EQ(textos().last(), QStringLiteral("Dados atualizados com sucesso!"));
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Login"));
    // The lookup returns the codigo from before the change, so the row was updated in place and
    // not replaced by a new one. The old password "x" no longer works, and ana keeps hers.
    EXPECT_EQ(ProcurarUsuario(BancoAberto(), QStringLiteral("mariana souza"), QStringLiteral("nova")), codigo);
    EXPECT_FALSE(ProcurarUsuario(BancoAberto(), QStringLiteral("Mariana Souza"), QStringLiteral("x")));
    EXPECT_TRUE(ProcurarUsuario(BancoAberto(), QStringLiteral("ana"), QStringLiteral("velha")));

    // Renaming onto another user's name is refused.
    escrever(j->txtusuario, QStringLiteral("ANA"));
    // Filling in the password again leaves the duplicate name as the only reason for a refusal.
    escrever(j->txtsenha, QStringLiteral("nova"));
    clicar(j->cdmatualizar);
    EXPECT_EQ(textos().last(), NomeExistente);
    // A duplicate found while changing a user carries the critical icon; while adding one, it
    // carries the exclamation icon.
    EXPECT_EQ(respondedor.caixas.back().icone, dlg::Icone::Critico);
    EXPECT_EQ(gravados()[1].first, QStringLiteral("Mariana Souza"));
}

TEST_F(Usuarios, RemoverOUltimoUsuarioERecusado)
{
    GravarUsuario(BancoAberto(), QStringLiteral("ana"), QStringLiteral("1"));
    GravarUsuario(BancoAberto(), QStringLiteral("bia"), QStringLiteral("2"));
    frmgerenciarlogin *j = abrir();

    // No name selected: nothing is asked and nothing removed.
    clicar(j->cdmremover);
    EXPECT_TRUE(respondedor.caixas.empty());

    escolher(j, QStringLiteral("bia"));
    // Queues a No for the next question only. The second removal below finds no queued answer and
    // gets the responder's Yes.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicar(j->cdmremover);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // The question names the selected user, which shows that the removal is aimed at the chosen
    // row.
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("tem certeza que deseja remover bia e todos os seus produtos do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    EXPECT_EQ(gravados().size(), 2);

    escolher(j, QStringLiteral("bia"));
    clicar(j->cdmremover); // answered Yes
    EXPECT_EQ(listados(j), QStringList { QStringLiteral("ana") });
    EXPECT_EQ(gravados().size(), 1);
    // The removed user was the selected one, so the update button must be disabled again: there is
    // no longer a codigo for it to change.
    EXPECT_FALSE(j->cdmatualizar->isEnabled());

    // Forgets the earlier questions, so that the next comparison sees the refusal alone. With one
    // user left, no confirmation is asked before it.
    respondedor.caixas.clear();
    escolher(j, QStringLiteral("ana"));
    clicar(j->cdmremover);
    EXPECT_EQ(textos(), QStringList { Ultimo });
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_EQ(gravados().size(), 1);
}

// Another copy of the program removed a user after this window listed both: the list is stale,
// the file still refuses to lose its last user.
TEST_F(Usuarios, ORemoverConfereNoBancoQueSobraUmUsuario)
{
    GravarUsuario(BancoAberto(), QStringLiteral("ana"), QStringLiteral("1"));
    const qint64 bia = GravarUsuario(BancoAberto(), QStringLiteral("bia"), QStringLiteral("2"));
    frmgerenciarlogin *j = abrir();
    // Deleted behind the open window, whose list still holds two names. A check that counted the
    // list would let ana go; only a count in the database refuses.
    BancoAberto().executar(QStringLiteral("DELETE FROM login WHERE codigo = ?"), { bia });
    escolher(j, QStringLiteral("ana"));
    clicar(j->cdmremover);
    EXPECT_EQ(textos().last(), Ultimo);
    EXPECT_EQ(gravados().size(), 1);
    // The refusal also refreshes the list, so bia disappears from it although the window did not
    // remove her.
    EXPECT_EQ(listados(j), QStringList { QStringLiteral("ana") });
}

TEST_F(Usuarios, InterruptorDoLoginNaJanelaENoMenu)
{
    frmgerenciarlogin *j = abrir();
    EXPECT_FALSE(j->chkusuario->isChecked());
    clicar(j->chkusuario);
    // The click is stored at once, with no save button to press.
    EXPECT_EQ(exigirLogin(), QStringLiteral("1"));
    clicar(j->chkusuario);
    EXPECT_EQ(exigirLogin(), QStringLiteral("0"));

    QAction *menu = item("mnulogininiciar");
    // The menu must start unchecked, in step with the "0" just written by the box, or the toggles
    // below would run in reverse.
    ASSERT_FALSE(menu->isChecked());
    menu->trigger();
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(exigirLogin(), QStringLiteral("1"));
    menu->trigger();
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(exigirLogin(), QStringLiteral("0"));

    // Opened with the switch on, the box shows it.
    forms::descarregar(j);
    // The value is changed while the window is unloaded, so the checked box can only come from
    // what the new load reads.
    BancoAberto().executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = '1'"));
    item("mnuconflogin")->trigger();
    EXPECT_TRUE(forms::carregado<frmgerenciarlogin>()->chkusuario->isChecked());
    EXPECT_TRUE(respondedor.caixas.empty());
}

} // namespace

namespace {

// A file whose switch row went missing: the switch writes the row; the box and the menu never show
// a state that was not stored.
TEST_F(Usuarios, InterruptorSemLinhaGravaALinha)
{
    frmgerenciarlogin *j = abrir();
    // The row went missing while the program ran (a start without it waits at the login window).
    BancoAberto().executar(QStringLiteral("DELETE FROM login_inicia"));
    EXPECT_FALSE(j->chkusuario->isChecked());
    clicar(j->chkusuario);
    // An update alone would change nothing in an empty table. One row must exist afterwards, which
    // also rules out a duplicate.
    EXPECT_EQ(BancoAberto().contar(QStringLiteral("SELECT * FROM login_inicia")), 1);
    EXPECT_EQ(exigirLogin(), QStringLiteral("1"));
    EXPECT_EQ(LerInicioLogin(BancoAberto()), InicioLogin::Exigido);

    // The row is removed again so that the menu item has to write it by itself. It must end
    // checked with "1" stored, even though the box had already turned the switch on.
    BancoAberto().executar(QStringLiteral("DELETE FROM login_inicia"));
    QAction *menu = item("mnulogininiciar");
    menu->trigger();
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(BancoAberto().contar(QStringLiteral("SELECT * FROM login_inicia")), 1);
    EXPECT_EQ(exigirLogin(), QStringLiteral("1"));
    EXPECT_TRUE(respondedor.caixas.empty()) << textos().join(u'\n').toStdString();
}

// A screen reader ticks the box without a click: the switch is written all the same.
TEST_F(Usuarios, InterruptorPeloLeitorDeTela)
{
    frmgerenciarlogin *j = abrir();
    // Toggles through the accessibility interface, with no mouse event sent. A switch stored only
    // by a click handler would leave the box checked and the table unchanged.
    ASSERT_TRUE(alternarPeloLeitor(j->chkusuario));
    EXPECT_TRUE(j->chkusuario->isChecked());
    EXPECT_EQ(exigirLogin(), QStringLiteral("1"));
    ASSERT_TRUE(alternarPeloLeitor(j->chkusuario));
    EXPECT_EQ(exigirLogin(), QStringLiteral("0"));
}

// A name given through the accessibility interface never meets the box's filter: the store cleans
// it. Blanks around a name make no second user.
TEST_F(Usuarios, NomePeloLeitorDeTelaGuardadoLimpo)
{
    frmgerenciarlogin *j = abrir();
    // The stored name must become "Admin Silva": the outer blanks go, the control characters 0x01
    // and 0x1B and the direction mark U+202E are dropped from within the word, and the tab turns
    // into one space.
    definirPeloLeitor(j->txtusuario,
        QStringLiteral("  Ad") + QChar(0x01) + QStringLiteral("m") + QChar(0x1B) + QStringLiteral("in") + QChar(0x202E)
            + QStringLiteral("\tSilva "));
    // Makes sure the unclean text really reached the box; otherwise the test would pass without
    // the store having cleaned anything.
    ASSERT_TRUE(j->txtusuario->text().contains(QChar(0x1B))) << "the box took the text as given";
    definirPeloLeitor(j->txtsenha, QStringLiteral("abc123"));
    ASSERT_TRUE(pressionarPeloLeitor(j->cmdadicionar));
    EXPECT_TRUE(respondedor.caixas.empty()) << textos().join(u'\n').toStdString();
    ASSERT_EQ(gravados().size(), 1);
    EXPECT_EQ(gravados()[0].first, QStringLiteral("Admin Silva"));
    EXPECT_EQ(listados(j), QStringList { QStringLiteral("Admin Silva") });
    EXPECT_TRUE(ProcurarUsuario(BancoAberto(), QStringLiteral("Admin Silva"), QStringLiteral("abc123")));
    EXPECT_TRUE(ProcurarUsuario(BancoAberto(), QStringLiteral("Admin Silva "), QStringLiteral("abc123")))
        << "the name typed as it was typed when it was made";

    // The trailing blank is cleaned away before the names are compared, so this is the same user
    // again and not a second one.
    adicionar(j, QStringLiteral("Admin Silva "), QStringLiteral("xyz789"));
    EXPECT_EQ(textos(), QStringList { NomeExistente });
    // Nothing is left of this name once it is cleaned, so it must count as empty. Testing the raw
    // text for emptiness would let a nameless user in.
    definirPeloLeitor(j->txtusuario, QStringLiteral(" \t") + QChar(0x202E));
    definirPeloLeitor(j->txtsenha, QStringLiteral("xyz789"));
    ASSERT_TRUE(pressionarPeloLeitor(j->cmdadicionar));
    EXPECT_EQ(textos().last(), Vazios);
    EXPECT_EQ(gravados().size(), 1);

    // A change is cleaned the same way.
    escolher(j, QStringLiteral("Admin Silva"));
    // The line break, two characters long, becomes a single space and the trailing 0x7F is
    // dropped, which gives "Admin Souza".
    definirPeloLeitor(j->txtusuario, QStringLiteral("Admin\r\nSouza") + QChar(0x7F));
    definirPeloLeitor(j->txtsenha, QStringLiteral("abc123"));
    ASSERT_TRUE(pressionarPeloLeitor(j->cdmatualizar));
    EXPECT_EQ(gravados()[0].first, QStringLiteral("Admin Souza"));
}

// A user name pasted from another program with a NUL in it is the same name without it.
TEST_F(Usuarios, NomeColadoComNulEOMesmoNome)
{
    frmgerenciarlogin *j = abrir();
    ASSERT_NE(j, nullptr);
    // The box takes the focus first, since the paste below is sent as a key press and not as a
    // direct change of text.
    j->txtusuario->setFocus();
    // The clipboard holds four characters, the last one a NUL. QString compares by length too, so
    // the checks against "Ana" fail if the NUL is kept.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ana") + QChar(0));
    QTest::keyClick(j->txtusuario, Qt::Key_V, Qt::ControlModifier);
    escrever(j->txtsenha, QStringLiteral("abc123"));
    clicar(j->cmdadicionar);
    EXPECT_EQ(listados(j), QStringList { QStringLiteral("Ana") });
    ASSERT_EQ(gravados().size(), 1);
    EXPECT_EQ(gravados()[0].first, QStringLiteral("Ana"));

    // The clean name is typed this time. Had the first one been stored with its NUL, the two would
    // differ and a user who looks the same would be added.
    adicionar(j, QStringLiteral("Ana"), QStringLiteral("xyz789"));
    EXPECT_EQ(textos(), QStringList { NomeExistente });
    EXPECT_EQ(gravados().size(), 1);
}

} // namespace
