/*
 * Runs the statistics asked for by the menu and the period panels and brings their figures to a
 * window. Each run reads through LojaEstatisticas inside calcularJanela and fills the window only
 * when that call returns true. Per-item reads build an optional result, which is empty when no
 * name is registered; the user then gets a message in place of the window. The public
 * ResultadoDeItens and ResultadoDePagamentos use the same builders on the open database without a
 * window, so both routes give the same values.
 */
#include "statistics/geradores.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/paineis.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "platform/sistema.h"
#include "statistics/frmestatisticas.h"

using namespace plataforma;
using namespace nucleo;

namespace estatisticas {

namespace {

// The literals are UTF-8 and become QString through fromUtf8 only where they are shown, which
// keeps their accents intact.
struct TextosTotais
{
    const char *legenda;
    const char *vazio; // the message of a period without entries; none for all time
};

// Only Geral returns a null message, so callers must test vazio before using it. Ano leaves the
// switch for the final return.
TextosTotais textosTotais(TipoConta tipo, Extensao alcance)
{
    const bool pagar = tipo == TipoConta::Pagar;
    switch (alcance) {
    case Extensao::Geral:
        return { pagar ? "Estatistica de contas a pagar" : "Estatistica de contas a receber", nullptr };
    case Extensao::Dia:
        return { pagar ? "Estatistica de movimento do dia(despesas)" : "Estatistica de movimento do dia(lucros)",
            "Não há dados cadastrados com a data de hoje!" };
    case Extensao::Mes:
        return { pagar ? "Estatistica de movimento do mês(despesas)" : "Estatistica de movimento do mês(lucros)",
            "Não há dados cadastrados este mês!" };
    case Extensao::Ano:
        break;
    }
    return { pagar ? "Estatistica de movimento anual(despesas)" : "Estatistica de movimento anual(lucros)",
        "Não há dados cadastrados este ano!" };
}

// Today is read once and the range is built around it: on the 15th of March, Dia is that one day,
// Mes is that March and Ano the year it belongs to.
Periodo periodoDe(Extensao alcance)
{
    const QDate hoje = sistema::hoje();
    switch (alcance) {
    case Extensao::Geral:
        return Periodo::todos();
    case Extensao::Dia:
        return Periodo::dia(hoje);
    case Extensao::Mes:
        return Periodo::mesDe(hoje);
    case Extensao::Ano:
        break;
    }
    return Periodo::ano(hoje.year());
}

// What each per-item statistic says.
struct TextosItens
{
    // Besides naming the window's list, this picks the column titles in resultadoDeItens and
    // decides whether the line over the list states the period.
    ListaItens lista;
    const char *legenda;
    const char *vazio;
    const char *tituloVazio;
    const char *totais; // "Total de despesas: "
    const char *concluido; // " - Total pago: "
    const char *semDatas; // the period panel's message without dates
};

// Shared by the centre and the sub-centre statistics of the same ledger, as is the message below
// it.
const char *const CentroCustoVazio = "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um "
                                     "plano de conta clique no menu principal e depois em Plano de conta.";
const char *const CentroLucroVazio = "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um "
                                     "plano de conta clique no menu principal e depois em Plano de conta.";
const char *const SemDatas = "As datas inicial e final devem ser informadas!";

// The totals texts follow the ledger: payables say "Total pago", receivables "Total recebido".
// They carry their own spaces, dashes and colons because resultadoDeItens joins them to the
// amounts without adding any.
TextosItens textosItens(ItemEstatistica item)
{
    switch (item) {
    case ItemEstatistica::Cliente:
        return { ListaItens::Clientes, "Estatística de cliente",
            "Não há nenhum cliente cadastrado no banco de dados! para cadastrar um cliente clique no menu principal e "
            "depois em cadastro de cliente.",
            "Cliente", "Total de receitas: ", " - Total recebido: ", SemDatas };
    case ItemEstatistica::Fornecedor:
        return { ListaItens::Fornecedores, "Estatística de fornecedor",
            "Não há nenhum fornecedor cadastrado no banco de dados! para cadastrar um fornecedor clique no menu "
            "principal e depois em cadastro de fornecedor.",
            "Fornecedor", "Total de despesas: ", " - Total pago: ", SemDatas };
    case ItemEstatistica::CentroCusto:
        return { ListaItens::Planos, "Estatística de centro de custo", CentroCustoVazio, "Plano de conta",
            "Total de despesas: ", " - Total pago: ", SemDatas };
    case ItemEstatistica::CentroLucro:
        return { ListaItens::Planos, "Estatística de centro de lucro", CentroLucroVazio, "Plano de conta",
            "Total de receita: ", " - Total recebido: ", SemDatas };
    case ItemEstatistica::SubcentroCusto:
        return { ListaItens::Planos, "Estatística de centro de custo", CentroCustoVazio, "Plano de conta",
            "Total de despesas: ", " - Total pago: ", SemDatas };
    case ItemEstatistica::SubcentroLucro:
        break;
    }
    return { ListaItens::Planos, "Estatística de sub-centro de lucro", CentroLucroVazio, "Plano de conta",
        "Total de receita: ", " - Total recebido: ", "A data inicial e final devem ser informadas!" };
}

// A row of the list: the name and its three cells.
struct LinhaItens
{
    QString nome;
    // Their meaning depends on who fills them: pending, not pending and total for an item;
    // payables, receivables and balance for a payment method. The titles passed to tabelaDe must
    // follow the same order.
    Celula a, b, c;
};

const QString Pendentes = QStringLiteral("Pendentes");

// Gives every per-item table the same five columns, so the builders differ only in titles and
// cells. The ID column is bound to no field of LinhaItens.
saida::TabelaSumario tabelaDe(
    const std::vector<LinhaItens> &linhas, const QString &nome, const QString &a, const QString &b, const QString &c)
{
    return saida::SumarioDe<LinhaItens>()
        .numero(QStringLiteral("ID"), 500)
        .texto(nome, 3340, &LinhaItens::nome)
        .texto(a, 2140, &LinhaItens::a)
        .texto(b, 1840, &LinhaItens::b)
        .texto(c, 1941, &LinhaItens::c)
        .tabela(linhas);
}

// Pads day and month to two digits, so the 5th of March begins "05/03/". An invalid date gives an
// empty string.
QString dataBr(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void aviso(const char *texto, const char *titulo)
{
    dlg::MsgBox(QString::fromUtf8(texto), dlg::Icone::Exclamacao, dlg::Botoes::Ok, QString::fromUtf8(titulo));
}

// Declared ahead because the public functions call these two before their definitions further
// down. The later unnamed namespace is the same one as this, so these lines and those definitions
// name the same functions.
std::optional<ResultadoItens> resultadoDeItens(
    qdb::Banco &banco, ItemEstatistica item, const Periodo &periodo, const QString &colunaData);
std::optional<ResultadoItens> resultadoDePagamentos(qdb::Banco &banco);

// A per-item statistic read off this thread into `r`, its window built meanwhile (`preparo`).
// False when it was called off (nothing touched) or failed: a window left open then closes, its
// table would pass for this run's.
bool lerItens(std::optional<ResultadoItens> &r, const std::function<std::optional<ResultadoItens>(qdb::Banco &)> &ler,
    const JanelaEmPreparo<frmestforncli> &preparo)
{
    // Filled whole before it is shown: its first paint is its only one.
    return CalculoAparte::calcularJanela<frmestforncli>(
        QStringLiteral("frmestforncli"), [&](qdb::Banco &b) { r = ler(b); }, preparo.montar(true));
}

} // namespace

// A read that was called off or failed ends the run before the window is asked for, with no
// message from here. Otherwise the window opens, is reset by iniciar, and gets figures only when
// the period has entries.
void EstatisticaTotais(TipoConta tipo, Extensao alcance)
{
    const TextosTotais t = textosTotais(tipo, alcance);
    const Periodo periodo = periodoDe(alcance);
    LinhaGrade l;
    // The window shows nothing before the figures are in: zeros would read as a period without
    // entries.
    // Nor do the figures of another statistic left open.
    const JanelaEmPreparo<frmestatisticas> preparo;
    // The read uses the connection handed to the lambda and not BancoAberto(), since it runs off
    // this thread. The line it fills is used only after the call has returned true.
    if (!CalculoAparte::calcularJanela<frmestatisticas>(
            QStringLiteral("frmestatisticas"), [&](qdb::Banco &b) { l = LojaEstatisticas(b).totais(tipo, periodo); },
            preparo.montar()))
        return;
    frmestatisticas *w = forms::mostrar<frmestatisticas>();
    // The payables texts are put back after a receivables statistic in the same window.
    const RotulosTotais &rotulos = tipo == TipoConta::Pagar ? RotulosPagar()
        : alcance == Extensao::Geral                        ? RotulosReceber()
                                                            : RotulosReceberPeriodo();
    // This also sets the figures back to zero, so the early return below leaves zeros on show and
    // not the numbers of an earlier statistic.
    w->iniciar(QString::fromUtf8(t.legenda), rotulos);
    // The count decides, not the sum: entries that add up to 0,00 are still entries and must be
    // written.
    if (l.total().quantidade == 0) {
        if (t.vazio)
            aviso(t.vazio, "Info");
        return;
    }
    w->escrever(l);
}

// Reads on the calling thread with the open database, for callers that want the values and no
// window.
std::optional<ResultadoItens> ResultadoDeItens(ItemEstatistica item, const Periodo &periodo, const QString &colunaData)
{
    return resultadoDeItens(BancoAberto(), item, periodo, colunaData);
}

std::optional<ResultadoItens> ResultadoDePagamentos()
{
    return resultadoDePagamentos(BancoAberto());
}

namespace {

// Only an empty registry gives no result. When names exist but the period holds no entries, a
// result is still returned and the window opens.
std::optional<ResultadoItens> resultadoDeItens(
    qdb::Banco &banco, ItemEstatistica item, const Periodo &periodo, const QString &colunaData)
{
    const GradeItens g = LojaEstatisticas(banco).porItem(item, periodo, colunaData);
    if (g.nomes.isEmpty())
        return std::nullopt;
    const TextosItens t = textosItens(item);
    std::vector<LinhaItens> linhas;
    linhas.reserve(g.grade.linhas.size());
    // Names and grid rows are matched by position alone, which holds because porItem passes this
    // same list of names as the grid's key. Sorting or filtering either one by itself would put
    // figures under the wrong name. Past the end, value() gives an empty name.
    for (size_t i = 0; i < g.grade.linhas.size(); ++i) {
        const LinhaGrade &l = g.grade.linhas[i];
        linhas.push_back({ g.nomes.value(qsizetype(i)), l.pendente, naoPendente(l), l.total() });
    }
    ResultadoItens r;
    r.lista = t.lista;
    r.legenda = QString::fromUtf8(t.legenda);
    switch (t.lista) {
    case ListaItens::Clientes:
        r.sumario.tabela = tabelaDe(linhas, QStringLiteral("Nome do cliente"), QStringLiteral("Receitas pendentes"),
            QStringLiteral("Receitas pagas"), QStringLiteral("Total de receitas"));
        break;
    case ListaItens::Fornecedores:
        r.sumario.tabela = tabelaDe(linhas, QStringLiteral("Nome do Fornecedor"), QStringLiteral("Despesas pendentes"),
            QStringLiteral("Despesas pagas"), QStringLiteral("Total de despesas"));
        break;
    case ListaItens::Planos:
        r.sumario.tabela
            = tabelaDe(linhas, QStringLiteral("Nome"), Pendentes, QStringLiteral("Pagas"), QStringLiteral("Total"));
        r.topo = periodo.todoTempo()
            ? QStringLiteral("TODOS OS PERÍODOS")
            : QStringLiteral("PERÍODO DE ") + dataBr(periodo.de) + QStringLiteral(" A ") + dataBr(periodo.ate);
        break;
    }
    // Each entry once, even under a name registered twice.
    const LinhaGrade &tt = g.grade.totais;
    // Read from the grid's totals and not added up from the rows: a 100,00 entry under a name
    // registered twice would count as 200,00 that way. With 60 not pending and 40 pending out of
    // 100, a customer line reads "Total de receitas: 100,00 - Total recebido: 60,00 - Total
    // pendente: 40,00", followed by the text for unreadable entries.
    r.sumario.totais = QString::fromUtf8(t.totais) + fmt::valor(tt.total().soma) + QString::fromUtf8(t.concluido)
        + fmt::valor(naoPendente(tt).soma) + QStringLiteral(" - Total pendente: ") + fmt::valor(tt.pendente.soma)
        + textoIlegiveis(tt.total().ilegiveis);
    return r;
}

// Walks three grids with one index: payables, receivables and balance share the names and their
// order because porPagamento reads both ledgers with the same key.
std::optional<ResultadoItens> resultadoDePagamentos(qdb::Banco &banco)
{
    const GradePagamentos g = LojaEstatisticas(banco).porPagamento();
    if (g.nomes.isEmpty())
        return std::nullopt;
    std::vector<LinhaItens> linhas;
    linhas.reserve(g.saldo.linhas.size());
    for (size_t i = 0; i < g.saldo.linhas.size(); ++i) {
        const CelulaSaldo s = g.saldo.linhas[i].total();
        // The balance cell is put together by hand, because the balance grid has a cell type of
        // its own: the two sides added are its first value, the balance its second.
        linhas.push_back({ g.nomes.value(qsizetype(i)), g.pagar.linhas[i].total(), g.receber.linhas[i].total(),
            Celula { s.receitas + s.despesas, s.saldo } });
    }
    ResultadoItens r;
    // Payment methods have no list of their own; they borrow lstplanos and bring their own titles
    // with the table.
    r.lista = ListaItens::Planos;
    r.legenda = QStringLiteral("Estatística de forma de pagamento");
    r.sumario.tabela = tabelaDe(linhas, QStringLiteral("Forma de pagamento"), QStringLiteral("Despesas"),
        QStringLiteral("Receitas"), QStringLiteral("Saldo"));
    const CelulaSaldo tt = g.saldo.totais.total();
    // Unreadable entries of both ledgers are reported as one number: 2 among the payables and 1
    // among the receivables give 3.
    r.sumario.totais = QStringLiteral("Saldo total: ") + fmt::valor(tt.saldo) + QStringLiteral(" - Total despesas: ")
        + fmt::valor(g.pagar.totais.total().soma) + QStringLiteral(" - Total receita: ")
        + fmt::valor(g.receber.totais.total().soma)
        + textoIlegiveis(g.pagar.totais.total().ilegiveis + g.receber.totais.total().ilegiveis);
    return r;
}

} // namespace

// Ends in one of three ways: nothing when the read was called off or failed, a message when no
// name is registered, or the filled window.
void EstatisticaItens(ItemEstatistica item)
{
    std::optional<ResultadoItens> r;
    const JanelaEmPreparo<frmestforncli> preparo;
    if (!lerItens(
            r, [item](qdb::Banco &b) { return resultadoDeItens(b, item, Periodo::todos(), QStringLiteral("data")); },
            preparo))
        return;
    if (!r) {
        const TextosItens t = textosItens(item);
        aviso(t.vazio, t.tituloVazio);
        return;
    }
    MostrarItens(std::move(*r));
}

void EstatisticaFormaPagamento()
{
    std::optional<ResultadoItens> r;
    const JanelaEmPreparo<frmestforncli> preparo;
    if (!lerItens(
            r, [](qdb::Banco &b) { return resultadoDePagamentos(b); }, preparo))
        return;
    if (!r) {
        // A window left open shows no table of another run beside the message.
        if (frmestforncli *j = forms::carregado<frmestforncli>())
            j->lstplanos->limpar();
        aviso("Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de "
              "pagamento clique no menu principal e depois em Formas de pagamento.",
            "Plano de conta");
        return;
    }
    MostrarItens(std::move(*r));
}

// True only when the window was filled. Refused dates, a read called off or failed and an empty
// registry all return false, so the caller can tell that no statistic came out.
bool EstatisticaPeriodo(const ConsultaPainel &c)
{
    // The starting value already answers for the CentroCusto panel, whose case only breaks.
    ItemEstatistica item = ItemEstatistica::CentroCusto;
    switch (c.painel) {
    case PainelEstatistica::CentroCusto:
        break;
    case PainelEstatistica::CentroLucro:
        item = ItemEstatistica::CentroLucro;
        break;
    case PainelEstatistica::SubcentroCusto:
        item = ItemEstatistica::SubcentroCusto;
        break;
    case PainelEstatistica::SubcentroLucro:
        item = ItemEstatistica::SubcentroLucro;
        break;
    }
    const TextosItens t = textosItens(item);
    // A box left empty, or a start after the end, names no period: refused, never all time.
    if (!c.periodo || c.periodo->todoTempo()) {
        aviso(t.semDatas, "Erro");
        return false;
    }
    // Must stay after the test above, which makes sure that a period is present; the read below
    // dereferences it on the same ground.
    if (!c.periodo->valido()) {
        AvisarInicioDepoisDoFim();
        return false;
    }
    std::optional<ResultadoItens> r;
    const JanelaEmPreparo<frmestforncli> preparo;
    if (!lerItens(
            r, [&](qdb::Banco &b) { return resultadoDeItens(b, item, *c.periodo, c.colunaData); }, preparo))
        return false;
    // This means that no centre is registered, not that the chosen period is empty.
    if (!r) {
        aviso(t.vazio, t.tituloVazio);
        return false;
    }
    MostrarItens(std::move(*r));
    return true;
}

} // namespace estatisticas
