/*
 * Edits the alert account and stores its three values in the settings. The constructor fills the
 * boxes from the keys in chaves; leaving the address box derives a server from it, and the save
 * button checks both texts before writing. The address box has two event filters, one for its
 * focus colour and this window for the derivation, and both let the event pass so that each sees
 * it.
 */
#include "email/frmconfmail.h"

#include "core/funcoes.h"
#include "email/contas.h"
#include "email/foco.h"
#include "email/mime.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace correio {

namespace {
constexpr int MaximoCampo = 255;
} // namespace

frmconfmail::frmconfmail(QWidget *parent)
    : Janela<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmconfmail"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Configurar e-mail"));
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    // Gives the three boxes the same set-up; the object name matches the member's name.
    auto caixa = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        LimitarTexto(e, MaximoCampo);
        return e;
    };
    txtnome = caixa("txtnome");
    txtemail = caixa("txtemail");
    txtservidor = caixa("txtservidor");
    cmdenviar = NovoBotao(this, QStringLiteral("cmdenviar"), QStringLiteral("Salvar configurações"));

    FormularioRotulado form(this);
    form.linha(QStringLiteral("Seu Nome:"), txtnome);
    form.linha(QStringLiteral("Seu e-mail:"), txtemail);
    form.linha(QStringLiteral("Servidor de e-mail:"), txtservidor);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form.grade());
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdenviar);
    raiz->addLayout(botoes);

    // The ordinary colour is taken from the window's palette before any box is painted, so leaving
    // a box brings back the theme's own background.
    const QColor normal = palette().color(QPalette::Base);
    for (QLineEdit *e : { txtnome, txtemail, txtservidor })
        ColorirNoFoco(e, QColor(0xFF, 0xFF, 0xC0), normal);
    txtemail->installEventFilter(this);
    connect(cmdenviar, &QPushButton::clicked, this, &frmconfmail::cmdenviar_Click);

    txtnome->setText(chaves::ConfNome().ler());
    txtemail->setText(chaves::ConfEmail().ler());
    txtservidor->setText(chaves::ConfServidor().ler());
    // Focus starts on the server box, so leaving the address box happens only after the user has
    // gone there.
    txtservidor->setFocus();
    resize(440, sizeHint().height());
    setFixedSize(size());
}

// Derives the server when the address box loses focus. The cast to QFocusEvent is valid only
// because the event type was tested first. The result is false for all events, since this window
// only listens.
bool frmconfmail::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtemail && e->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        // Only when the user moves to another control of the window.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            txtemail_LostFocus();
    }
    return false;
}

// Takes what follows the first "@": for "nome@dominio" the position is 4, mid(5) gives "dominio"
// and the server becomes "smtp.dominio". This replaces whatever the server box held. A text
// without "@", an empty one included, brings the message and leaves the server alone.
void frmconfmail::txtemail_LostFocus()
{
    const QString texto = txtemail->text();
    const qsizetype arroba = texto.indexOf(QLatin1Char('@'));
    if (arroba >= 0)
        txtservidor->setText(QStringLiteral("smtp.") + texto.mid(arroba + 1));
    else
        dlg::MsgBox(QStringLiteral("O e-mail digitado não é válido!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Info"));
}

// Nothing is stored until both checks have passed. A failed check puts the focus on the box at
// fault and returns with the window open, so the typed texts are kept.
void frmconfmail::cmdenviar_Click()
{
    // An empty box stores an empty value (the alerts then do not go); anything else must be an
    // address and a server the mails can use.
    const QString email = txtemail->text().trimmed();
    const QString servidor = txtservidor->text().trimmed();
    if (!email.isEmpty() && !enderecoValido(email)) {
        dlg::MsgBox(QStringLiteral("O e-mail digitado não é válido!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Info"));
        txtemail->setFocus();
        return;
    }
    // lerServidor is used only for whether it can read the text; what gets stored is the text
    // itself, without its outer spaces.
    if (!servidor.isEmpty() && !lerServidor(servidor)) {
        dlg::MsgBox(QStringLiteral("O servidor de e-mail digitado não é válido!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Info"));
        txtservidor->setFocus();
        return;
    }
    // The address and server go in exactly as they were checked, already trimmed. The key names
    // come from chaves, the same place the constructor reads from, so both sides stay in step. One
    // call writes the three values and gives one result to test; on failure the window stays open
    // for another try.
    const QList<std::pair<QString, QString>> valores { { chaves::ConfNome().nome, TextoParaGravar(txtnome) },
        { chaves::ConfEmail().nome, email }, { chaves::ConfServidor().nome, servidor } };
    const Escrita feita = cfg::gravar(cfg::Configuracoes, valores);
    if (!feita) {
        dlg::erro(feita.mensagem());
        return;
    }
    close();
}

void AbrirConfiguracaoEmail()
{
    forms::mostrar<frmconfmail>();
}

} // namespace correio
