#pragma once
// The "Resumo" tab of the registry windows: one row per registered name with its pending, settled
// and total entries ("count (sum)"), a totals line, and the summary's exports and print, which
// work from the list and the totals line as they stand on screen.
#include "centres/lojacentros.h"
#include "centres/textoscentros.h"
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "platform/listview.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace centros {

// "2 (1.500,00)": the count, a blank and the sum in brackets.
QString CelulaResumo(const Parcela &p);

class AbaResumo : public QWidget
{
    Q_OBJECT
public:
    AbaResumo(CadastroCentros cadastro, QWidget *parent = nullptr);

    plataforma::ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QProgressBar *barraprogresso = nullptr;

    // Computes the summary afresh from the file.
    void carregar();
    void exportar(saida::Formato formato);
    void imprimir();

private:
    CadastroCentros m_cadastro;
    saida::c_relatorios m_exportador;
};

} // namespace centros
