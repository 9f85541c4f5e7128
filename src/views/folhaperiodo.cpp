/*
 * Builds the entry columns, the printed page and the totals text that the period windows have in
 * common. The page is made from the cells' text in the list, found through the column numbers in
 * FolhaPeriodo, so it shows what the list shows and reads no entry again. Its totals arrive as
 * finished text in the same structure. The three totals functions take their amounts from somas(),
 * so they split a LinhaGrade into total, concluded and pending in the same way.
 */
#include "views/folhaperiodo.h"

#include "core/diferencas.h"
#include "core/frmcarregando.h"
#include "output/impressao.h"
#include "platform/formats.h"
#include "platform/listview.h"

using namespace plataforma;
using namespace nucleo;

namespace visoes {

// The order of the calls is the order of the columns, counted from 0: Data is 0, Documento 3,
// Valor 6 and the additional information 8. A ColunasFolha for a list built here has to carry
// these numbers, so moving or inserting a column means changing them too.
ColunasDe<ContaLida> ColunasDaConta(TipoConta t, const QString &tituloForma, MoedaNoValor moeda)
{
    const TracosConta &tr = tracos(t);
    ColunasDe<ContaLida> c;
    c.data(QStringLiteral("Data"), 1340, &ContaLida::data)
        .repetido(tr.nomeCentro, 2890, &ContaLida::centro)
        .repetido(tituloForma, 2540, &ContaLida::pagamento)
        .texto(QStringLiteral("Documento"), 1840, &ContaLida::documento)
        .repetido(tr.tituloContraparte, 2340, &ContaLida::contraparte)
        .data(QStringLiteral("Venc."), 1340, &ContaLida::vencimento);
    // Both branches add exactly one column, so the ones after it keep their numbers with or
    // without the currency.
    if (moeda == MoedaNoValor::Sim)
        c.dinheiro(QStringLiteral("Valor"), 1239, &ContaLida::valor, &ContaLida::moeda);
    else
        c.dinheiro(QStringLiteral("Valor"), 1239, &ContaLida::valor);
    c.repetido(QStringLiteral("Estatus"), 1340, &ContaLida::estatus)
        .texto(QStringLiteral("Informações Adicionais"), 2940, &ContaLida::informacoes);
    return c;
}

// Runs in a fixed order: start the job, set the titles, print the header and the entries, then the
// statistics, the footer and the end of the job. The list must not be null, and a job that doesn't
// start leaves it untouched.
void ImprimirFolha(const FolhaPeriodo &f, ListaRelatorio *lista)
{
    saida::ImpressaoLista trabalho(lista);
    saida::Impressora &p = trabalho.Printer();
    if (!trabalho.iniciar())
        return;
    p.FontName(QStringLiteral("Arial"));
    const double limite = std::round(p.ScaleHeight() - 1000);
    trabalho.NumeroPagina = 0;
    trabalho.TituloImpressao = f.titulo;
    trabalho.SubtituloImpressao = f.subtitulo;
    // Shared by the first page and each page begun in the loop, so all of them carry the header of
    // the same ledger.
    const auto cabecalho = [&] {
        if (f.despesas)
            trabalho.ImprimirCabecalhoDespesas();
        else
            trabalho.ImprimirCabecalhoReceitas();
    };
    const int n = lista->numeroLinhas();
    {
        // The progress object lives only in this block and is gone before the statistics are
        // printed.
        Carregando carregando;
        carregando.definirMaximo(n, 0);
        cabecalho();
        const ColunasFolha &c = f.colunas;
        const auto valor = [&](int linha, int coluna) { return lista->texto(linha, coluna).trimmed(); };
        // A printer failure ends the loop early; the closing steps still run, and terminar() gives
        // the result.
        for (int i = 0; i < n && !p.falhou(); ++i) {
            carregando.passo(i + 1);
            p.FontSize(11);
            using Celula = saida::Impressora::Celula;
            const std::vector<Celula> linhas[] = {
                { { 0, valor(i, c.data) }, { 13, valor(i, c.centro) }, { 68, valor(i, c.documento) },
                    { 83, valor(i, c.contraparte) } },
                { { 0, QStringLiteral("Vencimento: ") + valor(i, c.vencimento) },
                    { 30, QStringLiteral("Valor: ") + valor(i, c.valor) }, { 68, f.rotuloForma + valor(i, c.forma) } },
                { { 0, QStringLiteral("Estatus: ") + valor(i, c.estatus) },
                    { 30, QStringLiteral("Informações Adicionais: ") + valor(i, c.informacoes) } },
            };
            // The entry is measured before it is printed, so it isn't split between pages: one
            // text line for the blank Print() that closes it, plus its three rows. With a
            // ScaleHeight of 15000, an entry of height 800 at 13900 is still above the limit of
            // 14000, but would end at 14700, past 14550, and so goes to a new page.
            double altura = p.TextHeight();
            for (const auto &linha : linhas)
                altura += p.AlturaColunas(linha);
            // A new page at the page limit, or before an entry whose lines would run into the
            // page line.
            if (p.CurrentY >= limite || p.CurrentY + altura > p.ScaleHeight() - 450) {
                p.NewPage();
                cabecalho();
                // Set again because the header has just been printed and the entry was measured at
                // size 11.
                p.FontSize(11);
            }
            for (const auto &linha : linhas)
                p.PrintColunas(linha);
            p.Print();
        }
    }
    trabalho.VerificarQuebraPagina();
    const QString regua(f.regua, u'_');
    // The totals may hold line breaks, two lines from totaisMovimento() and three from
    // totaisResumo(), so each text is split and every part starts at the left edge.
    for (const QString &l : { QStringLiteral("Estatísticas"), regua, QString(), f.totais, regua }) {
        for (const QString &parte : l.split(u'\n')) {
            p.Tab(0);
            p.Print(parte);
        }
    }
    trabalho.ImprimirRodape();
    if (!trabalho.terminar())
        return;
    // An empty list has no last row, and n - 1 would be -1. With 12 rows, row 11 is selected.
    if (n > 0) {
        lista->limparSelecao();
        lista->selecionar(n - 1);
    }
}

namespace {

struct Somas
{
    qint64 n = 0;
    SomaDinheiro total, concluido, pendente;
};

// The count and the total come from g.total(); the concluded amount is what naoPendente() leaves,
// not the pending amount subtracted here.
Somas somas(const LinhaGrade &g)
{
    return { g.total().quantidade, g.total().soma, naoPendente(g).soma, g.pendente.soma };
}

} // namespace

QString totaisMovimento(TipoConta t, const LinhaGrade &g)
{
    const bool pagar = t == TipoConta::Pagar;
    const QString total = pagar ? QStringLiteral("Total de despesas: ") : QStringLiteral("Total de receitas: ");
    const QString concluido = pagar ? QStringLiteral("  -  Total pago: ") : QStringLiteral("  -  Total recebido: ");
    const Somas s = somas(g);
    // Without entries the zeros are written as a bare "0", not through fmt::valor, and the text
    // has no line break.
    if (s.n == 0)
        return QStringLiteral("0 cadastros  -  ") + total + QStringLiteral("0") + concluido + QStringLiteral("0")
            + QStringLiteral("  -  Total pendente: 0");
    return QStringLiteral("Total de cadastros: ") + QString::number(s.n) + QStringLiteral(" cadastros \n") + total
        + fmt::valor(s.total) + concluido + fmt::valor(s.concluido) + QStringLiteral("  -  Total pendente: ")
        + fmt::valor(s.pendente) + textoIlegiveis(g.total().ilegiveis);
}

// Has no separate case for an empty line: a count of 0 goes through the same formatting, and the
// text stays on one line.
QString totaisMes(TipoConta t, const LinhaGrade &g)
{
    const bool pagar = t == TipoConta::Pagar;
    const Somas s = somas(g);
    return QString::number(s.n)
        + (pagar ? QStringLiteral(" cadastros  -  Total de despesas: ")
                 : QStringLiteral(" cadastros  -  Total de receitas: "))
        + fmt::valor(s.total) + (pagar ? QStringLiteral("  -  Total pago: ") : QStringLiteral("  -  Total recebido: "))
        + fmt::valor(s.concluido) + QStringLiteral("  -  Total pendente: ") + fmt::valor(s.pendente)
        + textoIlegiveis(g.total().ilegiveis);
}

QString totaisResumo(const LinhaGrade &pagar, const LinhaGrade &receber)
{
    // Writes one ledger's line, with each count in brackets before its amount; the openings passed
    // in already end in "(". Three payables of 60,00, two of them paid with 40,00, give "Valor
    // total de despesas: (3) 60,00 - Total pago: (2) 40,00 - Total pendente: (1) 20,00".
    const auto linha = [](const QString &inicio, const QString &concluido, const LinhaGrade &g) {
        const Somas s = somas(g);
        return inicio + QString::number(s.n) + QStringLiteral(") ") + fmt::valor(s.total) + concluido
            + QString::number(naoPendente(g).quantidade) + QStringLiteral(") ") + fmt::valor(s.concluido)
            + QStringLiteral(" - Total pendente: (") + QString::number(g.pendente.quantidade) + QStringLiteral(") ")
            + fmt::valor(s.pendente) + textoIlegiveis(g.total().ilegiveis);
    };
    // The receivables go first here, the reverse of this function's own parameters. Pending
    // amounts appear in the lines above but don't enter the balance.
    const CelulaSaldo b = saldo(receber, pagar).naoPendente();
    return linha(QStringLiteral("Valor total de despesas: ("), QStringLiteral(" - Total pago: ("), pagar) + u'\n'
        + linha(QStringLiteral("Valor total de receitas: ("), QStringLiteral(" - Total recebido: ("), receber)
        + QStringLiteral("\nSaldo: ") + fmt::valor(b.saldo);
}

} // namespace visoes
