// The ledger's list while a long load still appends its rows: the user's header clicks meanwhile.
#include "livro.h"

#include "support/fila.h"
#include "support/gestos.h"
#include "support/sinal.h"

#include "platform/leituraparalela.h"
#include "platform/sistema.h"

#include <QHeaderView>
#include <QTimer>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

class Carga : public Livro
{
};

// Two clicks on the "Documento" header of a load of payables whose documents are longer than a
// short code, made by the user while the rows come and queued as the desktop queues them: each is
// handled while the load runs, the first over rows already shown with more still to come, and the
// list ends sorted by the document as the last click asked. The load is long by its readers held:
// the first piece until the program's clock is past a short load's time, the others until both
// clicks are handled. The documents are written out of their order, each number once.
TEST_F(Carga, CliquesNoCabecalhoDuranteACargaLonga)
{
    constexpr int Linhas = 100'000;
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("documento, data, vencimento, valor, estatus"), Linhas,
        QStringLiteral("'Documento fiscal número ' || printf('%06d', (i * 7919) % 100000) || ' série A', "
                       "'2026/12/01', '2026/12/10', i, 'Pendente'"));
    Sinal atendidos;
    qdb::definirAntesDoPedaco([&](int pedaco) {
        if (pedaco == 0)
            sistema::avancarMonotonico(200);
        else
            atendidos.esperar(2);
    });
    struct SemGancho
    {
        ~SemGancho() { qdb::definirAntesDoPedaco({}); }
    } semGancho;

    frmcontas *j = janelaContas(TipoConta::Pagar);
    j->resize(1100, 640);
    QHeaderView *h = j->lista->header();
    struct NoClique
    {
        int mostradas;
        bool emCarga;
    };
    std::vector<NoClique> cliques;
    QObject::connect(j->lista, &ListaRelatorio::cabecalhoClicado, [&](int coluna) {
        EXPECT_EQ(coluna, CDocumento + 1);
        cliques.push_back({ j->lista->numeroLinhas(), j->lista->modelo()->emCarga() });
        atendidos.dar();
    });
    // The user clicks once rows show, and again once the first click was taken.
    int enviados = 0;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        if (enviados == 2 || size_t(enviados) != cliques.size() || j->lista->numeroLinhas() == 0)
            return;
        const QPoint sobre(h->sectionViewportPosition(CDocumento) + h->sectionSize(CDocumento) / 2, h->height() / 2);
        EXPECT_TRUE(h->viewport()->rect().contains(sobre));
        enfileirarClique(h->viewport(), sobre);
        ++enviados;
    });
    usuario.start(0);
    AbrirControleDespesas();
    usuario.stop();
    QApplication::processEvents();
    ASSERT_FALSE(atendidos.venceu()) << "the clicks were not handled while the load waited";
    ASSERT_EQ(cliques.size(), 2u);
    EXPECT_TRUE(cliques[0].emCarga) << "the first click came after the load";
    EXPECT_GT(cliques[0].mostradas, 0) << "the first click came before any row showed";
    EXPECT_LT(cliques[0].mostradas, Linhas) << "no row came after the first click";
    EXPECT_TRUE(cliques[1].emCarga) << "the second click came after the load";
    ASSERT_EQ(j->lista->numeroLinhas(), Linhas);
    // The first click turns the list's ascending order over; the second turns it back.
    EXPECT_EQ(j->lista->texto(0, CDocumento), QStringLiteral("Documento fiscal número 000000 série A"));
    EXPECT_EQ(j->lista->texto(1, CDocumento), QStringLiteral("Documento fiscal número 000001 série A"));
    EXPECT_EQ(j->lista->texto(50'000, CDocumento), QStringLiteral("Documento fiscal número 050000 série A"));
    EXPECT_EQ(j->lista->texto(Linhas - 1, CDocumento), QStringLiteral("Documento fiscal número 099999 série A"));
    const auto documento
        = [](int n) { return QStringLiteral("Documento fiscal número %1 série A").arg(n, 6, 10, QLatin1Char('0')); };
    int foraDeOrdem = 0;
    for (int r = 0; r < Linhas; ++r)
        foraDeOrdem += j->lista->texto(r, CDocumento) != documento(r);
    EXPECT_EQ(foraDeOrdem, 0);
}

// With no thread to be had (the system's limit reached), the ledger still opens whole, a header
// click still sorts it, and no box comes: the reads, the sort and the ranks run on the window's
// thread.
TEST_F(Carga, SemLinhaDeExecucaoOLivroAbreEOrdena)
{
    constexpr int Linhas = 30'000;
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("documento, data, vencimento, valor, estatus"), Linhas,
        QStringLiteral("'Nota ' || printf('%05d', (i * 7919) % 30000), '2026/12/01', '2026/12/10', i, 'Pendente'"));
    int pedidos = 0;
    plataforma::detalhe::falharNovosFios([&] {
        ++pedidos;
        throw FioRecusado();
    });
    struct SemRecusa
    {
        ~SemRecusa() { plataforma::detalhe::falharNovosFios({}); }
    } semRecusa;

    frmcontas *j = janelaContas(TipoConta::Pagar);
    j->resize(1100, 640);
    AbrirControleDespesas();
    QApplication::processEvents();
    ASSERT_EQ(j->lista->numeroLinhas(), Linhas);
    clicarCabecalho(j->lista->header(), CDocumento);
    QApplication::processEvents();
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_GT(pedidos, 0) << "nothing asked the pool for a thread";
    ASSERT_EQ(j->lista->numeroLinhas(), Linhas);
    QStringList vistos;
    for (const int r : { 0, 1, 15'000, Linhas - 1 })
        vistos << j->lista->texto(r, CDocumento);
    // The click turns the list's ascending order over.
    EXPECT_EQ(vistos, (QStringList { "Nota 29999", "Nota 29998", "Nota 14999", "Nota 00000" }));
}

} // namespace
