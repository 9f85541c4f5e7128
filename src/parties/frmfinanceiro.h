#pragma once
// The financial history of one customer (frmfincli: its receivables) or one supplier (frmfinforn:
// its payables): the contact picked by name, its picture, its entries filtered by status, their
// count and three totals; saved as TXT or HTML and printed under the contact's details. One class
// for both; what differs is a small table of texts and names.
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "parties/contatos.h"
#include "parties/historico.h"
#include "platform/combo.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace pessoas {

class frmfinanceiro : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmfinanceiro(TipoContato tipo);
    TipoContato tipo() const { return m_tipo; }

    QWidget *Picture1 = nullptr;
    QLabel *img1 = nullptr; // the contact's picture
    QLabel *Label1 = nullptr; // "NÃO HÁ IMAGEM", under the picture
    QLabel *Label15 = nullptr;
    plataforma::ComboEscolha *cbonome = nullptr; // picked, never typed
    QComboBox *cboid = nullptr; // hidden: the código of each name, row for row
    QPushButton *cmdverificar = nullptr;
    QLabel *lblcliente = nullptr;
    QWidget *Picture2 = nullptr;
    QRadioButton *opttudo = nullptr;
    QRadioButton *optpendente = nullptr;
    QRadioButton *optconcluido = nullptr;
    plataforma::ListaRelatorio *lista = nullptr; // lstreceber / lstpagar
    QProgressBar *barraprogresso = nullptr;
    QLabel *lbltotais = nullptr; // lblreceberest / lblpagarest
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdsair = nullptr;

    // Fills the name list (emptied first) and shows the first contact's picture.
    void carregar();
    // The picture of the name shown.
    void mostrarImagem();
    // Lists the entries of the name shown with the chosen status, and their totals.
    void verificar();
    void txt();
    void HTML();
    void Imprimir();

    // The totals line before any listing.
    static const QString TotaisIniciais;

private:
    void montar();
    void exportar(saida::Formato formato);
    FiltroHistorico filtroEscolhido() const;

    // The contact whose entries are listed, as it was when they were listed: what the exports and
    // the print describe, whatever name is picked since.
    struct Listado
    {
        QString nome;
        qint64 codigo = 0;
        QImage imagem;
        FiltroHistorico filtro = FiltroHistorico::Todos;
    };

    TipoContato m_tipo;
    std::optional<Listado> m_listado;
    QImage m_imagem; // the picture shown, whole
    QString m_totais; // the totals line, written from the grid
    saida::c_relatorios m_exportador;
};

class frmfincli : public frmfinanceiro
{
    Q_OBJECT
public:
    frmfincli();
    plataforma::ListaRelatorio *lstreceber;
    QLabel *lblreceberest;
    void carregarcli() { carregar(); }
};

class frmfinforn : public frmfinanceiro
{
    Q_OBJECT
public:
    frmfinforn();
    plataforma::ListaRelatorio *lstpagar;
    QLabel *lblpagarest;
    void carregarforn() { carregar(); }
};

// The history window of the kind, shown and filled with the contact names (the main window's
// items and the contact lists' "Financeiro" buttons).
void AbrirHistorico(TipoContato tipo);

// The window of the kind when it is loaded, else null.
frmfinanceiro *HistoricoCarregado(TipoContato tipo);

} // namespace pessoas
