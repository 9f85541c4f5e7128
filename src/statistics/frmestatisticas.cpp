/*
 * Shows six totals of payables or receivables with their captions, and below them the path and
 * size of the database. Captions, figures and labels are separate lists joined only by position,
 * so all must keep one order. A generator calls `iniciar` to set the captions and clear the
 * figures, then `escrever` with the totals. `m_resultado` keeps what is on display, and
 * LinhasTotais turns such a result into lines of text.
 */
#include "statistics/frmestatisticas.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "output/sumario.h"
#include "platform/campos.h"
#include "platform/formats.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace estatisticas {

namespace {

QString cadastros(qint64 n)
{
    return QString::number(n) + QStringLiteral(" cadastros");
}

QString soma(const Celula &c)
{
    return saida::Figura::soma(c).formatar();
}

// The figures in the window's row order; a sum says how many of the entries counted beside it it
// could not add.
std::array<QString, 6> figuras(const LinhaGrade &t)
{
    // The order is count then sum for all entries, but sum then count for the settled and for the
    // pending ones. The caption sets and the label arrays below follow this same order.
    return { cadastros(t.total().quantidade), soma(t.total()), soma(t.concluido), cadastros(t.concluido.quantidade),
        soma(t.pendente), cadastros(t.pendente.quantidade) };
}

} // namespace

const RotulosTotais &RotulosPagar()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held freely.
    static const RotulosTotais r { QStringLiteral("Total de despesas cadastradas:"),
        QStringLiteral("Total de despesas:"), QStringLiteral("Total de despesas pagas:"),
        QStringLiteral("Quantidade de despesas pagas cadastradas:"), QStringLiteral("Total de despesas pendentes:"),
        QStringLiteral("Quantidade de despesas pendentes cadastradas:") };
    return r;
}

const RotulosTotais &RotulosReceber()
{
    static const RotulosTotais r { QStringLiteral("Total de receitas cadastradas:"),
        QStringLiteral("Total de receitas:"), QStringLiteral("Total de receitas recebidas:"),
        QStringLiteral("Quantidade de receitas recebidas cadastradas:"), QStringLiteral("Total de receitas pendentes:"),
        QStringLiteral("Quantidade de receitas pendentes cadastradas:") };
    return r;
}

// Differs from RotulosReceber only in the captions at positions 3 and 5, which say "Qtd" instead
// of "Quantidade".
const RotulosTotais &RotulosReceberPeriodo()
{
    static const RotulosTotais r { QStringLiteral("Total de receitas cadastradas:"),
        QStringLiteral("Total de receitas:"), QStringLiteral("Total de receitas recebidas:"),
        QStringLiteral("Qtd de receitas recebidas cadastradas:"), QStringLiteral("Total de receitas pendentes:"),
        QStringLiteral("Qtd de receitas pendentes cadastradas:") };
    return r;
}

QStringList LinhasTotais(const ResultadoTotais &r)
{
    const auto f = figuras(r.totais);
    QStringList linhas;
    // Caption and figure of the same index make one line, for example "Total de despesas
    // cadastradas: 3 cadastros".
    for (size_t i = 0; i < f.size(); ++i)
        linhas << r.rotulos[i] + u' ' + f[i];
    return linhas;
}

