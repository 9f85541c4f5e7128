#include "centres/lojacentros.h"

#include "core/conexao.h"

#include <QCollator>
#include <QHash>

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

// An amount as the summaries add it: rounded to the cent, halves away from zero.
Dinheiro aoCentavo(Dinheiro d)
{
    const qint64 q = d.dezMilesimos();
    const qint64 resto = q % 100;
    qint64 base = q - resto;
    if (resto >= 50)
        base += 100;
    else if (resto <= -50)
        base -= 100;
    return Dinheiro::deDezMilesimos(base);
}

void acrescentar(Parcela &p, std::optional<Dinheiro> valor, qint64 quantidade)
{
    p.quantidade += quantidade;
    if (!valor)
        return; // an empty or unreadable amount is counted and adds nothing
    p.soma.acrescentar(aoCentavo(*valor), quantidade);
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
    QStringList l;
    qdb::Consulta c = Banco().consulta(
        QStringLiteral("SELECT descricao FROM %1 ORDER BY descricao").arg(tabelas(m_cadastro).tabela));
    while (c.proxima())
        l << c.texto(0);
    // In the order a Brazilian reader looks for them: "Água" among the A's, "bruno" before "Carlos".
    QCollator ordem(fmt::ptBR());
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        l.begin(), l.end(), [&ordem](const QString &a, const QString &b) { return ordem.compare(a, b) < 0; });
    return l;
}

nucleo::TabelaNomes LojaCentros::tabela() const
{
    return nucleo::TabelaNomes(Banco(), tabelas(m_cadastro).tabela, QStringLiteral("descricao"));
}

Gravacao LojaCentros::adicionar(const QString &nome) const
{
    return tabela().adicionar(nome);
}

Gravacao LojaCentros::renomear(const QString &antigo, const QString &novo) const
{
    const Tabelas &tb = tabelas(m_cadastro);
    if (!tb.renomeiaLivros)
        return tabela().renomear(antigo, novo);
    return tabela().renomear(antigo, novo, [&] {
        for (const auto *livro : { "pagar", "receber" })
            Banco().executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2%3")
                                 .arg(QLatin1String(livro), tb.colunaLivro, qdb::ComoPadrao),
                { novo, qdb::padraoLiteral(antigo) });
    });
}

int LojaCentros::remover(const QString &nome) const
{
    return tabela().remover(nome);
}

std::vector<LinhaResumo> LojaCentros::resumo() const
{
    const Tabelas &tb = tabelas(m_cadastro);
    qdb::Banco &b = Banco();
    std::vector<LinhaResumo> linhas;
    QMultiHash<QString, size_t> porNome;
    for (const QString &nome : nomes()) {
        porNome.insert(qdb::dobrar(nome), linhas.size());
        linhas.push_back({ nome, {}, {} });
    }
    if (linhas.empty())
        return linhas;

    // One pass over the ledger: entries of equal name, kind and amount come as one row with their
    // count, and each amount is read exactly.
    qdb::Consulta c = b.consulta(QStringLiteral("SELECT %1, estatus = 'Pendente', valor, COUNT(*) FROM %2 "
                                                "WHERE %1 IS NOT NULL GROUP BY 1, 2, 3")
                                     .arg(tb.colunaLivro, tb.livro));
    while (c.proxima()) {
        const auto destinos = porNome.values(qdb::dobrar(c.texto(0)));
        if (destinos.isEmpty())
            continue;
        const bool pendente = !c.nulo(1) && c.inteiro(1) == 1;
        const std::optional<Dinheiro> valor = c.dinheiro(2);
        const qint64 quantidade = c.inteiro(3);
        for (size_t i : destinos) {
            LinhaResumo &l = linhas[i];
            acrescentar(pendente ? l.pendentes : l.concluidas, valor, quantidade);
        }
    }
    return linhas;
}

std::vector<Subcentro> LojaCentros::subcentros(const QString &centro) const
{
    std::vector<Subcentro> r;
    qdb::Consulta c = Banco().consulta(QStringLiteral("SELECT id, subcentro FROM %1 WHERE centro%2 ORDER BY subcentro")
                                           .arg(tabelas(m_cadastro).subcentros, qdb::ComoPadrao),
        { qdb::padraoLiteral(centro) });
    while (c.proxima())
        r.push_back({ c.inteiro(0), c.texto(1) });
    return r;
}

void LojaCentros::adicionarSubcentro(const QString &centro, const QString &subcentro) const
{
    Banco().executar(
        QStringLiteral("INSERT INTO %1 (centro, subcentro) VALUES (?, ?)").arg(tabelas(m_cadastro).subcentros),
        { centro, subcentro });
}

int LojaCentros::removerSubcentro(qint64 id) const
{
    return Banco().executar(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(tabelas(m_cadastro).subcentros), { id });
}

} // namespace centros
