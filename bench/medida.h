#pragma once
// Timing helpers shared by the benches: the best and the median of several runs, a plain read of a
// query through the C API to compare the windows against, a fresh data file in a temporary folder,
// and what a window bench needs: the bench run again as a fresh process per measurement, the
// memory of that process, the moment a window's first real paint is done, its main and the lines
// it prints.
#include "gerador.h"

#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "platform/forms.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace medida {

// The best of `vezes` runs, in milliseconds: these machines are shared and noisy.
inline double melhor(int vezes, const std::function<void()> &f)
{
    double m = 1e9;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        m = std::min(m, t.nsecsElapsed() / 1e6);
    }
    return m;
}

// The median of the figures (the mean of the two middle ones for an even count); 0 for none.
inline double mediana(std::vector<double> xs)
{
    if (xs.empty())
        return 0;
    const size_t meio = xs.size() / 2;
    std::nth_element(xs.begin(), xs.begin() + qsizetype(meio), xs.end());
    const double m = xs[meio];
    if (xs.size() % 2 == 1)
        return m;
    return (m + *std::max_element(xs.begin(), xs.begin() + qsizetype(meio))) / 2;
}

// "0.224 s (mediana 0.240 s)": a time in seconds beside its median.
inline QByteArray segundos(double melhor, double mediana)
{
    return QByteArray::number(melhor, 'f', 3) + " s (mediana " + QByteArray::number(mediana, 'f', 3) + " s)";
}

// Steps the statement to its end reading every column as the C API gives it: no QString, no
// QVariant. Seconds, or -1 when the statement does not prepare.
inline double passar(sqlite3 *db, const char *sql, qint64 &linhas)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int n = sqlite3_column_count(st);
    qint64 soma = 0;
    linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                soma += sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT:
                soma += qint64(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                break;
            default:
                soma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
                break;
            }
        }
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    // The sum is used so that the reads are not optimised away.
    return soma == 42 ? s + 1e-12 : s;
}

// The statements read one after the other by passar, the best of `vezes` such reads, in seconds;
// `linhas`: the rows of all of them.
inline double leituraSimples(int vezes, std::initializer_list<const char *> sqls, qint64 *linhas = nullptr)
{
    double melhor = 1e9;
    for (int vez = 0; vez < vezes; ++vez) {
        double s = 0;
        qint64 todas = 0;
        for (const char *sql : sqls) {
            qint64 n = 0;
            s += passar(nucleo::ConexaoBanco->handle(), sql, n);
            todas += n;
        }
        melhor = std::min(melhor, s);
        if (linhas)
            *linhas = todas;
    }
    return melhor;
}

// Data and settings in the folder and its data file opened (made when missing); exits when it does
// not open.
inline void abrirBanco(const QString &pasta)
{
    plataforma::sistema::definirPastaDados(pasta + QStringLiteral("/dados"));
    plataforma::sistema::definirPastaConfiguracoes(pasta + QStringLiteral("/config"));
    nucleo::CriarBancoLocalSeAusente();
    nucleo::AbrirConexao();
    if (!nucleo::ConexaoBanco) {
        std::fprintf(stderr, "o banco de dados não abriu\n");
        std::exit(1);
    }
}

inline void abrirBancoNovo(const QTemporaryDir &dir)
{
    abrirBanco(dir.path());
}

// ---- a window bench: one fresh process per measurement ----

// This process's resident memory now and at its peak (VmRSS, VmHWM), in MB.
struct Memoria
{
    double rss = 0;
    double pico = 0;
};

// Pages this process has touched for the first time so far (minor faults): on some machines the
// first touch of fresh memory costs more than the work done in it.
inline long paginasNovas()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

inline Memoria memoria()
{
    Memoria m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QList<QByteArray> p = l.simplified().split(' ');
        if (p.size() >= 2 && p[0] == "VmRSS:")
            m.rss = p[1].toDouble() / 1024.0;
        else if (p.size() >= 2 && p[0] == "VmHWM:")
            m.pico = p[1].toDouble() / 1024.0;
    }
    return m;
}

// A child's figures: it prints "=name value" lines, the parent reads them back.
inline void informar(const char *nome, double valor)
{
    std::printf("=%s %.6f\n", nome, valor);
    std::fflush(stdout);
}

using Valores = std::map<QByteArray, double>;

// Runs this bench again with the arguments, as a fresh process; its figures. Exits when it fails.
inline Valores filho(const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "a medida %s falhou\n", qPrintable(argumentos.join(u' ')));
        std::exit(1);
    }
    Valores v;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
        if (l.startsWith('=')) {
            const qsizetype b = l.indexOf(' ');
            v[l.mid(1, b - 1)] = l.mid(b + 1).toDouble();
        }
    return v;
}

