// The integrated report's read of one part: which entries each filter selects and the exact sums
// of exactly those entries.
#include "apoio.h"

#include "reports/lojarelatorios.h"

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// Runs the integrated report's read over a small table and compares the documents and totals that
// come back. SetUp() saves three payables and one receivable after the base fixture's own set-up,
// with names and statuses that differ by letter case, by a "%" or by being empty. Every test fills
// a ParteIntegrada and hands it to ler(), which returns the documents in the order read beside the
// totals of that same read, so a row and its sum are checked together.
class LojaIntegrado : public Relatorios
{
protected:
    void SetUp() override
    {
        Relatorios::SetUp();
        Dados d;
        d.pagar()
            .data("2024/03/01")
            .vencimento("2024/04/01")
            .descricao("Escritório")
            .contraparte("50% Desconto")
            .pagamento("Pix")
            .valor(0.0001)
            .estatus("PENDENTE")
            .documento("A")
            .gravar();
        d.pagar()
            .data("2024/03/02")
            .vencimento("2024/03/02")
            .descricao("escritório")
            .contraparte("50X Desconto")
            .pagamento("Pix")
            .valor(10.0004)
            .estatus("Concluído")
            .documento("B")
            .gravar();
        // Entry C leaves centre, name, payment method and status null: a filter on one of them
        // must pass it by, while a read without filters must still list it.
        d.pagar()
            .data("2024/04/01")
            .vencimento("2024/04/01")
            .descricao(QVariant())
            .contraparte(QVariant())
            .pagamento(QVariant())
            .valor(5.0)
            .estatus(QVariant())
            .documento("C")
            .gravar();
        d.receber().data("2024/03/05").contraparte("O'Brien").valor(7.5).estatus("Pendente").documento("R").gravar();
    }

    struct Lido
    {
        QStringList documentos;
        LinhaGrade totais;
    };
    // The read hands each entry to the first lambda, which writes one text cell and closes the
    // row, and asks the second for the table to write in. That one returns `docs` by reference, so
    // the rows are still here once the read ends.
    static Lido ler(const ParteIntegrada &p)
    {
        Lido l;
        LinhasTipadas docs({ TipoColuna::Texto });
        l.totais = LojaRelatorios(BancoAberto())
                       .integrado(p,
                           { { TipoColuna::Texto },
                               [](const LinhaIntegrada &x, LinhasTipadas &d) {
                                   d.texto(0, x.documento);
                                   d.fecharLinha();
                               },
                               [&]() -> LinhasTipadas & { return docs; } });
        for (int i = 0; i < docs.linhas(); ++i)
            l.documentos << docs.formatar(i, 0);
        return l;
    }
};

TEST_F(LojaIntegrado, SemFiltroListaTudoComSomasExatas)
{
    const Lido l = ler({});
    EXPECT_EQ(l.documentos, QStringList({ "A", "B", "C" })) << "an unfiltered part keeps entries with empty fields";
    EXPECT_EQ(l.totais.pendente.quantidade, 1);
    EXPECT_EQ(l.totais.pendente.soma, SomaDinheiro(Dinheiro::deDezMilesimos(1)));
    EXPECT_EQ(l.totais.concluido.quantidade, 2);
    // The null status of C counts as concluded: 10.0004 + 5.0 = 15.0004, or 150004
    // ten-thousandths. A's single ten-thousandth would vanish if sums were rounded to cents.
    EXPECT_EQ(l.totais.concluido.soma, SomaDinheiro(Dinheiro::deDezMilesimos(150004)));
    EXPECT_EQ(l.totais.total().soma, SomaDinheiro(Dinheiro::deDezMilesimos(150005)));
}

TEST_F(LojaIntegrado, NomesExatosSemDiferencaDeCaixa)
{
    ParteIntegrada p;
    p.contrapartes = { QStringLiteral("50% desconto") };
    EXPECT_EQ(ler(p).documentos, QStringList({ "A" })) << "\"%\" is a plain letter";
    p.contrapartes.clear();
    // Case is ignored for the accented "Ó" too, so both spellings saved match. The name filter is
    // cleared first, as the two would otherwise narrow the read together.
    p.centros = { QStringLiteral("ESCRITÓRIO") };
    EXPECT_EQ(ler(p).documentos, QStringList({ "A", "B" }));
    p.centros.clear();
    p.estatus = QStringLiteral("Pendente");
    const Lido l = ler(p);
    EXPECT_EQ(l.documentos, QStringList({ "A" }));
    EXPECT_EQ(l.totais.total().soma, SomaDinheiro(Dinheiro::deDezMilesimos(1)));
    ParteIntegrada r;
    r.tipo = TipoConta::Receber;
    r.contrapartes = { QStringLiteral("o'brien") };
    const Lido lr = ler(r);
    EXPECT_EQ(lr.documentos, QStringList({ "R" }));
    EXPECT_EQ(lr.totais.pendente.soma, SomaDinheiro(Dinheiro::deDezMilesimos(75000)));
}

TEST_F(LojaIntegrado, PeriodoNaBaseEscolhida)
{
    ParteIntegrada p;
    // Only C is dated in April; by due date A joins it, due on the 1st, the period's first day.
    p.periodo = Periodo::entre(QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(ler(p).documentos, QStringList({ "C" }));
    p.base = BaseRelatorio::Vencimento;
    EXPECT_EQ(ler(p).documentos, QStringList({ "A", "C" }));
    p.periodo = Periodo::entre(QDate(2024, 4, 30), QDate(2024, 4, 1));
    const Lido l = ler(p);
    EXPECT_TRUE(l.documentos.isEmpty()) << "a start after the end selects nothing";
    EXPECT_EQ(l.totais.total().quantidade, 0);
}

} // namespace
