#include "core/cargaemblocos.h"

#include "core/cargaemblocos_interno.h"
#include "core/frmcarregando.h"
#include "platform/causas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QPointer>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>
#include <utility>

using namespace plataforma;

namespace nucleo {

using interno::IntervaloEventos;

namespace {
constexpr qint64 PrimeiraTela = 50; // ms: a long load's first rows are shown, without the loading window
constexpr qint64 CargaCurta = 150; // ms: a load done by then is painted once, at its end
constexpr qint64 LimiteSilencioso = 150; // ms
constexpr qint64 CargaLonga = 1000; // ms: a load that takes this long shows the loading window
constexpr qint64 IntervaloMostrar = 1000; // ms between two showings of the rows read so far
constexpr qint64 IntervaloPublicar = 50; // ms between two joinings of the rows read while a load waits
// Rows a showing takes in at most: the view's upkeep for them holds the thread a tenth of a second.
constexpr size_t LinhasPorMostra = 1u << 20;
constexpr qint64 SilencioSemJanela = 300; // ms: a load whose window has no row yet shows the loading window
} // namespace

const QString CargaEmBlocos::Texto = QStringLiteral(
    "Por favor aguarde enquanto o software carrega os dados, este processo pode demorar dependendo do tamanho do "
    "banco de dados.");

CargaEmBlocos::CargaEmBlocos(ModeloLista *modelo, const QString &titulo, qint64 esperadas, QWidget *janela)
    : m_vigia(std::make_unique<Vigia>(janela ? janela->window() : nullptr))
    , m_titulo(titulo)
    , m_esperadas(esperadas)
    , m_mostrado(-IntervaloMostrar)
{
    if (modelo)
        acompanhar(modelo, nullptr);
    m_inicio = sistema::monotonico();
}

void CargaEmBlocos::acompanhar(ModeloLista *modelo, QWidget *janela)
{
    m_modelo = modelo;
    m_comModelo = true;
    m_geracao = modelo->geracao();
    if (janela)
        m_vigia->vigiarJanela(janela->window());
    // Room for the rows expected, and for their order and its sort, so that none of them is copied
    // as it grows, again at each showing (room never written takes no memory).
    if (m_esperadas > 0) {
        const size_t todas = size_t(m_modelo->dados().linhas()) + size_t(m_esperadas);
        try {
            m_modelo->dadosParaAcrescentar().reservar(todas);
            m_modelo->tocarOrdem(todas, 0);
        } catch (const std::bad_alloc &) {
            // The room had so far is given back: a load that cannot begin holds nothing.
            m_modelo->soltar();
            throw;
        }
    }
    m_modelo->abrirCarga();
}

void CargaEmBlocos::concluir()
{
    if (!m_modelo || std::exchange(m_concluida, true))
        return;
    m_modelo->fecharCarga(true);
}

CargaEmBlocos::~CargaEmBlocos()
{
    if (!m_modelo)
        return;
    const bool desfeita = std::uncaught_exceptions() != m_excecoes;
    // Called off (an exception on its way out), the load leaves the rows it did not show unshown.
    try {
        if (!m_concluida)
            m_modelo->fecharCarga(!desfeita);
    } catch (const std::bad_alloc &) {
        // No room for the views to take in the rows left: none of them shows, and the user is told
        // here, as nothing may leave a destructor.
        try {
            m_modelo->soltar();
            if (!desfeita)
                dlg::erro(causa::doSistema(ENOMEM));
        } catch (...) {
        }
        return;
    }
    // And none of those it showed: what it read is let go before the failure is told (a memory
    // run out most of all), unless the list was filled anew meanwhile and they are not its rows.
    if (desfeita && m_modelo->geracao() == m_geracao) {
        try {
            m_modelo->soltar();
        } catch (...) {
            // An exception is on its way out already: this one would end the program.
        }
    }
}

void CargaEmBlocos::encerrar(const CargaInterrompida &e, QWidget *janela)
{
    if (e.motivo == CargaInterrompida::Motivo::CarregandoFechado && janela)
        forms::descarregar(janela->window());
}

FimCarga relatarFalhaDaCarga(QWidget *janela, const std::function<void()> &vazia)
{
    bool semMemoria = false;
    try {
        throw;
    } catch (const std::bad_alloc &) {
        semMemoria = true;
    } catch (...) {
    }
    if (semMemoria) {
        // What the load read is let go by now: the box has its room, then the window goes.
        forms::avisarFaltaDeMemoria();
        if (!janela || forms::descarregar(janela->window()))
            return FimCarga::SemMemoria;
    }
    if (vazia)
        vazia();
    if (!semMemoria)
        dlg::erro(descricaoDaFalha());
    return FimCarga::Falhou;
}

void CargaEmBlocos::verificar() const
{
    if (const auto m = m_vigia->motivo())
        throw CargaInterrompida { *m };
    if (!m_comModelo)
        return;
    if (!m_modelo)
        throw CargaInterrompida { CargaInterrompida::Motivo::JanelaFechada };
    // The list's window closed: its deletion waits for the load to unwind.
    for (const QObject *o = m_modelo; o; o = o->parent())
        if (LacoAninhado::adiada(o))
            throw CargaInterrompida { CargaInterrompida::Motivo::JanelaFechada };
    if (m_modelo->geracao() != m_geracao)
        throw CargaInterrompida { CargaInterrompida::Motivo::ListaRefeita };
}

void CargaEmBlocos::atender(bool agoraMesmo)
{
    const qint64 agora = decorrido();
    if (!agoraMesmo && agora - m_atendido < IntervaloEventos)
        return;
    atenderEventos();
    m_atendido = decorrido();
    verificar();
}

void CargaEmBlocos::parte(double feita)
{
    m_parte = feita;
}

qint64 CargaEmBlocos::decorrido() const
{
    return sistema::monotonico() - m_inicio;
}

qint64 CargaEmBlocos::previsto(qint64 agora, qint64 lidas) const
{
    if (m_parte > 0)
        return std::max(agora, qint64(std::min(double(agora) / m_parte, 1e12)));
    if (m_esperadas <= 0 || lidas <= 0)
        return agora;
    // Never less than the time already taken: a load may read more rows than it expected.
    return std::max(agora, agora * m_esperadas / lidas);
}

std::function<void()> CargaEmBlocos::pintarEnquantoLe(QWidget *janela)
{
    if (!janela || !janela->isVisible() || janela->window()->testAttribute(Qt::WA_Mapped))
        return {};
    // Until it is on screen: later events (a resize, say) would only paint the empty list again.
    return [j = QPointer<QWidget>(janela->window())] {
        if (j && !j->testAttribute(Qt::WA_Mapped))
            atenderEventos(Entrada::SemEntrada);
    };
}

std::function<void()> CargaEmBlocos::mostrarEnquantoLe(QWidget *janela, std::function<void()> mostrar)
{
    if (!mostrar)
        return pintarEnquantoLe(janela);
    return
        [janela = QPointer<QWidget>(janela), mostrar = std::move(mostrar), pintar = std::function<void()>()]() mutable {
            if (mostrar) {
                std::exchange(mostrar, {})();
                pintar = pintarEnquantoLe(janela);
            }
            if (pintar)
                pintar();
        };
}

std::function<void()> CargaEmBlocos::enquantoLe(QWidget *janela, std::function<void()> mostrar)
{
    // The window is put on screen at the first wait, before anything else is done there.
    const bool abrindo = bool(mostrar);
    std::function<void()> pintar = mostrarEnquantoLe(janela, std::move(mostrar));
    if (!pintar)
        return {};
    const size_t reservar = size_t(m_modelo->dados().linhas()) + size_t(std::max<qint64>(m_esperadas, 0));
    return [this, pintar = std::move(pintar), abrindo, reservar] {
        pintar();
        verificar();
        // A window put on screen by its load, or one showing rows, takes the user's input meanwhile.
        if (abrindo || m_primeiraTela)
            atender(false);
        m_modelo->tocarOrdem(reservar, size_t(m_lidas));
        // Rows already showing: those read since join them while this thread has time to spare, so
        // that the view takes them in bit by bit rather than all at the end.
        if (m_primeiraTela && decorrido() - m_publicado >= IntervaloPublicar) {
            m_modelo->publicar();
            m_publicado = decorrido();
        }
    };
}

std::function<void()> CargaEmBlocos::vigiarEnquantoLe(QWidget *janela)
{
    return [this, pintar = pintarEnquantoLe(janela)] {
        if (pintar)
            pintar();
        verificar();
        if (m_primeiraTela)
            atender(false);
    };
}

void CargaEmBlocos::bloco(qint64 lidas)
{
    m_lidas = lidas;
    const qint64 agora = decorrido();
    if (!m_comModelo) {
        // No window yet: the user's input is handled throughout, and the loading window tells
        // that the read goes on.
        if (!m_janela && agora >= SilencioSemJanela) {
            m_janela.emplace(m_titulo, Texto);
            m_vigia->vigiarCarregando(m_janela->janela());
        }
        atender(false);
        return;
    }
    const qint64 fim = previsto(agora, lidas);
    if (!m_primeiraTela && agora >= PrimeiraTela && fim >= CargaCurta) {
        // The user sees rows at once; the rest comes behind them.
        m_primeiraTela = true;
        m_modelo->publicar();
        atender(true);
        return;
    }
    if (m_primeiraTela && m_modelo->pendentes() >= LinhasPorMostra) {
        // So many rows waiting (a sorted read's, whose order came at once) that showing them all at
        // the end would hold the user's input: a part at a time, the input handled in between.
        m_modelo->publicar();
        atender(true);
        return;
    }
    if (agora < LimiteSilencioso || fim < CargaLonga || agora - m_mostrado < IntervaloMostrar) {
        if (m_primeiraTela)
            atender(false);
        return;
    }
    if (!m_janela) {
        m_janela.emplace(m_titulo, Texto);
        m_vigia->vigiarCarregando(m_janela->janela());
    }
    m_modelo->publicar();
    m_mostrado = decorrido();
    atender(true);
}

} // namespace nucleo