// Each figure's best (least) over several children.
inline Valores melhores(const std::vector<Valores> &vs)
{
    Valores r;
    for (const Valores &v : vs)
        for (const auto &[k, x] : v)
            r[k] = r.count(k) ? std::min(r[k], x) : x;
    return r;
}

// Each figure's median over several children.
inline Valores medianas(const std::vector<Valores> &vs)
{
    std::map<QByteArray, std::vector<double>> todos;
    for (const Valores &v : vs)
        for (const auto &[k, x] : v)
            todos[k].push_back(x);
    Valores r;
    for (auto &[k, xs] : todos)
        r[k] = mediana(std::move(xs));
    return r;
}

// The platform the windows are shown on: "xcb" on an X display (bench/executar starts one where
// the machine has none), "offscreen" elsewhere.
inline QByteArray tela()
{
    return qgetenv("QT_QPA_PLATFORM");
}

// What a bench shows its windows on when QT_QPA_PLATFORM does not say: with X, the X display when
// there is one, so that the times are what a user waits for, else offscreen; or always offscreen.
enum class Tela { X, Offscreen };
inline void escolherTela(Tela preferida = Tela::X)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM",
            preferida == Tela::X && !qEnvironmentVariableIsEmpty("DISPLAY") ? QByteArray("xcb")
                                                                            : QByteArray("offscreen"));
}

// The application of a window bench. It tells when a widget of interest has been painted on a
// shown window and that paint has reached the screen: the end of the expose or update that
// painted it (the offscreen platform maps a window with an expose event, as a desktop does).
class Aplicacao : public QApplication
{
public:
    using QApplication::QApplication;

    // Whether a painted widget is the one awaited (its window's exposure is checked here).
    std::function<bool(QWidget *)> alvo;
    // Seconds since the clock started, at each finished paint of the widget of interest.
    std::vector<double> pinturas;
    QElapsedTimer relogio;

    bool notify(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        const bool quadro = t == QEvent::Expose || t == QEvent::UpdateRequest;
        m_profundidade += quadro;
        const bool r = QApplication::notify(o, e);
        m_profundidade -= quadro;
        if (t == QEvent::Paint && alvo && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            const QWindow *janela = w->window()->windowHandle();
            if (janela && janela->isExposed() && alvo(w))
                m_pintou = true;
        }
        if (m_pintou && m_profundidade == 0) {
            m_pintou = false;
            pinturas.push_back(relogio.nsecsElapsed() / 1e9);
        }
        return r;
    }

    // Runs the event loop until the widget of interest has been painted again (at most 30 s);
    // the time of that paint.
    double esperarPintura()
    {
        const size_t antes = pinturas.size();
        QElapsedTimer limite;
        limite.start();
        while (pinturas.size() == antes && limite.elapsed() < 30000)
            processEvents(QEventLoop::AllEvents, 5);
        return pinturas.size() > antes ? pinturas.back() : -1;
    }

private:
    int m_profundidade = 0;
    bool m_pintou = false;
};

// The program's main window on screen, as it is when the user clicks a menu item: its menus,
// toolbars and lists painted (the platform, the style and the fonts ready), its start-up work
// done.
inline void janelaJaAberta(Aplicacao &app)
{
    static QWidget *principal = nullptr;
    if (principal)
        return;
    principal = plataforma::forms::form<aplicacao::frmprincipal>();
    principal->show();
    app.alvo = [](QWidget *w) { return w == principal; };
    app.relogio.start();
    app.esperarPintura();
    app.alvo = nullptr;
    QElapsedTimer ocioso;
    ocioso.start();
    while (ocioso.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 10);
}

// ---- what the window benches share ----

// "--filho MODO PASTA" on the command line: this process is one measurement of the bench, of the
// kind MODO, on the data in PASTA.
struct Filho
{
    QByteArray modo;
    QString pasta;
};
inline std::optional<Filho> filhoPedido(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--filho")
        return Filho { QByteArray(argv[2]), QString::fromLocal8Bit(argv[3]) };
    return std::nullopt;
}

// What else the command line asks of a bench: the folder after "--pasta" (empty when none) and the
// sizes, its positive numbers.
struct Pedido
{
    QString pasta;
    std::vector<int> tamanhos;

    // The sizes asked for, or `padrao` when none was.
    std::vector<int> tamanhosOu(std::vector<int> padrao) const { return tamanhos.empty() ? padrao : tamanhos; }
};
inline Pedido pedido(int argc, char **argv)
{
    Pedido p;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta") {
            if (++i < argc)
                p.pasta = QString::fromLocal8Bit(argv[i]);
        } else if (const int n = QByteArray(argv[i]).toInt(); n > 0) {
            p.tamanhos.push_back(n);
        }
    }
    return p;
}

