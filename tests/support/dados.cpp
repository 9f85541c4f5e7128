/*
 * Turns readable test values into INSERT statements on one connection, held by reference, which
 * must outlive the objects here. Lancamento and Movimento gather fields and write them on
 * gravar(); the registry methods of Dados write at once and return either the object, for
 * chaining, or the new row's number. Table and column names are spliced into the SQL as text.
 */
#include "support/dados.h"

#include "core/conexao.h"

#include <gtest/gtest.h>

namespace teste {

namespace {

// Reads an amount as a dialog shows it: "1.234,56" becomes the number 1234.56. Text that cannot be
// read marks the test as failed without stopping it, and goes on as the text itself.
QVariant numero(const QString &texto)
{
    const auto d = plataforma::Dinheiro::ler(texto);
    EXPECT_TRUE(d.has_value()) << "not an amount: \"" << texto.toStdString() << "\"";
    return d ? QVariant(d->paraDouble()) : QVariant(texto);
}

plataforma::qdb::Banco &conexao()
{
    if (!nucleo::ConexaoBanco)
        throw std::logic_error("teste::Dados() needs the shared connection open");
    return *nucleo::ConexaoBanco;
}

} // namespace

Lancamento &Lancamento::valor(const QString &texto)
{
    return bruto(m.valor, numero(texto));
}

// The fields stay set after writing, so a second call inserts a second row.
qint64 Lancamento::gravar()
{
    // The account type picks the table and the name of its counterparty column, so one statement
    // serves payables and receivables. Values are bound by position: m.contraparte is fourth, to
    // match %2.
    const nucleo::TracosConta &tr = nucleo::tracos(m_tipo);
    m_banco.executar(
        QStringLiteral("INSERT INTO %1 (estatus, empresa, pagamento, %2, data, descricao, subcentro, "
                       "documento, informacoes, valor, vencimento, moeda) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(tr.tabela, tr.contraparte),
        { m.estatus, m.empresa, m.pagamento, m.contraparte, m.data, m.descricao, m.subcentro, m.documento,
            m.informacoes, m.valor, m.vencimento, m.moeda });
    return m_banco.ultimoId();
}

Movimento &Movimento::valor(const QString &texto)
{
    return bruto(m_valor, numero(texto));
}

qint64 Movimento::gravar()
{
    m_banco.executar(QStringLiteral("INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) "
                                    "VALUES (?,?,?,?,?,?,?)"),
        { m_estatus, m_origem, m_destino, m_data, m_tipo, m_info, m_valor });
    return m_banco.ultimoId();
}

Dados::Dados()
    : m_banco(conexao())
{
}

Dados &Dados::formaPagamento(const QString &nome)
{
    m_banco.executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { nome });
    return *this;
}

Dados &Dados::empresa(const QString &nome)
{
    m_banco.executar(QStringLiteral("INSERT INTO empresa (descricao) VALUES (?)"), { nome });
    return *this;
}

Dados &Dados::fornecedor(const QString &nome)
{
    m_banco.executar(QStringLiteral("INSERT INTO fornecedor (nome) VALUES (?)"), { nome });
    return *this;
}

Dados &Dados::cliente(const QString &nome)
{
    m_banco.executar(QStringLiteral("INSERT INTO cliente (nome) VALUES (?)"), { nome });
    return *this;
}

namespace {

// campos() must keep the order of this column list: its 17 texts are bound by position, and two
// swapped ones would land in each other's columns.
qint64 gravarFicha(plataforma::qdb::Banco &banco, const QString &tabela, const FichaContato &ficha)
{
    QVariantList v;
    for (const QString &c : ficha.campos())
        v << c;
    banco.executar(QStringLiteral("INSERT INTO %1 (nome, cpf, nascimento, pais, estado, cidade, bairro, endereco, "
                                  "tel, tel2, cel, site, email, insc, local, adicionais, tipo) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(tabela),
        v);
    return banco.ultimoId();
}

} // namespace

qint64 Dados::cliente(const FichaContato &ficha)
{
    return gravarFicha(m_banco, QStringLiteral("cliente"), ficha);
}

qint64 Dados::fornecedor(const FichaContato &ficha)
{
    return gravarFicha(m_banco, QStringLiteral("fornecedor"), ficha);
}

Dados &Dados::contraparte(nucleo::TipoConta tipo, const QString &nome)
{
    return tipo == nucleo::TipoConta::Pagar ? fornecedor(nome) : cliente(nome);
}

Dados &Dados::centro(nucleo::TipoConta tipo, const QString &nome)
{
    const QString tabela
        = tipo == nucleo::TipoConta::Pagar ? QStringLiteral("pcontapagar") : QStringLiteral("pcontareceber");
    m_banco.executar(QStringLiteral("INSERT INTO %1 (descricao) VALUES (?)").arg(tabela), { nome });
    return *this;
}

Dados &Dados::subcentro(nucleo::TipoConta tipo, const QString &centro, const QString &subcentro)
{
    // Only the sub-centre row is written here; a test that also needs the centre's own row calls
    // centro() for it.
    const QString tabela
        = tipo == nucleo::TipoConta::Pagar ? QStringLiteral("subcentro_pagar") : QStringLiteral("subcentro_receber");
    m_banco.executar(
        QStringLiteral("INSERT INTO %1 (centro, subcentro) VALUES (?, ?)").arg(tabela), { centro, subcentro });
    return *this;
}

qint64 Dados::compromisso(
    const QString &data, const QString &hora, const QString &titulo, const QString &local, const QString &descricao)
{
    m_banco.executar(
        QStringLiteral("INSERT INTO compromisso (data, hora, Titulo, local, descricao) VALUES (?, ?, ?, ?, ?)"),
        { data, hora, titulo, local, descricao });
    return m_banco.ultimoId();
}

Dados &Dados::numeradas(const QString &tabela, const QString &colunas, int quantas, const QString &valores)
{
    // A negative size counts KiB, so this is 64 MiB of page cache; it stays set on the connection
    // afterwards.
    m_banco.executar(QStringLiteral("PRAGMA cache_size = -65536"));
    // The recursion starts at 1 and adds rows while i < quantas, so 3 gives 1, 2 and 3. quantas
    // must be at least 1, as the first row comes before the test. The four texts are filled in one
    // pass, so a % inside valores is not expanded again.
    m_banco.executar(
        QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < %3) SELECT %4 FROM n")
            .arg(tabela, colunas, QString::number(quantas), valores));
    m_banco.devolverLeitor(m_banco.leitorParalelo(true));
    return *this;
}

} // namespace teste
