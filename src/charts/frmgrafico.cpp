/*
 * Shows a three-bar chart beside six captioned figures and prints both on a page. Figures and bars
 * are derived from a ledger row by the two conversion functions or filled in by the caller.
 * iniciar comes first, setting captions and title and clearing the figures; escrever then supplies
 * the numbers. The window's labels and the printout both draw their text from pares(), so they
 * cannot disagree.
 */
#include "charts/frmgrafico.h"

#include "core/funcoes.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/campos.h"
#include "platform/sistema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace graficos {

// The total pair comes from the row's own total and the rest from its two parts: 2 completed worth
// 50 and 1 pending worth 30 would give 3 entries worth 80.
FigurasGrafico FigurasGrafico::de(const LinhaGrade &l)
{
    FigurasGrafico f;
    const Celula t = l.total();
    f.cadastros = t.quantidade;
    f.total = t.soma;
    f.concluido = l.concluido.soma;
    f.qtdConcluido = l.concluido.quantidade;
    f.pendente = l.pendente.soma;
    f.qtdPendente = l.pendente.quantidade;
    return f;
}

// The six texts follow lbl1 to lbl6, which is the order pares() gives the values: count, total,
// completed sum and count, pending sum and count. Moving one puts it over another figure.
const DescricoesGrafico &DescricoesDespesas()
{
    static const DescricoesGrafico d { QStringLiteral("Total de despesas cadastradas:"),
        QStringLiteral("Total de despesas:"), QStringLiteral("Total de despesas pagas:"),
        QStringLiteral("Qtd de despesas pagas cadastradas:"), QStringLiteral("Total de despesas pendentes:"),
        QStringLiteral("Qtd de despesas pendentes cadastradas:") };
    return d;
}

const DescricoesGrafico &DescricoesReceitas()
{
    static const DescricoesGrafico d { QStringLiteral("Total de receitas cadastradas:"),
        QStringLiteral("Total de receitas:"), QStringLiteral("Total de receitas recebidas:"),
        QStringLiteral("Qtd de receitas recebidas cadastradas:"), QStringLiteral("Total de receitas pendentes:"),
        QStringLiteral("Qtd de receitas pendentes cadastradas:") };
    return d;
}

const DescricoesGrafico &DescricoesDe(TipoConta tipo)
{
    return tipo == TipoConta::Pagar ? DescricoesDespesas() : DescricoesReceitas();
}

// The bars run total, pending, completed, whereas the figures list completed before pending.
// Labels in rotulos must follow the bars' order.
BarrasGrafico BarrasGrafico::de(const LinhaGrade &l, saida::MedidaGrafico medida)
{
    BarrasGrafico b;
    b.valores = { saida::valorDe(l.total(), medida), saida::valorDe(l.pendente, medida),
        saida::valorDe(l.concluido, medida) };
    return b;
}

const QString frmgrafico::Legenda = QStringLiteral("Gráfico");
// The title used when iniciar is given none, as the constructor does.
const QString frmgrafico::TituloLayout = QStringLiteral("GRÁFICO DE DESPESAS");
const QString frmgrafico::NomeSerie = QStringLiteral("Total");

namespace {

// Formats a count as "12 cadastros". It is applied only once figures exist; before that pares()
// shows a bare "0".
QString contagem(qint64 n)
{
    return QString::number(n) + QStringLiteral(" cadastros");
}

// The print's rule: 77 dashes.
const QString Regua = QString(77, u'-');

} // namespace

frmgrafico::frmgrafico()
{
    setObjectName(QStringLiteral("frmgrafico"));
    // Has to run before iniciar, which writes to the labels and the chart created here.
    montar();
    AplicarFundo(this);
    iniciar(Legenda, std::nullopt, DescricoesDespesas());
}

void frmgrafico::montar()
{
    mgrafico = new saida::GraficoBarras(this);
    mgrafico->setObjectName(QStringLiteral("mgrafico"));
    mgrafico->setMinimumSize(fmt::twipsParaPixels(7935), fmt::twipsParaPixels(7215));

    Label1 = NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Estatísticas"));
    // Copied from the label's own font, so the captions turn bold without changing face or size.
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);

    auto *direita = new QVBoxLayout;
    direita->setSpacing(2);
    direita->addWidget(Label1);
    direita->addSpacing(6);
    // Each caption directly above its figure; the captions that run long wrap onto a second line.
    auto par = [&](QLabel *&descricao, const char *nomeDescricao, QLabel *&figura, const char *nomeFigura) {
        // Both label parameters are references to pointers, so these assignments set the window's
        // members.
        descricao = NovoRotulo(this, QString::fromLatin1(nomeDescricao), QString());
        descricao->setFont(negrito);
        descricao->setWordWrap(true);
        figura = NovoRotulo(this, QString::fromLatin1(nomeFigura), QStringLiteral("0"));
        figura->setTextInteractionFlags(Qt::TextSelectableByMouse);
        direita->addWidget(descricao);
        direita->addWidget(figura);
        direita->addSpacing(6);
    };
    // The pairs are laid out in the order of pares(), completed figures before pending ones.
    par(lbl1, "lbl1", lbltotalcad, "lbltotalcad");
    par(lbl2, "lbl2", lbltotal, "lbltotal");
    par(lbl3, "lbl3", lbltotalpg, "lbltotalpg");
    par(lbl4, "lbl4", lblqtdpg, "lblqtdpg");
    par(lbl5, "lbl5", lbltotalpen, "lbltotalpen");
    par(lbl6, "lbl6", lblqtdpen, "lblqtdpen");
    // Takes up the spare height, which keeps the two buttons at the bottom of the column.
    direita->addStretch(1);
    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Gráfico"));
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair"));
    direita->addWidget(cmdimprimir);
    direita->addWidget(cmdsair);

    auto *coluna = new QWidget(this);
    // Installing the layout makes the column the parent of the labels and buttons that were
    // created on the window.
    coluna->setLayout(direita);
    // The fixed width makes long captions wrap and leaves the remaining width to the chart, the
    // only one of the two with a stretch factor.
    coluna->setFixedWidth(fmt::twipsParaPixels(3735));

    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 6, 6);
    raiz->addWidget(mgrafico, 1);
    raiz->addWidget(coluna);

    connect(cmdimprimir, &QPushButton::clicked, this, &frmgrafico::cmdimprimir_Click);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);

    // A fixed size, as laid out, grown where the fonts need more.
    const QSize desenho(fmt::twipsParaPixels(11730), fmt::twipsParaPixels(7230));
    setFixedSize(desenho.expandedTo(sizeHint()));
}

