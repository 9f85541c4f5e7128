#include "centres/frmempresa.h"

#include "core/avisos.h"
#include "entry/registros.h"

namespace centros {

frmempresa::frmempresa()
    : JanelaCadastro(Cadastro::Empresa, QStringLiteral("lstempresa"))
{
    lstempresa = lista;
}

void frmempresa::adicionado(const QString &nome)
{
    AtualizarListasEntrada(RegistroEntrada::Empresa, TipoConta::Pagar, nome);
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
    AtualizarListasEntrada(RegistroEntrada::Empresa, TipoConta::Pagar);
}

frmempresa *AbrirEmpresas()
{
    return forms::mostrar<frmempresa>();
}

} // namespace centros
