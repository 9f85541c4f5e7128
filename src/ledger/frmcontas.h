#pragma once
// The payables window frmcpagar and the receivables window frmcreceber: one window parametrised
// by the ledger kind. The list is filled only by the loaders of modcontas.
#include "core/cadastros.h"
#include "core/colunasini.h"
#include "core/tipoconta.h"
#include "ledger/filtrocontas.h"
#include "ledger/lojacontas.h"
#include "output/sumario.h"
#include "platform/combo.h"
#include "platform/escrita.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QComboBox>
#include <QWidget>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace livro {

class frmcontas : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmcontas(nucleo::TipoConta tipo);
    nucleo::TipoConta tipo() const { return m_tipo; }

    // Tab strip: 0 "EXIBIR DADOS", 1 "RESUMO".
    QTabWidget *XTab = nullptr;
    QWidget *picBg = nullptr;
    QWidget *picTopEmpresa = nullptr;
    QWidget *pictop1 = nullptr;
    QWidget *pictop2 = nullptr;
    plataforma::ComboEscolha *cboempresas = nullptr;
    plataforma::ComboEscolha *cbofiltro = nullptr;
    plataforma::ComboEscolha *cbotipo = nullptr;
    plataforma::ComboEscolha *cbocentro = nullptr;
    plataforma::ComboEscolha *cbobase = nullptr;
    plataforma::ComboEscolha *cbopagamento = nullptr;
    plataforma::ComboEscolha *cboContraparte = nullptr; // cbofornecedor / cbocliente
    plataforma::ListaRelatorio *lista = nullptr; // lstpagar / lstreceber
    QLabel *lblTotais = nullptr; // lblpagarest / lbreceberest
    // The row buttons: add, installments, edit, remove, receipt and the list's personalisation.
    QPushButton *cmdadicionar = nullptr;
    QPushButton *cmdmultiplos = nullptr;
    QPushButton *cmdalterar = nullptr;
    QPushButton *cmdrecibo = nullptr;
    QPushButton *cmdremover = nullptr;
    QPushButton *cmdconfigsoft = nullptr;
    // The summary tab's exports.
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdimprimir = nullptr;
    // The summary tab's block headings; lblresumototal never changes.
    QLabel *lblresumototal = nullptr;
    QLabel *lbldia = nullptr;
    QLabel *lblmes = nullptr;
    QLabel *lblano = nullptr;
    // The value labels of the blocks all, day, month and year, top to bottom: lbltotal,
    // lblvalortotal, lbltotalpen, lblvalortotalpen, lbltotalcon, lblvalortotalcon and the same
    // names ending in "dia", "mes" and "ano".
    std::array<std::array<QLabel *, 6>, 4> valoresResumo {};
    QFrame *Shape1 = nullptr;

    // What the main window's menu item and toolbar button run: show the window, fill the filter
    // boxes, restore the stored filters and the font, rebuild the list.
    void abrir();

    // Filter boxes.
    void carregarContraparte(); // carregarfornecedor / carregarcliente
    void carregarCentros(); // centrocusto / centrolucro
    void carregarEmpresas();
    void pagamento();
    void SalvarDados();
    void carregardados();
    FiltroContas filtro() const;

    // Layout, sort, columns, font and colours of the list.
    void carregartela();
    void ordernar();
    void SalvarOrdem(const QString &id);
    void CarregarOrdem();
    void CarregarColuna();
    void SalvarColuna();
    nucleo::ColunasIni colunasIni() const;
    void CarregarConfigSoft();
    void carregarCor();
    // Recomputes the summary tab from the database (each time the tab becomes active).
    void CarregarResumo();
    // The summary tab's buttons: its figures to a text file, an HTML file, the printer.
    void salvarResumoTxt();
    void salvarResumoHtml();
    void imprimirResumo();

    // The selection, for the row operations: only rows the user selected.
    QList<qint64> codigosSelecionados() const;
    std::optional<qint64> codigoAtual() const;

    // Row operations on the selected rows ("Remover", "Alterar", double-click).
    void remover();
    void alterar();
    // "Recibo": the receipt of the selected row.
    void recibo();

    QString arquivoIni() const;

Q_SIGNALS:
    // The list asked for its pop-up menu (the right button released over it, the Menu key or
    // Shift+F10), which it opens at that place.
    void menuContexto(const QPoint &global);
    // The summary tab became active.
    void resumoAtivado();

protected:
    void aoFechar(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void montar();
    void filtroEscolhido();
    void cabecalhoClicado(int coluna);
    void abaMudou(int indice);
    enum class Caixa { Contraparte, Centro, Empresa, Pagamento };
    // The fillers' work; throw on a database failure after leaving the first item in the box.
    void preencherCaixa(Caixa qual);
    void preencherRelatando(Caixa qual);
    void preencher(
        plataforma::ComboEscolha *caixa, const QString &primeiro, nucleo::Cadastro cadastro, bool definirTexto);
    void aplicarOrdemAtual();
    void montarResumo(QWidget *aba);
    void posicionarResumo();
    void mostrarResumo();
    nucleo::TipoConta m_tipo;
    saida::Sumario m_resumo; // what the summary tab shows and writes
};

class frmcpagar : public frmcontas
{
    Q_OBJECT
public:
    frmcpagar();
    plataforma::ListaRelatorio *lstpagar;
    QLabel *lblpagarest;
    plataforma::ComboEscolha *cbofornecedor;
    void carregarfornecedor() { carregarContraparte(); }
    void centrocusto() { carregarCentros(); }
    void removerpagar() { remover(); }
    void alterarpagar() { alterar(); }
};

class frmcreceber : public frmcontas
{
    Q_OBJECT
public:
    frmcreceber();
    plataforma::ListaRelatorio *lstreceber;
    QLabel *lbreceberest;
    plataforma::ComboEscolha *cbocliente;
    void carregarcliente() { carregarContraparte(); }
    void centrolucro() { carregarCentros(); }
    void removerreceber() { remover(); }
    void alterarreceber() { alterar(); }
};

// The five stored filters of a ledger list (section "Configurações"), as the ledger window and its
// personalisation show them: period, status, counterpart, centre, payment method.
struct CaixasFiltro
{
    plataforma::ComboEscolha *periodo;
    plataforma::ComboEscolha *estatus;
    plataforma::ComboEscolha *contraparte;
    plataforma::ComboEscolha *centro;
    plataforma::ComboEscolha *pagamento;
};
// Shows the stored texts (the kind's catch-alls when none is stored), picking nothing; returns
// them, with the stored date base.
FiltroContas MostrarFiltrosGuardados(nucleo::TipoConta tipo, const CaixasFiltro &caixas);
// The filter a window of the kind shows when it is opened: the stored one, every company.
FiltroContas FiltroGuardado(nucleo::TipoConta tipo);
// Stores the texts the boxes show, in one write.
plataforma::Escrita GuardarFiltros(nucleo::TipoConta tipo, const CaixasFiltro &caixas);

// The window of the kind (loaded hidden when it is not loaded), or the loaded one (or null).
frmcontas *janelaContas(nucleo::TipoConta tipo);
frmcontas *janelaContasCarregada(nucleo::TipoConta tipo);

// The main window's "CONTROLE DE DESPESA" and "CONTROLE DE RECEITA" (menu items and toolbar buttons).
void AbrirControleDespesas();
void AbrirControleReceitas();

} // namespace livro
