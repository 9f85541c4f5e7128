// The ledger's rows read on the second connection of the file: what the program wrote is read
// back at once, and rows written inside a transaction are read on the shared connection.
#include "livro.h"

#include "core/leitoraolado.h"
#include "platform/db.h"

#include <QElapsedTimer>
#include <QThread>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

class LeituraAoLado : public Livro
{
protected:
    void SetUp() override
    {
        Livro::SetUp();
        // It opens in the background.
        QElapsedTimer t;
        t.start();
        while (!LeitorAoLadoAberto() && t.elapsed() < 10000)
            QThread::msleep(5);
        ASSERT_TRUE(LeitorAoLadoAberto());
    }
    static QStringList valores()
    {
        LinhasTipadas l;
        TotaisContas t;
        LojaContas(*ConexaoBanco, TipoConta::Pagar).ler(FiltroContas {}, Periodo::todos(), l, t);
        QStringList r;
        for (int i = 0; i < l.linhas(); ++i)
            r << l.formatar(i, CValor);
        return r;
    }
    static Conta valor(double v)
    {
        Conta c;
        c.valor = v;
        c.estatus = QStringLiteral("Pendente");
        return c;
    }
};

} // namespace

TEST_F(LeituraAoLado, OQueOProgramaGravaEhLidoNaLeituraSeguinte)
{
    inserir(TipoConta::Pagar, valor(10));
    inserir(TipoConta::Pagar, valor(20.5));
    {
        const LeitorAoLado l(*ConexaoBanco);
        EXPECT_NE(l.conexao(), nullptr) << "the reads run on the second connection";
    }
    EXPECT_EQ(valores(), (QStringList { QStringLiteral("R$ 10,00"), QStringLiteral("R$ 20,50") }));
    const qint64 terceiro = inserir(TipoConta::Pagar, valor(7));
    EXPECT_EQ(
        valores(), (QStringList { QStringLiteral("R$ 10,00"), QStringLiteral("R$ 20,50"), QStringLiteral("R$ 7,00") }));
    ConexaoBanco->executar(QStringLiteral("DELETE FROM pagar WHERE código = ?"), { terceiro });
    EXPECT_EQ(valores(), (QStringList { QStringLiteral("R$ 10,00"), QStringLiteral("R$ 20,50") }));
}

TEST_F(LeituraAoLado, DentroDeUmaTransacaoLeNaConexaoCompartilhada)
{
    inserir(TipoConta::Pagar, valor(10));
    {
        qdb::Transacao t(*ConexaoBanco);
        inserir(TipoConta::Pagar, valor(3));
        const LeitorAoLado l(*ConexaoBanco);
        EXPECT_EQ(l.conexao(), nullptr);
        EXPECT_EQ(valores(), (QStringList { QStringLiteral("R$ 10,00"), QStringLiteral("R$ 3,00") }));
    }
    EXPECT_EQ(valores(), (QStringList { QStringLiteral("R$ 10,00") })) << "rolled back";

    // One read at a time: while it is held, another read runs on the shared connection.
    const LeitorAoLado primeiro(*ConexaoBanco);
    ASSERT_NE(primeiro.conexao(), nullptr);
    const LeitorAoLado segundo(*ConexaoBanco);
    EXPECT_EQ(segundo.conexao(), nullptr);
    EXPECT_EQ(valores(), (QStringList { QStringLiteral("R$ 10,00") }));
}
