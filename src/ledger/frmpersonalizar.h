#pragma once
// The list personalisation windows frmpersonalizarpagar and frmpersonalizarreceitas: the stored
// filters, sort column and direction of a ledger list (settings), and its font and row colours
// (the kind's INI file). Every choice is stored at once; an open ledger window takes them when
// this window closes. One window parametrised by the ledger kind.
#include "core/tipoconta.h"
#include "platform/combo.h"
#include "platform/escrita.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace livro {

class frmpersonalizar : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmpersonalizar(nucleo::TipoConta tipo);
    nucleo::TipoConta tipo() const { return m_tipo; }

    QTabWidget *XTab = nullptr; // 0 "Configurações de organização", 1 "Configurações Visuais"
    QPushButton *cmdsair = nullptr;

    // Filters.
    plataforma::ComboEscolha *cbofiltro = nullptr;
    plataforma::ComboEscolha *cbotipo = nullptr;
    plataforma::ComboEscolha *cboContraparte = nullptr; // cbofornecedor / cbocliente
    plataforma::ComboEscolha *cbopagamento = nullptr;
    plataforma::ComboEscolha *cbocentro = nullptr;
    // Sort column (Frame1), in the order the load tests them, and direction.
    enum OpcaoOrdem {
        OptData,
        OptDescricao,
        OptDocumento,
        OptValor,
        OptVencimento,
        OptEstatus,
        OptContraparte,
        OptPagamento,
        NumeroOpcoesOrdem
    };
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, NumeroOpcoesOrdem> opcoesOrdem {};
    QRadioButton *optasc = nullptr;
    QRadioButton *optdesc = nullptr;

    // Font and colours.
    plataforma::ComboEscolha *cboftamanho = nullptr;
    plataforma::ComboEscolha *cboffonte = nullptr;
    enum GrupoCor { CorFonte, Fundo1, Fundo2, Fundo3, NumeroGrupos };
    static constexpr int NumeroCores = 14;
    // optcorfonte 0 to 13; optcorfundo1 to optcorfundo3 1 to 13 (no option 0).
    std::array<std::array<QRadioButton *, NumeroCores>, NumeroGrupos> opcoesCor {};

    // The value an option of a colour group writes.
    QString valorCor(GrupoCor grupo, int indice) const;
    // The option a stored value selects, by the group's comparison; -1 for none.
    int opcaoDaCor(GrupoCor grupo, const QString &valor) const;

    // Fill the pick lists (the first item stands for no filter).
    void carregarContraparte(); // carregarfornecedor / carregarcliente
    void pagamento();
    void carregarCentros(); // centrocusto / centrolucro
    void pegarfontes();
    // The filter boxes from the settings, and back.
    void carregardados();
    void SalvarDados();

    QString arquivoIni() const;

protected:
    void aoFechar(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void montarOrganizacao(QWidget *aba);
    void montarVisual(QWidget *aba);
    void carregar();
    void filtroEscolhido(plataforma::ComboEscolha *caixa);
    // A choice of sort column or direction; `doUsuario` when the user clicked it.
    void ordemEscolhida(OpcaoOrdem opcao, bool doUsuario);
    void direcaoEscolhida(bool crescente, bool doUsuario);
    void corEscolhida(GrupoCor grupo, int indice);
    // Selects an option as a click would, storing its value (a stored value rewritten in the
    // form the option writes); an option already selected writes nothing.
    void selecionarCor(GrupoCor grupo, int indice);
    QString chaveFonte(plataforma::ComboEscolha *caixa) const;
    QString fontePadrao(plataforma::ComboEscolha *caixa) const;
    plataforma::Escrita gravarFonte(plataforma::ComboEscolha *caixa);
    // Tells a failed write (once for the whole load); true when it reached the disk.
    bool gravado(const plataforma::Escrita &e);
    void preencher(plataforma::ComboEscolha *caixa, const QString &primeiro, int cadastro);
    nucleo::TipoConta m_tipo;
    bool m_carregando = false;
    plataforma::Escrita m_falhaCarga;
};

class frmpersonalizarpagar : public frmpersonalizar
{
    Q_OBJECT
public:
    frmpersonalizarpagar();
    plataforma::ComboEscolha *cbofornecedor;
    void carregarfornecedor() { carregarContraparte(); }
    void centrocusto() { carregarCentros(); }
};

class frmpersonalizarreceitas : public frmpersonalizar
{
    Q_OBJECT
public:
    frmpersonalizarreceitas();
    plataforma::ComboEscolha *cbocliente;
    void carregarcliente() { carregarContraparte(); }
    void centrolucro() { carregarCentros(); }
};

// The openers: the main menu's "Personalizar despesas" and "Personalizar receitas", the ledger
// windows' "Personalizar software" and the pop-up menus' "Personalizar".
void AbrirPersonalizar(nucleo::TipoConta tipo);

} // namespace livro
