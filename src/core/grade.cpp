#include "core/grade.h"
#include "core/grade_interno.h"
#include "platform/leituraordenada.h"
#include "platform/leituraparalela.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <map>

using namespace plataforma;

namespace nucleo {

using namespace interno;

QString textoIlegiveis(qint64 n)
{
    if (n <= 0)
        return {};
    return n == 1 ? QStringLiteral(" - 1 valor ilegível")
                  : QStringLiteral(" - ") + QString::number(n) + QStringLiteral(" valores ilegíveis");
}

Celula &Celula::operator+=(const Celula &o)
{
    quantidade += o.quantidade;
    soma += o.soma;
    ilegiveis += o.ilegiveis;
    return *this;
}

Celula &Celula::operator-=(const Celula &o)
{
    quantidade -= o.quantidade;
    soma -= o.soma;
    ilegiveis -= o.ilegiveis;
    return *this;
}

Celula LinhaGrade::total() const
{
    Celula c = pendente;
    c += concluido;
    c += outro;
    return c;
}

void LinhaGrade::somarClasses(const LinhaGrade &o)
{
    pendente += o.pendente;
    concluido += o.concluido;
    outro += o.outro;
}

ChaveGrade ChaveGrade::texto(const QString &coluna, const QStringList &nomes)
{
    return { coluna, TipoChave::Texto, nomes, {} };
}

ChaveGrade ChaveGrade::dia(const QString &coluna)
{
    return { coluna, TipoChave::Dia, {}, {} };
}

ChaveGrade ChaveGrade::mes(const QString &coluna)
{
    return { coluna, TipoChave::Mes, {}, {} };
}

ChaveGrade ChaveGrade::ano(const QString &coluna)
{
    return { coluna, TipoChave::Ano, {}, {} };
}

ChaveGrade ChaveGrade::porPeriodos(std::vector<Periodo> periodos, const QString &coluna)
{
    return { coluna, TipoChave::Periodo, {}, std::move(periodos) };
}

namespace {

// The one line of sqlTotais' rows.
Grade gradeDosTotais(qdb::Consulta &c, RegraEstatus regra)
{
    Totalizador t(regra);
    while (c.proxima())
        t.linha(c, 0, 1);
    Grade g;
    g.totais = t.totais;
    g.linhas.push_back(std::move(t.totais));
    return g;
}

// sqlTotais read in parts at once, each on a connection of its own (`consulta`: part k's statement
// there), their lines added; a part read again starts from nothing.
Grade totaisEmPartes(
    qdb::Banco &banco, int partes, RegraEstatus regra, const std::function<qdb::Consulta(qdb::Banco &, int)> &consulta)
{
    std::vector<LinhaGrade> somas(static_cast<size_t>(partes));
    qdb::lerEmPartes(banco, partes, [&](qdb::Banco &b, int k) {
        qdb::Consulta c = consulta(b, k);
        somas[size_t(k)] = gradeDosTotais(c, regra).totais;
    });
    LinhaGrade soma;
    for (const LinhaGrade &s : somas)
        soma.somarClasses(s);
    Grade g;
    g.totais = soma;
    g.linhas.push_back(std::move(soma));
    return g;
}

bool estouro(const qdb::Erro &e)
{
    return e.descricao().contains(QStringLiteral("integer overflow"), Qt::CaseInsensitive);
}

// A date exactly as the writers store it, "yyyy/mm/dd"; invalid otherwise.
QDate dataEstrita(QByteArrayView b)
{
    if (b.size() != 10 || b[4] != '/' || b[7] != '/')
        return {};
    int n[3] = { 0, 0, 0 };
    const int ini[3] = { 0, 5, 8 }, tam[3] = { 4, 2, 2 };
    for (int k = 0; k < 3; ++k)
        for (int i = ini[k]; i < ini[k] + tam[k]; ++i) {
            if (b[i] < '0' || b[i] > '9')
                return {};
            n[k] = n[k] * 10 + (b[i] - '0');
        }
    return QDate(n[0], n[1], n[2]);
}

// A row of a read kept after its statement moved on, read back as the statement reads it: a slice's
// grouped rows, folded when every slice is in.
class FilaGuardada
{
public:
    explicit FilaGuardada(const qdb::Consulta &c)
    {
        for (int i = 0; i < c.colunas(); ++i) {
            // The kind first: it is unreliable once the field was converted.
            const bool nulo = c.nulo(i);
            const qint64 inteiro = c.inteiro(i);
            m_campos.push_back({ nulo, inteiro, c.textoUtf8(i).toByteArray() });
        }
    }
    bool nulo(int i) const { return m_campos[size_t(i)].nulo; }
    qint64 inteiro(int i) const { return m_campos[size_t(i)].inteiro; }
    QByteArrayView textoUtf8(int i) const { return m_campos[size_t(i)].bytes; }
    QString texto(int i) const { return QString::fromUtf8(m_campos[size_t(i)].bytes); }

private:
    struct Campo
    {
        bool nulo;
        qint64 inteiro;
        QByteArray bytes;
    };
    std::vector<Campo> m_campos;
};

// Folds the rows of the read into the lines.
class Dobra
{
public:
    explicit Dobra(const PedidoGrade &p)
        : m_p(p)
        , m_chaves(p.chaves.size())
    {
        for (size_t i = 0; i < p.chaves.size(); ++i) {
            const ChaveGrade &k = p.chaves[i];
            Chave &c = m_chaves[i];
            if (k.tipo == TipoChave::Texto)
                for (qsizetype n = 0; n < k.nomes.size(); ++n)
                    c.porNome.insert(qdb::dobrar(k.nomes.at(n)), int(n));
            for (const Periodo &per : k.periodos)
                c.limites.push_back({ per.todoTempo(), per.nenhum(), fmt::dataBanco(per.de).toUtf8(),
                    fmt::dataBanco(per.ate).toUtf8() });
        }
        m_todasFixas = std::all_of(p.chaves.begin(), p.chaves.end(), fixa);
        if (m_todasFixas)
            criarTodas();
    }