// Puts the window in its empty state: the new captions over zeros and a chart with a title but no
// bars. Dropping the old figures keeps them from showing under captions they do not belong to.
void frmgrafico::iniciar(
    const QString &legenda, const std::optional<QString> &titulo, const DescricoesGrafico &descricoes)
{
    setWindowTitle(legenda);
    m_descricoes = descricoes;
    m_figuras.reset();
    mostrarPares();
    saida::DadosGrafico d;
    // Only an absent title falls back to the default; an empty string is used as given.
    d.titulo = titulo.value_or(TituloLayout);
    mgrafico->mostrar(d);
}

void frmgrafico::escrever(const FigurasGrafico &f, const BarrasGrafico &b)
{
    m_figuras = f;
    mostrarPares();
    saida::DadosGrafico d;
    // mostrar is handed a whole new data set, so the title given to iniciar is carried over from
    // the chart.
    d.titulo = mgrafico->dados().titulo;
    d.categorias = { b.rotulos[0], b.rotulos[1], b.rotulos[2] };
    // One series with a value for each of the three categories, matched by position.
    d.series.push_back({ NomeSerie, { b.valores.begin(), b.valores.end() } });
    mgrafico->mostrar(d);
}

// Joins caption and value by index. Without figures all six values stay "0"; with them, counts go
// through contagem and sums through the money format.
std::array<std::pair<QString, QString>, 6> frmgrafico::pares() const
{
    std::array<QString, 6> v;
    v.fill(QStringLiteral("0"));
    if (const std::optional<FigurasGrafico> &f = m_figuras)
        v = { contagem(f->cadastros), fmt::valor(f->total), fmt::valor(f->concluido), contagem(f->qtdConcluido),
            fmt::valor(f->pendente), contagem(f->qtdPendente) };
    std::array<std::pair<QString, QString>, 6> r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = { m_descricoes[i], v[i] };
    return r;
}

void frmgrafico::mostrarPares()
{
    // Both arrays must keep the order of pares(), because the loop matches them by index alone.
    QLabel *const descricoes[] = { lbl1, lbl2, lbl3, lbl4, lbl5, lbl6 };
    QLabel *const figuras[] = { lbltotalcad, lbltotal, lbltotalpg, lblqtdpg, lbltotalpen, lblqtdpen };
    const auto p = pares();
    for (size_t i = 0; i < p.size(); ++i) {
        DefinirRotulo(descricoes[i], p[i].first);
        figuras[i]->setText(p[i].second);
    }
}

void frmgrafico::cmdimprimir_Click()
{
    saida::Impressora p(sistema::novaImpressora());
    if (!p.iniciar(this)) {
        // A failed start brings up the error message only when emCarga() is false; either way
        // nothing is printed.
        if (!p.emCarga())
            saida::ErroImpressao();
        return;
    }
    // The chart drawn on the page at its size in the window, the statistics under it.
    constexpr double Largura = 7935, Altura = 7215;
    // The chart paints itself into the page's rectangle through the same object the window shows,
    // so the print carries the current bars and title.
    p.PaintPicture([this](QPainter &pintor, const QRectF &r) { mgrafico->desenhar(pintor, r); }, 1, 1, Largura, Altura);
    p.CurrentX = 0;
    // Starts the text one line height below the chart's lower edge, which lies at 1 + 7215 = 7216.
    p.CurrentY = 1 + Altura + p.TextHeight();
    p.Print(Regua);
    p.Print(QStringLiteral(" Estatísticas"));
    p.Print(Regua);
    p.Print();
    for (const auto &[descricao, figura] : pares()) {
        p.Print(u' ' + descricao + u' ' + figura);
        p.Print();
    }
    p.Print(Regua);
    p.Print();
    p.Print(u' ' + saida::linhaGerado());
    p.Print();
    p.Print(QStringLiteral(" Copyright © %1 Quillon").arg(sistema::hoje().year()));
    p.Print(u' ' + saida::DireitosReservados);
    // The job can still fail on closing, after all the printing calls, so the result is checked
    // here as well.
    if (!p.EndDoc())
        saida::ErroImpressao();
}

// The window comes up in the constructor's empty state or with what it last held; callers set it
// with iniciar and then escrever.
frmgrafico *MostrarGrafico()
{
    return forms::mostrar<frmgrafico>();
}

} // namespace graficos
