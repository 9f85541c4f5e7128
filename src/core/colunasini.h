#pragma once
// A list's column widths (twips) and display order kept in an INI file, as the list windows
// save them on close and read them back on load.

#include "platform/escrita.h"

#include <QString>
#include <functional>
#include <optional>

namespace plataforma {
class ListaRelatorio;
}

namespace nucleo {

struct ColunasIni
{
    QString arquivo;
    QString secaoLarguras; // the widths' section
    QString secaoPosicoes; // the "posicao1".. keys' section
    std::function<QString(int)> chaveLargura; // each column's width key
    std::function<QString(int)> larguraPadrao; // its width when the file has none
};

// A width written either way: "1340,2206" (as the locale writes it) or "1340.2206".
std::optional<double> lerLargura(const QString &texto);
// The width as the locale writes it: "1340,2206", "1335".
QString escreverLargura(double twips);

void CarregarColunasIni(plataforma::ListaRelatorio *lista, const ColunasIni &c);
// One write per section; a file that cannot be written keeps its old values, and the result says so.
plataforma::Escrita SalvarColunasIni(const plataforma::ListaRelatorio *lista, const ColunasIni &c);

} // namespace nucleo
