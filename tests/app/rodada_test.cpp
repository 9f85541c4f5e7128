// Every window that the menus (and so the toolbar), the lists' pop-up menus and the windows' own
// buttons open, used by keyboard alone: where the focus is when it opens, Tab going round every
// control the mouse can use, each once, and back (Shift+Tab the other way), on every tab page, in
// their order on screen; what
// a screen reader finds on each focus stop (a name of its own in the window, the role of what it
// is); Enter on each button doing what its click does; a date typed at once into the box it opens
// on; each list entered on a row chosen, Down and Ctrl+Home moving the choice; each list's pop-up
// menu opened by the Menu key on its first item; each group of options stopped at on its chosen
// option (Tab choosing none), an arrow choosing the option it moves to.
#include "apoio.h"
#include "itens.h"
#include "support/acessivel.h"
#include "support/leitorativo.h"

#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/listview.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace plataforma;
using namespace aplicacao;
using namespace teste;

namespace {

// One window: one of the start (no `item`), the one the menu item `item` opens, or one opened
// from inside that item's window (`dentro`). `alvo` is its objectName, `titulo` the start of its
// title; `foco` is the control that holds the focus when it opens.
struct JanelaDoTeclado
{
    const char *item;
    const char *alvo;
    const char *titulo;
    const char *foco;
    const JanelaDeDentro *dentro = nullptr;
};

void PrintTo(const JanelaDoTeclado &j, std::ostream *os)
{
    *os << j.item << (j.dentro ? " > " : "") << (j.dentro ? j.dentro->acao : "");
}

// The windows of the start.
const JanelaDoTeclado JanelasDoInicio[] = {
    { "", "frmlogin", "Login do usuário", "txtusuario" },
    { "", "frmprincipal", "", "lstpagar" },
};

// The windows of the start, of the items (a name in each registry) and from inside them.
std::vector<JanelaDoTeclado> casos()
{
    std::vector<JanelaDoTeclado> r(std::begin(JanelasDoInicio), std::end(JanelasDoInicio));
    for (const EfeitoItem &e : itensDeJanela(true))
        r.push_back({ e.item, e.alvo, e.texto, e.foco });
    for (const JanelaDeDentro &d : JanelasDeDentro)
        r.push_back({ d.item, d.alvo, d.texto, d.foco, &d });
    return r;
}

// A control as the tables name it: its objectName; the line of a date box by the box's.
QString nomeDe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nenhum)");
    if (auto *d = qobject_cast<const CaixaData *>(w->parentWidget()); d && d->editor() == w)
        return d->objectName();
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" em ") + nomeDe(w->parentWidget());
}

// The controls Tab stops at: shown, enabled, taking the Tab key, each once (a box's line stands
// for the box through its proxy). The options of one group are one stop, the group's key.
QObject *grupoDe(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || !b->isCheckable())
        return w;
    if (b->group() && b->group()->exclusive())
        return b->group();
    if (b->autoExclusive())
        return b->parentWidget();
    return w;
}

QList<QWidget *> paradas(QWidget *janela)
{
    QList<QWidget *> r;
    for (QWidget *c : janela->findChildren<QWidget *>())
        // An option of a group counts whether or not it holds the group's stop now: Qt moves the
        // stop among them.
        if (c->window() == janela && c->isVisible() && c->isEnabled() && !c->focusProxy()
            && (grupoDe(c) != c ? c->focusPolicy() != Qt::NoFocus : (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus))
            r << c;
    return r;
}

QStringList nomes(const QList<QWidget *> &l)
{
    QStringList r;
    for (QWidget *w : l)
        r << nomeDe(w);
    return r;
}

// What a screen reader finds as the focused object under the window: the first one, top down,
// that says it is focused.
QAccessibleInterface *focadoLido(QAccessibleInterface *i)
{
    if (!i || i->state().invisible)
        return nullptr;
    if (i->state().focused)
        return i;
    const QAccessible::Role r = i->role();
    if (r == QAccessible::Table || r == QAccessible::List || r == QAccessible::Tree || r == QAccessible::ComboBox)
        return nullptr;
    for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface *f = focadoLido(i->child(k)))
            return f;
    return nullptr;
}

