// The e-mail window's report page and the two account windows, driven as their user drives them;
// what would reach the server is read back from the transport.
#include "email/apoio.h"
#include "support/acessivel.h"
#include "support/dados.h"
#include "support/fila.h"
#include "support/gestos.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "email/cofre.h"
#include "email/frmconfloginemail.h"
#include "email/frmconfmail.h"
#include "email/frmenviando.h"
#include "email/frmviaemail.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTest>

using namespace correio;
using namespace plataforma;

namespace teste {

namespace {

const QString Secao = QStringLiteral("Configurações");
// Opens the failure box. The reason given by the transport follows it after a blank line, and the
// whole text is compared letter by letter, so this must stay identical to the program's sentence.
const QString Falhou
    = QStringLiteral("Não foi possível enviaro e-mail verifique se os dados foram digitados corretamente!");
const QString Regua = QString(75, QLatin1Char('-'));

// A key that was never stored reads as "(nada)", so a comparison tells a missing key from one
// stored as an empty text.
QString ler(const char *chave)
{
    return cfg::ler(Secao, QString::fromLatin1(chave), QStringLiteral("(nada)"));
}

} // namespace

// Adds a database to the e-mail fixture, since the report and statistics pages read their rows
// from it. The window is no longer loaded once a send has ended, so tests look at its widgets
// before that.
class RelatorioEmail : public Email
{
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base set-up has to be called by hand or
        // it would not run at all.
        Email::SetUp();
        criarBanco();
    }
    // Opens the page by its command name rather than by building the window, so the command's
    // wiring is tested too. The result is null when no window was loaded.
    frmviaemail *abrir()
    {
        EXPECT_TRUE(nucleo::ExecutarComando(QStringLiteral("mnuretviaemail")));
        QApplication::processEvents();
        return forms::carregado<frmviaemail>();
    }
    // The page filled as a user fills it, with a login kept.
    frmviaemail *abrirPreenchida()
    {
        // Login in the settings, password in the keyring: a report sent from this page has to
        // fetch one from each place. Filling the three text boxes is then enough for "Enviar" to
        // pass its checks.
        cfg::gravar(Secao, QStringLiteral("email-login"), QStringLiteral("ana"));
        cofre->senhas[QStringLiteral("email-senha")] = QStringLiteral("s3gredo");
        frmviaemail *w = abrir();
        preencher(w->txtnome, QStringLiteral("Ana"));
        preencher(w->txtemail, QStringLiteral("ana@exemplo.com.br"));
        preencher(w->txtservidor, QStringLiteral("smtp.exemplo.com.br"));
        return w;
    }
    QString ultimaCaixa() const { return respondedor.caixas.empty() ? QString() : respondedor.caixas.back().texto; }
};

