// Program start with 100,000 payables and 100,000 receivables in the file (or each size given): from
// process start to the main window's first paint, and to its first paint with the week's entries
// in its lists (a large file's week is read while the window is already on screen), on the X
// display when there is one (bench/executar starts one), else offscreen. Builds the file once in a temporary home, then
// launches the real program several times; its baseline is a bare Qt program started the same way
// (a QApplication and an empty window, to its first paint). The memory is each program's peak
// (VmHWM, from wait4: a fresh process has nothing before the start). Then the plain read of the
// week's entries the main window lists, cut in parts at once as the program reads them: the part
// of the start that grows with the file.
//
//   bench_inicio [--programa caminho/quillon] [--vezes N] [--pasta PASTA] [CONTAS ...]
//       each size in turn; with a folder, the file is made there once (a subfolder per size) and
//       kept for later runs
//   bench_inicio --gerar PASTA [--usuario NOME:SENHA] [CONTAS]
//       only writes the data file under PASTA/data (XDG_DATA_HOME) and stops; with a user, the
//       file asks for a login at start
//   bench_inicio --vazia    (the bare Qt program; used by the bench itself)
#include "medida/agregados.h"
#include "medida/aplicacao.h"
#include "medida/gerador.h"
#include "medida/leitura.h"
#include "medida/tempo.h"

#include "core/conexao.h"
#include "core/usuarios.h"
#include "platform/formats.h"
#include "platform/leituraparalela.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace plataforma;
using namespace nucleo;

namespace {

// One start: the seconds from the spawn to "exibida" on its output (the main window's first paint)
// and to "listada" (its first paint with the week in its lists), and the process's peak memory in
// MB; negative seconds when it did not show its window.
struct Inicio
{
    double segundos = -1;
    double listada = -1;
    double pico = 0;
};

Inicio iniciar(const QByteArray &programa, const std::vector<QByteArray> &argumentos)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return {};
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acoes, tubo[0]);
    std::vector<char *> args { const_cast<char *>(programa.constData()) };
    for (const QByteArray &a : argumentos)
        args.push_back(const_cast<char *>(a.constData()));
    args.push_back(nullptr);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, programa.constData(), &acoes, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    close(tubo[1]);
    Inicio r;
    if (rc != 0) {
        close(tubo[0]);
        return r;
    }
    QByteArray lido;
    char b[4096];
    for (ssize_t n; (n = read(tubo[0], b, sizeof b)) > 0;) {
        lido.append(b, n);
        if (r.segundos < 0 && lido.contains("exibida"))
            r.segundos = t.nsecsElapsed() / 1e9;
        if (lido.contains("listada")) {
            r.listada = t.nsecsElapsed() / 1e9;
            break;
        }
    }
    // The rest of its output is not wanted; the process leaves at once.
    close(tubo[0]);
    int estado = 0;
    rusage uso {};
    wait4(pid, &estado, 0, &uso);
    r.pico = uso.ru_maxrss / 1024.0;
    return r;
}

// The bare Qt program: an empty window shown, "exibida" and "listada" at its first paint.
class Vazia : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        std::printf("exibida\nlistada\n");
        std::fflush(stdout);
        std::_Exit(0);
    }
};

} // namespace

// What the command line asks for.
struct Pedido
{
    QString gerarEm;
    QString guardarEm;
    QString programa;
    QString usuario;
    int vezes = 7;
};

