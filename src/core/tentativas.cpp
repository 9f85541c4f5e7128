#include "core/tentativas.h"

#include "platform/settings.h"
#include "platform/sistema.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

using namespace plataforma;

namespace nucleo {

namespace {
// One count for the login window and the lock screen: guesses at one go on at the other.
const QString ChaveFalhas = QStringLiteral("Tentativas-falhas");
const QString ChaveLiberarEm = QStringLiteral("Tentativas-liberar");
} // namespace

EsperaTentativas::EsperaTentativas(QPushButton *botao, QLineEdit *ultimaCaixa)
    : QObject(botao)
    , m_botao(botao)
    , m_caixa(ultimaCaixa)
    , m_relogio(new QTimer(this))
{
    setObjectName(QStringLiteral("espera"));
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, &EsperaTentativas::conferir);
    // What the user types meanwhile keeps the focus where it is typed.
    connect(m_caixa, &QLineEdit::textChanged, this, [this] { m_devolverFoco = false; });
    // Installed after the window's own filters, so it is asked first.
    m_caixa->installEventFilter(this);
    // A wait left running when the program ended goes on where it stopped.
    m_falhas = std::max(0, cfg::ler(cfg::Configuracoes, ChaveFalhas).toInt());
    m_liberarEm = QDateTime::fromString(cfg::ler(cfg::Configuracoes, ChaveLiberarEm), Qt::ISODateWithMs);
    if (m_falhas > 0 && m_liberarEm.isValid()) {
        m_botao->setEnabled(false);
        m_relogio->start();
        conferir();
    }
}

void EsperaTentativas::guardar()
{
    cfg::gravar(cfg::Configuracoes,
        { { ChaveFalhas, QString::number(m_falhas) },
            { ChaveLiberarEm, m_liberarEm.isValid() ? m_liberarEm.toString(Qt::ISODateWithMs) : QString() } });
}

int EsperaTentativas::esperaAposFalhas(int falhas)
{
    if (falhas <= 0)
        return 0;
    if (falhas > 15)
        return EsperaMaxima;
    return std::min(1000 << (falhas - 1), EsperaMaxima);
}

bool EsperaTentativas::emEspera() const
{
    return m_liberarEm.isValid() && sistema::agora() < m_liberarEm;
}

void EsperaTentativas::recusada()
{
    ++m_falhas;
    m_liberarEm = sistema::agora().addMSecs(esperaAposFalhas(m_falhas));
    // Disabled with the focus, the button would pass it on to the next control, "Cancelar".
    m_devolverFoco = m_botao->window()->focusWidget() == m_botao;
    if (m_devolverFoco)
        m_caixa->setFocus(Qt::OtherFocusReason);
    m_botao->setEnabled(false);
    m_relogio->start();
    guardar();
}

void EsperaTentativas::aceita()
{
    m_falhas = 0;
    m_liberarEm = {};
    guardar();
    m_relogio->stop();
    m_botao->setEnabled(true);
    m_devolverFoco = false;
}

void EsperaTentativas::devolverFoco()
{
    if (!std::exchange(m_devolverFoco, false))
        return;
    if (m_botao->window()->focusWidget() == m_caixa)
        m_botao->setFocus(Qt::OtherFocusReason);
}

void EsperaTentativas::conferir()
{
    // A clock set back while waiting must not stretch the wait beyond its length.
    const int espera = esperaAposFalhas(m_falhas);
    if (sistema::agora().msecsTo(m_liberarEm) > espera)
        m_liberarEm = sistema::agora().addMSecs(espera);
    if (emEspera())
        return;
    m_relogio->stop();
    m_botao->setEnabled(true);
    devolverFoco();
}

bool EsperaTentativas::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj != m_caixa || m_botao->isEnabled())
        return QObject::eventFilter(obj, ev);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            return true;
        // Any other key is the user at work in the box: the focus stays with them.
        m_devolverFoco = false;
        break;
    }
    case QEvent::MouseButtonPress:
        // A click into the box, even the one the focus already waits in, is where the user wants it.
        m_devolverFoco = false;
        break;
    case QEvent::FocusIn:
        switch (static_cast<QFocusEvent *>(ev)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            // Brought back by the user (from the other box, say): theirs, not the wait's.
            m_devolverFoco = false;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(obj, ev);
}

} // namespace nucleo
