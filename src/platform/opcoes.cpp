#include "platform/opcoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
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