// One size: its file made (or found), its starts timed beside the bare Qt program's, and the plain
// read of its week. Non-zero when a start fails.
int medirTamanho(const Pedido &pd, int contas)
{
    gerador::Tamanho tamanho;
    tamanho.contas = contas;
    QTemporaryDir temp;
    const QString casa = !pd.gerarEm.isEmpty() ? QDir(pd.gerarEm).absolutePath()
        : !pd.guardarEm.isEmpty() ? QDir(pd.guardarEm).absoluteFilePath(QStringLiteral("inicio-%1").arg(tamanho.contas))
                                  : temp.path();
    // A kept file is marked by "pronta" once it is whole.
    const QString pronta = casa + QStringLiteral("/pronta");
    const bool feita = !pd.guardarEm.isEmpty() && QFile::exists(pronta);
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa + QStringLiteral("/config")));

    const QString arquivo = sistema::arquivoDados(QString::fromLatin1(NomeArquivoBanco));
    QElapsedTimer relogio;
    relogio.start();
    if (!feita && !pd.gerarEm.isEmpty()) {
        QFile::remove(arquivo);
        gerador::gerar(arquivo, chaveBanco(), tamanho, QDate::currentDate());
        auto banco = qdb::Banco::abrir(arquivo, chaveBanco());
        if (const qsizetype dois = pd.usuario.indexOf(u':'); dois > 0) {
            GravarUsuario(*banco, pd.usuario.left(dois), pd.usuario.mid(dois + 1));
            banco->executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = '1'"));
        }
    } else if (!feita) {
        // Made by a process of its own: a program spawned from this one starts with this one's
        // high-water mark of memory (the kernel carries it across the exec), and the generator's
        // page cache would then stand as each start's peak.
        QStringList args { QStringLiteral("--gerar"), casa };
        if (!pd.usuario.isEmpty())
            args << QStringLiteral("--usuario") << pd.usuario;
        args << QString::number(tamanho.contas);
        if (QProcess::execute(QCoreApplication::applicationFilePath(), args) != 0) {
            std::fprintf(stderr, "o arquivo de dados não foi gerado\n");
            return 1;
        }
    }
    if (!pd.guardarEm.isEmpty() && !feita)
        QFile(pronta).open(QIODevice::WriteOnly);
    std::printf("arquivo %s em %.2f s: %s\n", feita ? "guardado, aberto" : "gerado", relogio.elapsed() / 1000.0,
        qPrintable(arquivo));
    if (!pd.gerarEm.isEmpty())
        return 0;

    qputenv("QUILLON_SAIR_AO_EXIBIR", "1");
    std::printf("janelas na plataforma %s\n", medida::tela().constData());
    const QByteArray quillon = QFile::encodeName(pd.programa);
    const QByteArray vazia = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::vector<double> tempos, listadas, picos, bases;
    for (int i = 0; i < pd.vezes; ++i) {
        const Inicio p = iniciar(quillon, {});
        if (p.segundos < 0 || p.listada < 0) {
            std::fprintf(stderr, "o programa não mostrou a janela principal\n");
            return 1;
        }
        const Inicio v = iniciar(vazia, { QByteArray("--vazia") });
        if (v.segundos < 0) {
            std::fprintf(stderr, "o programa Qt vazio não mostrou a janela\n");
            return 1;
        }
        tempos.push_back(p.segundos);
        listadas.push_back(p.listada);
        picos.push_back(p.pico);
        bases.push_back(v.segundos);
        std::printf("execução %d: na tela %.1f ms, semana listada %.1f ms (pico %.0f MB); programa Qt vazio %.1f ms\n",
            i + 1, p.segundos * 1e3, p.listada * 1e3, p.pico, v.segundos * 1e3);
    }
    qunsetenv("QUILLON_SAIR_AO_EXIBIR");
    const double m = medida::mediana(tempos), b = medida::mediana(bases);
    std::printf("início até a janela principal (%d despesas + %d receitas): mínimo %.1f ms, mediana %.1f ms (meta "
                "500 ms); programa Qt vazio: mínimo %.1f ms, mediana %.1f ms\n",
        tamanho.contas, tamanho.contas, *std::min_element(tempos.begin(), tempos.end()) * 1e3, m * 1e3,
        *std::min_element(bases.begin(), bases.end()) * 1e3, b * 1e3);
    const double l = medida::mediana(listadas);
    std::printf("até a semana nas listas, pintada: mínimo %.1f ms, mediana %.1f ms\n",
        *std::min_element(listadas.begin(), listadas.end()) * 1e3, l * 1e3);
    std::printf("medida inicio %d: janela %.3f s, base %.3f s, razão %.2f, memória +%.0f MB\n", tamanho.contas, m, b,
        m / b, medida::mediana(picos));
    std::printf("medida inicio_listas %d: janela %.3f s, base %.3f s, razão %.2f, memória +%.0f MB\n", tamanho.contas,
        l, b, l / b, medida::mediana(picos));
    // What of the start grows with the file: the week's entries of both ledgers that the main
    // window lists. Their plain read, every column through the C API, cut as the program cuts it
    // (runs of days, a connection each, all at once on a long table), the best of three.
    ConexaoBanco = qdb::Banco::abrir(arquivo, chaveBanco());
    const QDate hoje = QDate::currentDate(), ate = hoje.addDays(7);
    std::vector<QByteArray> semana;
    for (const char *t : { "pagar", "receber" }) {
        const QByteArray contraparte = QByteArray(t) == "pagar" ? "fornecedor" : "cliente";
        const int partes
            = ConexaoBanco->linhasNoMaximo(QString::fromLatin1(t)) < 500'000 ? 1 : std::min(8, qdb::fatiasDeLeitura());
        for (int k = 0; k < partes; ++k) {
            const QDate de = hoje.addDays(8 * k / partes), fim = hoje.addDays(8 * (k + 1) / partes);
            semana.push_back("SELECT data, descricao, subcentro, pagamento, documento, " + contraparte
                + ", vencimento, moeda, valor, estatus, informacoes FROM " + t + " WHERE vencimento >= '"
                + fmt::dataBanco(de).toLatin1() + "' AND vencimento "
                + (k == partes - 1 ? "<= '" + fmt::dataBanco(ate).toLatin1() : "< '" + fmt::dataBanco(fim).toLatin1())
                + "'");
        }
    }
    qint64 linhas = 0;
    for (const QByteArray &sql : semana) {
        qint64 n = 0;
        medida::passar(ConexaoBanco->handle(), sql.constData(), n);
        linhas += n;
    }
    const double leitura = medida::baseAgregadoJuntos(3, { semana });
    ConexaoBanco.reset();
    std::printf("leitura da semana que a janela principal lista (API C, %zu partes ao mesmo tempo, %lld linhas): "
                "%.3f s\n",
        semana.size(), static_cast<long long>(linhas), leitura);
    return 0;
}

int main(int argc, char *argv[])
{
    medida::escolherTela(medida::Tela::X);
    if (argc == 2 && QByteArray(argv[1]) == "--vazia") {
        QApplication app(argc, argv);
        Vazia v;
        v.resize(800, 600);
        v.show();
        return app.exec();
    }
    Pedido pd;
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (i + 1 == argc || !a.startsWith(u'-')) {
            if (a.toInt() > 0)
                tamanhos.push_back(a.toInt());
        } else if (a == QStringLiteral("--gerar"))
            pd.gerarEm = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--pasta"))
            pd.guardarEm = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--programa"))
            pd.programa = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--usuario"))
            pd.usuario = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--vezes"))
            pd.vezes = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
    }
    if (tamanhos.empty())
        tamanhos.push_back(gerador::Tamanho().contas);
    // One folder holds one file: made for the last size given.
    if (!pd.gerarEm.isEmpty())
        tamanhos.erase(tamanhos.begin(), tamanhos.end() - 1);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
    if (pd.programa.isEmpty())
        pd.programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillon");
    for (const int contas : tamanhos)
        if (const int rc = medirTamanho(pd, contas))
            return rc;
    return 0;
}
