#pragma once
// Counts the times a window is hidden: a window that hides and shows itself again loses the focus
// and, shown anew, is a new native window.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace teste {

class ContaOcultacoes : public QObject
{
public:
    explicit ContaOcultacoes(QWidget *janela)
        : m_janela(janela)
    {
        janela->installEventFilter(this);
    }
    int vezes = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_janela && e->type() == QEvent::Hide)
            ++vezes;
        return false;
    }

private:
    QWidget *m_janela;
};

} // namespace teste
