#include "admin/frmloginsoft.h"
#include "platform/db.h"

#include "admin/caixaslogin.h"
#include "admin/ganchos.h"
#include "core/comandos.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/logotipo.h"
#include "core/tentativas.h"
#include "core/usuarios.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/relato.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace administracao {

namespace {
const QString TituloLogin = QStringLiteral("Login");
} // namespace

frmloginsoft::frmloginsoft()
{
    setObjectName(QStringLiteral("frmloginsoft"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Login do usuário"));
    // Locked, its close box ends the program: that is its "Cancelar", never a stray Escape.
    forms::manterEscape(this);
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    auto *logo = new QLabel(this);
    logo->setPixmap(LogotipoQuillon(48));
    Label1 = NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Software Bloqueado"));
    QFont f = Label1->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    Label1->setFont(f);
    Label2 = NovoRotulo(this, QStringLiteral("Label2"),
        QStringLiteral("> Este software foi bloqueado para libera-lô basta entrar com seu nome de usuário e senha."));
    Label2->setWordWrap(true);
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    cmdentrar = NovoBotao(this, QStringLiteral("cmdentrar"), QStringLiteral("Desbloquear"));
    cmdcancelar = NovoBotao(this, QStringLiteral("cmdcancelar"), QStringLiteral("Cancelar"));
    // Enter on a focused button presses it, as Enter in the boxes moves on to it.
    cmdentrar->setAutoDefault(true);
    cmdcancelar->setAutoDefault(true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(logo);
    topo->addWidget(Label1, 1);
    FormularioRotulado campos(this);
    Label3 = campos.linha(QStringLiteral("Usuário"), txtusuario);
    Label4 = campos.linha(QStringLiteral("Senha:"), txtsenha);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdentrar);
    botoes->addWidget(cmdcancelar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(Label2);
    l->addLayout(campos.grade());
    l->addStretch(1);
    l->addLayout(botoes);
    setFixedSize(470, 280);

    PrepararCaixasLogin(this, txtusuario, txtsenha);
    m_espera = new EsperaTentativas(cmdentrar, txtsenha);
    connect(cmdentrar, &QPushButton::clicked, this, &frmloginsoft::cmdentrar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &frmloginsoft::cmdcancelar_Click);

    AbrirConexao(); // reports its own failure
}

frmloginsoft::~frmloginsoft()
{
    // Unloaded while locked (the program's end): nothing stays locked behind it, nothing is shown.
    if (m_bloqueado)
        soltar();
}

void frmloginsoft::limpar()
{
    txtusuario->clear();
    txtsenha->clear();
}

void frmloginsoft::bloquear()
{
    if (!bloqueado()) {
        m_bloqueado = true;
        // A menu item of a hidden window can still be triggered through the accessibility
        // interface: no command runs, and every other window, shown or not, is disabled, so that
        // none of its buttons answers either.
        BloquearComandos(true);
        m_ativa = QApplication::activeWindow();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const Qt::WindowType tipo = w->windowType();
            if (w == this || tipo == Qt::Popup || tipo == Qt::ToolTip)
                continue;
            if (w->isVisible())
                m_ocultas << w;
            if (w->isEnabled())
                m_desativadas << w;
        }
        for (const QPointer<QWidget> &w : std::as_const(m_ocultas))
            w->hide();
        for (const QPointer<QWidget> &w : std::as_const(m_desativadas))
            w->setEnabled(false);
    }
    limpar();
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    forms::mostrar(this);
    txtusuario->setFocus();
}

void frmloginsoft::soltar()
{
    m_bloqueado = false;
    BloquearComandos(false);
    for (const QPointer<QWidget> &w : std::exchange(m_desativadas, {}))
        if (w)
            w->setEnabled(true);
}

void frmloginsoft::liberar()
{
    soltar();
    const QList<QPointer<QWidget>> ocultas = std::exchange(m_ocultas, {});
    for (const QPointer<QWidget> &w : ocultas)
        if (w)
            w->show();
    if (m_ativa)
        forms::mostrar(m_ativa);
}

void frmloginsoft::cmdentrar_Click()
{
    // An attempt during the wait after a refusal is not even looked at.
    if (m_espera->emEspera())
        return;
    JanelaNoTopo(QStringLiteral("desativo"), this);
    const QString nome = txtusuario->text();
    const QString senha = txtsenha->text();
    limpar();
    // The boxes are empty again: after the message what is typed goes where the user starts.
    txtusuario->setFocus(Qt::OtherFocusReason);

    // A query that fails never unlocks: the window stays and says why.
    Acesso acesso = Acesso::Recusado;
    if (!relatarErro([&] { acesso = ConferirAcesso(BancoAberto(), nome, senha); })) {
        JanelaNoTopo(QStringLiteral("ativo"), this);
        return;
    }
    switch (acesso) {
    case Acesso::SemUsuarios:
        dlg::MsgBox(MsgNenhumUsuario, dlg::Icone::Exclamacao, dlg::Botoes::Ok, TituloLogin);
        liberar();
        forms::descarregar(this);
        return;
    case Acesso::CamposVazios:
        dlg::MsgBox(MsgDigiteUsuario, dlg::Icone::Exclamacao, dlg::Botoes::Ok, TituloLogin);
        break;
    case Acesso::CaractereProibido:
        m_espera->recusada();
        dlg::MsgBox(MsgUsuarioInvalido, dlg::Icone::Critico, dlg::Botoes::Ok, TituloLogin);
        return; // left an ordinary window
    case Acesso::Recusado:
        m_espera->recusada();
        dlg::MsgBox(MsgUsuarioInvalido, dlg::Icone::Critico, dlg::Botoes::Ok, TituloLogin);
        break;
    case Acesso::Liberado:
        m_espera->aceita();
        liberar();
        hide();
        break;
    }
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

void frmloginsoft::cmdcancelar_Click()
{
    m_encerrando = true;
    if (encerrarPrograma())
        encerrarPrograma()();
    // The program's end takes this window too; without a shell to end, it goes alone.
    if (forms::carregado<frmloginsoft>() == this)
        forms::descarregar(this);
}

void frmloginsoft::aoFechar(QCloseEvent *e)
{
    // While locked the close box is "Cancelar", run once this close is over; the program's own
    // unload just closes the window.
    if (bloqueado() && !m_encerrando) {
        e->ignore();
        QTimer::singleShot(0, this, &frmloginsoft::cmdcancelar_Click);
    }
}

void BloquearSoftware()
{
    forms::form<frmloginsoft>()->bloquear();
}

} // namespace administracao
