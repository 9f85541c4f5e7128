#pragma once
// The appointments (table `compromisso`): the only place with their SQL. Each row is addressed by
// its key `id`, which no window shows; titles may repeat. Every function throws qdb::Erro on a
// database failure.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace agenda {

struct Compromisso
{
    qint64 id = 0;
    QString data; // as stored: "yyyy/mm/dd", empty when the box was left empty
    QString hora; // free text
    QString titulo;
    QString local;
    QString descricao; // as typed, line breaks included

    // The stored date as a date; invalid when empty or unreadable.
    QDate dia() const;
};

// Every appointment, in the order they were added.
std::vector<Compromisso> ListarCompromissos();
// Those whose date lies from `de` to `ate`, both included; nothing when `de` is after `ate`.
std::vector<Compromisso> ListarCompromissosEntre(const QDate &de, const QDate &ate);
// The appointments of one month (1 to 12) in any year.
std::vector<Compromisso> ListarCompromissosDoMes(int mes);
std::optional<Compromisso> LerCompromisso(qint64 id);
// Stores a new appointment; returns its id. The time, title and place are stored cleaned (one
// line, no blanks around them: plataforma::NomeLimpo), the description as given.
qint64 InserirCompromisso(const Compromisso &c);
// Rewrites the date, time, place and description of c.id (the title stays as it was stored);
// throws when the row is gone.
void AtualizarCompromisso(const Compromisso &c);
// Removes that one appointment.
void RemoverCompromisso(qint64 id);

// Days from today to the appointment's date (negative when past); none for a date that does not
// read.
std::optional<qint64> DiasAte(const QString &dataArmazenada, const QDate &hoje);
// The "Estatus" cell: "12 dias", "0 dias", "-3 dias"; empty for a date that does not read.
QString TextoDias(const QString &dataArmazenada, const QDate &hoje);

} // namespace agenda
