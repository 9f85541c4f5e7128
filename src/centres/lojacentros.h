#pragma once
// The registries of names behind the centre and company windows: cost centres, profit centres and
// companies, the sub-centres of a centre, and the per-name summary of the ledger entries. The only
// place with their SQL. Names are matched exactly, without regard to letter case; a "%" or "_" in a
// name is an ordinary character. Every database failure throws plataforma::qdb::Erro.
#include "core/cadastros.h"
#include "core/grade.h"
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace centros {

// Which registry: the cost centres (payables), the profit centres (receivables) or the companies.
enum class CadastroCentros { CentroCusto, CentroLucro, Empresa };

CadastroCentros cadastroDoCentro(nucleo::TipoConta tipo);

using nucleo::Gravacao;

struct Subcentro
{
    qint64 id = 0;
    QString nome;
};

class LojaCentros
{
public:
    explicit LojaCentros(CadastroCentros cadastro);

    // The names in alphabetical order (pt_BR, without regard to case).
    QStringList nomes() const;
    QStringList nomes(plataforma::qdb::Banco &banco) const;
    // Names are stored cleaned (NomeLimpo); one empty once cleaned throws qdb::Erro.
    // Adds the name.
    Gravacao adicionar(const QString &nome) const;
    // Gives the registered name `antigo` the name `novo`. A company's new name is carried into every
    // payable and receivable that names it, all in one transaction; a centre's entries and
    // sub-centres keep the name they hold.
    Gravacao renomear(const QString &antigo, const QString &novo) const;
    // Removes the name's own row; entries that name it keep it. Returns the rows removed.
    int remover(const QString &nome) const;

    // Per registered name, in name order, its payables (companies, cost centres) or receivables
    // (profit centres), each amount rounded to the cent: an entry is pending when its status is
    // exactly "Pendente", concluded otherwise. No line when nothing is registered.
    // Read through `banco` alone (a connection of another thread).
    nucleo::Grade resumo(plataforma::qdb::Banco &banco) const;

    // Sub-centres (centres only), in name order.
    std::vector<Subcentro> subcentros(const QString &centro) const;
    void adicionarSubcentro(const QString &centro, const QString &subcentro) const;
    int removerSubcentro(qint64 id) const;

private:
    nucleo::TabelaNomes tabela() const;
    CadastroCentros m_cadastro;
};

} // namespace centros
