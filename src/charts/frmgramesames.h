#pragma once
// The half-year chart by month: what was registered as payables and as receivables in each month
// of one half of the current year, and their balance, as a chart of six months by three series
// ("Gráfico geral") and as six short summaries, one per month ("Estatística do gráfico").
#include "core/grade.h"
#include "output/grafico.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace graficos {

class frmgramesames : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmgramesames();

    QTabWidget *XTab1;
    saida::GraficoBarras *grafico;
    std::array<QLabel *, 6> lbl; // lbl1 … lbl6: the month's heading
    std::array<QPlainTextEdit *, 6> txt; // txt1 … txt6: the month's summary

    // Shows every month of the half (1: January to June, 2: July to December) of the current
    // year, read first; a failed read is told and leaves the window empty.
    static void preencher(int metade);

private:
    void limpar();
    void escrever(
        const std::vector<nucleo::Periodo> &periodos, const nucleo::Grade &despesas, const nucleo::Grade &receitas);
};

// The menu items "1º Semestre do ano" and "2º Semestre do ano".
void mnu1semestre_Click();
void mnu2semestre_Click();

} // namespace graficos
