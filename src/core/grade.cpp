#include "core/grade.h"
#include "core/indices.h"
#include "platform/leituraordenada.h"
#include "platform/leituraparalela.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

using namespace plataforma;

namespace nucleo {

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

bool fixa(const ChaveGrade &k)
{
    return k.tipo == TipoChave::Periodo || (k.tipo == TipoChave::Texto && !k.nomes.isEmpty());
}

bool comEstatus(const FiltroGrade &p)
{
    return p.regra != RegraEstatus::Ignorada;
}

// The status equal to the text without regard to case, as qdb::dobrar compares it; "" for NULL.
QString igualSemCaixa(const QString &coluna)
{
    return QStringLiteral("coalesce(") + coluna + QStringLiteral(", '')") + qdb::ComoPadrao;
}

// The condition under which the rule puts a status in the class, as classeDe tells it.
void condicaoClasse(Condicoes &c, const FiltroGrade &f)
{
    const QString &col = f.colunaEstatus;
    static const QString pendente = QStringLiteral("pendente");
    static const QString concluido = QStringLiteral("concluído");
    const ClasseEstatus k = *f.classe;
    switch (f.regra) {
    case RegraEstatus::Exata:
        if (k == ClasseEstatus::Outro)
            break;
        // Compared byte for byte: "pendente" or "Pendente " is not pending.
        c.acrescentar(col + (k == ClasseEstatus::Pendente ? QStringLiteral(" = ?") : QStringLiteral(" IS NOT ?")),
            { QStringLiteral("Pendente") });
        return;
    case RegraEstatus::SemCaixa:
        if (k == ClasseEstatus::Outro)
            break;
        c.acrescentar((k == ClasseEstatus::Pendente ? QString() : QStringLiteral("NOT ")) + igualSemCaixa(col),
            { qdb::padraoLiteral(pendente) });
        return;
    case RegraEstatus::TresClasses:
        if (k == ClasseEstatus::Outro)
            c.acrescentar(
                QStringLiteral("NOT (") + igualSemCaixa(col) + QStringLiteral(" OR ") + igualSemCaixa(col) + u')',
                { qdb::padraoLiteral(pendente), qdb::padraoLiteral(concluido) });
        else
            c.acrescentar(
                igualSemCaixa(col), { qdb::padraoLiteral(k == ClasseEstatus::Pendente ? pendente : concluido) });
        return;
    case RegraEstatus::Ignorada:
        if (k == ClasseEstatus::Outro)
            return; // every entry
        break;
    }
    c.acrescentar(QStringLiteral("0")); // a class the rule leaves empty
}

// The table a read names: " FROM t", or " FROM t NOT INDEXED" for one pass over the table in the
// order the file holds it, where walking an index would fetch each row of many by its key.
QString origem(const FiltroGrade &f, bool varrer)
{
    return QStringLiteral(" FROM ") + f.tabela + (varrer ? QStringLiteral(" NOT INDEXED") : QString());
}

// Every column the read touches: the keys, the status, the amount and those of its conditions.
QStringList colunasLidas(const PedidoGrade &p)
{
    QStringList r;
    for (const ChaveGrade &k : p.chaves)
        r << k.coluna;
    if (comEstatus(p) || !p.estatusContem.isEmpty() || p.classe)
        r << p.colunaEstatus;
    r << p.colunaValor;
    if (!p.periodo.todoTempo() && !p.periodo.nenhum())
        r << p.colunaData;
    for (const auto &[coluna, nomes] : p.filtros)
        if (!nomes.isEmpty())
            r << coluna;
    return r;
}

// The columns of each index of the table that holds every one of `lidas`, in the index's order.
std::vector<QStringList> indicesQueCobrem(const PedidoGrade &p, const QStringList &lidas)
{
    std::vector<QStringList> r;
    for (const Indice &i : IndicesDoArquivo) {
        const QStringList colunas = QString::fromLatin1(i.colunas).split(u',');
        if (p.tabela == QLatin1String(i.tabela)
            && std::all_of(lidas.begin(), lidas.end(), [&](const QString &c) { return colunas.contains(c); }))
            r.push_back(colunas);
    }
    return r;
}

// The grouping in the order of a covering index of the table that holds every column read, when one
// does: its columns up to the last key (or the status), the ones between them included. The rows
// then come out of the index in order, with no sort of every row first; groups split by a column
// that is no key (a centre's sub-centres) add up into the same line when folded. Empty when no
// index serves. The index's columns whole, and how many of them the grouping takes.
std::pair<QStringList, qsizetype> indiceDoAgrupamento(const PedidoGrade &p)
{
    QStringList chaves;
    for (const ChaveGrade &k : p.chaves)
        chaves << k.coluna;
    if (comEstatus(p))
        chaves << p.colunaEstatus;
    QStringList melhor;
    qsizetype fimMelhor = 0;
    for (const QStringList &colunas : indicesQueCobrem(p, colunasLidas(p))) {
        qsizetype fim = 0;
        for (const QString &c : chaves)
            fim = std::max(fim, colunas.indexOf(c) + 1);
        if (fim > 0 && (melhor.isEmpty() || fim < fimMelhor)) {
            melhor = colunas;
            fimMelhor = fim;
        }
    }
    return { melhor, fimMelhor };
}

QStringList agrupamentoDoIndice(const PedidoGrade &p)
{
    const auto [colunas, fim] = indiceDoAgrupamento(p);
    return colunas.mid(0, fim);
}

// The grouped read (one row per group with its count and its sum) or, when a sum passes 64 bits,
// the same rows one by one.
QString montarSql(const PedidoGrade &p, bool agrupada, bool varrer, const Condicoes &w)
{
    QStringList colunas;
    for (const ChaveGrade &k : p.chaves)
        colunas << k.coluna;
    if (comEstatus(p))
        colunas << p.colunaEstatus;
    const int casas = p.arredondamento == Arredondamento::Centavos ? 2 : 4;
    const QString valor = QStringLiteral("dezmilesimos(%1, %2)").arg(p.colunaValor).arg(casas);
    QStringList lista = colunas;
    // Then the rows, and the sum and count of the amounts read: a group's as the text "<sum>
    // <count>", each amount read once; a row read one by one tells it by its amount alone.
    lista << (agrupada ? QStringLiteral("count(*)") : QStringLiteral("1"))
          << (agrupada ? QStringLiteral("somadezmilesimos(%1, %2)").arg(p.colunaValor).arg(casas) : valor);
    QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + origem(p, varrer) + w.where();
    if (agrupada && !colunas.isEmpty()) {
        QStringList grupos = varrer ? QStringList() : agrupamentoDoIndice(p);
        if (grupos.isEmpty())
            for (qsizetype i = 1; i <= colunas.size(); ++i)
                grupos << QString::number(i);
        sql += QStringLiteral(" GROUP BY ") + grupos.join(QStringLiteral(", "));
    }
    return sql;
}

// A request without keys is one line, the totals by class: the status and the amount of each
// row read, folded here by the rule the lists use (each status classified once, by its bytes).
// Grouping by the raw status sorts every row read first; the class worked out in SQL costs a CASE
// and nine filtered aggregates a row.
bool soTotais(const PedidoGrade &p)
{
    return p.chaves.empty() && comEstatus(p);
}

QString sqlTotais(const PedidoGrade &p, bool varrer, const Condicoes &w, QVariantList &parametros)
{
    parametros = w.parametros;
    const int casas = p.arredondamento == Arredondamento::Centavos ? 2 : 4;
    return QStringLiteral("SELECT %1, dezmilesimos(%2, %3)").arg(p.colunaEstatus, p.colunaValor).arg(casas)
        + origem(p, varrer) + w.where();
}

// Counts and adds the rows of a row read as they pass, by the class of their status.
class Totalizador
{
public:
    explicit Totalizador(RegraEstatus regra)
        : m_regra(regra)
    {
    }

