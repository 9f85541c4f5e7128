#pragma once
// The record dialogs of one customer (frmcadcli) and of one supplier (frmcadforn): one window
// parametrised by the kind. An opener shows it, sets its captions (and, to edit, its fields) and
// calls carregar; the caption of the save button tells whether a save adds or rewrites a record.
#include "parties/camada.h"
#include "parties/contatos.h"
#include "platform/datebox.h"
#include "platform/forms.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pessoas {

// What differs between the customer and the supplier dialog.
struct TextosContato
{
    QString tituloLayout; // "Cadastrar Cliente"
    QString tituloCabecalho; // "Cadastrando um cliente"
    QString subtituloCabecalho; // "Nesta área você poderá adicionar/editar um cliente."
    QString rotuloNome; // "Nome do cliente:"
    QString rotuloTipo; // "Tipo de cliente:"
    QString nomeObrigatorio; // "O nome do cliente é de preenchimento obrigatório!"
    QString botaoAdicionar; // "Adicionar cliente": the save button's caption that adds
    QString tituloNovo; // "Cadastrar novo cliente"
    QString cabecalhoNovo; // "Adicionando um cliente!"
    QString subtituloNovo; // "Você está adicionando um novo cliente ao banco de dados"
    QString tituloEditar; // "Editar cliente" (also the save button)
    QString cabecalhoEditar; // "Editando um cliente!"
    QString subtituloEditar; // "Você está editando os dados do cliente " + nome
};
const TextosContato &textosContato(TipoContato tipo);

class frmcadcontato : public Janela<QWidget>
{
    Q_OBJECT
public:
    TipoContato tipo() const { return m_tipo; }

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QTabWidget *XTab1 = nullptr;
    QLineEdit *txtnome = nullptr;
    QRadioButton *optcpf = nullptr;
    QRadioButton *optcnpj = nullptr;
    QLineEdit *txtcpf = nullptr;
    QLineEdit *txtinsc = nullptr;
    CaixaData *cbonascimento = nullptr;
    QPlainTextEdit *txtadicionais = nullptr;
    QComboBox *txtpais = nullptr;
    QComboBox *txtestado = nullptr;
    QComboBox *txtcidade = nullptr;
    QComboBox *txtbairro = nullptr;
    QLineEdit *txtendereco = nullptr;
    QLineEdit *txttel = nullptr; // the postal code
    QLineEdit *txttel2 = nullptr; // the telephone
    QLineEdit *txtcel = nullptr;
    QLineEdit *txtemail = nullptr;
    QLineEdit *txtsite = nullptr;
    QPushButton *img1 = nullptr; // the picture; a click chooses another
    QLabel *Label1 = nullptr;
    QLabel *lblcodigo = nullptr; // hidden: the código of the record being edited
    QLabel *lbllocal = nullptr; // hidden: the path of the picture
    QPushButton *cmdok = nullptr;
    QPushButton *cmdsair = nullptr;

    // The longest text each box takes: what the record's columns keep.
    static constexpr int MaximoNome = 200;
    static constexpr int MaximoCodigo = 20; // CPF/CNPJ, registration, postal code, phones
    static constexpr int MaximoEndereco = 255;
    static constexpr int MaximoWeb = 200; // site, e-mail
    static constexpr int MaximoLugar = 255; // country, state, city, district
    static constexpr int MaximoNotas = 65535;

    // Fills the four pick lists with the places already stored; the texts shown stay.
    void carregar();
    // The edit opener's fields, from a stored record.
    void preencher(const Contato &c);
    // Whether the save button's caption makes a save add a record.
    bool modoAdicionar() const;
    // The save button: the blank-name check, then adicionar or editar.
    void salvar();
    void adicionar();
    void editar();

    // The picture: an open-file dialog; picture and path change together or not at all.
    void escolherImagem();

protected:
    frmcadcontato(TipoContato tipo, const QString &nome);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montar();
    // The record as the fields give it; throws qdb::Erro for a date that does not exist.
    Contato lerCampos() const;
    // Stores the record; false (the error shown, the dialog left as it is) when it failed.
    bool gravar(bool inserir);
    void mostrarImagem(const QString &caminho);
    TipoContato m_tipo;
};

class frmcadcli : public frmcadcontato
{
    Q_OBJECT
public:
    frmcadcli();
};

class frmcadforn : public frmcadcontato
{
    Q_OBJECT
public:
    frmcadforn();
};

// The dialog of the kind, loaded now when it is not.
frmcadcontato *dialogoContato(TipoContato tipo);
frmcadcontato *dialogoContatoCarregado(TipoContato tipo);

// The openers: the list window's add and edit, and the entry dialogs' "+" beside the counterpart.
frmcadcontato *AbrirNovoContato(TipoContato tipo);
frmcadcontato *AbrirEdicaoContato(TipoContato tipo, const Contato &c);
frmcadcontato *AbrirContatoDaEntrada(TipoConta tipo);

} // namespace pessoas
