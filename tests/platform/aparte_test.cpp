// Work beside the window's thread: results handed to the window's thread, stops, the wait at the
// application's end, tasks that wait for tasks, a receiver gone before the end, a loop shared out.
// Every interleaving is driven by gates; nothing waits on the clock.
#include "platform/aparte.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace plataforma;

namespace {

// Closed until opened; a wait with a stop_token also ends when the stop is asked.
class Portao
{
public:
    void abrir()
    {
        {
            const std::lock_guard g(m_trava);
            m_aberto = true;
        }
        m_mudou.notify_all();
    }
    void esperar()
    {
        std::unique_lock l(m_trava);
        m_mudou.wait(l, [this] { return m_aberto; });
    }
    // False when stopped before it opened.
    bool esperar(const std::stop_token &parar)
    {
        std::unique_lock l(m_trava);
        return m_mudou.wait(l, parar, [this] { return m_aberto; });
    }

private:
    std::mutex m_trava;
    std::condition_variable_any m_mudou;
    bool m_aberto = false;
};

// The posted wake-ups delivered, as the window's loop would.
void entregarAvisos()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

TEST(Tarefas, ResultadoChegaAoReceptorNaLinhaDaJanela)
{
    QObject receptor;
    std::thread::id linhaDaTarefa, linhaDoAviso;
    int recebido = 0;
    Tarefa<int> t = iniciarTarefa(
        &receptor,
        [&](std::stop_token) {
            linhaDaTarefa = std::this_thread::get_id();
            return 42;
        },
        [&](Desfecho<int> d) {
            linhaDoAviso = std::this_thread::get_id();
            recebido = d.valor();
        });
    t.soltar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return recebido == 42; }));
    EXPECT_EQ(linhaDoAviso, std::this_thread::get_id());
    EXPECT_NE(linhaDaTarefa, std::this_thread::get_id());
    EXPECT_TRUE(receptor.children().isEmpty()); // the wake-up is gone once it has run

    // Woken with no argument, the handle's owner takes the result itself.
    QString tomado;
    Tarefa<QString> u;
    u = iniciarTarefa(
        &receptor, [](std::stop_token) { return QStringLiteral("feito"); }, [&] { tomado = u.resultado(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return tomado == QStringLiteral("feito"); }));
    EXPECT_FALSE(u.valida());
}

TEST(Tarefas, ResultadoEsperadoEFalhaLancadaAQuemPede)
{
    Portao portao;
    Tarefa<int> t = iniciarTarefa([&](std::stop_token) {
        portao.esperar();
        return 7;
    });
    EXPECT_FALSE(t.terminada());
    portao.abrir();
    EXPECT_EQ(t.resultado(), 7);
    EXPECT_FALSE(t.valida());

    Tarefa<int> falha = iniciarTarefa([](std::stop_token) -> int { throw std::runtime_error("sem disco"); });
    try {
        falha.resultado();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "sem disco");
    }

    // A task let go that throws: its receiver is handed the failure, on its own thread.
    QObject receptor;
    QString ouvido;
    Tarefa<int> lancou = iniciarTarefa(
        &receptor, [](std::stop_token) -> int { throw std::runtime_error("sem rede"); },
        [&](Desfecho<int> d) {
            EXPECT_TRUE(d.falhou());
            try {
                d.valor();
                ouvido = QStringLiteral("sem exceção");
            } catch (const std::runtime_error &e) {
                ouvido = QString::fromUtf8(e.what());
            }
        });
    Espera fim = lancou.espera();
    lancou.soltar();
    fim.esperar();
    entregarAvisos();
    EXPECT_EQ(ouvido, QStringLiteral("sem rede"));
    EXPECT_TRUE(receptor.children().isEmpty());
}

TEST(Tarefas, PararChegaAoStopTokenEOPunhoLargadoParaEEspera)
{
    Portao nunca;
    Tarefa<bool> t = iniciarTarefa([&](std::stop_token parar) { return nunca.esperar(parar); });
    EXPECT_FALSE(t.paradaPedida());
    t.parar();
    EXPECT_TRUE(t.paradaPedida());
    EXPECT_FALSE(t.resultado()); // the gate never opened

    std::atomic<bool> saiu { false };
    {
        Tarefa<> u = iniciarTarefa([&](std::stop_token parar) {
            nunca.esperar(parar);
            saiu = true;
        });
    }
    EXPECT_TRUE(saiu.load());

    // Assigned over, the task it held is stopped and waited for too.
    std::atomic<int> saidas { 0 };
    Tarefa<> v = iniciarTarefa([&](std::stop_token parar) {
        nunca.esperar(parar);
        ++saidas;
    });
    v = iniciarTarefa([&](std::stop_token) { ++saidas; });
    v.esperar();
    EXPECT_EQ(saidas.load(), 2);
}

