#pragma once
// What the add, edit and installment dialogs share: the entry fields and their behaviour (focus
// colour, Enter to the next field, pick-only lists, the money box, date boxes that step back from
// the top), the pick-list loaders, the blank-field check and the boxes that switch the on-top
// state around them.
#include "core/lancamentos.h"
#include "core/tipoconta.h"
#include "entry/registros.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/forms.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

#include "platform/caixavalor.h"
#include "platform/datebox.h"

namespace lancamento {

class BaseEntrada : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    nucleo::TipoConta tipo() const { return m_tipo; }

    QLabel *ldldescricao = nullptr;
    QLabel *lblttipo = nullptr;
    QComboBox *cbopagamento = nullptr;
    QComboBox *txtdescricao = nullptr;
    QComboBox *cbosubcentro = nullptr;
    QComboBox *cbotipo = nullptr;
    QComboBox *cbomoeda = nullptr;
    QComboBox *cboestatus = nullptr;
    plataforma::CaixaValor *txtvalor = nullptr;
    plataforma::CaixaData *txtdata = nullptr;
    QLineEdit *txtdocumento = nullptr;
    QPlainTextEdit *txtinfo = nullptr;
    QPushButton *cmdinserir = nullptr;
    QPushButton *cmdcancelar = nullptr;

    // The fields of one whole entry: only the add and edit dialogs have them (null in the
    // installment dialog).
    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QComboBox *cboempresa = nullptr;
    plataforma::CaixaData *txtvencimento = nullptr;
    QPushButton *cmdpagamento = nullptr;
    QPushButton *cmddescinc = nullptr;
    QPushButton *cmdforncliinc = nullptr;
    QPushButton *cmdsubcentro = nullptr;
    QPushButton *cmdincempresa = nullptr;

    // The pick-list loaders the registry windows call after their changes. A refresh keeps the
    // name the box showed while it is still listed; `adicionado` is selected only when the
    // registry was opened from this dialog's own "+". A loader of the other ledger kind does nothing.
    void carregarfornecedor(const QString &adicionado = {});
    // The same for a registry of either kind: only a dialog of that kind reloads.
    void recarregarContrapartes(nucleo::TipoConta tipo, const QString &adicionado = {});
    void recarregarCentros(nucleo::TipoConta tipo, const QString &adicionado = {});
    // The sub-centres of the centre shown, in a dialog of that kind; the sub-centre text stays.
    void recarregarSubcentros(nucleo::TipoConta tipo);
    void carregarcliente(const QString &adicionado = {});
    void planopagar(const QString &adicionado = {});
    void planoreceber(const QString &adicionado = {});
    void pagamento(const QString &adicionado = {});
    // The sub-centres of the centre shown; the sub-centre text stays as it was.
    void subcentro();
    // The company list, in the dialogs that have one.
    void empresa(const QString &adicionado = {});

    // How the lists are filled when a launcher or an opener sets the dialog up: each box shows
    // the last name listed; the sub-centres (last) are those of the centre shown. Throws qdb::Erro.
    virtual void preencherListasIniciais(bool comSubcentro = true);
    // The same for the launchers: a failure is reported once and the dialog stays usable.
    void carregarListas();

    static const QColor CorRealce; // &HC0FFFF
    static const QColor CorNormal; // &HFFFFFF

    // The most characters a one-line entry box takes (document number, names, currency): what a
    // short text field of the ledgers has always held.
    static constexpr int MaximoTexto = 255;
    // The most the notes box takes: a long-text field of the ledgers.
    static constexpr int MaximoNotas = 65535;

protected:
    enum class Modo { Inicial, Atualizar };
    struct Opcoes
    {
        bool ordenarContraparte = false;
        bool ordenarSubcentro = false;
        // The edit dialog keeps the entry's own names even when a registry no longer lists them.
        bool manterForaDaLista = false;
    };
    // How one field reacts to focus and keys.
    struct Comportamento
    {
        QWidget *campo = nullptr; // the widget painted (a date box, not its inner editor)
        bool realce = true;
        bool enter = true;
        bool somenteLista = false; // typed characters are discarded
        bool bloqueiaDelete = false;
        bool data = false; // a date box: the dialog leaves the top while it has the focus
        QList<QWidget *> varrer; // fields painted white when this one gains the focus
    };

