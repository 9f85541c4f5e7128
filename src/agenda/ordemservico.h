#pragma once
// One service order as the order window composes it (it is never stored) and its print: the
// issuing company, the customer, the products and the services, and the totals the print adds.
#include "platform/formats.h"

#include <QString>
#include <vector>

namespace agenda {

struct ProdutoOrdem
{
    QString nome, marca, modelo, serie, descricao;
    plataforma::Dinheiro valor;
};

struct ServicoOrdem
{
    QString tipo, descricao;
    plataforma::Dinheiro valor;
};

struct OrdemServico
{
    QString empresa, endereco, telefone, cliente;
    std::vector<ProdutoOrdem> produtos;
    std::vector<ServicoOrdem> servicos;
};

// Prints the order at once on the system printer, one document, a new page wherever a line does
// not fit. False, after the error message, when it could not be printed.
bool ImprimirOrdemServico(const OrdemServico &ordem);

} // namespace agenda
