#pragma once
// A pick-only box: typed characters are discarded and the value changes by picking an item, yet
// code can make it show any text, listed or not (an edited row's old account name).
#include "accounts/camada.h"

#include <QComboBox>

namespace bancario {

class ListaEscolha : public QComboBox {
    Q_OBJECT
public:
    explicit ListaEscolha(QWidget *parent = nullptr);
    // Shows the text: its item when listed, else the bare text.
    void definirTexto(const QString &texto);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
};

} // namespace bancario
