#pragma once
// The service order window frmordemserv ("ORDEM DE SERVIÇO"): composes one order on screen (the
// issuing company, the customer, a list of products and a list of services) and prints it. The
// order lives only in the window: closing it discards the order. Two small dialogs add one
// product (frmcadprodorc) or one service (frmcadservord) each.
#include "agenda/ordemservico.h"
#include "platform/caixavalor.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QDialog>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace agenda {

class frmordemserv : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmordemserv();

    QLineEdit *txtempresa = nullptr;
    QLineEdit *txtendereco = nullptr;
    QLineEdit *txttel = nullptr;
    QFrame *Line1 = nullptr;
    QLineEdit *txtcliente = nullptr;
    QTabWidget *XTab1 = nullptr;
    plataforma::ListaRelatorio *lstprodutos = nullptr;
    plataforma::ListaRelatorio *lstservicos = nullptr;
    QPushButton *cmdadpro = nullptr;
    QPushButton *cmdrempro = nullptr;
    QPushButton *cmdprodtudo = nullptr;
    QPushButton *cmdadserv = nullptr;
    QPushButton *cmdremserv = nullptr;
    QPushButton *cmd = nullptr; // "Remover tudo" of the services
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdsair = nullptr;

    // The item dialogs' "Adicionar": one row at the end of its list.
    void adicionarProduto(const ProdutoOrdem &p);
    void adicionarServico(const ServicoOrdem &s);
    // The selected row of the list removed; nothing without one.
    void removerProduto();
    void removerServico();
    void removerProdutos();
    void removerServicos();

    // The order as the window shows it.
    OrdemServico ordem() const;
    void Imprimir();

private:
    void montar();
    void mostrarProdutos();
    void mostrarServicos();
    std::vector<ProdutoOrdem> m_produtos;
    std::vector<ServicoOrdem> m_servicos;
};

// What the two item dialogs share: a heading, labelled fields, a value box that takes only an
// amount, and the buttons "Adicionar" and "Cancelar".
class DialogoItemOrdem : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    QLabel *lbltitulo = nullptr;
    QLineEdit *txtnome = nullptr;
    QLineEdit *txtdescricao = nullptr;
    plataforma::CaixaValor *txtvalor = nullptr;
    QPushButton *cmdadicionar = nullptr;
    QPushButton *cmdcancelar = nullptr;

protected:
    DialogoItemOrdem(const QString &nome, const QString &titulo, const QString &cabecalho);
    // Lays the fields out under the heading: (label, box) in screen order, the value last.
    void montar(const std::vector<std::pair<QString, QLineEdit *>> &campos);
    QLineEdit *novaCaixa(const QString &nome);
    // The name and the value typed; false, after the message, when either is missing.
    bool conferir(const QString &semNome, const QString &semValor, plataforma::Dinheiro &valor);
    void reject() override { close(); }
};

class frmcadprodorc : public DialogoItemOrdem
{
    Q_OBJECT
public:
    frmcadprodorc();
    QLineEdit *txtmarca = nullptr;
    QLineEdit *txtmodelo = nullptr;
    QLineEdit *txtserie = nullptr;
    void adicionar();
};

class frmcadservord : public DialogoItemOrdem
{
    Q_OBJECT
public:
    frmcadservord();
    void adicionar();
};

// The main window's "ORDEM DE SERVIÇO": shows the window as it was left (empty when first loaded).
void AbrirOrdemServico();

} // namespace agenda
