#pragma once
// The customer list window frmcliente: every customer in one list, narrowed as the user types,
// the place where customers are added, edited and removed, exported, written to and visited.
#include "core/colunasini.h"
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "parties/contatos.h"
#include "platform/combo.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QWidget>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace pessoas {

class frmcliente : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmcliente();

    QToolBar *tbrbarra = nullptr;
    QLabel *lbltopo = nullptr;
    plataforma::ListaRelatorio *lstcontato = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    plataforma::ComboEscolha *cbotipo = nullptr; // the field searched: picked, never typed
    QLineEdit *txtbusca = nullptr;
    QPushButton *cmdtudo = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QMenu *mnupopup = nullptr;
    QAction *mnunovo = nullptr;
    QAction *mnueditar = nullptr;
    QAction *mnuremover = nullptr;
    QAction *mnumaladireta = nullptr;
    QAction *mnuimprimir = nullptr;
    QAction *mnuhtml = nullptr;
    QAction *mnutxt = nullptr;
    QAction *mnuemail = nullptr;
    QAction *mnusite = nullptr;

    // The toolbar button of a key ("novo", "editar", "remover", "mala", "imprimir", "html", "txt",
    // "financeiro"); null for another key.
    QAction *botao(const QString &chave) const;

    // All customers, or those whose chosen field holds the search text.
    void Carregartudo();
    void Carregarfiltro();
    // Row operations on the selected customer; nothing without one.
    void adicionar();
    void editar();
    void remover();
    void email();
    void site();
    // Exports of the list as it stands.
    void txt();
    void HTML();
    void Imprimir();
    // Column widths and order, "outros.ini" section "CLIENTE".
    void CarregarColuna();
    void SalvarColuna();
    static nucleo::ColunasIni colunasIni();

    // The código of the selected row, if the user selected one.
    std::optional<qint64> codigoSelecionado() const;

protected:
    void aoFechar(QCloseEvent *e) override;

private:
    void montar();
    void preencher(const std::vector<Contato> &contatos);
    void buscaMudou();
    void abrirEndereco(int coluna);
    // The openers of the print and the mailing labels; the financial history's waits for its
    // window and stays off until then.
    void ligarImpressao();
    void ligarEtiquetas();
    void ligarFinanceiro();
    void exportar(saida::Formato formato);
    saida::c_relatorios m_exportador;
};

// The main window's "Cadastro de Clientes" and the ledgers' "Cadastrar cliente": shows the window
// and lists every customer.
void AbrirListaClientes();

// After a record of the kind was saved: the list window of that kind reloads when it is shown.
void RecarregarListaContatos(TipoContato tipo);

} // namespace pessoas