// Roles that say nothing of what a control is.
bool papelVago(QAccessible::Role r)
{
    return r == QAccessible::NoRole || r == QAccessible::Client || r == QAccessible::Grouping || r == QAccessible::Pane
        || r == QAccessible::Window || r == QAccessible::Dialog;
}

class TecladoNasJanelas : public Inicio, public ::testing::WithParamInterface<JanelaDoTeclado>
{
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        cadastrar();
        shell.instalados << QStringLiteral("kcalc") << QStringLiteral("gedit");
    }

    // One name in each registry, and today's entries, movement and appointment.
    static void cadastrar()
    {
        using nucleo::TipoConta;
        const QDate hoje = instantePadrao().date();
        Dados d;
        d.formaPagamento(QStringLiteral("Dinheiro")).empresa(QStringLiteral("Matriz"));
        d.centro(TipoConta::Pagar, QStringLiteral("Escritório"))
            .subcentro(TipoConta::Pagar, QStringLiteral("Escritório"), QStringLiteral("Material"));
        d.centro(TipoConta::Receber, QStringLiteral("Vendas"))
            .subcentro(TipoConta::Receber, QStringLiteral("Vendas"), QStringLiteral("Balcão"));
        d.conta(TipoConta::Pagar).contraparte("Papelaria Central").data(hoje).vencimento(hoje).gravar();
        d.conta(TipoConta::Receber)
            .contraparte("Bruno")
            .descricao("Vendas")
            .subcentro("Balcão")
            .data(hoje)
            .vencimento(hoje)
            .gravar();
        d.cliente(FichaContato { .nome = QStringLiteral("Bruno") });
        d.fornecedor(FichaContato { .nome = QStringLiteral("Papelaria Central") });
        d.movimento().origem("Dinheiro").destino("Dinheiro").data(hoje).gravar();
        d.compromisso(hoje.toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("10:00"), QStringLiteral("Reunião"),
            QStringLiteral("Sala"), QStringLiteral("Pauta"));
    }

    // Every window but the main and the login windows unloaded, and what they did forgotten.
    void recomecar()
    {
        for (QWidget *w : forms::carregados())
            if (!qobject_cast<frmprincipal *>(w) && !qobject_cast<frmlogin *>(w))
                forms::descarregar(w);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        respondedor.caixas.clear();
        respondedor.perguntas.clear();
        respondedor.pedidos.clear();
        shell.abertos.clear();
        shell.iniciados.clear();
        QFile::remove(sistema::saidaPdf());
    }

    // What the user sees after a press: the window open or closed, the windows shown, the boxes,
    // questions and file dialogs asked, what went to the desktop and the printer.
    QStringList efeitoVisto(const QPointer<QWidget> &janela) const
    {
        QStringList r;
        r << (janela && janela->isVisible() ? QStringLiteral("the window stays") : QStringLiteral("the window closes"));
        QStringList jan;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                jan << QStringLiteral("shown ") + w->objectName() + QStringLiteral(" \"") + w->windowTitle() + u'"';
        jan.sort();
        r << jan;
        for (const dlg::Caixa &c : respondedor.caixas)
            r << QStringLiteral("box ") + c.titulo + QStringLiteral(": ") + c.texto;
        for (const QString &p : respondedor.perguntas)
            r << QStringLiteral("asked ") + p;
        for (const dlg::PedidoArquivo &p : respondedor.pedidos)
            r << QStringLiteral("file dialog ") + p.titulo;
        for (const QUrl &u : shell.abertos)
            r << QStringLiteral("opened ") + u.toString();
        for (const QStringList &i : shell.iniciados)
            r << QStringLiteral("started ") + i.join(u' ');
        if (QFile::exists(sistema::saidaPdf()))
            r << QStringLiteral("printed");
        return r;
    }

    static QSet<QWidget *> visiveis()
    {
        QSet<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                r.insert(w);
        return r;
    }

    // The window the case names, opened as the user opens it, active.
    QWidget *abrir()
    {
        const JanelaDoTeclado &j = GetParam();
        if (QLatin1String(j.alvo) == "frmlogin")
            exigirLogin(QStringLiteral("1"));
        frmlogin::abrir();
        frmprincipal *principal = forms::carregado<frmprincipal>();
        QWidget *w = nullptr;
        if (QLatin1String(j.alvo) == "frmlogin")
            w = forms::carregado<frmlogin>();
        else if (!*j.item)
            w = principal;
        if (!w) {
            if (!principal)
                return nullptr;
            QAction *a = principal->acao(QString::fromLatin1(j.item));
            if (!a || !a->isEnabled())
                return nullptr;
            const QSet<QWidget *> antes = visiveis();
            a->trigger();
            QApplication::processEvents();
            const QSet<QWidget *> novas = visiveis() - antes;
            if (novas.size() != 1)
                return nullptr;
            w = *novas.begin();
            if (j.dentro) {
                const QSet<QWidget *> antes2 = visiveis();
                QWidget *d = abrirDeDentro(w, *j.dentro);
                // A new window, or the item's own one filled by its button.
                w = d && (d == w || !antes2.contains(d)) ? d : nullptr;
            }
        }
        if (!w || w->objectName() != QLatin1String(j.alvo) || !w->windowTitle().startsWith(QString::fromUtf8(j.titulo)))
            return nullptr;
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        return w;
    }

    // The tab sets of the window, with each of their pages but the one shown.
    static QList<std::pair<QTabWidget *, int>> outrasPaginas(QWidget *janela)
    {
        QList<std::pair<QTabWidget *, int>> r;
        for (QTabWidget *t : janela->findChildren<QTabWidget *>())
            if (t->window() == janela && t->isVisible())
                for (int k = 0; k < t->count(); ++k)
                    if (k != t->currentIndex() && t->isTabEnabled(k))
                        r.push_back({ t, k });
        return r;
    }

