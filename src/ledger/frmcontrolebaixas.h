#pragma once
// The settlement control windows frmControleBaixasDespesas and frmControleBaixasReceitas: a copy
// of the rows selected in the ledger list, and two buttons that give all of them one status.
// One window parametrised by the ledger kind. Also the pop-up menus' settlement of one entry.
#include "core/tipoconta.h"
#include "ledger/camada.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace livro {

class frmcontas;

class frmControleBaixas : public Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmControleBaixas(TipoConta tipo);
    TipoConta tipo() const { return m_tipo; }

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    // The 1-based positions of the ledger rows copied, as text; only the fill reads it.
    QListWidget *ListIds = nullptr;
    ListaRelatorio *lista = nullptr; // lstpagar / lstreceber
    QPushButton *cmdConcluido = nullptr;
    QPushButton *cmdPendente = nullptr;

    // Replaces the rows by those selected in the ledger window's list, in list order.
    void preencher(frmcontas *livro);
    // Asks, then gives every listed entry the status in one write, rebuilds the ledger list and
    // closes. With no row listed nothing happens.
    void AlterarStatus(const QString &estatus);

private:
    TipoConta m_tipo;
};

class frmControleBaixasDespesas : public frmControleBaixas
{
    Q_OBJECT
public:
    frmControleBaixasDespesas();
    ListaRelatorio *lstpagar;
};

class frmControleBaixasReceitas : public frmControleBaixas
{
    Q_OBJECT
public:
    frmControleBaixasReceitas();
    ListaRelatorio *lstreceber;
};

// "MUDAR STATUS DOS ITENS SELECIONADOS": the settlement window of the kind, filled with the rows
// selected in the ledger list; nothing when the list has no rows.
void MudarStatusDosSelecionados(TipoConta tipo);
// "Efetuar Baixa": asks, then settles the selected entry the ledger list points at (the current
// row when selected, else the first selected) and rebuilds the list; nothing without a selected row.
void EfetuarBaixa(TipoConta tipo);

} // namespace livro
