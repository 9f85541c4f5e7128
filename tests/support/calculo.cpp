/*
 * Two semaphores pass control between the reading thread and the window's thread. The hook set at
 * construction counts reads and blocks the chosen one after signalling its arrival; a timer
 * started by durante() sees the signal, runs the test's action and lets the read go. durante()
 * itself returns at once, so a test calls it before starting the computation.
 */
#include "support/calculo.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "platform/db.h"
#include "platform/sistema.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace teste {

ReterCalculo::ReterCalculo()
{
    nucleo::CalculoAparte::definirAntesDeLer([this] {
        if (++m_retidos != m_qual)
            return;
        m_chegou.release();
        // Never forever: a test that went wrong still ends.
        m_soltar.tryAcquire(1, 20000);
    });
}

ReterCalculo::~ReterCalculo()
{
    // The hook goes first, then the permits free a read that is still waiting.
    nucleo::CalculoAparte::definirAntesDeLer({});
    m_soltar.release(1000);
}

bool ReterCalculo::esperarCarregando()
{
    plataforma::sistema::avancarMonotonico(300);
    return QTest::qWaitFor([] {
        return plataforma::forms::carregado<nucleo::frmcarregando>()
            && plataforma::forms::carregado<nucleo::frmcarregando>()->isVisible();
    });
}

void ReterCalculo::fecharCarregando()
{
    ASSERT_TRUE(esperarCarregando()) << "no loading window";
    plataforma::forms::carregado<nucleo::frmcarregando>()->close();
}

void ReterCalculo::arquivoLivre()
{
    plataforma::qdb::definirEspera(0);
    EXPECT_NO_THROW(nucleo::BancoAberto().executar(QStringLiteral("DELETE FROM pagar")));
    plataforma::qdb::definirEspera(plataforma::qdb::EsperaPadrao);
}

void ReterCalculo::durante(std::function<void()> acao, int qual)
{
    // Counted from construction, not from this call: with 3, reads 1 and 2 pass and the third
    // waits.
    m_qual = qual;
    // Looked for in every round of the event loop, so that the reads before the one held go on
    // meanwhile.
    auto *vigia = new QTimer;
    vigia->setInterval(2);
    QElapsedTimer relogio;
    relogio.start();
    QObject::connect(vigia, &QTimer::timeout, [this, vigia, relogio, acao = std::move(acao)] {
        if (!m_chegou.tryAcquire()) {
            if (relogio.elapsed() < 10000)
                return;
            ADD_FAILURE() << "no read was held";
        } else {
            struct Soltar
            {
                QSemaphore &s;
                ~Soltar() { s.release(); }
            } soltar { m_soltar };
            // Stopped before the action, which may run the event loop itself: another tick there
            // would find no signal and could report a failure.
            vigia->stop();
            acao();
        }
        vigia->stop();
        vigia->deleteLater();
    });
    vigia->start();
}

} // namespace teste
