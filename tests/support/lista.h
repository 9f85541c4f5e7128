#pragma once
// Reads a list window's rows as the user sees them: rows in the view's order, columns in the
// order the header shows them, each cell the text the view displays. Goes through the model and
// the header only, so it reads any item view (the report list, a table over a typed model).
#include <QAbstractItemView>
#include <QString>
#include <QStringList>

class QHeaderView;

namespace plataforma {
class ListaRelatorio;
}

namespace teste {

// The room a cell of the list's column `c` gives `texto`: the text rect the style lays out for it
// in the cell, less the style's text margins.
int espacoNaColuna(const plataforma::ListaRelatorio *l, int c, const QString &texto);
// Whether `texto` shows whole, without "…", in a cell of the list's column `c`.
bool cabeNaColuna(const plataforma::ListaRelatorio *l, int c, const QString &texto);

class LeitorLista
{
public:
    explicit LeitorLista(const QAbstractItemView *vista);

    // Column titles in on-screen order; hidden columns left out.
    QStringList titulos() const;
    int linhas() const;
    // One row's cells in on-screen column order (hidden columns left out).
    QStringList linha(int linha) const;
    // Every row, each as linha() gives it.
    QList<QStringList> todas() const;
    // One cell by its column's title (hidden columns included); fails the test for an unknown title.
    QString celula(int linha, const QString &titulo) const;
    // One column top to bottom, by title or by the column's own (logical) number.
    QStringList coluna(const QString &titulo) const;
    QStringList coluna(int logica) const;
    // The logical number of the column with this title; -1 when none.
    int indiceColuna(const QString &titulo) const;

private:
    QString texto(int linhaModelo, int colunaLogica) const;
    QList<int> linhasVisiveis() const;
    QList<int> colunasVisiveis() const;

    const QAbstractItemView *m_vista;
    const QAbstractItemModel *m_modelo;
    const QHeaderView *m_cabecalho;
};

} // namespace teste
