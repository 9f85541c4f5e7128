/*
 * Passes a registry change on to the entry dialogs that are on screen. AtualizarListasEntrada
 * picks the dialogs a registry concerns, visivel drops those not loaded or hidden, and atualizar
 * calls the refill method that fits the registry. The ledger kind goes along with the calls for
 * centres, sub-centres and counterparts.
 */
#include "entry/registros.h"

#include "entry/frmadicionar.h"
#include "entry/frmeditar.h"
#include "entry/frmmultiplos.h"

using namespace plataforma;
using namespace nucleo;

namespace lancamento {

namespace {
// Null when the dialog is not loaded or is loaded but hidden; callers test for it.
template <class T> T *visivel()
{
    T *j = forms::carregado<T>();
    return j && j->isVisible() ? j : nullptr;
}

void atualizar(BaseEntrada *d, RegistroEntrada registro, TipoConta tipo, const QString &adicionado)
{
    if (!d)
        return;
    switch (registro) {
    case RegistroEntrada::Pagamento:
        d->pagamento(adicionado);
        break;
    case RegistroEntrada::Centro:
        d->recarregarCentros(tipo, adicionado);
        break;
    case RegistroEntrada::Subcentro:
        d->recarregarSubcentros(tipo);
        break;
    case RegistroEntrada::Contraparte:
        d->recarregarContrapartes(tipo, adicionado);
        break;
    // Nothing to do here: the caller deals with companies itself, since it calls empresa on the
    // concrete dialog types and not through BaseEntrada.
    case RegistroEntrada::Empresa:
        break;
    }
}
} // namespace

void AtualizarListasEntrada(RegistroEntrada registro, TipoConta tipo, const QString &adicionado)
{
    if (registro == RegistroEntrada::Empresa) {
        if (auto *a = visivel<frmadicionar>())
            a->empresa(adicionado);
        if (auto *e = visivel<frmeditar>())
            e->empresa(adicionado);
        return;
    }
    atualizar(visivel<frmadicionar>(), registro, tipo, adicionado);
    atualizar(visivel<frmeditar>(), registro, tipo, adicionado);
    // The installment dialog is reached for counterparts alone.
    if (registro == RegistroEntrada::Contraparte)
        atualizar(visivel<frmmultiplos>(), registro, tipo, adicionado);
}

} // namespace lancamento
