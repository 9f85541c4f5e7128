// The on-screen report when the memory runs out while its view is made or filled: the view is let
// go whole, the text of a full memory is shown, the set-up dialog stays and the next report shows.
#include "apoio.h"

#include "reports/frmgeradorret.h"
#include "reports/frmrelatorioint.h"

#include "platform/listview.h"
#include "platform/memoria.h"

#include <QPushButton>
#include <functional>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

class RelatorioSemMemoria : public Relatorios
{
protected:
    void TearDown() override
    {
        falharReserva(0);
        falharFolga(0);
        Relatorios::TearDown();
    }

    void lerTrezentas()
    {
        Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, documento, vencimento, valor, estatus"), 300,
            QStringLiteral("'2024/03/01', 'D ' || i, '2024/03/20', i, 'Pendente'"));
    }

    // Whichever fails, each big reservation in turn (the first to the last) or each ask for room
    // to spare: `botao()` clicked with the n-th failing, n = 1, 2, … until a click asks for none;
    // after each failure the box says why and `conferir` looks at what it left. `abrir` opens the
    // set-up before each kind.
    void cadaFalhaEmTurno(const std::function<void()> &abrir, const std::function<QAbstractButton *()> &botao,
        const std::function<void()> &conferir)
    {
        struct Caso
        {
            const char *nome;
            void (*falhar)(int);
            int (*faltam)();
        };
        for (const Caso &c : { Caso { "reservation", falharReserva, reservasAteFalhar },
                 Caso { "room to spare", falharFolga, folgasAteFalhar } }) {
            SCOPED_TRACE(c.nome);
            abrir();
            if (::testing::Test::HasFatalFailure())
                return;
            int falhas = 0;
            for (int n = 1;; ++n) {
                SCOPED_TRACE(n);
                respondedor.caixas.clear();
                c.falhar(n);
                clicar(botao());
                QApplication::processEvents();
                const bool falhou = c.faltam() == 0;
                c.falhar(0);
                if (!falhou)
                    break;
                ++falhas;
                conferirCaixaSemMemoria(respondedor);
                conferir();
                if (::testing::Test::HasFatalFailure())
                    return;
                ASSERT_LT(n, 50);
            }
            EXPECT_GT(falhas, 0) << "none asked for";
            EXPECT_TRUE(respondedor.caixas.empty());
            if (::testing::Test::HasFatalFailure())
                return;
            conferirLida();
        }
    }
    std::function<void()> conferirLida;
};

// Each big reservation of the report in turn fails, the first to the last, then each ask for room
// to spare (the view's window, its rows shown): whichever it is, the report is not shown and the
// box says why; with memory again the report lists its 300 rows.
TEST_F(RelatorioSemMemoria, CadaReservaQueFalhaLargaAVista)
{
    lerTrezentas();
    PainelRelatorio *p = nullptr;
    conferirLida = [&] {
        ASSERT_NE(vista(), nullptr);
        EXPECT_EQ(vista()->lstpagar->numeroLinhas(), 300);
        forms::descarregar(vista());
    };
    cadaFalhaEmTurno(
        [&] {
            p = abrir(PainelTipo::Pagar);
            ASSERT_NE(p, nullptr);
        },
        [&] { return p->cmdnatela; },
        [&] {
            EXPECT_EQ(vista(), nullptr) << "a view left after the failure";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QWidget *w : QApplication::topLevelWidgets())
                EXPECT_EQ(qobject_cast<frmrelatorio *>(w), nullptr) << "a view not deleted";
            ASSERT_EQ(static_cast<QWidget *>(dialogo()), p->window()) << "the set-up dialog was lost";
        });
}

} // namespace

namespace {

// The same for the integrated report: whichever reservation or ask for room fails, its window does
// not stay as an empty report beside its generator: the box says why, the window is gone and the
// generator stays, set as it was; with memory again the report lists its 300 rows.
TEST_F(RelatorioSemMemoria, IntegradoSemMemoriaNaoDeixaJanelaVazia)
{
    lerTrezentas();
    frmgeradorret *g = nullptr;
    conferirLida = [] {
        frmrelatorioint *j = forms::carregado<frmrelatorioint>();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->lstrelatorio->numeroLinhas(), 300);
        forms::descarregar(j);
    };
    cadaFalhaEmTurno(
        [&] {
            AbrirGeradorIntegrado();
            QApplication::processEvents();
            g = forms::carregado<frmgeradorret>();
            ASSERT_NE(g, nullptr);
        },
        [&] { return g->cmdnatela; },
        [&] {
            EXPECT_EQ(forms::carregado<frmrelatorioint>(), nullptr) << "an empty report left open";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QWidget *w : QApplication::topLevelWidgets())
                EXPECT_EQ(qobject_cast<frmrelatorioint *>(w), nullptr) << "a report window not deleted";
            ASSERT_EQ(forms::carregado<frmgeradorret>(), g) << "the generator was lost";
            EXPECT_TRUE(g->isVisible());
        });
}

} // namespace
