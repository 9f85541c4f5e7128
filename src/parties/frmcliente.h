#pragma once
// The customer and supplier list windows (frmcliente, frmfornecedor): every contact of the kind in
// one list, narrowed as the user types, the place where contacts are added, edited and removed,
// exported, written to and visited. One window parametrised by the kind.
#include "core/colunasini.h"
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

namespace saida {
class MolduraLista;
}

namespace pessoas {

// What differs between the customer and the supplier list.
struct TracosListaContato
{
    QString nomeJanela; // "frmcliente"
    QString titulo; // "LISTA DE CLIENTES": the caption and the printed title
    QString tituloArquivo; // "LISTA DE CLIENTES": the head of the TXT and HTML files
    QString todos; // "Exibindo todos os clientes"
    QString nomeLista; // "Lista de clientes", for screen readers
    QString colunaNome; // "Nome do cliente": the name column and the first searched field
    QString colunaTipo; // "Tipo de cliente"
    QString rotuloFiltro; // "Filtrar dados por:"
    QString botaoNovo; // "Novo cliente"
    QString botaoEditar; // "Editar cliente"
    QString dicaMala; // the mailing labels' tip; empty for none
    QString itemNovo; // "Novo cliente"
    QString itemEditar; // "Editar cliente"
    QString itemRemover; // "Remover cliente"
    QString dialogoTxt; // "Salvar lista de clientes em txt"
    QString dialogoHtml; // "Salvar lista de clientes em html"
    QString secaoColunas; // "CLIENTE": the layout's section of "outros.ini"
};
const TracosListaContato &tracosLista(TipoContato tipo);

class frmlistacontato : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    TipoContato tipo() const { return m_tipo; }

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

    // All contacts, or those whose chosen field holds the search text.
    void Carregartudo();
    void Carregarfiltro();
    // Row operations on the selected contact; nothing without one.
    void adicionar();
    void editar();
    void remover();
    void email();
    void site();
    // Exports of the list as it stands.
    void txt();
    void HTML();
    void Imprimir();
    // Column widths and order, "outros.ini" section "CLIENTE" or "FORNECEDOR".
    void CarregarColuna();
    void SalvarColuna();
    static nucleo::ColunasIni colunasIni(TipoContato tipo);

    // The código of the selected row, if the user selected one.
    std::optional<qint64> codigoSelecionado() const;

protected:
    explicit frmlistacontato(TipoContato tipo);
    void aoFechar(QCloseEvent *e) override;

private:
    void montar();
    void preencher(const std::vector<Contato> &contatos);
    void buscaMudou();
    void abrirEndereco(int coluna);
    void exportar(saida::Formato formato);
    const TipoContato m_tipo;
    const TracosListaContato &m_tracos;
    saida::MolduraLista *m_moldura = nullptr;
};

class frmcliente : public frmlistacontato
{
    Q_OBJECT
public:
    frmcliente();
};

class frmfornecedor : public frmlistacontato
{
    Q_OBJECT
public:
    frmfornecedor();
};

// The list window of the kind if it is loaded.
frmlistacontato *listaContatosCarregada(TipoContato tipo);

// The main window's "Cadastro de Clientes" / "Cadastro de Fornecedores" and the ledgers'
// "Cadastrar cliente" / "Cadastrar fornecedor": shows the window and lists every contact.
void AbrirListaContatos(TipoContato tipo);
void AbrirListaClientes();
void AbrirListaFornecedores();

// After a record of the kind was saved: the list window of that kind reloads when it is shown.
void RecarregarListaContatos(TipoContato tipo);

} // namespace pessoas