public:
    // The stops of one round of Tab from the focus, the focus first; empty when it never comes back.
    static QList<QWidget *> voltaDoFoco()
    {
        QWidget *inicio = QApplication::focusWidget();
        QList<QWidget *> r = volta(false, 200);
        if (r.isEmpty())
            return r;
        r.removeLast();
        r.prepend(inicio);
        return r;
    }

protected:
    // Tab (or Shift+Tab) from the focus until it comes back there; the stops on the way, the
    // start last. Empty when it never comes back.
    static QList<QWidget *> volta(bool paraTras, int limite)
    {
        QList<QWidget *> r;
        QWidget *inicio = QApplication::focusWidget();
        QWidget *f = inicio;
        for (int i = 0; i < limite && f; ++i) {
            QTest::keyClick(f, paraTras ? Qt::Key_Backtab : Qt::Key_Tab, paraTras ? Qt::ShiftModifier : Qt::NoModifier);
            f = QApplication::focusWidget();
            r << f;
            if (f == inicio)
                return r;
        }
        return {};
    }

    // The round from the focus where it stands: every stop once, back to the start, and the same
    // stops the other way round. What is wrong, in words.
    static QStringList conferirVolta(QWidget *janela, const QString &onde)
    {
        QStringList faltas;
        const QList<QWidget *> esperadas = paradas(janela);
        QWidget *inicio = QApplication::focusWidget();
        if (!inicio || inicio->window() != janela)
            return { onde + QStringLiteral(": the focus is not in the window but on ") + nomeDe(inicio) };
        const QList<QWidget *> ida = volta(false, 2 * int(esperadas.size()) + 4);
        if (ida.isEmpty())
            return { onde + QStringLiteral(": Tab never comes back to ") + nomeDe(inicio) };
        QHash<QObject *, int> vezes;
        for (QWidget *w : ida)
            ++vezes[grupoDe(w)];
        for (QWidget *w : esperadas)
            if (!vezes.contains(grupoDe(w)))
                faltas << onde + QStringLiteral(": Tab never reaches ") + nomeDe(w);
        for (auto it = vezes.cbegin(); it != vezes.cend(); ++it) {
            auto *w = qobject_cast<QWidget *>(it.key());
            if (it.value() > 1)
                faltas << onde + QStringLiteral(": Tab stops ") + QString::number(it.value())
                        + QStringLiteral(" times on ") + (w ? nomeDe(w) : QStringLiteral("a group of options"));
        }
        for (QWidget *w : ida)
            if (!esperadas.contains(w))
                faltas << onde + QStringLiteral(": Tab stops on ") + nomeDe(w)
                        + QStringLiteral(", which is no control");
        QList<QWidget *> esperadaVolta;
        for (qsizetype k = ida.size() - 2; k >= 0; --k)
            esperadaVolta << ida.at(k);
        esperadaVolta << inicio;
        const QList<QWidget *> tras = volta(true, 2 * int(esperadas.size()) + 4);
        if (tras != esperadaVolta)
            faltas << onde + QStringLiteral(": Tab goes ") + nomes(ida).join(u' ') + QStringLiteral("; Shift+Tab goes ")
                    + nomes(tras).join(u' ');
        return faltas;
    }
};

