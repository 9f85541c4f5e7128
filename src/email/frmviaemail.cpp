/*
 * Builds a window with a report page and a statistics page and carries either one to an outgoing
 * mail. Opening a page fills it from the stored settings, and its send button runs conferir, reads
 * the books, composes the letter and ends in enviar, which hides the window and starts SMTP. Both
 * pages share the SMTP object: conferir writes its server, addresses and login, and the caller
 * then adds subject, body and attachments, so conferir has to succeed first. The outcome comes
 * back later as one of three signals, handled by aoEnviado, aoFalhar and aoCancelar, which decide
 * whether the page is unloaded or shown again.
 */
#include "email/frmviaemail.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "email/cofre.h"
#include "email/contas.h"
#include "email/foco.h"
#include "email/frmconfloginemail.h"
#include "email/frmenviando.h"
#include "email/lojaemail.h"
#include "email/smtp.h"
#include "output/exportacao.h"
#include "platform/campos.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/laco.h"
#include "platform/opcoes.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace correio {

namespace {

constexpr int MaximoCampo = 255;
const QString TituloErro = QStringLiteral("Erro");
const QString MensagemDatas = QStringLiteral("A data inicial e a data final devem ser preenchidas!");

// The stored form of a tick box. mostrarEscolha takes the number 1 as ticked, so the two must
// change together.
QString umZero(bool marcado)
{
    return marcado ? QStringLiteral("1") : QStringLiteral("0");
}

void exclamar(const QString &texto, const QString &titulo = TituloErro)
{
    dlg::MsgBox(texto, dlg::Icone::Exclamacao, dlg::Botoes::Ok, titulo);
}

QLabel *titulo(QWidget *pai, const QString &texto)
{
    QLabel *l = NovoRotulo(pai, {}, texto);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    return l;
}

} // namespace

// What conferir hands to a send once the checks pass. The password is copied here as well as into
// SMTP; this copy lasts until the send method returns, while enviar clears the other.
struct frmviaemail::Conta
{
    QString endereco; // trimmed
    QString servidor; // trimmed
    QString usuario;
    QString senha;
    // Stays as it is when the date filter is off, so the readers are given a period in both cases
    // and need no separate branch.
    nucleo::Periodo periodo = nucleo::Periodo::todos();
};

// The stack must exist before the two montar methods run, because each page is created as its
// child and added to it. The same goes for SMTP and the three connections below: its signals are
// the one way a send reports its end to this window.
frmviaemail::frmviaemail(QWidget *parent)
    : Janela<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmviaemail"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Via e-mail"));
    if (AplicarFundo(this))
        setAutoFillBackground(true);
    SMTP = new EnviadorSmtp(this);
    SMTP->setObjectName(QStringLiteral("SMTP"));

    paginas = new QStackedWidget(this);
    montarRelatorio();
    montarEstatisticas();
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(paginas);

    connect(SMTP, &EnviadorSmtp::enviado, this, &frmviaemail::aoEnviado);
    connect(SMTP, &EnviadorSmtp::falhou, this, &frmviaemail::aoFalhar);
    connect(SMTP, &EnviadorSmtp::cancelado, this, &frmviaemail::aoCancelar);
    resize(560, 520);
    // Fixes the window at the 560 by 520 just set; the user cannot stretch it.
    setFixedSize(size());
}

