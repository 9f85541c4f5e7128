/*
 * Ties the menu items of the comparisons to the functions that open them, by the item's name; a
 * name must match its menu item exactly.
 */
#include "comparisons/comandos_comparacoes.h"

#include "comparisons/frmcompara.h"
#include "comparisons/frmgerenciamento.h"
#include "comparisons/frmprojecao.h"
#include "comparisons/frmrelacaodesluc.h"
#include "core/comandos.h"

using namespace nucleo;

namespace comparacoes {

void RegistrarComparacoes()
{
    RegistrarComando(QStringLiteral("mnucompdesp11"), CompararDespesas);
    RegistrarComando(QStringLiteral("mnucompdesp1"), CompararReceitas);
    RegistrarComando(QStringLiteral("mnugerendesp"), GerenciarDespesas);
    RegistrarComando(QStringLiteral("mnugerenlucros"), GerenciarReceitas);
    RegistrarComando(QStringLiteral("mnumetadesp"), MetasDespesas);
    RegistrarComando(QStringLiteral("mnumetalucros"), MetasReceitas);
    // The lambda drops the window pointer that mostrar returns; the other entries are plain
    // functions and are passed as they are.
    RegistrarComando(QStringLiteral("mnulucrosdesp"), [] { plataforma::forms::mostrar<frmrelacaodesluc>(); });
}

} // namespace comparacoes