    // A row of the read: the current one of a statement, or one kept from it (FilaGuardada).
    template <class Fila> void linha(const Fila &c)
    {
        const int nk = int(m_chaves.size());
        for (int i = 0; i < nk; ++i) {
            valores(i, c, m_indices[size_t(i)]);
            if (m_indices[size_t(i)].empty())
                return; // in no line
        }
        const int col = nk + (comEstatus(m_p) ? 1 : 0);
        Celula cel;
        cel.quantidade = c.inteiro(col);
        qint64 lidos = 0;
        if (m_agrupada) {
            const QByteArrayView somaLidos = c.textoUtf8(col + 1);
            const qsizetype espaco = somaLidos.indexOf(' ');
            if (espaco > 0)
                cel.soma += Dinheiro::deDezMilesimos(somaLidos.first(espaco).toLongLong());
            lidos = somaLidos.sliced(espaco + 1).toLongLong();
        } else if (!c.nulo(col + 1)) {
            cel.soma += Dinheiro::deDezMilesimos(c.inteiro(col + 1));
            lidos = 1;
        }
        cel.ilegiveis = cel.quantidade - lidos;
        const int classe = comEstatus(m_p) ? classificar(c.texto(nk)) : 2;
        acrescentar(m_grade.totais, classe, cel);
        std::vector<int> combinacao(size_t(nk), 0);
        percorrer(
            0, combinacao, [&](const std::vector<int> &k) { acrescentar(m_grade.linhas[lugar(k)], classe, cel); });
    }

    Grade terminar()
    {
        if (!m_todasFixas) {
            // Lines made as found: in key order (fixed keys by their place, texts, then dates).
            std::vector<std::pair<std::vector<int>, size_t>> ordem(m_lugares.begin(), m_lugares.end());
            std::sort(
                ordem.begin(), ordem.end(), [this](const auto &a, const auto &b) { return antes(a.first, b.first); });
            std::vector<LinhaGrade> linhas;
            linhas.reserve(ordem.size());
            for (const auto &o : ordem)
                linhas.push_back(std::move(m_grade.linhas[o.second]));
            m_grade.linhas = std::move(linhas);
        }
        m_grade.totais.chaves.clear();
        return std::move(m_grade);
    }

