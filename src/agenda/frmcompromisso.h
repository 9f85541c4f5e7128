#pragma once
// The appointment list window frmcompromisso: every appointment or those between two dates, with
// the days left to each; the place where appointments are added, edited and removed, sorted,
// exported and printed. Its column layout is kept in "outros.ini", section "COMPROMISSO".
#include "core/colunasini.h"
#include "output/exportacao.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace saida {
class MolduraLista;
}

namespace agenda {

class frmcompromisso : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmcompromisso();

    QToolBar *tbrbarra = nullptr;
    QLabel *lbltopo = nullptr;
    plataforma::ListaRelatorio *lstcompromisso = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QWidget *Picture1 = nullptr;
    plataforma::CaixaData *cbodata1 = nullptr;
    plataforma::CaixaData *cbodata2 = nullptr;
    QPushButton *cmdfiltrar = nullptr;
    QPushButton *cmdtudo = nullptr;
    QMenu *mnupopup = nullptr;
    QAction *mnuadicionar = nullptr;
    QAction *mnueditar = nullptr;
    QAction *mnuremover = nullptr;
    QAction *mnuimprimir = nullptr;
    QAction *mnuhtml = nullptr;
    QAction *mnutxt = nullptr;

    // The toolbar button of a key ("novo", "editar", "remover", "imprimir", "html", "txt",
    // "fechar"); null for another key.
    QAction *botao(const QString &chave) const;

    // All appointments, or those between the two dates.
    void Carregartudo();
    void Carregarfiltro();
    // The entry dialog, empty to add one or filled from the selected appointment; the selected
    // appointment removed after a question. Nothing without a selected row.
    void adicionar();
    void editar();
    void remover();
    // Exports and print of the list as it stands.
    void txt();
    void HTML();
    void Imprimir();
    // Column widths and order.
    void CarregarColuna();
    void SalvarColuna();
    static nucleo::ColunasIni colunasIni();

    // The id of the selected appointment, if the user selected one.
    std::optional<qint64> idSelecionado() const;

protected:
    void aoFechar(QCloseEvent *e) override;

private:
    void montar();
    void exportar(saida::Formato formato);
    saida::MolduraLista *m_moldura = nullptr;
};

// The main window's "Compromissos": shows the window with every appointment.
void AbrirListaCompromissos();
// After an appointment was saved: the list window, when loaded, lists every appointment again.
void RecarregarListaCompromissos();

} // namespace agenda
