// The row colour rule as the ledger lists apply it: which of "fundo1" to "fundo3" a row takes and
// how the stored value becomes a colour.
#include "core/cores.h"
#include "core/funcoes.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plataforma;
using namespace nucleo;

namespace {

struct CasoFundo
{
    const char *estatus;
    const char *vencimento; // as the list shows it
    const char *esperado;
};

const CasoFundo Fundos[] = {
    { "Pendente", "13/12/2026", "f2" }, // due yesterday
    { "PENDENTE", "01/01/2020", "f2" }, // any letter case
    { "Pendente", "14/12/2026", "f1" }, // due today
    { "Pendente", "15/12/2026", "f1" }, // due later
    { "Pendente", "", "f2" }, // no due date
    { "Concluído", "01/01/2020", "f3" }, // concluded, whatever its date
    { "CONCLUÍDO", "31/12/2030", "f3" }, { "Pendente ", "01/01/2020", "f1" }, // neither status exactly
    { "Cancelado", "01/01/2020", "f1" }, { "", "01/01/2020", "f1" },
    { "Pendente", "2026/12/13", "f2" }, // a stored form in the cell
};

TEST(CorDasLinhas, FundoPorEstatusEVencimento)
{
    CoresLinha c;
    c.fundo1 = QStringLiteral("f1");
    c.fundo2 = QStringLiteral("f2");
    c.fundo3 = QStringLiteral("f3");
    for (const CasoFundo &k : Fundos) {
        SCOPED_TRACE(std::string(k.estatus) + " / " + k.vencimento);
        EXPECT_EQ(valorCorLinha(c, QString::fromUtf8(k.estatus), QString::fromUtf8(k.vencimento), QDate(2026, 12, 14)),
            QString::fromLatin1(k.esperado));
    }
}

TEST(CorDasLinhas, ValoresDeCor)
{
    struct Caso
    {
        const char *valor;
        std::optional<QColor> cor;
    };
    const Caso casos[] = {
        { "vbred", QColor(255, 0, 0) },
        { "VBRED", QColor(255, 0, 0) },
        { "vbBlack", QColor(0, 0, 0) },
        { "VBBLACK", QColor(0, 0, 0) },
        { "&HFFFFFF", QColor(0, 0, 0) },
        { "&hffffff", QColor(0, 0, 0) },
        { "16777215", QColor(0, 0, 0) },
        { "&HC00000", QColor(0, 0, 0xC0) },
        { "255", QColor(255, 0, 0) },
        { "&HFF00&", QColor(0, 255, 0) },
        { "azul", std::nullopt },
        { "", std::nullopt },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(converterCorLinha(QString::fromUtf8(c.valor)), c.cor);
    }
    EXPECT_EQ(converterCorLinha(QStringLiteral("&HC00000"))->rgb() & 0xFFFFFF, 0x0000C0u) << "12582912 is dark blue";
}

} // namespace

#include "ledger/filtrocontas.h"
#include "platform/formats.h"

using namespace livro;

namespace {

// A list long enough that its rows are coloured by several threads at once: every row gets its
// own colour, those at the threads' borders too.
TEST(CorDasLinhas, ListaLongaTodaColorida)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("cores.ini"));
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), QStringLiteral("vbred"), ini);
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo2"), QStringLiteral("&HFF00&"), ini);
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo3"), QStringLiteral("&HC00000"), ini);
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().repetido(QStringLiteral("Estatus"), 1200).data(QStringLiteral("Venc."), 1200));
    // Pending and due tomorrow, pending and due yesterday, concluded: in turn.
    constexpr int Linhas = 300'001;
    LinhasTipadas d(lista.modelo()->tipos());
    for (int i = 0; i < Linhas; ++i) {
        d.repetido(0, QByteArrayView(i % 3 == 2 ? "Concluído" : "Pendente"));
        d.data(1, sistema::hoje().addDays(i % 3 == 1 ? -1 : 1));
        d.fecharLinha(i + 1);
    }
    lista.definirDados(std::move(d));
    aplicarCoresLinhas(&lista, ini, 0, 1);
    const QColor esperadas[3] = { QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 0xC0) };
    int erradas = 0;
    for (int i = 0; i < Linhas; ++i)
        if (lista.corLinha(i) != esperadas[i % 3] && ++erradas <= 5)
            ADD_FAILURE() << "linha " << i << ": " << lista.corLinha(i).name().toStdString();
    EXPECT_EQ(erradas, 0);
}

// Date cells: the list shows stored dates day first and sorts and colours them by the date read back.
TEST(DatasDaLista, MostradasELidas)
{
    struct Caso
    {
        const char *texto;
        const char *mostrada; // dataLista of the stored text
        QDate lida; // fmt::lerData of the text
    };
    const Caso casos[] = {
        { "2026/03/05", "05/03/2026", QDate(2026, 3, 5) },
        { "05/03/2026", "05/03/2026", QDate(2026, 3, 5) },
        { "2026/02/30", "2026/02/30", QDate() },
        { "31/02/2026", "31/02/2026", QDate() },
        { "2026/13/01", "2026/13/01", QDate() },
        { "5/3/2026", "05/03/2026", QDate(2026, 3, 5) },
        { "05/03/26", "05/03/2026", QDate(2026, 3, 5) },
        { " 5/03/2026", "05/03/2026", QDate(2026, 3, 5) },
        { "2026-03-05", "05/03/2026", QDate(2026, 3, 5) },
        { "", "", QDate() },
        { "ontem", "ontem", QDate() },
        { "20a6/03/05", "20a6/03/05", QDate() },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(dataLista(t), QString::fromUtf8(c.mostrada));
        EXPECT_EQ(fmt::lerData(t), c.lida);
    }
}

} // namespace