    void linha(const qdb::Consulta &c, int estatus, int valor)
    {
        Celula &cel = celula(classe(c, estatus));
        ++cel.quantidade;
        if (!c.nulo(valor))
            cel.soma += Dinheiro::deDezMilesimos(c.inteiro(valor));
        else
            ++cel.ilegiveis;
    }

    LinhaGrade totais;

private:
    Celula &celula(ClasseEstatus k)
    {
        return k == ClasseEstatus::Pendente ? totais.pendente
            : k == ClasseEstatus::Concluido ? totais.concluido
                                            : totais.outro;
    }

    // A list holds few statuses: each is classified once, by its bytes.
    ClasseEstatus classe(const qdb::Consulta &c, int i)
    {
        if (m_regra == RegraEstatus::Ignorada)
            return ClasseEstatus::Outro;
        const QByteArrayView b = c.textoUtf8(i);
        if (m_temUltimo && b == QByteArrayView(m_ultimo))
            return m_classeUltima;
        auto it = m_classes.constFind(QByteArray::fromRawData(b.data(), b.size()));
        if (it == m_classes.constEnd())
            it = m_classes.insert(b.toByteArray(), classeDe(m_regra, QString::fromUtf8(b)));
        m_ultimo = it.key();
        m_classeUltima = *it;
        m_temUltimo = true;
        return m_classeUltima;
    }

