/*
 * Reads the registries' names for pick lists and writes them through TabelaNomes. The reading
 * functions go through the open database, while TabelaNomes works on the connection it was given
 * and must not outlive it. Each write looks up the row or a duplicate and changes the table inside
 * one transaction, confirmed only after the last step. Duplicates are caught twice: by the lookup,
 * and by the file's unique index, whose error is turned into the same answer.
 */
#include "core/cadastros.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/texto.h"

using namespace plataforma;

namespace nucleo {

namespace {
QStringList nomes(qdb::Consulta c)
{
    QStringList l;
    // Null names are skipped, but empty ones stay in the list.
    while (c.proxima())
        if (!c.nulo(0))
            l << c.texto(0);
    return l;
}
} // namespace

QStringList NomesCadastro(Cadastro cadastro, TipoConta tipo)
{
    const TracosConta &tr = tracos(tipo);
    switch (cadastro) {
    case Cadastro::Pagamento:
        return nomes(BancoAberto().consulta(QStringLiteral("SELECT pagamento FROM fpagamento")));
    case Cadastro::Empresa:
        return nomes(BancoAberto().consulta(QStringLiteral("SELECT descricao FROM empresa")));
    case Cadastro::Centro:
        // A table name can't be a bound parameter, so it is joined into the SQL; it comes from the
        // kind's traits, not from typed text.
        return nomes(BancoAberto().consulta(QStringLiteral("SELECT descricao FROM ") + tr.tabelaCentro));
    case Cadastro::Contraparte:
        return nomes(BancoAberto().consulta(QStringLiteral("SELECT nome FROM ") + tr.tabelaContraparte));
    }
    return {};
}

QStringList NomesSubcentros(TipoConta tipo, const QString &centro)
{
    return nomes(BancoAberto().consulta(
        QStringLiteral("SELECT subcentro FROM %1 WHERE centro%2").arg(tracos(tipo).tabelaSubcentro, qdb::ComoPadrao),
        { qdb::padraoLiteral(centro) }));
}

namespace {

// The file refused the name as a duplicate: its unique index caught what the check before could not.
template <class F> Gravacao recusandoRepetido(F &&f)
{
    try {
        return f();
    } catch (const qdb::Erro &e) {
        // Only a broken unique index becomes an answer; other database errors go on to the caller.
        if (e.violouUnico())
            return Gravacao::Duplicada;
        throw;
    }
}
} // namespace

TabelaNomes::TabelaNomes(qdb::Banco &banco, QString tabela, QString coluna)
    : m_banco(banco)
    , m_tabela(std::move(tabela))
    , m_coluna(std::move(coluna))
{
}

std::optional<qint64> TabelaNomes::linha(const QString &nome) const
{
    // The exact comparison gives 1 or 0 and sorts first, so with "Água" and "água" both stored,
    // asking for "água" finds its own row. Otherwise the lowest rowid wins.
    const QVariant v = m_banco.escalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2%3 "
                                                      "ORDER BY (%2 = ? COLLATE BINARY) DESC, rowid LIMIT 1")
                                           .arg(m_tabela, m_coluna, qdb::ComoPadrao),
        { qdb::padraoLiteral(nome), nome });
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// Without a row to leave out, -1 stands in, since rowids assigned by SQLite normally start at 1.
bool TabelaNomes::outroComNome(const QString &nome, std::optional<qint64> exceto) const
{
    return m_banco.contar(
               QStringLiteral("SELECT 1 FROM %1 WHERE %2%3 AND rowid <> ?").arg(m_tabela, m_coluna, qdb::ComoPadrao),
               { qdb::padraoLiteral(nome), exceto.value_or(-1) })
        > 0;
}

namespace {
QString nomeGravavel(const QString &nome)
{
    const QString limpo = NomeLimpo(nome);
    if (limpo.isEmpty())
        throw qdb::Erro(QStringLiteral("o nome está vazio"));
    return limpo;
}
} // namespace

Gravacao TabelaNomes::adicionar(const QString &texto) const
{
    // Cleaning comes before the transaction, so an empty name throws before the table is touched,
    // and the duplicate check sees the text that will be stored.
    const QString nome = nomeGravavel(texto);
    return recusandoRepetido([&] {
        qdb::Transacao t(m_banco);
        if (outroComNome(nome, std::nullopt))
            return Gravacao::Duplicada;
        m_banco.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m_tabela, m_coluna), { nome });
        t.confirmar();
        return Gravacao::Feita;
    });
}

Gravacao TabelaNomes::renomear(const QString &antigo, const QString &texto, const std::function<void()> &tambem) const
{
    const QString novo = nomeGravavel(texto);
    return recusandoRepetido([&] {
        qdb::Transacao t(m_banco);
        const std::optional<qint64> alvo = linha(antigo);
        if (!alvo)
            return Gravacao::Ausente;
        // The row being renamed is left out of the check, so "pix" can become "Pix".
        if (outroComNome(novo, alvo))
            return Gravacao::Duplicada;
        m_banco.executar(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(m_tabela, m_coluna), { novo, *alvo });
        // Runs before the confirmation: if it throws, the new name is not confirmed either.
        if (tambem)
            tambem();
        t.confirmar();
        return Gravacao::Feita;
    });
}

int TabelaNomes::remover(const QString &nome) const
{
    qdb::Transacao t(m_banco);
    const std::optional<qint64> alvo = linha(nome);
    if (!alvo)
        return 0;
    // Deleting by rowid rather than by name keeps other rows that differ only in letter case.
    const int n = m_banco.executar(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_tabela), { *alvo });
    t.confirmar();
    return n;
}

} // namespace nucleo
