/*
 * Edits the SMTP login, whose two halves live in different places: the user name in the settings,
 * the password behind cofre(). The constructor builds the window and fills both boxes, remembering
 * in m_senhaIlegivel whether the password could be read. cmdsalvar_Click uses that flag to tell a
 * box the user emptied from one that was never filled.
 */
#include "email/frmconfloginemail.h"

#include "core/funcoes.h"
#include "email/cofre.h"
#include "email/contas.h"
#include "platform/campos.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace correio {

namespace {
constexpr int MaximoCampo = 255;
} // namespace

frmconfloginemail::frmconfloginemail(QWidget *parent)
    : Janela<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmconfloginemail"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Configuração de dados de login - email"));
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    txtnome = new QLineEdit(this);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    LimitarTexto(txtnome, MaximoCampo);
    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    txtsenha->setEchoMode(QLineEdit::Password);
    LimitarTexto(txtsenha, MaximoCampo);
    cmdsalvar = NovoBotao(this, QStringLiteral("cmdsalvar"), QStringLiteral("Salvar dados"));

    FormularioRotulado form(this);
    form.linha(QStringLiteral("Nome de usuário:"), txtnome);
    form.linha(QStringLiteral("Senha:"), txtsenha);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form.grade());
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdsalvar);
    raiz->addLayout(botoes);

    connect(cmdsalvar, &QPushButton::clicked, this, &frmconfloginemail::cmdsalvar_Click);

    txtnome->setText(chaves::Login().ler());
    // The read waits for the keyring, which may ask the user to unlock it, so the constructor can
    // take a while to return.
    const LeituraSenha s = cofre().ler(QString::fromLatin1(ChaveSenhaSmtp));
    // An answer of "no password kept" counts as readable. The flag is set only when the keyring
    // was locked or unavailable, and the placeholder then tells the user which, without putting
    // any text into the box that could be saved as a password.
    m_senhaIlegivel = !s.ok();
    if (s.ok())
        txtsenha->setText(s.senha);
    else if (s.estado == EstadoSenha::Bloqueado)
        txtsenha->setPlaceholderText(QStringLiteral("chaveiro do sistema bloqueado"));
    else
        txtsenha->setPlaceholderText(QStringLiteral("chaveiro do sistema indisponível"));
    txtsenha->setFocus();
    resize(420, sizeHint().height());
    // Fixes the size only after the layout has given its height, so the window fits its contents
    // and cannot be resized.
    setFixedSize(size());
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

void frmconfloginemail::cmdsalvar_Click()
{
    // A box left empty because the kept password could not be read does not remove that password.
    const bool gravarSenha = !(m_senhaIlegivel && txtsenha->text().isEmpty());
    // With a readable keyring an empty box goes to gravar and removes the password. With an
    // unreadable one the keyring is skipped, the error stays empty and only the name is saved. A
    // password typed in either case is written.
    const QString erro
        = gravarSenha ? cofre().gravar(QString::fromLatin1(ChaveSenhaSmtp), txtsenha->text()) : QString();
    if (!erro.isEmpty()) {
        dlg::MsgBox(QStringLiteral("A senha não pode ser guardada: o chaveiro do sistema não está disponível (") + erro
                + QStringLiteral("). A senha não foi gravada."),
            dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // The name is written only after the keyring step succeeded, so a refused password leaves the
    // stored name as it was. If this write fails, the window stays open with the password step
    // already done.
    const Escrita feita = chaves::Login().gravar(TextoParaGravar(txtnome));
    if (!feita) {
        dlg::erro(feita.mensagem());
        return;
    }
    close();
}

} // namespace correio
