// A summary bound to its rows: one declaration gives the list's columns, each row's figures in its
// column's kind, the captions of the printed lines and the captioned blocks.
#include "apoio.h"
#include "support/lista.h"

#include "output/sumario.h"

#include <QRegularExpression>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace teste;

namespace {

struct Forma
{
    QString nome;
    Celula pendente;
    SomaDinheiro saldo;
};

Celula celula(qint64 n, qint64 dezMilesimos)
{
    Celula c;
    c.quantidade = n;
    c.soma += Dinheiro::deDezMilesimos(dezMilesimos);
    return c;
}

SomaDinheiro soma(qint64 dezMilesimos)
{
    SomaDinheiro s;
    s += Dinheiro::deDezMilesimos(dezMilesimos);
    return s;
}

// The place, a name and a cell printed with their captions, an amount shown but not printed, and
// a line of the blocks alone.
const SumarioDe<Forma> &resumo()
{
    static const auto r = SumarioDe<Forma>()
                              .numero(QStringLiteral("ID"), 500)
                              .repetido(QStringLiteral("Forma"), 3000, &Forma::nome, QStringLiteral("Forma: "))
                              .texto(QStringLiteral("Pendentes"), 2000, &Forma::pendente, QStringLiteral("Pendentes: "))
                              .dinheiro(QStringLiteral("Saldo"), 1500, &Forma::saldo, std::nullopt, Qt::AlignRight)
                              .linha(QStringLiteral("Letras: "), [](const Forma &f) { return f.nome.size(); });
    return r;
}

std::vector<Forma> formas()
{
    SomaDinheiro demais;
    demais.acrescentar(Dinheiro::deDezMilesimos(Dinheiro::MaximoDezMilesimos), 1000);
    return { { QStringLiteral("Pix"), celula(2, 105000), soma(-32500) },
        { QStringLiteral("Cofre"), celula(0, 0), demais } };
}

class Sumarios : public Ambiente
{
};

TEST_F(Sumarios, ListaMostraAsColunasDeclaradasComSeusTipos)
{
    ListaRelatorio lista;
    lista.definirColunas(resumo().tabelaColunas());
    const std::vector<ColunaLista> &c = lista.modelo()->colunas;
    ASSERT_EQ(c.size(), 4u) << "the blocks' line is in no list";
    EXPECT_EQ(c[0].tipo, TipoColuna::Chave);
    EXPECT_EQ(c[1].tipo, TipoColuna::Repetido);
    EXPECT_EQ(c[2].tipo, TipoColuna::Texto);
    EXPECT_EQ(c[3].tipo, TipoColuna::Dinheiro);
    EXPECT_EQ(c[3].alinhamento, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(c[1].larguraTwips, 3000);

    std::vector<qint64> passos;
    lista.definirDados(resumo().tabela(formas(), [&passos](qint64 n) { passos.push_back(n); }).linhasTipadas());
    const LeitorLista l(&lista);
    EXPECT_EQ(l.titulos(), (QStringList { "ID", "Forma", "Pendentes", "Saldo" }));
    // A sum past what a cell holds shows empty rather than wrapped.
    EXPECT_EQ(
        l.todas(), (QList<QStringList> { { "1", "Pix", "2 (10,50)", "-3,25" }, { "2", "Cofre", "0 (0,00)", "" } }));
    EXPECT_EQ(passos, (std::vector<qint64> { 1, 2 }));
}

TEST_F(Sumarios, PaginaImprimeSoAsColunasComLegenda)
{
    Sumario s;
    s.tabela = resumo().tabela(formas());
    s.totais = QStringLiteral("Total pendente: 10,50");
    QuadroExportacao q;
    q.titulo = QStringLiteral("Resumo de teste");
    ASSERT_TRUE(ImprimirSumario(q, s));
    // The rules run past the page's edge, where pdftotext joins them to the next line.
    QString texto = textoPdf(sistema::saidaPdf());
    texto.replace(QRegularExpression(QStringLiteral("[-_]{20,}")), QStringLiteral("\n"));
    QStringList linhas;
    for (const QString &l : texto.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    ASSERT_GE(linhas.size(), 6);
    EXPECT_EQ(linhas.mid(0, 6),
        (QStringList { "Resumo de teste", "Forma: Pix", "Pendentes: 2 (10,50)", "Forma: Cofre", "Pendentes: 0 (0,00)",
            "Total pendente: 10,50" }));
}

TEST_F(Sumarios, BlocoDeUmaLinhaTemUmaLinhaPorLegenda)
{
    const BlocoSumario b = resumo().bloco(QStringLiteral("> Pix"), formas()[0]);
    EXPECT_EQ(b.legenda, QStringLiteral("> Pix"));
    QStringList textos;
    for (const LinhaSumario &l : b.linhas)
        textos << l.texto();
    EXPECT_EQ(textos, (QStringList { "Forma: Pix", "Pendentes: 2 (10,50)", "Letras: 3" }));

    const BlocoSumario v = resumo().blocoVazio(QStringLiteral("> Nada"));
    EXPECT_EQ(v.legenda, QStringLiteral("> Nada"));
    textos.clear();
    for (const LinhaSumario &l : v.linhas)
        textos << l.texto();
    EXPECT_EQ(textos, (QStringList { "", "", "" }));
}

} // namespace
