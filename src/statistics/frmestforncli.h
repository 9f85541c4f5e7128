#pragma once
// The per-item statistics window: one row per customer, supplier, centre, sub-centre or payment
// method with its counts and sums, a filter line over the list and a totals line under it. The
// statistics fill it; it only exports, prints and closes. Its files and its page are made from
// the statistic's own figures.
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "output/sumario.h"
#include "platform/forms.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace plataforma {
class ListaRelatorio;
}

namespace estatisticas {

// The window's three lists, laid over one another; one shows a statistic.
enum class ListaItens { Clientes, Fornecedores, Planos };

// What a per-item statistic shows, as values.
struct ResultadoItens
{
    ListaItens lista = ListaItens::Planos;
    QString legenda; // "Estatística de cliente"
    QString topo = QStringLiteral("TODOS OS DADOS");
    saida::Sumario sumario; // the table (one row per name) and the totals line
};

// The file of a statistic ("Salvar em TXT" / "Salvar em HTML"), into memory: what the window
// writes, for whoever sends it on.
QByteArray ConteudoItens(const ResultadoItens &r, saida::Formato formato);

class frmestforncli : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmestforncli();

    QLabel *LBLTOP = nullptr;
    plataforma::ListaRelatorio *lstcliente = nullptr;
    plataforma::ListaRelatorio *lstfornecedor = nullptr;
    plataforma::ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdsair = nullptr;

    // Empties every list and label, then shows the statistic in its list.
    void mostrar(ResultadoItens r);
    const ResultadoItens &resultado() const { return m_resultado; }

    void html();
    void txt();
    void imprimir();

private:
    void limpar();
    plataforma::ListaRelatorio *listaDe(ListaItens l) const;
    plataforma::ListaRelatorio *visivel() const;
    ResultadoItens m_resultado;
    bool m_temResultado = false;
    saida::c_relatorios m_exportador;
};

// Shows the window (loaded on first use) with the statistic.
frmestforncli *MostrarItens(ResultadoItens r);

} // namespace estatisticas
