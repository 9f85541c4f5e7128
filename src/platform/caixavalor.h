#pragma once
// The money box of the entry dialogs: digits, points and one comma; at most two decimals typed
// after the comma; "#,##0.00" when it gains and when it loses the focus; left empty it shows 0,00.
// Amounts above 999.999.999.999,99 (the largest the file keeps exact to the cent) are refused,
// typed or pasted, with a message.
#include "platform/formats.h"

#include <QLineEdit>
#include <optional>

namespace plataforma {

class CaixaValor : public QLineEdit
{
    Q_OBJECT
public:
    explicit CaixaValor(QWidget *parent = nullptr);

    // The amount shown, read as the box formats it; nullopt when empty or unreadable.
    std::optional<Dinheiro> valor() const;
    void definirValor(Dinheiro v);

    // "#,##0.00" of the text; a text that cannot be read as a number is returned unchanged.
    static QString formatar(const QString &texto);
    // Reads a typed amount: "1.234,56", "1234,5", ",5"; stray thousands points are ignored.
    static std::optional<Dinheiro> ler(const QString &texto);
    // Digits, points and at most one comma: what typing can produce.
    static bool textoPermitido(const QString &texto);
    // Whether the key rules let the character in, for this text and caret position.
    static bool aceitaCaractere(QChar c, const QString &texto, int cursor);
    // Whether the text is an amount above Dinheiro::MaximoDezMilesimos (also one too long to read).
    static bool acimaDoMaximo(const QString &texto);
    // "O valor máximo permitido é 999.999.999.999,99."
    static QString mensagemMaximo();

    // Pastes the text at the caret as Ctrl+V does: refused whole when the result would not be an
    // amount, or would pass the maximum (then with the message).
    void colar(const QString &texto);

Q_SIGNALS:
    // Enter was pressed: the owner moves the focus on (the key itself adds nothing).
    void enterPressionado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    // The text with the selection (or the caret) replaced by `inserido`.
    QString comInsercao(const QString &inserido) const;
    void recusarMaximo();
};

} // namespace plataforma
