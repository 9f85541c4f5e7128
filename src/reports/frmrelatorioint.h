#pragma once
// The integrated report window: payables and receivables in one list, what each part includes and
// the totals and balances on a second tab. The generator fills it; its own buttons save it as
// HTML or print it, from the rows and texts it holds.
#include "output/c_relatorios.h"
#include "platform/forms.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace plataforma {
class ListaRelatorio;
}

namespace relatorios {

class frmrelatorioint : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmrelatorioint();

    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdhtml = nullptr;
    QLabel *LBLTIPO = nullptr;
    QTabWidget *XTab1 = nullptr;
    plataforma::ListaRelatorio *lstrelatorio = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtpagar = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *txtreceber = nullptr;
    QLabel *Label5 = nullptr;
    QPlainTextEdit *txtfinanceiro = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QStatusBar *HadrelXpSB1 = nullptr;

    // The title of the list's first column ("DATA" or "VENC."), on screen, in the file and on paper.
    void definirTituloData(const QString &titulo);
    QString tituloData() const;
    // The lines of the three boxes; the files and the page are written from these, never from
    // what a box shows.
    void definirPagar(const QStringList &linhas);
    void definirReceber(const QStringList &linhas);
    void definirFinanceiro(const QStringList &linhas);
    const QStringList &linhasPagar() const { return m_pagar; }
    const QStringList &linhasReceber() const { return m_receber; }
    const QStringList &linhasFinanceiro() const { return m_financeiro; }
    // Rows and texts emptied before a run.
    void limpar();

    void HTML();
    void Imprimir();

private:
    void montar();
    saida::c_relatorios m_exportador;
    QStringList m_pagar, m_receber, m_financeiro;
};

// The window, loaded when it is not, and shown.
frmrelatorioint *MostrarRelatorioIntegrado();

} // namespace relatorios
