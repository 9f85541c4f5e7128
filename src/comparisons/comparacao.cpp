/*
 * Reads the figures of one or two periods of a ledger and words them. Reading and wording are
 * separate: lerPeriodo and comparar return lines of figures, and resumo and resultado make texts
 * from such lines without touching the database. The table of measures drives both texts, so they
 * list the same six figures in the same order. Plain text and HTML are built side by side in one
 * loop.
 */
#include "comparisons/comparacao.h"

#include "core/diferencas.h"
#include "platform/db.h"
#include "platform/formats.h"

using namespace plataforma;
using namespace nucleo;

namespace comparacoes {

namespace {

// The same break at which escreverCaixa and imprimirCaixa cut a text into lines.
const QString CrLf = QStringLiteral("\r\n");

// The filter both periods share: the ledger, its date column, "pendente" in any letter case.
PedidoGrade pedido(TipoConta tipo, BaseComparacao base)
{
    PedidoGrade p;
    p.tabela = tracos(tipo).tabela;
    p.colunaData = colunaDe(base);
    p.regra = RegraEstatus::SemCaixa;
    p.arredondamento = Arredondamento::Exato;
    return p;
}

QString contagem(qint64 n)
{
    return QString::number(n);
}

QString quantia(const SomaDinheiro &s)
{
    return fmt::valor(s);
}

// The six measures in the order of the texts: each its label's middle part and its figure.
struct Medida
{
    const char *rotulo; // "Total de %1 cadastradas: "
    bool contagem;
    QString (*figura)(const LinhaGrade &);
};

// The order here is the order of the lines in both texts. The flag marks counts, which get the
// word " cadastros" in the difference. A figure function takes any line, so it serves the two
// periods and their difference alike.
const Medida Medidas[] = {
    { "Total de %1 cadastradas: ", true, [](const LinhaGrade &l) { return contagem(l.total().quantidade); } },
    { "Valor total de %1: ", false, [](const LinhaGrade &l) { return quantia(l.total().soma); } },
    { "Total de %1 pendentes: ", true, [](const LinhaGrade &l) { return contagem(l.pendente.quantidade); } },
    { "Valor total de %1 pendentes: ", false, [](const LinhaGrade &l) { return quantia(l.pendente.soma); } },
    { "Total de %1 concluídas: ", true, [](const LinhaGrade &l) { return contagem(l.concluido.quantidade); } },
    { "Valor total de %1 concluídas: ", false, [](const LinhaGrade &l) { return quantia(l.concluido.soma); } },
};

QString rotulo(const Medida &m, TipoConta tipo)
{
    // The labels are plain char strings with accented letters, as in "concluídas", hence the
    // reading as UTF-8.
    return QString::fromUtf8(m.rotulo).arg(tracos(tipo).palavraPlural);
}

} // namespace

const QStringList &mesesDasListas()
{
    static const QStringList meses = { QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("julho"),
        QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
        QStringLiteral("Dezembro") };
    return meses;
}

QString colunaDe(BaseComparacao base)
{
    return base == BaseComparacao::Cadastro ? QStringLiteral("data") : QStringLiteral("vencimento");
}

LinhaGrade lerPeriodo(qdb::Banco &banco, TipoConta tipo, BaseComparacao base, const Periodo &periodo)
{
    PedidoGrade p = pedido(tipo, base);
    p.periodo = periodo;
    return lerGrade(banco, p).totais;
}

Comparacao comparar(
    qdb::Banco &banco, TipoConta tipo, BaseComparacao base, const Periodo &primeiro, const Periodo &segundo)
{
    PedidoGrade p = pedido(tipo, base);
    // The periods go in as a key and not as p.periodo, so one read returns a line for each. Their
    // order fixes the index tested below: 0 is the first, 1 the second.
    p.chaves = { ChaveGrade::porPeriodos({ primeiro, segundo }, p.colunaData) };
    const Grade g = lerGrade(banco, p);
    Comparacao c;
    for (const LinhaGrade &l : g.linhas) {
        // A line without keys gets -1 and matches neither period. A period for which no line comes
        // back keeps its default LinhaGrade.
        const int k = l.chaves.empty() ? -1 : l.chaves[0].periodo;
        if (k == 0)
            c.primeiro = l;
        else if (k == 1)
            c.segundo = l;
    }
    // The keys only served to tell the lines apart. Without them both are bare figures, like the
    // totals lerPeriodo returns.
    c.primeiro.chaves.clear();
    c.segundo.chaves.clear();
    // The order decides the sign, the second less the first: 10 entries and then 12 give 2, while
    // 12 and then 10 give -2.
    c.diferenca = diferenca(c.primeiro, c.segundo);
    return c;
}

TextoDuplo resumo(TipoConta tipo, const LinhaGrade &periodo)
{
    TextoDuplo t;
    bool primeira = true;
    for (const Medida &m : Medidas) {
        const QString linha = rotulo(m, tipo) + m.figura(periodo);
        // The break goes before each line but the first, so neither text ends in blank lines.
        if (!primeira) {
            t.texto += CrLf + CrLf;
            t.html += QStringLiteral("<br><br>");
        }
        t.texto += linha;
        t.html += linha;
        primeira = false;
    }
    return t;
}

TextoDuplo resultado(TipoConta tipo, Escala escala, const QString &rotulo1, const QString &rotulo2, const Comparacao &c)
{
    const QString de = escala == Escala::Ano ? QStringLiteral("ano de ") : QStringLiteral("mês de ");
    // Closes the bracket around the first figure and leads to the second period's name.
    const QString entre = escala == Escala::Ano ? QStringLiteral(") - ano de: ") : QStringLiteral(") - mês de: ");
    TextoDuplo t;
    bool primeiro = true;
    for (const Medida &m : Medidas) {
        // Builds the first line of a block for given names, because it is needed twice: with the
        // names as shown for the plain text, and with escaped ones for the HTML. For months
        // "Março/2024" with 5 entries and "Abril/2024" with 3, the payables' first block reads
        // "Total de despesas cadastradas: mês de Março/2024 (5) - mês de: Abril/2024 (3)", then
        // "Diferença de -2 cadastros".
        const auto linha1De = [&](const QString &r1, const QString &r2) {
            return rotulo(m, tipo) + de + r1 + QStringLiteral(" (") + m.figura(c.primeiro) + entre + r2
                + QStringLiteral(" (") + m.figura(c.segundo) + QStringLiteral(")");
        };
        const QString linha1 = linha1De(rotulo1, rotulo2);
        // Has no period names in it, so the same line serves both texts unescaped.
        const QString linha2 = QStringLiteral("Diferença de ") + m.figura(c.diferenca)
            + (m.contagem ? QStringLiteral(" cadastros") : QString());
        if (!primeiro) {
            t.texto += CrLf + CrLf;
            // The month's HTML keeps the blocks on lines of their own, as its file shows them.
            t.html += escala == Escala::Mes ? CrLf + CrLf + QStringLiteral("<br><br>") : QStringLiteral("<br><br>");
        }
        t.texto += linha1 + CrLf + linha2;
        // The HTML text goes into the file as it stands: the names of the periods are escaped here.
        t.html += linha1De(rotulo1.toHtmlEscaped(), rotulo2.toHtmlEscaped()) + QStringLiteral("<br>") + linha2;
        primeiro = false;
    }
    return t;
}

} // namespace comparacoes
