#include "core/cadastros.h"

#include "core/conexao.h"
#include "platform/db.h"

namespace nucleo {

namespace {
QStringList nomes(qdb::Consulta c)
{
    QStringList l;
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
        return nomes(Banco().consulta(QStringLiteral("SELECT pagamento FROM fpagamento")));
    case Cadastro::Empresa:
        return nomes(Banco().consulta(QStringLiteral("SELECT descricao FROM empresa")));
    case Cadastro::Centro:
        return nomes(Banco().consulta(QStringLiteral("SELECT descricao FROM ") + tr.tabelaCentro));
    case Cadastro::Contraparte:
        return nomes(Banco().consulta(QStringLiteral("SELECT nome FROM ") + tr.tabelaContraparte));
    }
    return {};
}

QStringList NomesSubcentros(TipoConta tipo, const QString &centro)
{
    return nomes(Banco().consulta(
        QStringLiteral("SELECT subcentro FROM %1 WHERE centro LIKE ? ESCAPE '\\'").arg(tracos(tipo).tabelaSubcentro),
        {qdb::padraoLiteral(centro)}));
}

} // namespace nucleo
