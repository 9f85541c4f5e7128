#pragma once
// The report set-up: the filters, date basis and order of the payables, receivables or bank
// movement report, one panel each (only the one its opener asks for shows). Its buttons show the
// report in the report view or, for payables and receivables, print it. One panel class for the
// three; what differs is a small table of names and texts.
#include "core/tipoconta.h"
#include "platform/forms.h"
#include "reports/lojarelatorios.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
}

namespace relatorios {

enum class PainelTipo { Pagar, Receber, Movimento };

class PainelRelatorio : public QWidget
{
    Q_OBJECT
public:
    PainelRelatorio(PainelTipo tipo, QWidget *parent);
    PainelTipo tipo() const { return m_tipo; }

    QLabel *titulo = nullptr;
    QRadioButton *optdatacad = nullptr; // "Data de Cadastro"
    QRadioButton *optvenc = nullptr; // "Data de Vencimento"
    QCheckBox *chkdata = nullptr;
    plataforma::CaixaData *cbodata1 = nullptr;
    plataforma::CaixaData *cbodata2 = nullptr;
    QCheckBox *chkestatus = nullptr;
    QGroupBox *frameestatus = nullptr;
    QRadioButton *optconcluido = nullptr;
    QRadioButton *optpendente = nullptr;
    QCheckBox *chkcontraparte = nullptr; // supplier, customer or destination account
    QComboBox *cbocontraparte = nullptr;
    QCheckBox *chkorigem = nullptr; // payment method or origin account
    QComboBox *cbopagamento = nullptr;
    QCheckBox *chkdescricao = nullptr; // the centre; none on the movement panel
    QComboBox *cbodescricao = nullptr;
    QComboBox *cbosubcentro = nullptr;
    QGroupBox *frameordem = nullptr;
    std::vector<QRadioButton *> opcoesOrdem; // in the frame's order
    QRadioButton *optasc = nullptr;
    QRadioButton *optdesc = nullptr;
    QPushButton *cmdimprimir = nullptr; // none on the movement panel
    QPushButton *cmdnatela = nullptr;
    QPushButton *cmdcancelar = nullptr;

    // The switch's row enabled or disabled as it is ticked; the values stay.
    void aplicarChave(QCheckBox *chave);
    // The sub-centres of the centre picked, after "Todos".
    void carregarSubcentros();

private:
    PainelTipo m_tipo;
};

class frmconfrelatorio : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmconfrelatorio();

    PainelRelatorio *picpagar;
    PainelRelatorio *picreceber;
    PainelRelatorio *picmovimento;

    PainelRelatorio *painel(PainelTipo tipo) const;
    // The account lists of the movement panel, filled afresh from the payment methods.
    void carregarmovimento();

    // What the last run read: "Data" or "Vencimento", the order clause's column and direction.
    QString BaseDataRelatorio;

    // The on-screen report of the panel; the print of payables or receivables.
    void naTela(PainelTipo tipo);
    void imprimir(PainelTipo tipo);

private:
    void carregar();
    // The panel's choice; none after the date message.
    std::optional<EscolhaRelatorio> escolha(const PainelRelatorio *p, bool imprimir);
    std::optional<EscolhaMovimento> escolhaMovimento(const PainelRelatorio *p);
    void relatorioContas(const PainelRelatorio *p);
    void relatorioMovimento(const PainelRelatorio *p);
    std::array<PainelRelatorio *, 3> m_paineis {};
};

// A date filter ticked with a box empty or holding no date: the set-ups' message.
void AvisarDatas();

// The set-up shown on the panel alone (the movement panel with its account lists filled).
void AbrirConfigurarRelatorio(PainelTipo tipo);

// The period subtitle of the reports: "Relatório gerado entre as datas de 01/03/2004 e 31/03/2004
// - Período de 30 dias." (the due-date basis "… entre os vencimentos de …"); the two date texts as
// the boxes give them.
QString subtituloPeriodo(bool porCadastro, const QString &de, const QString &ate);
// The subtitle of a report not filtered by date.
extern const QString SemFiltroData;

} // namespace relatorios
