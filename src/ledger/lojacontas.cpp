/*
 * Turns the ledger window's filters into one SELECT and reads its rows into typed columns, adding
 * up the totals on the way. montarConsultaContas builds the SQL text and its parameters together;
 * ler runs that query through lerEmFatias and fills rows and totals in the same pass. localizar is
 * the find window's separate path: one LIKE on one chosen column, without filter or totals. In
 * both, the SELECT list, the column kinds and the column enum must keep the same order, since
 * fields are fetched by number.
 */
#include "ledger/lojacontas.h"

#include "platform/leituraparalela.h"

#include <cstring>

using namespace plataforma;
using namespace nucleo;

namespace livro {

std::vector<TipoColuna> tiposColunasContas()
{
    using T = TipoColuna;
    // Eleven kinds for a SELECT of twelve fields: moeda has no column of its own and goes in with
    // the amount.
    return { T::Chave, T::Data, T::Repetido, T::Repetido, T::Repetido, T::Texto, T::Repetido, T::Data, T::Dinheiro,
        T::Repetido, T::Texto };
}

std::vector<TipoColuna> tiposColunasBusca()
{
    using T = TipoColuna;
    // One Repetido fewer than the ledger list, the sub-centre's, so every column after descricao
    // sits one place lower.
    return { T::Chave, T::Data, T::Repetido, T::Repetido, T::Texto, T::Repetido, T::Data, T::Dinheiro, T::Repetido,
        T::Texto };
}

namespace {

// The columns the list shows, in the fixed order of ColunaContas.
QString colunasLista(TipoConta tipo)
{
    return QStringLiteral("código, data, descricao, subcentro, pagamento, documento, %1, vencimento, moeda, valor, "
                          "estatus, informacoes")
        .arg(tracos(tipo).contraparte);
}

} // namespace

// Each condition is appended together with its values, because the ? marks are bound by position.
// With only "Pendentes" chosen and no period condition, the text ends in "WHERE estatus LIKE ?"
// with the single parameter "Pendente".
ConsultaContas montarConsultaContas(TipoConta tipo, const FiltroContas &f, const nucleo::Periodo &periodo)
{
    const TracosConta &tr = tracos(tipo);
    const TextosContas &tx = textosContas(tipo);
    QStringList cond;
    QVariantList ps;

    // The base column comes from a fixed pair, never from the box's text.
    const QString base
        = f.base.toLower() == QStringLiteral("vencimento") ? QStringLiteral("vencimento") : QStringLiteral("data");
    // "+data": the table is read in its own order; through the date index the rows would be
    // fetched out of order, page by encrypted page.
    const nucleo::CondicaoSql naBase = nucleo::condicaoPeriodo(u'+' + base, periodo);
    if (!naBase.sql.isEmpty()) {
        cond << naBase.sql;
        ps << naBase.parametros;
    }

    const QString estatus = f.estatus.toLower();
    // The box speaks in plurals, the table in singulars. Any text other than the choice of both
    // and "pendentes" selects "Concluído".
    if (estatus != PendentesEConcluidos.toLower()) {
        cond << QStringLiteral("estatus LIKE ?");
        ps << (estatus == QStringLiteral("pendentes") ? QStringLiteral("Pendente") : QStringLiteral("Concluído"));
    }
    // Adds no condition when the text is one of the box's "all" choices, compared without regard
    // to case.
    auto nome = [&](const QString &coluna, const QString &texto, std::initializer_list<QString> todos) {
        const QString baixo = texto.toLower();
        for (const QString &t : todos)
            if (baixo == t.toLower())
                return;
        cond << coluna + qdb::ComoPadrao;
        ps << qdb::padraoLiteral(texto);
    };
    nome(QStringLiteral("pagamento"), f.pagamento, { TodasAsFormas });
    // A null text means nothing was chosen yet and counts as the "all" choice.
    nome(tr.contraparte, f.contraparte.isNull() ? tx.todosContraparte : f.contraparte, { tx.todosContraparte });
    nome(QStringLiteral("descricao"), f.centro.isNull() ? tx.todosCentro : f.centro, { tx.todosCentro });
    // Before the companies are filled the box still shows "Todos os dados".
    nome(QStringLiteral("empresa"), f.empresa, { TodasAsEmpresas, TodosOsDados });

    QString sql = QStringLiteral("SELECT ") + colunasLista(tipo) + QStringLiteral(" FROM ") + tr.tabela;
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    return { sql, ps };
}

void LojaContas::ler(const FiltroContas &filtro, const nucleo::Periodo &periodo, LinhasTipadas &l, TotaisContas &t,
    const std::function<void(int)> &aCadaBloco, const std::function<void()> &enquantoEspera) const
{
    const ConsultaContas q = montarConsultaContas(m_tipo, filtro, periodo);
    l.redefinir(tiposColunasContas());
    // Room is asked for the whole table, whatever the filter will keep.
    l.reservar(m_banco.linhasNoMaximo(tracos(m_tipo).tabela));
    t = {};
    // The reader captures nothing and touches only the rows and totals handed to it, as other
    // threads may be reading too.
    qdb::lerEmFatias<TotaisContas>(
        m_banco, tracos(m_tipo).tabela, q.sql, q.parametros, l, t,
        [](qdb::Consulta &c, LinhasTipadas &l, TotaisContas &t, const std::function<void(int)> &bloco) {
            static constexpr char Pendente[] = "Pendente";
            int n = 0;
            while (c.proxima()) {
                const QByteArrayView estatus = c.textoUtf8(10);
                // Amounts count as shown: rounded to cents.
                std::optional<Dinheiro> valor = c.dinheiro(9);
                // A row whose amount gives no value is still listed and counted in quantidade; it
                // only adds to ilegiveis instead of the sums.
                if (valor) {
                    const qint64 m = valor->dezMilesimos();
                    // Half a cent rounds away from zero: 12350 becomes 12400 and -12350 becomes
                    // -12400. The sign is tested because integer division cuts towards zero.
                    valor = Dinheiro::deDezMilesimos((m >= 0 ? m + 50 : m - 50) / 100 * 100);
                    t.total += *valor;
                    // Compared as raw UTF-8 bytes, without building a QString per row; the minus 1
                    // leaves out the closing zero.
                    const bool pendente = estatus.size() == qsizetype(sizeof Pendente - 1)
                        && std::memcmp(estatus.data(), Pendente, sizeof Pendente - 1) == 0;
                    (pendente ? t.pendente : t.concluido) += *valor;
                } else
                    ++t.ilegiveis;
                l.chave(CCodigo, c.inteiro(0));
                l.dataArmazenada(CData, c.textoUtf8(1));
                l.repetido(CDescricao, c.textoUtf8(2));
                l.repetido(CSubcentro, c.textoUtf8(3));
                l.repetido(CPagamento, c.textoUtf8(4));
                l.texto(CDocumento, c.textoUtf8(5));
                l.repetido(CContraparte, c.textoUtf8(6));
                l.dataArmazenada(CVencimento, c.textoUtf8(7));
                // Fields 8 and 9 meet in one column, so from here on the field number runs one
                // ahead of the column's.
                l.dinheiro(CValor, valor, c.textoUtf8(8));
                l.repetido(CEstatus, estatus);
                l.texto(CInformacoes, c.textoUtf8(11));
                l.fecharLinha(c.inteiro(0));
                ++t.quantidade;
                // Runs at 8192, 16384 and so on; a shorter last block is not announced here.
                if (++n % TamanhoBloco == 0)
                    bloco(n);
            }
        },
        aCadaBloco, true, enquantoEspera);
}

namespace {

// The column a find searches, from a fixed list.
QString colunaBusca(TipoConta tipo, CampoLocalizar campo)
{
    switch (campo) {
    case CampoLocalizar::Data:
        return QStringLiteral("data");
    case CampoLocalizar::Descricao:
        return QStringLiteral("descricao");
    case CampoLocalizar::Documento:
        return QStringLiteral("documento");
    case CampoLocalizar::Contraparte:
        return tracos(tipo).contraparte;
    case CampoLocalizar::Valor:
        return QStringLiteral("valor");
    case CampoLocalizar::Vencimento:
        return QStringLiteral("vencimento");
    case CampoLocalizar::Pagamento:
        return QStringLiteral("pagamento");
    case CampoLocalizar::Estatus:
        return QStringLiteral("estatus");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("estatus");
}

} // namespace

void LojaContas::localizar(CampoLocalizar campo, const QString &texto, LinhasTipadas &l) const
{
    l.redefinir(tiposColunasBusca());
    const QString sql = QStringLiteral("SELECT código, data, descricao, pagamento, documento, %1, vencimento, moeda, "
                                       "valor, estatus, informacoes FROM %2 WHERE %3")
                            .arg(tracos(m_tipo).contraparte, tracos(m_tipo).tabela, colunaBusca(m_tipo, campo))
        + qdb::ComoPadrao;
    // Only the searched text is bound; the table and column names come from fixed lists.
    qdb::Consulta c = m_banco.consulta(sql, { qdb::padraoContem(texto) });
    while (c.proxima()) {
        l.chave(BCodigo, c.inteiro(0));
        l.dataArmazenada(BData, c.textoUtf8(1));
        l.repetido(BDescricao, c.textoUtf8(2));
        l.repetido(BPagamento, c.textoUtf8(3));
        l.texto(BDocumento, c.textoUtf8(4));
        l.repetido(BContraparte, c.textoUtf8(5));
        l.dataArmazenada(BVencimento, c.textoUtf8(6));
        // The amount goes in as read, without the rounding ler does for its totals.
        l.dinheiro(BValor, c.dinheiro(8), c.textoUtf8(7));
        l.repetido(BEstatus, c.textoUtf8(9));
        l.texto(BInformacoes, c.textoUtf8(10));
        l.fecharLinha(c.inteiro(0));
    }
}

} // namespace livro