    // Starts again, for the same rows read one by one.
    void esvaziar()
    {
        m_agrupada = false;
        m_grade = {};
        m_lugares.clear();
        for (Chave &c : m_chaves) {
            c.achados.clear();
            c.porTexto.clear();
            c.porDia.clear();
        }
        if (m_todasFixas)
            criarTodas();
    }

private:
    struct Limite
    {
        bool todos, nenhum;
        QByteArray de, ate;
    };
    struct Chave
    {
        QMultiHash<QString, int> porNome; // folded name → place
        std::vector<Limite> limites;
        std::vector<ValorChave> achados; // lines made as found
        QHash<QString, std::vector<int>> porTexto; // raw text → places
        QHash<qint64, int> porDia; // julian day of the key → place
    };

    template <class Fila> void valores(int i, const Fila &c, std::vector<int> &r)
    {
        r.clear();
        const ChaveGrade &k = m_p.chaves[size_t(i)];
        Chave &ch = m_chaves[size_t(i)];
        switch (k.tipo) {
        case TipoChave::Texto: {
            const QString t = c.texto(i);
            auto it = ch.porTexto.constFind(t);
            if (it == ch.porTexto.constEnd()) {
                std::vector<int> lugares;
                if (k.nomes.isEmpty()) {
                    lugares.push_back(int(ch.achados.size()));
                    ch.achados.push_back({ t, {}, -1 });
                } else {
                    for (int n : ch.porNome.values(qdb::dobrar(t)))
                        lugares.push_back(n);
                    std::sort(lugares.begin(), lugares.end());
                }
                it = ch.porTexto.insert(t, lugares);
            }
            r = *it;
            return;
        }
        case TipoChave::Periodo: {
            const QByteArrayView b = c.textoUtf8(i);
            for (size_t n = 0; n < ch.limites.size(); ++n) {
                const Limite &l = ch.limites[n];
                if (l.todos || (!l.nenhum && !c.nulo(i) && b >= l.de && b <= l.ate))
                    r.push_back(int(n));
            }
            return;
        }
        default:
            break;
        }
        QDate d = dataEstrita(c.textoUtf8(i));
        if (!d.isValid())
            return;
        if (k.tipo == TipoChave::Mes)
            d = QDate(d.year(), d.month(), 1);
        else if (k.tipo == TipoChave::Ano)
            d = QDate(d.year(), 1, 1);
        auto it = ch.porDia.constFind(d.toJulianDay());
        if (it == ch.porDia.constEnd()) {
            it = ch.porDia.insert(d.toJulianDay(), int(ch.achados.size()));
            ch.achados.push_back({ {}, d, -1 });
        }
        r.push_back(*it);
    }

    int classificar(const QString &estatus)
    {
        auto it = m_classes.constFind(estatus);
        if (it != m_classes.constEnd())
            return *it;
        const int classe = int(classeDe(m_p.regra, estatus));
        m_classes.insert(estatus, classe);
        return classe;
    }

    static void acrescentar(LinhaGrade &l, int classe, const Celula &c)
    {
        (classe == 0 ? l.pendente : classe == 1 ? l.concluido : l.outro) += c;
    }

    template <class F> void percorrer(size_t i, std::vector<int> &k, F &&f)
    {
        if (i == m_chaves.size()) {
            f(k);
            return;
        }
        for (int v : m_indices[i]) {
            k[i] = v;
            percorrer(i + 1, k, f);
        }
    }

    ValorChave valorDe(size_t i, int v) const
    {
        const ChaveGrade &k = m_p.chaves[i];
        if (k.tipo == TipoChave::Periodo)
            return { {}, {}, v };
        if (k.tipo == TipoChave::Texto && !k.nomes.isEmpty())
            return { k.nomes.at(v), {}, -1 };
        return m_chaves[i].achados[size_t(v)];
    }

    size_t lugar(const std::vector<int> &k)
    {
        auto it = m_lugares.find(k);
        if (it != m_lugares.end())
            return it->second;
        LinhaGrade l;
        for (size_t i = 0; i < k.size(); ++i)
            l.chaves.push_back(valorDe(i, k[i]));
        m_grade.linhas.push_back(std::move(l));
        return m_lugares.emplace(k, m_grade.linhas.size() - 1).first->second;
    }

