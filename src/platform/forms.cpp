#include "platform/forms.h"

#include "platform/datebox.h"
#include "platform/leitor.h"
#include "platform/opcoes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <map>
#include <vector>

namespace plataforma {

namespace forms {

namespace {
struct Entrada
{
    std::type_index tipo;
    QPointer<QWidget> janela;
};
// In loading order.
std::vector<Entrada> &registro()
{
    static std::vector<Entrada> r;
    return r;
}
} // namespace

void registrar(std::type_index tipo, QWidget *janela)
{
    auto &r = registro();
    std::erase_if(r, [&](const Entrada &e) { return e.tipo == tipo || e.janela.isNull(); });
    r.push_back(Entrada { tipo, janela });
}

void esquecer(QWidget *janela)
{
    std::erase_if(registro(), [&](const Entrada &e) { return e.janela == janela || e.janela.isNull(); });
}

QWidget *buscar(std::type_index tipo)
{
    for (const auto &e : registro())
        if (e.tipo == tipo && e.janela)
            return e.janela;
    return nullptr;
}

bool descarregar(QWidget *janela)
{
    if (!janela)
        return true;
    QPointer<QWidget> p(janela);
    const bool fechou = janela->close();
    if (!fechou)
        return false;
    if (p) {
        esquecer(p);
        // Windows without deletion on close are deleted here.
        if (!p->testAttribute(Qt::WA_DeleteOnClose))
            p->deleteLater();
    }
    return true;
}

void descarregarTodos()
{
    std::vector<QPointer<QWidget>> jan;
    for (const auto &e : registro())
        jan.push_back(e.janela);
    for (auto it = jan.rbegin(); it != jan.rend(); ++it)
        if (*it)
            descarregar(*it);
}

namespace {
// Follows the caption: a title change, and the show (a name set by hand is put back).
class NomePelaLegenda : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::WindowTitleChange || ev->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(obj);
            if (w->accessibleName() != w->windowTitle())
                w->setAccessibleName(w->windowTitle());
        }
        return false;
    }
};
} // namespace

void assentarDisposicao(QWidget *w)
{
    // A layout redone asks its parent's again by a posted event: each sent here, bottom up.
    for (; w; w = w->parentWidget())
        QCoreApplication::sendPostedEvents(w, QEvent::LayoutRequest);
}

void prepararExibicao(QWidget *janela, bool fundo)
{
    if (janela->isVisible())
        return;
    janela->ensurePolished();
    if (QLayout *l = janela->layout())
        l->activate();
    janela->winId();
    QBackingStore *b = janela->backingStore();
    if (!b)
        return;
    // Made at the first paint, the image took a few milliseconds of its own there.
    const QRect r(QPoint(), janela->size());
    b->resize(r.size());
    if (!fundo)
        return;
    b->beginPaint(r);
    {
        QPainter p(b->paintDevice());
        p.fillRect(r, janela->palette().window());
    }
    b->endPaint();
}

void nomearPelaLegenda(QWidget *janela)
{
    PrepararLeitorDeTela();
    janela->setProperty(MarcaJanela, true);
    janela->installEventFilter(new NomePelaLegenda(janela));
}

namespace {

bool digitavel(QWidget *w)
{
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return !l->isReadOnly();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return !t->isReadOnly();
    return qobject_cast<QComboBox *>(w) != nullptr;
}

// A tab strip and a toolbar's buttons repeat what the window's own controls and menus do.
bool atalho(QWidget *w)
{
    return qobject_cast<QTabBar *>(w) || qobject_cast<QToolBar *>(w->parentWidget());
}

// The control the window opens with: in its tab order, shown, enabled and reached by Tab (a box
// that hands its focus to one of its parts stands in the chain by that part). With `soCaixas`,
// only a box or a list.
QWidget *primeiroCampo(QWidget *janela, bool soCaixas)
{
    QWidget *lista = nullptr;
    QWidget *outro = nullptr;
    int guarda = 0;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela && guarda < 10000;
         w = w->nextInFocusChain(), ++guarda) {
        if (w->window() != janela || !w->isVisibleTo(janela) || !w->isEnabled() || w->focusProxy()
            || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (digitavel(w))
            return w;
        if (!lista && qobject_cast<QAbstractItemView *>(w))
            lista = w;
        if (!outro && !atalho(w))
            outro = w;
    }
    return lista || soCaixas ? lista : outro;
}

// Sees the window's show and activation, and the keys no control of the window took: a button
// that ignores Enter lets it climb here.
class Teclado : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (!obj->isWidgetType())
            return false;
        auto *janela = static_cast<QWidget *>(obj);
        if (ev->type() == QEvent::Show) {
            // Chosen among what shows now, given at the activation: a focus set on a tab's
            // control before then would follow the user's click to another tab.
            m_aberta = true;
            m_campo = primeiroCampo(janela, true);
            return false;
        }
        if (ev->type() == QEvent::WindowActivate) {
            // A window active again keeps the control it had, while that is shown.
            QWidget *atual = janela->focusWidget();
            if (m_aberta)
                UmaParadaPorGrupo(janela);
            if (m_aberta && (!atual || !atual->isVisibleTo(janela))) {
                // None shown yet at the show: its opener has shown what it shows by now (a panel,
                // a list). One shown then but gone since: the user has moved on in the window.
                QWidget *c = m_campo ? m_campo.data() : primeiroCampo(janela, false);
                if (c && c->isVisibleTo(janela) && c->isEnabled())
                    c->setFocus(Qt::ActiveWindowFocusReason);
            }
            m_aberta = false;
            m_campo = nullptr;
            return false;
        }
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(ev);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier)
            || k->isAutoRepeat())
            return false;
        auto *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        // An option or a check box is ticked by Space; Enter there is the window's.
        if (!b || b->window() != obj || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)
            || !b->isEnabled() || !b->isVisible())
            return false;
        b->click();
        return true;
    }

private:
    bool m_aberta = false;
    QPointer<QWidget> m_campo;
};

} // namespace

void atenderTeclado(QWidget *janela)
{
    janela->installEventFilter(new Teclado(janela));
}

void definirOrdemTab(const QList<QWidget *> &ordem)
{
    QList<QWidget *> alvos;
    for (QWidget *w : ordem) {
        auto *caixa = w ? qobject_cast<CaixaData *>(w->parentWidget()) : nullptr;
        alvos << (caixa && caixa->editor() == w ? caixa : w);
    }
    for (qsizetype i = 1; i < alvos.size(); ++i)
        QWidget::setTabOrder(alvos.at(i - 1), alvos.at(i));
}

void desligarDaJanela(QWidget *janela)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::disconnect(app, nullptr, janela, nullptr);
    const QList<QObject *> filhos = janela->findChildren<QObject *>();
    for (QObject *o : filhos)
        QObject::disconnect(o, nullptr, janela, nullptr);
}

QList<QWidget *> carregados()
{
    QList<QWidget *> r;
    for (const auto &e : registro())
        if (e.janela)
            r << e.janela.data();
    return r;
}

} // namespace forms

} // namespace plataforma
