/*
 * Builds the column tables for the report view's lists: title, width and the row field, or
 * function, that gives each cell its value. The public functions hand out references to tables
 * kept in function-local statics, so a table is built at the first call, shared by later callers
 * and valid until the program ends. Where a list exists in a payables and a receivables form, or
 * for clients and suppliers, one helper builds both and changes only the titles. Columns appear in
 * the order of the chained calls, so moving a call moves the column.
 */
#include "reports/colunasrelatorio.h"

#include "platform/formats.h"

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

// Builds one variant of the ledger table: `t` picks the titles, `comMoeda` whether the amount is
// bound together with its currency. Widths and fields are the same for payables and receivables.
ColunasDe<LancamentoRelatorio> lancamentos(TipoConta t, bool comMoeda)
{
    // The two lists spell some titles differently, down to the capital in "Sub-centro", so each
    // spelling is chosen on its own.
    const bool pagar = t == TipoConta::Pagar;
    ColunasDe<LancamentoRelatorio> c;
    c.data(QStringLiteral("Data"), 2364, &LancamentoRelatorio::data)
        .repetido(QStringLiteral("Centro"), 5098, &LancamentoRelatorio::centro)
        .repetido(
            pagar ? QStringLiteral("Sub-centro") : QStringLiteral("sub-centro"), 5098, &LancamentoRelatorio::subcentro)
        .repetido(pagar ? QStringLiteral("Forma de pagamento") : QStringLiteral("Forma pagamento"), 4480,
            &LancamentoRelatorio::pagamento)
        .texto(QStringLiteral("Doc."), 3245, &LancamentoRelatorio::documento)
        .repetido(tracos(t).tituloContraparte, 4128, &LancamentoRelatorio::contraparte)
        .data(QStringLiteral("Venc"), 2364, &LancamentoRelatorio::vencimento);
    // The chain is broken here because the amount's binding depends on `comMoeda`. The column must
    // still be added between "Venc" and "Estatus", with the same title and width in both branches.
    if (comMoeda)
        c.dinheiro(QStringLiteral("Valor"), 2186, &LancamentoRelatorio::valor, &LancamentoRelatorio::moeda);
    else
        c.dinheiro(QStringLiteral("Valor"), 2186, &LancamentoRelatorio::valor);
    c.repetido(QStringLiteral("Estatus"), 2364, &LancamentoRelatorio::estatus)
        .texto(QStringLiteral("Informações"), 5186, &LancamentoRelatorio::informacoes);
    return c;
}

// A birth date stored "yyyy/mm/dd" shows as a date; any other text as it stands.
DiaRelatorio nascimento(const ContatoRelatorio &c)
{
    // "1980/05/17" gives that date with an empty text; "maio de 1980" is no stored date, so the
    // date stays null and the text is carried instead. The temporary UTF-8 bytes outlive the call
    // that views them, and the QDate keeps no reference to them.
    const QDate d = fmt::lerDataArmazenada(QByteArrayView(c.nascimento.toUtf8()));
    if (d.isValid())
        return { d, {} };
    return { {}, c.nascimento };
}

// Builds the contact table for clients or suppliers; just the titles of the name and type columns
// depend on `r`.
ColunasDe<ContatoRelatorio> contatos(Registro r)
{
    // Any value other than Clientes gets the supplier titles.
    const bool clientes = r == Registro::Clientes;
    return ColunasDe<ContatoRelatorio>()
        .chave(QStringLiteral("ID"), 775, &ContatoRelatorio::codigo)
        .texto(clientes ? QStringLiteral("Nome do cliente") : QStringLiteral("Nome do fornecedor"), 5891,
            &ContatoRelatorio::nome)
        .repetido(clientes ? QStringLiteral("Tipo de cliente") : QStringLiteral("Tipo de fornecedor"), 3599,
            [](const ContatoRelatorio &c) {
                // The comparison is exact: a lower-case "f" is a natural person, and everything
                // else, an empty type or "F" included, shows as "Pessoa Jurídica".
                return c.tipo == QStringLiteral("f") ? QStringLiteral("Pessoa Física")
                                                     : QStringLiteral("Pessoa Jurídica");
            })
        .identificador(QStringLiteral("CPF/CNPJ"), 2540, &ContatoRelatorio::cpf)
        .data(QStringLiteral("Nascimento"), 2540, nascimento)
        .repetido(QStringLiteral("País"), 1834, &ContatoRelatorio::pais)
        .repetido(QStringLiteral("Estado"), 3246, &ContatoRelatorio::estado)
        .repetido(QStringLiteral("Cidade"), 3246, &ContatoRelatorio::cidade)
        .texto(QStringLiteral("Bairro"), 3246, &ContatoRelatorio::bairro)
        .texto(QStringLiteral("Endereço"), 3775, &ContatoRelatorio::endereco)
        .identificador(QStringLiteral("CEP"), 2540, &ContatoRelatorio::tel)
        .identificador(QStringLiteral("Telefone"), 2540, &ContatoRelatorio::tel2)
        .identificador(QStringLiteral("Celular/Nextel"), 2893, &ContatoRelatorio::cel)
        .texto(QStringLiteral("E-mail"), 3599, &ContatoRelatorio::email)
        .texto(QStringLiteral("Site"), 3775, &ContatoRelatorio::site);
}

} // namespace

