#include "platform/forms.h"

#include "platform/causas.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/leitor.h"
#include "platform/memoria.h"
#include "platform/opcoes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBackingStore>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <cerrno>
#include <cstdio>
#include <map>
#include <new>
#include <vector>

namespace plataforma {

namespace forms {

namespace {
struct Entrada
{
    std::type_index tipo;
    QPointer<QWidget> janela;
    quint64 carga; // the loads so far, this one included
};
quint64 cargas = 0;
// Asked for before a window is made: a window with its lists and fonts takes a few megabytes.
constexpr size_t FolgaDeJanela = size_t(16) << 20;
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
    r.push_back(Entrada { tipo, janela, ++cargas });
}

void exigirFolgaDeJanela()
{
    exigirFolga(FolgaDeJanela);
}

void avisarFaltaDeMemoria() noexcept
{
    try {
        // A box is a window too: without room for one, or before there is an application, Qt would
        // end the program on the way.
        bool caixa = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
        if (caixa) {
            try {
                exigirFolgaDeJanela();
            } catch (const std::bad_alloc &) {
                caixa = false;
            }
        }
        const QString texto = causa::doSistema(ENOMEM);
        if (caixa) {
            dlg::erro(texto);
            return;
        }
        const QByteArray linha = texto.toUtf8() + '\n';
        std::fwrite(linha.constData(), 1, size_t(linha.size()), stderr);
        std::fflush(stderr);
    } catch (...) {
        // Not even the line's room: nothing more can be said.
    }
}

bool abrirOuLargar(const std::function<void()> &acao)
{
    const quint64 desde = cargas;
    try {
        acao();
        return true;
    } catch (const std::bad_alloc &) {
        // The newest first, off the registry's end: no list is made, the memory is short.
        for (auto &r = registro(); !r.empty() && r.back().carga > desde;) {
            QPointer<QWidget> j = std::move(r.back().janela);
            r.pop_back();
            if (j) {
                j->hide();
                j->deleteLater();
            }
        }
        avisarFaltaDeMemoria();
        return false;
    }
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

constexpr char SemEscape[] = "quillon_sem_escape";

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

// The option by which Tab enters its group: the chosen one, or any while none is chosen. The
// group is a field, filled by choosing as a box is by typing.
bool entradaDeOpcoes(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || !b->isCheckable())
        return false;
    if (b->group() && b->group()->exclusive())
        return b->isChecked() || !b->group()->checkedButton();
    if (!b->autoExclusive())
        return false;
    if (b->isChecked())
        return true;
    for (QObject *o : b->parent()->children())
        if (auto *irma = qobject_cast<QAbstractButton *>(o); irma && irma->autoExclusive() && irma->isChecked())
            return false;
    return true;
}

// The control the window opens with: in the order on screen, its first box the user types into,
// or the options above that box when they stand before any list (below a list, options set how it
// shows). With `soCaixas`, only those or a list.
QWidget *primeiroCampo(QWidget *janela, bool soCaixas)
{
    QWidget *opcoes = nullptr;
    QWidget *lista = nullptr;
    QWidget *outro = nullptr;
    for (QWidget *w : ordemNaTela(janela)) {
        if (digitavel(w))
            return opcoes ? opcoes : w;
        if (!opcoes && !lista && entradaDeOpcoes(w))
            opcoes = w;
        if (!lista && qobject_cast<QAbstractItemView *>(w))
            lista = w;
        if (!outro && !atalho(w))
            outro = w;
    }
    if (opcoes)
        return opcoes;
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
        if (k->key() == Qt::Key_Escape && !(k->modifiers() & ~Qt::KeypadModifier)
            && !janela->property(SemEscape).toBool()) {
            // Here only once every control of the window let it go by. A key held down closes
            // one window, not the one that comes up behind it.
            if (!k->isAutoRepeat())
                janela->close();
            return true;
        }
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

void manterEscape(QWidget *janela)
{
    janela->setProperty(SemEscape, true);
}

namespace {

// As Qt's own Tab chooses a control: one that takes the focus itself (a box that hands it to one
// of its parts stands in the round by that part), enabled, shown.
bool paradaDeTab(QWidget *w, QWidget *janela)
{
    return w->window() == janela && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && w->isEnabled() && w->isVisibleTo(janela);
}

// A widget or a layout of the same parent, where it stands in that parent.
struct Bloco
{
    QRect area;
    QWidget *widget = nullptr;
    QLayout *disposicao = nullptr;
};

// What surely comes before `b` on screen: a block above it in the same column (their widths
// overlap), or left of it in the same row (their heights overlap).
bool antesNaTela(const QRect &a, const QRect &b)
{
    const bool mesmaColuna = a.left() <= b.right() && b.left() <= a.right();
    const bool mesmaLinha = a.top() <= b.bottom() && b.top() <= a.bottom();
    return (mesmaColuna && a.bottom() < b.top()) || (mesmaLinha && a.right() < b.left());
}

bool maisAcima(const Bloco &a, const Bloco &b)
{
    return a.area.top() != b.area.top() ? a.area.top() < b.area.top() : a.area.left() < b.area.left();
}

// Each block after all those that stand before it on screen; of those free to come next, the
// highest, then the leftmost. So rows go from the top, left to right, and a control beside a
// taller one (a list, a button across two rows) comes after what stands left of it on both rows.
void emOrdemDeLeitura(std::vector<Bloco> &blocos)
{
    const size_t n = blocos.size();
    std::vector<bool> posto(n, false);
    std::vector<Bloco> r;
    r.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        size_t livre = n;
        size_t qualquer = n;
        for (size_t i = 0; i < n; ++i) {
            if (posto[i])
                continue;
            if (qualquer == n || maisAcima(blocos[i], blocos[qualquer]))
                qualquer = i;
            bool antes = false;
            for (size_t j = 0; j < n && !antes; ++j)
                antes = j != i && !posto[j] && antesNaTela(blocos[j].area, blocos[i].area);
            if (!antes && (livre == n || maisAcima(blocos[i], blocos[livre])))
                livre = i;
        }
        // Blocks that overlap oddly may each stand before another: the highest goes first.
        const size_t proximo = livre < n ? livre : qualquer;
        posto[proximo] = true;
        r.push_back(blocos[proximo]);
    }
    blocos.swap(r);
}

bool temAlgoVisivel(QLayout *l, QWidget *janela)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        if (QWidget *w = it->widget(); w && !w->isWindow() && w->isVisibleTo(janela))
            return true;
        if (QLayout *sub = it->layout(); sub && temAlgoVisivel(sub, janela))
            return true;
    }
    return false;
}

struct Leitura
{
    QWidget *janela;
    QWidget *tambem;
    QList<QWidget *> ordem;