    // Every line of keys with fixed lines, in order, the empty ones too.
    void criarTodas()
    {
        std::vector<int> k(m_chaves.size(), 0);
        auto tamanho = [this](size_t i) {
            const ChaveGrade &c = m_p.chaves[i];
            return c.tipo == TipoChave::Periodo ? int(c.periodos.size()) : int(c.nomes.size());
        };
        std::function<void(size_t)> criar = [&](size_t i) {
            if (i == k.size()) {
                lugar(k);
                return;
            }
            for (int v = 0; v < tamanho(i); ++v) {
                k[i] = v;
                criar(i + 1);
            }
        };
        criar(0);
    }

    bool antes(const std::vector<int> &a, const std::vector<int> &b) const
    {
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i])
                continue;
            if (fixa(m_p.chaves[i]))
                return a[i] < b[i];
            const ValorChave &x = m_chaves[i].achados[size_t(a[i])];
            const ValorChave &y = m_chaves[i].achados[size_t(b[i])];
            if (m_p.chaves[i].tipo == TipoChave::Texto)
                return x.texto < y.texto;
            return x.data < y.data;
        }
        return false;
    }

    const PedidoGrade &m_p;
    std::vector<Chave> m_chaves;
    std::vector<std::vector<int>> m_indices = std::vector<std::vector<int>>(m_p.chaves.size());
    std::map<std::vector<int>, size_t> m_lugares;
    QHash<QString, int> m_classes;
    bool m_todasFixas = false;
    bool m_agrupada = true; // rows are groups, each with "<sum> <count>"
    Grade m_grade;
};

} // namespace

ClasseEstatus classeDe(RegraEstatus regra, const QString &estatus)
{
    static const QString pendente = QStringLiteral("pendente");
    static const QString concluido = qdb::dobrar(QStringLiteral("concluído"));
    switch (regra) {
    case RegraEstatus::Exata:
        return estatus == QStringLiteral("Pendente") ? ClasseEstatus::Pendente : ClasseEstatus::Concluido;
    case RegraEstatus::SemCaixa:
        return qdb::dobrar(estatus) == pendente ? ClasseEstatus::Pendente : ClasseEstatus::Concluido;
    case RegraEstatus::TresClasses: {
        const QString d = qdb::dobrar(estatus);
        return d == pendente ? ClasseEstatus::Pendente
            : d == concluido ? ClasseEstatus::Concluido
                             : ClasseEstatus::Outro;
    }
    case RegraEstatus::Ignorada:
        break;
    }
    return ClasseEstatus::Outro;
}

namespace interno {

// Whether the period selects a good share of the table, counted through its date index and never
// past that bound: at least a 32nd of its rows, or all time. Through an index, each of those rows is
// then looked up in the table for the columns the index lacks, in the file's random order; past a
// 32nd of the rows those lookups cost more than one pass over the whole table in its own order
// (1.2 s against 0.09 s for five years of 100,000 payables and one centre).
bool periodoLargo(qdb::Banco &banco, const FiltroGrade &f)
{
    if (f.periodo.nenhum())
        return false;
    const qint64 limite = qint64(banco.linhasNoMaximo(f.tabela) / 32);
    if (limite < 1000)
        return false; // a small table reads quickly either way
    if (f.periodo.todoTempo())
        return true;
    const CondicaoSql c = condicaoPeriodo(f.colunaData, f.periodo);
    const qint64 n
        = banco
              .escalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT ?)").arg(f.tabela, c.sql),
                  c.parametros + QVariantList { limite })
              .toLongLong();
    return n >= limite;
}

// Whether a grouped read of a long period goes in one pass over the table: not when a covering
// index holds every column it reads (the registration date's, for the periods alone), nor over all
// time, where the keys' covering index, if any, serves the grouping.
bool varrerTabela(qdb::Banco &banco, const PedidoGrade &p)
{
    if (p.periodo.todoTempo() || (!p.chaves.empty() && !agrupamentoDoIndice(p).isEmpty()))
        return false;
    const bool soIndiceData = p.colunaData == QStringLiteral("data") && p.filtros.empty()
        && p.colunaEstatus == QStringLiteral("estatus") && p.colunaValor == QStringLiteral("valor")
        && std::none_of(
            p.chaves.begin(), p.chaves.end(), [&](const ChaveGrade &k) { return k.coluna != p.colunaData; });
    return !soIndiceData && periodoLargo(banco, p);
}

// Whether an index of the table holds every column the read touches: over all time the engine

} // namespace interno

