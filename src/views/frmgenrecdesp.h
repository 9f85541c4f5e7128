#pragma once
// The summary window: payables and receivables side by side in two tabs with a three-line totals
// label that ends with the balance. The ten largest, the half-years and the period summaries fill
// it; each fill empties it first, so its rows and totals always agree.
#include "platform/forms.h"
#include "views/lojaperiodos.h"

#include <QWidget>
#include <optional>

class QLabel;
class QTabWidget;

namespace plataforma {
class ListaRelatorio;
}

namespace visoes {

class frmgenrecdesp : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmgenrecdesp();

    QTabWidget *XTab1 = nullptr;
    plataforma::ListaRelatorio *lstpagar = nullptr;
    plataforma::ListaRelatorio *lstreceber = nullptr;
    QLabel *lblestatus = nullptr;

    // Both ledgers of the selection (its kind unused), all or the `maiores` largest of each.
    void preencher(const QString &legenda, const SelecaoPeriodo &selecao, std::optional<int> maiores);

private:
    void montar();
};

// Shows the window and fills it.
void MostrarResumo(const QString &legenda, const SelecaoPeriodo &selecao, std::optional<int> maiores = std::nullopt);

// The main menu's views: the ten largest of all time and the halves of this year.
void DezMaiores();
void Semestre(int metade);

} // namespace visoes
