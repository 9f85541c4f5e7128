/*
 * Runs the SQL of the appointments and converts rows to and from Compromisso. Every statement gets
 * its connection from banco(), which throws the stored cause if the table has no usable key, and
 * the reads share one column list and one row reader. Failures leave as qdb::Erro, for the windows
 * to show.
 */
#include "agenda/compromissos.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/formats.h"
#include "platform/texto.h"

namespace agenda {

using namespace plataforma;

namespace {

// lerTodos reads these columns by position, id at 0 and the five texts after it, so a change of
// order here must be made there too.
const QString Campos = QStringLiteral("id, data, hora, Titulo, local, descricao");

std::vector<Compromisso> lerTodos(qdb::Consulta q)
{
    std::vector<Compromisso> r;
    while (q.proxima()) {
        Compromisso c;
        c.id = q.inteiro(0);
        // In the order of Campos from column 1 on: i = 0 fills `data` from column 1. A NULL
        // becomes an empty text, so callers need not tell the two apart.
        QString *campos[] = { &c.data, &c.hora, &c.titulo, &c.local, &c.descricao };
        for (int i = 0; i < 5; ++i)
            *campos[i] = q.nulo(i + 1) ? QString() : q.texto(i + 1);
        r.push_back(std::move(c));
    }
    return r;
}

// The connection, once the appointment table has its key; else the cause told when the file opened
// (never a "no such column" of every statement).
qdb::Banco &banco()
{
    qdb::Banco &b = nucleo::BancoAberto();
    if (const QString falha = nucleo::MensagemChaveCompromisso(); !falha.isEmpty())
        throw qdb::Erro(falha);
    return b;
}

} // namespace

QDate Compromisso::dia() const
{
    return fmt::lerData(data);
}

std::vector<Compromisso> ListarCompromissos()
{
    return lerTodos(banco().consulta(QStringLiteral("SELECT %1 FROM compromisso ORDER BY id").arg(Campos)));
}

// An empty stored date sorts before any written date, so with valid bounds the undated
// appointments are left out.
std::vector<Compromisso> ListarCompromissosEntre(const QDate &de, const QDate &ate)
{
    // Dates are kept "yyyy/mm/dd", so text order is date order.
    return lerTodos(banco().consulta(
        QStringLiteral("SELECT %1 FROM compromisso WHERE data BETWEEN ? AND ? ORDER BY id").arg(Campos),
        { fmt::dataBanco(de), fmt::dataBanco(ate) }));
}

// March gives "/03/", which is what the four characters from position 5 of "2024/03/15" hold,
// counting from 1. The zero padding is needed: "/3/" would match nothing.
std::vector<Compromisso> ListarCompromissosDoMes(int mes)
{
    // The month of every year: the "/mm/" between the year and the day of a "yyyy/mm/dd" date.
    return lerTodos(banco().consulta(
        QStringLiteral("SELECT %1 FROM compromisso WHERE substr(data, 5, 4) = ? ORDER BY id").arg(Campos),
        { QStringLiteral("/%1/").arg(mes, 2, 10, QLatin1Char('0')) }));
}

std::optional<Compromisso> LerCompromisso(qint64 id)
{
    std::vector<Compromisso> r
        = lerTodos(banco().consulta(QStringLiteral("SELECT %1 FROM compromisso WHERE id = ?").arg(Campos), { id }));
    if (r.empty())
        return std::nullopt;
    return std::move(r.front());
}

qint64 InserirCompromisso(const Compromisso &c)
{
    qdb::Banco &b = banco();
    b.executar(QStringLiteral("INSERT INTO compromisso (data, hora, Titulo, local, descricao) VALUES (?, ?, ?, ?, ?)"),
        { c.data, NomeLimpo(c.hora), NomeLimpo(c.titulo), NomeLimpo(c.local), c.descricao });
    // Read on the same connection right after the insert, before another insert can change it.
    return b.ultimoId();
}

void AtualizarCompromisso(const Compromisso &c)
{
    const int n = banco().executar(
        QStringLiteral("UPDATE compromisso SET data = ?, hora = ?, local = ?, descricao = ? WHERE id = ?"),
        { c.data, NomeLimpo(c.hora), NomeLimpo(c.local), c.descricao, c.id });
    // An update that meets no row is no error to the database; without this throw the dialog would
    // close as if the changes had been stored.
    if (n == 0)
        throw qdb::Erro(QStringLiteral("o compromisso não existe mais no banco de dados"));
}

void RemoverCompromisso(qint64 id)
{
    // Unlike the update, the number of rows is not looked at: removing an appointment that is
    // already gone passes quietly.
    banco().executar(QStringLiteral("DELETE FROM compromisso WHERE id = ?"), { id });
}

std::optional<qint64> DiasAte(const QString &dataArmazenada, const QDate &hoje)
{
    const QDate d = fmt::lerData(dataArmazenada);
    if (!d.isValid() || !hoje.isValid())
        return std::nullopt;
    // With today at 2024/03/10, a stored "2024/03/22" gives 12 and "2024/03/07" gives -3.
    return hoje.daysTo(d);
}

QString TextoDias(const QString &dataArmazenada, const QDate &hoje)
{
    const auto n = DiasAte(dataArmazenada, hoje);
    return n ? QString::number(*n) + QStringLiteral(" dias") : QString();
}

} // namespace agenda
