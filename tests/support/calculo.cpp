#include "support/calculo.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "platform/db.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace teste {

ReterCalculo::ReterCalculo()
{
    nucleo::CalculoAparte::definirAntesDeLer([this] {
        ++m_retidos;
        m_chegou.release();
        // Never forever: a test that went wrong still ends.
        m_soltar.tryAcquire(1, 20000);
    });
}

ReterCalculo::~ReterCalculo()
{
    nucleo::CalculoAparte::definirAntesDeLer({});
    m_soltar.release(1000);
}

void ReterCalculo::arquivoLivre()
{
    plataforma::qdb::definirEspera(0);
    EXPECT_NO_THROW(nucleo::Banco().executar(QStringLiteral("DELETE FROM pagar")));
    plataforma::qdb::definirEspera(plataforma::qdb::EsperaPadrao);
}

void ReterCalculo::durante(std::function<void()> acao)
{
    QTimer::singleShot(0, [this, acao = std::move(acao)] {
        struct Soltar
        {
            QSemaphore &s;
            ~Soltar() { s.release(); }
        } soltar { m_soltar };
        ASSERT_TRUE(m_chegou.tryAcquire(1, 10000)) << "no read was held";
        acao();
    });
}

} // namespace teste
