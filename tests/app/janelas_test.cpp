// Every window the menus (and so the toolbar and the pop-ups, which run the same items) open, as
// a user on a 1366×768 screen with a 40-pixel panel meets it: its frame fits, every button and
// label lies inside it, a screen reader announces it by its caption, and its date boxes and date
// columns give a whole date room. A window several items share is checked again after each of
// the others reuses it, as the user opens one after another.
#include "apoio.h"
#include "itens.h"
#include "support/acessivel.h"
#include "support/nomes.h"

#include "comparisons/frmcompara.h"
#include "platform/combo.h"
#include "platform/datebox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTabWidget>

using namespace plataforma;
using namespace aplicacao;
using namespace teste;

namespace {

constexpr int LarguraTela = 1366;
constexpr int AlturaTela = 728;

QString descrever(const QWidget *w)
{
    QString t = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        t += QStringLiteral(" \"") + b->text() + u'"';
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        t += QStringLiteral(" \"") + l->text().left(40) + u'"';
    return t;
}

QRect naJanela(const QWidget *w, const QWidget *ancestral)
{
    return QRect(w->mapTo(ancestral, QPoint(0, 0)), w->size());
}

// Where a control must lie to be reached: inside the window, or inside the contents of the scroll
// area it sits in (reached by scrolling), that area inside the window.
QStringList foraDoAlcance(const QWidget *c, const QWidget *janela)
{
    for (const QWidget *p = c->parentWidget(); p && p != janela; p = p->parentWidget()) {
        const QWidget *vp = p->parentWidget();
        const auto *area = vp ? qobject_cast<const QAbstractScrollArea *>(vp->parentWidget()) : nullptr;
        if (area && area->viewport() == vp) {
            if (!p->rect().contains(naJanela(c, p)))
                return { descrever(c) + QStringLiteral(" outside its scroll area's contents") };
            return foraDoAlcance(area, janela);
        }
    }
    if (!janela->rect().contains(naJanela(c, janela)))
        return { descrever(c) + QStringLiteral(" at ") + QString::number(naJanela(c, janela).bottom())
            + QStringLiteral(" (bottom) outside the window") };
    return {};
}

// What does not fit a 1366×728 screen; empty when all does.
QStringList naoCabe(QWidget *janela)
{
    QStringList r;
    // A maximized window takes whatever room the screen gives: what must fit is its minimum.
    const QSize f = janela->frameGeometry().size();
    if (!janela->isMaximized() && (f.width() > LarguraTela || f.height() > AlturaTela))
        r << QStringLiteral("frame %1x%2").arg(f.width()).arg(f.height());
    const QSize m = janela->minimumSize().expandedTo(janela->minimumSizeHint());
    if (m.width() > LarguraTela || m.height() > AlturaTela)
        r << QStringLiteral("minimum %1x%2").arg(m.width()).arg(m.height());
    for (QWidget *c : janela->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(janela) || c->window() != janela)
            continue;
        if (qobject_cast<QAbstractButton *>(c) || qobject_cast<QLabel *>(c))
            r << foraDoAlcance(c, janela);
    }
    return r;
}

// The room a text gets in a line box: its contents less the line's own margins (two pixels each side).
int espacoNaLinha(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    const QRect cr = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    return cr.width() - e->textMargins().left() - e->textMargins().right() - 4;
}

// Date boxes and date columns too narrow for "16/12/2026" (and a box for its "dd/mm/aaaa" hint).
QStringList datasCortadas(QWidget *janela)
{
    QStringList r;
    for (CaixaData *d : janela->findChildren<CaixaData *>()) {
        if (!d->isVisibleTo(janela))
            continue;
        const QFontMetrics fm(d->editor()->font());
        for (const QString &t : { QStringLiteral("16/12/2026"), QStringLiteral("dd/mm/aaaa") })
            if (espacoNaLinha(d->editor()) < fm.horizontalAdvance(t))
                r << descrever(d) + QStringLiteral(" cuts \"") + t + QStringLiteral("\": ")
                        + QString::number(espacoNaLinha(d->editor())) + QStringLiteral(" < ")
                        + QString::number(fm.horizontalAdvance(t));
    }
    for (ListaRelatorio *l : janela->findChildren<ListaRelatorio *>()) {
        const QFontMetrics fm(l->font());
        for (int c = 0; c < l->numeroColunas(); ++c) {
            if (l->coluna(c).tipo != TipoColuna::Data || l->header()->isSectionHidden(c)
                || l->header()->sectionSize(c) == 0)
                continue;
            const QString dia = QStringLiteral("16/12/2026");
            if (!cabeNaColuna(l, c, dia))
                r << descrever(l) + QStringLiteral(" column \"") + l->coluna(c).titulo + QStringLiteral("\": ")
                        + QString::number(espacoNaColuna(l, c, dia)) + QStringLiteral(" < ")
                        + QString::number(fm.horizontalAdvance(dia));
        }
    }
    return r;
}