namespace {

QLineEdit *caixaTexto(QWidget *pagina, const char *nome)
{
    auto *e = new QLineEdit(pagina);
    e->setObjectName(QString::fromLatin1(nome));
    LimitarTexto(e, MaximoCampo);
    ColorirNoFoco(e, QColor(0xFF, 0xFF, 0xC0), Qt::white);
    return e;
}

QCheckBox *marca(QWidget *pagina, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pagina);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Both date boxes of a page stand behind the single visible label "Entre:", so the accessible name
// is what tells a screen reader which is the start and which the end. They begin at today, and the
// abrir methods do not touch them: unlike the other choices, dates are not kept in the settings.
CaixaData *caixaData(QWidget *pagina, const char *nome, const QString &leitura)
{
    auto *d = new CaixaData(pagina);
    d->setObjectName(QString::fromLatin1(nome));
    d->definirData(sistema::hoje());
    d->editor()->setAccessibleName(leitura);
    return d;
}

// "Seus dados": name, address, server and the login button; then the captions above the choices.
void dadosDaPagina(QWidget *pagina, QVBoxLayout *l, const QString &tituloPagina, QLineEdit *nome, QLineEdit *email,
    QLineEdit *servidor, QPushButton *login)
{
    l->addWidget(titulo(pagina, tituloPagina));
    l->addWidget(NovoRotulo(pagina, {}, QStringLiteral("Seus dados")));
    FormularioRotulado dados(pagina);
    dados.linha(QStringLiteral("Seu Nome:"), nome);
    dados.linha(QStringLiteral("Seu e-mail:"), email);
    // The login button shares the server's row, since the login belongs to that server.
    dados.linha(QStringLiteral("Servidor de e-mail:"), servidor, login);
    l->addLayout(dados.grade());
    l->addWidget(NovoRotulo(pagina, {}, QStringLiteral("Configurações:")));
    l->addWidget(NovoRotulo(pagina, {}, QStringLiteral("Dados a serem enviado:")));
}

QHBoxLayout *linhaDatas(QWidget *pagina, QCheckBox *porData, CaixaData *inicio, CaixaData *fim)
{
    auto *datas = new QHBoxLayout;
    datas->addWidget(porData);
    datas->addWidget(NovoRotulo(pagina, {}, QStringLiteral("Entre:")));
    datas->addWidget(inicio);
    datas->addWidget(fim);
    datas->addStretch(1);
    return datas;
}

} // namespace

// Works in three steps: create the controls, lay them out, connect them. The connections come
// last, so nothing done while building the page can write a setting.
void frmviaemail::montarRelatorio()
{
    picret = new QWidget(paginas);
    picret->setObjectName(QStringLiteral("picret"));
    txtnome = caixaTexto(picret, "txtnome");
    txtemail = caixaTexto(picret, "txtemail");
    txtservidor = caixaTexto(picret, "txtservidor");
    cmdlogin1 = NovoBotao(picret, QStringLiteral("cmdlogin1"), QStringLiteral("Configurar login"));
    chkpagar = marca(picret, "chkpagar", QStringLiteral("Incluír contas a pagar - despesas"));
    chkreceber = marca(picret, "chkreceber", QStringLiteral("Incluír contas a receber - receitas"));
    chkpordata = marca(picret, "chkpordata", QStringLiteral("Filtrar por datas"));
    cboinicioret = caixaData(picret, "cboinicioret", QStringLiteral("Data inicial"));
    cbofinalret = caixaData(picret, "cbofinalret", QStringLiteral("Data final"));
    // The three options share picret as parent, and Qt makes radio buttons with the same parent
    // exclude one another. No button group is needed as long as the page holds no second set of
    // options.
    auto opcao = [this](const char *nome, const QString &texto) {
        auto *o = new QRadioButton(texto, picret);
        o->setObjectName(QString::fromLatin1(nome));
        return o;
    };
    opttodosret = opcao("opttodosret", QStringLiteral("Enviar todos os dados"));
    optpendentesret = opcao("optpendentesret", QStringLiteral("Apenas Pendentes"));
    optconcluidosret = opcao("optconcluidosret", QStringLiteral("Apenas Concluídos"));
    cmdaviso = NovoBotao(picret, QStringLiteral("cmdaviso"), QStringLiteral("Aviso importante"));
    cmdenviarret
        = NovoBotao(picret, QStringLiteral("cmdenviarret"), QStringLiteral("Enviar e-mail e salvar configurações"));

    auto *l = new QVBoxLayout(picret);
    dadosDaPagina(picret, l, QStringLiteral("Relatório via e-mail"), txtnome, txtemail, txtservidor, cmdlogin1);
    l->addWidget(chkpagar);
    l->addWidget(chkreceber);
    l->addLayout(linhaDatas(picret, chkpordata, cboinicioret, cbofinalret));
    l->addWidget(opttodosret);
    l->addWidget(optpendentesret);
    l->addWidget(optconcluidosret);
    l->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdaviso);
    botoes->addStretch(1);
    botoes->addWidget(cmdenviarret);
    l->addLayout(botoes);
    paginas->addWidget(picret);

    ligarEscolha(chkpagar, chaves::Pagar);
    ligarEscolha(chkreceber, chaves::Receber);
    ligarEscolha(chkpordata, chaves::EntreDatas, cboinicioret, cbofinalret);
    AoEscolher(opttodosret, this, [] { chaves::TipoRet().gravar(QStringLiteral("Todos")); });
    AoEscolher(optpendentesret, this, [] { chaves::TipoRet().gravar(QStringLiteral("Pendentes")); });
    AoEscolher(optconcluidosret, this, [] { chaves::TipoRet().gravar(QStringLiteral("Concluidos")); });
    connect(cmdaviso, &QPushButton::clicked, this, &frmviaemail::cmdaviso_Click);
    // Nothing is passed back from the login window: conferir reads the login and its password
    // again at each send, so a change made there counts from the next one.
    connect(cmdlogin1, &QPushButton::clicked, this, [] { forms::mostrar<frmconfloginemail>(); });
    connect(cmdenviarret, &QPushButton::clicked, this, &frmviaemail::enviarRelatorio);
}

