#pragma once
// The pieces of the files the comparison and projection windows write themselves: the head
// with the title and the product line, a block of text under its heading, a rule, and the foot
// with the date line and the report identity.
#include <QString>

namespace saida {
class Escritor;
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

} // namespace comparacoes
