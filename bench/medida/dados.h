#pragma once
// A bench's data sets: the data file of a folder opened, and the folders the generator's books are
// made in, kept for the next runs or removed after this one.
#include "medida/gerador.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace medida {

// Data and settings in the folder and its data file opened (made when missing); exits when it does
// not open.
void abrirBanco(const QString &pasta);
void abrirBancoNovo(const QTemporaryDir &dir);

// Where a bench's data sets are: in the folder after "--pasta" (`guardar`), each made there once and
// kept for the next runs, or else in a temporary folder removed with this.
class Dados
{
public:
    explicit Dados(const QString &guardar);

    // The folder of a data set with the generator's books of `tam` in its data file, then what
    // `depois` writes on the open connection: named by what it holds (conjunto), so that the benches
    // that read the same books share one, with `variante` after when `depois` changes them.
    QString gerar(const gerador::Tamanho &tam, const QString &variante = {}, const std::function<void()> &depois = {});

    // "1000000" (payables and as many receivables, no bank movements), "1000000-so-pagar-mov1000"…
    static QString conjunto(const gerador::Tamanho &t);

    // The seconds the last data set took to make (or to find kept).
    double segundos() const { return m_segundos; }

private:
    QString m_guardar;
    QTemporaryDir m_temporaria;
    double m_segundos = 0;
};

} // namespace medida
