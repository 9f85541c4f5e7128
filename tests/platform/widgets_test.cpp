#include "app/camada.h"
#include "platform/datebox.h"
#include "platform/listview.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace aplicacao;

TEST(CaixaData, VaziaValidaEImpossivel)
{
    CaixaData c;
    EXPECT_TRUE(c.vazia());
    EXPECT_TRUE(c.valida());
    EXPECT_FALSE(c.data().isValid());
    c.definirData(QDate(2026, 1, 31));
    EXPECT_EQ(c.texto(), QStringLiteral("31/01/2026"));
    EXPECT_EQ(c.data(), QDate(2026, 1, 31));
    c.definirTexto(QStringLiteral("31/02/2026"));
    EXPECT_FALSE(c.vazia());
    EXPECT_FALSE(c.valida());
    c.definirTexto(QStringLiteral("2026/12/14")); // as stored
    EXPECT_EQ(c.texto(), QStringLiteral("14/12/2026"));
    c.limpar();
    EXPECT_TRUE(c.vazia());
}

TEST(CaixaData, DigitadaSemBarrasEhCompletada)
{
    CaixaData c;
    c.show();
    c.editor()->setFocus();
    QTest::keyClicks(c.editor(), QStringLiteral("14122026"));
    Q_EMIT c.editor()->editingFinished();
    EXPECT_EQ(c.data(), QDate(2026, 12, 14));
    c.limpar();
    QTest::keyClicks(c.editor(), QStringLiteral("ab1x"));
    EXPECT_EQ(c.texto(), QStringLiteral("1"));
}

TEST(ListaRelatorio, ModeloConsistenteEmTodasAsOperacoes)
{
    ListaRelatorio l;
    QAbstractItemModelTester tester(l.modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    l.adicionarColuna(QStringLiteral("Código"), 0);
    l.adicionarColuna(QStringLiteral("Valor"), 1200, Qt::AlignRight, QStringLiteral("1"));
    std::vector<LinhaLista> linhas;
    for (int i = 0; i < 1000; ++i)
        linhas.push_back(LinhaLista{{QString::number(i), QStringLiteral("R$ %1,00").arg(1000 - i)}, QColor(Qt::red), i});
    l.definirLinhas(std::move(linhas));
    EXPECT_EQ(l.numeroLinhas(), 1000);
    l.definirChaveOrdenacao(1);
    l.ordenar(TipoOrdem::Numero);
    EXPECT_EQ(l.texto(0, 0), QStringLiteral("999"));
    EXPECT_EQ(l.linha(0).dado.toInt(), 999);
    l.adicionarLinha({QStringLiteral("x")});
    EXPECT_EQ(l.texto(1000, 1), QString()); // missing sub-items read empty
    l.definirCorLinha(3, QColor(Qt::blue));
    EXPECT_EQ(l.modelo()->data(l.modelo()->index(3, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    l.definirCorPrimeiraCelula(false);
    EXPECT_FALSE(l.modelo()->data(l.modelo()->index(3, 0), Qt::ForegroundRole).isValid());
    l.limpar();
    EXPECT_EQ(l.numeroLinhas(), 0);
}

TEST(ListaRelatorio, LargurasEmTwipsEPosicoesDasColunas)
{
    ListaRelatorio l;
    for (const char *t : {"A", "B", "C"})
        l.adicionarColuna(QString::fromLatin1(t), 1440);
    l.definirLarguraColunaTwips(1, 2880);
    EXPECT_NEAR(l.larguraColunaTwips(1), 2880, 20);
    l.definirPosicaoColuna(2, 0);
    EXPECT_EQ(l.posicaoColuna(2), 0);
    EXPECT_EQ(l.posicaoColuna(0), 1);
    l.definirLarguraColunaTwips(7, 100); // out of range: ignored
    l.definirPosicaoColuna(0, 9);
    EXPECT_EQ(l.posicaoColuna(0), 1);
}

TEST(ListaRelatorio, DuploCliqueEBotaoDireito)
{
    ListaRelatorio l;
    l.adicionarColuna(QStringLiteral("A"), 1440);
    l.adicionarLinha({QStringLiteral("um")});
    l.resize(300, 200);
    l.show();
    QSignalSpy duplo(&l, &ListaRelatorio::duploClique);
    QSignalSpy direito(&l, &ListaRelatorio::botaoDireitoSolto);
    const QPoint p = l.visualRect(l.modelo()->index(0, 0)).center();
    QTest::mousePress(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseClick(l.viewport(), Qt::RightButton, {}, p);
    EXPECT_EQ(duplo.count(), 1);
    EXPECT_EQ(direito.count(), 1);
}
