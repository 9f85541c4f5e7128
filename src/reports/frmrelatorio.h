#pragma once
// The report view: the one window every on-screen report is shown in. Six lists, one per kind of
// report (payables, receivables, bank movements, customers, suppliers, payment methods), the
// report's kind, its subtitle (read by the exports and the print only) and its totals; its buttons
// save the shown list as TXT or HTML or print it. The window never reads the database: a report
// fills it through mostrarLista() and its labels.
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace plataforma {
class ListaRelatorio;
}

namespace relatorios {

class frmrelatorio : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmrelatorio();

    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;
    QLabel *lbltipo = nullptr;
    QLabel *lblsubtitulo = nullptr; // never shown
    plataforma::ListaRelatorio *lstpagar = nullptr;
    plataforma::ListaRelatorio *lstreceber = nullptr;
    plataforma::ListaRelatorio *lstmovimento = nullptr;
    plataforma::ListaRelatorio *lstclientes = nullptr;
    plataforma::ListaRelatorio *lstfornecedores = nullptr;
    plataforma::ListaRelatorio *lstplanos = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QLabel *lblgeral = nullptr;
    QStatusBar *HadrelXpSB1 = nullptr;

    // The layout's caption, "Relatório": a report that names none shows it.
    static const QString Legenda;

    // Shows the list alone, emptied: a report refills it from nothing, so no row shows twice and
    // the totals match the rows.
    void mostrarLista(plataforma::ListaRelatorio *lista);
    // The list shown, or null.
    plataforma::ListaRelatorio *listaVisivel() const;

    // Sizes the columns 0 to `ultimo` to the wider of title and cells; the last column, when among
    // them, takes the list's remaining width.
    void ajustarlistview(plataforma::ListaRelatorio *lista, int ultimo);
    // ajustarlistview on the shown list with its bound; "Informações" keeps its width.
    void ajusteinicial();

    void txt();
    void HTML();
    void Imprimir();

private:
    void montar();
    void exportar(saida::Formato formato);
    saida::c_relatorios m_exportador;
    std::array<plataforma::ListaRelatorio *, 6> m_listas {};
};

// The report view, loaded when it is not, and shown.
frmrelatorio *MostrarRelatorio();

} // namespace relatorios
