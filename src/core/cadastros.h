#pragma once
// The registries' names as the pick lists and filter boxes show them.
#include "core/tipoconta.h"

#include "platform/db.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace nucleo {

enum class Cadastro { Pagamento, Empresa, Centro, Contraparte };

// The names recorded in the registry, in the table's order; centres and counterparts are those of
// the ledger kind. Throws qdb::Erro.
QStringList NomesCadastro(Cadastro cadastro, TipoConta tipo = TipoConta::Pagar);
// The sub-centres recorded under the centre (matched exactly, without regard to case). Throws qdb::Erro.
QStringList NomesSubcentros(TipoConta tipo, const QString &centro);

// What a write to a table of names did.
enum class Gravacao {
    Feita,
    Duplicada, // another row already has the name (in any letter case)
    Ausente, // no row has the old name any more
};

// The write side of a registry of names (payment methods, centres, companies). Names match
// without regard to letter case (Unicode), the row spelled exactly so first; "%" and "_" are
// ordinary characters. The file's own unique indexes fold only the ASCII letters, so "Água" and
// "água" are told apart here, in the same transaction as the write. Throws qdb::Erro.
class TabelaNomes
{
public:
    TabelaNomes(plataforma::qdb::Banco &banco, QString tabela, QString coluna);

    // The row that holds the name, if any.
    std::optional<qint64> linha(const QString &nome) const;
    // Names are written cleaned (NomeLimpo: one line, no blanks around it); a name empty once
    // cleaned throws qdb::Erro.
    // Adds the name.
    Gravacao adicionar(const QString &nome) const;
    // Gives the row of `antigo` (matched as stored) the name `novo`; `tambem` runs in the same
    // transaction once the row changed (rows elsewhere that carry the name), so all of it lands or
    // none.
    Gravacao renomear(const QString &antigo, const QString &novo, const std::function<void()> &tambem = {}) const;
    // Removes the one row of the name; returns the rows removed (0 or 1).
    int remover(const QString &nome) const;

private:
    bool outroComNome(const QString &nome, std::optional<qint64> exceto) const;
    plataforma::qdb::Banco &m_banco;
    QString m_tabela;
    QString m_coluna;
};

} // namespace nucleo