TEST_P(TecladoNasJanelas, AbreComOFocoNoPrimeiroCampo)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    EXPECT_EQ(nomeDe(QApplication::focusWidget()), QString::fromLatin1(GetParam().foco));
}

TEST_P(TecladoNasJanelas, TabPassaPorCadaControleUmaVezEVolta)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QStringList faltas = conferirVolta(w, QStringLiteral("at open"));
    for (const auto &[abas, k] : outrasPaginas(w)) {
        clicarAba(abas, k);
        faltas << conferirVolta(w, QStringLiteral("on the tab \"") + abas->tabText(k) + u'"');
    }
    EXPECT_EQ(faltas, QStringList());
}

// Where a control stands in its window.
QRect areaNaJanela(QWidget *w, QWidget *janela)
{
    return QRect(w->mapTo(janela, QPoint(0, 0)), w->size());
}

// What surely comes before `b` in reading order: a control above it, in the same column (their
// widths overlap), or left of it, in the same row (their heights overlap). Of a control beside a
// taller one, or one further down in another column, the screen does not tell: those are not
// compared.
const char *antesNaTela(const QRect &a, const QRect &b)
{
    const bool mesmaColuna = a.left() < b.left() + b.width() && b.left() < a.left() + a.width();
    const bool mesmaLinha = a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
    if (mesmaColuna && a.top() + a.height() <= b.top())
        return "above";
    if (mesmaLinha && a.left() + a.width() <= b.left())
        return "left of";
    return nullptr;
}

// The round Tab makes from the focus is read from the window's first control on: whichever stop
// it starts at, none reached later may stand before one reached earlier. What is wrong, in words,
// for the start with the fewest faults.
QStringList conferirOrdemNaTela(QWidget *janela, const QString &onde)
{
    const QList<QWidget *> ida = TecladoNasJanelas::voltaDoFoco();
    QList<QRect> areas;
    for (QWidget *w : ida)
        areas << areaNaJanela(w, janela);
    const qsizetype n = ida.size();
    QStringList melhor;
    for (qsizetype inicio = 0; inicio < n; ++inicio) {
        QStringList faltas;
        for (qsizetype i = 0; i < n; ++i)
            for (qsizetype j = i + 1; j < n; ++j) {
                const qsizetype cedo = (inicio + i) % n;
                const qsizetype tarde = (inicio + j) % n;
                if (const char *onde2 = antesNaTela(areas.at(tarde), areas.at(cedo)))
                    faltas << onde + QStringLiteral(": from ") + nomeDe(ida.at(inicio))
                            + QStringLiteral(", Tab reaches ") + nomeDe(ida.at(tarde)) + QStringLiteral(" after ")
                            + nomeDe(ida.at(cedo)) + QStringLiteral(", though it stands ") + QLatin1String(onde2)
                            + QStringLiteral(" it");
            }
        if (faltas.isEmpty())
            return {};
        if (melhor.isEmpty() || faltas.size() < melhor.size())
            melhor = faltas;
    }
    return melhor;
}