    BaseEntrada(const QString &nome, Opcoes opcoes, QWidget *parent = nullptr);

    // Builders of the shared fields (named, with accessible names and tooltips).
    QComboBox *novoCombo(const QString &nome, const QString &acessivel, const QString &dica);
    QPushButton *novoMais(const QString &nome, nucleo::RegistroEntrada registro, QComboBox *lista);
    void criarCamposComuns();
    // Title, subtitle, company and due date of the add and edit dialogs.
    void criarCamposConta(const QString &titulo, const QString &subtitulo);
    // The "+" buttons, the labelled rows and the whole layout of the add and edit dialogs;
    // `ultimaLinha`, when given, spans the row under the status.
    void montarCamposConta(QWidget *ultimaLinha = nullptr);
    // Insert and cancel, right-aligned.
    QHBoxLayout *novaLinhaBotoes();
    // Caption, centre and counterpart labels, insert button and the accessible names that follow them.
    void aplicarTipo(nucleo::TipoConta tipo, const QString &titulo, const QString &centro, const QString &botao);
    // Each "+" button is named after the field of its row.
    void nomearMais();
    void observar(QWidget *alvo, const Comportamento &c);
    // Enter moves on to the next field as Tab does, over the "+" beside a box (Enter there would
    // open a registry), the company box (it has no Enter of its own to go on) and a check box.
    void avancar(QWidget *de);

    // Behaviour
    bool eventFilter(QObject *obj, QEvent *ev) override;

    // Boxes shown by the dialog step back from the top while they are open.
    plataforma::dlg::Resposta avisar(const QString &texto, plataforma::dlg::Icone icone, const QString &titulo);
    // "Os seguintes dados estão em branco: ..." for the blank fields of the list (text, name).
    bool conferirBrancos(const QList<QPair<QString, QString>> &campos);
    // The message of a write that failed after the checks.
    void erroCadastro(const QString &descricao);
    // The add and edit dialogs' save: the blank-field check, the entry read from the fields and
    // handed to `gravar`; a bad value or a failed write is reported. True when it was written.
    bool gravarConta(const std::function<void(const nucleo::ContaEntrada &)> &gravar);

    // Reading of the typed values; an impossible value throws qdb::Erro with a description.
    QDate lerDataCampo(plataforma::CaixaData *caixa, const QString &nome) const;
    // The entry as the fields every dialog has give it (no company, notes or due date);
    // `nomeData` names the date field in the message of an impossible date.
    nucleo::ContaEntrada lerCamposComuns(const QString &nomeData) const;
    plataforma::Dinheiro lerValorCampo() const;

    // Shows the text in the box: its list item when listed, else as typed text.
    static void mostrarTexto(QComboBox *cbo, const QString &texto);
    // `ordenar`: by name as the user reads it (letter case and accents aside), not by code points.
    // The box is emptied before `ler` runs, so a failing read (it throws qdb::Erro) leaves it empty.
    void preencherLista(QComboBox *cbo, const std::function<QStringList()> &ler, Modo modo, const QString &adicionado,
        bool ordenar = false);
    void preencherContraparte(Modo modo, const QString &adicionado = {});
    void preencherCentros(Modo modo, const QString &adicionado = {});
    void preencherPagamentos(Modo modo, const QString &adicionado = {});
    // The sub-centres of the centre shown. Throws qdb::Erro.
    void preencherSubcentros(bool manterTexto, bool ordenar);
    // A centre picked from the list: its sub-centres, with the sub-centre box emptied.
    virtual void centroEscolhido();
    // Runs a loader for a registry refresh: a failure is reported, never shown as an empty list.
    void recarregar(const std::function<void()> &f);
    void abrirRegistro(nucleo::RegistroEntrada registro, QComboBox *lista);

    void reject() override; // Escape closes the dialog the same way its close box does

    nucleo::TipoConta m_tipo = nucleo::TipoConta::Pagar;
    Opcoes m_opcoes;
    QHash<QObject *, Comportamento> m_comportamentos;
    QSet<QComboBox *> m_maisAberto; // lists whose "+" opened a registry window
};

} // namespace lancamento
