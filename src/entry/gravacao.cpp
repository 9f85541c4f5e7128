/*
 * Turns one ContaEntrada into a parameterised INSERT or UPDATE on the table tracos names for the
 * ledger kind. Both statements take their column names from colunas and their bound values from
 * valores, so the two must keep the same order and length: the nth name receives the nth value.
 * Names are spliced into the SQL text, while the entry's own data goes through placeholders.
 */
#include "entry/gravacao.h"
#include "entry/camada.h"

#include "platform/db.h"

namespace lancamento {

QString textoComEspaco(const QString &texto)
{
    return texto.trimmed() + u' ';
}

namespace {

// Columns in the order the ledgers write them; the counterpart's name comes from the fixed traits.
QStringList colunas(TipoConta tipo, bool comEmpresa)
{
    QStringList c{QStringLiteral("estatus")};
    // Without a company the column is not named at all, so an UPDATE leaves the stored company as
    // it was.
    if (comEmpresa)
        c << QStringLiteral("empresa");
    c << QStringLiteral("pagamento") << tracos(tipo).contraparte << QStringLiteral("data")
      << QStringLiteral("descricao") << QStringLiteral("subcentro") << QStringLiteral("documento")
      << QStringLiteral("informacoes") << QStringLiteral("valor") << QStringLiteral("vencimento")
      << QStringLiteral("moeda");
    return c;
}

QVariantList valores(const ContaEntrada &c)
{
    QVariantList v{c.estatus};
    // Has to follow the same test as colunas, or every later value would land one column off.
    if (c.empresa)
        v << *c.empresa;
    v << c.pagamento << c.contraparte << fmt::dataBanco(c.data) << c.descricao << c.subcentro
      << c.documento << c.informacoes << c.valor.paraDouble()
      << fmt::dataBanco(c.vencimento) << c.moeda;
    return v;
}

} // namespace

qint64 inserirConta(qdb::Banco &banco, TipoConta tipo, const ContaEntrada &c)
{
    const QStringList cols = colunas(tipo, c.empresa.has_value());
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    banco.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tracos(tipo).tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores(c));
    return banco.ultimoId();
}

void atualizarConta(qdb::Banco &banco, TipoConta tipo, qint64 codigo, const ContaEntrada &c)
{
    QStringList sets;
    for (const QString &col : colunas(tipo, c.empresa.has_value()))
        sets << col + QStringLiteral(" = ?");
    QVariantList v = valores(c);
    // The código is bound last because the WHERE placeholder comes after those of the SET list.
    v << codigo;
    const int n = banco.executar(QStringLiteral("UPDATE %1 SET %2 WHERE código = ?")
                                     .arg(tracos(tipo).tabela, sets.join(QStringLiteral(", "))),
                                 v);
    // No row took the update: raised as an error so that the caller cannot take the entry as
    // saved.
    if (n == 0)
        throw qdb::Erro(QStringLiteral("a conta %1 não existe mais no banco de dados.").arg(codigo));
}

} // namespace lancamento