namespace {

// reads that index alone (a small part of the table's pages), in the grouping's order where it
// gives it.
bool indiceCobre(const PedidoGrade &p)
{
    return !indicesQueCobrem(p, colunasLidas(p)).empty();
}

// How many slices of rowids a read is cut into, each read at once on a connection of its own: as
// many as fatiasDeLeitura when it goes through every row of a long table (one pass over it, or all
// time where no index holds the columns read: names are never looked up through an index), else
// one.
int fatiasDaGrade(qdb::Banco &banco, const PedidoGrade &p, bool varrer)
{
    const bool todas = varrer || (p.periodo.todoTempo() && !indiceCobre(p));
    if (!todas || banco.linhasNoMaximo(p.tabela) < qdb::LinhasParaDividir)
        return 1;
    return qdb::fatiasDeLeitura();
}

// The read in `partes` parts at once, each on a connection of its own (`consulta`: part k's
// statement there), or on `fios` connections taking the next part left as they end one; their rows
// are folded here when all are in, so a part read again after a failure counts once.
Grade lerPartes(qdb::Banco &banco, const PedidoGrade &p, int partes,
    const std::function<qdb::Consulta(qdb::Banco &, int)> &consulta, Dobra &dobra, int fios = 0)
{
    if (soTotais(p))
        return totaisEmPartes(banco, partes, p.regra, consulta);
    std::vector<std::vector<FilaGuardada>> filas(static_cast<size_t>(partes));
    qdb::lerEmPartes(
        banco, partes,
        [&](qdb::Banco &b, int k) {
            std::vector<FilaGuardada> &minhas = filas[size_t(k)];
            minhas.clear();
            qdb::Consulta c = consulta(b, k);
            while (c.proxima())
                minhas.emplace_back(c);
        },
        {}, fios);
    for (const std::vector<FilaGuardada> &f : filas)
        for (const FilaGuardada &l : f)
            dobra.linha(l);
    return dobra.terminar();
}

// The read in `fatias` slices of rowids at once, each over the table in the file's order.
Grade lerFatiada(qdb::Banco &banco, const PedidoGrade &p, const Condicoes &onde, int fatias, Dobra &dobra)
{
    const std::vector<qint64> limites = qdb::limitesDeRowid(qdb::vaoRowid(banco, p.tabela), fatias);
    return lerPartes(
        banco, p, fatias,
        [&](qdb::Banco &b, int k) {
            const qdb::FaixaDeRowid faixa = qdb::faixaDeRowid(limites, size_t(k));
            Condicoes w = onde;
            if (!faixa.condicao.isEmpty())
                w.acrescentar(faixa.condicao, faixa.parametros);
            QVariantList ps;
            const QString sql = sqlDaLeitura(p, true, w, ps);
            return b.consulta(sql, ps);
        },
        dobra);
}

// The read in `partes` (partesDasFaixas) through the index they cut, at once on as many connections
// as fatiasDeLeitura, each taking the next part left and reading it as one statement, the union of
// its pieces; a group split among them adds up into one line when folded.
Grade lerEmFaixas(
    qdb::Banco &banco, const PedidoGrade &p, const std::vector<std::vector<Condicoes>> &partes, Dobra &dobra)
{
    return lerPartes(
        banco, p, int(partes.size()),
        [&](qdb::Banco &b, int parte) {
            QStringList sqls;
            QVariantList todos;
            for (const Condicoes &c : partes[size_t(parte)]) {
                QVariantList ps;
                sqls << sqlDaLeitura(p, false, c, ps);
                todos << ps;
            }
            return b.consulta(sqls.join(QStringLiteral(" UNION ALL ")), todos);
        },
        dobra, qdb::fatiasDeLeitura());
}

// A long grouped read over all time that walks a covering index of its keys on one thread, read in
// runs of that index's order instead (faixasDoIndice): a few runs a connection, so that a run longer
// than the rows sampled told keeps one connection at work while the others read the rest. Nothing
// when the read is short or the rows sampled give no cut.
std::optional<Grade> lerEmFaixasDaChave(qdb::Banco &banco, const PedidoGrade &p, const Condicoes &w, Dobra &dobra)
{
    const int leitores = qdb::fatiasDeLeitura();
    if (leitores < 2 || p.chaves.empty() || !p.periodo.todoTempo() || banco.emTransacao()
        || banco.linhasNoMaximo(p.tabela) < qdb::LinhasParaDividir)
        return std::nullopt;
    const QStringList indice = indiceDoAgrupamento(p).first;
    if (indice.isEmpty())
        return std::nullopt;
    const std::vector<std::vector<Condicoes>> partes = faixasDoIndice(banco, p.tabela, indice, leitores, w);
    if (partes.empty())
        return std::nullopt;
    return lerEmFaixas(banco, p, partes, dobra);
}

// A long totals read of the registration date alone (all time, or a long period) read in spans of
// the date through the date's covering index, cut evenly between the first and the last date (the
// period's, or the first and last stored as the writers store dates: older forms fall in the end
// spans). Nothing when the read is short, has names to match or no readable span of dates.
std::optional<Grade> lerTotaisEmFaixas(qdb::Banco &banco, const PedidoGrade &p, const Condicoes &w, Dobra &dobra)
{
    const int partes = qdb::fatiasDeLeitura();
    // An index led by the date that holds every column read: each span is a range of it.
    const std::vector<QStringList> indices = indicesQueCobrem(p, colunasLidas(p) << p.colunaData);
    const bool indice
        = std::any_of(indices.begin(), indices.end(), [&](const QStringList &c) { return c.front() == p.colunaData; });
    if (partes < 2 || !indice || !p.filtros.empty() || p.colunaData != QStringLiteral("data") || banco.emTransacao()
        || banco.linhasNoMaximo(p.tabela) < qdb::LinhasParaDividir)
        return std::nullopt;
    QDate de = p.periodo.de, ate = p.periodo.ate;
    if (p.periodo.todoTempo()) {
        const auto ponta = [&](const char *ordem) {
            return QDate::fromString(
                banco
                    .escalar(QStringLiteral("SELECT data FROM %1 WHERE data >= '2000/' AND data < '2151/' AND "
                                            "substr(data, 5, 1) = '/' ORDER BY data %2 LIMIT 1")
                                 .arg(p.tabela, QLatin1String(ordem)))
                    .toString(),
                QStringLiteral("yyyy/MM/dd"));
        };
        de = ponta("ASC");
        ate = ponta("DESC");
    } else if (!periodoLargo(banco, p)) {
        return std::nullopt;
    }
    if (!de.isValid() || !ate.isValid() || de.daysTo(ate) < partes)
        return std::nullopt;
    std::vector<LinhaDoIndice> cortes;
    for (int k = 1; k < partes; ++k)
        cortes.push_back({ campoDoIndice(fmt::dataBanco(de.addDays(de.daysTo(ate) * k / partes))) });
    return lerEmFaixas(banco, p, partesDasFaixas({ p.colunaData }, cortes, {}, w), dobra);
}

} // namespace

