#include "platform/campos.h"

#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/opcoes.h"
#include "platform/texto.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <iterator>
#include <limits>

namespace plataforma {

void PintarCampo(QWidget *campo, const QColor &cor)
{
    if (!campo)
        return;
    if (auto *d = qobject_cast<CaixaData *>(campo)) {
        d->definirCorFundo(cor);
        return;
    }
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, cor);
    campo->setPalette(p);
}

void MoverParaProximo(QWidget *janela, QWidget *campo)
{
    // As Tab does: a group of options is one stop, its chosen option.
    UmaParadaPorGrupo(janela->window());
    if (QWidget *w = forms::proximoNaTela(janela, campo, true))
        w->setFocus(Qt::TabFocusReason);
}

namespace {

class RealceEAvanco : public QObject
{
public:
    RealceEAvanco(QWidget *janela, const QList<QWidget *> &campos, const QColor &realce, const QColor &normal)
        : QObject(janela)
        , m_janela(janela)
        , m_realce(realce)
        , m_normal(normal)
    {
        for (QWidget *c : campos) {
            QWidget *o = c;
            if (auto *d = qobject_cast<CaixaData *>(c))
                o = d->editor();
            m_campos.append(Campo { c, o });
            o->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The fields go before this filter when the window is destroyed: compare, never touch.
        QWidget *campo = nullptr;
        for (const Campo &c : std::as_const(m_campos))
            if (c.observado == obj)
                campo = c.campo;
        if (!campo)
            return false;
        switch (ev->type()) {
        case QEvent::FocusIn:
            for (const Campo &c : std::as_const(m_campos))
                if (c.campo)
                    PintarCampo(c.campo, c.campo == campo ? m_realce : m_normal);
            break;
        case QEvent::FocusOut:
            PintarCampo(campo, m_normal);
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(ev)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                MoverParaProximo(m_janela, campo);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    struct Campo
    {
        QPointer<QWidget> campo;
        QObject *observado;
    };
    QWidget *m_janela;
    QList<Campo> m_campos;
    QColor m_realce, m_normal;
};

} // namespace

void RealcarEAvancar(QWidget *janela, const QList<QWidget *> &campos, const QColor &realce, const QColor &normal)
{
    new RealceEAvanco(janela, campos, realce, normal);
}

QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // No accessible name of its own: screen readers read the caption as it is now, so a button
    // whose caption changes ("Adicionar" to "Editar") is announced as it reads.
    b->setAutoDefault(false);
    return b;
}

QLabel *NovoRotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QString NomeDoRotulo(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

namespace {

// Qt reads a pick list on Linux by the item it shows and leaves its label to a relation that screen
// readers do not all follow: two lists showing "Todos os dados" sound alike. Here a list is read by
// its accessible name (its label's text) and its item is its value; a list without a name is still
// read by its item.
class ListaLida : public QAccessibleWidget
{
public:
    explicit ListaLida(QComboBox *c)
        : QAccessibleWidget(c, QAccessible::ComboBox)
    {
    }

    int childCount() const override { return lista() ? (lista()->isEditable() ? 2 : 1) : 0; }
    QAccessibleInterface *child(int i) const override
    {
        QComboBox *c = lista();
        if (!c)
            return nullptr;
        if (i == 0)
            return QAccessible::queryAccessibleInterface(c->view());
        if (i == 1 && c->isEditable())
            return QAccessible::queryAccessibleInterface(c->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        QComboBox *c = lista();
        if (!c || !filho)
            return -1;
        if (filho->object() == c->view())
            return 0;
        return c->isEditable() && filho->object() == c->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QComboBox *c = lista();
        if (!c || !c->isEditable())
            return nullptr;
        return c->lineEdit()->rect().contains(c->lineEdit()->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }
    // The line of an editable list never holds the focus itself (the list is its proxy), yet it is
    // where the typing goes.
    QAccessibleInterface *focusChild() const override
    {
        return lista() && lista()->isEditable() ? child(1) : QAccessibleWidget::focusChild();
    }

    QString text(QAccessible::Text t) const override
    {
        QComboBox *c = lista();
        if (!c)
            return {};
        switch (t) {
        case QAccessible::Name:
            return c->accessibleName().isEmpty() ? valor() : c->accessibleName();
        case QAccessible::Value:
            return valor();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (QComboBox *c = lista()) {
            s.expandable = true;
            s.expanded = c->view()->isVisible();
            s.editable = c->isEditable();
        }
        return s;
    }

    QStringList actionNames() const override { return { showMenuAction(), pressAction() }; }
    QString localizedActionDescription(const QString &acao) const override
    {
        if (acao == showMenuAction() || acao == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString &acao) override
    {
        QComboBox *c = lista();
        if (!c || (acao != showMenuAction() && acao != pressAction()))
            return;
        if (c->view()->isVisible())
            c->hidePopup();
        else
            c->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *lista() const { return qobject_cast<QComboBox *>(object()); }
    QString valor() const
    {
        QComboBox *c = lista();
        return c->isEditable() ? c->lineEdit()->text() : c->currentText();
    }
};

QAccessibleInterface *fabricaListas(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("QComboBox"))
        if (auto *c = qobject_cast<QComboBox *>(objeto))
            return new ListaLida(c);
    return nullptr;
}

} // namespace

void LerListasPeloRotulo()
{
    // Factories installed later are asked first: this one comes after the widgets' own.
    QAccessible::installFactory(fabricaListas);
}

void Rotular(QLabel *rotulo, QWidget *campo)
{
    LerListasPeloRotulo();
    rotulo->setBuddy(campo);
    const QString nome = NomeDoRotulo(rotulo->text());
    campo->setAccessibleName(nome);
    if (QWidget *p = campo->focusProxy())
        p->setAccessibleName(nome);
    // An editable list's line is what a screen reader reaches when the list has the focus.
    if (auto *c = qobject_cast<QComboBox *>(campo); c && c->lineEdit())
        c->lineEdit()->setAccessibleName(nome);
}

void DefinirRotulo(QLabel *rotulo, const QString &texto)
{
    rotulo->setText(texto);
    if (QWidget *campo = rotulo->buddy())
        Rotular(rotulo, campo);
}

FormularioRotulado::FormularioRotulado(QWidget *dono)
    : m_dono(dono)
    , m_grade(new QGridLayout)
{
    m_grade->setHorizontalSpacing(8);
    m_grade->setVerticalSpacing(6);
}

QLabel *FormularioRotulado::novoRotulo(const QString &texto)
{
    return new QLabel(texto, m_dono);
}

QLabel *FormularioRotulado::linha(const QString &rotulo, QWidget *campo, QWidget *extra)
{
    return linha(novoRotulo(rotulo), campo, extra);
}

QLabel *FormularioRotulado::linha(QLabel *rotulo, QWidget *campo, QWidget *extra)
{
    Rotular(rotulo, campo);
    m_grade->addWidget(rotulo, m_linha, 0);
    m_grade->addWidget(campo, m_linha, 1);
    if (extra)
        m_grade->addWidget(extra, m_linha, 2);
    ++m_linha;
    return rotulo;
}

void FormularioRotulado::linhaInteira(QWidget *w)
{
    m_grade->addWidget(w, m_linha++, 0, 1, -1);
}

QLabel *FormularioRotulado::par(int posicao, const QString &rotulo, QWidget *campo, int extensao)
{
    return par(posicao, novoRotulo(rotulo), campo, extensao);
}

QLabel *FormularioRotulado::par(int posicao, QLabel *rotulo, QWidget *campo, int extensao)
{
    Rotular(rotulo, campo);
    m_grade->addWidget(rotulo, m_linha, posicao * 2);
    m_grade->addWidget(campo, m_linha, posicao * 2 + 1, 1, extensao);
    return rotulo;
}

namespace {

bool teclaDeModificador(int tecla)
{
    switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// Sees the box's focus arrive and the first key pressed after it.
class PrimeiraTecla : public QObject
{
public:
    PrimeiraTecla(QLineEdit *caixa, AceitaDigitado aceita)
        : QObject(caixa)
        , m_caixa(caixa)
        , m_aceita(std::move(aceita))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() == QEvent::FocusIn) {
            m_primeira = true;
            return false;
        }
        if (ev->type() != QEvent::KeyPress || !m_primeira)
            return false;
        const auto *k = static_cast<const QKeyEvent *>(ev);
        // Shift (a digit on some layouts) comes before the key it changes.
        if (teclaDeModificador(k->key()))
            return false;
        m_primeira = false;
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint()
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || m_caixa->isReadOnly()
            || m_caixa->hasSelectedText())
            return false;
        if (!aceita(m_caixa->text(), m_caixa->cursorPosition(), t) && aceita(QString(), 0, t))
            m_caixa->selectAll();
        return false;
    }

private:
    bool aceita(const QString &texto, int cursor, const QString &digitado) const
    {
        if (m_aceita)
            return m_aceita(texto, cursor, digitado);
        QString r = texto;
        r.insert(cursor, digitado);
        if (r.size() > m_caixa->maxLength())
            return false;
        int pos = cursor + int(digitado.size());
        return !m_caixa->validator() || m_caixa->validator()->validate(r, pos) != QValidator::Invalid;
    }

    QLineEdit *m_caixa;
    AceitaDigitado m_aceita;
    bool m_primeira = false;
};

} // namespace

void TomarPrimeiraTecla(QLineEdit *caixa, AceitaDigitado aceita)
{
    caixa->installEventFilter(new PrimeiraTecla(caixa, std::move(aceita)));
}

namespace {

QString mensagemCorte(const char *como, const QString &nome, int maximo)
{
    return QStringLiteral("O texto %1 no campo %2 passa de %3 caracteres, o máximo que ele aceita, e foi cortado.")
        .arg(QLatin1String(como), nome, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(maximo));
}

bool controleProibido(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
}

enum class Chegada { Colado, Digitado };

void avisarCorte(Chegada chegada, const QString &nome, int maximo)
{
    const QString texto
        = chegada == Chegada::Colado ? MensagemTextoCortado(nome, maximo) : MensagemTextoDigitadoCortado(nome, maximo);
    dlg::MsgBox(texto, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Aviso"));
}

// The paste of a box's standard menu. Qt names it only in the notes box's menu; the line edit's
// is known by its shortcut, which its text ends with.
QAction *acaoColar(const QMenu *menu)
{
    if (auto *a = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
        return a;
    const QString atalho = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *a : menu->actions())
        if (a->text().endsWith(atalho))
            return a;
    return nullptr;
}

// A typed character (not a shortcut, not a key without text).
bool caractereDigitado(const QKeyEvent *k)
{
    return !k->text().isEmpty() && k->text().at(0).isPrint()
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The input method's event with its committed text cleaned by `limpar` and cut to `espaco`,
// delivered to the box in place of the original one. True when the text did not fit.
bool comporLimpo(
    QWidget *caixa, const QInputMethodEvent *e, qsizetype espaco, QString (*limpar)(const QString &) = SemControles)
{
    const QString limpo = limpar(e->commitString());
    QInputMethodEvent novo(e->preeditString(), e->attributes());
    novo.setCommitString(limpo.left(std::max<qsizetype>(espaco, 0)), e->replacementStart(), e->replacementLength());
    QCoreApplication::sendEvent(caixa, &novo);
    return limpo.size() > espaco;
}

} // namespace

QString MensagemTextoCortado(const QString &nome, int maximo)
{
    return mensagemCorte("colado", nome, maximo);
}

QString MensagemTextoDigitadoCortado(const QString &nome, int maximo)
{
    return mensagemCorte("digitado", nome, maximo);
}

QString SemControles(const QString &texto)
{
    const auto primeiro = std::find_if(texto.cbegin(), texto.cend(), controleProibido);
    if (primeiro == texto.cend())
        return texto;
    QString r = texto.left(primeiro - texto.cbegin());
    r.reserve(texto.size());
    std::copy_if(primeiro, texto.cend(), std::back_inserter(r), [](QChar c) { return !controleProibido(c); });
    return r;
}

namespace {

// Watches the ways text arrives in bulk, cleans it of control characters and tells the user when it
// did not fit; typing stops at the limit, told once each time the box fills up. The limit is kept
// here, not as the box's own length: a text the program puts in (read from the file) is shown and
// kept whole, however long; only what the user adds is held to the limit.
class Limite : public QObject
{
public:
    Limite(QLineEdit *caixa, int maximo)
        : QObject(caixa)
        , m_caixa(caixa)
        , m_maximo(maximo)
    {
        connect(caixa, &QLineEdit::textChanged, this, [this] {
            if (m_caixa->text().size() < m_maximo)
                m_avisado = false;
        });
    }

    int maximo() const { return m_maximo; }

    // Inserts the text as a paste does, cut to the room left; tells the user when it did not fit
    // (`depois`: once the event being handled is over). A one-line box takes tabs and line breaks
    // as a blank, and no bidirectional controls.
    void colar(const QString &texto, bool depois = false)
    {
        const QString limpo = TextoDeUmaLinha(texto);
        const qsizetype cabe = std::max<qsizetype>(espaco(), 0);
        // Nothing fits: the box stays as it was (a selection is not lost to an empty insert).
        if (cabe > 0 || limpo.isEmpty())
            m_caixa->insert(limpo.left(cabe));
        if (limpo.size() <= cabe)
            return;
        if (depois)
            QTimer::singleShot(0, this, [this] { avisar(Chegada::Colado); });
        else
            avisar(Chegada::Colado);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // An editable combo box hands its keys and its input method's text straight to its line
        // edit: those are watched on both, everything else on the line edit only.
        if (obj != m_caixa && ev->type() != QEvent::KeyPress && ev->type() != QEvent::InputMethod)
            return false;
        switch (ev->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (m_caixa->isReadOnly())
                break;
            if (k->matches(QKeySequence::Paste)) {
                colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                return true;
            }
            if (!caractereDigitado(k))
                break;
            const qsizetype cabe = espaco();
            if (cabe <= 0) {
                if (!m_avisado)
                    avisar(Chegada::Digitado);
                return true;
            }
            if (k->text().size() > cabe) {
                // A key that brings several letters at once (a dead key's pair): what fits.
                m_caixa->insert(k->text().left(cabe));
                avisar(Chegada::Digitado);
                return true;
            }
            break;
        }
        case QEvent::InputMethod: {
            auto *e = static_cast<QInputMethodEvent *>(ev);
            if (m_caixa->isReadOnly() || e->commitString().isEmpty())
                break;
            if (TextoDeUmaLinha(e->commitString()) == e->commitString() && e->commitString().size() <= espaco())
                break;
            if (comporLimpo(m_caixa, e, espaco(), TextoDeUmaLinha))
                avisar(Chegada::Digitado);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(ev);
            if (m->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
                && !m_caixa->isReadOnly()) {
                m_caixa->setCursorPosition(m_caixa->cursorPositionAt(m->position().toPoint()));
                colar(QGuiApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            break;
        }
        case QEvent::ContextMenu: {
            auto *c = static_cast<QContextMenuEvent *>(ev);
            QPointer<QMenu> menu = m_caixa->createStandardContextMenu();
            if (QAction *colar = acaoColar(menu)) {
                colar->disconnect();
                connect(colar, &QAction::triggered, this,
                    [this] { this->colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // The keyboard's menu opens at the text cursor, not where the pointer happens to be.
            const bool teclado = c->reason() != QContextMenuEvent::Mouse;
            const QRect cursor = m_caixa->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            forms::abrirMenu(menu, teclado ? m_caixa->mapToGlobal(cursor.bottomLeft()) : c->globalPos(), teclado);
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(ev);
            if (!d->mimeData() || !d->mimeData()->hasText() || m_caixa->isReadOnly())
                break;
            // Text moved within the box keeps its length: the box moves it.
            if (d->source() == m_caixa && d->dropAction() == Qt::MoveAction)
                break;
            // Anything else is put in here, cleaned and cut to the room left, where it fell; the
            // message comes once the drop is over.
            m_caixa->setCursorPosition(m_caixa->cursorPositionAt(d->position().toPoint()));
            colar(d->mimeData()->text(), true);
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    qsizetype espaco() const { return m_maximo - m_caixa->text().size() + m_caixa->selectedText().size(); }

    void avisar(Chegada chegada)
    {
        m_avisado = true;
        // Named as it is named at that moment (some labels change with the window's use).
        auto *combo = qobject_cast<QComboBox *>(m_caixa->parentWidget());
        const QString nome
            = combo && combo->lineEdit() == m_caixa ? combo->accessibleName() : m_caixa->accessibleName();
        avisarCorte(chegada, nome, m_maximo);
    }

    QLineEdit *m_caixa;
    int m_maximo;
    bool m_avisado = false; // told since the box last had room
};

// The several-line box has no length of its own: the limit is kept here. Keys and the input method
// come to the box, mouse, menu and drops to its viewport.
class LimiteLinhas : public QObject
{
public:
    LimiteLinhas(QPlainTextEdit *caixa, int maximo)
        : QObject(caixa)
        , m_caixa(caixa)
        , m_maximo(maximo)
    {
        connect(caixa->document(), &QTextDocument::contentsChanged, this, [this] {
            if (tamanho() < m_maximo)
                m_avisado = false;
        });
    }

    void colar(const QString &texto, const QTextCursor &onde)
    {
        const QString limpo = SemControles(texto);
        QTextCursor c = onde;
        const qsizetype espaco = espacoEm(c);
        c.insertText(limpo.left(std::max<qsizetype>(espaco, 0)));
        m_caixa->setTextCursor(c);
        if (limpo.size() > espaco)
            avisar(Chegada::Colado);
    }

    // The box's menu, its paste kept to the limit; the keyboard's opens at the text cursor.
    void abrirMenu(QContextMenuEvent *e)
    {
        const bool teclado = e->reason() != QContextMenuEvent::Mouse;
        const QPoint ponto = teclado ? m_caixa->cursorRect().bottomLeft() : e->pos();
        QMenu *menu = m_caixa->createStandardContextMenu(ponto);
        if (QAction *a = acaoColar(menu)) {
            a->disconnect();
            connect(a, &QAction::triggered, this,
                [this] { colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard), m_caixa->textCursor()); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        forms::abrirMenu(menu, teclado ? m_caixa->viewport()->mapToGlobal(ponto) : e->globalPos(), teclado);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The box's destructor runs before its viewport and this filter go: what the box and its
        // viewport are sent then (a focus-out, a hide) finds it a bare QWidget.
        if (!qobject_cast<QPlainTextEdit *>(m_caixa) || m_caixa->isReadOnly())
            return false;
        if (obj == m_caixa && ev->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (k->matches(QKeySequence::Paste)) {
                colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard), m_caixa->textCursor());
                return true;
            }
            if (!caractereDigitado(k) || m_caixa->textCursor().hasSelection() || tamanho() < m_maximo)
                return false;
            if (!m_avisado)
                avisar(Chegada::Digitado);
            return true;
        }
        if (obj == m_caixa && ev->type() == QEvent::InputMethod) {
            auto *e = static_cast<QInputMethodEvent *>(ev);
            const qsizetype espaco = espacoEm(m_caixa->textCursor());
            if (e->commitString().isEmpty()
                || (SemControles(e->commitString()) == e->commitString() && e->commitString().size() <= espaco))
                return false;
            if (comporLimpo(m_caixa, e, espaco))
                avisar(Chegada::Digitado);
            return true;
        }
        // The mouse's menu comes to the viewport; the keyboard's (the Menu key, a screen reader's)
        // to the box itself, whose own menu would paste past the limit.
        if (obj == m_caixa && ev->type() == QEvent::ContextMenu) {
            abrirMenu(static_cast<QContextMenuEvent *>(ev));
            return true;
        }
        if (obj != m_caixa->viewport())
            return false;
        switch (ev->type()) {
        case QEvent::ContextMenu:
            abrirMenu(static_cast<QContextMenuEvent *>(ev));
            return true;
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(ev);
            if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            colar(QGuiApplication::clipboard()->text(QClipboard::Selection),
                m_caixa->cursorForPosition(m->position().toPoint()));
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(ev);
            if (!d->mimeData() || !d->mimeData()->hasText())
                return false;
            colar(d->mimeData()->text(), m_caixa->cursorForPosition(d->position().toPoint()));
            d->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }

private:
    qsizetype tamanho() const { return m_caixa->document()->characterCount() - 1; }
    qsizetype espacoEm(const QTextCursor &c) const
    {
        return m_maximo - tamanho() + (c.selectionEnd() - c.selectionStart());
    }
    void avisar(Chegada chegada)
    {
        m_avisado = true;
        avisarCorte(chegada, m_caixa->accessibleName(), m_maximo);
    }

    QPlainTextEdit *m_caixa;
    int m_maximo;
    bool m_avisado = false; // told since the box last had room
};

} // namespace

void LimitarTexto(QPlainTextEdit *caixa, int maximo)
{
    auto *limite = new LimiteLinhas(caixa, maximo);
    caixa->installEventFilter(limite);
    caixa->viewport()->installEventFilter(limite);
}

void LimparTexto(QPlainTextEdit *caixa)
{
    LimitarTexto(caixa, std::numeric_limits<int>::max());
}

void LimparTexto(QLineEdit *caixa)
{
    LimitarTexto(caixa, caixa->maxLength());
}

void LimitarTexto(QLineEdit *caixa, int maximo)
{
    // The box's own length would cut a long text read from the file as it is shown.
    caixa->setMaxLength(std::numeric_limits<int>::max());
    auto *limite = new Limite(caixa, maximo);
    caixa->installEventFilter(limite);
    if (auto *combo = qobject_cast<QComboBox *>(caixa->parentWidget()); combo && combo->lineEdit() == caixa)
        combo->installEventFilter(limite);
}

int LimiteDoTexto(const QLineEdit *caixa)
{
    for (const QObject *o : caixa->children())
        if (const auto *limite = dynamic_cast<const Limite *>(o))
            return limite->maximo();
    return caixa->maxLength();
}

QString TextoParaGravar(const QLineEdit *caixa)
{
    return caixa->isModified() ? caixa->text().trimmed() : caixa->text();
}

} // namespace plataforma