    RegraEstatus m_regra;
    QHash<QByteArray, ClasseEstatus> m_classes;
    QByteArray m_ultimo;
    ClasseEstatus m_classeUltima = ClasseEstatus::Outro;
    bool m_temUltimo = false;
};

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

Condicoes condicoesDe(const FiltroGrade &f)
{
    Condicoes c;
    c.periodo(f.colunaData, f.periodo);
    for (const auto &[coluna, nomes] : f.filtros)
        c.nomes(coluna, nomes);
    if (!f.estatusContem.isEmpty())
        c.acrescentar(f.colunaEstatus + qdb::ComoPadrao, { qdb::padraoContem(f.estatusContem) });
    if (f.classe)
        condicaoClasse(c, f);
    return c;
}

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

namespace {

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

// The statement of a read under the conditions `w`: the statuses and amounts of a totals read, or
// the grouped read; `ps` gets its parameters.
QString sqlDaLeitura(const PedidoGrade &p, bool varrer, const Condicoes &w, QVariantList &ps)
{
    if (soTotais(p))
        return sqlTotais(p, varrer, w, ps);
    ps = w.parametros;
    return montarSql(p, true, varrer, w);
}

// The read in `fatias` slices of rowids at once, each over the table in the file's order.
Grade lerFatiada(qdb::Banco &banco, const PedidoGrade &p, const Condicoes &onde, int fatias, Dobra &dobra)
{
    const std::vector<qint64> limites = qdb::limitesDeRowid(qdb::vaoRowid(banco, p.tabela), fatias);
    Condicoes w = onde;
    w.acrescentar(QStringLiteral("rowid > ? AND rowid <= ?"));
    QVariantList ps;
    const QString sql = sqlDaLeitura(p, true, w, ps);
    return lerPartes(
        banco, p, fatias,
        [&](qdb::Banco &b, int k) {
            return b.consulta(sql, ps + QVariantList { limites[size_t(k)], limites[size_t(k) + 1] });
        },
        dobra);
}

// Runs of a covering index each connection reads, one after another, in a long grouped read over
// all time.
constexpr int FaixasPorLeitor = 3;

// A field of an index's row as SQLite orders them: NULL, numbers by their value, texts by their
// bytes (BINARY, as the ledgers' indexes hold them), blobs.
struct CampoDoIndice
{
    enum Classe { Nulo, Numero, Texto, Blob };
    Classe classe = Nulo;
    bool real = false;
    qint64 inteiro = 0;
    double numero = 0;
    QByteArray bytes;
};
using LinhaDoIndice = std::vector<CampoDoIndice>;

// An integer against a double, exactly, as SQLite compares them (not through a common type, which
// rounds one of them).
int inteiroContraReal(qint64 i, double r)
{
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const qint64 y = qint64(r);
    if (i != y)
        return i < y ? -1 : 1;
    const double s = double(i);
    return s < r ? -1 : s > r ? 1 : 0;
}

int comparar(const CampoDoIndice &a, const CampoDoIndice &b)
{
    if (a.classe != b.classe)
        return a.classe < b.classe ? -1 : 1;
    if (a.classe == CampoDoIndice::Numero) {
        if (!a.real && !b.real)
            return a.inteiro < b.inteiro ? -1 : a.inteiro > b.inteiro ? 1 : 0;
        if (a.real && b.real)
            return a.numero < b.numero ? -1 : a.numero > b.numero ? 1 : 0;
        return a.real ? -inteiroContraReal(b.inteiro, a.numero) : inteiroContraReal(a.inteiro, b.numero);
    }
    return a.classe == CampoDoIndice::Nulo ? 0 : a.bytes.compare(b.bytes);
}

// Field by field; a row that runs out first (a cut shorter than the index) comes first.
int comparar(const LinhaDoIndice &a, const LinhaDoIndice &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (const int c = comparar(a[i], b[i]); c != 0)
            return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Whether `linha` lies at or past the cut `corte`: its first fields against the cut's.
bool desdeOCorte(const LinhaDoIndice &linha, const LinhaDoIndice &corte)
{
    for (size_t i = 0; i < corte.size(); ++i)
        if (const int c = comparar(linha[i], corte[i]); c != 0)
            return c > 0;
    return true;
}

CampoDoIndice campoDoIndice(const QString &texto)
{
    CampoDoIndice c;
    c.classe = CampoDoIndice::Texto;
    c.bytes = texto.toUtf8();
    return c;
}

QVariant parametro(const CampoDoIndice &c)
{
    if (c.classe == CampoDoIndice::Numero)
        return c.real ? QVariant(c.numero) : QVariant(c.inteiro);
    return QString::fromUtf8(c.bytes);
}

// Cuts of an index's order, and the runs they make (below the first cut, between each two, from the
// last) in the order to read them: the longest first, so that no long run is left to start last
// while the other connections run out of work.
struct CortesDoIndice
{
    std::vector<LinhaDoIndice> cortes;
    std::vector<int> ordem;
};

// Cuts of the order of an index whose columns are `colunas`, for `leitores` connections taking a few
// runs each, from the index's rows found at `amostras` evenly spaced rowids: where the first column
// holds few values, a run for each (a value's rows are read fastest together), a value with many
// rows cut inside by the columns after it; else the quantiles of the rows found. A cut is a row's
// fields up to its first NULL; a row whose fields before it hold a blob, or bytes that are not
// UTF-8, gives none: a cut is bound as a number or as text, and such a field would move.
CortesDoIndice cortesDoIndice(
    qdb::Banco &banco, const QString &tabela, const QStringList &colunas, int leitores, int amostras)
{
    const qdb::VaoRowid vao = qdb::vaoRowid(banco, tabela);
    std::vector<LinhaDoIndice> vistos;
    qdb::Consulta c = banco.consulta(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                                         .arg(colunas.join(QStringLiteral(", ")), tabela),
        { qint64(0) });
    for (int i = 0; i < amostras; ++i) {
        c.reiniciar({ qint64(quint64(vao.menor) + vao.vao / quint64(amostras) * quint64(i)) });
        if (!c.proxima())
            continue;
        LinhaDoIndice l(size_t(colunas.size()));
        for (int k = 0; k < colunas.size(); ++k) {
            const qdb::Consulta::Campo f = c.campo(k);
            CampoDoIndice &d = l[size_t(k)];
            switch (f.tipo) {
            case qdb::Consulta::Campo::Tipo::Nulo:
                break;
            case qdb::Consulta::Campo::Tipo::Inteiro:
                d.classe = CampoDoIndice::Numero;
                d.inteiro = f.inteiro;
                break;
            case qdb::Consulta::Campo::Tipo::Real:
                d.classe = CampoDoIndice::Numero;
                d.real = true;
                d.numero = f.real;
                break;
            case qdb::Consulta::Campo::Tipo::Texto:
            case qdb::Consulta::Campo::Tipo::Blob:
                d.classe = f.tipo == qdb::Consulta::Campo::Tipo::Texto ? CampoDoIndice::Texto : CampoDoIndice::Blob;
                d.bytes = f.bytes.toByteArray();
                break;
            }
        }
        vistos.push_back(std::move(l));
    }
    std::sort(vistos.begin(), vistos.end(),
        [](const LinhaDoIndice &a, const LinhaDoIndice &b) { return comparar(a, b) < 0; });
    CortesDoIndice r;
    // A cut is the row's fields up to its first NULL (up to `campos` of them), after the last cut.
    const auto cortar = [&](LinhaDoIndice corte, size_t campos) {
        corte.resize(std::min(campos, corte.size()));
        const auto nulo = std::find_if(
            corte.begin(), corte.end(), [](const CampoDoIndice &f) { return f.classe == CampoDoIndice::Nulo; });
        corte.erase(nulo, corte.end());
        const bool vinculavel = std::all_of(corte.begin(), corte.end(), [](const CampoDoIndice &f) {
            return f.classe == CampoDoIndice::Numero
                || (f.classe == CampoDoIndice::Texto && QString::fromUtf8(f.bytes).toUtf8() == f.bytes);
        });
        if (!corte.empty() && vinculavel && (r.cortes.empty() || comparar(corte, r.cortes.back()) > 0))
            r.cortes.push_back(std::move(corte));
    };
    std::vector<size_t> inicios; // where each value of the first column begins among the rows found
    for (size_t i = 0; i < vistos.size(); ++i)
        if (i == 0 || comparar(vistos[i][0], vistos[i - 1][0]) != 0)
            inicios.push_back(i);
    const size_t partes = size_t(FaixasPorLeitor * leitores);
    if (inicios.size() <= partes) {
        // A run for each value; one holding more than half a connection's share of the rows found
        // is cut inside by the columns after it, in runs of about a third of that share each.
        const size_t grande = vistos.size() / size_t(2 * leitores);
        const size_t peca = std::max<size_t>(1, vistos.size() / size_t(3 * leitores));
        for (size_t g = 0; g < inicios.size(); ++g) {
            const size_t de = inicios[g], n = (g + 1 < inicios.size() ? inicios[g + 1] : vistos.size()) - de;
            if (g > 0)
                cortar(vistos[de], 1);
            if (n > grande) {
                const size_t k = (n + peca - 1) / peca;
                for (size_t i = 1; i < k; ++i)
                    cortar(vistos[de + n * i / k], vistos[de].size());
            }
        }
    } else {
        for (size_t k = 1; k < partes; ++k)
            cortar(vistos[vistos.size() * k / partes], vistos[0].size());
    }
    std::vector<int> vistosNaFaixa(r.cortes.size() + 1, 0);
    for (const LinhaDoIndice &l : vistos) {
        size_t k = 0;
        while (k < r.cortes.size() && desdeOCorte(l, r.cortes[k]))
            ++k;
        ++vistosNaFaixa[k];
    }
    // The runs of whole values first: their rows found tell their length roughly, and one told
    // short and left to the end would keep its connection long after the others; the runs cut
    // inside a value, shorter, fill in after them.
    const auto dentro = [&](size_t k) {
        return (k > 0 && r.cortes[k - 1].size() > 1) || (k < r.cortes.size() && r.cortes[k].size() > 1);
    };
    r.ordem.resize(vistosNaFaixa.size());
    std::iota(r.ordem.begin(), r.ordem.end(), 0);
    std::stable_sort(r.ordem.begin(), r.ordem.end(), [&](int a, int b) {
        if (dentro(size_t(a)) != dentro(size_t(b)))
            return !dentro(size_t(a));
        return vistosNaFaixa[size_t(a)] > vistosNaFaixa[size_t(b)];
    });
    return r;
}

// The rows of the index whose columns are `colunas` from the cut `de` (none: from the first) to
// the cut `ate` (none: to the last), whose fields before `j` are those `prefixo` fixes: as pieces
// that each fix more of the first fields and compare one more, so that each is a range of the index
// that SQLite reads without testing every row again (it tests a row value on every row). A row with
// a NULL where a piece compares lies in none of them, as with row values.
void pecasDaFaixa(const QStringList &colunas, const LinhaDoIndice *de, const LinhaDoIndice *ate, size_t j,
    const Condicoes &prefixo, std::vector<Condicoes> &pecas)
{
    const bool temDe = de && j < de->size(), temAte = ate && j < ate->size();
    const auto com = [&](Condicoes c, const char *op, const CampoDoIndice &f) {
        c.acrescentar(
            colunas[qsizetype(j)] + QLatin1String(op) + QStringLiteral(" ? COLLATE BINARY"), { parametro(f) });
        return c;
    };
    if (temDe && temAte && comparar((*de)[j], (*ate)[j]) == 0) {
        pecasDaFaixa(colunas, de, ate, j + 1, com(prefixo, " =", (*de)[j]), pecas);
        return;
    }
    if (temDe && j + 1 < de->size())
        pecasDaFaixa(colunas, de, nullptr, j + 1, com(prefixo, " =", (*de)[j]), pecas);
    Condicoes meio = prefixo;
    if (temDe)
        meio = com(meio, j + 1 < de->size() ? " >" : " >=", (*de)[j]);
    if (temAte)
        meio = com(meio, " <", (*ate)[j]);
    pecas.push_back(meio);
    if (temAte && j + 1 < ate->size())
        pecasDaFaixa(colunas, nullptr, ate, j + 1, com(prefixo, " =", (*ate)[j]), pecas);
}

// The parts of a read cut at `cortes` (ascending) into runs of the order of an index whose columns
// are `colunas`, under the conditions `w`, in the order to read them, each the conditions of its
// pieces. First the rows no run can hold: where the first column is NULL, or a later one is while
// the columns before it equal a longer cut's (SQLite compares such a row with that cut as unknown);
// then the runs below the first cut, between each two, from the last (numbers before texts, texts
// by their bytes, blobs after), in `ordem` (empty: in the index's order). Together they hold every
// row once.
std::vector<std::vector<Condicoes>> partesDasFaixas(const QStringList &colunas,
    const std::vector<LinhaDoIndice> &cortes, const std::vector<int> &ordem, const Condicoes &w)
{
    const int n = int(cortes.size()) + 1;
    Q_ASSERT(ordem.empty() || ordem.size() == size_t(n));
    QStringList nulos { colunas.front() + QStringLiteral(" IS NULL") };
    QVariantList psNulos;
    std::vector<LinhaDoIndice> ultimos(size_t(colunas.size()));
    for (const LinhaDoIndice &c : cortes)
        for (size_t j = 1; j < c.size(); ++j) {
            const LinhaDoIndice antes(c.begin(), c.begin() + qsizetype(j));
            if (!ultimos[j].empty() && comparar(ultimos[j], antes) == 0)
                continue; // the cuts are in order: those with the same first fields follow each other
            QStringList termo;
            for (size_t i = 0; i < j; ++i) {
                termo << colunas[qsizetype(i)] + QStringLiteral(" = ? COLLATE BINARY");
                psNulos << parametro(c[i]);
            }
            termo << colunas[qsizetype(j)] + QStringLiteral(" IS NULL");
            nulos << u'(' + termo.join(QStringLiteral(" AND ")) + u')';
            ultimos[j] = antes;
        }
    std::vector<std::vector<Condicoes>> partes(1, { w });
    partes.front().front().acrescentar(u'(' + nulos.join(QStringLiteral(" OR ")) + u')', psNulos);
    for (int parte = 0; parte < n; ++parte) {
        const int k = ordem.empty() ? parte : ordem[size_t(parte)];
        partes.emplace_back();
        pecasDaFaixa(colunas, k > 0 ? &cortes[size_t(k - 1)] : nullptr, k < n - 1 ? &cortes[size_t(k)] : nullptr, 0, w,
            partes.back());
    }
    return partes;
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

QString sqlDe(const PedidoGrade &p, bool varrer)
{
    QVariantList ps;
    return sqlDaLeitura(p, varrer, condicoesDe(p), ps);
}

} // namespace

std::vector<std::vector<Condicoes>> faixasDoIndice(
    qdb::Banco &banco, const QString &tabela, const QStringList &colunas, int leitores, const Condicoes &w)
{
    const CortesDoIndice c = cortesDoIndice(banco, tabela, colunas, leitores, 16 * leitores);
    if (c.cortes.empty())
        return {};
    return partesDasFaixas(colunas, c.cortes, c.ordem, w);
}

QString sqlGrade(const PedidoGrade &pedido)
{
    return sqlDe(pedido, false);
}

QString sqlGrade(qdb::Banco &banco, const PedidoGrade &pedido)
{
    return sqlDe(pedido, varrerTabela(banco, pedido));
}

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

namespace {

// The caller's columns, then the status and the amount as the filter takes it.
QString listaLinhas(const FiltroGrade &f, const QStringList &colunas)
{
    const int casas = f.arredondamento == Arredondamento::Centavos ? 2 : 4;
    QStringList lista = colunas;
    lista << (comEstatus(f) ? f.colunaEstatus : QStringLiteral("NULL"))
          << QStringLiteral("dezmilesimos(%1, %2)").arg(f.colunaValor).arg(casas);
    return lista.join(QStringLiteral(", "));
}

QString sqlLinhas(const FiltroGrade &f, const QStringList &colunas, const Condicoes &w, bool varrer)
{
    return QStringLiteral("SELECT ") + listaLinhas(f, colunas) + origem(f, varrer) + w.where();
}

LinhaGrade passar(qdb::Banco &banco, const FiltroGrade &f, int nColunas, const QString &sql,
    const QVariantList &parametros, const LeitorLinha &cada)
{
    Totalizador t(f.regra);
    qdb::Consulta c = banco.consulta(sql, parametros);
    while (c.proxima()) {
        cada(c);
        t.linha(c, nColunas, nColunas + 1);
    }
    return std::move(t.totais);
}

// The file's index on the table's amounts alone, when it has it.
std::optional<QString> indiceDosValores(qdb::Banco &banco, const FiltroGrade &f)
{
    if (f.colunaValor != QStringLiteral("valor"))
        return std::nullopt;
    for (const Indice &i : IndicesDoArquivo) {
        if (f.tabela != QLatin1String(i.tabela) || QLatin1String(i.colunas) != QLatin1String("valor"))
            continue;
        const QString nome = QString::fromLatin1(i.nome);
        const QString colunas
            = banco.escalar(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_index_info(?)"), { nome })
                  .toString();
        if (colunas == QStringLiteral("valor"))
            return nome;
    }
    return std::nullopt;
}

// The keys of the entries of the filter that may be among the `quantos` largest, as a JSON array:
// the amounts' index walked from the top, each entry looked up for the filter, until `quantos`
// numbers of the filter are read and the next number is smaller than the last of them (a number
// read to the cent or the ten-thousandth never ranks above a larger one). Texts stand above every number in the index
// and rank by what they say: each is kept. nullopt when the file lacks the index or the walk would
// pass a 32nd of the table (a filter few entries meet): one pass over the table is then cheaper.
std::optional<QByteArray> candidatosMaiores(qdb::Banco &banco, const FiltroGrade &f, const Condicoes &w, int quantos)
{
    const std::optional<QString> indice = indiceDosValores(banco, f);
    if (!indice)
        return std::nullopt;
    const qint64 limite = std::max<qint64>(1000, qint64(banco.linhasNoMaximo(f.tabela) / 32));
    const int casas = f.arredondamento == Arredondamento::Centavos ? 2 : 4;
    const QString condicao
        = w.partes.isEmpty() ? QStringLiteral("1") : u'(' + w.partes.join(QStringLiteral(") AND (")) + u')';
    qdb::Consulta c = banco.consulta(
        QStringLiteral("SELECT rowid, typeof(valor) IN ('integer', 'real'), dezmilesimos(valor, %1), %2 FROM %3 "
                       "INDEXED BY %4 ORDER BY valor DESC")
            .arg(casas)
            .arg(condicao, f.tabela, *indice),
        w.parametros);
    QByteArray chaves = "[";
    qint64 vistos = 0, contados = 0;
    std::optional<qint64> ultimo;
    while (c.proxima()) {
        if (++vistos > limite)
            return std::nullopt;
        // Any entry's number below the last counted: every one after it is no larger.
        const bool numero = c.inteiro(1) != 0 && !c.nulo(2);
        if (numero && ultimo && c.inteiro(2) < *ultimo)
            break;
        if (c.nulo(3) || c.inteiro(3) == 0)
            continue;
        if (numero && ++contados == quantos)
            ultimo = c.inteiro(2);
        if (chaves.size() > 1)
            chaves += ',';
        chaves += QByteArray::number(c.inteiro(0));
    }
    return chaves + ']';
}

// The order a period's rows have always come in, through the index of its date: the date, then the
// other columns of the program's index on it (the status and the amount), then the table's order.
std::vector<qdb::ChaveOrdem> ordemDaData(const FiltroGrade &f)
{
    QStringList colunas { f.colunaData };
    for (const Indice &i : IndicesDoArquivo) {
        const QStringList doIndice = QString::fromLatin1(i.colunas).split(u',');
        if (f.tabela == QLatin1String(i.tabela) && doIndice.first() == f.colunaData)
            colunas = doIndice;
    }
    std::vector<qdb::ChaveOrdem> ordem;
    for (const QString &c : colunas)
        ordem.push_back({ c, false });
    return ordem;
}

// How a row read goes: one statement in its order, or (many rows over a period) read in the file's
// order and sorted by the engine, in slices at once when the table is long; few: through the date's
// index.
struct PlanoLinhas
{
    Condicoes w;
    std::optional<QString> sql; // one statement
    std::vector<qdb::ChaveOrdem> ordem; // else sorted in slices by this
    // The one statement scans the table, rows in its order, its conditions bracketed: a long read
    // adds each piece's rowid bounds to them.
    bool naOrdemDaTabela = false;
};

// sqlLinhas scanning the table in its own order.
QString sqlNaOrdemDaTabela(const FiltroGrade &f, const QStringList &colunas, const Condicoes &w)
{
    return QStringLiteral("SELECT ") + listaLinhas(f, colunas) + origem(f, true)
        + (w.partes.isEmpty() ? QString() : QStringLiteral(" WHERE (") + w.partes.join(QStringLiteral(" AND ")) + u')');
}

PlanoLinhas planoLinhas(
    qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const std::optional<OrdemLinhas> &ordem)
{
    PlanoLinhas p { condicoesDe(filtro), std::nullopt, {} };
    if (!ordem && (filtro.periodo.todoTempo() || filtro.periodo.nenhum())) {
        p.sql = sqlNaOrdemDaTabela(filtro, colunas, p.w);
        p.naOrdemDaTabela = true;
        return p;
    }
    p.ordem = ordem ? std::vector<qdb::ChaveOrdem> { { ordem->coluna, ordem->decrescente } } : ordemDaData(filtro);
    if (!periodoLargo(banco, filtro)) {
        p.sql = sqlLinhas(filtro, colunas, p.w, false) + qdb::clausulaOrdem(p.ordem);
    } else if (ordem && ordem->coluna == QLatin1String("rowid") && !ordem->decrescente) {
        // The table's own order: its scan gives it, nothing to sort.
        p.sql = sqlNaOrdemDaTabela(filtro, colunas, p.w);
        p.naOrdemDaTabela = true;
    }
    return p;
}

LinhaGrade lerEmOrdem(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada,
    const std::optional<OrdemLinhas> &ordem)
{
    const PlanoLinhas p = planoLinhas(banco, filtro, colunas, ordem);
    const int n = int(colunas.size());
    if (p.sql)
        return passar(banco, filtro, n, *p.sql, p.w.parametros, cada);
    Totalizador t(filtro.regra);
    qdb::lerOrdenado(banco, filtro.tabela, listaLinhas(filtro, colunas), p.w.partes.join(QStringLiteral(" AND ")),
        p.w.parametros, p.ordem, [&](const qdb::Consulta &c) {
            cada(c);
            t.linha(c, n, n + 1);
        });
    return std::move(t.totais);
}

// A slice's writer, with the totals of the rows it writes.
class EscritorComTotais : public qdb::EscritorDeLinhas
{
public:
    EscritorComTotais(const EscritaLinhas &e, RegraEstatus regra, int colunas)
        : m_e(e)
        , m_totais(regra)
        , m_colunas(colunas)
    {
    }
    void escrever(const qdb::Consulta &c, LinhasTipadas &linhas) override
    {
        m_e.escrever(c, linhas);
        m_totais.linha(c, m_colunas, m_colunas + 1);
    }
    const LinhaGrade &totais() const { return m_totais.totais; }

private:
    const EscritaLinhas &m_e;
    Totalizador m_totais;
    int m_colunas;
};

} // namespace

LinhaGrade lerLinhas(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada)
{
    return lerEmOrdem(banco, filtro, colunas, cada, std::nullopt);
}

LinhaGrade lerLinhas(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada,
    const OrdemLinhas &ordem)
{
    return lerEmOrdem(banco, filtro, colunas, cada, ordem);
}

// The totals of a read in pieces, added as lerEmFatias adds them.
struct TotaisEmPartes
{
    LinhaGrade linha;
    TotaisEmPartes &operator+=(const TotaisEmPartes &o)
    {
        linha.somarClasses(o.linha);
        return *this;
    }
};

LinhaGrade escreverLinhas(qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas,
    const EscritaLinhas &e, const std::optional<OrdemLinhas> &ordem)
{
    const PlanoLinhas p = planoLinhas(banco, filtro, colunas, ordem);
    const int n = int(colunas.size());
    if (p.naOrdemDaTabela) {
        // In the table's order: a long table's pieces are read and written in other threads too,
        // and appended here in order as they come, so that the first rows show early.
        TotaisEmPartes totais;
        qdb::lerEmFatias<TotaisEmPartes>(
            banco, filtro.tabela, *p.sql, p.w.parametros, e.destino(), totais,
            [&](qdb::Consulta &c, LinhasTipadas &l, TotaisEmPartes &t, const std::function<void(int)> &bloco) {
                EscritorComTotais escritor(e, filtro.regra, n);
                int lidas = 0;
                while (c.proxima()) {
                    escritor.escrever(c, l);
                    // Each block is handed over as a part: a few thousand rows each, so that the
                    // parts' own upkeep stays small beside their rows.
                    if (++lidas % qdb::LinhasPorParte == 0)
                        bloco(lidas);
                }
                t.linha.somarClasses(escritor.totais());
            },
            [&](int lidas) {
                if (e.progresso)
                    e.progresso(lidas);
            },
            true, e.enquantoLe);
        return totais.linha;
    }
    if (p.sql) {
        LinhasTipadas *destino = nullptr;
        qint64 lidas = 0;
        return passar(banco, filtro, n, *p.sql, p.w.parametros, [&](const qdb::Consulta &c) {
            if (!destino)
                destino = &e.destino();
            e.escrever(c, *destino);
            if (++lidas % 1024 == 0 && e.progresso)
                e.progresso(lidas);
        });
    }
    const qdb::EscritaOrdenada o { e.tipos,
        [&]() -> std::unique_ptr<qdb::EscritorDeLinhas> {
            return std::make_unique<EscritorComTotais>(e, filtro.regra, n);
        },
        e.destino, e.progresso, e.parte, e.naOrdem };
    const auto usados = qdb::lerOrdenadoEmLinhas(banco, filtro.tabela, listaLinhas(filtro, colunas),
        p.w.partes.join(QStringLiteral(" AND ")), p.w.parametros, p.ordem, o);
    LinhaGrade totais;
    for (const auto &u : usados)
        totais.somarClasses(static_cast<const EscritorComTotais &>(*u).totais());
    return totais;
}

LinhaGrade lerMaiores(qdb::Banco &banco, const FiltroGrade &filtro, int quantos, const QStringList &colunas,
    const LeitorLinha &cada, const QString &colunaChave)
{
    if (quantos <= 0)
        return {};
    Condicoes w = condicoesDe(filtro);
    const std::optional<QByteArray> candidatos = candidatosMaiores(banco, filtro, w, quantos);
    if (candidatos) {
        // Entries the filter already chose, looked up by their keys.
        w = {};
        w.acrescentar(
            QStringLiteral("rowid IN (SELECT value FROM json_each(?))"), { QString::fromLatin1(*candidatos) });
    }
    // The amount read (its result column) orders, so a text amount ranks by what it says; an
    // unreadable one (NULL) after every amount.
    const QString sql = sqlLinhas(filtro, colunas, w, !candidatos)
        + QStringLiteral(" ORDER BY %1 DESC NULLS LAST, %2 LIMIT ?").arg(colunas.size() + 2).arg(colunaChave);
    QVariantList ps = w.parametros;
    ps << quantos;
    return passar(banco, filtro, int(colunas.size()), sql, ps, cada);
}

} // namespace nucleo