// Follows montarRelatorio with its own controls and its own settings for the ledgers and the date
// filter, so ticking a box here leaves the report page's choice alone. It has no status options,
// because the statistics give pending and concluded figures side by side.
void frmviaemail::montarEstatisticas()
{
    picestatisticas = new QWidget(paginas);
    picestatisticas->setObjectName(QStringLiteral("picestatisticas"));
    txtnome2 = caixaTexto(picestatisticas, "txtnome2");
    txtemail2 = caixaTexto(picestatisticas, "txtemail2");
    txtservidor2 = caixaTexto(picestatisticas, "txtservidor2");
    cmdlogin2 = NovoBotao(picestatisticas, QStringLiteral("cmdlogin2"), QStringLiteral("Configurar login"));
    chkpagarest = marca(picestatisticas, "chkpagarest", QStringLiteral("Incluír contas a pagar"));
    chkreceberest = marca(picestatisticas, "chkreceberest", QStringLiteral("Incluír contas a receber"));
    chkpordatasest = marca(picestatisticas, "chkpordatasest", QStringLiteral("Filtrar por datas"));
    cbodata1est = caixaData(picestatisticas, "cbodata1est", QStringLiteral("Data inicial"));
    cbodata2est = caixaData(picestatisticas, "cbodata2est", QStringLiteral("Data final"));
    cmdenviar2 = NovoBotao(
        picestatisticas, QStringLiteral("cmdenviar2"), QStringLiteral("Enviar e-mail e salvar configurações"));

    auto *l = new QVBoxLayout(picestatisticas);
    dadosDaPagina(
        picestatisticas, l, QStringLiteral("Estatísticas via e-mail"), txtnome2, txtemail2, txtservidor2, cmdlogin2);
    l->addWidget(chkpagarest);
    l->addWidget(chkreceberest);
    l->addLayout(linhaDatas(picestatisticas, chkpordatasest, cbodata1est, cbodata2est));
    l->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdenviar2);
    l->addLayout(botoes);
    paginas->addWidget(picestatisticas);

    ligarEscolha(chkpagarest, chaves::Pagar2);
    ligarEscolha(chkreceberest, chaves::Receber2);
    ligarEscolha(chkpordatasest, chaves::EntreDatas2, cbodata1est, cbodata2est);
    connect(cmdlogin2, &QPushButton::clicked, this, [] { forms::mostrar<frmconfloginemail>(); });
    connect(cmdenviar2, &QPushButton::clicked, this, &frmviaemail::enviarEstatisticas);
}

