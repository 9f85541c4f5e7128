#pragma once
// Small routines that windows of every part of the program call.
#include "platform/escrita.h"
#include "platform/listview.h"
#include <QString>
#include <optional>

class QWidget;

namespace nucleo {

// The leading whole number of a text ("12 dias" → 12), as a setting is read as a number; nullopt
// when it does not begin with one.
std::optional<qint64> numeroInicial(const QString &texto);

// Opens a file just written with its default program; where none opens it, a message names the file.
void AbrirArquivo(const QString &arquivo, QWidget *janela = nullptr);
// "ativo" keeps the window above the others, "desativo" gives it its ordinary place; anything else
// does nothing. A shown window is switched in place: it is neither hidden nor made again.
void JanelaNoTopo(const QString &modo, QWidget *janela);
// The same as a switch.
void ManterNoTopo(QWidget *janela, bool ligado);
// Tiles the window's background with "fundo.gif" from the data folder, when there is one; true when it did.
bool AplicarFundo(QWidget *janela);
// INI values; at most 254 characters come back.
QString LerINI(const QString &secao, const QString &chave, const QString &padrao, const QString &arquivo);
plataforma::Escrita GravarINI(const QString &secao, const QString &chave, const QString &valor, const QString &arquivo);
// The full path of one of the program's INI files ("pagar.ini", "receber.ini", "outros.ini").
QString ArquivoINI(const QString &nome);

// Starts the program with the user's session (an autostart entry named Talvane) or stops doing so.
plataforma::Escrita GravarInicioAutomatico(bool ligado);
// Whether the autostart entry is present and switched on.
bool InicioAutomaticoLigado();
// An argument quoted for the Exec key of a desktop entry.
QString citarExec(const QString &argumento);

// Sorts the list by the clicked column (1-based), reversing the list's direction first. A header
// tagged "1" sorts as numbers, "2" as dates, anything else as text.
void OrdenarLista(
    bool iconesPorColuna, int iconeCrescente, int iconeDecrescente, plataforma::ListaRelatorio *lista, int coluna);
void AtualizarIconesCabecalho(
    bool iconesPorColuna, int iconeCrescente, int iconeDecrescente, plataforma::ListaRelatorio *lista, int coluna);

} // namespace nucleo
