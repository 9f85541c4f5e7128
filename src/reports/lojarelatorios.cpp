/*
 * Each read here joins three things: a FiltroGrade built from the caller's choice, a list of
 * columns, and an order. The core's grid functions run the read and give back the totals, while
 * the small readers turn the current row into a report struct by column position. Column lists and
 * readers therefore have to change together. The contact registries skip the filter and use a
 * plain SELECT. The store keeps only a reference to the database, which must outlive it.
 */
#include "reports/lojarelatorios.h"

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

QString texto(const qdb::Consulta &c, int i)
{
    return c.nulo(i) ? QString() : c.texto(i);
}

DiaRelatorio dia(const qdb::Consulta &c, int i)
{
    const QDate d = c.data(i);
    // A null column passes this test too, giving an invalid date with an empty `ilegivel`. Only a
    // stored text that does not read as a date reaches the second return, so a report can still
    // show it as it stands.
    if (d.isValid() || c.nulo(i))
        return { d, {} };
    return { {}, c.texto(i) };
}

// Order columns come from this fixed list, never from a typed text.
QString colunaOrdem(OrdemRelatorio o, TipoConta tipo)
{
    switch (o) {
    case OrdemRelatorio::Data:
        return QStringLiteral("data");
    case OrdemRelatorio::Centro:
        return QStringLiteral("descricao");
    case OrdemRelatorio::Documento:
        return QStringLiteral("documento");
    case OrdemRelatorio::Vencimento:
        return QStringLiteral("vencimento");
    case OrdemRelatorio::Contraparte:
        // The one column whose name depends on the table: fornecedor for payables, cliente for
        // receivables.
        return tracos(tipo).contraparte;
    case OrdemRelatorio::Pagamento:
        return QStringLiteral("pagamento");
    case OrdemRelatorio::Valor:
        return QStringLiteral("valor");
    case OrdemRelatorio::Tabela:
        return QStringLiteral("rowid");
    // Estatus leaves the switch for the last return, so the function yields a real column name
    // even for a value outside the enum. With no default label, a compiler can still warn when a
    // new order is not handled.
    case OrdemRelatorio::Estatus:
        break;
    }
    return QStringLiteral("estatus");
}

QString colunaOrdem(OrdemMovimento o)
{
    switch (o) {
    case OrdemMovimento::Data:
        return QStringLiteral("data");
    case OrdemMovimento::Tipo:
        return QStringLiteral("tipo");
    case OrdemMovimento::Origem:
        return QStringLiteral("origem");
    case OrdemMovimento::Destino:
        return QStringLiteral("destino");
    case OrdemMovimento::Valor:
        return QStringLiteral("valor");
    case OrdemMovimento::Estatus:
        break;
    }
    return QStringLiteral("estatus");
}

// Adds a one-value condition when a name was given: an estatus of "Pendente" appends { "estatus",
// { "Pendente" } }, an unset one appends nothing. A name that is set but empty still counts as
// given.
void nome(FiltroGrade &f, const QString &coluna, const std::optional<QString> &valor)
{
    if (valor)
        f.filtros.push_back({ coluna, { *valor } });
}

} // namespace

FiltroGrade filtroDe(const EscolhaRelatorio &e)
{
    const TracosConta &t = tracos(e.tipo);
    FiltroGrade f;
    f.tabela = t.tabela;
    f.colunaData = e.base == BaseRelatorio::Cadastro ? QStringLiteral("data") : QStringLiteral("vencimento");
    f.periodo = e.periodo;
    // The status goes to one place or the other: `estatusContem` for a match anywhere in the
    // stored text, or an ordinary condition for a match of the whole.
    if (e.estatusContem)
        f.estatusContem = e.estatus.value_or(QString());
    else
        nome(f, QStringLiteral("estatus"), e.estatus);
    nome(f, t.contraparte, e.contraparte);
    nome(f, QStringLiteral("pagamento"), e.pagamento);
    nome(f, QStringLiteral("descricao"), e.centro);
    nome(f, QStringLiteral("subcentro"), e.subcentro);
    // The integrated parts below use SemCaixa and Exato instead, so the same entries can total
    // differently in the two kinds of report.
    f.regra = RegraEstatus::Exata;
    f.arredondamento = Arredondamento::Centavos;
    return f;
}

FiltroGrade filtroDe(const ParteIntegrada &p)
{
    const TracosConta &t = tracos(p.tipo);
    FiltroGrade f;
    f.tabela = t.tabela;
    f.colunaData = p.base == BaseRelatorio::Cadastro ? QStringLiteral("data") : QStringLiteral("vencimento");
    f.periodo = p.periodo;
    // A whole list becomes one condition with several accepted values. Two counterparts and one
    // payment method give two entries in `filtros`, the first holding two values.
    const auto nomes = [&f](const QString &coluna, const QStringList &valores) {
        if (!valores.isEmpty())
            f.filtros.push_back({ coluna, valores });
    };
    nomes(t.contraparte, p.contrapartes);
    nomes(QStringLiteral("pagamento"), p.pagamentos);
    nomes(QStringLiteral("descricao"), p.centros);
    if (p.estatus)
        f.filtros.push_back({ QStringLiteral("estatus"), { *p.estatus } });
    f.regra = RegraEstatus::SemCaixa;
    f.arredondamento = Arredondamento::Exato;
    return f;
}

LojaRelatorios::LojaRelatorios(qdb::Banco &banco)
    : m_banco(banco)
{
}

