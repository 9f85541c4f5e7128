#include "ledger/filtrocontas.h"
#include "ledger/camada.h"

#include "platform/db.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace livro {

const TextosContas &textosContas(TipoConta tipo)
{
    static const TextosContas pagar{
        QStringLiteral("Controle de Despesas"),
        QStringLiteral("lstpagar"),
        QStringLiteral("lblpagarest"),
        QStringLiteral("cbofornecedor"),
        QStringLiteral(" Fornecedor:"),
        QStringLiteral(" Centro de custo:"),
        QStringLiteral("Selecione o fornecedor que deseja visualizar"),
        QStringLiteral("Selecione o centro de custo que deseja visualizar"),
        QStringLiteral("Todos os fornecedores"),
        QStringLiteral("Todos os centros de custos"),
        QStringLiteral("Fornecedor"),
        QStringLiteral("fornecedor"),
        QStringLiteral("FiltroP"),
        QStringLiteral("MostrarP"),
        QStringLiteral("Fornecedor"),
        QStringLiteral("CentroCusto"),
        QStringLiteral("PagamentoP"),
        QStringLiteral("BaseP"),
        QStringLiteral("OrdemP"),
        QStringLiteral("OrganizarP"),
        QStringLiteral("Nova despesa"),
        QStringLiteral("Multiplas despesas"),
        QStringLiteral("Carregando contas a pagar"),
        {{QStringLiteral("data de cadastro"), 2},
         {QStringLiteral("centro de custo"), 3},
         {QStringLiteral("pagamento"), 5},
         {QStringLiteral("forma de pagamento"), 5},
         {QStringLiteral("documento"), 6},
         {QStringLiteral("fornecedor"), 7},
         {QStringLiteral("data de vencimento"), 8},
         {QStringLiteral("valor"), 9},
         {QStringLiteral("estatus"), 10}},
    };
    static const TextosContas receber{
        QStringLiteral("Controle de Receitas"),
        QStringLiteral("lstreceber"),
        QStringLiteral("lbreceberest"),
        QStringLiteral("cbocliente"),
        QStringLiteral("Cliente:"),
        QStringLiteral(" Centro de lucro:"),
        QStringLiteral("Selecione o cliente que deseja visualizar"),
        QStringLiteral("Selecione o centro de lucro que deseja visualizar"),
        QStringLiteral("Todos os clientes"),
        QStringLiteral("Todos os centros de lucros"),
        QStringLiteral("Cliente"),
        QStringLiteral("cliente"),
        QStringLiteral("FiltroR"),
        QStringLiteral("MostrarR"),
        QStringLiteral("Cliente"),
        QStringLiteral("Lucros"),
        QStringLiteral("PagamentoR"),
        QStringLiteral("BaseR"),
        QStringLiteral("OrdemR"),
        QStringLiteral("OrganizarR"),
        QStringLiteral("Nova receita"),
        QStringLiteral("Multiplas receitas"),
        QStringLiteral("Carregando contas a receber"),
        {{QStringLiteral("data de cadastro"), 2},
         {QStringLiteral("centro de lucro"), 3},
         {QStringLiteral("forma de pagamento"), 5},
         {QStringLiteral("documento"), 6},
         {QStringLiteral("cliente"), 7},
         {QStringLiteral("data de vencimento"), 8},
         {QStringLiteral("valor"), 9},
         {QStringLiteral("estatus"), 10}},
    };
    return tipo == TipoConta::Pagar ? pagar : receber;
}

QStringList itensPeriodo()
{
    return {TodosOsDados,
            QStringLiteral("Apenas do dia"),
            QStringLiteral("Ultimos 7 dias"),
            QStringLiteral("Ultimos 15 dias"),
            QStringLiteral("Ultimos 30 dias"),
            QStringLiteral("Ultimos 45 dias"),
            QStringLiteral("Ultimos 60 dias"),
            QStringLiteral("Apenas deste mês"),
            QStringLiteral("Apenas deste ano"),
            QStringLiteral("1º Semestre do ano"),
            QStringLiteral("2º Semestre do ano")};
}

QStringList itensEstatus()
{
    return {PendentesEConcluidos, QStringLiteral("Pendentes"), QStringLiteral("Concluídos")};
}

QStringList itensBase()
{
    return {DataCad, QStringLiteral("Vencimento")};
}

namespace {

const QString Escape = QStringLiteral(" LIKE ? ESCAPE '\\'");

// The columns the list shows, in a fixed order that lerLinhasContas reads by index.
QString colunasLista(TipoConta tipo)
{
    return QStringLiteral("código, data, descricao, subcentro, pagamento, documento, %1, vencimento, moeda, valor, "
                          "estatus, informacoes")
        .arg(tracos(tipo).contraparte);
}

} // namespace

