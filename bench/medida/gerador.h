#pragma once
// Fills a data file with realistic generated books for timing the windows: payables, receivables,
// bank movements and the registries, Brazilian names with apostrophes and accents, dates over
// five years around today and mixed statuses. The same seed gives the same file. 1,000,000
// payables and as many receivables are written in well under a minute, 10,000,000 in minutes.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace gerador {

struct Tamanho
{
    int contas = 100000; // payables, and as many receivables
    int movimentos = 10000; // bank movements
    int pessoas = 300; // customers, and as many suppliers
    bool receber = true; // receivables too (as many as payables)
    int concentracao = 0; // percent of the entries in the first centre, the rest spread evenly; 0: all even
};

// Fills the file at caminho (created with the schema when missing) with the key.
void gerar(
    const QString &caminho, const QByteArray &chave, const Tamanho &t, const QDate &hoje, quint32 semente = 20261214);

} // namespace gerador
