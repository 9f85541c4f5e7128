#pragma once
// Helpers of the start-up and main window tests.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "app/frmalerta.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "email/cofre.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <ostream>
#include <utility>

namespace teste {

// A ledger entry ("pagar" or "receber") due at the stored text `vencimento`.
inline void inserirConta(const QString &tabela, const QString &vencimento, double valor,
    const QString &estatus = QStringLiteral("Pendente"), const QString &moeda = QStringLiteral("R$"),
    const QString &contraparte = QStringLiteral("Fulano"))
{
    Dados()
        .conta(tabela == QStringLiteral("pagar") ? nucleo::TipoConta::Pagar : nucleo::TipoConta::Receber)
        .estatus(estatus)
        .empresa("Empresa")
        .pagamento("Dinheiro")
        .contraparte(contraparte)
        .data("2026/12/01")
        .descricao("Aluguel")
        .subcentro("Sala")
        .documento("D1")
        .informacoes("nota")
        .valor(valor)
        .vencimento(QVariant(vencimento))
        .moeda(moeda)
        .gravar();
}

inline QString diaBanco(int dias)
{
    return instantePadrao().date().addDays(dias).toString(QStringLiteral("yyyy/MM/dd"));
}

inline void inserirMovimento(const QString &data, double valor, const QString &estatus = QStringLiteral("Pendente"))
{
    Dados().movimento().estatus(estatus).data(QVariant(data)).valor(valor).gravar();
}

// The cells of one column of a list, top to bottom.
inline QStringList coluna(const QAbstractItemView *lista, int c)
{
    return LeitorLista(lista).coluna(c);
}

// A window opened from inside the window of the menu item `item`: by the pop-up item `acao` on the
// first row of the list `lista` (selected first), or by the button `acao`. `alvo` is its
// objectName, `texto` its title or the start of a title that goes on with a name or a period;
// `foco` the control that holds the focus as it opens (as in the items' table), or, in a window
// filled by its own button, once the button is pressed.
struct JanelaDeDentro
{
    const char *item;
    const char *lista;
    const char *acao;
    const char *alvo;
    const char *texto;
    const char *foco;
};

// Failure messages name the item and what opens the window inside it.
inline void PrintTo(const JanelaDeDentro &d, std::ostream *os)
{
    *os << d.item << " > " << d.acao;
}

// clang-format off
inline const JanelaDeDentro JanelasDeDentro[] = {
    // Pop-up menus on a selected row.
    { "mnudespesas", "lstpagar", "popalterarpagar", "frmeditar", "Editar despesa", "txtdata" },
    { "mnureceita", "lstreceber", "popalterarreceber", "frmeditar", "Editar receita", "txtdata" },
    { "mnudespesas", "lstpagar", "mnpoprecebopagar", "frmrecibo", "Recibo de contas a pagar", "txtpagamento" },
    { "mnureceita", "lstreceber", "popreciboreceber", "frmrecibo", "Recibo de contas a receber", "txtpagamento" },
    { "mnudespesas", "lstpagar", "mnumudarestdesp", "frmControleBaixasDespesas", "Controle de Baixas/Estorno de Despesas", "lstpagar" },
    { "mnureceita", "lstreceber", "mnudarestrec", "frmControleBaixasReceitas", "Controle de Baixas/Estornos Receitas", "lstreceber" },
    { "mnuclientes", "lstcontato", "mnueditar", "frmcadcli", "Editar cliente", "txtnome" },
    { "mnufornecedores", "lstcontato", "mnueditar", "frmcadforn", "Editar fornecedor", "txtnome" },
    { "mnuclientes", "lstcontato", "mnumaladireta", "frmConfEtiqueta", "Configura Etiqueta", "cmbModelo" },
    { "mnucomp", "lstcompromisso", "mnueditar", "frmcadcompromisso", "Editar compromisso", "cbodata" },
    { "mnumov2", "lstmovimento", "cmdalterar", "frmcadmovimento", "Adicionar Movimento Bancário", "cbomovimento" },
    // Buttons: value pick dialogs, the set-ups of reports and charts, the dialogs of a window.
    { "mnuretint", "", "cmdfornecedor", "frmgeradorad", "Adicionado fornecedor a lista", "cbolista" },
    { "mnuretint", "", "cmdcusto", "frmgeradorad", "Adicionado centro de custo", "cbolista" },
    { "mnuretint", "", "cmdnatela", "frmrelatorioint", "Relatório - Integrado (despesas e receitas)", "lstrelatorio" },
    { "mnuretpagar", "", "cmdnatelap", "frmrelatorio", "Relatório", "lstpagar" },
    { "mnuretreceber", "", "cmdnatelar", "frmrelatorio", "Relatório", "lstreceber" },
    { "mnumovimento", "", "cmdnatelab", "frmrelatorio", "Relatório", "lstmovimento" },
    { "nuretforndesp", "", "cmdfornecedor", "frmrelatorio", "Relatório de fornecedores", "lstpagar" },
    { "mnuretcentrocusto", "", "cmdcentrocusto", "frmrelatorio", "Relatório de centro de custo", "lstpagar" },
    { "mnuretpagamento", "", "cmdpagamento", "frmrelatorio", "Relatório de formas de pagamento", "lstpagar" },
    { "mnugrapagar", "", "cmdnatelap", "frmgrafico", "Gráfico de despesas (personalizado)", "cmdimprimir" },
    { "mnugraforn", "", "cmdfornecedor", "frmgrafico", "Gráfico de despesas (por fornecedor - ", "cmdimprimir" },
    { "mnugracentrocusto", "", "cmdcentrocusto", "frmgrafico", "Gráfico de despesas (por centro de custo - ", "cmdimprimir" },
    { "frmgrapagamento", "", "cmdpagamento", "frmgrafico", "Formas de pagamento - ", "cmdimprimir" },
    { "mnugenperiodo", "", "cmdconsultar", "frmgenrecdesp", "Gerenciamento de despesas e receitas - Entre ", "lstreceber" },
    { "mnugenform10mas", "", "cmdconsultarpg", "frmgenrecdesp", "10 maiores despesas e receitas - Entre ", "lstreceber" },
    { "mnuestplanopagarp", "", "cmdconsultarcusto", "frmestforncli", "Estatística de centro de custo", "lstplanos" },
    { "mnucentrocusto", "", "cmdsubcentro", "frmsubcentro", "Adicionar sub-centro de custo", "cbocentro" },
    { "mnuordemserv", "", "cmdadserv", "frmcadservord", "Adicionar novo serviço", "txtnome" },
    { "mnuordemserv", "", "cmdadpro", "frmcadprodorc", "Cadastrar novo produto", "txtnome" },
    { "mnuclientes", "", "novo", "frmcadcli", "Cadastrar novo cliente", "txtnome" },
    { "mnufornecedores", "", "novo", "frmcadforn", "Cadastrar novo fornecedor", "txtnome" },
    { "mnucomp", "", "novo", "frmcadcompromisso", "Cadastrar novo compromisso", "cbodata" },
    { "mnuretviaemail", "", "cmdlogin1", "frmconfloginemail", "Configuração de dados de login - email", "txtsenha" },
    { "mnuconfigsoft", "", "cmdmail", "frmconfmail", "Configurar e-mail", "txtservidor" },
    // A window filled by its own button: a contact's history.
    { "mnufincli", "", "cmdverificar", "frmfincli", "Financeiro do cliente", "cmdverificar" },
    { "mnufinforn", "", "cmdverificar", "frmfinforn", "Financeiro com o fornecedor", "cmdverificar" },
};
// clang-format on

// The tab that holds the control brought up, as the user clicks it.
inline void mostrarAba(QWidget *controle, QWidget *janela)
{
    for (QWidget *p = controle; p && p != janela; p = p->parentWidget()) {
        QWidget *pilha = p->parentWidget();
        auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(p) >= 0 && abas->currentIndex() != abas->indexOf(p))
            clicarAba(abas, abas->indexOf(p));
    }
}

