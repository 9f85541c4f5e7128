/*
 * Shows the window that warns of accounts falling due, with one tab for those to pay and one for
 * those to receive. The constructor sets up both lists and the period line but adds no rows.
 * CarregarOrdem applies the sort order and colours saved in each ledger's INI file; it belongs
 * after the lists are filled, because it works on the rows present. enviaralerta hands the window
 * to a function that other code installs through envioAlerta.
 */
#include "app/frmalerta.h"

#include "app/visaogeral.h"
#include "core/cores.h"
#include "core/funcoes.h"
#include "platform/listview.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {
QString textoDiasAlerta()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("AlertasDias"), QStringLiteral("3"));
}
} // namespace

// A stored "7" gives 7, "abc" gives 0, "-5" gives 0 and "99999" gives 3650; with nothing stored
// the default text "3" gives 3. The setting is read anew on each call.
int DiasAlerta()
{
    // A text that does not begin with a number counts as 0: today alone.
    const qint64 n = numeroInicial(textoDiasAlerta()).value_or(0);
    // The settings window stores 1 to 120; anything wilder is kept within ten years.
    return int(std::clamp<qint64>(n, 0, 3650));
}

// Returns a reference so that a caller can assign the handler through it. The static inside is
// created on first use, can be set before any window exists, and is shared by all of them.
std::function<void(frmalerta *)> &frmalerta::envioAlerta()
{
    static std::function<void(frmalerta *)> f;
    return f;
}

frmalerta::frmalerta(QWidget *parent)
    : Janela<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmalerta"));
    // Without this flag, a widget given a parent would be drawn inside it instead of as a window
    // of its own.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Alerta sobre vencimento de contas"));
    resize(900, 460);

    if (AplicarFundo(this))
        setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    lbltitulo = new QLabel(QStringLiteral("Alerta sobre vencimento de contas"), this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont f = lbltitulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    lbltitulo->setFont(f);
    lblsubtitulo = new QLabel(
        QStringLiteral(
            "Existem contas que estão vencendo entre o período selecionado, verifique abaixo para saber quais "
            "contas, para desativar este aviso va ate o menu exibir e desmarque a opção alertas de "
            "vencimentos de contas."),
        this);
    lblsubtitulo->setObjectName(QStringLiteral("lblsubtitulo"));
    lblsubtitulo->setWordWrap(true);
    lblperiodo = new QLabel(this);
    lblperiodo->setObjectName(QStringLiteral("lblperiodo"));
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    XTab1->setAccessibleName(QStringLiteral("Alerta sobre vencimento de contas"));
    lstpagar = new ListaRelatorio(XTab1);
    lstpagar->setObjectName(QStringLiteral("lstpagar"));
    lstpagar->setAccessibleName(QStringLiteral("Lista de contas a pagar"));
    lstreceber = new ListaRelatorio(XTab1);
    lstreceber->setObjectName(QStringLiteral("lstreceber"));
    lstreceber->setAccessibleName(QStringLiteral("Lista de contas a receber"));
    colunasAlerta(lstpagar, TipoConta::Pagar);
    colunasAlerta(lstreceber, TipoConta::Receber);
    for (ListaRelatorio *l : { lstpagar, lstreceber })
        l->definirImagensCabecalho(imagensCabecalhoOrdem());
    XTab1->addTab(lstpagar, QStringLiteral("Contas a pagar"));
    XTab1->addTab(lstreceber, QStringLiteral("Contas a receber"));
    layout->addWidget(lbltitulo);
    layout->addWidget(lblsubtitulo);
    layout->addWidget(lblperiodo);
    layout->addWidget(XTab1, 1);

    JanelaNoTopo(QStringLiteral("ativo"), this);
    mostrarPeriodo();
}

void frmalerta::mostrarPeriodo()
{
    // With 3 stored, on 10/03/2024 the line shows the span from 10/03/2024 to 13/03/2024. The
    // stored text is shown unclamped, while the end date uses the limited number.
    const int n = DiasAlerta();
    const QDate hoje = sistema::hoje();
    // The setting's text as stored, then the span it gives.
    lblperiodo->setText(QStringLiteral("Mostrando vencimentos no período de ") + textoDiasAlerta()
        + QStringLiteral(" dia(s) de ") + fmt::data(hoje) + QStringLiteral(" à  ") + fmt::data(hoje.addDays(n)));
}

namespace {

// A ledger column saved by the ledger windows, counted from their hidden código column, as a
// column of these lists, which lack código and "Sub-centro".
int colunaAlerta(qint64 salva)
{
    // Saved columns 1 and 2 become 0 and 1; from 4 on two are taken off, so 4 becomes 2 and 5
    // becomes 3. Saved 3, the missing "Sub-centro", also lands on 2, the column that followed it.
    // Zero or less gives the first column.
    if (salva > 3)
        return int(salva - 2);
    if (salva >= 1)
        return int(salva - 1);
    return 0;
}

void ordenarPorSalvo(ListaRelatorio *lista, const QString &arquivo)
{
    const qint64 id = numeroInicial(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arquivo))
                          .value_or(0);
    // A saved 1 ends up descending: ascending is preset below and then reversed. Any other value,
    // or none, ends up ascending.
    const qint64 tipo
        = numeroInicial(LerINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), QStringLiteral("0"), arquivo))
              .value_or(0);
    // OrdenarLista reverses the direction first: preset the opposite.
    lista->definirOrdem(tipo == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    OrdenarLista(true, 10, 11, lista, colunaAlerta(id));
}

} // namespace

// Each list is sorted before it is coloured, because aplicarCoresLinhas assigns colours by row
// position as the rows then stand.
void frmalerta::CarregarOrdem()
{
    const QString pagar = ArquivoINI(QStringLiteral("pagar.ini"));
    const QString receber = ArquivoINI(QStringLiteral("receber.ini"));
    ordenarPorSalvo(lstpagar, pagar);
    carregarCor(QStringLiteral("pagar"), pagar);
    ordenarPorSalvo(lstreceber, receber);
    carregarCor(QStringLiteral("receber"), receber);
}

// The caller must pair tipo with the matching file; a tipo other than "pagar" or "receber" colours
// nothing. The column numbers passed count from 0.
void frmalerta::carregarCor(const QString &tipo, const QString &arquivo)
{
    // Status in "Estatus" (8th column), due date in "Venc." (6th).
    if (tipo == QStringLiteral("pagar"))
        aplicarCoresLinhas(lstpagar, arquivo, 7, 5);
    else if (tipo == QStringLiteral("receber"))
        aplicarCoresLinhas(lstreceber, arquivo, 7, 5);
}

void frmalerta::enviaralerta()
{
    // The first call tests whether a handler is installed, the second fetches and runs it. With
    // none installed, nothing happens.
    if (envioAlerta())
        envioAlerta()(this);
}

} // namespace aplicacao
