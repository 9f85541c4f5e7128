#pragma once
// The one row colour rule of the ledger lists, the main window's lists and the alert window:
// "fundo1" (neither concluded nor overdue), "fundo2" (pending and due before today) and "fundo3"
// (concluded) of section "APARENCIA" colour the text of every cell but the first.
#include "platform/listview.h"
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

namespace nucleo {

struct CoresLinha
{
    QString fundo1 = QStringLiteral("vbBlack");
    QString fundo2 = QStringLiteral("vbBlack");
    QString fundo3 = QStringLiteral("vbBlack");
    // Read from section "APARENCIA" of the INI file (full path).
    static CoresLinha ler(const QString &arquivoIni);
};

// The stored colour value the row takes.
QString valorCorLinha(const CoresLinha &cores, const QString &estatus, const QString &vencimento, const QDate &hoje);
// The stored value as a colour: "vbred" is red; "vbblack", "&HFFFFFF" and "16777215" are black
// (white text shows as black); decimal or "&H" hexadecimal BGR values; anything else none.
std::optional<QColor> converterCorLinha(const QString &valor);
// Colours every row of the list; the status and due-date cells are 0-based columns.
void aplicarCoresLinhas(
    plataforma::ListaRelatorio *lista, const QString &arquivoIni, int colunaEstatus, int colunaVencimento);

} // namespace nucleo
