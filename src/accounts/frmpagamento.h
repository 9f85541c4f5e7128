#pragma once
// The payment method registry "Formas de pagamento": the registry window of names, its list showing
// each account's balance, and the summary tab "Resumo" with its exports and print.
#include "output/c_relatorios.h"
#include "output/sumario.h"
#include "shared/janelanomes.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace plataforma {
class ListaRelatorio;
}

namespace bancario {

class frmpagamento : public comum::JanelaNomes
{
    Q_OBJECT
public:
    frmpagamento();

    plataforma::ListaRelatorio *lstpagamento = nullptr;
    plataforma::ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QProgressBar *barraprogresso = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdhtml = nullptr;

    // Rebuilds the register list with each payment method's balance.
    void pagamento();
    // Rebuilds the summary tab from the database.
    void CarregarResumo();

    void carregar() override { pagamento(); }
    // The name of the row the user selected in the register list; empty when none.
    QString selecionado() const override;

    void cmdtxt_Click();
    void cmdhtml_Click();
    void cmdimprimir_Click();

    saida::c_relatorios &exportador();

protected:
    nucleo::Gravacao gravarNovo(const QString &nome) override;
    nucleo::Gravacao gravarNome(const QString &antigo, const QString &novo) override;
    void apagar(const QString &nome) override;
    bool semNomes() const override;
    void adicionado(const QString &nome) override;
    void abaMudou(int indice) override;

private:
    QWidget *paginaResumo();
    saida::AbaSumario *m_resumo = nullptr;
};

// The main menu's "Formas de pagamento", the toolbar button and the entry dialogs' "+": shows the
// window (loading it on first use).
void AbrirFormasPagamento();

} // namespace bancario
