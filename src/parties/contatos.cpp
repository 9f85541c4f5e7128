/*
 * Reads and writes contact records with SQL assembled from two sources: table and column names
 * come from fixed texts picked by an enum and are put in with arg(), while values go to the
 * database as bound parameters. Campos, lerLinha and valores share one column order, and the
 * INSERT and UPDATE texts repeat it, so adding or moving a column means changing all five
 * together. Reading functions pass their query to lerLinha, directly or through lerTodas; writing
 * functions take their parameters from valores.
 */
#include "parties/contatos.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/texto.h"

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

// Table and column names come only from these fixed texts.
QString tabela(TipoContato tipo)
{
    return tipo == TipoContato::Cliente ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
}

QString coluna(CampoBusca campo)
{
    switch (campo) {
    case CampoBusca::Nome:
        return QStringLiteral("nome");
    case CampoBusca::Nascimento:
        return QStringLiteral("nascimento");
    case CampoBusca::Pais:
        return QStringLiteral("pais");
    case CampoBusca::Estado:
        return QStringLiteral("estado");
    case CampoBusca::Cidade:
        return QStringLiteral("cidade");
    case CampoBusca::Bairro:
        return QStringLiteral("bairro");
    }
    // Reached only with a value outside the enum. The switch has no default, so a compiler can
    // still warn when a new field lacks its case.
    return QStringLiteral("nome");
}

QString coluna(CampoLista campo)
{
    switch (campo) {
    case CampoLista::Estado:
        return QStringLiteral("estado");
    case CampoLista::Cidade:
        return QStringLiteral("cidade");
    case CampoLista::Bairro:
        return QStringLiteral("bairro");
    case CampoLista::Pais:
        return QStringLiteral("pais");
    }
    return QStringLiteral("estado");
}

const QString Campos = QStringLiteral("código, nome, cpf, nascimento, pais, estado, cidade, bairro, endereco, tel, "
                                      "tel2, cel, site, email, insc, local, adicionais, tipo");

Contato lerLinha(const qdb::Consulta &q)
{
    Contato c;
    c.codigo = q.inteiro(0);
    // Pointers to the members in the order of Campos after código. Column 0 is código, hence the i
    // + 1 below: i = 0 fills nome from column 1 and i = 16 fills tipo from column 17. A NULL
    // column becomes an empty text.
    QString *campos[] = { &c.nome, &c.cpf, &c.nascimento, &c.pais, &c.estado, &c.cidade, &c.bairro, &c.endereco, &c.tel,
        &c.tel2, &c.cel, &c.site, &c.email, &c.insc, &c.local, &c.adicionais, &c.tipo };
    for (int i = 0; i < 17; ++i)
        *campos[i] = q.nulo(i + 1) ? QString() : q.texto(i + 1);
    return c;
}

std::vector<Contato> lerTodas(qdb::Consulta q)
{
    std::vector<Contato> r;
    while (q.proxima())
        r.push_back(lerLinha(q));
    return r;
}

// The one-line fields are stored cleaned (NomeLimpo); the picture's path and the notes as given.
QVariantList valores(const Contato &c)
{
    // The 17 values stand in the order of the placeholders. código is left out: an insert does not
    // supply it, and AtualizarContato appends it itself.
    return { NomeLimpo(c.nome), NomeLimpo(c.cpf), c.nascimento, NomeLimpo(c.pais), NomeLimpo(c.estado),
        NomeLimpo(c.cidade), NomeLimpo(c.bairro), NomeLimpo(c.endereco), NomeLimpo(c.tel), NomeLimpo(c.tel2),
        NomeLimpo(c.cel), NomeLimpo(c.site), NomeLimpo(c.email), NomeLimpo(c.insc), c.local, c.adicionais, c.tipo };
}

} // namespace

TipoContato contatoDaConta(TipoConta tipo)
{
    return tipo == TipoConta::Receber ? TipoContato::Cliente : TipoContato::Fornecedor;
}

TipoConta contaDoContato(TipoContato tipo)
{
    return tipo == TipoContato::Cliente ? TipoConta::Receber : TipoConta::Pagar;
}

std::vector<Contato> ListarContatos(TipoContato tipo)
{
    return lerTodas(BancoAberto().consulta(QStringLiteral("SELECT %1 FROM %2").arg(Campos, tabela(tipo))));
}

std::vector<Contato> BuscarContatos(TipoContato tipo, CampoBusca campo, const QString &texto)
{
    // The column name is fixed text chosen by the enum; the typed text reaches the query only as a
    // bound pattern made by padraoContem.
    return lerTodas(BancoAberto().consulta(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(Campos, tabela(tipo), coluna(campo), qdb::ComoPadrao),
        { qdb::padraoContem(texto) }));
}

std::optional<Contato> LerContato(TipoContato tipo, qint64 codigo)
{
    qdb::Consulta q = BancoAberto().consulta(
        QStringLiteral("SELECT %1 FROM %2 WHERE código = ?").arg(Campos, tabela(tipo)), { codigo });
    // No row is an ordinary answer here, nullopt, and not an error.
    if (!q.proxima())
        return std::nullopt;
    return lerLinha(q);
}

qint64 InserirContato(TipoContato tipo, const Contato &c)
{
    qdb::Banco &b = BancoAberto();
    b.executar(QStringLiteral("INSERT INTO %1 (nome, cpf, nascimento, pais, estado, cidade, bairro, endereco, tel, "
                              "tel2, cel, site, email, insc, local, adicionais, tipo) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(tabela(tipo)),
        valores(c));
    return b.ultimoId();
}

void AtualizarContato(TipoContato tipo, const Contato &c)
{
    QVariantList v = valores(c);
    // Must come last: it is the 18th value and answers the placeholder of WHERE, after the 17 of
    // SET.
    v << c.codigo;
    const int n = BancoAberto().executar(QStringLiteral("UPDATE %1 SET nome = ?, cpf = ?, nascimento = ?, pais = ?, "
                                                        "estado = ?, cidade = ?, bairro = ?, endereco = ?, tel = ?, "
                                                        "tel2 = ?, cel = ?, site = ?, email = ?, insc = ?, local = ?, "
                                                        "adicionais = ?, tipo = ? WHERE código = ?")
                                             .arg(tabela(tipo)),
        v);
    // No row touched means the record has gone since it was read; throwing keeps the caller from
    // taking the edit as stored.
    if (n == 0)
        throw qdb::Erro(QStringLiteral("o cadastro de código %1 não existe mais no banco de dados").arg(c.codigo));
}

void RemoverContato(TipoContato tipo, qint64 codigo)
{
    // The row count is not looked at, so removing a código that no longer exists passes without an
    // error.
    BancoAberto().executar(QStringLiteral("DELETE FROM %1 WHERE código = ?").arg(tabela(tipo)), { codigo });
}

QStringList ValoresDistintos(TipoContato tipo, CampoLista campo)
{
    qdb::Consulta q
        = BancoAberto().consulta(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(coluna(campo), tabela(tipo)));
    QStringList r;
    // NULLs are skipped, but an empty text stored in the column is returned like another value.
    // Without ORDER BY the order is whatever the database gives.
    while (q.proxima())
        if (!q.nulo(0))
            r << q.texto(0);
    return r;
}

} // namespace pessoas
