/*
 * Runs the SQL of the three registries through one set of methods: tabelas() turns the registry
 * kind into table and column names, and the statements are built from them. Only such fixed
 * identifiers enter the SQL text; names and ids travel as bound parameters. Adding, renaming and
 * removing names go through nucleo::TabelaNomes, while the sub-centres and the carrying of a
 * company's new name are written out here. The methods use the open connection, except resumo()
 * and the nomes() overload it calls, which stay on the one they are given.
 */
#include "centres/lojacentros.h"

#include "core/conexao.h"
#include "platform/texto.h"

#include <QCollator>

#include <algorithm>

using namespace plataforma;
using namespace nucleo;

namespace centros {

namespace {

struct Tabelas
{
    QString tabela; // the registry's own table (one column `descricao`)
    QString subcentros; // empty for the companies
    QString livro; // the ledger the summary reads
    QString colunaLivro; // the ledger column that names the registry's row
    bool renomeiaLivros; // a rename carries the new name into the payables and receivables
};

// The rows are filled by position, in the field order of Tabelas, so a new field must be added to
// all three. The companies are returned after the switch, which gives the function a result on
// every path.
const Tabelas &tabelas(CadastroCentros c)
{
    static const Tabelas custo { QStringLiteral("pcontapagar"), QStringLiteral("subcentro_pagar"),
        QStringLiteral("pagar"), QStringLiteral("descricao"), false };
    static const Tabelas lucro { QStringLiteral("pcontareceber"), QStringLiteral("subcentro_receber"),
        QStringLiteral("receber"), QStringLiteral("descricao"), false };
    static const Tabelas empresa { QStringLiteral("empresa"), QString(), QStringLiteral("pagar"),
        QStringLiteral("empresa"), true };
    switch (c) {
    case CadastroCentros::CentroCusto:
        return custo;
    case CadastroCentros::CentroLucro:
        return lucro;
    case CadastroCentros::Empresa:
        break;
    }
    return empresa;
}

} // namespace

CadastroCentros cadastroDoCentro(TipoConta tipo)
{
    return tipo == TipoConta::Pagar ? CadastroCentros::CentroCusto : CadastroCentros::CentroLucro;
}

LojaCentros::LojaCentros(CadastroCentros cadastro)
    : m_cadastro(cadastro)
{
}

QStringList LojaCentros::nomes() const
{
    return nomes(BancoAberto());
}

QStringList LojaCentros::nomes(qdb::Banco &banco) const
{
    QStringList l;
    qdb::Consulta c
        = banco.consulta(QStringLiteral("SELECT descricao FROM %1 ORDER BY descricao").arg(tabelas(m_cadastro).tabela));
    while (c.proxima())
        l << c.texto(0);
    // In the order a Brazilian reader looks for them: "Água" among the A's, "bruno" before "Carlos".
    QCollator ordem(fmt::ptBR());
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    // The query's order survives among names the collator holds equal: "ana" and "Ana" differ only
    // in case, so the stable sort leaves them as they were read.
    std::stable_sort(
        l.begin(), l.end(), [&ordem](const QString &a, const QString &b) { return ordem.compare(a, b) < 0; });
    return l;
}

nucleo::TabelaNomes LojaCentros::tabela() const
{
    return nucleo::TabelaNomes(BancoAberto(), tabelas(m_cadastro).tabela, QStringLiteral("descricao"));
}

Gravacao LojaCentros::adicionar(const QString &nome) const
{
    return tabela().adicionar(nome);
}

Gravacao LojaCentros::renomear(const QString &antigo, const QString &texto) const
{
    // The entries carry the name as the registry stores it.
    const QString novo = NomeLimpo(texto);
    const Tabelas &tb = tabelas(m_cadastro);
    if (!tb.renomeiaLivros)
        return tabela().renomear(antigo, novo);
    // The ledger updates are handed over as part of the rename, so that registry and entries
    // change together. Renaming "Norte" to "Sul" sets the column `empresa` in pagar and then in
    // receber; the new name is bound first, the old one second, as the pattern to match.
    return tabela().renomear(antigo, novo, [&] {
        for (const auto *livro : { "pagar", "receber" })
            BancoAberto().executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2%3")
                                       .arg(QLatin1String(livro), tb.colunaLivro, qdb::ComoPadrao),
                { novo, qdb::padraoLiteral(antigo) });
    });
}

int LojaCentros::remover(const QString &nome) const
{
    return tabela().remover(nome);
}

nucleo::Grade LojaCentros::resumo(qdb::Banco &banco) const
{
    const QStringList registrados = nomes(banco);
    // With no names there is nothing to group by, so the ledger is not read at all.
    if (registrados.isEmpty())
        return {};
    const Tabelas &tb = tabelas(m_cadastro);
    nucleo::PedidoGrade p;
    p.tabela = tb.livro;
    p.chaves = { nucleo::ChaveGrade::texto(tb.colunaLivro, registrados) };
    p.regra = nucleo::RegraEstatus::Exata;
    p.arredondamento = nucleo::Arredondamento::Centavos;
    return nucleo::lerGrade(banco, p);
}

std::vector<Subcentro> LojaCentros::subcentros(const QString &centro) const
{
    std::vector<Subcentro> r;
    qdb::Consulta c
        = BancoAberto().consulta(QStringLiteral("SELECT id, subcentro FROM %1 WHERE centro%2 ORDER BY subcentro")
                                     .arg(tabelas(m_cadastro).subcentros, qdb::ComoPadrao),
            { qdb::padraoLiteral(centro) });
    while (c.proxima())
        r.push_back({ c.inteiro(0), c.texto(1) });
    return r;
}

void LojaCentros::adicionarSubcentro(const QString &centro, const QString &subcentro) const
{
    const QString nome = NomeLimpo(subcentro);
    // Thrown as qdb::Erro, the type the sub-centre dialog already catches, so an empty name and a
    // database failure reach the user by the same path.
    if (nome.isEmpty())
        throw qdb::Erro(QStringLiteral("o nome do sub-centro está vazio"));
    BancoAberto().executar(
        QStringLiteral("INSERT INTO %1 (centro, subcentro) VALUES (?, ?)").arg(tabelas(m_cadastro).subcentros),
        { centro, nome });
}

int LojaCentros::removerSubcentro(qint64 id) const
{
    // The row is picked by the id that subcentros() returned, so the same name under another
    // centre is not matched.
    return BancoAberto().executar(
        QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(tabelas(m_cadastro).subcentros), { id });
}

} // namespace centros