TEST(Tarefas, FimDaAplicacaoParaEEsperaAsTarefasSoltas)
{
    Portao nunca;
    std::atomic<int> paradas { 0 };
    for (int i = 0; i < 3; ++i)
        iniciarTarefa([&](std::stop_token parar) {
            if (!nunca.esperar(parar))
                ++paradas;
        }).soltar();
    encerrarTarefas();
    EXPECT_EQ(paradas.load(), 3);

    // Tasks start as before afterwards.
    EXPECT_EQ(iniciarTarefa([](std::stop_token parar) { return parar.stop_requested(); }).resultado(), false);
}

TEST(Tarefas, TarefaQueEsperaOutraNaoSecaOPool)
{
    // Far more tasks waiting for one than idle threads kept: each still gets a thread at once.
    Portao portao;
    Tarefa<> primeira = iniciarTarefa([&](std::stop_token) { portao.esperar(); });
    const int n = 2 * processadores() + 6;
    std::vector<Tarefa<int>> esperam;
    for (int i = 0; i < n; ++i)
        esperam.push_back(iniciarTarefa([i, fim = primeira.espera()](std::stop_token) {
            fim.esperar();
            return i * i;
        }));
    for (const Tarefa<int> &t : esperam)
        EXPECT_FALSE(t.terminada());
    portao.abrir();
    int soma = 0;
    for (Tarefa<int> &t : esperam)
        soma += t.resultado();
    EXPECT_EQ(soma, n * (n - 1) * (2 * n - 1) / 6);

    // A task that starts another and waits for its result, with every other thread busy.
    Portao ocupadas;
    std::vector<Tarefa<>> todas;
    for (int i = 0; i < 2 * processadores() + 2; ++i)
        todas.push_back(iniciarTarefa([&](std::stop_token) { ocupadas.esperar(); }));
    Tarefa<int> fora = iniciarTarefa([](std::stop_token) {
        Tarefa<int> dentro = iniciarTarefa([](std::stop_token) { return 5; });
        return dentro.resultado() + 1;
    });
    EXPECT_EQ(fora.resultado(), 6);
    ocupadas.abrir();
}

TEST(Tarefas, ReceptorOuPunhoIdosAntesDoFimNaoOuvemNada)
{
    // The receiver deleted while the task runs.
    Portao portao;
    bool ouvido = false;
    auto *receptor = new QObject;
    Tarefa<int> t = iniciarTarefa(
        receptor,
        [&](std::stop_token) {
            portao.esperar();
            return 1;
        },
        [&](Desfecho<int>) { ouvido = true; });
    Espera fim = t.espera();
    t.soltar();
    delete receptor;
    portao.abrir();
    fim.esperar();
    entregarAvisos();
    EXPECT_FALSE(ouvido);

    // The receiver deleted after the wake-up was posted, before it was delivered.
    receptor = new QObject;
    Tarefa<int> u = iniciarTarefa(
        receptor, [](std::stop_token) { return 2; }, [&](Desfecho<int>) { ouvido = true; });
    fim = u.espera();
    u.soltar();
    fim.esperar();
    delete receptor;
    entregarAvisos();
    EXPECT_FALSE(ouvido);

    // The handle dropped first: the task is stopped, waited for, and its receiver told nothing.
    QObject vivo;
    {
        Portao nunca;
        Tarefa<> v = iniciarTarefa(
            &vivo, [&](std::stop_token parar) { nunca.esperar(parar); }, [&] { ouvido = true; });
    }
    entregarAvisos();
    EXPECT_FALSE(ouvido);
    EXPECT_TRUE(vivo.children().isEmpty());

    // The receiver deleted by what the wake-up runs.
    QPointer<QObject> apagado = new QObject;
    iniciarTarefa(
        apagado.data(), [](std::stop_token) {}, [&] { delete apagado.data(); })
        .soltar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return apagado.isNull(); }));
}

