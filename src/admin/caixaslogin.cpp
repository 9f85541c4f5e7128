/*
 * Sets up a pair of login boxes: masked password, limited length, and colours that follow the
 * focus.
 */
#include "admin/caixaslogin.h"

#include "platform/campos.h"

#include <QColor>
#include <QLineEdit>

using namespace plataforma;

namespace administracao {

namespace {

constexpr int MaximoLogin = 255;

} // namespace

void PrepararCaixasLogin(QWidget *janela, QLineEdit *usuario, QLineEdit *senha)
{
    senha->setEchoMode(QLineEdit::Password);
    senha->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }")); // "#"
    // &HC0FFFF when focused, &HFFFFFF otherwise.
    const QColor realce(0xFF, 0xFF, 0xC0), normal(Qt::white);
    // Both boxes start in the normal colour, before any focus change.
    for (QLineEdit *c : { usuario, senha }) {
        LimitarTexto(c, MaximoLogin);
        PintarCampo(c, normal);
    }
    // The order given here puts the user name before the password.
    RealcarEAvancar(janela, { usuario, senha }, realce, normal);
}

} // namespace administracao
