#pragma once
// Rows of ledger entries and bank movements due (or dated) in a span of days, as the main window's
// overview lists and the alert window show them.
#include "app/visaogeral_dados.h"
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QDate>
#include <span>
#include <vector>

namespace aplicacao {

struct TotaisVisao
{
    plataforma::SomaDinheiro total;
    plataforma::SomaDinheiro concluido; // every row whose status is not exactly "Pendente"
    plataforma::SomaDinheiro pendente; // rows whose status is exactly "Pendente"
    qint64 ilegiveis = 0; // rows whose amount does not read: in no sum
    void somar(const std::optional<plataforma::Dinheiro> &valor, const QString &estatus);
    void somar(const std::optional<plataforma::Dinheiro> &valor, QByteArrayView estatusUtf8);
};

// The rows of the ledger lists, in the given order, in the kinds of colunasVisaoGeral (with
// subcentro) or colunasAlerta (without it); the amounts go into totais.
plataforma::LinhasTipadas linhasLancamentos(
    std::span<const LancamentoVencendo> lancamentos, bool subcentro, TotaisVisao *totais = nullptr);
// The same of the first `ate` rows of runs that follow one another (SemanaDosLedgers::trechos).
plataforma::LinhasTipadas linhasLancamentos(const std::vector<std::vector<LancamentoVencendo>> &trechos, size_t ate,
    bool subcentro, TotaisVisao *totais = nullptr);
// The rows of the movement list, in the kinds of colunasMovimento.
plataforma::LinhasTipadas linhasMovimentos(
    const std::vector<MovimentoDatado> &movimentos, TotaisVisao *totais = nullptr);

// The columns of the lists; `tipo` chooses "Fornecedor" or "Cliente".
void colunasVisaoGeral(plataforma::ListaRelatorio *lista, nucleo::TipoConta tipo);
void colunasAlerta(plataforma::ListaRelatorio *lista, nucleo::TipoConta tipo);
void colunasMovimento(plataforma::ListaRelatorio *lista);
// Header pictures of the sorted lists: 10 ascending, 11 descending.
QList<QIcon> imagensCabecalhoOrdem();

} // namespace aplicacao
