#include "ledger/comandos_livro.h"

#include "core/avisos.h"
#include "core/comandos.h"
#include "ledger/frmcontas.h"
#include "ledger/modcontas.h"

using namespace nucleo;

namespace livro {

void RegistrarLivro()
{
    RegistrarComando(QStringLiteral("mnudespesas"), [] { AbrirControleDespesas(); });
    RegistrarComando(QStringLiteral("mnureceita"), [] { AbrirControleReceitas(); });
    static QMetaObject::Connection ligacao;
    if (!ligacao)
        ligacao
            = QObject::connect(&Avisos::instancia(), &Avisos::contasAlteradas, [](TipoConta t) { CarregarContas(t); });
}

} // namespace livro
