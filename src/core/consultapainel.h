#pragma once
// The statistics panels of the period dialog: the dialog belongs to the period views, the run of
// its "Consultar" buttons to the statistics, which set it at start. A panel whose run nobody set
// keeps its button disabled.
#include "core/periodo.h"

#include <QString>
#include <functional>
#include <optional>

namespace nucleo {

enum class PainelEstatistica { CentroCusto, CentroLucro, SubcentroCusto, SubcentroLucro };

// What a panel asks: the period of its two boxes (none when a box is empty) and the date column
// the period applies to ("data" or "vencimento").
struct ConsultaPainel
{
    PainelEstatistica painel = PainelEstatistica::CentroCusto;
    std::optional<Periodo> periodo;
    QString colunaData = QStringLiteral("data");
};

// The run returns true when it completed (the dialog then closes), false when it refused the
// dates or found nothing to list (the dialog stays for a correction).
void DefinirConsultaPainel(std::function<bool(const ConsultaPainel &)> consultar);
bool TemConsultaPainel();
// False, running nothing, while commands are locked (core/comandos.h) or when none was set.
bool ConsultarPainel(const ConsultaPainel &consulta);

} // namespace nucleo