// What the user fills in before a set-up's button: today in each empty date box, the first name in
// each pick list with none picked.
inline void preencherParaConsultar(QWidget *janela)
{
    for (plataforma::CaixaData *d : janela->findChildren<plataforma::CaixaData *>())
        if (d->isVisibleTo(janela) && d->isEnabled() && d->vazia())
            digitar(d->editor(), QStringLiteral("14/12/2026"));
    for (plataforma::ComboEscolha *c : janela->findChildren<plataforma::ComboEscolha *>())
        if (c->isVisibleTo(janela) && c->isEnabled() && c->currentText().isEmpty() && c->count() > 0)
            escolher(c, c->itemText(0));
}

// The visible window of that objectName whose title is the text (or starts with it).
inline QWidget *janelaVisivel(const char *alvo, const char *texto, bool inicio = false)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(alvo)
            && (inicio ? w->windowTitle().startsWith(QString::fromUtf8(texto))
                       : w->windowTitle() == QString::fromUtf8(texto)))
            return w;
    return nullptr;
}

// From the item's window, as the user does it: the list's first row selected, then the button (its
// tab brought up, the set-up filled in), or the list's pop-up item when the list has no button of
// that name on show. The window that shows; null when none does, or the way there is missing.
inline QWidget *abrirDeDentro(QWidget *janela, const JanelaDeDentro &d)
{
    QAbstractItemView *lista = nullptr;
    if (*d.lista) {
        lista = janela->findChild<QAbstractItemView *>(QString::fromLatin1(d.lista));
        if (!lista || lista->model()->rowCount() == 0)
            return nullptr;
        clicarLinha(lista, 0);
    }
    auto *b = janela->findChild<QAbstractButton *>(QString::fromLatin1(d.acao));
    if (b && !(lista && !b->isVisibleTo(janela))) {
        mostrarAba(b, janela);
        if (!b->isVisibleTo(janela) || !b->isEnabled())
            return nullptr;
        preencherParaConsultar(janela);
        clicar(b);
    } else {
        QMenu *menu = lista ? menuDaLinha(lista, 0) : nullptr;
        if (!menu || !clicarNoMenu(menu, QString::fromLatin1(d.acao)))
            return nullptr;
    }
    QApplication::processEvents();
    return janelaVisivel(d.alvo, d.texto, true);
}

