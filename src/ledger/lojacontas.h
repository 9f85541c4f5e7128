#pragma once
// The ledger store: the one place that holds the ledger list's SQL. The window's filters become one
// query with bound parameters; rows come straight from the statement into compact typed rows,
// with their totals.
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "ledger/filtrocontas.h"
#include "platform/db.h"
#include "platform/linhas.h"

#include <QDate>
#include <QVariantList>
#include <functional>
#include <vector>

namespace livro {

// The ledger list's columns (0-based), as the store fills them and the windows show them.
enum ColunaContas : int {
    CCodigo,
    CData,
    CDescricao,
    CSubcentro,
    CPagamento,
    CDocumento,
    CContraparte,
    CVencimento,
    CValor,
    CEstatus,
    CInformacoes,
    NumeroColunasContas
};
// The kind of each column: the key, dates, amounts, repeated names and free texts.
std::vector<plataforma::TipoColuna> tiposColunasContas();

// The find window's list: the ledger row without the sub-centre.
enum ColunaBusca : int {
    BCodigo,
    BData,
    BDescricao,
    BPagamento,
    BDocumento,
    BContraparte,
    BVencimento,
    BValor,
    BEstatus,
    BInformacoes,
    NumeroColunasBusca
};
std::vector<plataforma::TipoColuna> tiposColunasBusca();

// The field a find searches.
enum class CampoLocalizar { Data, Descricao, Documento, Contraparte, Valor, Vencimento, Pagamento, Estatus };

struct ConsultaContas
{
    QString sql;
    QVariantList parametros;
};

// The one filter query: the period on the base column, every text as a bound parameter; names
// match exactly, without regard to letter case. The filter's period text plays no part.
ConsultaContas montarConsultaContas(nucleo::TipoConta tipo, const FiltroContas &filtro, const nucleo::Periodo &periodo);

class LojaContas
{
public:
    LojaContas(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo)
        : m_banco(banco)
        , m_tipo(tipo)
    {
    }

    // Reads every row of the filter in table order (an ORDER BY through an index would read the
    // encrypted pages out of order, several times slower; the list sorts in memory) into linhas (emptied first, with
    // the ledger kinds), adding the amounts as shown (rounded to cents) to the totals. aCadaBloco runs after each block
    // of rows with the count read so far; enquantoEspera, when given, every few milliseconds while
    // other threads read (see qdb::lerEmFatias). Throws plataforma::qdb::Erro.
    void ler(const FiltroContas &filtro, const nucleo::Periodo &periodo, plataforma::LinhasTipadas &linhas,
        TotaisContas &totais, const std::function<void(int lidas)> &aCadaBloco = {},
        const std::function<void()> &enquantoEspera = {}) const;

    // The entries whose field holds the text, taken literally ("%" and "_" are ordinary
    // characters) and without regard to letter case, in table order, into linhas (emptied first,
    // with the find list's kinds). An empty text lists every entry whose field holds a value.
    // Throws plataforma::qdb::Erro.
    void localizar(CampoLocalizar campo, const QString &texto, plataforma::LinhasTipadas &linhas) const;

    static constexpr int TamanhoBloco = 8192;

private:
    plataforma::qdb::Banco &m_banco;
    nucleo::TipoConta m_tipo;
};

} // namespace livro
