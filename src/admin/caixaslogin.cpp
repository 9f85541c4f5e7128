#include "admin/caixaslogin.h"
#include "admin/camada.h"

#include "platform/campos.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace administracao {

namespace {

constexpr int MaximoLogin = 255;

} // namespace

CaixasLogin::CaixasLogin(QWidget *janela, QLineEdit *usuario, QLineEdit *senha)
    : QObject(janela)
    , m_janela(janela)
    , m_usuario(usuario)
    , m_senha(senha)
{
    m_senha->setEchoMode(QLineEdit::Password);
    for (QLineEdit *c : { m_usuario, m_senha }) {
        LimitarTexto(c, MaximoLogin);
        pintar(c, false);
        c->installEventFilter(this);
    }
}

void CaixasLogin::pintar(QLineEdit *caixa, bool foco)
{
    // &HC0FFFF when focused, &HFFFFFF otherwise.
    QString estilo = QStringLiteral("QLineEdit { background-color: %1; }")
                         .arg(foco ? QStringLiteral("#FFFFC0") : QStringLiteral("#FFFFFF"));
    if (caixa == m_senha)
        estilo += QStringLiteral(" QLineEdit { lineedit-password-character: 35; }"); // "#"
    caixa->setStyleSheet(estilo);
}

bool CaixasLogin::eventFilter(QObject *obj, QEvent *ev)
{
    auto *caixa = static_cast<QLineEdit *>(obj);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MoverParaProximo(m_janela, caixa);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        pintar(caixa, true);
        pintar(caixa == m_usuario ? m_senha : m_usuario, false);
        break;
    case QEvent::FocusOut:
        pintar(m_usuario, false);
        pintar(m_senha, false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(obj, ev);
}

} // namespace administracao