// The whole way of one report: rows in the database, filter, sending window, letter, attachment,
// closing box and stored settings. Three rows go in, two pending and one concluded; with the
// pending filter the attachment must hold the first and third, and "NF 2" must not appear.
TEST_F(RelatorioEmail, RelatorioChegaComCartaEAnexo)
{
    Dados(*nucleo::ConexaoBanco).pagar().valor("1.234,50").gravar();
    Dados(*nucleo::ConexaoBanco).pagar().estatus("Concluído").documento("NF 2").gravar();
    Dados(*nucleo::ConexaoBanco)
        .receber()
        .contraparte("Bruno")
        .data("2026/12/02")
        .vencimento("2026/12/22")
        .valor("50,00")
        .informacoes("entrega\nparcial")
        .gravar();
    frmviaemail *w = abrirPreenchida();
    marcar(w->optpendentesret);
    // The semaphore starts with no permits, so the transport holds the send until release() below.
    // Without it the send could end before the sending window is looked at.
    QSemaphore portao;
    transporte->portao = &portao;
    clicar(w->cmdenviarret);
    // While the server takes its time the program goes on: the e-mail window is hidden and the
    // sending window shows.
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    frmenviando *enviando = forms::carregado<frmenviando>();
    ASSERT_NE(enviando, nullptr);
    EXPECT_TRUE(enviando->isVisible());
    EXPECT_EQ(enviando->windowTitle(), QStringLiteral("Relatório via e-mail"));
    // No result may be told while the server has not answered.
    EXPECT_TRUE(respondedor.caixas.empty());
    portao.release();
    concluirEnvios();

    ASSERT_EQ(transporte->envios.size(), 1u);
    const Envio &e = transporte->envios[0];
    EXPECT_EQ(e.servidor.host, QStringLiteral("smtp.exemplo.com.br"));
    // No port was typed after the host, and 0 stands for that.
    EXPECT_EQ(e.servidor.porta, 0);
    EXPECT_EQ(e.usuario, QStringLiteral("ana"));
    EXPECT_EQ(e.senha, QStringLiteral("s3gredo"));
    EXPECT_EQ(e.remetente, QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(e.destinatario, QStringLiteral("ana@exemplo.com.br"));
    const MimeLido m = lerMime(e.mime);
    // lerMime returns headers undecoded. The subject has no accent, so it travels as plain text
    // and can be compared directly.
    EXPECT_EQ(m.cabecalhos.value("subject"), QByteArray("Relatorio do Quillon"));
    EXPECT_EQ(m.cabecalhos.value("from"), QByteArray("<ana@exemplo.com.br>"));
    // The date line is a fixed Monday, so the test depends on the program's clock being set to 14
    // December 2026. Both books are listed because their boxes start ticked; the filter line comes
    // from optpendentesret.
    EXPECT_EQ(m.html,
        QStringLiteral("<p><font face='Verdana' style='font-size: 11pt'><b>Relatório enviado por e-mail</b><br><br>"
                       "<b>Filtrados por estatus:</b> Somente contas Pendentes<br><br>"
                       "> Dados incluídos:<br><br>Contas a pagar<br>Contas a receber<br><br><br><hr>"
                       "<b>Olá </b>Ana,<br><br>Segue em anexo o relatório que foi enviado pelo senhor através do "
                       "software Quillon.<br><br> Obrigado por utilizar nossos softwares!<br><br>"
                       "<hr><br> Gerado dia: segunda-feira, 14 de dezembro de 2026<br><br> Quillon<br> "));
    ASSERT_EQ(m.anexos.size(), 1u);
    EXPECT_EQ(m.anexos[0].tipo, QByteArray("text/plain; charset=UTF-8"));
    // The accented name is written as percent-encoded UTF-8: "ó" is the bytes C3 B3 and the space
    // is 20.
    EXPECT_EQ(m.anexos[0].disposicao, QByteArray("attachment; filename*=UTF-8''relat%C3%B3rio%20via-email.txt"));
    // Only pending rows, grouped by book, payables first. The label of the other party changes
    // with the book, "Fornecedor" or "Cliente", and the lone line feed stored in
    // "entrega\nparcial" comes out as CR LF. Fields not set through Dados show that helper's
    // defaults, such as "NF 1" and "Escritório".
    EXPECT_EQ(QString::fromUtf8(m.anexos[0].dados),
        QStringLiteral("Relatório enviado por e-mail\r\n\r\n- Contas a pagar:\r\n\r\n") + Regua
            + QStringLiteral("\r\nData: 2026/12/01\r\nDescrição: Escritório\r\nDocumento: NF 1\r\n"
                             "Fornecedor: Papelaria Central\r\nVencimento: 2026/12/20\r\nValor: R$ 1.234,50\r\n"
                             "Estatus: Pendente\r\nForma de pagamento: Dinheiro\r\nInformações: \r\n\r\n"
                             "- Contas a receber:\r\n\r\n")
            + Regua
            + QStringLiteral("\r\nData: 2026/12/02\r\nDescrição: Escritório\r\nDocumento: NF 1\r\n"
                             "Cliente: Bruno\r\nVencimento: 2026/12/22\r\nValor: R$ 50,00\r\n"
                             "Estatus: Pendente\r\nForma de pagamento: Dinheiro\r\nInformações: entrega\r\nparcial\r\n"
                             "\r\nGerado dia: segunda-feira, 14 de dezembro de 2026\r\n\r\nQuillon\r\n\r\n"));

    EXPECT_EQ(ultimaCaixa(), QStringLiteral("O e-mail foi enviado com sucesso para o endereço especificado!"));
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Via e-mail"));
    EXPECT_EQ(forms::carregado<frmviaemail>(), nullptr);
    EXPECT_EQ(forms::carregado<frmenviando>(), nullptr);
    EXPECT_EQ(ler("email-nome"), QStringLiteral("Ana"));
    EXPECT_EQ(ler("email-email"), QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(ler("email-servidor"), QStringLiteral("smtp.exemplo.com.br"));
    EXPECT_EQ(ler("email-tiporet"), QStringLiteral("Pendentes"));
    // The password never reaches the settings file.
    EXPECT_FALSE(cfg::existe(Secao, QStringLiteral("email-senha")));
}

// "Contas a receber" ticked off and "Enviar" clicked again by a user quick with the mouse, their
// clicks queued before the report is read: they wait until it is read and sent, so that one e-mail
// goes with every part its letter lists, never a second one started halfway through the read.
TEST_F(RelatorioEmail, CliquesDuranteALeituraEsperamPeloEnvio)
{
    // One row in each book, so a report read after the untick would lack "NF R".
    Dados(*nucleo::ConexaoBanco).pagar().documento("NF P").gravar();
    Dados(*nucleo::ConexaoBanco).receber().documento("NF R").gravar();
    frmviaemail *w = abrirPreenchida();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    std::vector<bool> lendo; // at each press on "Enviar", whether the report was being read
    // Listens to pressed because it comes with the mouse press itself, before clicked can start a
    // send. frmcarregando is loaded while the report is read, so finding it means that a press got
    // in during the read.
    QObject::connect(w->cmdenviarret, &QPushButton::pressed, w,
        [&] { lendo.push_back(forms::carregado<nucleo::frmcarregando>() != nullptr); });
    // The order matters: these two wait in the event queue, and the click on "Enviar" below starts
    // the read with them still pending. The first of them would untick "Contas a receber".
    enfileirarClique(w->chkreceber, w->chkreceber->rect().center());
    enfileirarClique(w->cmdenviarret, w->cmdenviarret->rect().center());
    clicar(w->cmdenviarret);
    QApplication::processEvents();
    // Two entries are expected, one for each click on "Enviar". A click thrown away would leave
    // one entry, and a click let in during the read would show as true.
    EXPECT_EQ(lendo, (std::vector<bool> { false, false })) << "a click was taken while the report was read";
    concluirEnvios();
    ASSERT_EQ(transporte->envios.size(), 1u);
    const MimeLido m = lerMime(transporte->envios[0].mime);
    // The letter still lists "Contas a receber" although that box was clicked: the click arrived
    // after the choices had been read.
    EXPECT_TRUE(m.html.contains(QStringLiteral("> Dados incluídos:<br><br>Contas a pagar<br>Contas a receber<br>")))
        << m.html.toStdString();
    ASSERT_EQ(m.anexos.size(), 1u);
    const QString anexo = QString::fromUtf8(m.anexos[0].dados);
    EXPECT_TRUE(anexo.contains(QStringLiteral("- Contas a pagar:\r\n")));
    EXPECT_TRUE(anexo.contains(QStringLiteral("Documento: NF P\r\n")));
    EXPECT_TRUE(anexo.contains(QStringLiteral("- Contas a receber:\r\n")));
    EXPECT_TRUE(anexo.contains(QStringLiteral("Documento: NF R\r\n"))) << anexo.toStdString();
    EXPECT_EQ(ultimaCaixa(), QStringLiteral("O e-mail foi enviado com sucesso para o endereço especificado!"));
}

// Each row but one breaks the filter in one way: 2026/11/30 is before the period, 2026/12/10 is
// pending, 2026/12/15 is after it. What remains is 2026/12/01, which shows that the first day
// counts and that the status is compared without regard to case, since it is stored as
// "concluído".
TEST_F(RelatorioEmail, FiltroDeDatasEEstatusEscolheAsLinhas)
{
    Dados d(*nucleo::ConexaoBanco);
    d.pagar().estatus("Concluído").data("2026/11/30").documento("fora antes").gravar();
    d.pagar().estatus("concluído").data("2026/12/01").documento("dentro").gravar();
    d.pagar().estatus("Pendente").data("2026/12/10").documento("pendente").gravar();
    d.pagar().estatus("Concluído").data("2026/12/15").documento("fora depois").gravar();
    frmviaemail *w = abrirPreenchida();
    // The box starts ticked, so this click clears it; the 0 read from "email-receber" below
    // confirms it.
    marcar(w->chkreceber); // payables only
    // Has to come before the dates: their boxes are disabled while this one is clear.
    marcar(w->chkpordata);
    preencher(w->cboinicioret->editor(), QStringLiteral("01/12/2026"));
    preencher(w->cbofinalret->editor(), QStringLiteral("14/12/2026"));
    marcar(w->optconcluidosret);
    clicar(w->cmdenviarret);
    concluirEnvios();
    ASSERT_EQ(transporte->envios.size(), 1u);
    const MimeLido m = lerMime(transporte->envios[0].mime);
    EXPECT_TRUE(m.html.contains(QStringLiteral("<b>Filtrados entre as datas:</b> 01/12/2026 e 14/12/2026<br><br>"
                                               "<b>Filtrados por estatus:</b> Somente contas Concluídas<br><br>"
                                               "> Dados incluídos:<br><br>Contas a pagar<br><br><br><hr>")))
        << m.html.toStdString();
    ASSERT_EQ(m.anexos.size(), 1u);
    const QString anexo = QString::fromUtf8(m.anexos[0].dados);
    EXPECT_EQ(anexo.count(QStringLiteral("Documento: ")), 1) << anexo.toStdString();
    EXPECT_TRUE(anexo.contains(QStringLiteral("Documento: dentro\r\n")));
    EXPECT_FALSE(anexo.contains(QStringLiteral("- Contas a receber:")));
    EXPECT_EQ(ler("email-receber"), QStringLiteral("0"));
    EXPECT_EQ(ler("email-entredatas"), QStringLiteral("1"));
}

TEST_F(RelatorioEmail, FalhaDoEnvioEDitaENaoSucesso)
{
    // The transport refuses with this text, which has to reach the user behind the general
    // sentence.
    transporte->resposta = { false, QStringLiteral("A conexão com o servidor de e-mail foi interrompida.") };
    frmviaemail *w = abrirPreenchida();
    clicar(w->cmdenviarret);
    concluirEnvios();
    ASSERT_EQ(transporte->envios.size(), 1u);
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_EQ(ultimaCaixa(), Falhou + QStringLiteral("\n\nA conexão com o servidor de e-mail foi interrompida."));
    EXPECT_EQ(respondedor.caixas.back().icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Erro"));
    // Looks at each box, not just the last, since a success told before the failure would go
    // unseen otherwise.
    for (const auto &c : respondedor.caixas)
        EXPECT_FALSE(c.texto.contains(QStringLiteral("sucesso"))) << c.texto.toStdString();
    EXPECT_EQ(forms::carregado<frmenviando>(), nullptr);
    EXPECT_EQ(forms::carregado<frmviaemail>(), nullptr);
}

// Values refused before anything connects: the window stays open, nothing is saved.
struct CasoRecusa
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *nome;
    const char *email;
    const char *servidor;
    const char *mensagem;
};

// Takes its parameter through WithParamInterface because RelatorioEmail is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class Recusas : public RelatorioEmail, public ::testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(Recusas, NadaConectaENadaSeGrava)
{
    // The values as a settings file could hold them: a text set by the program keeps even line
    // breaks, which typing never lets in.
    cfg::gravar(Secao, QStringLiteral("email-email"), QString::fromUtf8(GetParam().email));
    cfg::gravar(Secao, QStringLiteral("email-servidor"), QString::fromUtf8(GetParam().servidor));
    // The name is filled in as well, so the refusal can only come from the value under test, not
    // from an empty box.
    cfg::gravar(Secao, QStringLiteral("email-nome"), QStringLiteral("Ana"));
    // abrir() and not abrirPreenchida(), which would type over the stored values.
    frmviaemail *w = abrir();
    clicar(w->cmdenviarret);
    concluirEnvios();
    EXPECT_TRUE(transporte->envios.empty());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(ultimaCaixa(), QString::fromUtf8(GetParam().mensagem));
    // The same window, still loaded and shown, so that the user can correct the value in it.
    EXPECT_EQ(forms::carregado<frmviaemail>(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ler("email-email"), QString::fromUtf8(GetParam().email));
}

INSTANTIATE_TEST_SUITE_P(Tabela, Recusas,
    ::testing::Values(CasoRecusa { "injecao_no_endereco", "ana@exemplo.com.br\r\nBcc: outro@x.com",
                          "smtp.exemplo.com.br", "O e-mail digitado não é válido!" },
        CasoRecusa { "dois_destinatarios", "ana@exemplo.com.br>, <outro@x.com", "smtp.exemplo.com.br",
            "O e-mail digitado não é válido!" },
        CasoRecusa { "injecao_no_servidor", "ana@exemplo.com.br", "smtp.exemplo.com.br\r\nRCPT TO:<x@y.com>",
            "O servidor de e-mail digitado não é válido!" },
        CasoRecusa { "servidor_com_branco", "ana@exemplo.com.br", "smtp exemplo.com.br",
            "O servidor de e-mail digitado não é válido!" },
        CasoRecusa { "endereco_de_exemplo", "seuemail@provedor.com.br", "smtp.exemplo.com.br",
            "O e-mail ainda é o exemplo (seuemail@provedor.com.br): digite o seu endereço." },
        CasoRecusa { "servidor_de_exemplo", "ana@exemplo.com.br", "smtp.provedor.com.br",
            "O servidor de e-mail ainda é o exemplo (smtp.provedor.com.br): digite o servidor do seu provedor." }),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(RelatorioEmail, CamposEmBrancoEDatasVazias)
{
    frmviaemail *w = abrir();
    preencher(w->txtnome, QString());
    // Spaces alone count as an empty box.
    preencher(w->txtemail, QStringLiteral("   "));
    preencher(w->txtservidor, QString());
    clicar(w->cmdenviarret);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // All the empty boxes are told in one message, server first. The two spaces before "devem"
    // belong to the expected text.
    EXPECT_EQ(ultimaCaixa(), QStringLiteral("Os campos Servidor Seu Nome Seu E-mail  devem ser preenchidos."));
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Erro"));

    // Filter by dates with a date missing: the date message comes first.
    marcar(w->chkpordata);
    // The other boxes are still blank, so two refusals apply at once and the date message must
    // win. Only the final date is cleared: one missing date is enough.
    preencher(w->cbofinalret->editor(), QString());
    clicar(w->cmdenviarret);
    EXPECT_EQ(ultimaCaixa(), QStringLiteral("A data inicial e a data final devem ser preenchidas!"));
    concluirEnvios();
    EXPECT_TRUE(transporte->envios.empty());
    EXPECT_FALSE(cfg::existe(Secao, QStringLiteral("email-nome")));
}

TEST_F(RelatorioEmail, SemChaveiroNaoEnviaComLogin)
{
    // The login is kept but its password cannot be read. The program must stop and say so instead
    // of sending without a password; the text in brackets in the message is the keyring's reason.
    cofre->disponivel = false;
    frmviaemail *w = abrirPreenchida();
    clicar(w->cmdenviarret);
    concluirEnvios();
    EXPECT_TRUE(transporte->envios.empty());
    EXPECT_EQ(ultimaCaixa(),
        QStringLiteral("A senha do e-mail não pode ser lida: o chaveiro do sistema não está disponível (nenhum "
                       "serviço de chaveiro)."));
}

TEST_F(RelatorioEmail, ConsultaQueFalhaNaoEnviaDadosParciais)
{
    Dados(*nucleo::ConexaoBanco).pagar().gravar();
    // The payables have a row and the receivables' table is gone, so the read gets through the
    // first book and fails at the second. Half a report must not be sent as if it were whole.
    nucleo::ConexaoBanco->executar(QStringLiteral("DROP TABLE receber"));
    frmviaemail *w = abrirPreenchida();
    clicar(w->cmdenviarret);
    concluirEnvios();
    EXPECT_TRUE(transporte->envios.empty());
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_TRUE(ultimaCaixa().startsWith(QStringLiteral("Ocorreu o seguinte erro: "))) << ultimaCaixa().toStdString();
    EXPECT_EQ(forms::carregado<frmenviando>(), nullptr);
}

// Three choices are stored and the others left out, so the page must combine stored values with
// its defaults: "Contas a receber" has no key and opens ticked, and the address and server show
// their examples.
TEST_F(RelatorioEmail, PaginaAbreComAsEscolhasGuardadas)
{
    cfg::gravar(Secao, QStringLiteral("email-pagar"), QStringLiteral("0"));
    cfg::gravar(Secao, QStringLiteral("email-entredatas"), QStringLiteral("1"));
    cfg::gravar(Secao, QStringLiteral("email-tiporet"), QStringLiteral("Concluidos"));
    frmviaemail *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Enviar relatório via e-mail"));
    EXPECT_FALSE(w->chkpagar->isChecked());
    EXPECT_TRUE(w->chkreceber->isChecked());
    EXPECT_TRUE(w->chkpordata->isChecked());
    EXPECT_TRUE(w->cboinicioret->isEnabled());
    EXPECT_TRUE(w->optconcluidosret->isChecked());
    EXPECT_EQ(w->txtemail->text(), QStringLiteral("seuemail@provedor.com.br"));
    EXPECT_EQ(w->txtservidor->text(), QStringLiteral("smtp.provedor.com.br"));
    marcar(w->chkpordata);
    EXPECT_FALSE(w->cboinicioret->isEnabled());
    // Stored by the click itself, with no e-mail sent.
    EXPECT_EQ(ler("email-entredatas"), QStringLiteral("0"));
    clicar(w->cmdaviso);
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Aviso"));
    clicar(w->cmdlogin1);
    EXPECT_NE(forms::carregado<frmconfloginemail>(), nullptr);
}

// A screen reader's toggle, with no click, is stored as a click would be.
TEST_F(RelatorioEmail, EscolhasFeitasPeloLeitorSaoGuardadas)
{
    frmviaemail *w = abrir();
    ASSERT_NE(w, nullptr);
    // The box changes state without a mouse event, so both the storing and the enabling of the
    // dates must hang on the state change.
    ASSERT_TRUE(alternarPeloLeitor(w->chkpagar));
    EXPECT_EQ(ler("email-pagar"), QStringLiteral("0"));
    ASSERT_TRUE(alternarPeloLeitor(w->chkpordata));
    EXPECT_EQ(ler("email-entredatas"), QStringLiteral("1"));
    EXPECT_TRUE(w->cboinicioret->isEnabled());
}

// ---- the statistics page ----

TEST_F(RelatorioEmail, EstatisticasContamCadaLivroNoPeriodo)
{
    // Within 01/12 to 14/12 the payables are 10,00 and 5,25 pending, 20,00 concluded and 7,00
    // cancelled: 4 entries, 15,25 pending, 42,25 in all. The cancelled one has no line of its own
    // but counts in the number of entries and in the total. The 999,00 falls on the day before.
    // "PENDENTE" and the entry of the 14th show that case is ignored and that the last day counts.
    Dados d(*nucleo::ConexaoBanco);
    d.pagar().estatus("Pendente").valor("10,00").gravar();
    d.pagar().estatus("PENDENTE").valor("5,25").data("2026/12/14").gravar();
    d.pagar().estatus("Concluído").valor("20,00").gravar();
    d.pagar().estatus("Cancelado").valor("7,00").gravar();
    d.pagar().estatus("Concluído").valor("999,00").data("2026/11/30").gravar(); // before the period
    d.receber().estatus("concluído").valor("100,00").gravar();
    cfg::gravar(Secao, QStringLiteral("email-login"), QStringLiteral("ana"));
    cofre->senhas[QStringLiteral("email-senha")] = QStringLiteral("s3gredo");
    // The same window class serves both pages; this call shows the statistics one, with
    // picestatisticas visible and picret hidden.
    AbrirEstatisticasViaEmail();
    auto *w = forms::carregado<frmviaemail>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Enviar estatísticas via e-mail"));
    EXPECT_TRUE(w->picestatisticas->isVisible());
    EXPECT_FALSE(w->picret->isVisible());
    preencher(w->txtnome2, QStringLiteral("Ana"));
    preencher(w->txtemail2, QStringLiteral("ana@exemplo.com.br"));
    preencher(w->txtservidor2, QStringLiteral("smtp.exemplo.com.br:465"));
    marcar(w->chkpordatasest);
    preencher(w->cbodata1est->editor(), QStringLiteral("01/12/2026"));
    preencher(w->cbodata2est->editor(), QStringLiteral("14/12/2026"));
    clicar(w->cmdenviar2);
    concluirEnvios();

    ASSERT_EQ(transporte->envios.size(), 1u);
    // The port comes out of the typed server, while the settings keep the text as typed, port
    // included.
    EXPECT_EQ(transporte->envios[0].servidor.porta, 465);
    const MimeLido m = lerMime(transporte->envios[0].mime);
    EXPECT_EQ(m.cabecalhos.value("subject"), QByteArray("Estatisticas do Quillon"));
    EXPECT_TRUE(m.anexos.empty());
    EXPECT_EQ(m.html,
        QStringLiteral("<p><font face='Verdana' style='font-size: 11pt'><b>Estatística enviada por e-mail</b><br><br>"
                       "Filtrados entre as datas: 01/12/2026 e 14/12/2026<br><br>"
                       "> Dados incluídos:<br><br>Contas a pagar<br>Contas a receber<br><br><br><hr>"
                       "<b>Olá </b>Ana,<br><br>Segue abaixo as estatísticas enviadas por você:<br><br>"
                       "> Contas a pagar<br><br>"
                       "<b>Total de contas cadastradas:</b> 4 cadastros<br><br>"
                       "<b>Total de contas pendentes cadastradas:</b> 2 cadastros<br><br>"
                       "<b>Valor total de contas pendentes:</b> 15,25<br><br>"
                       "<b>Total de contas concluídas cadastradas:</b> 1 cadastros<br><br>"
                       "<b>Valor total de contas concluidas:</b> 20,00<br><br>"
                       "<b>Total geral:</b> 42,25<br><br><hr>"
                       "> Contas a receber<br><br>"
                       "<b>Total de contas cadastradas:</b> 1 cadastros<br><br>"
                       "<b>Total de contas pendentes cadastradas:</b> 0 cadastros<br><br>"
                       "<b>Valor total de contas pendentes:</b> 0,00<br><br>"
                       "<b>Total de contas concluídas cadastradas:</b> 1 cadastros<br><br>"
                       "<b>Valor total de contas concluidas:</b> 100,00<br><br>"
                       "<b>Total geral:</b> 100,00<br><br><hr>"
                       "<hr><br> Gerado dia: segunda-feira, 14 de dezembro de 2026<br><br> Quillon<br> </font></p>"));
    EXPECT_EQ(ultimaCaixa(), QStringLiteral("O e-mail foi enviado com sucesso para o endereço especificado!"));
    EXPECT_EQ(ler("email-servidor"), QStringLiteral("smtp.exemplo.com.br:465"));
    // This page keeps its date choice under a key of its own, apart from the report's
    // "email-entredatas", while the server goes to the shared "email-servidor".
    EXPECT_EQ(ler("email-entredatas2"), QStringLiteral("1"));
}

TEST_F(RelatorioEmail, EstatisticasSemLivrosENomeComMarcacao)
{
    // With both books off the send still goes ahead; the list and the sections of the letter are
    // just empty.
    cfg::gravar(Secao, QStringLiteral("email-pagar2"), QStringLiteral("0"));
    cfg::gravar(Secao, QStringLiteral("email-receber2"), QStringLiteral("0"));
    AbrirEstatisticasViaEmail();
    auto *w = forms::carregado<frmviaemail>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->chkpagarest->isChecked());
    EXPECT_FALSE(w->cbodata1est->isEnabled());
    preencher(w->txtnome2, QStringLiteral("<b>Ana</b>"));
    preencher(w->txtemail2, QStringLiteral("ana@exemplo.com.br"));
    preencher(w->txtservidor2, QStringLiteral("smtp.exemplo.com.br"));
    clicar(w->cmdenviar2);
    concluirEnvios();
    ASSERT_EQ(transporte->envios.size(), 1u);
    const MimeLido m = lerMime(transporte->envios[0].mime);
    // No section; a typed name is shown as text, never read as markup.
    EXPECT_TRUE(
        m.html.contains(QStringLiteral("> Dados incluídos:<br><br><br><br><hr><b>Olá </b>&lt;b&gt;Ana&lt;/b&gt;,")))
        << m.html.toStdString();
    EXPECT_FALSE(m.html.contains(QStringLiteral("> Contas a")));
    // No login kept: nothing to log in with.
    EXPECT_TRUE(transporte->envios[0].usuario.isEmpty());
}

// ---- the account windows ----

class ContasEmail : public Email
{
};

// Leaving the address box works out the server from the address, and saving checks it. The test
// takes three addresses through this: one whose server is no host name, an empty one, and a good
// one.
TEST_F(ContasEmail, ServidorDeAlertaSaiDoEndereco)
{
    AbrirConfiguracaoEmail();
    auto *w = forms::carregado<frmconfmail>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configurar e-mail"));
    EXPECT_EQ(w->txtnome->text(), QStringLiteral("Seu nome"));
    EXPECT_EQ(w->txtemail->text(), QStringLiteral("seuemail@provedor.com.br"));
    EXPECT_EQ(w->txtservidor->text(), QStringLiteral("provedor.com.br"));
    // Tab moves the focus only in the active window, and it is leaving the box that fills in the
    // server.
    QApplication::setActiveWindow(w);
    preencher(w->txtemail, QStringLiteral("ana@a@b.com"));
    tab(w->txtemail);
    EXPECT_EQ(w->txtservidor->text(), QStringLiteral("smtp.a@b.com"));
    // Saving a server that is no host name is refused.
    clicar(w->cmdenviar);
    EXPECT_EQ(forms::carregado<frmconfmail>(), w);
    EXPECT_FALSE(cfg::existe(Secao, QStringLiteral("Conf-servidor")));

    preencher(w->txtemail, QString());
    tab(w->txtemail);
    EXPECT_EQ(respondedor.caixas.back().texto, QStringLiteral("O e-mail digitado não é válido!"));
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Info"));
    // An empty address is told but does not overwrite the server worked out before.
    EXPECT_EQ(w->txtservidor->text(), QStringLiteral("smtp.a@b.com"));

    preencher(w->txtnome, QStringLiteral("Ana"));
    preencher(w->txtemail, QStringLiteral("ana@exemplo.com.br"));
    tab(w->txtemail);
    EXPECT_EQ(w->txtservidor->text(), QStringLiteral("smtp.exemplo.com.br"));
    clicar(w->cmdenviar);
    EXPECT_EQ(forms::carregado<frmconfmail>(), nullptr);
    EXPECT_EQ(ler("Conf-nome"), QStringLiteral("Ana"));
    EXPECT_EQ(ler("Conf-email"), QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(ler("Conf-servidor"), QStringLiteral("smtp.exemplo.com.br"));
}

TEST_F(ContasEmail, SenhaVaiParaOChaveiroNuncaParaOArquivo)
{
    cofre->senhas[QStringLiteral("email-senha")] = QStringLiteral("antiga");
    auto *w = forms::mostrar<frmconfloginemail>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configuração de dados de login - email"));
    EXPECT_EQ(w->txtsenha->text(), QStringLiteral("antiga"));
    EXPECT_EQ(w->txtsenha->echoMode(), QLineEdit::Password);
    preencher(w->txtnome, QStringLiteral("ana"));
    preencher(w->txtsenha, QStringLiteral("nova senha"));
    clicar(w->cmdsalvar);
    EXPECT_EQ(forms::carregado<frmconfloginemail>(), nullptr);
    EXPECT_EQ(cofre->senhas.value(QStringLiteral("email-senha")), QStringLiteral("nova senha"));
    EXPECT_EQ(ler("email-login"), QStringLiteral("ana"));
    EXPECT_FALSE(cfg::existe(Secao, QStringLiteral("email-senha")));

    // An empty password takes the kept one away.
    w = forms::mostrar<frmconfloginemail>();
    // Here the box had been filled from the keyring, so clearing it is the user's choice. A locked
    // keyring also leaves it empty, and the next test shows that this must not delete anything.
    preencher(w->txtsenha, QString());
    clicar(w->cmdsalvar);
    EXPECT_FALSE(cofre->senhas.contains(QStringLiteral("email-senha")));
}

// A keyring left locked: the box shows why it is empty, and saving the user name leaves the kept
// password where it is.
TEST_F(ContasEmail, ChaveiroBloqueadoNaoApagaASenhaGuardada)
{
    cofre->senhas[QStringLiteral("email-senha")] = QStringLiteral("s3gredo");
    cofre->bloqueado = true;
    auto *w = forms::mostrar<frmconfloginemail>();
    EXPECT_TRUE(w->txtsenha->text().isEmpty());
    EXPECT_EQ(w->txtsenha->placeholderText(), QStringLiteral("chaveiro do sistema bloqueado"));
    preencher(w->txtnome, QStringLiteral("ana"));
    clicar(w->cmdsalvar);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(forms::carregado<frmconfloginemail>(), nullptr);
    // The password box was empty because the password could not be read, not because the user
    // cleared it.
    EXPECT_EQ(cofre->senhas.value(QStringLiteral("email-senha")), QStringLiteral("s3gredo"));
    EXPECT_EQ(ler("email-login"), QStringLiteral("ana"));
}

TEST_F(ContasEmail, SemChaveiroASenhaNaoEGuardadaEmLugarNenhum)
{
    cofre->disponivel = false;
    auto *w = forms::mostrar<frmconfloginemail>();
    preencher(w->txtnome, QStringLiteral("ana"));
    preencher(w->txtsenha, QStringLiteral("segredo"));
    clicar(w->cmdsalvar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("A senha não pode ser guardada: o chaveiro do sistema não está disponível (nenhum serviço de "
                       "chaveiro). A senha não foi gravada."));
    // The window stays open with what was typed, since nothing has been stored.
    EXPECT_EQ(forms::carregado<frmconfloginemail>(), w);
    EXPECT_FALSE(cfg::existe(Secao, QStringLiteral("email-senha")));
    // A password that could not be kept holds the login back too.
    EXPECT_FALSE(cfg::existe(Secao, QStringLiteral("email-login")));
}

} // namespace teste
