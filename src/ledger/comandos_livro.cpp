/*
 * Ties the ledger's menu commands to the functions that open its windows, and ties the change
 * notice of a ledger table to the reload of its list. Find and personalisation share one opener
 * each, which gets the ledger kind as its argument.
 */
#include "ledger/comandos_livro.h"
#include "ledger/camada.h"

#include "core/avisos.h"
#include "core/comandos.h"
#include "ledger/frmcontas.h"
#include "ledger/frmlocalizar.h"
#include "ledger/frmpersonalizar.h"
#include "ledger/modcontas.h"

namespace livro {

void RegistrarLivro()
{
    RegistrarComando(QStringLiteral("mnudespesas"), [] { AbrirControleDespesas(); });
    RegistrarComando(QStringLiteral("mnureceita"), [] { AbrirControleReceitas(); });
    RegistrarComando(QStringLiteral("mnulocpagar"), [] { AbrirLocalizar(TipoConta::Pagar); });
    RegistrarComando(QStringLiteral("mnulocreceber"), [] { AbrirLocalizar(TipoConta::Receber); });
    RegistrarComando(QStringLiteral("mupersonalizardesp"), [] { AbrirPersonalizar(TipoConta::Pagar); });
    RegistrarComando(QStringLiteral("mnupersonalizarreceitas"), [] { AbrirPersonalizar(TipoConta::Receber); });
    // Static, so a second call of RegistrarLivro finds the live connection and does not connect
    // again; a doubled connection would reload the list twice per change.
    static QMetaObject::Connection ligacao;
    if (!ligacao)
        ligacao
            = QObject::connect(&Avisos::instancia(), &Avisos::contasAlteradas, [](TipoConta t) { CarregarContas(t); });
}

} // namespace livro
