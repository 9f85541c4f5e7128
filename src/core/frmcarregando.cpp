#include "core/frmcarregando.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "platform/aparte.h"
#include "platform/db.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>
#include <vector>

using namespace plataforma;

namespace nucleo {

const QString frmcarregando::TituloPadrao = QStringLiteral("Varrendo o banco de dados ...");
const QString frmcarregando::TextoPadrao
    = QStringLiteral("O software está vasculhando o banco de dados e catalogando os dados encontrados com os critérios "
                     "informandos, por favor aguarde ...");

frmcarregando::frmcarregando(QWidget *parent)
    : Janela<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmcarregando"));
    setWindowTitle(QStringLiteral("Carregando"));
    setModal(false);
    setFixedSize(460, 170);
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    lbltitulo = new QLabel(TituloPadrao, this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    lbltitulo->setFont(f);
    topo->addWidget(Image1);
    topo->addWidget(lbltitulo, 1);
    l->addLayout(topo);
    auto *Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    l->addWidget(Line1);
    lbltexto = new QLabel(TextoPadrao, this);
    lbltexto->setObjectName(QStringLiteral("lbltexto"));
    lbltexto->setWordWrap(true);
    l->addWidget(lbltexto, 1);
    progressobarra = new QProgressBar(this);
    progressobarra->setObjectName(QStringLiteral("progressobarra"));
    progressobarra->setAccessibleName(QStringLiteral("Progresso"));
    progressobarra->setRange(0, 100);
    progressobarra->setValue(0);
    l->addWidget(progressobarra);

    AplicarFundo(this);
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

Carregando::Carregando(const QString &titulo, const QString &texto)
{
    frmcarregando *j = forms::form<frmcarregando>();
    if (!titulo.isEmpty())
        j->lbltitulo->setText(titulo);
    if (!texto.isEmpty())
        j->lbltexto->setText(texto);
    j->show();
}

namespace {
int descarregandoCarregando = 0;
} // namespace

Carregando::~Carregando()
{
    ++descarregandoCarregando;
    forms::descarregar<frmcarregando>();
    --descarregandoCarregando;
}

bool Carregando::descarregando()
{
    return descarregandoCarregando > 0;
}

frmcarregando *Carregando::janela() const
{
    return forms::form<frmcarregando>();
}

void Carregando::passo(qint64 posicao)
{
    QProgressBar *b = janela()->progressobarra;
    if (m_maximo <= 0)
        return;
    const int percentual = int(posicao * 100 / m_maximo);
    if (percentual == m_ultimoPercentual && posicao != m_maximo)
        return;
    m_ultimoPercentual = percentual;
    const qint64 valor = m_maximo > 1'000'000 ? posicao * 1'000'000 / m_maximo : posicao;
    b->setValue(int(std::clamp<qint64>(valor, b->minimum(), b->maximum())));
}

// ---- CargaEmBlocos ------------------------------------------------------------------------------

namespace {
constexpr qint64 PrimeiraTela = 50; // ms: a long load's first rows are shown, without the loading window
constexpr qint64 CargaCurta = 150; // ms: a load done by then is painted once, at its end
constexpr qint64 LimiteSilencioso = 150; // ms
constexpr qint64 CargaLonga = 1000; // ms: a load that takes this long shows the loading window
constexpr qint64 IntervaloMostrar = 1000; // ms between two showings of the rows read so far
constexpr qint64 IntervaloEventos = 30; // ms between two rounds of the user's events
constexpr qint64 IntervaloPublicar = 50; // ms between two joinings of the rows read while a load waits
// Rows a showing takes in at most: the view's upkeep for them holds the thread a tenth of a second.
constexpr size_t LinhasPorMostra = 1u << 20;
constexpr qint64 SilencioSemJanela = 300; // ms: a load whose window has no row yet shows the loading window
} // namespace

namespace {
// The windows being filled now, once for each load that fills them.
std::vector<const QWidget *> &janelasEmCarga()
{
    static std::vector<const QWidget *> j;
    return j;
}
} // namespace

MarcaDeCarga::MarcaDeCarga(const QWidget *janela)
    : m_janela(janela ? janela->window() : nullptr)
{
    if (m_janela)
        janelasEmCarga().push_back(m_janela);
}

MarcaDeCarga::~MarcaDeCarga()
{
    std::vector<const QWidget *> &j = janelasEmCarga();
    if (const auto i = std::find(j.begin(), j.end(), m_janela); m_janela && i != j.end())
        j.erase(i);
}

bool janelaEmCarga(const QWidget *janela)
{
    const std::vector<const QWidget *> &j = janelasEmCarga();
    return janela && std::find(j.begin(), j.end(), janela->window()) != j.end();
}

// Watches the window being filled and the loading window for the user's close, while the events
// handled meanwhile are a nested loop: the deletion of a window closed then (the filled one, whose
// list the load writes into, or any other) waits for the load to unwind.
class CargaEmBlocos::Vigia : public QObject
{
public:
    explicit Vigia(QWidget *janela) { vigiarJanela(janela); }
    ~Vigia() override
    {
        if (m_carregando)
            m_carregando->removeEventFilter(this);
        if (m_janela)
            m_janela->removeEventFilter(this);
    }
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;

    void vigiarJanela(QWidget *janela)
    {
        if (m_janela)
            m_janela->removeEventFilter(this);
        m_janela = janela;
        // The window watched is the one being filled: until the load is done it says so.
        m_enchendo.reset();
        m_enchendo.emplace(janela);
        m_vigiada = janela != nullptr;
        m_registrada = janela && forms::carregados().contains(janela);
        if (janela)
            janela->installEventFilter(this);
    }
    void vigiarCarregando(QWidget *carregando)
    {
        if (m_carregando == carregando)
            return;
        if (m_carregando)
            m_carregando->removeEventFilter(this);
        m_carregando = carregando;
        if (carregando)
            carregando->installEventFilter(this);
    }
    std::optional<CargaInterrompida::Motivo> motivo() const
    {
        // A close that went through leaves the registry at once; its deletion comes later.
        if (LacoAninhado::adiada(m_janela) || (m_vigiada && !m_janela)
            || (m_registrada && !forms::carregados().contains(m_janela)))
            return CargaInterrompida::Motivo::JanelaFechada;
        if (m_carregandoFechado)
            return CargaInterrompida::Motivo::CarregandoFechado;
        return std::nullopt;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool fechou = e->type() == QEvent::Close || (e->type() == QEvent::Hide && !e->spontaneous());
        if (o == m_carregando && fechou && !Carregando::descarregando())
            m_carregandoFechado = true;
        return false;
    }

private:
    const LacoAninhado m_laco; // first in, last out: held deletions run after the rest is undone
    QPointer<QWidget> m_janela;
    std::optional<MarcaDeCarga> m_enchendo;
    QPointer<QWidget> m_carregando;
    bool m_vigiada = false;
    bool m_registrada = false;
    bool m_carregandoFechado = false;
};

bool Carregando::definirMaximo(qint64 maximo, int minimo, QWidget *alvo)
{
    m_maximo = maximo;
    QProgressBar *b = janela()->progressobarra;
    // The bar counts in int; large scans are scaled.
    const int teto = int(std::min<qint64>(std::max<qint64>(maximo, minimo), 1'000'000));
    b->setRange(minimo, teto);
    b->setValue(minimo);
    if (!alvo) {
        atenderEventos(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    CargaEmBlocos::Vigia vigia(alvo->window());
    vigia.vigiarCarregando(janela());
    QApplication::processEvents();
    return !vigia.motivo();
}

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
        m_modelo->dadosParaAcrescentar().reservar(todas);
        m_modelo->tocarOrdem(todas, 0);
    }
    m_modelo->abrirCarga();
}

CargaEmBlocos::~CargaEmBlocos()
{
    // Called off (an exception on its way out), the load leaves the rows it did not show unshown.
    if (m_modelo)
        m_modelo->fecharCarga(std::uncaught_exceptions() == m_excecoes);
}

void CargaEmBlocos::encerrar(const CargaInterrompida &e, QWidget *janela)
{
    if (e.motivo == CargaInterrompida::Motivo::CarregandoFechado && janela)
        forms::descarregar(janela->window());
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
    QCoreApplication::processEvents();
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
            atenderEventos(QEventLoop::ExcludeUserInputEvents);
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

// ---- CalculoAparte ------------------------------------------------------------------------------

namespace {
constexpr qint64 SilencioCalculo = 300; // ms before the loading window shows

QSet<QString> &calculosEmCurso()
{
    static QSet<QString> s;
    return s;
}

std::function<void()> &antesDeLer()
{
    static std::function<void()> f;
    return f;
}

std::function<void()> &depoisDeLer()
{
    static std::function<void()> f;
    return f;
}
} // namespace

bool CalculoAparte::emCurso(const QString &chave, QWidget *janela)
{
    if (!calculosEmCurso().contains(chave))
        return false;
    for (QWidget *w :
        { janela ? janela->window() : nullptr, static_cast<QWidget *>(forms::carregado<frmcarregando>()) })
        if (w && w->isVisible()) {
            w->raise();
            w->activateWindow();
        }
    return true;
}

void CalculoAparte::definirAntesDeLer(std::function<void()> gancho)
{
    antesDeLer() = std::move(gancho);
}

void CalculoAparte::definirDepoisDeLer(std::function<void()> gancho)
{
    depoisDeLer() = std::move(gancho);
}

CalculoAparte::Fim CalculoAparte::calcular(const QString &chave, QWidget *janela, const Ler &ler, const QString &titulo,
    const QString &texto, const std::function<void()> &enquanto)
{
    QWidget *const alvo = janela ? janela->window() : nullptr;
    if (emCurso(chave, alvo))
        return Fim::Interrompido;
    std::shared_ptr<qdb::Banco> banco;
    if (!relatarErro([&] { banco = Banco().shared_from_this(); }))
        return Fim::Falhou;
    calculosEmCurso().insert(chave);
    struct Saida
    {
        const QString &chave;
        ~Saida() { calculosEmCurso().remove(chave); }
    } saida { chave };

    std::atomic<bool> parar { false }, feito { false }, semLeitor { false };
    constexpr int FimDaLeitura = 1;
    std::exception_ptr falha;
    bool lidoNoLaco = false; // the loop below ended by the read's end, not by the program quitting
    QEventLoop laco;
    // The read, a task on the pool. Waited for on every path out (the handle's end), called off
    // first when it is not in; what it writes (falha, semLeitor) is read only after that wait.
    Tarefa<> leitura = iniciarTarefa([&, gancho = antesDeLer(), depois = depoisDeLer()](std::stop_token fim) {
        const std::stop_callback aoFim(fim, [&] { parar = true; });
        std::shared_ptr<qdb::Banco> leitor;
        try {
            leitor = banco->leitorParalelo(true);
        } catch (...) {
        }
        if (!leitor) {
            semLeitor = true;
        } else {
            leitor->pararQuando(&parar);
            try {
                if (gancho)
                    gancho();
                ler(*leitor);
            } catch (...) {
                falha = std::current_exception();
            }
            leitor->pararQuando(nullptr);
            banco->devolverLeitor(std::move(leitor));
        }
        feito = true;
        // The loop's own slot, asked for by name: what carries the call across is Qt's alone.
        // Ended by it, the loop returns 1; by the program's quit, 0 (it was ended already).
        QMetaObject::invokeMethod(&laco, "exit", Qt::QueuedConnection, Q_ARG(int, FimDaLeitura));
        if (depois)
            depois();
    });

    // Declared after the thread's values: the deferred deletion of a window closed meanwhile
    // comes once this scope has unwound.
    CargaEmBlocos::Vigia vigia(alvo);
    std::optional<Carregando> carregando;
    const qint64 inicio = sistema::monotonico();
    QTimer vigiar;
    vigiar.setInterval(int(IntervaloEventos));
    QObject::connect(&vigiar, &QTimer::timeout, [&] {
        if (vigia.motivo()) {
            parar = true;
            return;
        }
        if (!carregando && sistema::monotonico() - inicio >= SilencioCalculo) {
            carregando.emplace(titulo, texto.isEmpty() ? CargaEmBlocos::Texto : texto);
            // A read of grouped sums has no count to show: the bar only tells that it goes on.
            carregando->janela()->progressobarra->setRange(0, 0);
            vigia.vigiarCarregando(carregando->janela());
        }
    });
    vigiar.start();
    if (enquanto)
        enquanto();
    const bool esperou = !feito;
    if (esperou)
        lidoNoLaco = laco.exec() == FimDaLeitura;
    // An application quitting ends every event loop: the read is not wanted any more, even one
    // that ended meanwhile.
    if (esperou && !lidoNoLaco)
        parar = true;
    leitura.esperar();
    vigiar.stop();
    if (vigia.motivo())
        parar = true;
    carregando.reset();
    if (parar)
        return Fim::Interrompido;
    if (semLeitor)
        // No connection of its own for this file (one processor): read here, as before.
        return relatarErro([&] { ler(*banco); }) ? Fim::Pronto : Fim::Falhou;
    if (falha)
        return relatarErro([&] { std::rethrow_exception(falha); }) ? Fim::Pronto : Fim::Falhou;
    return Fim::Pronto;
}

} // namespace nucleo
