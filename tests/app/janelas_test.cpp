// Every window the menus (and so the toolbar and the pop-ups, which run the same items) open, as
// a user on a 1366×768 screen with a 40-pixel panel meets it: its frame fits, every button and
// label lies inside it, a screen reader announces it by its caption and each of its stops by a
// name of its own (a tab bar by the tab that shows), its date boxes and date columns give a whole
// date room, and Escape closes it as its close box does. A window several items share is checked again after each of
// the others reuses it, as the user opens one after another. Each is checked on the empty file and
// again with every registry holding a name as long as its box takes, and so are the windows opened
// from inside them: by a list's pop-up menu on a selected row, or by a button.
#include "apoio.h"
#include "itens.h"
#include "support/acessivel.h"
#include "support/leitorativo.h"
#include "support/nomes.h"

#include "core/tipoconta.h"

#include "comparisons/frmcompara.h"
#include "platform/datebox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>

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

// Pick lists whose box shows its name from past its first characters (scrolled to its end).
QStringList nomesSemOComeco(QWidget *janela)
{
    QStringList r;
    janela->grab(); // a line scrolls to its cursor as it paints
    for (QComboBox *c : janela->findChildren<QComboBox *>()) {
        QLineEdit *e = c->lineEdit();
        if (!e || !c->isVisibleTo(janela) || e->hasFocus())
            continue;
        const int primeiro = e->cursorPositionAt(QPoint(e->contentsRect().left() + 3, e->height() / 2));
        if (primeiro > 0)
            r << descrever(c) + QStringLiteral(" shows \"") + e->text().left(30) + QStringLiteral("…\" from character ")
                    + QString::number(primeiro);
    }
    return r;
}

// The controls Tab stops at in the window as it shows now, a box made of parts (a pick list, a
// number or date box) standing for its line: those a screen reader reads by no name, and the names
// two stops share.
QStringList paradasSemNomeProprio(QWidget *janela)
{
    QMap<QString, QStringList> porNome;
    QStringList faltas;
    QSet<QWidget *> vistas;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela && !vistas.contains(w); w = w->nextInFocusChain()) {
        vistas.insert(w);
        if (w->window() != janela || !w->isVisibleTo(janela) || !w->isEnabled() || w->focusProxy()
            || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        QWidget *parada = w;
        for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
            if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<CaixaData *>(p))
                parada = p;
        const QString nome = nomeLido(parada).trimmed();
        if (nome.isEmpty())
            faltas << descrever(parada) + QStringLiteral(" is read by no name");
        else
            porNome[nome] << descrever(parada);
    }
    for (auto i = porNome.cbegin(); i != porNome.cend(); ++i)
        if (i.value().size() > 1)
            faltas << u'"' + i.key() + QStringLiteral("\" names ") + i.value().join(QStringLiteral(", "));
    return faltas;
}

// Each tab bar of the window switched with the arrow keys, as the user does: read by the tab
// that shows, and the screen reader told that its name changed.
QStringList abasMalLidas(QWidget *janela, const LeitorAtivo &leitor)
{
    QStringList faltas;
    for (QTabBar *b : janela->findChildren<QTabBar *>()) {
        if (!b->isVisibleTo(janela) || !b->isEnabled() || b->count() < 2)
            continue;
        // A reader that meets the bar learns its name now.
        const QString antes = nomeLido(b);
        b->setFocus(Qt::TabFocusReason);
        const int aba = b->currentIndex();
        teclaNaJanelaAtiva(aba + 1 < b->count() ? Qt::Key_Right : Qt::Key_Left);
        const QString mostrada = QString(b->tabText(b->currentIndex())).remove(u'&');
        if (b->currentIndex() == aba)
            faltas << descrever(b) + QStringLiteral(" stays on \"") + antes + QStringLiteral("\" under the arrows");
        else if (nomeLido(b) != mostrada)
            faltas << descrever(b) + QStringLiteral(" reads \"") + nomeLido(b) + QStringLiteral("\" while \"")
                    + mostrada + QStringLiteral("\" shows");
        else if (!leitor.nomeMudou(b))
            faltas << descrever(b) + QStringLiteral(" is still \"") + antes + QStringLiteral("\" to the reader");
    }
    return faltas;
}

// ---- the registries full ---------------------------------------------------------------------------

// A name of `n` characters, in words, as a long registered name reads.
QString nomeLongo(const char *inicio, int n)
{
    QString r = QString::fromUtf8(inicio);
    while (r.size() < n)
        r += QStringLiteral(" de materiais de construção, acabamento e manutenção predial");
    r.truncate(n - 1);
    return r + u'x';
}

