#pragma once
// The indexes the connection gives every data file beyond its schema, and what the reads ask of
// them: the grouped sums read a covering index alone, in its own order; the largest entries walk
// the amounts from the top.

namespace nucleo {

struct Indice
{
    const char *nome;
    const char *tabela;
    const char *colunas; // in the index's order, comma-separated
};

// Covering indexes for the grouped sums (by payment method, by centre and sub-centre, by company,
// each with the status; by registration date and status for the periods) and the amounts alone
// for the largest entries. Files made before them, or with an index of the same name on other
// columns, get them at their next open; a file that cannot take them (read-only, busy) is read
// without them, giving the same rows, only slower.
inline constexpr Indice IndicesDoArquivo[] = {
    { "pagar_pagamento", "pagar", "pagamento,estatus,valor" },
    { "receber_pagamento", "receber", "pagamento,estatus,valor" },
    { "movimento_contas", "movimento", "origem,destino,tipo,estatus,valor" },
    { "pagar_data", "pagar", "data,estatus,valor" },
    { "receber_data", "receber", "data,estatus,valor" },
    { "pagar_centro", "pagar", "descricao,subcentro,estatus,valor" },
    { "receber_centro", "receber", "descricao,subcentro,estatus,valor" },
    { "pagar_empresa", "pagar", "empresa,estatus,valor" },
    { "pagar_valor", "pagar", "valor" },
    { "receber_valor", "receber", "valor" },
};

} // namespace nucleo