frmestatisticas::frmestatisticas()
{
    setObjectName(QStringLiteral("frmestatisticas"));
    setWindowTitle(QStringLiteral("Estatisticas"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    QFont fonte(QStringLiteral("Sans Serif"), 12);
    QFont negrito = fonte;
    negrito.setBold(true);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(16);
    // Adds one row with a bold caption and a value the user can select and copy, and returns both
    // labels for the members to keep.
    auto par = [&](const char *rotulo, const char *valor, const QString &legenda, const QString &texto) {
        QLabel *r = NovoRotulo(this, QString::fromLatin1(rotulo), legenda);
        r->setFont(negrito);
        QLabel *v = NovoRotulo(this, QString::fromLatin1(valor), texto);
        v->setFont(fonte);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Read before anything is added, so it names the next free row. An empty QGridLayout
        // already counts one row, so the six pairs land in rows 1 to 6 and row 0 stays empty.
        const int linha = g->rowCount();
        g->addWidget(r, linha, 0, Qt::AlignLeft | Qt::AlignVCenter);
        g->addWidget(v, linha, 1, Qt::AlignLeft | Qt::AlignVCenter);
        return std::pair { r, v };
    };
    const RotulosTotais &p = RotulosPagar();
    const QString zero = QStringLiteral("0");
    // The payables captions and the zeros only fill the window until `iniciar` and `escrever`
    // replace them. The index into `p` must match the position of the value label in `escrever`.
    std::tie(lbl1, lbltotalcad) = par("lbl1", "lbltotalcad", p[0], zero);
    std::tie(lbl2, lbltotal) = par("lbl2", "lbltotal", p[1], zero);
    std::tie(lbl3, lbltotalpg) = par("lbl3", "lbltotalpg", p[2], zero);
    std::tie(lbl4, lblqtdpg) = par("lbl4", "lblqtdpg", p[3], zero);
    std::tie(lbl5, lbltotalpen) = par("lbl5", "lbltotalpen", p[4], zero);
    std::tie(lbl6, lblqtdpen) = par("lbl6", "lblqtdpen", p[5], zero);

    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);

    Label7 = NovoRotulo(this, QStringLiteral("Label7"), QStringLiteral("Local do banco de dados:"));
    Label7->setFont(negrito);
    lblbdlocal = NovoRotulo(this, QStringLiteral("lblbdlocal"), QString());
    lblbdlocal->setFont(fonte);
    lblbdlocal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *g2 = new QGridLayout;
    Label8 = NovoRotulo(this, QStringLiteral("Label8"), QStringLiteral("Tamanho do banco de dados:"));
    Label8->setFont(negrito);
    lblbdtamanho = NovoRotulo(this, QStringLiteral("lblbdtamanho"), QString());
    lblbdtamanho->setFont(fonte);
    g2->addWidget(Label8, 0, 0);
    g2->addWidget(lblbdtamanho, 0, 1);
    g2->setColumnStretch(0, 1);
    g2->setColumnStretch(1, 1);
    // "Dias utilizando o software:" has no figure anywhere in the program: the row is left out
    // rather than show its placeholder.

    cmdcancelar = NovoBotao(this, QStringLiteral("cmdcancelar"), QStringLiteral("OK"));
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);

    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(Line1);
    l->addWidget(Label7);
    l->addWidget(lblbdlocal);
    l->addLayout(g2);
    l->addWidget(cmdcancelar, 0, Qt::AlignHCenter);
    // A size the user cannot change, that follows the captions a generator writes.
    l->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it writes into lblbdlocal and lblbdtamanho, which have to exist by then.
    carregar();
}

void frmestatisticas::carregar()
{
    // The database in use, local or on the network; a file that cannot be measured shows no size.
    const QString caminho = caminhoBanco();
    lblbdlocal->setText(caminho);
    const QFileInfo arquivo(caminho);
    // Bytes are divided by 1024 twice, as doubles so the fraction is kept: 5242880 bytes become 5,
    // and 1572864 become 1.5, before formatting.
    if (arquivo.isFile())
        lblbdtamanho->setText(fmt::valor(double(arquivo.size()) / 1024.0 / 1024.0) + QStringLiteral(" MegaBytes"));
}

void frmestatisticas::iniciar(const QString &legenda, const RotulosTotais &rotulos)
{
    setWindowTitle(legenda);
    // In the order of RotulosTotais. The loop runs to the size of the caption set, so a seventh
    // caption would need a seventh label here.
    QLabel *const caps[] = { lbl1, lbl2, lbl3, lbl4, lbl5, lbl6 };
    for (size_t i = 0; i < rotulos.size(); ++i)
        caps[i]->setText(rotulos[i]);
    // Starts from empty totals, and the call below puts them on the labels, so figures of an
    // earlier run do not stand under the new captions.
    m_resultado = { legenda, rotulos, LinhaGrade() };
    escrever(LinhaGrade());
}

void frmestatisticas::escrever(const LinhaGrade &totais)
{
    // Stored together with the labels' update, so the kept result and the window show the same
    // totals.
    m_resultado.totais = totais;
    const auto f = figuras(totais);
    // In the order `figuras` returns, where lbltotalpg and lbltotalpen take sums and lblqtdpg and
    // lblqtdpen take counts.
    QLabel *const vals[] = { lbltotalcad, lbltotal, lbltotalpg, lblqtdpg, lbltotalpen, lblqtdpen };
    for (size_t i = 0; i < f.size(); ++i) {
        vals[i]->setText(f[i]);
        // Once set, an accessible name is read out in place of the label's text, so it has to
        // change with every new figure.
        vals[i]->setAccessibleName(f[i]);
    }
}

} // namespace estatisticas
