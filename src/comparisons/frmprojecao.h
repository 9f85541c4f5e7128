#pragma once
// The projections window: a goal for one month of payables or of receivables, set against the
// month's concluded entries, with the result's files and printed page. Two twin panels; a
// launcher shows its own alone.
#include "core/tipoconta.h"
#include "platform/forms.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace plataforma {
class ComboEscolha;
}

namespace comparacoes {

// One panel's controls; the receivables panel's names are those of its own layout.
struct PainelProjecao
{
    QWidget *painel = nullptr; // picdesp / picrec
    QGroupBox *quadro = nullptr;
    plataforma::ComboEscolha *cboano = nullptr; // cboanodesp / cboanorec
    plataforma::ComboEscolha *cbomes = nullptr; // cbomesdesp / cbomesrec
    QLineEdit *txtvalor = nullptr; // the goal
    QPushButton *cmdverificar = nullptr; // cmddesp / cmdrec
    QLabel *faixa = nullptr;
    QPlainTextEdit *txtresultado = nullptr;
    // The HTML form of this panel's last projection, for its HTML file.
    QString txto;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdimprimir = nullptr;
};

class frmprojecao : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmprojecao();

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QRadioButton *optvenc = nullptr;
    QRadioButton *optdata = nullptr;
    PainelProjecao desp; // picdesp
    PainelProjecao rec; // picrec

    PainelProjecao &painel(nucleo::TipoConta t) { return t == nucleo::TipoConta::Pagar ? desp : rec; }

    // The launcher's steps: the kind's panel alone, its lists (filled once), today's month and
    // year picked, the goal "00,00" and the caption.
    void abrir(nucleo::TipoConta t);
    // "VERIFICAR": the month picked set against the goal typed.
    void verificar(nucleo::TipoConta t);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    PainelProjecao montar(nucleo::TipoConta t);
    void carregar(nucleo::TipoConta t);
    void exportar(nucleo::TipoConta t, bool html);
    void imprimir(nucleo::TipoConta t);
};

// The launchers of the main menu and the ledgers' pop-up menus.
void MetasDespesas();
void MetasReceitas();

} // namespace comparacoes
