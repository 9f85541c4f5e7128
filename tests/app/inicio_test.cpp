// The program's start where it cannot go on, run in a process of its own as the program runs: no
// thread to be had, no room for Qt or for the first window. It says why and ends with an error
// status, never by a signal, never waiting for good; and a failure that reaches the end of the
// event loop is told, the memory run out included.
#include "apoio.h"

#include "support/programa.h"

#include "app/inicio.h"
#include "platform/memoria.h"

#include <QTemporaryDir>
#include <new>

using namespace plataforma;
using namespace aplicacao;
using namespace teste;

namespace {

const QByteArray FaltaMemoria = QByteArrayLiteral("Falta memória. Feche outros programas e tente de novo.");

class InicioSemRecursos : public Ambiente
{
};

// Each start is a first one (an empty home); what it prints is read whole once it has ended.
TEST_F(InicioSemRecursos, TerminaComErroDizendoPorque)
{
    struct Caso
    {
        const char *nome;
        const char *variavel;
        QByteArray linha; // the line it prints
    };
    const Caso casos[] = {
        { "no thread to be had", "QUILLON_TESTE_SEM_FIOS=1",
            QByteArrayLiteral(
                "O sistema recusou ao programa uma nova linha de execução. Feche outros programas e tente de novo.") },
        // The first ask is Qt's room, before there is any window: the sentence on standard error.
        { "no room for Qt", "QUILLON_TESTE_FOLGA=1", FaltaMemoria },
        // The second is the login window's: the box says it.
        { "no room for the login window", "QUILLON_TESTE_FOLGA=2", "caixa: Ocorreu o seguinte erro: " + FaltaMemoria },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir casa;
        ASSERT_TRUE(casa.isValid());
        const QStringList v = QString::fromLatin1(c.variavel).split(u'=');
        auto p = iniciarPrograma(casa.path(), { { v[0], v[1] } });
        ASSERT_TRUE(p->waitForFinished(60000)) << "the start did not end";
        const QByteArray saida = p->readAll();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << saida.toStdString();
        EXPECT_EQ(p->exitCode(), 1) << saida.toStdString();
        bool dita = false;
        for (const QByteArray &linha : saida.split('\n'))
            dita = dita || linha.startsWith(c.linha);
        EXPECT_TRUE(dita) << saida.toStdString();
        EXPECT_EQ(saida.count("caixa: "), c.linha.startsWith("caixa: ") ? 1 : 0) << saida.toStdString();
    }
}

class FimDoLaco : public Ambiente
{
protected:
    void TearDown() override
    {
        falharFolga(0);
        Ambiente::TearDown();
    }
};

// What a handler throws ends the event loop with status 1: a memory run out is told with the
// system's sentence, in a box where there is room for one, else on standard error; another
// failure with its own text.
TEST_F(FimDoLaco, FalhaQueChegaAoFimEhDitaEOProgramaTerminaComErro)
{
    struct Caso
    {
        const char *nome;
        bool semMemoria;
        bool semLugarParaACaixa;
        const char *caixa; // "" for none
        const char *saidaDeErro; // "" for none
    };
    const Caso casos[] = {
        { "memory, a box", true, false,
            "Ocorreu o seguinte erro: Falta memória. Feche outros programas e tente de novo. (código do sistema 12)",
            "" },
        { "memory, no room for a box", true, true, "",
            "Falta memória. Feche outros programas e tente de novo. (código do sistema 12)\n" },
        { "another failure", false, false, "Ocorreu o seguinte erro: o arquivo sumiu", "" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        respondedor.caixas.clear();
        QMetaObject::invokeMethod(
            qApp,
            [c] {
                if (c.semLugarParaACaixa)
                    falharFolga(1);
                if (c.semMemoria)
                    throw std::bad_alloc();
                throw std::runtime_error("o arquivo sumiu");
            },
            Qt::QueuedConnection);
        testing::internal::CaptureStderr();
        const int codigo = rodarAteOFim();
        const std::string erro = testing::internal::GetCapturedStderr();
        EXPECT_EQ(codigo, 1);
        if (*c.caixa) {
            ASSERT_EQ(respondedor.caixas.size(), 1u);
            EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.caixa));
        } else {
            EXPECT_TRUE(respondedor.caixas.empty());
        }
        EXPECT_NE(erro.find(c.saidaDeErro), std::string::npos) << erro;
        if (!*c.saidaDeErro)
            EXPECT_EQ(erro.find("Falta"), std::string::npos) << erro;
        falharFolga(0);
    }
}

} // namespace
