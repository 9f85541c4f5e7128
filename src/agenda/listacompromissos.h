#pragma once
// The five columns both appointment windows list, and their rows: the date, the time, the title,
// the place and the days from today to the appointment. Each row keeps the appointment's id.
#include "agenda/compromissos.h"
#include "output/exportacao.h"

#include <QDate>
#include <vector>

class QAction;
class QLabel;
class QToolBar;
class QWidget;

namespace plataforma {
class ListaRelatorio;
}

namespace agenda {

// Column numbers of the appointment lists.
enum ColunaCompromisso { ColunaData, ColunaHora, ColunaTitulo, ColunaLocal, ColunaEstatus, NumeroColunasCompromisso };

// The list "lstcompromisso" with its five columns at their default widths; one row selected at a
// time.
plataforma::ListaRelatorio *NovaListaCompromissos(QWidget *pai);
// Replaces the list's rows; the day counts are taken from `hoje`.
void PreencherCompromissos(
    plataforma::ListaRelatorio *lista, const std::vector<Compromisso> &compromissos, const QDate &hoje);

// The buttons that end both windows' toolbars: "Imprimir lista", "Salvar em HTML", "Salvar em
// TXT", a separator and "Fechar".
struct BotoesSaida
{
    QAction *imprimir, *html, *txt, *fechar;
};
BotoesSaida AdicionarBotoesSaida(QToolBar *barra);

// The heading above both lists: bold on a light orange band.
void EstiloCabecalho(QLabel *rotulo);

// The frame of both windows' exports: the title "LISTA DE COMPROMISSO" and the window's heading.
saida::QuadroExportacao QuadroCompromissos(saida::Formato formato, const QString &cabecalho);

} // namespace agenda
