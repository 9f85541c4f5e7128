#pragma once
// Labelled rows of a form, and text boxes limited to what their column keeps.
//
// A label placed by these builders is its control's buddy, and its text (without the closing colon)
// is the control's accessible name, so a screen reader announces each field by the words beside it.
#include <QList>
#include <QString>
#include <functional>

class QColor;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace plataforma {

// The accessible name a label gives its control: "Centro de custo: " → "Centro de custo".
QString NomeDoRotulo(const QString &texto);

// A button named `nome`, read by its caption; Enter in a field of its window never presses it.
// A caption is never copied into an accessible name (a copy stays behind when the caption changes):
// buttons, boxes, options and windows are read by their caption unless their name says more.
QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto);
// A label named `nome`.
QLabel *NovoRotulo(QWidget *pai, const QString &nome, const QString &texto);

// Makes the label the control's buddy and names the control (and its focus proxy, and the line of
// an editable pick list) after it.
void Rotular(QLabel *rotulo, QWidget *campo);
// Screen readers read a pick list by its accessible name and its shown item as its value (Qt alone
// names it by the item). Rotular sees to it; the program's start calls it before any window.
void LerListasPeloRotulo();
// Changes the label's text; its control follows with its accessible name.
void DefinirRotulo(QLabel *rotulo, const QString &texto);

// Rows of label, control and an optional extra widget (a "+" button) in a grid of three columns,
// or two label-and-control pairs per row (`par`).
class FormularioRotulado
{
public:
    // Labels are made as children of `dono`; the grid is the caller's to place.
    explicit FormularioRotulado(QWidget *dono);

    QGridLayout *grade() const { return m_grade; }
    int linhaAtual() const { return m_linha; }

    // A row with a new label of that text; returns the label.
    QLabel *linha(const QString &rotulo, QWidget *campo, QWidget *extra = nullptr);
    // A row with a label made elsewhere (one whose text changes with the ledger kind).
    QLabel *linha(QLabel *rotulo, QWidget *campo, QWidget *extra = nullptr);
    // A widget across the whole row.
    void linhaInteira(QWidget *w);

    // A label-and-control pair in the current row: pair 0 at columns 0-1, pair 1 at columns 2-3;
    // the control spans `extensao` columns. `proxima` ends the row.
    QLabel *par(int posicao, const QString &rotulo, QWidget *campo, int extensao = 1);
    QLabel *par(int posicao, QLabel *rotulo, QWidget *campo, int extensao = 1);
    void proxima() { ++m_linha; }

private:
    QLabel *novoRotulo(const QString &texto);
    QWidget *m_dono;
    QGridLayout *m_grade;
    int m_linha = 0;
};

// Paints the field's background (a date box's too): the focused field of a dialog stands out.
void PintarCampo(QWidget *campo, const QColor &cor);
// Gives the focus to the next field of the window that Tab would reach, as Enter does in the
// entry dialogs.
void MoverParaProximo(QWidget *janela, QWidget *campo);
// The calculators' fields: the focused one painted `realce`, the others `normal`; Enter moves to
// the next field. A date box is watched through its line.
void RealcarEAvancar(QWidget *janela, const QList<QWidget *> &campos, const QColor &realce, const QColor &normal);

// A box that may be full as it takes the focus (a date box holding its date, an amount with its
// cents) takes the first character typed there, however the focus came (the window's opening, Tab,
// a click, Enter in the field before): a character the box would refuse where its caret stands,
// and an empty box takes, starts the box over; a box that has room, or a key that is no character,
// keeps its usual meaning. `aceita` says whether the box takes `digitado` at `cursor` of `texto`;
// without it the box's length and validator say.
using AceitaDigitado = std::function<bool(const QString &texto, int cursor, const QString &digitado)>;
void TomarPrimeiraTecla(QLineEdit *caixa, AceitaDigitado aceita = {});

// What the user puts in the box (also the line edit of an editable combo box) stops at `maximo`
// characters; a paste (keys, middle button, context menu), a drop or an input method's text that
// does not fit is cut to the room left and the user is told so, the field named by its accessible
// name; typing stops at the limit, told once each time the box fills up. Control characters (a NUL
// from another program's clipboard) and bidirectional controls never get in; a tab or line break
// comes in as a blank (TextoDeUmaLinha). A text the program sets (read from the file) is kept
// whole, however long: a save writes it back as it was. Stores clean what they write all the same:
// text set from code or through the accessibility interface never meets this filter.
void LimitarTexto(QLineEdit *caixa, int maximo);
// The most characters typing puts in a box limited by LimitarTexto (else the box's own length).
int LimiteDoTexto(const QLineEdit *caixa);
// What a save writes from a one-line box: the text as the program set it when the user has not
// changed it, else what was typed without surrounding blanks.
QString TextoParaGravar(const QLineEdit *caixa);
// The same for a box of several lines, which keeps tabs and line breaks.
void LimitarTexto(QPlainTextEdit *caixa, int maximo);
// A box whose text no column limits: control characters kept out all the same; a one-line box still
// ends at its own length (32767), told as any other.
void LimparTexto(QLineEdit *caixa);
void LimparTexto(QPlainTextEdit *caixa);
// The messages of a cut paste and of typing past the end.
QString MensagemTextoCortado(const QString &nome, int maximo);
QString MensagemTextoDigitadoCortado(const QString &nome, int maximo);
// The text without its control characters, tab and line breaks kept.
QString SemControles(const QString &texto);

} // namespace plataforma