TEST_P(TecladoNasJanelas, TabSegueAOrdemNaTela)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QStringList faltas = conferirOrdemNaTela(w, QStringLiteral("at open"));
    for (const auto &[abas, k] : outrasPaginas(w)) {
        clicarAba(abas, k);
        faltas << conferirOrdemNaTela(w, QStringLiteral("on the tab \"") + abas->tabText(k) + u'"');
    }
    EXPECT_EQ(faltas, QStringList());
}

TEST_P(TecladoNasJanelas, LeitorOuveCadaParadaPeloNomeEPeloPapel)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QStringList faltas;
    const QAccessible::Role papel = QAccessible::queryAccessibleInterface(w)->role();
    if (papel != QAccessible::Window && papel != QAccessible::Dialog)
        faltas << QStringLiteral("the window is read with the role ") + QString::number(int(papel));
    const auto ouvir = [&](const QString &onde) {
        // The controls shown together are told apart by their names. A tab bar is read by its
        // current tab, the title of the page, which the page's own list may bear as well.
        QHash<QString, QString> donos; // name read → the stop read by it
        for (QWidget *c : paradas(w)) {
            const QString nome = nomeLido(c).trimmed();
            if (nome.isEmpty())
                faltas << onde + QStringLiteral(": no name read for ") + nomeDe(c);
            else if (qobject_cast<QTabBar *>(c))
                ;
            else if (donos.contains(nome) && donos.value(nome) != nomeDe(c))
                faltas << onde + QStringLiteral(": ") + nomeDe(c) + QStringLiteral(" and ") + donos.value(nome)
                        + QStringLiteral(" are both read \"") + nome + u'"';
            else
                donos.insert(nome, nomeDe(c));
            c->setFocus(Qt::TabFocusReason);
            QAccessibleInterface *f = focadoLido(QAccessible::queryAccessibleInterface(w));
            if (!f)
                faltas << onde + QStringLiteral(": a reader finds nothing focused on ") + nomeDe(c);
            else if (papelVago(f->role()) || f->text(QAccessible::Name).trimmed().isEmpty())
                faltas << onde + QStringLiteral(": on ") + nomeDe(c) + QStringLiteral(" a reader hears \"")
                        + f->text(QAccessible::Name) + QStringLiteral("\" with the role ")
                        + QString::number(int(f->role()));
        }
    };
    ouvir(QStringLiteral("at open"));
    for (const auto &[abas, k] : outrasPaginas(w)) {
        clicarAba(abas, k);
        ouvir(QStringLiteral("on the tab \"") + abas->tabText(k) + u'"');
    }
    EXPECT_EQ(faltas, QStringList());
}

// The menus that open while it lives, each closed as it shows: a drop-down button's press waits in
// its menu until the menu closes.
class MenusAbertos : public QObject
{
public:
    MenusAbertos() { qApp->installEventFilter(this); }
    ~MenusAbertos() override { qApp->removeEventFilter(this); }
    QStringList abertos;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::Show)
            if (auto *m = qobject_cast<QMenu *>(obj)) {
                abertos << QStringLiteral("menu ") + m->objectName() + u' ' + m->title();
                QMetaObject::invokeMethod(m, &QMenu::close, Qt::QueuedConnection);
            }
        return false;
    }
};

// A button the user presses: options and check boxes are ticked by Space, Enter is not theirs. Of
// buttons that work as options (one of a group down at a time), Tab reaches the one down.
bool ehBotao(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return false;
    return !b->isCheckable() || grupoDe(b) == b || b->isChecked();
}

// The widget of the window that the tables name so.
template <class T> T *porNome(QWidget *janela, const QString &nome)
{
    for (T *c : janela->findChildren<T *>())
        if (c->window() == janela && nomeDe(c) == nome)
            return c;
    return nullptr;
}

