#pragma once
// The progress window of long scans.
#include "platform/forms.h"
#include "platform/relato.h"

#include <QDialog>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;

namespace plataforma {
class ModeloLista;
namespace qdb {
class Banco;
}
}

namespace nucleo {

class frmcarregando : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    explicit frmcarregando(QWidget *parent = nullptr);

    QLabel *lbltitulo;
    QLabel *lbltexto;
    // Also the bar of the export object made by the output layer's NovoExportadorComBarra (this
    // window's barra2), whose exports step it in percent.
    QProgressBar *progressobarra;
    QLabel *Image1;

    static const QString TituloPadrao;
    static const QString TextoPadrao;
};

// The caller's side of the loading window: shows it on construction, unloads it on every path
// out of the scope.
class Carregando
{
public:
    explicit Carregando(const QString &titulo = {}, const QString &texto = {});
    ~Carregando();
    // Whether the loading window is being unloaded by its Carregando (not closed by the user).
    static bool descarregando();
    Carregando(const Carregando &) = delete;
    Carregando &operator=(const Carregando &) = delete;

    // The number of rows to process; lets the window paint once. Without `alvo` the user's input
    // waits meanwhile: the caller's scan can't be left midway (a write, a print, rows read from a
    // list). With `alvo`, the window the scan is for, the user's input is handled too, and the
    // answer is false when that window or the loading window was closed meanwhile: the caller then
    // stops and shows nothing (the closed window is deleted once control is back in the event loop).
    bool definirMaximo(qint64 maximo, int minimo = 0, QWidget *alvo = nullptr);
    // The 1-based position of the row being processed.
    void passo(qint64 posicao);
    frmcarregando *janela() const;

private:
    qint64 m_maximo = 0;
    int m_ultimoPercentual = -1;
};

// Whether `janela`'s window is being filled by a load or a computation that takes the user's input
// meanwhile (CargaEmBlocos, CalculoAparte, Carregando::definirMaximo with its `alvo`): what it
// shows is not yet what the load will leave there. Null is never being filled.
bool janelaEmCarga(const QWidget *janela);

// Marks a window as being filled while it lives (janelaEmCarga), for a load that fills a window it
// does not watch. Only the window's address is kept: it may go before the mark does.
class MarcaDeCarga
{
public:
    explicit MarcaDeCarga(const QWidget *janela);
    ~MarcaDeCarga();
    MarcaDeCarga(const MarcaDeCarga &) = delete;
    MarcaDeCarga &operator=(const MarcaDeCarga &) = delete;

private:
    const QWidget *m_janela;
};

// Thrown out of a load's hooks when the load cannot go on: the window being filled was closed, or
// its loading window, or the list was filled anew meanwhile. The read stops where it is.
struct CargaInterrompida
{
    enum class Motivo { JanelaFechada, CarregandoFechado, ListaRefeita };
    Motivo motivo;
};

