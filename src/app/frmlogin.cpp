#include "app/frmlogin.h"
#include "platform/db.h"

#include "admin/copias.h"
#include "app/ferramentas.h"
#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/tentativas.h"
#include "core/usuarios.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {

const QString TituloLogin = QStringLiteral("Login");
const QString CorFoco = QStringLiteral("#FFFFC0"); // &HC0FFFF
const QString CorNormal = QStringLiteral("#FFFFFF");

void pintarCaixa(QLineEdit *caixa, const QString &cor)
{
    QString estilo = QStringLiteral("QLineEdit { background-color: %1; }").arg(cor);
    if (caixa->echoMode() == QLineEdit::Password)
        estilo += QStringLiteral(" QLineEdit { lineedit-password-character: 35; }"); // "#"
    caixa->setStyleSheet(estilo);
}

} // namespace

std::function<void(int)> &frmlogin::aoTerminar()
{
    // The program ends when no window is left loaded: a window that loads the login window again
    // in the same handler (a change of database location) keeps it running.
    static std::function<void(int)> f = [](int codigo) {
        QTimer::singleShot(0, qApp, [codigo] {
            if (forms::carregados().isEmpty())
                QCoreApplication::exit(codigo);
        });
    };
    return f;
}

frmlogin::frmlogin(QWidget *parent)
    : Janela<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Login do usuário"));
    setFixedSize(470, 300);
    // Closing it ends the program: that is its "Cancelar", never a stray Escape.
    forms::manterEscape(this);

    if (AplicarFundo(this))
        setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 48, 48);
    Image1->setPixmap(LogotipoQuillon(48));

    Label1 = new QLabel(QStringLiteral("Sistema de Autenticação"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setGeometry(76, 16, 380, 30);

    Label5 = new QLabel(QStringLiteral("Quillon"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(76, 44, 380, 20);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(16, 72, 438, 4);

    Label2
        = new QLabel(QStringLiteral("> O login do usuário é importante para garantir que somente pessoas autorizadas "
                                    "terão acesso ao software, protegendo assim sua privacidade e segurança."),
            this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(16, 82, 438, 54);

    Label3 = new QLabel(QStringLiteral("Usuário"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(16, 150, 100, 24);
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    txtusuario->setGeometry(120, 150, 334, 26);
    Rotular(Label3, txtusuario);

    Label4 = new QLabel(QStringLiteral("Senha:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 188, 100, 24);
    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    txtsenha->setEchoMode(QLineEdit::Password);
    txtsenha->setGeometry(120, 188, 334, 26);
    Rotular(Label4, txtsenha);
    LimparTexto(txtusuario);
    LimparTexto(txtsenha);
    pintarCaixa(txtusuario, CorNormal);
    pintarCaixa(txtsenha, CorNormal);

    cmdentrar = new QPushButton(QStringLiteral("Entrar ..."), this);
    cmdentrar->setObjectName(QStringLiteral("cmdentrar"));
    cmdentrar->setAccessibleName(QStringLiteral("Entrar ..."));
    cmdentrar->setGeometry(232, 240, 108, 34);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
    cmdcancelar->setAccessibleName(QStringLiteral("Cancelar"));
    cmdcancelar->setGeometry(346, 240, 108, 34);
    // Enter on a focused button presses it, as Enter in the boxes moves on to it.
    cmdentrar->setAutoDefault(true);
    cmdcancelar->setAutoDefault(true);

    connect(cmdentrar, &QPushButton::clicked, this, &frmlogin::cmdentrar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &frmlogin::cmdcancelar_Click);
    txtusuario->installEventFilter(this);
    txtsenha->installEventFilter(this);
    m_espera = new EsperaTentativas(cmdentrar, txtsenha);
}

frmlogin *frmlogin::abrir()
{
    // The start asks for its room as every window does; without it the program cannot go on.
    frmlogin *j = nullptr;
    try {
        j = forms::form<frmlogin>();
    } catch (const std::bad_alloc &) {
        forms::avisarFaltaDeMemoria();
        return nullptr;
    }
    j->carregar();
    // Ended meanwhile: the main window could not be had, nor room to show this one again.
    if (forms::carregado<frmlogin>() != j)
        return nullptr;
    if (!forms::carregado<frmprincipal>() || !forms::carregado<frmprincipal>()->isVisible()) {
        if (QScreen *tela = QGuiApplication::primaryScreen())
            j->move(tela->availableGeometry().center() - j->rect().center());
        if (!j->exibir()) {
            forms::avisarFaltaDeMemoria();
            j->terminarSemMemoria();
            return nullptr;
        }
        j->txtusuario->setFocus();
    }
    return j;
}

bool frmlogin::exibir()
{
    try {
        forms::exigirFolgaDeJanela();
    } catch (const std::bad_alloc &) {
        return false;
    }
    // Where no window manager hands the keyboard to a new window, the window asks for it.
    forms::mostrar(this);
    return true;
}

void frmlogin::terminarSemMemoria()
{
    hide();
    m_codigoSaida = 1;
    if (!forms::descarregar(this))
        m_codigoSaida = 0;
}

bool frmlogin::eventFilter(QObject *obj, QEvent *ev)
{
    auto *caixa = qobject_cast<QLineEdit *>(obj);
    if (caixa && (caixa == txtusuario || caixa == txtsenha)) {
        if (ev->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (ev->type() == QEvent::FocusIn) {
            pintarCaixa(caixa, CorFoco);
            pintarCaixa(caixa == txtusuario ? txtsenha : txtusuario, CorNormal);
        } else if (ev->type() == QEvent::FocusOut) {
            pintarCaixa(txtusuario, CorNormal);
            pintarCaixa(txtsenha, CorNormal);
        }
    }
    return Janela<QWidget>::eventFilter(obj, ev);
}

void frmlogin::mostrarPrincipal()
{
    if (forms::abrirOuLargar([] { forms::form<frmprincipal>()->apresentar(); }))
        return;
    // Out of memory for the main window (the box told so), this one stays for another try where
    // it can be shown; else the program ends.
    if (!exibir())
        terminarSemMemoria();
}

void frmlogin::carregar()
{
    // A backup or restore killed midway: its leftovers go before the file is opened.
    administracao::LimparRestosDeCopias();
    AbrirConexao(); // reports its own failure
    JanelaNoTopo(QStringLiteral("ativo"), this);
    if (!ConexaoBanco)
        return;
    InicioLogin inicio;
    if (!relatarErro([&] { inicio = LerInicioLogin(*ConexaoBanco); }))
        return;
    // No row, or any text but "0": wait for a login.
    if (inicio == InicioLogin::Livre) {
        hide();
        mostrarPrincipal();
    }
}

void frmlogin::cmdentrar_Click()
{
    // An attempt during the wait after a refusal is not even looked at.
    if (m_espera->emEspera())
        return;
    JanelaNoTopo(QStringLiteral("desativo"), this);

    // A query that fails never lets anyone in: the window stays, on top, and says why.
    Acesso acesso = Acesso::Recusado;
    if (!relatarErro([&] { acesso = ConferirAcesso(BancoAberto(), txtusuario->text(), txtsenha->text()); })) {
        JanelaNoTopo(QStringLiteral("ativo"), this);
        return;
    }
    switch (acesso) {
    case Acesso::SemUsuarios:
        dlg::MsgBox(MsgNenhumUsuario, dlg::Icone::Exclamacao, dlg::Botoes::Ok, TituloLogin);
        mostrarPrincipal();
        return;
    case Acesso::CamposVazios:
        dlg::MsgBox(MsgDigiteUsuario, dlg::Icone::Exclamacao, dlg::Botoes::Ok, TituloLogin);
        break;
    case Acesso::CaractereProibido:
        m_espera->recusada();
        dlg::MsgBox(MsgUsuarioInvalido, dlg::Icone::Critico, dlg::Botoes::Ok, TituloLogin);
        return;
    case Acesso::Recusado:
        m_espera->recusada();
        dlg::MsgBox(MsgUsuarioInvalido, dlg::Icone::Critico, dlg::Botoes::Ok, TituloLogin);
        break;
    case Acesso::Liberado:
        m_espera->aceita();
        hide();
        mostrarPrincipal();
        break;
    }
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

void frmlogin::cmdcancelar_Click()
{
    forms::descarregar(this);
}

void frmlogin::aoFechar(QCloseEvent *e)
{
    if (m_descarregando)
        return;
    m_descarregando = true;
    // Every other window goes, the one loaded last first; one that refuses stops the end.
    QList<QWidget *> outras = forms::carregados();
    outras.removeAll(this);
    for (auto it = outras.crbegin(); it != outras.crend(); ++it) {
        QPointer<QWidget> j(*it);
        if (j && !forms::descarregar(j)) {
            m_descarregando = false;
            e->ignore();
            return;
        }
    }
    e->accept();
    if (aoTerminar())
        aoTerminar()(m_codigoSaida);
}

} // namespace aplicacao
