#pragma once
// The appointment listing window frmretcompromisso ("Relatórios de compromissos"): the
// appointments of today, of this month or all of them, as the main window's "Relatórios" →
// "Compromissos" items fill it, with a two-line heading and the count. The window itself only
// shows the rows, exports or prints them and closes.
#include "output/c_relatorios.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QWidget>

class QAction;
class QLabel;
class QProgressBar;
class QToolBar;

namespace agenda {

class frmretcompromisso : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmretcompromisso();

    QToolBar *tbrbarra = nullptr;
    QLabel *lbltopo = nullptr;
    plataforma::ListaRelatorio *lstcompromisso = nullptr;
    QProgressBar *barraprogresso = nullptr;

    // The toolbar button of a key ("imprimir", "html", "txt", "fechar"); null for another key.
    QAction *botao(const QString &chave) const;

    void txt();
    void HTML();
    // The rows printed line by line on the system printer, under the heading.
    void Imprimir();

private:
    void montar();
    saida::c_relatorios m_exportador;
};

enum class Listagem { Geral, DoMes, DoDia };

// The main window's "Geral", "Do mês" and "Do dia": shows the listing window with those
// appointments (this month is the current month of the current year).
void MostrarListagem(Listagem qual);

} // namespace agenda
