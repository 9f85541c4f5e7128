#pragma once
// The customer and supplier records (tables `cliente` and `fornecedor`): the only place with
// their SQL. Every function throws qdb::Erro on a database failure.
#include "core/tipoconta.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pessoas {

// Customers are the counterparts of receivables, suppliers those of payables.
enum class TipoContato { Cliente, Fornecedor };

TipoContato contatoDaConta(nucleo::TipoConta tipo);
nucleo::TipoConta contaDoContato(TipoContato tipo);

// One record as stored; every text as it is kept.
struct Contato
{
    qint64 codigo = 0;
    QString nome;
    QString cpf;
    QString nascimento; // "yyyy/mm/dd", or empty
    QString pais, estado, cidade, bairro, endereco;
    QString tel; // the postal code
    QString tel2; // the telephone
    QString cel;
    QString site, email, insc;
    QString local; // the picture's path
    QString adicionais;
    QString tipo; // "f" person (CPF), "j" company (CNPJ)
};

// The fields a search can look in.
enum class CampoBusca { Nome, Nascimento, Pais, Estado, Cidade, Bairro };

// Every record, in the table's own order.
std::vector<Contato> ListarContatos(TipoContato tipo);
// The records whose field holds the typed text (literally, without regard to case).
std::vector<Contato> BuscarContatos(TipoContato tipo, CampoBusca campo, const QString &texto);
std::optional<Contato> LerContato(TipoContato tipo, qint64 codigo);
// Stores a new record; returns its código. The one-line texts are stored cleaned (one line, no
// blanks around them: plataforma::NomeLimpo); the picture's path and the notes as given.
qint64 InserirContato(TipoContato tipo, const Contato &c);
// Rewrites the record of c.codigo; throws when there is no such record.
void AtualizarContato(TipoContato tipo, const Contato &c);
// Removes the one record of that código.
void RemoverContato(TipoContato tipo, qint64 codigo);

// The pick lists of the record dialog: the distinct values stored in one of these columns.
enum class CampoLista { Estado, Cidade, Bairro, Pais };
QStringList ValoresDistintos(TipoContato tipo, CampoLista campo);

} // namespace pessoas