TEST_P(TecladoNasJanelas, EnterNoBotaoFazOQueOCliqueFaz)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    // Each button once, on the page that shows it: (tab set, page) or none for the window's own.
    struct Botao
    {
        QString nome;
        QString abas;
        int pagina;
    };
    std::vector<Botao> botoes;
    QSet<QString> vistos;
    const auto colher = [&](const QString &abas, int pagina) {
        for (QWidget *c : paradas(w))
            if (ehBotao(c) && !vistos.contains(nomeDe(c))) {
                vistos.insert(nomeDe(c));
                botoes.push_back({ nomeDe(c), abas, pagina });
            }
    };
    colher({}, -1);
    for (const auto &[abas, k] : outrasPaginas(w)) {
        clicarAba(abas, k);
        colher(nomeDe(abas), k);
    }

    QStringList faltas;
    // Tab has passed through the lists, each on a row chosen: a question is refused, so that the
    // press leaves the stored data as the other press finds it (a removal asked about removes
    // nothing).
    respondedor.recusar = true;
    for (const Botao &b : botoes) {
        QStringList efeitos[2];
        for (const bool enter : { true, false }) {
            recomecar();
            QPointer<QWidget> janela = abrir();
            if (!janela) {
                faltas << b.nome + QStringLiteral(": the window does not open again");
                break;
            }
            if (b.pagina >= 0)
                if (QTabWidget *t = porNome<QTabWidget>(janela, b.abas))
                    clicarAba(t, b.pagina);
            QPointer<QAbstractButton> botao = porNome<QAbstractButton>(janela, b.nome);
            if (!botao || !botao->isVisible() || !botao->isEnabled())
                break; // the first press may have changed what the window shows
            // Tab up to the button, as the user goes there, then Enter or a click: what the
            // fields do as Tab leaves them is the same both ways.
            for (int i = 0; i < 100 && QApplication::focusWidget() != botao; ++i)
                tab();
            if (QApplication::focusWidget() != botao) {
                faltas << b.nome + QStringLiteral(": Tab never reaches it");
                break;
            }
            MenusAbertos menus;
            if (enter) {
                QSignalSpy cliques(botao.data(), &QAbstractButton::clicked);
                QTest::keyClick(botao, Qt::Key_Return);
                if (cliques.count() != 1)
                    faltas << b.nome + QStringLiteral(": Enter clicks it ") + QString::number(cliques.count())
                            + QStringLiteral(" times");
            } else {
                clicar(botao);
            }
            QApplication::processEvents();
            efeitos[enter ? 0 : 1] = efeitoVisto(janela) + menus.abertos;
        }
        if (efeitos[0] != efeitos[1])
            faltas << b.nome + QStringLiteral(": Enter gives {") + efeitos[0].join(QStringLiteral(" | "))
                    + QStringLiteral("}, a click {") + efeitos[1].join(QStringLiteral(" | ")) + u'}';
    }
    EXPECT_EQ(faltas, QStringList());
}

// The box the window opens on takes what is typed at once: a date over the one it holds.
TEST_P(TecladoNasJanelas, PrimeiraCaixaTomaODigitadoDeUmaVez)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QWidget *f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    if (auto *d = qobject_cast<CaixaData *>(f->parentWidget()); d && d->editor() == f) {
        for (const char c : QByteArray("20122026"))
            QTest::keyClick(f, c);
        EXPECT_EQ(d->texto(), QStringLiteral("20/12/2026")) << "was " << d->texto().toStdString();
    } else if (auto *v = qobject_cast<CaixaValor *>(f)) {
        for (const char c : QByteArray("150"))
            QTest::keyClick(f, c);
        EXPECT_EQ(v->text(), QStringLiteral("150"));
    } else {
        GTEST_SKIP() << "the window opens on " << nomeDe(f).toStdString();
    }
}

// Tab round the window, on each tab page: `aoParar` sees every stop as Tab lands there, with the
// stops seen before it; it may move inside the stop.
void darAVolta(QWidget *janela, const std::function<void(QWidget *, const QString &onde)> &aoParar)
{
    const auto volta = [&](const QString &onde) {
        const int limite = 2 * int(paradas(janela).size()) + 4;
        for (int i = 0; i < limite && QApplication::focusWidget(); ++i) {
            tab();
            if (QWidget *f = QApplication::focusWidget(); f && f->window() == janela)
                aoParar(f, onde);
        }
    };
    volta(QStringLiteral("at open"));
    QList<std::pair<QTabWidget *, int>> paginas;
    for (QTabWidget *t : janela->findChildren<QTabWidget *>())
        if (t->window() == janela && t->isVisible())
            for (int k = 0; k < t->count(); ++k)
                if (k != t->currentIndex() && t->isTabEnabled(k))
                    paginas.push_back({ t, k });
    for (const auto &[abas, k] : paginas) {
        clicarAba(abas, k);
        volta(QStringLiteral("on the tab \"") + abas->tabText(k) + u'"');
    }
}

