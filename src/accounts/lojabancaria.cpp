/*
 * Holds the SQL of payment methods and bank movements and derives their balances and totals.
 * LojaPagamentos reads the names from fpagamento and joins them to the sums of receber, pagar and
 * movimento by folded name, since those tables carry the method's name and not an id.
 * LojaMovimentos turns the window's filter into one query and fills rows and totals in the same
 * pass. Both stores keep only a reference to the database, which must outlive them.
 */
#include "accounts/lojabancaria.h"

#include "core/diferencas.h"
#include "platform/leituraparalela.h"

#include <QHash>

using namespace plataforma;
using namespace nucleo;

namespace bancario {

// These texts are both what movimento.tipo stores and what the filter and the balances look for;
// changing one would stop it matching the rows already saved.
const QString TipoDeposito = QStringLiteral("Depósito");
const QString TipoRetirada = QStringLiteral("Retirada");
const QString TipoTransferencia = QStringLiteral("Transferência entre contas");

namespace {

const QString Concluido = QStringLiteral("concluído");
const QString Pendente = QStringLiteral("pendente");

// The grid of one table by some text columns, every status kept apart ("pendente" and
// "concluído" in any letter case, and the rest).
nucleo::Grade grade(qdb::Banco &banco, const QString &tabela, std::vector<nucleo::ChaveGrade> chaves,
    nucleo::Arredondamento arredondamento)
{
    nucleo::PedidoGrade p;
    p.tabela = tabela;
    p.chaves = std::move(chaves);
    p.regra = nucleo::RegraEstatus::TresClasses;
    p.arredondamento = arredondamento;
    return nucleo::lerGrade(banco, p);
}

// The payment methods by their folded name; several only in files that hold names differing in
// letter case outside ASCII.
QHash<QString, std::vector<size_t>> indicePorNome(const QStringList &nomes)
{
    // Maps each folded name to its positions in the list: names at 0 and 2 that fold alike share
    // one key holding 0 and 2.
    QHash<QString, std::vector<size_t>> r;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        r[qdb::dobrar(nomes.at(i))].push_back(size_t(i));
    return r;
}

// Calls f for each position of the name and not at all for an unknown one, so a movement on an
// unregistered account changes no balance.
template <class F> void paraCada(const QHash<QString, std::vector<size_t>> &indice, const QString &nome, F &&f)
{
    auto it = indice.constFind(qdb::dobrar(nome));
    if (it != indice.constEnd())
        for (size_t i : *it)
            f(i);
}

} // namespace

QStringList LojaPagamentos::nomes() const
{
    QStringList r;
    // In the order they were added (the unique name index would otherwise give its own order).
    qdb::Consulta c = m_banco.consulta(QStringLiteral("SELECT pagamento FROM fpagamento ORDER BY rowid"));
    while (c.proxima())
        r << c.texto(0);
    return r;
}

nucleo::TabelaNomes LojaPagamentos::tabela() const
{
    return nucleo::TabelaNomes(m_banco, QStringLiteral("fpagamento"), QStringLiteral("pagamento"));
}

Gravacao LojaPagamentos::adicionar(const QString &nome)
{
    return tabela().adicionar(nome);
}

// Balances are gathered by name, so entries still carrying the old name no longer count for this
// method, unless both names fold alike.
Gravacao LojaPagamentos::renomear(const QString &antigo, const QString &novo)
{
    return tabela().renomear(antigo, novo);
}

int LojaPagamentos::remover(const QString &nome)
{
    return tabela().remover(nome);
}

std::vector<SaldoConta> LojaPagamentos::saldos() const
{
    const QStringList formas = nomes();
    std::vector<SaldoConta> r;
    r.reserve(size_t(formas.size()));
    // Every method starts with a zero balance, so those without entries are still listed.
    for (const QString &n : formas)
        r.push_back({ n, {} });
    if (r.empty())
        return r;
    const auto indice = indicePorNome(formas);
    using nucleo::ChaveGrade;
    // Amounts count unrounded; concluded entries only.
    const auto exato = nucleo::Arredondamento::Exato;
    // Both grids take the same list of names as key, so row i of each belongs to formas[i]; the
    // loop below relies on that. Receivables go first because payables are subtracted from them.
    const nucleo::GradeSaldo livros = nucleo::saldo(
        grade(m_banco, QStringLiteral("receber"), { ChaveGrade::texto(QStringLiteral("pagamento"), formas) }, exato),
        grade(m_banco, QStringLiteral("pagar"), { ChaveGrade::texto(QStringLiteral("pagamento"), formas) }, exato));
    // Only the concluded part enters the balance; pending entries leave it untouched.
    for (size_t i = 0; i < r.size(); ++i)
        r[i].saldo = livros.linhas[i].concluido.saldo;

    // Adds or subtracts the sum on every method whose name folds alike, so twins both receive it.
    auto mover = [&](const QString &nome, const SomaDinheiro &soma, bool entra) {
        paraCada(indice, nome, [&](size_t i) {
            if (entra)
                r[i].saldo += soma;
            else
                r[i].saldo -= soma;
        });
    };
    static const QString deposito = qdb::dobrar(TipoDeposito);
    static const QString retirada = qdb::dobrar(TipoRetirada);
    static const QString transferencia = qdb::dobrar(TipoTransferencia);
    // With no lists of names, the grid has a row per combination found in the table. The keys are
    // read below by position: 0 origem, 1 destino, 2 tipo.
    const nucleo::Grade g = grade(m_banco, QStringLiteral("movimento"),
        { ChaveGrade::texto(QStringLiteral("origem")), ChaveGrade::texto(QStringLiteral("destino")),
            ChaveGrade::texto(QStringLiteral("tipo")) },
        exato);
    for (const nucleo::LinhaGrade &l : g.linhas) {
        const SomaDinheiro &soma = l.concluido.soma;
        // A type that is none of the three moves no balance here, whereas ler() counts it among
        // the transfers.
        const QString tipo = qdb::dobrar(l.chaves[2].texto);
        if (tipo == deposito) {
            // A deposit credits origem, the only account it names; destino holds "-".
            mover(l.chaves[0].texto, soma, true);
        } else if (tipo == retirada) {
            mover(l.chaves[0].texto, soma, false);
        } else if (tipo == transferencia) {
            // Takes from origem and gives to destino: moving 50 from an account with 100 to one
            // with 20 leaves 50 and 70. With the same account on both sides the two steps cancel
            // out.
            mover(l.chaves[0].texto, soma, false);
            mover(l.chaves[1].texto, soma, true);
        }
    }
    return r;
}

// Rounds each amount to cents where saldos() does not, so the two can differ: three receipts of
// 0.333 add up to 0.99 here and 0.999 there.
ResumoFormas LojaPagamentos::resumo() const
{
    ResumoFormas r;
    const QStringList formas = nomes();
    if (formas.isEmpty())
        return r;
    // Each ledger's sums read at once, one of them on another connection.
    nucleo::Grade receber, pagar;
    // Part 0 fills receber and part 1 pagar, each through the connection it is handed. Neither may
    // touch the other's grid, as they can run at the same time.
    qdb::lerEmPartes(m_banco, 2, [&](qdb::Banco &b, int k) {
        (k == 0 ? receber : pagar) = grade(b, k == 0 ? QStringLiteral("receber") : QStringLiteral("pagar"),
            { nucleo::ChaveGrade::texto(QStringLiteral("pagamento"), formas) }, nucleo::Arredondamento::Centavos);
    });
    const nucleo::GradeSaldo saldos = nucleo::saldo(receber, pagar);
    for (qsizetype i = 0; i < formas.size(); ++i) {
        // Row i matches formas[i] in both grids, as they were read with that list as key.
        const nucleo::LinhaGrade &p = pagar.linhas[size_t(i)];
        const nucleo::LinhaGrade &rc = receber.linhas[size_t(i)];
        // Anything not pending counts as concluded.
        r.formas.push_back({ formas.at(i), p.pendente.soma, rc.pendente.soma, nucleo::naoPendente(p).soma,
            nucleo::naoPendente(rc).soma, saldos.linhas[size_t(i)].naoPendente().saldo });
    }
    // Each entry once, even under a name registered twice.
    r.totalDespesasPendentes = pagar.totais.pendente.soma;
    r.totalReceitasPendentes = receber.totais.pendente.soma;
    // Counts unreadable amounts of every status, pending or not, so the window can tell how many
    // entries its sums lack.
    r.ilegiveis = pagar.totais.total().ilegiveis + receber.totais.total().ilegiveis;
    return r;
}

// ---- bank movements ------------------------------------------------------------------------------

std::vector<TipoColuna> tiposColunasMovimento()
{
    using T = TipoColuna;
    // One type per column in the order of ColunaMovimento; a column added there needs its type
    // here and its value in ler().
    return { T::Chave, T::Data, T::Repetido, T::Repetido, T::Repetido, T::Dinheiro, T::Repetido, T::Texto };
}

namespace {

struct ConsultaMovimento
{
    QString sql;
    QVariantList parametros;
};

// Translates the box's plural label into the stored type, such as "Retiradas" into "Retirada". The
// period and type conditions carry their own bound values, which must travel with the SQL.
ConsultaMovimento montarConsulta(const FiltroMovimento &f, const nucleo::Periodo &periodo)
{
    nucleo::Condicoes cond;
    cond.periodo(QStringLiteral("data"), periodo);

    const QString tipo = f.tipo;
    const QString *t = nullptr;
    if (tipo == QStringLiteral("Retiradas"))
        t = &TipoRetirada;
    else if (tipo == QStringLiteral("Depósitos"))
        t = &TipoDeposito;
    else if (tipo == QStringLiteral("Transferências"))
        t = &TipoTransferencia;
    if (t)
        cond.nomes(QStringLiteral("tipo"), { *t });
    // ler() reads these columns by number, id 0 to info 7; a change of order here must be followed
    // there.
    return { QStringLiteral("SELECT id, data, tipo, origem, destino, valor, estatus, info FROM movimento")
            + cond.where(),
        cond.parametros };
}

// Desconhecida marks a type text not yet classified in ler()'s cache; classificar() never returns
// it.
enum class Classe : qint8 { Desconhecida = -1, Deposito, Retirada, Transferencia };

// Compares folded texts, so "RETIRADA" is a withdrawal too; whatever is neither a deposit nor a
// withdrawal becomes a transfer.
Classe classificar(const QString &tipo)
{
    static const QString deposito = qdb::dobrar(TipoDeposito);
    static const QString retirada = qdb::dobrar(TipoRetirada);
    const QString k = qdb::dobrar(tipo);
    if (k == deposito)
        return Classe::Deposito;
    if (k == retirada)
        return Classe::Retirada;
    return Classe::Transferencia;
}

// The order is that of the placeholders in both the INSERT and the UPDATE; the three must change
// together.
QVariantList valores(const Movimento &m)
{
    return { m.estatus, m.origem, m.destino, fmt::dataBanco(m.data), m.tipo, m.info, m.valor.paraDouble() };
}

} // namespace

void LojaMovimentos::ler(const FiltroMovimento &filtro, const nucleo::Periodo &periodo, LinhasTipadas &l,
    TotaisMovimento &t, const std::function<void(int)> &aCadaBloco, const std::function<void()> &enquantoEspera) const
{
    const ConsultaMovimento q = montarConsulta(filtro, periodo);
    l.redefinir(tiposColunasMovimento());
    // Reserves for the whole table, an upper bound, since the number of rows the filter lets
    // through isn't known yet.
    l.reservar(m_banco.linhasNoMaximo(QStringLiteral("movimento")));
    t = {};
    // The callback's own l and t hide the outer ones, and it must write only to those, because
    // slices may be read by several threads. The class cache is local for the same reason: its ids
    // belong to that slice's text table.
    qdb::lerEmFatias<TotaisMovimento>(
        m_banco, QStringLiteral("movimento"), q.sql, q.parametros, l, t,
        [](qdb::Consulta &c, LinhasTipadas &l, TotaisMovimento &t, const std::function<void(int)> &bloco) {
            // The class of each distinct type text, by its id in the column's table.
            std::vector<Classe> classes;
            int n = 0;
            while (c.proxima()) {
                const std::optional<Dinheiro> valor = c.dinheiro(5);
                l.chave(MId, c.inteiro(0));
                l.dataArmazenada(MData, c.textoUtf8(1));
                l.repetido(MTipo, c.textoUtf8(2));
                l.repetido(MOrigem, c.textoUtf8(3));
                l.repetido(MDestino, c.textoUtf8(4));
                l.dinheiro(MValor, valor);
                l.repetido(MEstatus, c.textoUtf8(6));
                l.texto(MInfo, c.textoUtf8(7));
                l.fecharLinha(c.inteiro(0));
                // The row was just closed, so it is the last one and its type id can be read back.
                const quint32 id = l.id(l.linhas() - 1, MTipo);
                // Grows the cache to fit the id: id 3 with two entries makes it four long, the new
                // ones unclassified. Each distinct text is then folded once, not once per row.
                if (id >= classes.size())
                    classes.resize(id + 1, Classe::Desconhecida);
                if (classes[id] == Classe::Desconhecida)
                    classes[id] = classificar(l.tabela(MTipo).texto(id));
                // An unreadable amount shows as an empty cell and adds zero, yet its row still
                // counts in the number of entries.
                const Dinheiro v = valor.value_or(Dinheiro());
                switch (classes[id]) {
                case Classe::Deposito:
                    t.depositos += v;
                    ++t.nDepositos;
                    break;
                case Classe::Retirada:
                    t.retiradas += v;
                    ++t.nRetiradas;
                    break;
                default:
                    t.transferencias += v;
                    ++t.nTransferencias;
                    break;
                }
                // Reports at 8192, 16384 and so on; a last, shorter block gets no call.
                if (++n % TamanhoBloco == 0)
                    bloco(n);
            }
        },
        // A period's rows come through the date index, in date order.
        aCadaBloco, periodo.todoTempo(), enquantoEspera);
}

// Ignores m.id, as the database assigns the new one; ultimoId() must be asked before any other
// insert on this connection.
qint64 LojaMovimentos::adicionar(const Movimento &m)
{
    m_banco.executar(
        QStringLiteral(
            "INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        valores(m));
    return m_banco.ultimoId();
}

bool LojaMovimentos::alterar(const Movimento &m)
{
    QVariantList v = valores(m);
    // The id goes last, as the eighth value, to match the WHERE placeholder.
    v << m.id;
    return m_banco.executar(
               QStringLiteral("UPDATE movimento SET estatus = ?, origem = ?, destino = ?, data = ?, tipo = ?, "
                              "info = ?, valor = ? WHERE id = ?"),
               v)
        > 0;
}

int LojaMovimentos::remover(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return 0;
    // If a delete throws, confirmar() is never reached and none of the removals is committed.
    qdb::Transacao tr(m_banco);
    int n = 0;
    // An id already gone, or repeated in the list, adds nothing to the count.
    for (qint64 id : ids)
        n += m_banco.executar(QStringLiteral("DELETE FROM movimento WHERE id = ?"), { id });
    tr.confirmar();
    return n;
}

QString textoTotaisMovimento(const TotaisMovimento &t)
{
    return QStringLiteral("Depósitos: ") + fmt::valor(t.depositos) + QStringLiteral(" (")
        + QString::number(t.nDepositos) + QStringLiteral(" cad.) - Retiradas: ") + fmt::valor(t.retiradas)
        + QStringLiteral(" (") + QString::number(t.nRetiradas) + QStringLiteral(" cad.) - Transferência: ")
        + fmt::valor(t.transferencias) + QStringLiteral(" (") + QString::number(t.nTransferencias)
        + QStringLiteral(" cad.)");
}

} // namespace bancario
