#pragma once
// A pick-only box: typed characters are discarded and the value changes by picking an item, yet
// code can make it show any text, listed or not (a restored filter, an edited row's old name).
#include <QComboBox>

namespace plataforma {

class ComboEscolha : public QComboBox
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
