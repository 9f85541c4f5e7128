#pragma once
// A screen reader at work: Qt's accessibility switched on, as it is when a reader runs, and what Qt
// tells the reader recorded instead of sent anywhere.
#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>

namespace teste {

class LeitorAtivo
{
public:
    LeitorAtivo();
    ~LeitorAtivo();
    LeitorAtivo(const LeitorAtivo &) = delete;
    LeitorAtivo &operator=(const LeitorAtivo &) = delete;

    // Whether the reader was told that the object's name changed.
    bool nomeMudou(const QObject *objeto) const;

    // What the reader was told took the focus, in turn: the object, and the part of it (an item of
    // a menu, by its place) or -1 for the object itself.
    struct Foco
    {
        QPointer<QObject> objeto;
        int parte = -1;
    };
    const QList<Foco> &focos() const { return m_focos; }

private:
    static void anotar(QAccessibleEvent *e);
    QList<QPointer<QObject>> m_nomesMudados;
    QList<Foco> m_focos;
    QAccessible::UpdateHandler m_anterior = nullptr;
    bool m_ativo = false;
};

} // namespace teste