// What a screen reader reads at a list's focus: its current cell, or why it reads none.
QString celulaLida(QAbstractItemView *l)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(l);
    QAccessibleInterface *f = i ? i->focusChild() : nullptr;
    if (!f)
        return QStringLiteral("(nothing)");
    return f->state().invisible ? QStringLiteral("(hidden) ") + f->text(QAccessible::Name) : f->text(QAccessible::Name);
}

// Entering a list from the keyboard puts it on a row, chosen, on a cell that shows; Down and
// Ctrl+Home move the choice.
TEST_P(TecladoNasJanelas, TabNaListaEscolheUmaLinhaNumaCelulaMostrada)
{
    // A second entry of each ledger, so that Down has somewhere to go.
    const QDate hoje = instantePadrao().date();
    Dados d;
    d.conta(nucleo::TipoConta::Pagar).contraparte("Papelaria Central").data(hoje).vencimento(hoje).gravar();
    d.conta(nucleo::TipoConta::Receber).contraparte("Bruno").subcentro("Balcão").data(hoje).vencimento(hoje).gravar();
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QStringList faltas;
    QSet<QWidget *> vistas;
    QHash<ListaRelatorio *, QList<int>> antes; // each list's rows chosen before the last Tab
    const auto guardar = [&] {
        antes.clear();
        for (ListaRelatorio *l : w->findChildren<ListaRelatorio *>())
            antes.insert(l, l->linhasSelecionadas());
    };
    guardar();
    darAVolta(w, [&](QWidget *f, const QString &onde) {
        auto *l = qobject_cast<ListaRelatorio *>(f);
        if (!l || vistas.contains(l) || l->numeroLinhas() == 0) {
            guardar();
            return;
        }
        vistas.insert(l);
        const QString nome = onde + u' ' + nomeDe(l);
        const auto conferir = [&](const char *depois, const QList<int> &esperadas) {
            const QModelIndex i = l->currentIndex();
            const QString lida = celulaLida(l);
            if (l->linhasSelecionadas() != esperadas || i.row() != esperadas.value(0, -1)
                || l->header()->sectionSize(i.column()) == 0 || lida != l->texto(i.row(), i.column()))
                faltas << nome + QStringLiteral(" after ") + QString::fromLatin1(depois)
                        + QStringLiteral(": rows chosen ") + QString::number(l->linhasSelecionadas().size())
                        + QStringLiteral(", current row ") + QString::number(i.row()) + QStringLiteral(", read \"")
                        + lida + u'"';
        };
        const QList<int> escolhidas = antes.value(l);
        conferir("Tab", escolhidas.isEmpty() ? QList<int> { 0 } : escolhidas);
        const int linha = l->currentIndex().row();
        QTest::keyClick(l, Qt::Key_Down);
        conferir("Down", { std::min(linha + 1, l->numeroLinhas() - 1) });
        QTest::keyClick(l, Qt::Key_Home, Qt::ControlModifier);
        conferir("Ctrl+Home", { 0 });
        guardar();
    });
    EXPECT_EQ(faltas, QStringList());
}

