#pragma once
// The payment method registry "Formas de pagamento": the register tab (add, rename, remove, the
// list with each account's balance) and the summary tab "Resumo" with its exports and print.
#include "accounts/camada.h"
#include "output/c_relatorios.h"
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace plataforma {
class ListaRelatorio;
}

namespace bancario {

class frmpagamento : public Janela<QWidget> {
    Q_OBJECT
public:
    frmpagamento();

    QWidget *Picture2 = nullptr;
    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QTabWidget *XTab = nullptr; // 0 "Cadastrar / Alterar", 1 "Resumo"
    QLabel *Label1 = nullptr;
    QLineEdit *txtnome = nullptr;
    QPushButton *cmdcad = nullptr;
    QLabel *Label2 = nullptr;
    ListaRelatorio *lstpagamento = nullptr;
    QPushButton *cmdeditar = nullptr;
    QPushButton *cmdremover = nullptr;
    ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;

    // Rebuilds the register list with each payment method's balance.
    void pagamento();
    // Rebuilds the summary tab from the database.
    void CarregarResumo();

    void cmdcad_Click();
    void cmdeditar_Click();
    void cmdremover_Click();
    void cmdtxt_Click();
    void cmdhtml_Click();
    void cmdimprimir_Click();

    saida::c_relatorios &exportador() { return m_exportador; }

private:
    void montar();
    void abaMudou(int indice);
    void exportar(bool html);
    // The name of the row the user selected in the register list; empty when none.
    QString nomeSelecionado() const;
    saida::c_relatorios m_exportador;
};

// The main menu's "Formas de pagamento", the toolbar button and the entry dialogs' "+": shows the
// window (loading it on first use).
void AbrirFormasPagamento();

} // namespace bancario
