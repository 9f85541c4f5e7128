#include "accounts/lojabancaria.h"

#include <QHash>
#include <cstring>

using namespace plataforma;

namespace bancario {

const QString TipoDeposito = QStringLiteral("Depósito");
const QString TipoRetirada = QStringLiteral("Retirada");
const QString TipoTransferencia = QStringLiteral("Transferência entre contas");

namespace {

const QString Concluido = QStringLiteral("concluído");
const QString Pendente = QStringLiteral("pendente");

// Sums of the amounts grouped by some text columns. Amounts in ten-thousandths (unrounded) or in
// cents (each amount rounded first, as the lists show it).
enum class Precisao { DezMilesimos, Centavos };

struct Grupo
{
    std::vector<QString> chaves;
    SomaDinheiro soma;
};

void somarUnidades(SomaDinheiro &soma, qint64 unidades, Precisao p)
{
    if (p == Precisao::DezMilesimos) {
        soma += Dinheiro::deDezMilesimos(unidades);
        return;
    }
    soma.acrescentar(Dinheiro::deDezMilesimos(unidades), 100); // cents to ten-thousandths
}

QString expressaoValor(Precisao p)
{
    return p == Precisao::DezMilesimos ? QStringLiteral("CAST(ROUND(valor * 10000) AS INTEGER)")
                                       : QStringLiteral("CAST(ROUND(valor * 100) AS INTEGER)");
}

bool estouro(const qdb::Erro &e)
{
    return e.descricao().contains(QStringLiteral("integer overflow"), Qt::CaseInsensitive);
}

// One SUM … GROUP BY. A group whose sum passes what SQLite adds in 64 bits is added here instead,
// row by row, in 128 bits.
std::vector<Grupo> somarPorGrupo(qdb::Banco &banco, const QString &tabela, const QStringList &colunas, Precisao p)
{
    const QString lista = colunas.join(QStringLiteral(", "));
    const int n = int(colunas.size());
    std::vector<Grupo> grupos;
    try {
        qdb::Consulta c = banco.consulta(
            QStringLiteral("SELECT %1, SUM(%2) FROM %3 GROUP BY %1").arg(lista, expressaoValor(p), tabela));
        while (c.proxima()) {
            Grupo g;
            g.chaves.reserve(size_t(n));
            for (int i = 0; i < n; ++i)
                g.chaves.push_back(c.texto(i));
            if (!c.nulo(n))
                somarUnidades(g.soma, c.inteiro(n), p);
            grupos.push_back(std::move(g));
        }
        return grupos;
    } catch (const qdb::Erro &e) {
        if (!estouro(e))
            throw;
    }
    grupos.clear();
    QHash<QStringList, size_t> indice;
    qdb::Consulta c = banco.consulta(QStringLiteral("SELECT %1, %2 FROM %3").arg(lista, expressaoValor(p), tabela));
    while (c.proxima()) {
        QStringList chaves;
        for (int i = 0; i < n; ++i)
            chaves << c.texto(i);
        auto it = indice.constFind(chaves);
        size_t k;
        if (it == indice.constEnd()) {
            k = grupos.size();
            indice.insert(chaves, k);
            grupos.push_back(Grupo { std::vector<QString>(chaves.begin(), chaves.end()), {} });
        } else {
            k = *it;
        }
        if (!c.nulo(n))
            somarUnidades(grupos[k].soma, c.inteiro(n), p);
    }
    return grupos;
}

// The payment methods by their folded name; several only in files that hold names differing in
// letter case outside ASCII.
QHash<QString, std::vector<size_t>> indicePorNome(const QStringList &nomes)
{
    QHash<QString, std::vector<size_t>> r;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        r[qdb::dobrar(nomes.at(i))].push_back(size_t(i));
    return r;
}

template <class F> void paraCada(const QHash<QString, std::vector<size_t>> &indice, const QString &nome, F &&f)
{
    auto it = indice.constFind(qdb::dobrar(nome));
    if (it != indice.constEnd())
        for (size_t i : *it)
            f(i);
}

} // namespace

SomaDinheiro ResumoForma::saldo() const
{
    SomaDinheiro s = receitasConcluidas;
    s -= despesasConcluidas;
    return s;
}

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
    for (const QString &n : formas)
        r.push_back({ n, {} });
    if (r.empty())
        return r;
    const auto indice = indicePorNome(formas);
    const QStringList porForma { QStringLiteral("pagamento"), QStringLiteral("estatus") };

    auto mover = [&](const QString &nome, const SomaDinheiro &soma, bool entra) {
        paraCada(indice, nome, [&](size_t i) {
            if (entra)
                r[i].saldo += soma;
            else
                r[i].saldo -= soma;
        });
    };
    for (const bool receber : { false, true })
        for (const Grupo &g : somarPorGrupo(m_banco, receber ? QStringLiteral("receber") : QStringLiteral("pagar"),
                 porForma, Precisao::DezMilesimos))
            if (qdb::dobrar(g.chaves[1]) == Concluido)
                mover(g.chaves[0], g.soma, receber);

    static const QString deposito = qdb::dobrar(TipoDeposito);
    static const QString retirada = qdb::dobrar(TipoRetirada);
    static const QString transferencia = qdb::dobrar(TipoTransferencia);
    for (const Grupo &g : somarPorGrupo(m_banco, QStringLiteral("movimento"),
             { QStringLiteral("origem"), QStringLiteral("destino"), QStringLiteral("tipo"), QStringLiteral("estatus") },
             Precisao::DezMilesimos)) {
        if (qdb::dobrar(g.chaves[3]) != Concluido)
            continue;
        const QString tipo = qdb::dobrar(g.chaves[2]);
        if (tipo == deposito) {
            mover(g.chaves[0], g.soma, true);
        } else if (tipo == retirada) {
            mover(g.chaves[0], g.soma, false);
        } else if (tipo == transferencia) {
            mover(g.chaves[0], g.soma, false);
            mover(g.chaves[1], g.soma, true);
        }
    }
    return r;
}

