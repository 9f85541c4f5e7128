// The due-date alert mails sent by the main window's load: which entries they carry, and when
// none go.
#include "email/apoio.h"
#include "support/dados.h"

#include "app/frmalerta.h"
#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "email/alertas.h"
#include "platform/forms.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QDir>
#include <functional>

using namespace correio;
using namespace plataforma;

namespace teste {

// Checks the mails sent as the main window loads, by reading what the fake transport recorded. The
// fixture prepares a database, turns the alert switches on and stores a mail account; a test then
// records its entries and changes settings, and only after that calls iniciar(), since the load
// acts on what is stored at that moment. iniciar() also waits for the sending worker, so the
// recorded messages can be read without a lock afterwards. The table of cases at the end reuses
// the same fixture for situations in which no mail may go.
class AlertasEmail : public Email
{
protected:
    void SetUp() override
    {
        Email::SetUp();
        criarBanco();
        exibicao(QStringLiteral("AlertasMail"), QStringLiteral("1"));
        exibicao(QStringLiteral("AlertasPagar"), QStringLiteral("1"));
        exibicao(QStringLiteral("AlertasReceber"), QStringLiteral("1"));
        // The alert window is not shown: the mails alone.
        cfg::gravar(
            QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("0"));
        cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-email"), QStringLiteral("alerta@exemplo.com.br"));
        cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-servidor"), QStringLiteral("smtp.exemplo.com.br"));
    }
    // Writes to the section spelled with accents. "AlertasVencimento" is kept under the spelling
    // without them, so it is written directly and not through here.
    static void exibicao(const QString &chave, const QString &valor)
    {
        cfg::gravar(QStringLiteral("Configurações\\exibicao"), chave, valor);
    }
    static void vence(nucleo::TipoConta tipo, const char *dia, const char *documento)
    {
        Dados(*nucleo::ConexaoBanco).conta(tipo).vencimento(dia).documento(documento).gravar();
    }
    // The load only starts the sends; without concluirEnvios() the assertions would race with the
    // worker.
    void iniciar()
    {
        forms::form<aplicacao::frmprincipal>();
        concluirEnvios();
    }
    // Finds each known document by its text at the end of a table cell. The result follows the
    // order of this list, not that of the report's rows, and a name missing from the list is never
    // reported, so a test with a new document name must add it here.
    static QStringList documentos(const QByteArray &html)
    {
        QStringList r;
        for (const char *d : { "ontem", "hoje", "limite", "depois", "recebe" })
            if (html.contains(QByteArray(d) + "&nbsp;</td>"))
                r << QString::fromLatin1(d);
        return r;
    }
};

TEST_F(AlertasEmail, CadaMailLevaOsVencimentosDoPeriodo)
{
    // "AlertasDias" 3: from today, 14/12, to 17/12, both included.
    vence(nucleo::TipoConta::Pagar, "2026/12/13", "ontem");
    vence(nucleo::TipoConta::Pagar, "2026/12/14", "hoje");
    vence(nucleo::TipoConta::Pagar, "2026/12/17", "limite");
    vence(nucleo::TipoConta::Pagar, "2026/12/18", "depois");
    vence(nucleo::TipoConta::Receber, "2026/12/16", "recebe");
    iniciar();

    // Stops the test before the indexing below could run past the end. The expenses mail is
    // expected first, then the income one.
    ASSERT_EQ(transporte->envios.size(), 2u);
    const MimeLido pagar = lerMime(transporte->envios[0].mime);
    const MimeLido receber = lerMime(transporte->envios[1].mime);
    EXPECT_EQ(pagar.cabecalhos.value("subject"), QByteArray("Alertas de vencimentos de despesas"));
    EXPECT_EQ(receber.cabecalhos.value("subject"), QByteArray("Alertas de vencimentos de receitas"));
    // The configured account is both sender and recipient. User and password stay empty because
    // the fixture stores neither.
    for (const Envio &e : transporte->envios) {
        EXPECT_EQ(e.remetente, QStringLiteral("alerta@exemplo.com.br"));
        EXPECT_EQ(e.destinatario, QStringLiteral("alerta@exemplo.com.br"));
        EXPECT_EQ(e.servidor.host, QStringLiteral("smtp.exemplo.com.br"));
        EXPECT_TRUE(e.usuario.isEmpty());
        EXPECT_TRUE(e.senha.isEmpty());
    }
    // The letter carries the current date written out, so this text holds only while the test's
    // day is 14/12/2026, a Monday.
    EXPECT_EQ(pagar.html,
        QStringLiteral("O relatório com todas as despesas que estão vencendo no período informado, encontram-se em "
                       "anexo.<hr><br> Gerado dia: segunda-feira, 14 de dezembro de 2026<br><br> Quillon<br> "
                       "</font></p>"));
    EXPECT_TRUE(receber.html.startsWith(QStringLiteral("O relatório com todas as receitas")));
    ASSERT_EQ(pagar.anexos.size(), 1u);
    ASSERT_EQ(receber.anexos.size(), 1u);
    EXPECT_EQ(pagar.anexos[0].disposicao, QByteArray("attachment; filename=\"AlertaPagar.html\""));
    EXPECT_EQ(receber.anexos[0].disposicao, QByteArray("attachment; filename=\"AlertaReceber.html\""));
    // Of the four expenses, the 13th is a day too early and the 18th a day too late (14 + 3 = 17);
    // the 14th and the 17th are the two ends of the period.
    EXPECT_EQ(documentos(pagar.anexos[0].dados), (QStringList { QStringLiteral("hoje"), QStringLiteral("limite") }));
    EXPECT_EQ(documentos(receber.anexos[0].dados), QStringList { QStringLiteral("recebe") });
    EXPECT_TRUE(pagar.anexos[0].dados.startsWith("<meta charset=\"utf-8\">\r\n<table"));
    EXPECT_TRUE(pagar.anexos[0].dados.contains("</table>"));

    // Nothing shown, nothing left behind.
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(forms::carregado<aplicacao::frmalerta>(), nullptr);
    // The pattern covers the attachments' names, AlertaPagar.html and AlertaReceber.html, so a
    // report left in the data folder would show up here.
    EXPECT_TRUE(QDir(sistema::pastaDados()).entryList({ QStringLiteral("Alerta*") }).isEmpty());
}

// No entry is recorded. The expenses mail still goes, with an attachment of zero bytes: not even
// the charset line or an empty table. Income is switched off, hence a single mail.
TEST_F(AlertasEmail, NadaVencendoAindaEnviaComListaVazia)
{
    exibicao(QStringLiteral("AlertasReceber"), QStringLiteral("0"));
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("1"));
    iniciar();
    ASSERT_EQ(transporte->envios.size(), 1u);
    const MimeLido m = lerMime(transporte->envios[0].mime);
    EXPECT_EQ(m.cabecalhos.value("subject"), QByteArray("Alertas de vencimentos de despesas"));
    ASSERT_EQ(m.anexos.size(), 1u);
    EXPECT_TRUE(m.anexos[0].dados.isEmpty());
}

