/*
 * Builds the small waiting window with a message and a cancel button. The constructor only lays
 * out the widgets and applies JanelaNoTopo: it starts no send and connects nothing to the button.
 * Both widgets are children of the window and go with it.
 */
#include "email/frmenviando.h"

#include "core/funcoes.h"
#include "platform/campos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace correio {

frmenviando::frmenviando(QWidget *parent)
    : Janela<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmenviando"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Enviando ..."));
    if (AplicarFundo(this))
        setAutoFillBackground(true);
    lbltexto = NovoRotulo(this, QStringLiteral("lbltexto"),
        QStringLiteral("Por favor, aguarde enquanto seu e-mail é enviado para a nossa central de atendimento ao "
                       "usuário."));
    // The message is one long sentence; without wrapping, the label would ask for its full width
    // and push the window past the size set below.
    lbltexto->setWordWrap(true);
    cmdcancelar = NovoBotao(this, QStringLiteral("cmdcancelar"), QStringLiteral("Cancelar"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->addWidget(lbltexto);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdcancelar);
    l->addLayout(botoes);
    resize(420, 150);
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

} // namespace correio