    // The shown children of `dono` that `l` places, with its non-empty inner layouts.
    std::vector<Bloco> blocosDe(QLayout *l, QWidget *dono, QSet<QWidget *> &postos) const
    {
        std::vector<Bloco> r;
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem *it = l->itemAt(i);
            if (QWidget *w = it->widget()) {
                if (w->parentWidget() == dono && !w->isWindow() && w->isVisibleTo(janela)) {
                    r.push_back({ w->geometry(), w, nullptr });
                    postos.insert(w);
                }
            } else if (QLayout *sub = it->layout(); sub && temAlgoVisivel(sub, janela)) {
                r.push_back({ sub->geometry(), nullptr, sub });
                QSet<QWidget *> dentro;
                blocosDe(sub, dono, dentro);
                postos.unite(dentro);
            }
        }
        return r;
    }

    void lerBlocos(std::vector<Bloco> blocos, QWidget *dono)
    {
        emOrdemDeLeitura(blocos);
        for (const Bloco &b : blocos) {
            if (b.widget) {
                ler(b.widget);
            } else {
                QSet<QWidget *> postos;
                lerBlocos(blocosDe(b.disposicao, dono, postos), dono);
            }
        }
    }

    void ler(QWidget *w)
    {
        if (w != janela && (w == tambem || paradaDeTab(w, janela)))
            ordem << w;
        QSet<QWidget *> postos;
        std::vector<Bloco> blocos;
        if (QLayout *l = w->layout())
            blocos = blocosDe(l, w, postos);
        // What no layout places (a tab strip and its pages, a box's own parts) stands where it is.
        for (QObject *o : w->children()) {
            auto *f = qobject_cast<QWidget *>(o);
            if (f && !f->isWindow() && !postos.contains(f) && f->isVisibleTo(janela))
                blocos.push_back({ f->geometry(), f, nullptr });
        }
        lerBlocos(std::move(blocos), w);
    }
};

} // namespace

QList<QWidget *> ordemNaTela(QWidget *janela, QWidget *tambem)
{
    Leitura l { janela, tambem, {} };
    l.ler(janela);
    return l.ordem;
}

QWidget *proximoNaTela(QWidget *janela, QWidget *de, bool adiante)
{
    // A box whose focus goes to its part is where that part is.
    while (de && de->focusProxy())
        de = de->focusProxy();
    if (de == janela || (de && de->window() != janela))
        de = nullptr;
    const QList<QWidget *> ordem = ordemNaTela(janela, de);
    if (ordem.isEmpty())
        return nullptr;
    const qsizetype i = de ? ordem.indexOf(de) : -1;
    if (i < 0)
        return adiante ? ordem.first() : ordem.last();
    const qsizetype n = ordem.size();
    QWidget *alvo = ordem.at((i + (adiante ? 1 : n - 1)) % n);
    return alvo == de ? nullptr : alvo;
}

namespace {
// Walks the tree through the lists the objects hold (no list of its own: the memory may have run
// out, the window's construction unwinding).
void desligarDescendentes(const QObject *pai, QObject *janela)
{
    for (QObject *o : pai->children()) {
        QObject::disconnect(o, nullptr, janela, nullptr);
        desligarDescendentes(o, janela);
    }
}
} // namespace

void desligarDaJanela(QWidget *janela) noexcept
{
    try {
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::disconnect(app, nullptr, janela, nullptr);
        desligarDescendentes(janela, janela);
    } catch (...) {
        // Called from a destructor: what could not be cut stays, the program does not end.
    }
}

QList<QWidget *> carregados()
{
    QList<QWidget *> r;
    for (const auto &e : registro())
        if (e.janela)
            r << e.janela.data();
    return r;
}

void abrirMenu(QMenu *menu, const QPoint &global, bool peloTeclado)
{
    menu->popup(global);
    if (!peloTeclado || menu->activeAction())
        return;
    // The first step of the keyboard in a menu, as the menu bar takes it for a menu it opens by a
    // key: Down from no item makes the first one that can be chosen active (a submenu stays
    // closed), and Qt tells a screen reader that it has the focus. QMenu::setActiveAction would
    // open a submenu at once.
    QKeyEvent abaixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &abaixo);
}

} // namespace forms

} // namespace plataforma