// A window bench's main: its windows' platform chosen, the application made in Brazilian
// Portuguese; then, when the command line asks for one, that one measurement (`medicao`) on the
// data file of its folder opened (and closed after it), else the whole bench (`bancada`).
inline int principal(int argc, char **argv, Tela preferida,
    const std::function<void(Aplicacao &, const Filho &)> &medicao, const std::function<void(const Pedido &)> &bancada)
{
    escolherTela(preferida);
    Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const auto f = filhoPedido(argc, argv)) {
        abrirBanco(f->pasta);
        medicao(app, *f);
        plataforma::forms::descarregarTodos();
        nucleo::FecharConexao();
        return 0;
    }
    bancada(pedido(argc, argv));
    return 0;
}

// The measurement of a bench of two kinds: "leitura", the reads of the rows without a window, and
// any other, its window.
inline std::function<void(Aplicacao &, const Filho &)> leituraOuJanela(void (*leitura)(), void (*janela)(Aplicacao &))
{
    return [leitura, janela](Aplicacao &app, const Filho &f) {
        if (f.modo == "leitura")
            leitura();
        else
            janela(app);
    };
}

// A whole bench that measures each size asked for (`padrao` when none is) with the data kept in the
// folder asked for: `medir(size, folder)`.
inline std::function<void(const Pedido &)> porTamanho(
    std::vector<int> padrao, std::function<void(int, const QString &)> medir)
{
    return [padrao = std::move(padrao), medir = std::move(medir)](const Pedido &p) {
        for (int n : p.tamanhosOu(padrao))
            medir(n, p.pasta);
    };
}

// Where a bench's data sets are: in the folder after "--pasta" (`guardar`), each made there once and
// kept for the next runs, or else in a temporary folder removed with this.
class Dados
{
public:
    explicit Dados(const QString &guardar)
        : m_guardar(guardar)
    {
    }

    // The folder of the data set `nome` (empty: the folder itself) with the generator's books of
    // `tam` in its data file, then what `depois` writes on the open connection.
    QString gerar(const QString &nome, const gerador::Tamanho &tam, const std::function<void()> &depois = {})
    {
        const QString raiz = m_guardar.isEmpty() ? m_temporaria.path() : m_guardar;
        const QString pasta = nome.isEmpty() ? raiz : raiz + u'/' + nome;
        QDir().mkpath(pasta);
        abrirBanco(pasta);
        QElapsedTimer relogio;
        relogio.start();
        // A kept data set is marked by a file "pronta" once it is whole.
        const QString pronta = pasta + QStringLiteral("/pronta");
        if (m_guardar.isEmpty() || !QFile::exists(pronta)) {
            gerador::gerar(
                nucleo::ConexaoBanco->caminho(), nucleo::ConexaoBanco->chave(), tam, plataforma::sistema::hoje());
            if (depois)
                depois();
            QFile(pronta).open(QIODevice::WriteOnly);
        }
        nucleo::FecharConexao();
        m_segundos = relogio.nsecsElapsed() / 1e9;
        return pasta;
    }

    // The seconds the last data set took to make (or to find kept).
    double segundos() const { return m_segundos; }

private:
    QString m_guardar;
    QTemporaryDir m_temporaria;
    double m_segundos = 0;
};

// This bench run again `vezes` times as fresh processes, each one measurement of the kind `modo` on
// the data in `pasta`; each run's figures.
inline std::vector<Valores> filhos(int vezes, const char *modo, const QString &pasta)
{
    std::vector<Valores> vs;
    for (int vez = 0; vez < vezes; ++vez)
        vs.push_back(filho({ QStringLiteral("--filho"), QString::fromLatin1(modo), pasta }));
    return vs;
}

// The plain read of the query through the C API and the store's read of the same rows (`loja`),
// each the best of `vezes`: the figures "leitura" and "loja" in seconds and "linhas".
inline void lerComoALoja(int vezes, const char *sql, const std::function<void()> &loja)
{
    qint64 linhas = 0;
    informar("leitura", leituraSimples(vezes, { sql }, &linhas));
    informar("linhas", double(linhas));
    informar("loja", melhor(vezes, loja) / 1e3);
}

// A window opened as its menu item opens it (`clique`), on a program whose main window is already
// on screen, timed from the click (its construction included) until `alvo` says the widget awaited
// has had its first real paint: the figures "primeira_tela", "carga_sem_pintura" (the click's own
// work, before any paint), "completa", the process's memory before the click ("rss_antes") and
// after ("pico", "rss_depois"), and the pages touched for the first time ("abertura_paginas").
inline void abrirJanela(Aplicacao &app, const std::function<void()> &clique, const std::function<bool(QWidget *)> &alvo)
{
    janelaJaAberta(app);
    const Memoria antes = memoria();
    app.alvo = alvo;
    app.pinturas.clear();
    const long paginas = paginasNovas();
    app.relogio.start();
    clique();
    const double carregada = app.relogio.nsecsElapsed() / 1e9;
    const double completa = app.esperarPintura();
    const Memoria depois = memoria();
    informar("abertura_paginas", double(paginasNovas() - paginas));
    informar("primeira_tela", app.pinturas.empty() ? -1 : app.pinturas.front());
    informar("carga_sem_pintura", carregada);
    informar("completa", completa);
    informar("rss_antes", antes.rss);
    informar("pico", depois.pico);
    informar("rss_depois", depois.rss);
}

