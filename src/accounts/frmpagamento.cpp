/*
 * Runs the payment method window: a register list with each method's balance on the first tab and
 * a summary with export and print on the second. The overrides that add, rename and remove hand
 * the work to a short-lived LojaPagamentos on the open database, and the lists are rebuilt from
 * that store, not patched row by row. The summary is computed through CalculoAparte and reaches
 * the screen only when that ends ready. Construction order matters: the list needs its columns,
 * and the summary page its widgets, before anything fills them.
 */
#include "accounts/frmpagamento.h"

#include "accounts/lojabancaria.h"
#include "core/avisos.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/registros.h"
#include "core/tipoconta.h"
#include "output/sumario.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QLabel>

using namespace plataforma;
using namespace nucleo;
using namespace saida;

namespace bancario {

namespace {

// Built on the first call and kept for the whole run, so the reference given to the base
// constructor stays valid as long as the window does.
const comum::TextosNomes &textos()
{
    static const comum::TextosNomes t = [] {
        comum::TextosNomes t;
        t.objeto = QStringLiteral("frmpagamento");
        t.legenda = QStringLiteral("Formas de pagamento");
        // Copies the caption, so it must come after legenda is set.
        t.titulo = t.legenda;
        t.subtitulo = QStringLiteral("Nesta área você poderá adicionar/editar uma forma de pagamento.");
        t.rotuloNome = QStringLiteral("Nova forma de pagamento:");
        t.rotuloLista = QStringLiteral("Formas de pagamento cadastradas:");
        t.vazio = QStringLiteral("O nome da forma de pagamento não pode estar vazia!");
        t.repetidoAdicionar
            = QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor selecione outro nome!");
        t.repetidoRenomear
            = QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor digite outro nome!");
        t.perguntaRenomear = QStringLiteral("Digite o novo nome para está forma de pagamento");
        t.tituloRenomear = QStringLiteral("Editar forma de pagamento");
        t.removerAntes = QStringLiteral("Tem certeza que deseja remover a forma de pagamento ");
        t.editar = QStringLiteral("Editar selecionado");
        t.remover = QStringLiteral("Remover selecionado");
        t.ausente = QStringLiteral("a forma de pagamento \"%1\" não existe mais no banco de dados.");
        return t;
    }();
    return t;
}
const QString SemFormas = QStringLiteral(
    "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento clique "
    "no menu principal e depois em Formas de pagamento.");

// The balance is receipts less expenses, worked on a copy so the receipts still print whole:
// expenses of 30 and receipts of 100 give a balance of 70. Empty sums give the zero line that
// abaMudou shows.
QString textoGeral(const SomaDinheiro &despesas, const SomaDinheiro &receitas)
{
    SomaDinheiro saldo = receitas;
    saldo -= despesas;
    return QStringLiteral("Saldo total: ") + fmt::valor(saldo) + QStringLiteral(" - Total despesas: ")
        + fmt::valor(despesas) + QStringLiteral(" - Total receita: ") + fmt::valor(receitas);
}

// One row per payment method: what its payables and receivables leave pending and concluded, and
// the balance of the concluded ones.
const saida::SumarioDe<ResumoForma> &resumo()
{
    // One description serves both the empty grid (tabelaColunas) and the filled one (tabela), so
    // headings and values stay in step. Each money column names the ResumoForma field it shows;
    // the ID column takes none.
    static const auto r
        = saida::SumarioDe<ResumoForma>()
              .numero(QStringLiteral("ID"), 500)
              .repetido(QStringLiteral("Forma de pagamento"), 3400, &ResumoForma::nome,
                  QStringLiteral("Forma de pagamento: "))
              .dinheiro(QStringLiteral("Despesas pendentes"), 2300, &ResumoForma::despesasPendentes,
                  QStringLiteral("Despesas pentendes: "), Qt::AlignRight)
              .dinheiro(QStringLiteral("Receitas pendentes"), 2300, &ResumoForma::receitasPendentes,
                  QStringLiteral("Receitas pendentes: "), Qt::AlignRight)
              .dinheiro(QStringLiteral("Despesas concluídas"), 2300, &ResumoForma::despesasConcluidas,
                  QStringLiteral("Despesas concluídas: "), Qt::AlignRight)
              .dinheiro(QStringLiteral("Receitas Concluídas"), 2300, &ResumoForma::receitasConcluidas,
                  QStringLiteral("Receitas concluídas: "), Qt::AlignRight)
              .dinheiro(QStringLiteral("Saldo"), 2000, &ResumoForma::saldo, QStringLiteral("Saldo: "), Qt::AlignRight);
    return r;
}

saida::QuadroExportacao quadroResumo(saida::SaidaSumario saida)
{
    saida::QuadroExportacao q;
    q.titulo = QStringLiteral("Resumo de formas de pagamento");
    // Printing needs the title alone; the dialog title, file filter, heading and slogan below
    // serve the saved files.
    if (saida == saida::SaidaSumario::Impressao)
        return q;
    const bool html = saida == saida::SaidaSumario::HTML;
    q.tituloDialogo = QStringLiteral("Salvar resumo de formas de pagamento");
    q.filtro
        = html ? QStringLiteral("Arquivos HTML (*.html)|*.html") : QStringLiteral("Arquivos de texto (*.txt)|*.txt");
    if (html)
        q.titulo = QStringLiteral("Resumo de de formas de pagamento");
    q.cabecalho = QStringLiteral("Resumo de formas de pagamento");
    q.slogan = QStringLiteral("Quillon o seu gerenciador financeiro!");
    q.quebrasSlogan = 1;
    return q;
}

// A sum that passes what one cell holds shows empty rather than wrapped.
std::optional<Dinheiro> celula(const SomaDinheiro &s)
{
    return s.dinheiro();
}

} // namespace

frmpagamento::frmpagamento()
    : JanelaNomes(textos())
{
    resize(1080, 580);
    lstpagamento = new ListaRelatorio;
    lstpagamento->setObjectName(QStringLiteral("lstpagamento"));
    // selecionado() takes the first selected row, which is unambiguous only while a single row can
    // be selected.
    lstpagamento->setSelectionMode(QAbstractItemView::SingleSelection);
    // Headings that can't be clicked keep the rows in the order saldos() returns them.
    lstpagamento->header()->setSectionsClickable(false);
    // pagamento() writes these columns, and selecionado() reads the name, by position: name 0,
    // balance 1. Reordering them means changing both methods.
    lstpagamento->definirColunas(TabelaColunas()
                                     .repetido(QStringLiteral("Nome do centro de custo"), 5200)
                                     .dinheiro(QStringLiteral("R$ Valor"), 2400, Qt::AlignRight));
    // paginaResumo() runs while the arguments are evaluated, so m_resumo and the public widget
    // pointers are set before colocar starts.
    colocar(lstpagamento, paginaResumo());
    // Comes last because it takes the row types from the columns defined above.
    pagamento();
}

// The public pointers are aliases of widgets inside m_resumo, not separate ones, and hold only
// while that tab exists.
QWidget *frmpagamento::paginaResumo()
{
    m_resumo = new saida::AbaSumario(resumo().tabelaColunas(),
        { QStringLiteral("Resumo de formas de pagamento"), QStringLiteral("Progresso da exportação"), false, false,
            true },
        [](saida::SaidaSumario s) { return quadroResumo(s); });
    m_resumo->setObjectName(QStringLiteral("resumo"));
    lstplanos = m_resumo->lstplanos;
    lblgeral = m_resumo->lblgeral;
    barraprogresso = m_resumo->barraprogresso;
    cmdimprimir = m_resumo->cmdimprimir;
    cmdtxt = m_resumo->cmdtxt;
    cmdhtml = m_resumo->cmdhtml;
    return m_resumo;
}

void frmpagamento::pagamento()
{
    // Emptied before the read, so old balances don't stand while new ones are fetched.
    lstpagamento->limpar();
    try {
        const std::vector<SaldoConta> saldos = LojaPagamentos(BancoAberto()).saldos();
        LinhasTipadas l(lstpagamento->modelo()->tipos());
        l.reservar(saldos.size());
        for (const SaldoConta &s : saldos) {
            l.repetido(0, s.nome);
            l.dinheiro(1, celula(s.saldo));
            l.fecharLinha();
        }
        // The rows go in together once all are built, so a failed read never shows half a list.
        lstpagamento->definirDados(std::move(l));
    } catch (const qdb::Erro &e) {
        lstpagamento->limpar();
        dlg::erro(e.descricao());
    }
}

// Returns the null string when no row is selected; otherwise the text of column 0, which the store
// later matches by name.
QString frmpagamento::selecionado() const
{
    const QList<int> sel = lstpagamento->linhasSelecionadas();
    if (sel.isEmpty())
        return {};
    return lstpagamento->texto(sel.first(), 0);
}

// Judges by the rows on screen, not the database, so it is as current as the last pagamento(); a
// failed load also counts as having no names.
bool frmpagamento::semNomes() const
{
    return lstpagamento->numeroLinhas() == 0;
}

Gravacao frmpagamento::gravarNovo(const QString &nome)
{
    return LojaPagamentos(BancoAberto()).adicionar(nome);
}

Gravacao frmpagamento::gravarNome(const QString &antigo, const QString &novo)
{
    return LojaPagamentos(BancoAberto()).renomear(antigo, novo);
}

// Ignores the number of rows removed; a database error is not caught here and passes to the
// caller.
void frmpagamento::apagar(const QString &nome)
{
    LojaPagamentos(BancoAberto()).remover(nome);
}

// The open entry dialogs offer the new payment method at once.
void frmpagamento::adicionado(const QString &nome)
{
    Avisos::instancia().cadastroMudou(RegistroEntrada::Pagamento, TipoConta::Pagar, nome);
}

// ---- summary tab ---------------------------------------------------------------------------------

void frmpagamento::abaMudou(int indice)
{
    // Index 1 is the summary tab. Moving to another tab empties it and zeroes its totals, so every
    // visit computes it afresh.
    if (indice == 1)
        CarregarResumo();
    else
        m_resumo->limpar(textoGeral({}, {}));
}

void frmpagamento::CarregarResumo()
{
    // Filled by reference inside the calculation, which reads through the connection handed to it
    // and not BancoAberto(). Its content is used only after Pronto.
    ResumoFormas r;
    switch (CalculoAparte::calcular(
        QStringLiteral("frmpagamento.resumo"), this, [&](qdb::Banco &b) { r = LojaPagamentos(b).resumo(); })) {
    case CalculoAparte::Fim::Pronto:
        break;
    case CalculoAparte::Fim::Falhou:
        // Nothing of an earlier build stays on screen as if it were current.
        m_resumo->limpar();
        return;
    // An interrupted calculation leaves the tab as it stands, without a message.
    case CalculoAparte::Fim::Interrompido:
        return;
    }
    // Clears the rows but keeps the totals text already shown until mostrar replaces it.
    m_resumo->limpar(lblgeral->text());
    if (r.formas.empty()) {
        dlg::MsgBox(SemFormas, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Plano de conta"));
        return;
    }
    saida::Sumario s;
    s.tabela = resumo().tabela(r.formas);
    // These totals cover pending entries only, so the "Saldo total" here is not the sum of the
    // Saldo column, which counts concluded ones.
    s.totais = textoGeral(r.totalDespesasPendentes, r.totalReceitasPendentes) + textoIlegiveis(r.ilegiveis);
    m_resumo->mostrar(std::move(s));
}

saida::c_relatorios &frmpagamento::exportador()
{
    return m_resumo->exportador();
}

void frmpagamento::cmdtxt_Click()
{
    m_resumo->exportar(saida::Formato::TXT);
}

void frmpagamento::cmdhtml_Click()
{
    m_resumo->exportar(saida::Formato::HTML);
}

void frmpagamento::cmdimprimir_Click()
{
    m_resumo->imprimir();
}

void AbrirFormasPagamento()
{
    forms::mostrar<frmpagamento>();
}

} // namespace bancario