Grade lerGrade(qdb::Banco &banco, const PedidoGrade &pedido)
{
    const PedidoGrade &p = pedido;
    const bool varrer = varrerTabela(banco, p);
    const Condicoes w = condicoesDe(p);
    Dobra dobra(p);
    try {
        if (const int fatias = fatiasDaGrade(banco, p, varrer); fatias > 1)
            return lerFatiada(banco, p, w, fatias, dobra);
        if (soTotais(p)) {
            if (!varrer)
                if (std::optional<Grade> g = lerTotaisEmFaixas(banco, p, w, dobra))
                    return std::move(*g);
            QVariantList todos;
            qdb::Consulta c = banco.consulta(sqlTotais(p, varrer, w, todos), todos);
            return gradeDosTotais(c, p.regra);
        }
        if (!varrer)
            if (std::optional<Grade> g = lerEmFaixasDaChave(banco, p, w, dobra))
                return std::move(*g);
        qdb::Consulta c = banco.consulta(montarSql(p, true, varrer, w), w.parametros);
        while (c.proxima())
            dobra.linha(c);
        return dobra.terminar();
    } catch (const qdb::Erro &e) {
        if (!estouro(e))
            throw;
    }
    // A group whose sum passes what SQLite adds in 64 bits: the same rows one by one, added here
    // in 128 bits.
    dobra.esvaziar();
    qdb::Consulta c = banco.consulta(montarSql(p, false, varrer, w), w.parametros);
    while (c.proxima())
        dobra.linha(c);
    return dobra.terminar();
}

} // namespace nucleo