std::vector<EfeitoItem> itensDeJanela()
{
    std::vector<EfeitoItem> r;
    for (const EfeitoItem &e : EfeitosItens)
        if (e.tipo == EfeitoItem::Janela)
            r.push_back(e);
    return r;
}

class JanelasDosItens : public Inicio, public ::testing::WithParamInterface<EfeitoItem>
{
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        shell.instalados << QStringLiteral("kcalc") << QStringLiteral("gedit");
        frmlogin::abrir();
        principal = forms::carregado<frmprincipal>();
        ASSERT_NE(principal, nullptr);
    }

    // Runs the item as the user clicks it; the window it shows (new, or brought up again).
    QWidget *abrir(const EfeitoItem &e)
    {
        QAction *a = principal->acao(QString::fromLatin1(e.item));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(e.alvo)
                && w->windowTitle() == QString::fromUtf8(e.texto))
                return w;
        return nullptr;
    }

    // The item, then every other item that opens the same window, each window checked.
    void conferirEmSequencia(const std::function<QStringList(QWidget *)> &conferir)
    {
        const EfeitoItem &primeiro = GetParam();
        std::vector<EfeitoItem> seq { primeiro };
        for (const EfeitoItem &e : itensDeJanela())
            if (QLatin1String(e.alvo) == QLatin1String(primeiro.alvo) && QLatin1String(e.item) != primeiro.item)
                seq.push_back(e);
        for (const EfeitoItem &e : seq) {
            QWidget *w = abrir(e);
            ASSERT_NE(w, nullptr) << e.item << " shows no window " << e.alvo;
            const QStringList faltas = conferir(w);
            EXPECT_TRUE(faltas.isEmpty())
                << e.item << " (after " << primeiro.item << "): " << faltas.join(QStringLiteral("; ")).toStdString();
        }
    }

    frmprincipal *principal = nullptr;
};

TEST_P(JanelasDosItens, CabemNaTelaComBotoesERotulosDentro)
{
    conferirEmSequencia(naoCabe);
}

TEST_P(JanelasDosItens, SaoAnunciadasPelaLegenda)
{
    conferirEmSequencia([](QWidget *w) {
        return nomeLido(w) == w->windowTitle() ? QStringList()
                                               : QStringList { QStringLiteral("announced \"") + nomeLido(w)
                                                     + QStringLiteral("\" while titled \"") + w->windowTitle() + u'"' };
    });
}

TEST_P(JanelasDosItens, DatasInteirasNasCaixasENasColunas)
{
    conferirEmSequencia(datasCortadas);
}

INSTANTIATE_TEST_SUITE_P(Tabela, JanelasDosItens, ::testing::ValuesIn(itensDeJanela()),
    [](const auto &info) { return teste::nomeTeste(info.param.item); });

// The comparison's result boxes are announced by the bands above them, as the bands read after a
// comparison.
TEST_F(Inicio, CaixasDaComparacaoSaoAnunciadasPelasFaixas)
{
    frmlogin::abrir();
    frmprincipal *p = forms::carregado<frmprincipal>();
    ASSERT_NE(p, nullptr);
    p->acao(QStringLiteral("mnucompdesp11"))->trigger();
    auto *j = forms::carregado<comparacoes::frmcomparadesp>();
    ASSERT_NE(j, nullptr);
    escolher(j->cboano1, QStringLiteral("2025"));
    clicar(j->cmdok);
    clicarAba(j->XTab1, 1);
    escolher(j->cbomes1, QStringLiteral("Janeiro"));
    clicar(j->cmdmes);
    const struct
    {
        QPlainTextEdit *caixa;
        const char *nome;
    } casos[] = {
        { j->txtano1, "Resumo do ano de: 2025" },
        { j->txtano2, "Resumo do ano de: 2026" },
        { j->txtresultado, "Comparação entre o ano de 2025 e o ano de 2026" },
        { j->txtmes1, "Resumo do mês de: Janeiro/2026" },
        { j->txtmes2, "Resumo do mês de: dezembro/2026" },
        { j->txtresultado2, "Comparação entre o mês de Janeiro/2026 e o mês de dezembro/2026" },
    };
    for (const auto &c : casos)
        EXPECT_EQ(nomeLido(c.caixa), QString::fromUtf8(c.nome)) << c.caixa->objectName().toStdString();
}

} // namespace