const ColunasDe<LancamentoRelatorio> &colunasLancamentos(TipoConta tipo, bool comMoeda)
{
    // The order of these four entries is tied to the index below: payables before receivables, and
    // the pair with currency before the pair without.
    static const ColunasDe<LancamentoRelatorio> tabelas[]
        = { lancamentos(TipoConta::Pagar, true), lancamentos(TipoConta::Receber, true),
              lancamentos(TipoConta::Pagar, false), lancamentos(TipoConta::Receber, false) };
    // Receivables without currency give 1 + 2 = 3, the last entry; payables with currency give 0 +
    // 0 = 0, the first.
    return tabelas[(tipo == TipoConta::Pagar ? 0 : 1) + (comMoeda ? 0 : 2)];
}

const ColunasDe<MovimentoRelatorio> &colunasMovimentos()
{
    // Bound straight to the row's members: this list has one form, so it needs no helper with
    // variants.
    static const ColunasDe<MovimentoRelatorio> c
        = ColunasDe<MovimentoRelatorio>()
              .data(QStringLiteral("Data"), 2646, &MovimentoRelatorio::data)
              .repetido(QStringLiteral("Tipo de movimento"), 3422, &MovimentoRelatorio::tipo)
              .repetido(QStringLiteral("Origem"), 3422, &MovimentoRelatorio::origem)
              .repetido(QStringLiteral("Destino"), 3422, &MovimentoRelatorio::destino)
              .dinheiro(QStringLiteral("Valor"), 2539, &MovimentoRelatorio::valor)
              .repetido(QStringLiteral("Estatus"), 2540, &MovimentoRelatorio::estatus);
    return c;
}

const ColunasDe<ContatoRelatorio> &colunasContatos(Registro r)
{
    // Both tables are built at the first call, whichever register is asked for; after that the
    // call just picks one.
    static const ColunasDe<ContatoRelatorio> clientes = contatos(Registro::Clientes);
    static const ColunasDe<ContatoRelatorio> fornecedores = contatos(Registro::Fornecedores);
    return r == Registro::Clientes ? clientes : fornecedores;
}

const ColunasDe<LinhaIntegrada> &colunasIntegrado()
{
    // One table for rows of both kinds: payables and receivables share the columns, and the last
    // column tells them apart.
    static const ColunasDe<LinhaIntegrada> c
        = ColunasDe<LinhaIntegrada>()
              .data(QStringLiteral("Vencimento"), 1240, &LinhaIntegrada::dia)
              .repetido(QStringLiteral("Centro de custo/Lucro"), 4990, &LinhaIntegrada::centro)
              .texto(QStringLiteral("Documento"), 1540, &LinhaIntegrada::documento)
              .repetido(QStringLiteral("Fornecedor/Cliente"), 2840, &LinhaIntegrada::contraparte)
              .dinheiro(QStringLiteral("Valor"), 1440, &LinhaIntegrada::valor)
              .repetido(QStringLiteral("Estatus"), 1340, &LinhaIntegrada::estatus)
              .repetido(QStringLiteral("Forma de pagamento"), 2540, &LinhaIntegrada::pagamento)
              .repetido(QStringLiteral("Tipo de conta"), 1840, [](const LinhaIntegrada &l) {
                  // The kind comes from the row itself, not from the report. The views point at
                  // string literals, which live as long as the program, so nothing dangles when
                  // the function returns.
                  return l.tipo == TipoConta::Pagar ? QByteArrayView("Despesa") : QByteArrayView("Receita");
              });
    return c;
}

const TabelaColunas &colunasPlanos()
{
    // No row type is bound here, so the calls take titles and widths without a field.
    static const TabelaColunas t = TabelaColunas()
                                       .chave(QStringLiteral("ID"), 864)
                                       .repetido(QStringLiteral("Forma de pagamento"), 5521)
                                       .dinheiro(QStringLiteral("Despesas"), 3386)
                                       .dinheiro(QStringLiteral("Receitas"), 2875)
                                       .dinheiro(QStringLiteral("Saldo"), 3158);
    return t;
}

} // namespace relatorios