// Takes the function that yields the setting, not the setting itself, and calls it at each toggle.
// The lambda keeps the raw pointers to the box and the date boxes, which are children of the same
// page and so live as long as one another.
void frmviaemail::ligarEscolha(QCheckBox *marca, nucleo::ChaveConfig (*chave)(), QWidget *de, QWidget *ate)
{
    connect(
        marca, &QCheckBox::toggled, this, [this, marca, chave, de, ate] { guardarEscolha(marca, chave(), de, ate); });
}

// The date boxes are null for the ledger ticks, which have no range to switch; for the date filter
// they follow the tick, so a range can be edited only while it is in use.
void frmviaemail::guardarEscolha(QCheckBox *marca, const nucleo::ChaveConfig &chave, QWidget *de, QWidget *ate)
{
    chave.gravar(umZero(marca->isChecked()));
    if (de)
        de->setEnabled(marca->isChecked());
    if (ate)
        ate->setEnabled(marca->isChecked());
}

void frmviaemail::mostrarEscolha(QCheckBox *marca, const nucleo::ChaveConfig &chave, QWidget *de, QWidget *ate)
{
    // Written back even when the box did not change, so the stored value and the boxes agree.
    marca->setChecked(chave.numero() == 1);
    // Called directly because toggled is emitted only when the state changes. With a stored 0 and
    // a box already clear, setChecked does nothing, and the date boxes would stay enabled beside
    // an unticked filter. A stored number other than 1, such as 2, leaves the box clear and is
    // written back as "0".
    guardarEscolha(marca, chave, de, ate);
}