namespace {

// The positions are a contract with lerLancamento, which reads by number: 0 is the registration
// date, 5 the counterpart, 6 the due date, 7 the amount. A column inserted in the middle shifts
// every index after it.
QStringList colunasLidas(TipoConta tipo)
{
    return { QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("subcentro"),
        QStringLiteral("pagamento"), QStringLiteral("documento"), tracos(tipo).contraparte,
        QStringLiteral("vencimento"), QStringLiteral("valor"), QStringLiteral("moeda"), QStringLiteral("estatus"),
        QStringLiteral("informacoes") };
}

// The fields are filled in the order LancamentoRelatorio declares them, so reordering that struct
// changes what lands where. The texts are views into the row being read, and whoever keeps one
// must copy it.
LancamentoRelatorio lerLancamento(const qdb::Consulta &c)
{
    return { dia(c, 0), c.textoUtf8(1), c.textoUtf8(2), c.textoUtf8(3), c.textoUtf8(4), c.textoUtf8(5), dia(c, 6),
        c.dinheiro(7), c.textoUtf8(8), c.textoUtf8(9), c.textoUtf8(10) };
}

} // namespace

LinhaGrade LojaRelatorios::lancamentos(
    const EscolhaRelatorio &e, const std::function<void(const LancamentoRelatorio &)> &cada) const
{
    return lerLinhas(
        m_banco, filtroDe(e), colunasLidas(e.tipo), [&](const qdb::Consulta &c) { cada(lerLancamento(c)); },
        OrdemLinhas { colunaOrdem(e.ordem, e.tipo), e.decrescente });
}

LinhaGrade LojaRelatorios::lancamentos(const EscolhaRelatorio &e, const EscritaDe<LancamentoRelatorio> &escrita) const
{
    // `lendo` puts lerLancamento in front of the caller's writer. Filter, columns and order are
    // the same as in the callback overload, so both list the same entries.
    return escreverLinhas(m_banco, filtroDe(e), colunasLidas(e.tipo), escrita.lendo(lerLancamento),
        OrdemLinhas { colunaOrdem(e.ordem, e.tipo), e.decrescente });
}

LinhaGrade LojaRelatorios::integrado(const ParteIntegrada &p, const EscritaDe<LinhaIntegrada> &escrita) const
{
    const FiltroGrade f = filtroDe(p);
    // Column 0 is the very column the period filters on: with the basis Vencimento the row shows
    // the due date, with Cadastro the registration date.
    const QStringList colunas { f.colunaData, QStringLiteral("descricao"), QStringLiteral("documento"),
        tracos(p.tipo).contraparte, QStringLiteral("valor"), QStringLiteral("estatus"), QStringLiteral("pagamento") };
    // In the order the entries were registered, whichever index a filter makes the engine use.
    return escreverLinhas(m_banco, f, colunas, escrita.lendo([tipo = p.tipo](const qdb::Consulta &c) {
        // The reader takes `tipo` by value and touches nothing else outside its row, which matters
        // because slices of a long part are read in several threads.
        return LinhaIntegrada { c.textoUtf8(0), c.textoUtf8(1), c.textoUtf8(2), c.textoUtf8(3), c.dinheiro(4),
            c.textoUtf8(5), c.textoUtf8(6), tipo };
    }),
        OrdemLinhas { QStringLiteral("rowid") });
}

qint64 LojaRelatorios::quantos(const EscolhaRelatorio &e) const
{
    PedidoGrade p;
    // Assigning through the base class fills only the filter part of the request and leaves its
    // other fields at their defaults. The count comes from the totals, not from the rows returned,
    // and uses the same filter as `lancamentos`.
    static_cast<FiltroGrade &>(p) = filtroDe(e);
    return lerGrade(m_banco, p).totais.total().quantidade;
}

LinhaGrade LojaRelatorios::movimentos(const EscolhaMovimento &e, const EscritaDe<MovimentoRelatorio> &escrita) const
{
    // `colunaData` is not set here, so the period works on the column FiltroGrade names by
    // default.
    FiltroGrade f;
    f.tabela = QStringLiteral("movimento");
    f.periodo = e.periodo;
    nome(f, QStringLiteral("estatus"), e.estatus);
    nome(f, QStringLiteral("origem"), e.origem);
    nome(f, QStringLiteral("destino"), e.destino);
    f.regra = RegraEstatus::Exata;
    f.arredondamento = Arredondamento::Centavos;
    const QStringList colunas { QStringLiteral("data"), QStringLiteral("tipo"), QStringLiteral("origem"),
        QStringLiteral("destino"), QStringLiteral("valor"), QStringLiteral("estatus") };
    return escreverLinhas(m_banco, f, colunas, escrita.lendo([](const qdb::Consulta &c) -> MovimentoRelatorio {
        return { dia(c, 0), texto(c, 1), texto(c, 2), texto(c, 3), c.dinheiro(4), texto(c, 5) };
    }),
        OrdemLinhas { colunaOrdem(e.ordem), e.decrescente });
}

std::vector<ContatoRelatorio> LojaRelatorios::contatos(Registro r) const
{
    const QString tabela = r == Registro::Clientes ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
    // The table name is one of two literals, so no typed text enters the SQL. The fifteen columns
    // follow the member order of ContatoRelatorio, since the aggregate below is filled by
    // position, 0 to 14.
    qdb::Consulta q = m_banco.consulta(QStringLiteral("SELECT código, nome, tipo, cpf, nascimento, pais, estado, "
                                                      "cidade, bairro, endereco, tel, tel2, cel, email, site FROM ")
        + tabela);
    std::vector<ContatoRelatorio> v;
    while (q.proxima())
        v.push_back(
            { q.inteiro(0), texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 4), texto(q, 5), texto(q, 6), texto(q, 7),
                texto(q, 8), texto(q, 9), texto(q, 10), texto(q, 11), texto(q, 12), texto(q, 13), texto(q, 14) });
    return v;
}

} // namespace relatorios