// A load straight into a list's model, told of each block read. A load that will soon be done
// shows nothing before its end: its window is painted once, with every row. A long one shows its
// first rows early, and past a short silence the loading window and the rows read so far. Each
// showing costs the view a pass over its rows, so there are a few per load, not one per block.
// Whether a load is long is told from the rows it expects and the pace of those read so far.
// Once a long load shows its first rows, the user's clicks and keys are handled every few
// milliseconds while it reads; a hook then throws CargaInterrompida when the load cannot go on.
// A window being filled that is closed meanwhile is deleted only after the load has unwound.
class CargaEmBlocos
{
public:
    // `esperadas`: about how many rows the load will read (0: not known; the time taken so far
    // alone then tells a long load). `janela`: the window being filled, watched for its close.
    // Without `modelo`, the window is made once the first rows come (acompanhar): until then the
    // user's input is handled at each block and, past a short silence, the loading window shows.
    CargaEmBlocos(
        plataforma::ModeloLista *modelo, const QString &titulo, qint64 esperadas = 0, QWidget *janela = nullptr);
    // The list the rows go to, and its window (watched for its close), once there is a row.
    void acompanhar(plataforma::ModeloLista *modelo, QWidget *janela);
    ~CargaEmBlocos();
    CargaEmBlocos(const CargaEmBlocos &) = delete;
    CargaEmBlocos &operator=(const CargaEmBlocos &) = delete;
    // `lidas`: the rows read so far. Throws CargaInterrompida.
    void bloco(qint64 lidas = 0);
    // The part of the rows' source scanned so far (0 to 1), where the read can tell: from then on
    // it, not the rows read against those expected, tells a long load.
    void parte(double feita);
    // What a read in other threads runs while it waits: a window not yet on screen when its load
    // begins is put on screen meanwhile, and its rows painted at the end. One already on screen is
    // left as it is, so that a reload never shows an empty list.
    static std::function<void()> pintarEnquantoLe(QWidget *janela);
    // The same for a window being opened: `mostrar` puts it on screen at the first wait (a read
    // that never waits leaves it to the caller), and it is painted meanwhile. Without `mostrar`,
    // pintarEnquantoLe.
    static std::function<void()> mostrarEnquantoLe(QWidget *janela, std::function<void()> mostrar);
    // The same, and the memory of the rows' order made ready meanwhile for the rows read so far
    // (the first sort after the load then finds it in place); once the first rows show, those read
    // since join the list every few tens of milliseconds. With `mostrar` (what puts a window being
    // opened on screen), it runs once, at the first wait, so the window is shown while its rows
    // are read; a read that never waits leaves it to the caller. Throws CargaInterrompida.
    std::function<void()> enquantoLe(QWidget *janela, std::function<void()> mostrar = {});
    // What a read in other threads runs while it waits, for any window: painted meanwhile while
    // not yet on screen, as pintarEnquantoLe; watched (a closed window or list stops the read);
    // taking the user's input once rows show. No memory is made ready ahead. Throws CargaInterrompida.
    std::function<void()> vigiarEnquantoLe(QWidget *janela);

    // What a caller does once a load was interrupted (its CargaEmBlocos gone): a closed loading
    // window unloads the window being filled, so that no part of its rows stays on screen.
    static void encerrar(const CargaInterrompida &e, QWidget *janela);

    static const QString Texto;

    class Vigia;

private:
    // Milliseconds since the load began, on the program's monotonic clock.
    qint64 decorrido() const;
    // Milliseconds the whole load will take, at the pace so far.
    qint64 previsto(qint64 agora, qint64 lidas) const;
    // Handles the events waiting, the user's included, when their time has come.
    void atender(bool agoraMesmo);
    // Throws CargaInterrompida when the load cannot go on.
    void verificar() const;
    QPointer<plataforma::ModeloLista> m_modelo;
    bool m_comModelo = false;
    quint64 m_geracao = 0;
    const int m_excecoes = std::uncaught_exceptions(); // those on their way out when it began
    std::unique_ptr<Vigia> m_vigia;
    qint64 m_atendido = 0;
    QString m_titulo;
    qint64 m_esperadas;
    qint64 m_lidas = 0;
    double m_parte = -1;
    std::optional<Carregando> m_janela;
    qint64 m_inicio = 0;
    qint64 m_mostrado;
    qint64 m_publicado = 0;
    bool m_primeiraTela = false;
};

// Runs a load into a window's list (`acao`, whose CargaEmBlocos are made inside it): a database
// error is shown, as relatarErro shows it; a load called off (CargaInterrompida) ends without a word,
// and a closed loading window unloads the window being filled (`janela`, asked for then: it may
// come into being during the load), so that nothing of it stays half-shown. True once it ran whole.
template <class F> bool carregarRelatando(const std::function<QWidget *()> &janela, F &&acao)
{
    try {
        return plataforma::relatarErro(std::forward<F>(acao));
    } catch (const CargaInterrompida &e) {
        CargaEmBlocos::encerrar(e, janela());
        return false;
    }
}

