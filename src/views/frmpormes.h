#pragma once
// The month tabs windows: one year's payables or receivables month by month, by registration
// month (frmpormes) or by due month (frmvenpormes), with the count and three totals of the month
// shown; saved as TXT or HTML and printed. One class for both; what differs is the date.
#include "core/tipoconta.h"
#include "output/c_relatorios.h"
#include "platform/forms.h"
#include "views/lojaperiodos.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace plataforma {
class ComboEscolha;
class ListaRelatorio;
}

namespace visoes {

class frmmeses : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmmeses(Base base);
    Base base() const { return m_base; }
    nucleo::TipoConta tipo() const { return m_tipo; }

    plataforma::ListaRelatorio *lstlista = nullptr;
    QTabBar *meses = nullptr;
    QLabel *Label1 = nullptr;
    plataforma::ComboEscolha *cboano = nullptr;
    QPushButton *cmdverificar = nullptr;
    QLabel *lblest = nullptr;
    QLabel *lbltipo = nullptr; // hidden: "pagar" or "receber"
    QProgressBar *barraprogresso = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdsair = nullptr;

    // The year listed.
    int AnoSelecionado = 0;

    // An opener: caption (the text and the current year), the year box, the kind, then January.
    void abrir(const QString &legenda, nucleo::TipoConta tipo);
    // January of the year listed.
    void carregarinicio();
    // The month (1 to 12) of the year listed.
    void carregarMes(int mes);
    // The year picked becomes the year listed, from January.
    void verificar();

    void txt();
    void HTML();
    void Imprimir();

    static const QString TotaisIniciais;

private:
    void montar();
    void exportar(bool texto);
    int mesAtual() const;

    Base m_base;
    nucleo::TipoConta m_tipo = nucleo::TipoConta::Pagar;
    saida::c_relatorios m_exportador;
};

class frmpormes : public frmmeses
{
    Q_OBJECT
public:
    frmpormes();
};

class frmvenpormes : public frmmeses
{
    Q_OBJECT
public:
    frmvenpormes();
};

// The menu and pop-up items: the window of the date shown and opened with its caption text.
void AbrirMeses(Base base, const QString &legenda, nucleo::TipoConta tipo);

} // namespace visoes
