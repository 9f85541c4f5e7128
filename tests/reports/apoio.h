#pragma once
// The report tests' fixture: a fresh data file, entries written through the shared builder, the
// set-up dialog driven as its user drives it and the report view read back as shown.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "core/conexao.h"
#include "platform/forms.h"
#include "reports/frmconfrelatorio.h"
#include "reports/frmrelatorio.h"

#include <QApplication>

namespace teste {

class Relatorios : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static relatorios::frmrelatorio *vista() { return plataforma::forms::carregado<relatorios::frmrelatorio>(); }
    static relatorios::frmconfrelatorio *dialogo()
    {
        return plataforma::forms::carregado<relatorios::frmconfrelatorio>();
    }
    static relatorios::PainelRelatorio *abrir(relatorios::PainelTipo tipo)
    {
        relatorios::AbrirConfigurarRelatorio(tipo);
        QApplication::processEvents();
        return dialogo() ? dialogo()->painel(tipo) : nullptr;
    }
};

} // namespace teste
