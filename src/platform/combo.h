#pragma once
// The program's drop-down lists. Every one is made here: a name may hold 255 characters, and a box
// sized to its longest item would push its window off the screen.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace plataforma {

// A drop-down list whose box asks for no more width than `CaracteresNaCaixa` characters take,
// whatever it holds (shorter items keep it narrower); a layout with room to spare may still widen
// it. The list it drops is as wide as its longest item, up to the screen's width, and an item wider
// still wraps onto more lines: every name is seen whole, and read whole by a screen reader. An
// editable box at rest shows a long name from its start.
class ListaSuspensa : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int CaracteresNaCaixa = 32;

    explicit ListaSuspensa(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void changeEvent(QEvent *e) override;
    void childEvent(QChildEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int larguraMaxima() const;
    void mostrarComeco();
    void irParaOFim();

    QPointer<QLineEdit> m_linha;
    int m_maisLongo = -1; // the widest item's width in the dropped list; -1 when its items changed
    bool m_noComeco = false; // the cursor is at the start only to show the name's start
};

// A pick-only box: typed characters are discarded and the value changes by picking an item, yet
// code can make it show any text, listed or not (a restored filter, an edited row's old name).
class ComboEscolha : public ListaSuspensa
{
    Q_OBJECT
public:
    explicit ComboEscolha(QWidget *parent = nullptr);
    QString texto() const { return currentText(); }
    // Shows the text, its item when listed, without counting as a pick.
    void definirTexto(const QString &texto);

Q_SIGNALS:
    // The user picked an item (mouse or arrow keys).
    void escolhido();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
};

} // namespace plataforma
