#pragma once
// Data files as the program's SQLCipher 3 builds made them, for the tests of their conversion.
#include <QByteArray>
#include <QString>

namespace teste {

// A data file in SQLCipher 3's format (1 KiB pages, 64,000 key rounds, HMAC-SHA1): the whole
// schema and `linhas` payables "Fornecedor 1".."Fornecedor n" of n × 1,25. Fails the test on error.
void criarArquivo3x(const QString &caminho, const QByteArray &chave, int linhas);

} // namespace teste