// Every registry with a name as long as its box takes (a customer's or supplier's name 200
// characters, a payment method, centre, sub-centre, company or user 255, an appointment's title
// 150), a contact's every one-line field at its box's limit, the report header's name and slogan at
// 255, and today's entries, movement and appointment naming them all (their notes, which no box
// limits to a line, a thousand characters).
void cadastrarNomesNoMaximo()
{
    using nucleo::TipoConta;
    const QString fornecedor = nomeLongo("Fornecedor", 200);
    const QString cliente = nomeLongo("Cliente", 200);
    const QString forma = nomeLongo("Forma de pagamento", 255);
    const QString empresa = nomeLongo("Empresa", 255);
    const QString centros[] = { nomeLongo("Centro de custo", 255), nomeLongo("Centro de lucro", 255) };
    const QString subcentros[] = { nomeLongo("Sub-centro de custo", 255), nomeLongo("Sub-centro de lucro", 255) };
    const QString notas = nomeLongo("Informações", 1000);
    Dados d;
    d.formaPagamento(forma).empresa(empresa);
    for (const TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
        const int i = t == TipoConta::Pagar ? 0 : 1;
        d.centro(t, centros[i]).subcentro(t, centros[i], subcentros[i]);
        d.conta(t)
            .empresa(QVariant(empresa))
            .pagamento(QVariant(forma))
            .contraparte(QVariant(t == TipoConta::Pagar ? fornecedor : cliente))
            .descricao(QVariant(centros[i]))
            .subcentro(QVariant(subcentros[i]))
            .documento(QVariant(nomeLongo("Documento fiscal", 255)))
            .informacoes(QVariant(notas))
            .data(instantePadrao().date())
            .vencimento(instantePadrao().date())
            .gravar();
    }
    for (const bool ehCliente : { true, false }) {
        FichaContato f;
        f.nome = ehCliente ? cliente : fornecedor;
        f.cpf = f.tel = f.tel2 = f.cel = f.insc = QString(20, u'9');
        f.pais = nomeLongo("País", 255);
        f.estado = nomeLongo("Estado", 255);
        f.cidade = nomeLongo("Cidade", 255);
        f.bairro = nomeLongo("Bairro", 255);
        f.endereco = nomeLongo("Rua", 255);
        f.site = QStringLiteral("www.") + nomeLongo("site", 192).remove(u' ') + QStringLiteral(".com.br");
        f.email = QStringLiteral("contato@") + nomeLongo("endereco", 185).remove(u' ') + QStringLiteral(".com.br");
        f.adicionais = notas;
        ehCliente ? d.cliente(f) : d.fornecedor(f);
    }
    d.movimento()
        .origem(QVariant(forma))
        .destino(QVariant(forma))
        .info(QVariant(notas))
        .data(instantePadrao().date())
        .gravar();
    d.compromisso(instantePadrao().date().toString(QStringLiteral("yyyy/MM/dd")), QString(20, u'1'),
        nomeLongo("Reunião", 150), nomeLongo("Sala", 150), notas);
    d.banco().executar(QStringLiteral("INSERT INTO login (nome, senha) VALUES (?, '')"), { nomeLongo("Usuário", 255) });
    for (const char *chave : { "nome", "slogan" })
        cfg::gravar(
            QStringLiteral("Configurações\\relatorio"), QString::fromLatin1(chave), nomeLongo("Identidade", 255));
}

enum class Cadastros {
    Vazios, // the empty file
    NoMaximo, // cadastrarNomesNoMaximo
};

// One window to check: the one an item opens (`dentro` null), or one opened from inside it.
struct CasoJanela
{
    EfeitoItem item;
    Cadastros cadastros;
    const JanelaDeDentro *dentro = nullptr;
};

void PrintTo(const CasoJanela &c, std::ostream *os)
{
    *os << c.item.item << (c.dentro ? " > " : "") << (c.dentro ? c.dentro->acao : "");
}

std::vector<CasoJanela> casosDosItens(Cadastros c)
{
    std::vector<CasoJanela> r;
    for (const EfeitoItem &e : itensDeJanela(c == Cadastros::NoMaximo))
        r.push_back({ e, c });
    return r;
}

std::vector<CasoJanela> casosDeDentro()
{
    std::vector<CasoJanela> r;
    const std::vector<EfeitoItem> itens = itensDeJanela(true);
    for (const JanelaDeDentro &d : JanelasDeDentro) {
        const auto e = std::find_if(
            itens.begin(), itens.end(), [&d](const EfeitoItem &i) { return QLatin1String(i.item) == d.item; });
        if (e != itens.end())
            r.push_back({ *e, Cadastros::NoMaximo, &d });
    }
    return r;
}

// The visible top-level windows.
QString janelasVisiveis()
{
    QStringList r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            r << w->objectName() + QStringLiteral(" \"") + w->windowTitle() + u'"';
    return r.join(QStringLiteral(", "));
}

