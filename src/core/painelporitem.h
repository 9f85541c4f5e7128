#pragma once
// The panel of the set-ups by item, charts' and reports' alike: a title, a period of two date
// boxes, the date that places an entry in it, a prompt over the item's list, and the run and
// cancel buttons, top to bottom. The window gives each kind of item its names and texts.
#include "core/cadastros.h"
#include "core/periodo.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
}

namespace nucleo {

struct OpcoesPainelPorItem
{
    QString nome; // the panel's
    QString titulo;
    QString sufixo; // ends the names of the title, the date row, lblbase and lblitem
    QString sufixoOpcoes; // ends optdata and optvenc
    QString dataCadastro; // the two options' captions
    QString dataVencimento;
    // In place of the two options: fills the row after "Baseado em:" and gives a row to put under
    // it, or none. Called where the options would be made, so Tab keeps the order of the panel.
    std::function<QLayout *(QWidget *painel, QLabel *baseado, QHBoxLayout *linha)> outraBase = nullptr;
    QString pergunta; // the prompt over the list; the list is read by it
    QString lista;
    bool digitavel = false; // the list also takes a typed name
    QString botao; // the run button's name and caption
    QString legendaBotao;
    QString cancelar;
    Cadastro cadastro = Cadastro::Pagamento; // the registry that fills the list
    TipoConta conta = TipoConta::Pagar;
    QString semData; // told when a date box holds no date
    QString semItem; // told when the list names nothing
};

// No Q_OBJECT: it adds no signal, slot or property, and the windows' panels carry their own.
class PainelPorItem : public QWidget
{
public:
    PainelPorItem(OpcoesPainelPorItem opcoes, QWidget *parent);

    QLabel *titulo;
    plataforma::CaixaData *cbodata1;
    plataforma::CaixaData *cbodata2;
    QRadioButton *optdata = nullptr; // none where the window gives another base
    QRadioButton *optvenc = nullptr;
    QLabel *rotulo; // the prompt over the list
    QComboBox *lista;
    QPushButton *cmdvisualizar; // the run button
    QPushButton *cmdcancelar;

    // The list filled afresh with the registry's names, showing the last one.
    void carregar();
    // The period of the two boxes when both hold dates and the list names an item; otherwise
    // none, once the user is told what is missing.
    std::optional<Periodo> periodoConferido() const;

private:
    OpcoesPainelPorItem m_opcoes;
};

} // namespace nucleo