ConsultaContas montarConsultaContas(TipoConta tipo, const FiltroContas &f, const QDate &hoje)
{
    const TracosConta &tr = tracos(tipo);
    const TextosContas &tx = textosContas(tipo);
    QStringList cond;
    QVariantList ps;

    // The base column comes from a fixed pair, never from the box's text.
    const QString base =
        f.base.toLower() == QStringLiteral("vencimento") ? QStringLiteral("vencimento") : QStringLiteral("data");
    auto entre = [&](const QDate &de, const QDate &ate) {
        cond << base + QStringLiteral(" BETWEEN ? AND ?");
        ps << fmt::dataBanco(de) << fmt::dataBanco(ate);
    };
    const QString periodo = f.periodo.toLower();
    const int ano = hoje.year();
    static const std::pair<const char *, int> ultimos[] = {{"ultimos 7 dias", 7},
                                                           {"ultimos 15 dias", 15},
                                                           {"ultimos 30 dias", 30},
                                                           {"ultimos 45 dias", 45},
                                                           {"ultimos 60 dias", 60}};
    bool feito = false;
    for (const auto &[texto, dias] : ultimos)
        if (periodo == QLatin1String(texto)) {
            entre(hoje.addDays(-dias), hoje);
            feito = true;
        }
    if (feito) {
    } else if (periodo == QStringLiteral("apenas do dia")) {
        cond << base + QStringLiteral(" = ?");
        ps << fmt::dataBanco(hoje);
    } else if (periodo == QStringLiteral("apenas deste mês")) {
        cond << QStringLiteral("substr(%1, 1, 7) = ?").arg(base);
        ps << hoje.toString(QStringLiteral("yyyy/MM"));
    } else if (periodo == QStringLiteral("apenas deste ano")) {
        if (tipo == TipoConta::Pagar) {
            cond << QStringLiteral("substr(%1, 1, 4) = ?").arg(base);
            ps << QString::number(ano);
        } else {
            // Receivables take the year followed by "/" anywhere in the date text.
            cond << QStringLiteral("instr(%1, ?) > 0").arg(base);
            ps << QString::number(ano) + u'/';
        }
    } else if (periodo == QStringLiteral("1º semestre do ano")) {
        entre(QDate(ano, 1, 1), QDate(ano, 6, 30));
    } else if (periodo == QStringLiteral("2º semestre do ano")) {
        entre(QDate(ano, 7, 1), QDate(ano, 12, 31));
    }
    // "todos os dados" and any text not in the list: every date.

    const QString estatus = f.estatus.toLower();
    if (estatus != PendentesEConcluidos.toLower()) {
        cond << QStringLiteral("estatus LIKE ?");
        ps << (estatus == QStringLiteral("pendentes") ? QStringLiteral("Pendente") : QStringLiteral("Concluído"));
    }
    auto nome = [&](const QString &coluna, const QString &texto, std::initializer_list<QString> todos) {
        const QString baixo = texto.toLower();
        for (const QString &t : todos)
            if (baixo == t.toLower())
                return;
        cond << coluna + Escape;
        ps << qdb::padraoLiteral(texto);
    };
    nome(QStringLiteral("pagamento"), f.pagamento, {TodasAsFormas});
    nome(tr.contraparte, f.contraparte.isNull() ? tx.todosContraparte : f.contraparte, {tx.todosContraparte});
    nome(QStringLiteral("descricao"), f.centro.isNull() ? tx.todosCentro : f.centro, {tx.todosCentro});
    // Before the companies are filled the box still shows "Todos os dados".
    nome(QStringLiteral("empresa"), f.empresa, {TodasAsEmpresas, TodosOsDados});

    QString sql = QStringLiteral("SELECT ") + colunasLista(tipo) + QStringLiteral(" FROM ") + tr.tabela;
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    if (tipo == TipoConta::Receber)
        sql += QStringLiteral(" ORDER BY vencimento DESC");
    return {sql, ps};
}

QString textoTotais(TipoConta tipo, const TotaisContas &t)
{
    const bool pagar = tipo == TipoConta::Pagar;
    return QString::number(t.quantidade)
           + (pagar ? QStringLiteral(" cadastros  -  Total de despesas: ")
                    : QStringLiteral(" cadastrados  -  Total de lucros: "))
           + fmt::valor(t.total) + QStringLiteral("  -  ") + tracos(tipo).totalConcluido + QStringLiteral(": ")
           + fmt::valor(t.concluido) + QStringLiteral("  -  Total pendente: ") + fmt::valor(t.pendente);
}

QString textoTotaisVazio(TipoConta tipo)
{
    if (tipo == TipoConta::Pagar)
        return QStringLiteral("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0");
    return QStringLiteral("0 cadastro  -  Total de lucros: 00,00  -  Total recebido: 00,00  -  Total pendente: 00,00");
}

QString dataLista(const QString &s)
{
    // The stored form is turned around without parsing: this runs for every row of big lists.
    if (s.size() == 10 && s.at(4) == u'/' && s.at(7) == u'/') {
        const QChar *p = s.constData();
        bool digitos = true;
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            digitos = digitos && p[i].isDigit();
        auto n = [p](int i, int k) {
            int v = 0;
            for (; k > 0; --k, ++i)
                v = v * 10 + (p[i].unicode() - u'0');
            return v;
        };
        if (digitos && QDate::isValid(n(0, 4), n(5, 2), n(8, 2))) {
            const QChar r[10] = {p[8], p[9], u'/', p[5], p[6], u'/', p[0], p[1], p[2], p[3]};
            return QString(r, 10);
        }
    }
    return fmt::dataDoBanco(s);
}