class JanelasDosItens : public Inicio, public ::testing::WithParamInterface<CasoJanela>
{
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        if (GetParam().cadastros == Cadastros::NoMaximo)
            cadastrarNomesNoMaximo();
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
        return janelaVisivel(e.alvo, e.texto);
    }

    // The item, then every other item that opens the same window, each window checked; or the
    // window opened from inside the item's.
    void conferirEmSequencia(const std::function<QStringList(QWidget *)> &conferir)
    {
        const CasoJanela &caso = GetParam();
        const EfeitoItem &primeiro = caso.item;
        if (caso.dentro) {
            QWidget *w = abrir(primeiro);
            ASSERT_NE(w, nullptr) << primeiro.item << " shows no window " << primeiro.alvo;
            QWidget *d = abrirDeDentro(w, *caso.dentro);
            ASSERT_NE(d, nullptr) << caso.dentro->acao << " shows no window " << caso.dentro->alvo << " \""
                                  << caso.dentro->texto << "\"; shown: " << janelasVisiveis().toStdString()
                                  << (respondedor.caixas.empty() ? "" : "; told: ")
                                  << (respondedor.caixas.empty() ? "" : respondedor.caixas.back().texto.toStdString());
            const QStringList faltas = conferir(d);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QStringLiteral("; ")).toStdString();
            return;
        }
        std::vector<EfeitoItem> seq { primeiro };
        for (const EfeitoItem &e : itensDeJanela(caso.cadastros == Cadastros::NoMaximo))
            if (QLatin1String(e.alvo) == QLatin1String(primeiro.alvo) && QLatin1String(e.item) != primeiro.item)
                seq.push_back(e);
        for (const EfeitoItem &e : seq) {
            QWidget *w = abrir(e);
            ASSERT_NE(w, nullptr) << e.item << " shows no window " << e.alvo
                                  << "; shown: " << janelasVisiveis().toStdString();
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

TEST_P(JanelasDosItens, ListasMostramONomeDesdeOComeco)
{
    conferirEmSequencia(nomesSemOComeco);
}

TEST_P(JanelasDosItens, CadaParadaLidaPorUmNomeSo)
{
    conferirEmSequencia(paradasSemNomeProprio);
}

TEST_P(JanelasDosItens, AbasLidasPelaQueMostra)
{
    const LeitorAtivo leitor;
    conferirEmSequencia([&leitor](QWidget *w) { return abasMalLidas(w, leitor); });
}

// Escape, pressed as the user presses it once the window has the keyboard, closes that window
// alone as its close box does, out of the program's windows; the lock screen stands in the main
// window's place, and its close box ends the program, which a stray Escape must not.
TEST_P(JanelasDosItens, EscapeFechaComoACaixaDeFechar)
{
    conferirEmSequencia([this](QWidget *w) {
        QStringList faltas;
        if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
            return QStringList { QStringLiteral("opens without the keyboard") };
        QList<QPointer<QWidget>> outras;
        for (QWidget *o : QApplication::topLevelWidgets())
            if (o != w && o->isVisible())
                outras << o;
        const QPointer<QWidget> janela(w);
        const bool bloqueio = w->objectName() == QLatin1String("frmloginsoft");
        teclaNaJanelaAtiva(Qt::Key_Escape);
        QApplication::processEvents();
        if (bloqueio) {
            if (!janela || !janela->isVisible())
                faltas << QStringLiteral("the lock screen went away");
        } else if (!QTest::qWaitFor([&janela] { return !janela || !janela->isVisible(); }))
            faltas << QStringLiteral("stays open");
        else if (janela && forms::carregados().contains(janela))
            faltas << QStringLiteral("hidden, not closed");
        for (const QPointer<QWidget> &o : outras)
            if (!o || !o->isVisible())
                faltas << QStringLiteral("closed ") + (o ? descrever(o) : QStringLiteral("another window"));
        if (terminou != 0)
            faltas << QStringLiteral("ended the program");
        return faltas;
    });
}

INSTANTIATE_TEST_SUITE_P(Tabela, JanelasDosItens, ::testing::ValuesIn(casosDosItens(Cadastros::Vazios)),
    [](const auto &info) { return teste::nomeTeste(info.param.item.item); });
INSTANTIATE_TEST_SUITE_P(NomesNoMaximo, JanelasDosItens, ::testing::ValuesIn(casosDosItens(Cadastros::NoMaximo)),
    [](const auto &info) { return teste::nomeTeste(info.param.item.item); });
INSTANTIATE_TEST_SUITE_P(DeDentro, JanelasDosItens, ::testing::ValuesIn(casosDeDentro()),
    [](const auto &info) { return teste::nomeCaso(info.param.item.item, info.param.dentro->acao); });

// The windows the program shows at start, every registry full and today's entries due: the main
// window and the alert of due entries, each stop read by a name of its own.
TEST_F(Inicio, JanelasDoInicioCabemComNomesNoMaximo)
{
    cadastrarNomesNoMaximo();
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("1"));
    frmlogin::abrir();
    const std::pair<QWidget *, const char *> janelas[]
        = { { forms::carregado<frmprincipal>(), "frmprincipal" }, { forms::carregado<frmalerta>(), "frmalerta" } };
    for (const auto &[w, nome] : janelas) {
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible()) << nome;
        EXPECT_EQ(naoCabe(w) + datasCortadas(w) + nomesSemOComeco(w) + paradasSemNomeProprio(w), QStringList()) << nome;
    }
}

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