// A computation of figures (grouped sums, totals) read on a connection of its own in another
// thread, while this thread handles its events, the user's clicks and keys included: other windows
// stay usable meanwhile. Past a short silence the loading window shows. Closing the window being
// filled, or the loading window, calls the read off at once; nothing of it reaches the screen. A
// computation asked for again while it runs (a second click on its button) does not start: its
// windows come forward.
class CalculoAparte
{
public:
    enum class Fim {
        Pronto, // `ler` ran to its end: the caller shows what it read
        Falhou, // a read failed and its error was shown: nothing may pass for "no data"
        Interrompido, // called off, or already running: the caller shows nothing of it
    };
    using Ler = std::function<void(plataforma::qdb::Banco &)>;
    // `chave` names the computation (one at a time per name); `janela`, the window being filled
    // when it is already open (null: it is shown afterwards). `ler` runs in another thread: it
    // reads only through the connection handed and writes only into the caller's values, never a
    // widget. A window closed meanwhile is deleted only once control is back in the event loop:
    // the caller may still tidy it on its way out. `titulo` and `texto`: the loading window's.
    // `enquanto` runs here once the read has started (what the caller would do after it anyway).
    static Fim calcular(const QString &chave, QWidget *janela, const Ler &ler, const QString &titulo = {},
        const QString &texto = {}, const std::function<void()> &enquanto = {});
    // calcular for the one window of type J, shown only with whole figures: true once they are in.
    // After a failed read a J left open closes: its figures are another run's. `enquanto` as for
    // calcular (JanelaEmPreparo::montar); `pedido`, the window that asked, when its close (not J's)
    // calls the read off.
    template <class J>
    static bool calcularJanela(
        const QString &chave, const Ler &ler, const std::function<void()> &enquanto = {}, QWidget *pedido = nullptr)
    {
        // A J open with the figures of the run before is being filled too, when another window asked.
        const MarcaDeCarga enchendo(pedido ? plataforma::forms::carregado<J>() : nullptr);
        const Fim fim = calcular(chave, pedido ? pedido : plataforma::forms::carregado<J>(), ler, {}, {}, enquanto);
        if (fim == Fim::Falhou)
            if (J *j = plataforma::forms::carregado<J>())
                j->close();
        return fim == Fim::Pronto;
    }
    // Whether the computation named runs already; if so its loading window and `janela` come
    // forward (a caller that would change its window before computing asks first).
    static bool emCurso(const QString &chave, QWidget *janela = nullptr);
    // Runs in the other thread just before each read (tests hold a read there).
    static void definirAntesDeLer(std::function<void()> gancho);
    // Runs in the other thread once a read is over and its end told to this one, last of all (tests
    // wait there for a read's end).
    static void definirDepoisDeLer(std::function<void()> gancho);
};

// The window J of figures being read: montar(), run while they are read (CalculoAparte::calcular's
// `enquanto`), builds it hidden when it is not open and makes it ready to show
// (forms::prepararExibicao), so that it only has to be shown when they come; on the way out, a J
// built so and still hidden (no figures came, or none worth showing) is unloaded unseen. A J open
// before is left as it is.
template <class J> class JanelaEmPreparo
{
public:
    JanelaEmPreparo()
        : m_aberta(plataforma::forms::carregado<J>() != nullptr)
    {
    }
    ~JanelaEmPreparo()
    {
        if (J *j = plataforma::forms::carregado<J>(); j && !m_aberta && !j->isVisible())
            plataforma::forms::descarregar(j);
    }
    JanelaEmPreparo(const JanelaEmPreparo &) = delete;
    JanelaEmPreparo &operator=(const JanelaEmPreparo &) = delete;
    // `fundo`: as for forms::prepararExibicao.
    std::function<void()> montar(bool fundo = false) const
    {
        return [aberta = m_aberta, fundo] {
            if (!aberta)
                plataforma::forms::prepararExibicao(plataforma::forms::form<J>(), fundo);
        };
    }

private:
    bool m_aberta;
};

} // namespace nucleo
