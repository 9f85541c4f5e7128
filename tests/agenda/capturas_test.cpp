// Pictures of the agenda's windows for a person to look at: written only when QUILLON_CAPTURAS
// names a folder.
#include "apoio.h"

#include "platform/combo.h"
#include "platform/datebox.h"

#include <QDir>
#include <QRadioButton>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace agenda;
using namespace teste;

namespace {

// Fills the agenda's windows with sample data and saves what they look like, as PNG pictures from
// gravar and as the text, HTML and PDF files that the windows write themselves. Both tests open a
// window, fill it and then take its picture, so each opening must come before the carregado call
// that fetches the window. The file names and answers for an export are queued in respondedor
// before it runs. Apart from the saving of the pictures, nothing is asserted: no calculated value
// is checked here.
class Capturas : public Agenda
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so with the variable unset the base SetUp and the
        // test body do not run and no folder is made.
        pasta = qEnvironmentVariable("QUILLON_CAPTURAS");
        if (pasta.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS not set";
        Agenda::SetUp();
        QDir().mkpath(pasta);
    }
    void gravar(QWidget *w, const char *nome)
    {
        // Pending layout and paint events run first, so the picture shows the window as last
        // changed. The assertion returns from this helper only: after a failed save the test goes
        // on to the next picture.
        QApplication::processEvents();
        ASSERT_TRUE(w->grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")));
    }
    QString pasta;
};

TEST_F(Capturas, JanelasDaAgenda)
{
    compromisso("2026/12/14", "09:00", "Dentista", "Centro", "Levar exames");
    compromisso("2026/12/14", "15:30", "Reunião com o contador", "Escritório");
    compromisso("2026/12/31", "23:00", "Réveillon", "Praia");
    compromisso("2026/12/01", "08:00", "Pagar aluguel", "Banco");
    frmcompromisso *j = abrirLista();
    gravar(j, "frmcompromisso");
    clicarLinha(j->lstcompromisso, 1);
    clicarBarra(j->tbrbarra, "editar");
    gravar(forms::carregado<frmcadcompromisso>(), "frmcadcompromisso");
    // What the list window writes.
    respondedor.arquivos = { pasta + QStringLiteral("/lista.txt"), pasta + QStringLiteral("/lista.html") };
    // Names and answers stand in the order of the calls below, text before HTML.
    respondedor.respostas = { dlg::Resposta::Nao, dlg::Resposta::Nao };
    j->txt();
    j->HTML();
    sistema::definirSaidaPdf(pasta + QStringLiteral("/lista.pdf"));
    j->Imprimir();

    MostrarListagem(Listagem::DoMes);
    frmretcompromisso *r = forms::carregado<frmretcompromisso>();
    gravar(r, "frmretcompromisso");
    respondedor.arquivos = { pasta + QStringLiteral("/listagem.txt"), pasta + QStringLiteral("/listagem.html") };
    respondedor.respostas = { dlg::Resposta::Nao, dlg::Resposta::Nao };
    r->txt();
    r->HTML();
    sistema::definirSaidaPdf(pasta + QStringLiteral("/listagem.pdf"));
    r->Imprimir();

    AbrirOrdemServico();
    frmordemserv *o = forms::carregado<frmordemserv>();
    o->txtempresa->setText(QStringLiteral("Oficina Boa"));
    o->txtendereco->setText(QStringLiteral("Rua A, 10"));
    o->txttel->setText(QStringLiteral("(19) 3333-4444"));
    o->txtcliente->setText(QStringLiteral("Ana Souza"));
    // Amounts are given in ten-thousandths: 12345000 is 1.234,50 and 1000000 is 100,00.
    o->adicionarProduto({ QStringLiteral("Placa-mãe"), QStringLiteral("Asus"), QStringLiteral("B450"),
        QStringLiteral("SN123"), QStringLiteral("Troca"), Dinheiro::deDezMilesimos(12345000) });
    o->adicionarServico(
        { QStringLiteral("Montagem"), QStringLiteral("Montagem e testes"), Dinheiro::deDezMilesimos(1000000) });
    gravar(o, "frmordemserv");
    // The picture before this one takes whichever tab the window was left on; this one fixes the
    // first.
    o->XTab1->setCurrentIndex(0);
    gravar(o, "frmordemserv_produtos");
    clicar(o->cmdadpro);
    gravar(forms::carregado<frmcadprodorc>(), "frmcadprodorc");
    clicar(o->cmdadserv);
    gravar(forms::carregado<frmcadservord>(), "frmcadservord");
    // The path is set anew before each Imprimir, so that every window prints to its own file.
    sistema::definirSaidaPdf(pasta + QStringLiteral("/ordem.pdf"));
    o->Imprimir();
}

TEST_F(Capturas, Calculadoras)
{
    AbrirJurosDesconto();
    frmjurosdesconto *j = forms::carregado<frmjurosdesconto>();
    escolher(j->cbotipo, QStringLiteral("Desconto"));
    digitar(j->txttotal, QStringLiteral("1.234,56"));
    digitar(j->txtporcentagem, QStringLiteral("10"));
    clicar(j->cmdcalcular);
    gravar(j, "frmjurosdesconto");

    AbrirJurosParcelado();
    frmjurosparcelado *p = forms::carregado<frmjurosparcelado>();
    digitar(p->txtvalor, QStringLiteral("1000"));
    digitar(p->txtparcelas, QStringLiteral("3"));
    digitar(p->txtdias, QStringLiteral("30"));
    digitar(p->txtjurosmes, QStringLiteral("2"));
    clicar(p->optmes);
    digitar(p->txtdata->editor(), QStringLiteral("10/01/2024"));
    clicar(p->cmdcalcular);
    gravar(p, "frmjurosparcelado");

    AbrirCalendario();
    gravar(forms::carregado<frmcalendario>(), "frmcalendario");
}

} // namespace
