#pragma once
// The movement window: every payable or receivable of today, this month or this year, on the
// registration or the due date, with the count and three totals; saved as TXT or HTML and printed.
#include "core/tipoconta.h"
#include "output/c_relatorios.h"
#include "platform/forms.h"
#include "views/lojaperiodos.h"

#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace plataforma {
class ListaRelatorio;
}

namespace visoes {

// The span of a movement view, counted from today.
enum class Escopo { Dia, Mes, Ano };

class frmmovimento : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmmovimento();

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo2 = nullptr;
    plataforma::ListaRelatorio *lstpagarreceber = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *optdata = nullptr;
    QRadioButton *optvenc = nullptr;
    QLabel *lblpagarest = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdsair = nullptr;

    // The kind of the view on screen ("pagar - mes"); empty until a view is listed.
    QString ConsultaAtual;

    // One of the six views: caption, titles, rows and totals, on the basis the options show.
    void abrir(nucleo::TipoConta tipo, Escopo escopo);
    // Lists the view's entries on the chosen basis, from today's date. False when the window may be
    // gone (the load called off, or the memory run out: the window let go).
    bool listar(nucleo::TipoConta tipo, Escopo escopo);
    // A basis option clicked: the view on screen again on that basis.
    void mudarBase();

    void txt();
    void HTML();
    void Imprimir();

private:
    void montar();
    void exportar(bool texto);
    Base base() const;

    std::optional<nucleo::TipoConta> m_tipo; // of the rows listed
    saida::c_relatorios m_exportador;
};

// The six menu items.
void AbrirMovimento(nucleo::TipoConta tipo, Escopo escopo);

} // namespace visoes
