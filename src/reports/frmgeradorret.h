#pragma once
// The integrated report's generator: one tab per part (payables, receivables) with its include
// switch, date range, status and three lists of names to filter by, and the common date basis. Its
// run fills the integrated report window and closes the generator. The value-pick dialog adds one
// registered name to one of the six lists.
#include "core/cadastros.h"
#include "core/tipoconta.h"
#include "platform/formats.h"
#include "platform/forms.h"
#include "reports/lojarelatorios.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plataforma {
class CaixaData;
class ComboEscolha;
} // namespace plataforma

namespace relatorios {

// One list of names of a tab, with its switch and its two buttons.
struct FiltroLista
{
    QCheckBox *chk = nullptr;
    QListWidget *lst = nullptr;
    QPushButton *cmdadicionar = nullptr; // "Adicionar novo"
    QPushButton *cmdlimpar = nullptr; // "Limpar lista"
    QString chave; // the value-pick dialog's key of this list: "fornecedor", "origemp", …
};

// One tab of the generator: everything one part's filter is read from.
class AbaIntegrado : public QWidget
{
    Q_OBJECT
public:
    AbaIntegrado(nucleo::TipoConta tipo, QWidget *parent);
    nucleo::TipoConta tipo() const { return m_tipo; }

    QCheckBox *chkincluir = nullptr; // chkpagar / chkreceber
    QCheckBox *chkdata = nullptr;
    QLabel *lblentre = nullptr;
    plataforma::CaixaData *cbodata1 = nullptr;
    QLabel *lble = nullptr;
    plataforma::CaixaData *cbodata2 = nullptr;
    QGroupBox *frameestatus = nullptr;
    QRadioButton *opttudo = nullptr;
    QRadioButton *optconcluido = nullptr;
    QRadioButton *optpendente = nullptr;
    FiltroLista contraparte; // suppliers / customers
    FiltroLista origem; // payment methods
    FiltroLista centro; // cost / profit centres

    // A switch's list (or the date boxes) enabled as it is ticked; the values stay.
    void aplicarChave(QCheckBox *chave);

private:
    nucleo::TipoConta m_tipo;
};

class frmgeradorret : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmgeradorret();

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QLabel *Label3 = nullptr;
    QRadioButton *optdata = nullptr;
    QRadioButton *optvenc = nullptr;
    QTabWidget *XTab1 = nullptr;
    AbaIntegrado *abapagar = nullptr;
    AbaIntegrado *abareceber = nullptr;
    QPushButton *cmdnatela = nullptr;

    // The sums of the last run.
    plataforma::SomaDinheiro TotalPagar, PendentePagar, ConcluidoPagar;
    plataforma::SomaDinheiro TotalReceber, PendenteReceber, ConcluidoReceber;

    // The list the value-pick dialog's key names; null for any other key.
    QListWidget *lista(const QString &chave) const;

    // "Visualizar na tela": the report window filled, the generator closed. Nothing is shown
    // and the generator stays after a refused date range or a failed read (told).
    void naTela();

private:
    void montar();
    void abrirEscolha(const FiltroLista &f, nucleo::TipoConta tipo);
};

class frmgeradorad : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmgeradorad();

    QLabel *lbltitulo = nullptr;
    plataforma::ComboEscolha *cbolista = nullptr;
    QPushButton *cmdadicionar = nullptr;
    QString ListaDestino;

    // The combo filled afresh with the registry's names, in its order, the first one shown.
    void carregar(nucleo::Cadastro cadastro, nucleo::TipoConta tipo);
    // The key of the generator's list to feed.
    void modificar(const QString &chave);
    // "Adicionar": the shown name at the end of the target list (the generator loaded, hidden,
    // when it is not), then the dialog closes.
    void adicionar();
};

// The part's summary lines as the report window shows them ("Datas incluídas: …" to the status).
// `de` and `ate`: the date boxes' texts when the part is filtered by date.
QStringList resumoParte(const ParteIntegrada &p, bool porData, const QString &de, const QString &ate);
// The nine lines of totals and balances.
QStringList linhasFinanceiras(const nucleo::LinhaGrade &pagar, const nucleo::LinhaGrade &receber);

// "Integrado - despesas e receitas": the generator shown.
void AbrirGeradorIntegrado();

} // namespace relatorios
