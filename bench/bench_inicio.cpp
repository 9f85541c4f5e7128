// Program start with 100,000 payables and 100,000 receivables in the file: from process start to
// the main window's first paint. Builds the file once in a temporary home, then launches the real
// program (offscreen) several times.
//
//   bench_inicio [--programa caminho/quillon] [--vezes N]
//   bench_inicio --gerar PASTA [--usuario NOME:SENHA]
//       only writes the data file under PASTA/data (XDG_DATA_HOME) and stops; with a user, the
//       file asks for a login at start
#include "gerador.h"

#include "core/conexao.h"
#include "core/usuarios.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;

int main(int argc, char *argv[])
{
    QString gerarEm;
    QString programa;
    QString usuario;
    int vezes = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QStringLiteral("--gerar"))
            gerarEm = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--programa"))
            programa = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--usuario"))
            usuario = QString::fromLocal8Bit(argv[++i]);
        else if (a == QStringLiteral("--vezes"))
            vezes = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
    }

    QTemporaryDir temp;
    const QString casa = gerarEm.isEmpty() ? temp.path() : QDir(gerarEm).absolutePath();
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa + QStringLiteral("/config")));

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
    if (programa.isEmpty())
        programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillon");

    const QString arquivo = sistema::arquivoDados(QString::fromLatin1(NomeArquivoBanco));
    QFile::remove(arquivo);
    QElapsedTimer relogio;
    relogio.start();
    {
        gerador::gerar(arquivo, chaveBanco(), gerador::Tamanho {}, QDate::currentDate());
        auto banco = qdb::Banco::abrir(arquivo, chaveBanco());
        if (const qsizetype dois = usuario.indexOf(u':'); dois > 0) {
            GravarUsuario(*banco, usuario.left(dois), usuario.mid(dois + 1));
            banco->executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = '1'"));
        }
    }
    std::printf("arquivo gerado em %.2f s: %s\n", relogio.elapsed() / 1000.0, qPrintable(arquivo));
    if (!gerarEm.isEmpty())
        return 0;

    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    amb.insert(QStringLiteral("QUILLON_SAIR_AO_EXIBIR"), QStringLiteral("1"));
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QProcess p;
        p.setProcessEnvironment(amb);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer t;
        t.start();
        p.start(programa, {});
        bool exibida = false;
        while (p.waitForReadyRead(30000)) {
            if (p.readAllStandardOutput().contains("exibida")) {
                exibida = true;
                break;
            }
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        p.waitForFinished(10000);
        if (!exibida) {
            std::fprintf(
                stderr, "o programa não mostrou a janela principal: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        tempos.push_back(ms);
        std::printf("execução %d: %.1f ms\n", i + 1, ms);
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("início até a janela principal (100.000 despesas + 100.000 receitas): mínimo %.1f ms, mediana %.1f ms "
                "(meta 500 ms)\n",
        tempos.front(), tempos[tempos.size() / 2]);
    return 0;
}
