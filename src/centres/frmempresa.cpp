/*
 * Binds the shared registry window to the companies and turns what happens in it (a name added, a
 * rename, the window closing) into notices for the rest of the program.
 */
#include "centres/frmempresa.h"

#include "core/avisos.h"

using namespace plataforma;
using namespace nucleo;

namespace centros {

frmempresa::frmempresa()
    : JanelaCadastro(CadastroCentros::Empresa, QStringLiteral("lstempresa"))
{
    lstempresa = lista;
}

void frmempresa::adicionado(const QString &nome)
{
    Avisos::instancia().cadastroMudou(RegistroEntrada::Empresa, TipoConta::Pagar, nome);
}

void frmempresa::renomeado()
{
    // The payables and receivables of the company now carry its new name.
    Avisos::instancia().contasMudaram(TipoConta::Pagar);
    Avisos::instancia().contasMudaram(TipoConta::Receber);
}

void frmempresa::aoFechar(QCloseEvent *e)
{
    JanelaCadastro::aoFechar(e);
    // Sent after the base class has handled the close and, unlike the notice in adicionado(),
    // without a name.
    Avisos::instancia().cadastroMudou(RegistroEntrada::Empresa, TipoConta::Pagar);
}

frmempresa *AbrirEmpresas()
{
    return forms::mostrar<frmempresa>();
}

} // namespace centros
