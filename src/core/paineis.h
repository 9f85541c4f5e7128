#pragma once
// What the set-up windows build their panels from: pick lists filled from the
// registries, boxes that take a typed name, and the period of two date boxes.
#include "core/periodo.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace plataforma {
class CaixaData;
class ComboEscolha;
} // namespace plataforma

namespace nucleo {

// A pick-only list named `nome`, read by screen readers as `acessivel`.
plataforma::ComboEscolha *NovaListaEscolha(QWidget *pai, const QString &nome, const QString &acessivel);
// A list that also takes a typed name, kept to what a name holds.
QComboBox *NovaListaDigitavel(QWidget *pai, const QString &nome, const QString &acessivel);

// A panel's title: bold, a little larger than the text under it.
QLabel *NovoTituloPainel(QWidget *pai, const QString &nome, const QString &texto);

// "Selecione a data:" with its two boxes, "Data inicial" "e" "Data final"; each control's name
// ends in `sufixo` (lbldata, cbodata1, lble, cbodata2).
struct DatasPainel
{
    QLabel *rotulo;
    plataforma::CaixaData *de;
    QLabel *e;
    plataforma::CaixaData *ate;
};
DatasPainel NovasDatasPainel(QWidget *pai, const QString &sufixo);

// Fills the list afresh with the names in their order (nothing listed twice after a second fill)
// and shows `texto`, listed or not.
void PreencherLista(QComboBox *lista, const QStringList &nomes, const QString &texto);

// The period from the first box's day to the second's, both included; none when either box is
// empty or holds no real date (a start after the end is a period that selects nothing).
std::optional<nucleo::Periodo> PeriodoDasCaixas(const plataforma::CaixaData *de, const plataforma::CaixaData *ate);

// The period a dialog runs from its two boxes; none, after a message (exclamation, title "Erro"),
// when they name none: `semDatas` when a box is empty, its own message for a date the calendar
// lacks ("31/02/2026") and for a start after the end.
std::optional<nucleo::Periodo> PeriodoPedido(
    const plataforma::CaixaData *de, const plataforma::CaixaData *ate, const QString &semDatas);
// The message of a start after the end.
void AvisarInicioDepoisDoFim();

} // namespace nucleo
