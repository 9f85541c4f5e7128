// The ledger's list while a long load still appends its rows: the user's header clicks meanwhile.
#include "livro.h"

#include "support/gestos.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

class Carga : public Livro
{
};

// Clicks on the "Documento" header of a load of payables whose documents are longer than a short
// code, made while the load appends (twice, some time apart): the program lives, every row comes,
// and the list ends sorted by the document as the last click asked. The documents are written out
// of their order, each number once.
TEST_F(Carga, CliquesNoCabecalhoDuranteACargaLonga)
{
    constexpr int Linhas = 300'000;
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("documento, data, vencimento, valor, estatus"), Linhas,
        QStringLiteral("'Documento fiscal número ' || printf('%06d', (i * 7919) % 300000) || ' série A', "
                       "'2026/12/01', '2026/12/10', i, 'Pendente'"));
    int cliques = 0;
    QElapsedTimer desde;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        frmcontas *j = janelaContasCarregada(TipoConta::Pagar);
        if (!j || !j->lista->modelo()->emCarga() || j->lista->numeroLinhas() == 0)
            return;
        if (cliques == 2 || (cliques == 1 && desde.elapsed() < 100))
            return;
        clicarCabecalho(j->lista->header(), CDocumento);
        ++cliques;
        desde.start();
    });
    vigia.start(5);
    frmcontas *j = abrirLivro(TipoConta::Pagar);
    vigia.stop();
    ASSERT_GE(cliques, 1) << "no click came while the load ran";
    ASSERT_EQ(j->lista->numeroLinhas(), Linhas);
    // The first click turns the list's ascending order over; a second turns it back.
    const bool descendo = cliques == 1;
    const auto documento
        = [](int n) { return QStringLiteral("Documento fiscal número %1 série A").arg(n, 6, 10, QLatin1Char('0')); };
    EXPECT_EQ(j->lista->texto(0, CDocumento),
        descendo ? QStringLiteral("Documento fiscal número 299999 série A")
                 : QStringLiteral("Documento fiscal número 000000 série A"));
    int foraDeOrdem = 0;
    for (int r = 0; r < Linhas; ++r)
        foraDeOrdem += j->lista->texto(r, CDocumento) != documento(descendo ? Linhas - 1 - r : r);
    EXPECT_EQ(foraDeOrdem, 0);
}

} // namespace
