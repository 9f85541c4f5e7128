#pragma once
// The main window: menus and toolbars into every area of the program, and the three overview
// lists of what falls due in the next seven days.
#include "app/visaogeral_dados.h"
#include "core/tipoconta.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QWindow;

namespace aplicacao {

class frmprincipal : public plataforma::Janela<QMainWindow>
{
    Q_OBJECT
public:
    explicit frmprincipal(QWidget *parent = nullptr);

    // Lays out the tab set, the lists and the totals lines from the window's size.
    void AjustarTela();
    // The overview lists: due (or dated) from today to seven days ahead.
    void CarregarDesp();
    void CarregarRec();
    void carregarmovimento();
    // Colours lstpagar for "pagar", lstreceber for "receber", with the values of the INI file.
    void carregarCor(const QString &tipo, const QString &arquivo);
    // The ledger windows' saved order, then the colours, of both ledger lists.
    void CarregarOrdem();
    // Fills and shows the alert window when anything falls due within "AlertasDias" days.
    // False when the books could not be read (the error shown).
    bool VerificarVencimentos();
    // What each activation by another of the program's windows redoes.
    void Ativar();
    void XTab_Switch(int aba);
    void mnusair_Click();
    // A toolbar key ("despesa", "retpagar", "sair", …): runs the menu item with the same role.
    void tbrbarra_ButtonClick(const QString &chave);

    // Enables the menu item and runs `f` on its click (its toolbar button follows).
    void ligarItem(const QString &nome, std::function<void()> f);
    // A menu item or submenu by its name ("mnudespesas"); nullptr for an unknown name.
    QAction *acao(const QString &nome) const;
    // A toolbar button or button-menu entry by its key ("despesa", "retpagar"); nullptr when none.
    QAction *botao(const QString &chave) const;
    QStringList nomesAcoes() const;
    QStringList chavesBotoes() const;
    // The menu item a toolbar key stands for.
    static QString itemDoBotao(const QString &chave);
    // The status bar's text.
    QString textoStatus() const;
    // Shown and raised at start. The keyboard goes to the due-date alert its load put up, else to
    // this window: asked of the desktop for both, the main window's activation could come last.
    void apresentar();
    // Whether the start's load (lists, alert) is still under way.
    bool carregando() const { return m_carregando; }

    // The automatic backup (argument true at exit, false at start); empty until backups exist.
    static std::function<void(bool naSaida)> &backupAutomatico();

    QTabWidget *XTab;
    plataforma::ListaRelatorio *lstpagar;
    plataforma::ListaRelatorio *lstreceber;
    plataforma::ListaRelatorio *lstmovimento;
    QLabel *lblestatus;
    QLabel *lblmovimento;
    QLabel *img1;
    QLabel *lbl1;
    QLabel *lbl2;
    QToolBar *tbrbarra;
    QToolBar *tbrbarra2;

    // The toolbars stay as they are: Qt's own menu to hide them is no part of the program (the
    // Menu key or the right button on a toolbar opened it).
    QMenu *createPopupMenu() override { return nullptr; }

protected:
    void aoFechar(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void criarMenus();
    void criarBarras();
    void ligarItens();
    struct SemanaLida;
    void carregarLedger(nucleo::TipoConta tipo, SemanaLida *semana = nullptr);
    void lerLoginInicia(bool desmarcar);
    void focoMudou(QWindow *janela);
    void outraFechou(QWidget *janela, bool eraAtiva);
    void carregar();

    QWidget *m_centro;
    QLabel *m_status;
    QHash<QString, QAction *> m_acoes;
    QHash<QString, QAction *> m_botoes;
    QStringList m_ordemAcoes;
    QStringList m_ordemBotoes;
    QPointer<QWindow> m_ultimoFoco;
    bool m_ativada = false;
    bool m_fechando = false;
    bool m_retornoPendente = false;
    bool m_devolverTeclado = false;
    // While the start loads; an activation meanwhile waits for its end.
    bool m_carregando = false;
    bool m_ativarAoCarregar = false;
    // The alert shown at start has not had the keyboard yet: a desktop that hands it to this
    // window first (a window manager focusing each window it maps) is overruled once more.
    bool m_alertaEsperaTeclado = false;
    // At start both ledgers' week is read at once, and the due-date alert takes its days from it:
    // a large file's rows lie scattered, and each read of them costs as much again.
    // The lists take the week's rows and the alert its own, each once and without a copy.
    struct SemanaLida
    {
        QDate hoje;
        int dias = 0; // of the alert
        SemanaDosLedgers lidas;
        // The alert's rows, when its days lie within the week: the first of each ledger's.
        std::array<plataforma::LinhasTipadas, 2> alerta;
    };
    std::optional<SemanaLida> lerSemana(const std::function<void()> &enquantoLe = {}) const;
    bool verificarVencimentos(SemanaLida *semana);
    void alertaNaFrente();
    // The activation that follows the first show.
    void primeiraAtivacao();
};

} // namespace aplicacao