// A figure over several children: its best and its median, in seconds.
inline QByteArray segundos(const std::vector<Valores> &vs, const char *nome)
{
    return segundos(melhores(vs).at(nome), medianas(vs).at(nome));
}

// The ratio of two figures, best over best and median over median: "2.25 (mediana 2.31)".
inline QByteArray razao(
    const std::vector<Valores> &vs, const char *nome, const std::vector<Valores> &base, const char *nomeBase)
{
    return QByteArray::number(melhores(vs).at(nome) / melhores(base).at(nomeBase), 'f', 2) + " (mediana "
        + QByteArray::number(medianas(vs).at(nome) / medianas(base).at(nomeBase), 'f', 2) + ")";
}

// The line that says where the windows are shown and how many processes each figure is taken over.
inline void imprimirPlataforma(int vezes)
{
    std::printf("janelas na plataforma %s; melhor de %d processos e a mediana\n", tela().constData(), vezes);
}

// The memory of one child that opened a window (abrirJanela's figures): the figures are alike in
// each. In short, and in full.
inline void imprimirMemoria(const Valores &um)
{
    std::printf("  memória: RSS antes %.0f MB, pico %.0f MB\n", um.at("rss_antes"), um.at("pico"));
}
inline void imprimirMemoriaDoProcesso(const Valores &um)
{
    std::printf("  memória do processo: RSS antes do clique %.0f MB, pico %.0f MB (+%.0f MB), RSS depois %.0f MB\n",
        um.at("rss_antes"), um.at("pico"), um.at("pico") - um.at("rss_antes"), um.at("rss_depois"));
}

// The lines of the plain read and the store's read, from each child's figures (lerComoALoja's and
// "pico_leitura"): best and median.
inline void imprimirLeituras(const std::vector<Valores> &ls, const char *tabela)
{
    const Valores l = melhores(ls);
    std::printf("leitura simples (SELECT * FROM %s, API C): %.0f linhas em %s (pico do processo %.0f MB)\n", tabela,
        l.at("linhas"), segundos(ls, "leitura").constData(), l.at("pico_leitura"));
    std::printf("leitura da loja (linhas tipadas e totais): %s; razão %s\n", segundos(ls, "loja").constData(),
        razao(ls, "loja", ls, "leitura").constData());
}

// The lines of a window's opening, from each child's figures (abrirJanela's and "mostradas"), best
// and median, the ratio over the plain read of `leituras`; the memory of the first child.
inline void imprimirAbertura(
    const char *janela, const char *carga, const std::vector<Valores> &vs, const std::vector<Valores> &leituras)
{
    const Valores &um = vs.front();
    std::printf(
        "%sdo clique à primeira tela de linhas pintada: %s\n", janela, segundos(vs, "primeira_tela").constData());
    std::printf("%sdo clique à carga inteira pintada (%.0f linhas%s): %s; razão / leitura simples: %s\n", janela,
        um.at("mostradas"), carga, segundos(vs, "completa").constData(),
        razao(vs, "completa", leituras, "leitura").constData());
    std::printf(
        "  dos quais até a carga terminar, antes da pintura: %s\n", segundos(vs, "carga_sem_pintura").constData());
    imprimirMemoriaDoProcesso(um);
    std::printf("  páginas de memória tocadas pela primeira vez: %.0f (%.0f MB)\n", um.at("abertura_paginas"),
        um.at("abertura_paginas") / 256);
}

// A window beside the plain read of its rows, on the data in `pasta`: `vezes` children of the kind
// "leitura" (lerComoALoja's figures and "pico_leitura"), then as many of the kind "janela"
// (abrirJanela's and "mostradas"), and their lines. Each child's figures.
struct LeiturasEJanelas
{
    std::vector<Valores> leituras;
    std::vector<Valores> janelas;
};
inline LeiturasEJanelas medirLeiturasEJanela(int vezes, const QString &pasta, const char *tabela, const char *carga)
{
    LeiturasEJanelas r { filhos(vezes, "leitura", pasta), filhos(vezes, "janela", pasta) };
    imprimirLeituras(r.leituras, tabela);
    imprimirAbertura("", carga, r.janelas, r.leituras);
    return r;
}

} // namespace medida
