#pragma once
// The pieces of the files and pages the comparison and projection windows write themselves: the
// head with the title and the product line, a block of text under its heading, a rule, and the foot
// with the date line and the report identity.
#include <QString>

#include <functional>

class QWidget;

namespace saida {
class Escritor;
class Impressora;
}

namespace comparacoes {

// "Quillon o seu gerenciador financeiro!": the product line under every title.
extern const QString Slogan;

// The text and its CR LF.
void escreverLinha(saida::Escritor &e, const QString &s);
// A box's text keeps its lines (CR LF apart): each goes on a line of its own.
void escreverCaixa(saida::Escritor &e, const QString &s);
// 128 "-" and the line's end.
void regra(saida::Escritor &e);

// HTML: the head, the title in capitals (UTF-8 declared) and the product line between rules.
void cabecaHtml(saida::Escritor &e, const QString &titulo);
// HTML: the heading (escaped) and the block's own markup as it stands, a rule under it.
void blocoHtml(saida::Escritor &e, const QString &titulo, const QString &html);
// HTML: the date line and the report identity (the site a link only when it is a web or mail
// address).
void rodapeHtml(saida::Escritor &e);
// Text: the date line and the report identity.
void rodapeTxt(saida::Escritor &e);

// The printed page, without a dialog: in Arial 11, the title, the product line and a rule; what
// `corpo` prints (with the rule it is given); the report foot. Ends the loading window, also when
// the print can't start, but not while `janela`, the window printed, is still being filled (the
// user is told, and its computation goes on).
void imprimirPagina(const QString &titulo,
    const std::function<void(saida::Impressora &p, const std::function<void()> &regua)> &corpo, const QWidget *janela);
// The lines of a box's text (CR LF apart), each a printed line.
void imprimirCaixa(saida::Impressora &p, const QString &s);

} // namespace comparacoes