// A keyring that keeps no password: the windows that read the SMTP password find none, without
// the machine's own keyring (which may be absent, or answer only on glib's event loop).
class CofreVazio : public correio::Cofre
{
public:
    correio::LeituraSenha ler(const QString &) override { return { correio::EstadoSenha::Nenhuma, {}, {} }; }
    QString gravar(const QString &, const QString &) override { return {}; }
};

// Fixture with the database, no alert at start unless a test asks, and the program's end recorded.
class Inicio : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        correio::instalarCofre(std::make_shared<CofreVazio>());
        criarBanco();
        plataforma::cfg::gravar(
            QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("0"));
        terminou = 0;
        codigoSaida = -1;
        aplicacao::frmlogin::aoTerminar() = [this](int codigo) {
            ++terminou;
            codigoSaida = codigo;
        };
        aplicacao::frmprincipal::backupAutomatico() = [this](bool saida) { backups.push_back(saida); };
        aplicacao::frmalerta::envioAlerta() = [this](aplicacao::frmalerta *) { ++envios; };
    }
    void TearDown() override
    {
        Ambiente::TearDown();
        aplicacao::frmlogin::aoTerminar() = [](int codigo) { QCoreApplication::exit(codigo); };
        aplicacao::frmprincipal::backupAutomatico() = nullptr;
        aplicacao::frmalerta::envioAlerta() = nullptr;
        correio::instalarCofre(nullptr);
    }
    // The start with an entry due tomorrow and the alert on: the main window and the alert it put
    // up (null where one is missing).
    std::pair<aplicacao::frmprincipal *, aplicacao::frmalerta *> iniciarComAlerta()
    {
        inserirConta(QStringLiteral("pagar"), diaBanco(1), 5);
        plataforma::cfg::gravar(
            QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("1"));
        aplicacao::frmlogin::abrir();
        return { plataforma::forms::carregado<aplicacao::frmprincipal>(),
            plataforma::forms::carregado<aplicacao::frmalerta>() };
    }
    void exigirLogin(const QString &valor)
    {
        nucleo::ConexaoBanco->executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = ?"), { valor });
    }

    int terminou = 0;
    int codigoSaida = -1; // the exit status of the last end
    int envios = 0;
    std::vector<bool> backups;
};

} // namespace teste