std::optional<Dinheiro> valorArmazenado(const QVariant &v)
{
    std::optional<Dinheiro> d;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (std::llabs(v.toLongLong()) > 100'000'000'000'000LL)
            return std::nullopt;
        d = Dinheiro::deDecimos(v.toLongLong() * 10000);
        break;
    case QMetaType::Double: {
        const double x = v.toDouble();
        if (!std::isfinite(x) || std::fabs(x) > 1e14)
            return std::nullopt;
        // Rounded to cents: the totals add what the list shows.
        return Dinheiro::deDecimos(qint64(std::llround(x * 100.0)) * 100);
    }
    case QMetaType::QString:
        d = Dinheiro::ler(v.toString());
        break;
    default:
        return std::nullopt;
    }
    if (!d)
        return std::nullopt;
    const qint64 m = d->dezMilesimos();
    const qint64 centavos = (m >= 0 ? m + 50 : m - 50) / 100;
    return Dinheiro::deDecimos(centavos * 100);
}

namespace {

// Repeated texts of a column (names, statuses, dates) become one shared string, so a big list
// holds a few thousand strings instead of a million. Columns of unique texts stop growing the table.
class Repetidos {
public:
    using Conversao = QString (*)(QByteArrayView);
    explicit Repetidos(Conversao conversao) : m_conversao(conversao) {}

    QString operator()(QByteArrayView bruto)
    {
        const std::string_view chave(bruto.data(), size_t(bruto.size()));
        if (auto it = m_tabela.find(chave); it != m_tabela.end())
            return it->second;
        QString texto = m_conversao(bruto);
        if (m_tabela.size() < Limite)
            m_tabela.emplace(std::string(chave), texto);
        return texto;
    }

private:
    static constexpr size_t Limite = 4096;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_tabela;
    Conversao m_conversao;
};

QString textoDe(QByteArrayView b)
{
    return QString::fromUtf8(b);
}

QString dataDe(QByteArrayView b)
{
    return dataLista(QString::fromUtf8(b));
}

// moeda + " " + the amount as "##,##0.00", written in one go (fmt::valor's output, one allocation).
QString celulaValor(const QString &moeda, Dinheiro d)
{
    qint64 m = d.dezMilesimos();
    const bool negativo = m < 0;
    const qint64 centavos = ((negativo ? -m : m) + 50) / 100;
    char16_t buf[40];
    int p = 40;
    qint64 v = centavos;
    buf[--p] = char16_t(u'0' + v % 10);
    v /= 10;
    buf[--p] = char16_t(u'0' + v % 10);
    v /= 10;
    buf[--p] = u',';
    int grupo = 0;
    do {
        if (grupo == 3) {
            buf[--p] = u'.';
            grupo = 0;
        }
        buf[--p] = char16_t(u'0' + v % 10);
        v /= 10;
        ++grupo;
    } while (v > 0);
    if (negativo && centavos != 0)
        buf[--p] = u'-';
    QString r;
    r.reserve(moeda.size() + 1 + (40 - p));
    r.append(moeda).append(u' ').append(QStringView(buf + p, 40 - p));
    return r;
}

} // namespace

std::vector<LinhaLista> lerLinhasContas(qdb::Consulta &c, TotaisContas &t, const std::function<void(qint64)> &passo,
                                        qint64 previstas)
{
    std::vector<LinhaLista> linhas;
    linhas.reserve(size_t(std::clamp<qint64>(previstas, 0, 10'000'000)));
    const QString pendente = QStringLiteral("Pendente");
    Repetidos data(dataDe), vencimento(dataDe), descricao(textoDe), subcentro(textoDe), pagamento(textoDe),
        documento(textoDe), contraparte(textoDe), moeda(textoDe), estatus(textoDe), informacoes(textoDe);
    qint64 i = 0;
    while (c.proxima()) {
        ++i;
        if (passo)
            passo(i);
        LinhaLista l;
        const qint64 codigo = c.inteiro(0);
        const QString st = estatus(c.textoUtf8(10));
        QString valor;
        const std::optional<Dinheiro> d = valorArmazenado(c.valor(9));
        if (d) {
            valor = celulaValor(moeda(c.textoUtf8(8)), *d);
            t.total += *d;
            (st == pendente ? t.pendente : t.concluido) += *d;
        }
        l.celulas.reserve(11);
        l.celulas << QString::number(codigo) << data(c.textoUtf8(1)) << descricao(c.textoUtf8(2))
                  << subcentro(c.textoUtf8(3)) << pagamento(c.textoUtf8(4)) << documento(c.textoUtf8(5))
                  << contraparte(c.textoUtf8(6)) << vencimento(c.textoUtf8(7)) << valor << st
                  << informacoes(c.textoUtf8(11));
        l.dado = codigo;
        linhas.push_back(std::move(l));
    }
    t.quantidade = i;
    return linhas;
}

} // namespace livro