// A group of options is one stop, on its chosen option; an arrow from there chooses the next. A
// group with none chosen yet is entered with none chosen, and an arrow chooses where it moves.
TEST_P(TecladoNasJanelas, GrupoDeOpcoesParaNaEscolhidaEASetaEscolheAOutra)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QStringList faltas;
    QSet<QObject *> vistos;
    darAVolta(w, [&](QWidget *f, const QString &onde) {
        QObject *g = grupoDe(f);
        if (g == f || vistos.contains(g))
            return;
        vistos.insert(g);
        QList<QAbstractButton *> opcoes;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (grupoDe(b) == g && b->isVisible() && b->isEnabled())
                opcoes << b;
        const bool algumaEscolhida = std::any_of(opcoes.begin(), opcoes.end(), [](auto *b) { return b->isChecked(); });
        auto *parada = static_cast<QAbstractButton *>(f);
        if (algumaEscolhida && !parada->isChecked()) {
            faltas << onde + QStringLiteral(": Tab lands on ") + nomeDe(f) + QStringLiteral(", which is not chosen");
            return;
        }
        if (!algumaEscolhida && parada->isChecked()) {
            faltas << onde + QStringLiteral(": Tab chooses ") + nomeDe(f);
            return;
        }
        if (opcoes.size() < 2)
            return;
        // Each arrow in turn: it stays in the group and, where it moves, chooses.
        const std::pair<Qt::Key, const char *> setas[]
            = { { Qt::Key_Right, "Right" }, { Qt::Key_Down, "Down" }, { Qt::Key_Left, "Left" }, { Qt::Key_Up, "Up" } };
        bool moveu = false;
        for (const auto &[seta, nomeSeta] : setas) {
            QWidget *de = QApplication::focusWidget();
            QTest::keyClick(de, seta);
            auto *para = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            const QString quem
                = onde + QStringLiteral(": ") + QString::fromLatin1(nomeSeta) + QStringLiteral(" from ") + nomeDe(de);
            if (!para || grupoDe(para) != g) {
                faltas << quem + QStringLiteral(" leaves the group for ") + nomeDe(QApplication::focusWidget());
                break;
            }
            if (para == de)
                continue;
            moveu = true;
            if (!para->isChecked() || static_cast<QAbstractButton *>(de)->isChecked())
                faltas << quem + QStringLiteral(" moves to ") + nomeDe(para) + QStringLiteral(" without choosing it");
        }
        if (!moveu)
            faltas << onde + QStringLiteral(": no arrow moves from ") + nomeDe(parada);
    });
    EXPECT_EQ(faltas, QStringList());
}

// Each list whose pop-up menu the Menu key opens: the menu opens on its first item that can be
// chosen, active and told to a screen reader, as a menu of the menu bar opened by a key does.
TEST_P(TecladoNasJanelas, MenuDaListaPeloTecladoAbreNoPrimeiroItem)
{
    QWidget *w = abrir();
    ASSERT_NE(w, nullptr) << "the window does not open";
    QStringList faltas;
    QSet<QWidget *> vistas;
    darAVolta(w, [&](QWidget *f, const QString &onde) {
        auto *l = qobject_cast<ListaRelatorio *>(f);
        if (!l || vistas.contains(l))
            return;
        vistas.insert(l);
        const QString nome = onde + u' ' + nomeDe(l);
        const LeitorAtivo leitor;
        QTest::keyClick(l, Qt::Key_Menu);
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return; // a list without a menu
        QAction *primeiro = nullptr;
        for (QAction *a : m->actions())
            if (!primeiro && a->isVisible() && !a->isSeparator() && a->isEnabled())
                primeiro = a;
        if (m->activeAction() != primeiro)
            faltas << nome + QStringLiteral(": the menu opens on ")
                    + (m->activeAction() ? m->activeAction()->text() : QStringLiteral("no item"));
        else if (leitor.focos().isEmpty() || leitor.focos().last().objeto != m
            || leitor.focos().last().parte != int(m->actions().indexOf(primeiro)))
            faltas << nome + QStringLiteral(": the reader is not told of ") + primeiro->text();
        QTest::keyClick(m, Qt::Key_Escape);
        QApplication::processEvents();
    });
    EXPECT_EQ(faltas, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Tabela, TecladoNasJanelas, ::testing::ValuesIn(casos()), [](const auto &info) {
    return info.param.dentro ? teste::nomeCaso(info.param.item, info.param.dentro->acao)
                             : teste::nomeTeste(*info.param.item ? info.param.item : info.param.alvo);
});

} // namespace
