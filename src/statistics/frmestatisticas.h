#pragma once
// The totals statistics window: how many payables or receivables there are and what they add up
// to, in all, concluded and pending, and where the database in use lies and how large it is. The
// generators fill it; it only shows and closes.
#include "core/grade.h"
#include "platform/forms.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace estatisticas {

// The captions of the six figures.
using RotulosTotais = std::array<QString, 6>;
const RotulosTotais &RotulosPagar(); // the layout's payables texts
const RotulosTotais &RotulosReceber(); // the overall receivables texts
const RotulosTotais &RotulosReceberPeriodo(); // the receivables texts of today, this month, this year

// What a totals statistic shows, as values.
struct ResultadoTotais
{
    QString legenda; // the window's caption
    RotulosTotais rotulos;
    nucleo::LinhaGrade totais;
};

// The six captioned figures in the window's order, one line each ("Total de despesas: 1.234,56"),
// for whoever sends them on.
QStringList LinhasTotais(const ResultadoTotais &r);

class frmestatisticas : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    frmestatisticas();

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6;
    QLabel *lbltotalcad, *lbltotal, *lbltotalpg, *lblqtdpg, *lbltotalpen, *lblqtdpen;
    QFrame *Line1;
    QLabel *Label7, *lblbdlocal, *Label8, *lblbdtamanho;
    QPushButton *cmdcancelar;

    // The caption and the figures' captions; the figures go back to zero until written.
    void iniciar(const QString &legenda, const RotulosTotais &rotulos);
    void escrever(const nucleo::LinhaGrade &totais);
    const ResultadoTotais &resultado() const { return m_resultado; }

private:
    void carregar();
    ResultadoTotais m_resultado;
};

} // namespace estatisticas
