#include "entry/registros.h"
#include "entry/camada.h"

#include "entry/frmadicionar.h"
#include "entry/frmeditar.h"
#include "entry/frmmultiplos.h"

#include <map>

namespace lancamento {

namespace {
std::map<RegistroEntrada, std::function<void(TipoConta)>> &abridores()
{
    static std::map<RegistroEntrada, std::function<void(TipoConta)>> m;
    return m;
}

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
    case RegistroEntrada::Contraparte:
        d->recarregarContrapartes(tipo, adicionado);
        break;
    case RegistroEntrada::Empresa:
        break;
    }
}
} // namespace

void DefinirAbridorRegistro(RegistroEntrada registro, std::function<void(TipoConta)> abrir)
{
    abridores()[registro] = std::move(abrir);
}

bool TemAbridorRegistro(RegistroEntrada registro)
{
    auto it = abridores().find(registro);
    return it != abridores().end() && it->second;
}

void AbrirRegistro(RegistroEntrada registro, TipoConta tipo)
{
    if (TemAbridorRegistro(registro))
        abridores()[registro](tipo);
}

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
    if (registro == RegistroEntrada::Contraparte)
        atualizar(visivel<frmmultiplos>(), registro, tipo, adicionado);
}

} // namespace lancamento