ResumoFormas LojaPagamentos::resumo() const
{
    ResumoFormas r;
    const QStringList formas = nomes();
    for (const QString &n : formas)
        r.formas.push_back(ResumoForma { n, {}, {}, {}, {} });
    if (r.formas.empty())
        return r;
    const auto indice = indicePorNome(formas);
    const QStringList porForma { QStringLiteral("pagamento"), QStringLiteral("estatus") };
    for (const bool receber : { false, true }) {
        for (const Grupo &g : somarPorGrupo(m_banco, receber ? QStringLiteral("receber") : QStringLiteral("pagar"),
                 porForma, Precisao::Centavos)) {
            const bool pendente = qdb::dobrar(g.chaves[1]) == Pendente;
            paraCada(indice, g.chaves[0], [&](size_t i) {
                ResumoForma &f = r.formas[i];
                if (receber)
                    (pendente ? f.receitasPendentes : f.receitasConcluidas) += g.soma;
                else
                    (pendente ? f.despesasPendentes : f.despesasConcluidas) += g.soma;
            });
        }
    }
    for (const ResumoForma &f : r.formas) {
        r.totalDespesasPendentes += f.despesasPendentes;
        r.totalReceitasPendentes += f.receitasPendentes;
    }
    return r;
}

// ---- bank movements ------------------------------------------------------------------------------

std::vector<TipoColuna> tiposColunasMovimento()
{
    using T = TipoColuna;
    return { T::Chave, T::Data, T::Repetido, T::Repetido, T::Repetido, T::Dinheiro, T::Repetido, T::Texto };
}

namespace {

struct ConsultaMovimento
{
    QString sql;
    QVariantList parametros;
};

// Dates are stored "yyyy/mm/dd": a year or a month is every text that starts with its prefix,
// "yyyy/" up to (not including) "yyyy0" ('0' follows '/').
void comPrefixo(QStringList &cond, QVariantList &ps, const QString &prefixo)
{
    QString fim = prefixo;
    fim.back() = u'0';
    cond << QStringLiteral("data >= ? AND data < ?");
    ps << prefixo << fim;
}

ConsultaMovimento montarConsulta(const FiltroMovimento &f, const QDate &hoje)
{
    QStringList cond;
    QVariantList ps;
    const QString periodo = f.periodo.toLower();
    if (periodo == QStringLiteral("apenas do dia")) {
        cond << QStringLiteral("data = ?");
        ps << fmt::dataBanco(hoje);
    } else if (periodo == QStringLiteral("ultimos 7 dias") || periodo == QStringLiteral("ultimos 15 dias")) {
        cond << QStringLiteral("data BETWEEN ? AND ?");
        ps << fmt::dataBanco(hoje.addDays(periodo.contains(QStringLiteral("15")) ? -15 : -7)) << fmt::dataBanco(hoje);
    } else if (periodo == QStringLiteral("apenas deste mês")) {
        comPrefixo(cond, ps, hoje.toString(QStringLiteral("yyyy/MM/")));
    } else if (periodo == QStringLiteral("apenas deste ano")) {
        comPrefixo(cond, ps, hoje.toString(QStringLiteral("yyyy/")));
    }
    // "todos os dados" and any other text: every date.

    const QString tipo = f.tipo;
    const QString *t = nullptr;
    if (tipo == QStringLiteral("Retiradas"))
        t = &TipoRetirada;
    else if (tipo == QStringLiteral("Depósitos"))
        t = &TipoDeposito;
    else if (tipo == QStringLiteral("Transferências"))
        t = &TipoTransferencia;
    if (t) {
        cond << QStringLiteral("tipo") + qdb::ComoPadrao;
        ps << qdb::padraoLiteral(*t);
    }
    QString sql = QStringLiteral("SELECT id, data, tipo, origem, destino, valor, estatus, info FROM movimento");
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    return { sql, ps };
}

enum class Classe : qint8 { Desconhecida = -1, Deposito, Retirada, Transferencia };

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

QVariantList valores(const Movimento &m)
{
    return { m.estatus, m.origem, m.destino, fmt::dataBanco(m.data), m.tipo, m.info, m.valor.paraDouble() };
}

} // namespace

void LojaMovimentos::ler(const FiltroMovimento &filtro, const QDate &hoje, LinhasTipadas &l, TotaisMovimento &t,
    const std::function<void(int)> &aCadaBloco) const
{
    const ConsultaMovimento q = montarConsulta(filtro, hoje);
    l.redefinir(tiposColunasMovimento());
    t = {};
    qdb::Consulta c = m_banco.consulta(q.sql, q.parametros);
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
        const quint32 id = l.id(n, MTipo);
        if (id >= classes.size())
            classes.resize(id + 1, Classe::Desconhecida);
        if (classes[id] == Classe::Desconhecida)
            classes[id] = classificar(l.tabela(MTipo).texto(id));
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
        ++n;
        if (aCadaBloco && n % TamanhoBloco == 0)
            aCadaBloco(n);
    }
}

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
    qdb::Transacao tr(m_banco);
    int n = 0;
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
