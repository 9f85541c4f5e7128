#pragma once
// The pace of a load into a list: when its rows show, when the loading window does, and when the
// user's input is handled meanwhile.
#include "core/carregando.h"
#include "platform/relato.h"

#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace plataforma {
class ModeloLista;
}

namespace nucleo {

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
// A load that unwinds (called off, or failed: a database error, the memory run out) lets go of
// every row it read into the list, unless the list was filled anew meanwhile.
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
    // The load read whole: the rows it held back (those given in an order, or read after a sort
    // asked for meanwhile) join the list now. Out of memory for the view to take them in it throws
    // std::bad_alloc, where its caller tells failures: the load then unwinds as a failed one. A load
    // left without it does this at its end, and says itself that the memory ran out.
    void concluir();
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
    bool m_concluida = false;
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

// How a load run by carregarRelatando ended.
enum class FimCarga {
    Lida,
    // A database error, told: the window stays, emptied as its caller says.
    Falhou,
    // Called off (CargaInterrompida): the window may be gone.
    Interrompida,
    // The memory ran out, told: the window being filled was unloaded once the box was answered.
    SemMemoria,
};

// Within the catch of a load that failed (its CargaEmBlocos gone): a database error is shown, as
// relatarErro shows it, after `vazia` has emptied the window, which stays (never a list that passes
// for "no data" without a word). A memory run out is told, and then `janela` is unloaded: a list
// that was not read never stays on screen as an empty book, and the user is back where the window
// was opened from (a window whose close steps refuse stays, emptied by `vazia`).
FimCarga relatarFalhaDaCarga(QWidget *janela, const std::function<void()> &vazia);

// Runs a load into a window's list (`acao`, whose CargaEmBlocos are made inside it): a failure is
// told as relatarFalhaDaCarga tells it; a load called off (CargaInterrompida) ends without a word,
// and a closed loading window unloads the window being filled (`janela`, asked for then: it may come
// into being during the load), so that nothing of it stays half-shown.
template <class F>
FimCarga carregarRelatando(const std::function<QWidget *()> &janela, F &&acao, const std::function<void()> &vazia = {})
{
    try {
        std::forward<F>(acao)();
        return FimCarga::Lida;
    } catch (const CargaInterrompida &e) {
        CargaEmBlocos::encerrar(e, janela());
        return FimCarga::Interrompida;
    } catch (...) {
        return relatarFalhaDaCarga(janela(), vazia);
    }
}

} // namespace nucleo