void frmviaemail::cmdaviso_Click()
{
    dlg::MsgBox(QStringLiteral("É recomendável enviar pequenas quantidade de dados por e-mail, pois este processo pode "
                               "ser extremamente lento se enviado todo o banco de dados, você pode filtrar os dados "
                               "entre datas para que o envio seja mais rápido."),
        dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Aviso"));
}

// Reads everything from the settings again, so text typed earlier and not sent is replaced. Name,
// address and server come from the same settings as on the statistics page: what one page saves,
// the other shows.
void frmviaemail::abrirRelatorio()
{
    forms::mostrar(this);
    paginas->setCurrentWidget(picret);
    setWindowTitle(QStringLiteral("Enviar relatório via e-mail"));
    mostrarEscolha(chkpagar, chaves::Pagar());
    mostrarEscolha(chkreceber, chaves::Receber());
    txtnome->setText(chaves::Nome().ler());
    txtemail->setText(chaves::Email().ler());
    txtservidor->setText(chaves::Servidor().ler());
    mostrarEscolha(chkpordata, chaves::EntreDatas(), cboinicioret, cbofinalret);
    // A value that names no option is read as the default, so the letter and the query agree.
    const QString tipo = chaves::TipoRet().ler();
    if (tipo == QStringLiteral("Pendentes"))
        optpendentesret->setChecked(true);
    else if (tipo == QStringLiteral("Concluidos"))
        optconcluidosret->setChecked(true);
    else
        opttodosret->setChecked(true);
}

// Shares the window with the report page, so the title and the current page have to be set at
// every opening and not just once in the constructor.
void frmviaemail::abrirEstatisticas()
{
    forms::mostrar(this);
    paginas->setCurrentWidget(picestatisticas);
    setWindowTitle(QStringLiteral("Enviar estatísticas via e-mail"));
    mostrarEscolha(chkpagarest, chaves::Pagar2());
    mostrarEscolha(chkreceberest, chaves::Receber2());
    txtnome2->setText(chaves::Nome().ler());
    txtemail2->setText(chaves::Email().ler());
    txtservidor2->setText(chaves::Servidor().ler());
    mostrarEscolha(chkpordatasest, chaves::EntreDatas2(), cbodata1est, cbodata2est);
}

EstatusRelatorio frmviaemail::estatusEscolhido() const
{
    if (optpendentesret->isChecked())
        return EstatusRelatorio::Pendentes;
    if (optconcluidosret->isChecked())
        return EstatusRelatorio::Concluidos;
    return EstatusRelatorio::Todos;
}

// Besides checking, a successful call has effects: it saves the three texts and loads SMTP. Each
// failure returns before that point, so a refused send leaves the settings and SMTP as they were.
// The controls come as parameters because both pages use it.
std::optional<frmviaemail::Conta> frmviaemail::conferir(
    QLineEdit *nome, QLineEdit *email, QLineEdit *servidor, QCheckBox *porData, CaixaData *inicio, CaixaData *fim)
{
    // Gathers the blank fields so that one message names them all: with server and name empty it
    // holds "Servidor Seu Nome ". It is shown only after the date checks, so a date problem is
    // reported first.
    QString brancos;
    if (servidor->text().trimmed().isEmpty())
        brancos += QStringLiteral("Servidor ");
    if (nome->text().trimmed().isEmpty())
        brancos += QStringLiteral("Seu Nome ");
    if (email->text().trimmed().isEmpty())
        brancos += QStringLiteral("Seu E-mail ");
    Conta c;
    if (porData->isChecked()) {
        // Both dates are needed: a range with an open end would select nothing, or everything.
        if (!inicio->data().isValid() || !fim->data().isValid()) {
            exclamar(MensagemDatas);
            return std::nullopt;
        }
        // The range is built only from two valid dates, then checked for order; a reversed one
        // stops the send here and never reaches the query.
        c.periodo = Periodo::entre(inicio->data(), fim->data());
        if (!c.periodo.valido()) {
            exclamar(QStringLiteral("A data inicial deve ser anterior ou igual à data final!"));
            return std::nullopt;
        }
    }
    if (!brancos.isEmpty()) {
        exclamar(QStringLiteral("Os campos ") + brancos + QStringLiteral(" devem ser preenchidos."));
        return std::nullopt;
    }
    c.endereco = email->text().trimmed();
    c.servidor = servidor->text().trimmed();
    // Runs on the trimmed texts, the same ones SMTP receives, so a stray space at either end of
    // the address does not count against it.
    const QString problema = problemaDaConta(c.endereco, c.servidor);
    if (!problema.isEmpty()) {
        exclamar(problema);
        return std::nullopt;
    }
    // An empty login means sending without one: the keyring is not consulted, and user and
    // password both stay empty.
    c.usuario = chaves::Login().ler();
    if (!c.usuario.isEmpty()) {
        // A login never goes out with an empty password: the server would only refuse it.
        const LeituraSenha s = cofre().ler(QString::fromLatin1(ChaveSenhaSmtp));
        // Only Lida goes on. The other states each explain themselves and return, so after the
        // switch a non-empty login has a password that was actually read. A new state needs its
        // own case, or it would pass through with an empty password.
        switch (s.estado) {
        case EstadoSenha::Lida:
            c.senha = s.senha;
            break;
        case EstadoSenha::Nenhuma:
            exclamar(QStringLiteral("Nenhuma senha do e-mail está guardada no chaveiro do sistema: informe-a em "
                                    "\"Configurar login\". O e-mail não foi enviado."));
            return std::nullopt;
        case EstadoSenha::Bloqueado:
            exclamar(QStringLiteral("A senha do e-mail não pode ser lida: o chaveiro do sistema está bloqueado (")
                + s.erro + QStringLiteral("). Desbloqueie-o e envie novamente; o e-mail não foi enviado."));
            return std::nullopt;
        case EstadoSenha::Indisponivel:
            exclamar(QStringLiteral("A senha do e-mail não pode ser lida: o chaveiro do sistema não está disponível (")
                + s.erro + QStringLiteral(")."));
            return std::nullopt;
        }
    }
    // The settings keep the texts as typed, spaces included, while SMTP below gets the trimmed
    // ones. This is the first write in the method, and it comes after the last check that can
    // fail.
    chaves::Nome().gravar(nome->text());
    chaves::Email().gravar(email->text());
    chaves::Servidor().gravar(servidor->text());
    SMTP->servidor = c.servidor;
    SMTP->remetente = c.endereco;
    // Sender and recipient are the same address: the user writes to their own mailbox.
    SMTP->destinatario = c.endereco;
    SMTP->usuario = c.usuario;
    SMTP->senha = c.senha;
    return c;
}

// Everything is gathered in local objects first, and SMTP gets its subject, body and attachment
// only after the whole read has succeeded. A database error therefore drops a half-filled
// attachment and leaves the page open to try again.
void frmviaemail::enviarRelatorio()
{
    // The page hides once its e-mail is on its way: a click that waited for the read is not another.
    if (!isVisible())
        return;
    const std::optional<Conta> conta = conferir(txtnome, txtemail, txtservidor, chkpordata, cboinicioret, cbofinalret);
    if (!conta)
        return;
    incluirPagar = chkpagar->isChecked();
    incluirReceber = chkreceber->isChecked();

    EscolhasRelatorio e;
    e.nome = txtnome->text();
    e.pagar = incluirPagar;
    e.receber = incluirReceber;
    e.porData = chkpordata->isChecked();
    // The letter quotes the dates as the boxes show them; the query goes by conta->periodo, which
    // conferir built from the same boxes.
    e.dataInicio = cboinicioret->texto();
    e.dataFim = cbofinalret->texto();
    e.estatus = estatusEscolhido();
    // Read once and used for both the attachment and the letter, so the two carry the same date
    // even if midnight passes during the read.
    const QDate hoje = sistema::hoje();
    const QString site = saida::LerIdentidade().site;

    // The attachment: every matching entry, or no mail at all.
    AnexoRelatorio anexo;
    try {
        // Lives inside the try block, so it is destroyed before the catch runs and the error
        // dialog does not appear while it still exists.
        Carregando carregando;
        if (!ConexaoBanco)
            AbrirConexao();
        // Tested a second time because AbrirConexao can come back without a connection; the send
        // then ends here, with the page still open.
        if (!ConexaoBanco)
            return;
        for (TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
            if (!(tipo == TipoConta::Pagar ? incluirPagar : incluirReceber))
                continue;
            // Opened before the rows are read, so a ticked ledger with no matching entry still
            // gets its section. Payables come before receivables, by the order of the loop.
            anexo.secao(tipo);
            // The loading window painted; the user's clicks and keys wait for the read's end, so
            // that no other send starts from this page halfway through it.
            atenderEventos(Entrada::SemEntrada);
            lerEntradasRelatorio(*ConexaoBanco, tipo, e.estatus, conta->periodo,
                [&](const EntradaRelatorio &entrada) { anexo.entrada(tipo, entrada); });
        }
    } catch (const qdb::Erro &erro) {
        dlg::erro(erro.descricao());
        return;
    }
    // Closes the attachment after the last entry; dados() is taken below only once this is done.
    anexo.fechar(hoje, site);

    SMTP->assunto = QString::fromLatin1(AssuntoRelatorio);
    SMTP->corpoHtml = cartaRelatorio(e, hoje, site);
    // Assigns a new list and does not append, so an attachment cannot be sent twice.
    SMTP->anexos = { Anexo { nomeAnexoRelatorio(), anexo.dados() } };
    enviar(QStringLiteral("Relatório via e-mail"),
        QStringLiteral("Enviado relatório via e-mail, este processo pode demorar dependendo do tamanho dos dados a "
                       "serem enviados e da velocidade de conexão."));
}

// Same path as enviarRelatorio, but the figures go into the letter itself. The text grows in
// order: opening, one section for each ticked ledger, then footer and closing tags. It stays in a
// local string until it is complete, so an error in the second ledger discards the first one's
// section too.
void frmviaemail::enviarEstatisticas()
{
    if (!isVisible())
        return;
    const std::optional<Conta> conta
        = conferir(txtnome2, txtemail2, txtservidor2, chkpordatasest, cbodata1est, cbodata2est);
    if (!conta)
        return;
    incluirPagar = chkpagarest->isChecked();
    incluirReceber = chkreceberest->isChecked();

    EscolhasEstatisticas e;
    e.nome = txtnome2->text();
    e.pagar = incluirPagar;
    e.receber = incluirReceber;
    e.porData = chkpordatasest->isChecked();
    e.dataInicio = cbodata1est->texto();
    e.dataFim = cbodata2est->texto();
    QString carta = inicioCartaEstatisticas(e);
    // The figures of every section, or no mail at all.
    try {
        Carregando carregando;
        if (!ConexaoBanco)
            AbrirConexao();
        if (!ConexaoBanco)
            return;
        for (TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber })
            if (tipo == TipoConta::Pagar ? incluirPagar : incluirReceber)
                carta += secaoEstatisticas(tipo, lerEstatisticaEmail(*ConexaoBanco, tipo, conta->periodo));
    } catch (const qdb::Erro &erro) {
        dlg::erro(erro.descricao());
        return;
    }
    carta += rodapeCarta(sistema::hoje(), saida::LerIdentidade().site) + QStringLiteral("</font></p>");

    SMTP->assunto = QString::fromLatin1(AssuntoEstatisticas);
    SMTP->corpoHtml = carta;
    // No attachment here: with an empty list montarMime writes a single HTML part in place of a
    // multipart message.
    SMTP->anexos.clear();
    enviar(QStringLiteral("Estatísticas via e-mail"),
        QStringLiteral("Enviado estatísticas via e-mail, este processo pode demorar dependendo do tamanho dos dados a "
                       "serem enviados e da velocidade de conexão."));
}