struct CasoSemMail
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *nome;
    // Runs in the test's body, after SetUp() and before the load, so it can override the fixture's
    // settings and use the open database.
    std::function<void()> preparar;
};

class AlertasSemMail : public AlertasEmail, public ::testing::WithParamInterface<CasoSemMail>
{
};

// With the fixture's settings and this entry due today, mails would go; the case's own change is
// all that holds them back.
TEST_P(AlertasSemMail, NenhumMailNenhumaMensagem)
{
    vence(nucleo::TipoConta::Pagar, "2026/12/14", "hoje");
    GetParam().preparar();
    iniciar();
    EXPECT_TRUE(transporte->envios.empty());
}

INSTANTIATE_TEST_SUITE_P(Tabela, AlertasSemMail,
    ::testing::Values(CasoSemMail { "desligados",
                          [] {
                              // Both books stay on: this switch alone must stop the mails.
                              cfg::gravar(QStringLiteral("Configurações\\exibicao"), QStringLiteral("AlertasMail"),
                                  QStringLiteral("0"));
                          } },
        CasoSemMail { "nenhum_livro",
            [] {
                // The reverse of the case above: mailing stays on, but neither book is selected.
                cfg::gravar(
                    QStringLiteral("Configurações\\exibicao"), QStringLiteral("AlertasPagar"), QStringLiteral("0"));
                cfg::gravar(
                    QStringLiteral("Configurações\\exibicao"), QStringLiteral("AlertasReceber"), QStringLiteral("0"));
            } },
        CasoSemMail { "conta_nunca_gravada",
            [] {
                cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-email"), QString());
                cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-servidor"), QString());
            } },
        CasoSemMail { "conta_de_exemplo",
            [] {
                // The server stays filled in, so the sample address by itself must be enough to
                // send nothing.
                cfg::gravar(
                    cfg::Configuracoes, QStringLiteral("Conf-email"), QStringLiteral("seuemail@provedor.com.br"));
            } },
        CasoSemMail { "endereco_com_quebra",
            [] {
                // Written into a message header, the line break would end the address and begin a
                // Bcc header with another recipient.
                cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-email"),
                    QStringLiteral("a@exemplo.com.br\r\nBcc: b@x.com"));
            } },
        // A check that could not read the books mails nothing: empty lists are not "nothing due".
        CasoSemMail { "leitura_falhou", [] { nucleo::ConexaoBanco->executar(QStringLiteral("DROP TABLE receber")); } }),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace teste
