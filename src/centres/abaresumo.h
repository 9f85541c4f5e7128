#pragma once
// The "Resumo" tab of the registry windows: one row per registered name with its pending, settled
// and total entries ("count (sum)"), a totals line, and the summary's exports and print, all made
// from the figures of the grid.
#include "centres/lojacentros.h"
#include "centres/textoscentros.h"
#include "output/sumario.h"

namespace centros {

class AbaResumo : public saida::AbaSumario
{
    Q_OBJECT
public:
    AbaResumo(CadastroCentros cadastro, QWidget *parent = nullptr);

    // Computes the summary afresh from the file.
    void carregar();

private:
    saida::QuadroExportacao quadro(saida::SaidaSumario saida) const;
    CadastroCentros m_cadastro;
};

} // namespace centros
