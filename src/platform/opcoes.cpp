#include "platform/opcoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace plataforma {

void AoEscolher(QAbstractButton *opcao, QObject *contexto, std::function<void()> escolhida)
{
    // A click that chooses the option toggles it between its press and its click: that click has
    // run the handler already. A click with no toggle in between is a click on the chosen option.
    struct Estado
    {
        quint64 escolhas = 0;
        quint64 noAperto = 0;
    };
    auto estado = std::make_shared<Estado>();
    QObject::connect(opcao, &QAbstractButton::toggled, contexto, [estado, escolhida](bool marcada) {
        if (!marcada)
            return;
        ++estado->escolhas;
        escolhida();
    });
    QObject::connect(opcao, &QAbstractButton::pressed, contexto, [estado] { estado->noAperto = estado->escolhas; });
    QObject::connect(opcao, &QAbstractButton::clicked, contexto, [estado, escolhida, opcao] {
        if (opcao->isChecked() && estado->escolhas == estado->noAperto)
            escolhida();
    });
}

namespace {

bool exclusiva(const QAbstractButton *b)
{
    return b->group() ? b->group()->exclusive() : b->autoExclusive();
}

bool mesmoGrupo(const QAbstractButton *a, const QAbstractButton *b)
{
    if (a->group() || b->group())
        return a->group() == b->group();
    return a->autoExclusive() && b->autoExclusive() && a->parentWidget() == b->parentWidget();
}

// An arrow chooses the option it moves to, as in any group of options on a desktop. Qt moves the
// focus from any option of the group but chooses only when the option left was chosen: from one
// not chosen (a group with none chosen yet) the key is handed to the option here and the option
// it moved to is clicked, as Qt clicks it.
class SetasEscolhem : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(ev);
        if ((k->modifiers() & ~Qt::KeypadModifier)
            || (k->key() != Qt::Key_Up && k->key() != Qt::Key_Down && k->key() != Qt::Key_Left
                && k->key() != Qt::Key_Right))
            return false;
        auto *de = qobject_cast<QAbstractButton *>(obj);
        if (!de || de->isChecked() || !de->isCheckable() || !exclusiva(de))
            return false;
        // The option's own handling, past its other filters (none of them looks at an arrow); a
        // key it leaves goes on to its parent, as the application delivers a key a filter took but
        // did not accept.
        static_cast<QObject *>(de)->event(ev);
        auto *para = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (para && para != de && mesmoGrupo(para, de) && para->isCheckable() && !para->isChecked())
            para->click();
        return true;
    }
};

} // namespace

void UmaParadaPorGrupo(QWidget *janela)
{
    // The groups, each in the order its options were made.
    QHash<QObject *, std::vector<QAbstractButton *>> grupos;
    std::vector<QObject *> ordemGrupos;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        // An option that never takes the focus stays out.
        if (!b->isCheckable() || b->window() != janela || b->focusPolicy() == Qt::NoFocus)
            continue;
        QObject *g = b->group();
        if (g ? !b->group()->exclusive() : !b->autoExclusive())
            continue;
        if (!g)
            g = b->parentWidget();
        auto &membros = grupos[g];
        if (membros.empty())
            ordemGrupos.push_back(g);
        membros.push_back(b);
    }
    if (grupos.isEmpty())
        return;
    // Qt takes a parent's options and every one inside it as one group, to move among and to
    // choose from: a parent's own options beside a frame of options get a group of their own.
    const auto soltaDe = [](QAbstractButton *b) { return b->isCheckable() && b->autoExclusive() && !b->group(); };
    for (QObject *g : ordemGrupos) {
        auto *pai = qobject_cast<QWidget *>(g);
        if (!pai)
            continue;
        const QList<QAbstractButton *> dentro = pai->findChildren<QAbstractButton *>();
        if (std::none_of(dentro.begin(), dentro.end(),
                [&](QAbstractButton *b) { return soltaDe(b) && b->parentWidget() != pai; }))
            continue;
        auto *grupo = new QButtonGroup(pai);
        for (QAbstractButton *b : pai->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (soltaDe(b))
                grupo->addButton(b);
    }
    // One filter for every window's options, the application's.
    static QPointer<SetasEscolhem> setas;
    if (!setas)
        setas = new SetasEscolhem(QCoreApplication::instance());
    for (QObject *g : ordemGrupos)
        for (QAbstractButton *b : grupos[g])
            b->installEventFilter(setas); // once: installed again, it stays one filter
    QHash<QWidget *, int> posicao;
    int n = 0;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela && n < 100000; w = w->nextInFocusChain())
        posicao.insert(w, n++);
    QWidget *foco = QApplication::focusWidget();
    for (QObject *g : ordemGrupos) {
        const std::vector<QAbstractButton *> &membros = grupos[g];
        if (membros.size() < 2)
            continue;
        const auto usavel = [](QAbstractButton *b) { return b->isEnabled() && !b->isHidden(); };
        const auto antes
            = [&](QAbstractButton *a, QAbstractButton *b) { return posicao.value(a, n) < posicao.value(b, n); };
        const auto primeira = [&](auto &&condicao) {
            QAbstractButton *r = nullptr;
            for (QAbstractButton *b : membros)
                if (condicao(b) && (!r || antes(b, r)))
                    r = b;
            return r;
        };
        QAbstractButton *parada = primeira([&](QAbstractButton *b) { return b == foco; });
        if (!parada)
            parada = primeira([&](QAbstractButton *b) { return b->isChecked() && usavel(b); });
        // None chosen: the option Qt left the stop on (the one last focused), else the first.
        if (!parada)
            parada = primeira([&](QAbstractButton *b) { return usavel(b) && (b->focusPolicy() & Qt::TabFocus); });
        if (!parada)
            parada = primeira(usavel);
        if (!parada)
            continue;
        for (QAbstractButton *b : membros) {
            const Qt::FocusPolicy p = b->focusPolicy();
            const Qt::FocusPolicy q
                = b == parada ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus);
            if (p != q)
                b->setFocusPolicy(q);
        }
    }
}

} // namespace plataforma