TEST(Tarefas, EmParaleloRodaAsPecasAoMesmoTempo)
{
    // Each piece waits for all the others to have started: run one after another, they never would.
    for (const int pecas : { 2, 4, 9 }) {
        std::latch todas(pecas);
        std::mutex trava;
        std::set<int> vistas;
        std::thread::id linhaDaPrimeira;
        emParalelo(pecas, [&](int k) {
            todas.arrive_and_wait();
            const std::lock_guard g(trava);
            vistas.insert(k);
            if (k == 0)
                linhaDaPrimeira = std::this_thread::get_id();
        });
        EXPECT_EQ(int(vistas.size()), pecas);
        EXPECT_EQ(*vistas.begin(), 0);
        EXPECT_EQ(*vistas.rbegin(), pecas - 1);
        EXPECT_EQ(linhaDaPrimeira, std::this_thread::get_id());
    }

    // Loops shared out from many tasks at once.
    std::vector<Tarefa<int>> tarefas;
    for (int i = 0; i < 6; ++i)
        tarefas.push_back(iniciarTarefa([](std::stop_token) {
            std::latch todas(4);
            std::atomic<int> soma { 0 };
            emParalelo(4, [&](int k) {
                todas.arrive_and_wait();
                soma += k;
            });
            return soma.load();
        }));
    for (Tarefa<int> &t : tarefas)
        EXPECT_EQ(t.resultado(), 6);

    // What the first piece throws comes out once the others are done.
    Portao primeira;
    std::atomic<int> feitas { 0 };
    try {
        emParalelo(3, [&](int k) {
            if (k == 0) {
                primeira.abrir();
                throw std::runtime_error("peça 0");
            }
            primeira.esperar();
            ++feitas;
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "peça 0");
    }
    EXPECT_EQ(feitas.load(), 2);
}

TEST(Tarefas, PecaQueLancaEmOutraLinhaChegaAQuemPedeDepoisDasOutras)
{
    // The third of four throws on a pool thread once the others have started; they wait for it to
    // have thrown, then end. (The first, here, may not run: nothing starts after a throw.)
    for (int vez = 0; vez < 5; ++vez) {
        Portao lancou;
        std::latch comecadas(3);
        std::atomic<int> terminadas { 0 };
        try {
            emParalelo(4, [&](int k) {
                if (k == 0)
                    return;
                comecadas.arrive_and_wait();
                if (k == 2) {
                    struct Abrir
                    {
                        Portao &p;
                        ~Abrir() { p.abrir(); }
                    } abrir { lancou };
                    throw std::runtime_error("peça 2");
                }
                lancou.esperar();
                ++terminadas;
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "peça 2");
        }
        EXPECT_EQ(terminadas.load(), 2);
    }
}

namespace {

// The pool's starts failing with what `falhar(n)` throws at the n-th start (0 first); nothing once
// it returns. Taken away at the end of the scope.
class InicioQueFalha
{
public:
    explicit InicioQueFalha(std::function<void(int)> falhar)
    {
        detalhe::falharNovosFios([this, falhar = std::move(falhar)] { falhar(m_inicios++); });
    }
    ~InicioQueFalha() { detalhe::falharNovosFios({}); }
    int inicios() const { return m_inicios; }

private:
    std::atomic<int> m_inicios { 0 };
};

} // namespace

TEST(Tarefas, SemLinhaDeExecucaoAsPecasCorremAquiEATarefaNaoComeca)
{
    const InicioQueFalha recusar([](int) { throw FioRecusado(); });

    // Every piece here, one after another; all run.
    std::vector<int> ordem;
    std::set<std::thread::id> linhas;
    emParalelo(4, [&](int k) {
        ordem.push_back(k);
        linhas.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(ordem, (std::vector<int> { 1, 2, 3, 0 }));
    EXPECT_EQ(linhas, (std::set<std::thread::id> { std::this_thread::get_id() }));

    // One run here throws: it reaches the caller, and no piece starts after it.
    ordem.clear();
    try {
        emParalelo(4, [&](int k) {
            ordem.push_back(k);
            if (k == 2)
                throw std::runtime_error("peça 2");
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "peça 2");
    }
    EXPECT_EQ(ordem, (std::vector<int> { 1, 2 }));

    // A task: refused in the user's words, nothing ran, its receiver keeps nothing and hears nothing.
    QObject receptor;
    bool rodou = false, ouvido = false;
    try {
        Tarefa<int> t = iniciarTarefa(
            &receptor,
            [&](std::stop_token) {
                rodou = true;
                return 1;
            },
            [&](Desfecho<int>) { ouvido = true; });
        ADD_FAILURE() << "started";
    } catch (const FioRecusado &e) {
        EXPECT_STREQ(e.what(),
            "O sistema recusou ao programa uma nova linha de execução. Feche outros programas e tente de novo.");
    }
    entregarAvisos();
    EXPECT_FALSE(rodou);
    EXPECT_FALSE(ouvido);
    EXPECT_TRUE(receptor.children().isEmpty());
}

// The threads the start holds, tried all at once before Qt asks for any: refused before one is
// left for Qt's paint pool (the first, the fourth), the start hears it in the user's words and
// nothing is asked after the refusal; refused later, Qt's pool is made as small as the threads had
// (a limit of threads below a machine's many processors still starts); all had, it returns. Qt's
// paint pool, refused, is handed no job a thread that never started would keep for good.
TEST(Tarefas, FiosDoInicioRecusadosSaoDitosAntesDoQt)
{
    QThreadPool *qt = QThreadPool::globalInstance();
    const int tamanho = qt->maxThreadCount();
    ASSERT_GE(tamanho, 2) << "the pool is made smaller below";
    // Qt's paint pool, its D-Bus connection and window system reader, the key's derivation.
    const int quantos = tamanho + 3;
    for (const int recusado : { 0, 3 }) {
        SCOPED_TRACE(recusado);
        const InicioQueFalha recusar([recusado](int n) {
            if (n == recusado)
                throw FioRecusado();
        });
        try {
            exigirFiosDoInicio();
            ADD_FAILURE() << "not refused";
        } catch (const FioRecusado &e) {
            EXPECT_STREQ(e.what(),
                "O sistema recusou ao programa uma nova linha de execução. Feche outros programas e tente de novo.");
        }
        EXPECT_EQ(recusar.inicios(), recusado + 1);
        EXPECT_EQ(qt->maxThreadCount(), tamanho);
    }
    {
        // One short: Qt's pool gets one thread less.
        const InicioQueFalha recusar([quantos](int n) {
            if (n == quantos - 1)
                throw FioRecusado();
        });
        exigirFiosDoInicio();
        EXPECT_EQ(recusar.inicios(), quantos);
        EXPECT_EQ(qt->maxThreadCount(), tamanho - 1);
        qt->setMaxThreadCount(tamanho);
    }
    {
        const InicioQueFalha contar([](int) {});
        exigirFiosDoInicio();
        EXPECT_EQ(contar.inicios(), quantos);
        EXPECT_EQ(qt->maxThreadCount(), tamanho);
    }
    const int ativos = qt->activeThreadCount();
    {
        const InicioQueFalha recusar([](int) { throw FioRecusado(); });
        EXPECT_THROW(prepararFiosDaPintura(), FioRecusado);
    }
    EXPECT_EQ(qt->activeThreadCount(), ativos);
    EXPECT_EQ(qt->maxThreadCount(), tamanho);
}

TEST(Tarefas, InicioQueFalhaNaoDeixaPecasRodandoAposAVolta)
{
    // The first piece starts and waits; starting the second fails. The caller hears of it only
    // once the first has ended, and the pieces after it never start.
    struct Caso
    {
        const char *nome;
        std::exception_ptr erro;
        std::vector<int> rodadas; // besides the piece already started (1)
    };
    const Caso casos[] = {
        { "sem memória", std::make_exception_ptr(std::bad_alloc()), {} },
        // No thread for the second: it runs here, and throws.
        { "recusado", std::make_exception_ptr(FioRecusado()), { 2 } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Portao segundaFalhou, primeiraPode;
        std::atomic<bool> primeiraTerminou { false };
        std::mutex trava;
        std::vector<int> rodadas;
        // Opens the first piece's gate once the second start has failed, from a thread of its own:
        // the caller, by then, may already be back (the fault) or waiting for the first.
        std::thread abridor([&] {
            segundaFalhou.esperar();
            primeiraPode.abrir();
        });
        {
            const InicioQueFalha falhar([&](int n) {
                if (n == 1) {
                    segundaFalhou.abrir();
                    std::rethrow_exception(c.erro);
                }
            });
            bool lancou = false;
            try {
                emParalelo(5, [&](int k) {
                    if (k == 1) {
                        primeiraPode.esperar();
                        primeiraTerminou = true;
                        return;
                    }
                    const std::lock_guard g(trava);
                    rodadas.push_back(k);
                    if (k == 2)
                        throw std::runtime_error("peça 2");
                });
            } catch (...) {
                lancou = true;
                EXPECT_TRUE(primeiraTerminou.load());
            }
            EXPECT_TRUE(lancou);
        }
        abridor.join();
        EXPECT_EQ(rodadas, c.rodadas);
    }
}

#ifdef Q_OS_LINUX
TEST(Tarefas, PrioridadeBaixaSoNasTarefasBaixas)
{
    const int aqui = getpriority(PRIO_PROCESS, 0);
    const int baixa
        = iniciarTarefa([](std::stop_token) { return getpriority(PRIO_PROCESS, 0); }, Prioridade::Baixa).resultado();
    EXPECT_GE(baixa, 10);
    // Its thread, idle now, takes no normal task: each of these runs at this thread's priority.
    std::vector<Tarefa<int>> normais;
    for (int i = 0; i < 4; ++i)
        normais.push_back(iniciarTarefa([](std::stop_token) { return getpriority(PRIO_PROCESS, 0); }));
    for (Tarefa<int> &t : normais)
        EXPECT_EQ(t.resultado(), aqui);
    int pecas[3] = { -100, -100, -100 };
    emParalelo(3, [&](int k) { pecas[k] = getpriority(PRIO_PROCESS, 0); });
    for (const int p : pecas)
        EXPECT_EQ(p, aqui);
}
#endif
