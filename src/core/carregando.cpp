/*
 * Shows, advances and unloads the loading window, and keeps the list of windows being filled. A
 * Carregando fills in and shows the form when made and unloads it when destroyed; between the two,
 * definirMaximo sets the range that passo relies on. Separately, each MarcaDeCarga enters its
 * window in a list that janelaEmCarga searches.
 */
#include "core/carregando.h"

#include "core/cargaemblocos_interno.h"
#include "core/frmcarregando.h"
#include "platform/forms.h"
#include "platform/laco.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <vector>

using namespace plataforma;

namespace nucleo {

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
    // Vigia's event filter reads this count through descarregando, so the close made here is not
    // taken for the user's.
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

bool Carregando::definirMaximo(qint64 maximo, int minimo, QWidget *alvo)
{
    m_maximo = maximo;
    QProgressBar *b = janela()->progressobarra;
    // The bar counts in int; large scans are scaled.
    const int teto = int(std::min<qint64>(std::max<qint64>(maximo, minimo), 1'000'000));
    b->setRange(minimo, teto);
    b->setValue(minimo);
    if (!alvo) {
        atenderEventos(Entrada::SemEntrada);
        return true;
    }
    // Watches for this one round of events only: false tells the caller that either window was
    // closed during it.
    CargaEmBlocos::Vigia vigia(alvo->window());
    vigia.vigiarCarregando(janela());
    atenderEventos();
    return !vigia.motivo();
}

void Carregando::passo(qint64 posicao)
{
    QProgressBar *b = janela()->progressobarra;
    if (m_maximo <= 0)
        return;
    const int percentual = int(posicao * 100 / m_maximo);
    // With a maximum of 2000, positions 40 to 59 all give 2, so only the first moves the bar.
    if (percentual == m_ultimoPercentual && posicao != m_maximo)
        return;
    m_ultimoPercentual = percentual;
    // Scaled as the range was: position 1,000,000 of 4,000,000 becomes 250,000.
    const qint64 valor = m_maximo > 1'000'000 ? posicao * 1'000'000 / m_maximo : posicao;
    b->setValue(int(std::clamp<qint64>(valor, b->minimum(), b->maximum())));
}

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
    // Takes out a single entry: a window filled by two loads stays marked until both end.
    if (const auto i = std::find(j.begin(), j.end(), m_janela); m_janela && i != j.end())
        j.erase(i);
}

bool janelaEmCarga(const QWidget *janela)
{
    const std::vector<const QWidget *> &j = janelasEmCarga();
    return janela && std::find(j.begin(), j.end(), janela->window()) != j.end();
}

} // namespace nucleo
