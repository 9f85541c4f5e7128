#pragma once
// The one shared database connection and the routines that open it.
#include "core/camada.h"
#include "platform/db.h"

#include <QString>
#include <memory>

namespace nucleo {

// Registers the resources of the static library (the schema, the manual).
void IniciarRecursos();

// The connection every query runs on; null or closed after a failed open.
extern std::shared_ptr<qdb::Banco> ConexaoBanco;
// Failed attempts of the fallback open; zeroed by ConectarBanco only.
extern qint16 TentativasConexao;

inline constexpr auto NomeArquivoBanco = "dados.quillonbd";
inline constexpr auto SenhaBancoPadrao = "8vtnqw3x7k4p!&*%r";

// The database key: setting "SenhaBanco" of "Configurações".
QByteArray chaveBanco();
// The file in use: the local file, or the path in "RedeLocal" when it is not "SemRede".
QString caminhoBanco();
QString caminhoBancoLocal();

// Opens the database file in use, keeping the open handle while its path and key are unchanged.
// On failure: the message, "RedeLocal" back to "SemRede", the automatic backup off.
void AbrirConexao();
// The label printing's open, with the retry of ConectarBancoACE.
void ConectarBanco(const QString &arquivo, const QString &senha, const QString &tipo);
void ConectarBancoACE(const QString &arquivo, const QString &senha, const QString &tipo);
// Closes the shared connection (backup and restore replace the file under it).
void FecharConexao();

// Creates the local file with the whole schema when it is missing. Never at a network path.
void CriarBancoLocalSeAusente();
// A new data file with the whole schema at the path (tests and the bench generator use it too).
std::shared_ptr<qdb::Banco> CriarBanco(const QString &caminho, const QByteArray &chave);

// The open connection, opening it first; throws qdb::Erro when it cannot be had.
qdb::Banco &Banco();

} // namespace nucleo
