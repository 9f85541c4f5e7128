// The overview's reads of a span of days: a large table's span is read in runs of days at once, and
// the rows, their order (the date index's: the stored text, then the row key) and their fields are
// those of one read of the whole span.
#include "apoio.h"

#include "app/visaogeral.h"
#include "app/visaogeral_dados.h"

using namespace plataforma;
using namespace nucleo;
using namespace aplicacao;
using namespace teste;

namespace {

struct CasoDias
{
    const char *nome;
    bool grande; // a row key past the size at which the span is cut into runs
};

class LeituraDeDias : public Inicio, public ::testing::WithParamInterface<CasoDias>
{
protected:
    // Due texts around the runs' bounds of 2026/12/14 to 2026/12/21 (cut at the 16th, 18th and
    // 20th with four runs, at the 18th with two), each row named by its document; inserted out of
    // the texts' order so that the row key orders equal texts.
    void SetUp() override
    {
        Inicio::SetUp();
        const std::pair<const char *, const char *> linhas[] = {
            { "2026/12/21", "A" },
            { "2026/12/13", "B" },
            { "2026/12/16", "C" },
            { "2026/12/14", "D" },
            { "2026/12/15x", "E" },
            { "2026/12/2", "F" },
            { "2026/12/16", "G" },
            { "2026/12/21 ", "H" },
            { "2026/12/22", "I" },
            { "2026/12/18", "J" },
            { "2026/12/20", "K" },
            { "2026-12-17", "L" },
            { "2026/12/19", "M" },
        };
        for (const char *t : { "pagar", "receber" }) {
            for (const auto &[venc, doc] : linhas)
                Dados()
                    .conta(QLatin1String(t) == "pagar" ? TipoConta::Pagar : TipoConta::Receber)
                    .vencimento(QString::fromLatin1(venc))
                    .documento(QString::fromLatin1(doc))
                    .gravar();
            if (GetParam().grande)
                ConexaoBanco->executar(QStringLiteral("INSERT INTO %1 (rowid, vencimento, documento, valor) "
                                                      "VALUES (600000, '2026/12/17', 'N', 1)")
                                           .arg(QLatin1String(t)));
        }
        for (const auto &[data, n] : { std::pair { "2026/12/18", 1 }, { "2026/12/14", 2 }, { "2026/12/21", 3 },
                 { "2026/12/16", 4 }, { "2026/12/22", 5 }, { "2026/12/18", 6 } })
            Dados().movimento().data(QString::fromLatin1(data)).info(QStringLiteral("M%1").arg(n)).gravar();
        if (GetParam().grande)
            ConexaoBanco->executar(QStringLiteral(
                "INSERT INTO movimento (rowid, data, info, valor) VALUES (600000, '2026/12/19', 'M7', 1)"));
    }
};

// A column's cells, as the list shows them.
QStringList celulas(const LinhasTipadas &l, int coluna)
{
    QStringList r;
    for (int i = 0; i < l.linhas(); ++i)
        r << l.formatar(i, coluna);
    return r;
}

// The overview's rows keep the document in column 4, the alert's (without the sub-centre) in 3.
constexpr int DocumentoVisaoGeral = 4;
constexpr int DocumentoAlerta = 3;

TEST_P(LeituraDeDias, MesmasLinhasNaOrdemDoIndice)
{
    const QDate de(2026, 12, 14), ate(2026, 12, 21);
    const QStringList esperadas = GetParam().grande ? QStringList { "D", "E", "C", "G", "N", "J", "M", "F", "K", "A" }
                                                    : QStringList { "D", "E", "C", "G", "J", "M", "F", "K", "A" };
    for (const TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
        EXPECT_EQ(celulas(LerLancamentosVencendo(*ConexaoBanco, tipo, de, ate, true), DocumentoVisaoGeral), esperadas);
        EXPECT_EQ(celulas(LerLancamentosVencendo(*ConexaoBanco, tipo, de, ate, false), DocumentoAlerta), esperadas);
    }
    // Fields read whole: the due dates (the trailing text of "2026/12/15x" let go, as the lists
    // always read it), the counterpart.
    const LinhasTipadas v = LerLancamentosVencendo(*ConexaoBanco, TipoConta::Pagar, de, ate, true);
    ASSERT_GE(v.linhas(), 2);
    EXPECT_EQ(v.formatar(0, 6), QStringLiteral("14/12/2026"));
    EXPECT_EQ(v.formatar(1, 6), QStringLiteral("15/12/2026"));
    EXPECT_EQ(v.formatar(0, 5), QStringLiteral("Papelaria Central"));
    const QStringList esperados = GetParam().grande ? QStringList { "M2", "M4", "M1", "M6", "M7", "M3" }
                                                    : QStringList { "M2", "M4", "M1", "M6", "M3" };
    EXPECT_EQ(celulas(LerMovimentosDatados(*ConexaoBanco, de, ate), 6), esperados);
    // One day alone, and a span that ends before it starts.
    EXPECT_EQ(celulas(LerLancamentosVencendo(*ConexaoBanco, TipoConta::Receber, de.addDays(2), de.addDays(2), true),
                  DocumentoVisaoGeral),
        (QStringList { "C", "G" }));
    EXPECT_EQ(LerLancamentosVencendo(*ConexaoBanco, TipoConta::Pagar, ate, de, true).linhas(), 0);
}

// Both ledgers read at once: each its own rows in the order of its own read, and how many of its
// first rows fall due by a cut ("2026/12/15x" before the 16th, "2026/12/2" after the 19th).
TEST_P(LeituraDeDias, OsDoisLedgersDeUmaVezComOCorte)
{
    const QDate de(2026, 12, 14), ate(2026, 12, 21);
    const bool grande = GetParam().grande;
    const QStringList esperadas = grande ? QStringList { "D", "E", "C", "G", "N", "J", "M", "F", "K", "A" }
                                         : QStringList { "D", "E", "C", "G", "J", "M", "F", "K", "A" };
    const std::pair<QDate, size_t> cortes[] = { { QDate(2026, 12, 13), 0 }, { QDate(2026, 12, 14), 1 },
        { QDate(2026, 12, 16), 4 }, { QDate(2026, 12, 17), grande ? 5u : 4u },
        { QDate(2026, 12, 19), grande ? 7u : 6u }, { QDate(2026, 12, 21), grande ? 10u : 9u } };
    for (const auto &[corte, n] : cortes) {
        const SemanaDosLedgers s = LerVencendoDosLedgers(*ConexaoBanco, de, ate, corte);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(celulas(s.linhas[i], DocumentoVisaoGeral), esperadas) << i;
            EXPECT_EQ(s.ateOCorte[i], n) << i << " " << corte.toString(Qt::ISODate).toStdString();
            // The alert's rows: the first ones, without the sub-centre; all of them past the end.
            for (const size_t ate : { n, SIZE_MAX }) {
                const LinhasTipadas l = linhasDoAlerta(s.linhas[i], ate);
                EXPECT_EQ(l.colunas(), 9);
                EXPECT_EQ(celulas(l, DocumentoAlerta), esperadas.mid(0, int(std::min<size_t>(ate, 100))))
                    << i << " " << ate;
            }
        }
        EXPECT_EQ(s.linhas[0].formatar(0, 5), QStringLiteral("Papelaria Central"));
    }
}

// While a long table's week is read in parts in other threads, this thread runs the caller's wait
// (the main window goes on screen there); a short one is read at once, with no wait. The rows are
// the same either way.
TEST_P(LeituraDeDias, EsperaSoQuandoLeEmPartes)
{
    int esperas = 0;
    const SemanaDosLedgers s = LerVencendoDosLedgers(
        *ConexaoBanco, QDate(2026, 12, 14), QDate(2026, 12, 21), QDate(2026, 12, 21), [&] { ++esperas; });
    EXPECT_EQ(esperas > 0, GetParam().grande);
    const QStringList esperadas = GetParam().grande ? QStringList { "D", "E", "C", "G", "N", "J", "M", "F", "K", "A" }
                                                    : QStringList { "D", "E", "C", "G", "J", "M", "F", "K", "A" };
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(celulas(s.linhas[i], DocumentoVisaoGeral), esperadas);
}

INSTANTIATE_TEST_SUITE_P(Tabela, LeituraDeDias,
    ::testing::Values(CasoDias { "pequena", false }, CasoDias { "grande", true }),
    [](const auto &i) { return std::string(i.param.nome); });

} // namespace
