#pragma once
// The one shared database connection and the routines that open it.
#include "platform/db.h"

#include <QString>
#include <memory>

namespace nucleo {

// Registers the resources of the static library (the schema, the manual).
void IniciarRecursos();

// The connection every query runs on; null or closed after a failed open.
extern std::shared_ptr<plataforma::qdb::Banco> ConexaoBanco;
// Failed attempts of the fallback open; zeroed by ConectarBanco only.
extern qint16 TentativasConexao;

inline constexpr auto NomeArquivoBanco = "dados.quillonbd";
inline constexpr auto SenhaBancoPadrao = "8vtnqw3x7k4p!&*%r";

// The database key: setting "SenhaBanco" of "Configurações".
QByteArray chaveBanco();
// The file in use: the local file, or the path in "RedeLocal" when it is not "SemRede".
QString caminhoBanco();
QString caminhoBancoLocal();

// The start-up steps before any window: the data folder made, and the data and settings folders and
// files readable by their owner alone.
void PrepararInicio();

// At the start, before the windows are built: the key of the file AbrirConexao will open begins
// to be derived in the background (nothing when there is no file yet).
void AnteciparConexao();

// Opens the database file in use, keeping the open handle while its path, its key and the file
// itself are unchanged. The local file is created only when this run never had it. On failure:
// the message; only a lasting failure (a file that is missing, not a database, or opens with another
// key; not a busy file, a conversion that another start can finish, a file gone during the run or
// an empty key) sets "RedeLocal" back to "SemRede" and the automatic backup off.
void AbrirConexao();
// The label printing's open, with the retry of ConectarBancoACE.
void ConectarBanco(const QString &arquivo, const QString &senha, const QString &tipo);
void ConectarBancoACE(const QString &arquivo, const QString &senha, const QString &tipo);
// Closes the shared connection (backup and restore replace the file under it).
void FecharConexao();

// Creates the local file with the whole schema when it is missing, under a lock in the data folder.
// Never at a network path.
void CriarBancoLocalSeAusente();
// A new data file with the whole schema at the path (tests and the bench generator use it too).
std::shared_ptr<plataforma::qdb::Banco> CriarBanco(const QString &caminho, const QByteArray &chave);

// Why the appointment table of the open file has no key `id` (its rebuild at the open failed, told
// then): a sentence with the cause, for the appointments' own errors; empty when it has the key.
QString MensagemChaveCompromisso();

// The open connection, opening it first; throws qdb::Erro when it cannot be had (a busy file or a
// file gone during the run with its own description, for the caller to report).
plataforma::qdb::Banco &BancoAberto();

} // namespace nucleo
