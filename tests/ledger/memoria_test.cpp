// The ledger's load when the memory runs out: the read stops, its rows are let go, the box says so,
// the window closes (never an empty book on screen) and the program goes on.
#include "livro.h"

#include "support/fila.h"
#include "support/sinal.h"

#include "platform/leituraparalela.h"
#include "platform/memoria.h"
#include "platform/sistema.h"

#include <QHeaderView>
#include <QTimer>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

class FaltaMemoria : public Livro
{
protected:
    void TearDown() override
    {
        falharReserva(0);
        falharFolga(0);
        qdb::definirAntesDoPedaco({});
        Livro::TearDown();
    }

    // The box says the memory ran out, and once it is answered the window is gone, its rows with it.
    void verificarFalta(QPointer<frmcontas> j)
    {
        conferirCaixaSemMemoria(respondedor);
        EXPECT_EQ(janelaContasCarregada(TipoConta::Pagar), nullptr) << "the window left open";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(j.isNull()) << "the window not deleted";
    }

    // The program goes on: the window opened again lists its rows once there is memory.
    void verificarRecarga(int linhas)
    {
        respondedor.caixas.clear();
        frmcontas *j = abrirLivro(TipoConta::Pagar);
        EXPECT_TRUE(respondedor.caixas.empty());
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->lista->numeroLinhas(), linhas);
        forms::descarregar(j);
    }

    // The window opened from its menu item; null once it is gone.
    static frmcontas *abrirPagar()
    {
        AbrirControleDespesas();
        QApplication::processEvents();
        return janelaContasCarregada(TipoConta::Pagar);
    }
};

// The room for the rows, asked for as the load begins, cannot be had: the box says so and the
// window opened from the menu closes.
TEST_F(FaltaMemoria, ReservaDaCargaRecusada)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("documento, data, vencimento, valor, estatus"), 500,
        QStringLiteral("'D ' || i, '2026/12/01', '2026/12/10', i, 'Pendente'"));
    QPointer<frmcontas> j = janelaContas(TipoConta::Pagar);
    falharReserva(1);
    EXPECT_EQ(abrirPagar(), nullptr);
    EXPECT_EQ(reservasAteFalhar(), 0) << "the failure did not come";
    falharReserva(0);
    verificarFalta(j);
    verificarRecarga(500);
}

// A long load whose first rows show runs out of memory while it joins those read since: the room
// for the rows, or the room the view takes them in with, cannot be had. The read stops, what it
// read is let go, the box says so and the window that showed rows closes. The readers of the pieces after the first
// wait until the failure is set up, once rows show.
TEST_F(FaltaMemoria, CargaLongaSemMemoriaNoMeio)
{
    constexpr int Linhas = 100'000;
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("documento, data, vencimento, valor, estatus"), Linhas,
        QStringLiteral("'Documento fiscal número ' || printf('%06d', i) || ' série A', '2026/12/01', '2026/12/10', "
                       "i, 'Pendente'"));
    struct Caso
    {
        const char *nome;
        void (*falhar)(int);
    };
    for (const Caso &c : { Caso { "room for the rows", falharReserva }, Caso { "room for the view", falharFolga } }) {
        SCOPED_TRACE(c.nome);
        respondedor.caixas.clear();
        Sinal armada;
        qdb::definirAntesDoPedaco([&](int pedaco) {
            if (pedaco == 0)
                sistema::avancarMonotonico(200);
            else
                armada.esperar();
        });
        QPointer<frmcontas> j = janelaContas(TipoConta::Pagar);
        int mostradas = 0;
        QTimer usuario;
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            if (armada.vezes() > 0 || j->lista->numeroLinhas() == 0)
                return;
            mostradas = j->lista->numeroLinhas();
            c.falhar(1);
            armada.dar();
        });
        usuario.start(0);
        frmcontas *aberta = abrirPagar();
        usuario.stop();
        EXPECT_EQ(reservasAteFalhar() + folgasAteFalhar(), 0) << "the failure did not come";
        c.falhar(0);
        ASSERT_FALSE(armada.venceu());
        EXPECT_GT(mostradas, 0);
        EXPECT_LT(mostradas, Linhas) << "the failure was set up after the load";
        EXPECT_EQ(aberta, nullptr);
        verificarFalta(j);
        qdb::definirAntesDoPedaco({});
        verificarRecarga(Linhas);
    }
}

// A sort asked for while a long load reads holds the rows read since back until the load's end,
// where the view has no room to take them in: the load fails as one that ran out midway, and the
// window closes.
TEST_F(FaltaMemoria, SemMemoriaAoFimDeUmaCargaOrdenada)
{
    constexpr int Linhas = 100'000;
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("documento, data, vencimento, valor, estatus"), Linhas,
        QStringLiteral("'Documento fiscal número ' || printf('%06d', i) || ' série A', '2026/12/01', '2026/12/10', "
                       "i, 'Pendente'"));
    Sinal clicado;
    qdb::definirAntesDoPedaco([&](int pedaco) {
        if (pedaco == 0)
            sistema::avancarMonotonico(200);
        else
            clicado.esperar();
    });
    QPointer<frmcontas> j = janelaContas(TipoConta::Pagar);
    j->resize(1100, 640);
    QHeaderView *h = j->lista->header();
    bool emCarga = false;
    QObject::connect(j->lista, &ListaRelatorio::cabecalhoClicado, [&] {
        emCarga = j->lista->modelo()->emCarga();
        falharFolga(1);
        clicado.dar();
    });
    bool enviado = false;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        if (enviado || j->lista->numeroLinhas() == 0)
            return;
        enfileirarClique(h->viewport(),
            QPoint(h->sectionViewportPosition(CDocumento) + h->sectionSize(CDocumento) / 2, h->height() / 2));
        enviado = true;
    });
    usuario.start(0);
    frmcontas *aberta = abrirPagar();
    usuario.stop();
    EXPECT_EQ(folgasAteFalhar(), 0) << "the failure did not come";
    falharFolga(0);
    ASSERT_FALSE(clicado.venceu());
    EXPECT_TRUE(emCarga) << "the click came after the load";
    EXPECT_EQ(aberta, nullptr);
    verificarFalta(j);
    qdb::definirAntesDoPedaco({});
    verificarRecarga(Linhas);
}

} // namespace