// Expects SMTP to be completely filled by the caller. It returns once the send has been started,
// not when it ends; the result arrives through the signals connected in the constructor.
void frmviaemail::enviar(const QString &titulo, const QString &texto)
{
    frmenviando *enviando = forms::mostrar<frmenviando>();
    enviando->setWindowTitle(titulo);
    enviando->lbltexto->setText(texto);
    enviando->cmdcancelar->setEnabled(true);
    // The button is disabled at the first click, so one send gets at most one cancel request from
    // it. The sending window is unloaded by all three outcome handlers, which takes this
    // connection with its button and leaves the next send to make its own.
    connect(enviando->cmdcancelar, &QPushButton::clicked, this, [this, enviando] {
        enviando->cmdcancelar->setEnabled(false);
        SMTP->cancelar();
    });
    hide();
    // Lets the hiding of the page and the new window take effect on screen before the send starts.
    atenderEventos();
    SMTP->enviar();
    // Nothing of the message stays here: it went to the worker already written.
    SMTP->anexos.clear();
    // A later send does not depend on this value, because conferir reads the password again and
    // sets it.
    SMTP->senha.clear();
}

// Both windows go before the message, so it stands alone on screen. After this window is unloaded
// no member is used, and lines added below should keep to that.
void frmviaemail::aoEnviado()
{
    forms::descarregar(this);
    forms::descarregar<frmenviando>();
    dlg::MsgBox(QStringLiteral("O e-mail foi enviado com sucesso para o endereço especificado!"),
        dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Via e-mail"));
}

// The sending window goes first, because it would otherwise stay above the message. The page is
// not shown again: it is unloaded once the message is closed, and the next try starts from the
// menu. An empty motivo leaves just the general sentence.
void frmviaemail::aoFalhar(const QString &motivo)
{
    forms::descarregar<frmenviando>();
    QString texto
        = QStringLiteral("Não foi possível enviaro e-mail verifique se os dados foram digitados corretamente!");
    if (!motivo.isEmpty())
        texto += QStringLiteral("\n\n") + motivo;
    exclamar(texto);
    forms::descarregar(this);
}

// Shows the window directly and not through abrirRelatorio or abrirEstatisticas, which would
// reload the fields and choose a page. Being visible again also lets the send methods pass their
// isVisible() test.
void frmviaemail::aoCancelar()
{
    forms::descarregar<frmenviando>();
    dlg::MsgBox(QStringLiteral("O envio foi cancelado: o e-mail não foi enviado."), dlg::Icone::Informacao,
        dlg::Botoes::Ok, QStringLiteral("Via e-mail"));
    // Back to the page as it was filled, to send again or close.
    forms::mostrar(this);
}

// Both menu entries go through the same window class; what they differ in is the page the abrir
// method brings forward.
void AbrirRelatorioViaEmail()
{
    forms::form<frmviaemail>()->abrirRelatorio();
}

void AbrirEstatisticasViaEmail()
{
    forms::form<frmviaemail>()->abrirEstatisticas();
}

} // namespace correio
