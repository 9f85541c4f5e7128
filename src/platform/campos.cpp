#include "platform/campos.h"

#include "platform/datebox.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGridLayout>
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
#include <QTimer>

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
    QWidget *w = campo;
    for (int guarda = 0; guarda < 1000; ++guarda) {
        w = w->nextInFocusChain();
        if (!w || w == campo)
            return;
        if (w->isWindow() || !janela->isAncestorOf(w) || campo->isAncestorOf(w) || w->focusProxy())
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(janela))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAccessibleName(texto);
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

void Rotular(QLabel *rotulo, QWidget *campo)
{
    rotulo->setBuddy(campo);
    const QString nome = NomeDoRotulo(rotulo->text());
    campo->setAccessibleName(nome);
    if (QWidget *p = campo->focusProxy())
        p->setAccessibleName(nome);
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

QString MensagemTextoCortado(const QString &nome, int maximo)
{
    return QStringLiteral("O texto colado no campo %1 passa de %2 caracteres, o máximo que ele aceita, e foi cortado.")
        .arg(nome, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(maximo));
}

namespace {

// Watches the ways text arrives in bulk; typing stops at the limit by itself.
class Limite : public QObject
{
public:
    explicit Limite(QLineEdit *caixa)
        : QObject(caixa)
        , m_caixa(caixa)
    {
    }

    // Inserts the text as a paste does; tells the user when it did not fit.
    void colar(const QString &texto)
    {
        const bool cabe = texto.size() <= espaco();
        m_caixa->insert(texto);
        if (!cabe)
            avisar();
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // An editable combo box hands its keys straight to its line edit: the keys are watched
        // on both, everything else on the line edit only.
        if (obj != m_caixa && ev->type() != QEvent::KeyPress)
            return false;
        switch (ev->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (k->matches(QKeySequence::Paste) && !m_caixa->isReadOnly()) {
                colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                return true;
            }
            break;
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
            if (QAction *colar = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
                colar->disconnect();
                connect(colar, &QAction::triggered, this,
                    [this] { this->colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(c->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(ev);
            if (d->mimeData() && d->mimeData()->hasText() && d->mimeData()->text().size() > espaco()) {
                // The box drops what fits; the message comes once the drop is over.
                QTimer::singleShot(0, this, [this] { avisar(); });
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    qsizetype espaco() const { return m_caixa->maxLength() - m_caixa->text().size() + m_caixa->selectedText().size(); }

    void avisar()
    {
        // Named as it is named at that moment (some labels change with the window's use).
        auto *combo = qobject_cast<QComboBox *>(m_caixa->parentWidget());
        const QString nome
            = combo && combo->lineEdit() == m_caixa ? combo->accessibleName() : m_caixa->accessibleName();
        dlg::MsgBox(MensagemTextoCortado(nome, m_caixa->maxLength()), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Aviso"));
    }

    QLineEdit *m_caixa;
};

// The several-line box has no length of its own: the limit is kept here. Keys come to the box,
// mouse, menu and drops to its viewport.
class LimiteLinhas : public QObject
{
public:
    LimiteLinhas(QPlainTextEdit *caixa, int maximo)
        : QObject(caixa)
        , m_caixa(caixa)
        , m_maximo(maximo)
    {
    }

    void colar(const QString &texto, const QTextCursor &onde)
    {
        QTextCursor c = onde;
        const qsizetype espaco
            = m_maximo - m_caixa->document()->characterCount() + 1 + (c.selectionEnd() - c.selectionStart());
        c.insertText(texto.left(std::max<qsizetype>(espaco, 0)));
        m_caixa->setTextCursor(c);
        if (texto.size() > espaco)
            dlg::MsgBox(MensagemTextoCortado(m_caixa->accessibleName(), m_maximo), dlg::Icone::Exclamacao,
                dlg::Botoes::Ok, QStringLiteral("Aviso"));
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (m_caixa->isReadOnly())
            return false;
        if (obj == m_caixa && ev->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (k->matches(QKeySequence::Paste)) {
                colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard), m_caixa->textCursor());
                return true;
            }
            const bool caractere = !k->text().isEmpty() && k->text().at(0).isPrint()
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            return caractere && !m_caixa->textCursor().hasSelection()
                && m_caixa->document()->characterCount() - 1 >= m_maximo;
        }
        if (obj != m_caixa->viewport())
            return false;
        switch (ev->type()) {
        case QEvent::ContextMenu: {
            auto *e = static_cast<QContextMenuEvent *>(ev);
            QMenu *menu = m_caixa->createStandardContextMenu(e->pos());
            if (QAction *a = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
                a->disconnect();
                connect(a, &QAction::triggered, this, [this] {
                    colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard), m_caixa->textCursor());
                });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(e->globalPos());
            return true;
        }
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
    QPlainTextEdit *m_caixa;
    int m_maximo;
};

} // namespace

void LimitarTexto(QPlainTextEdit *caixa, int maximo)
{
    auto *limite = new LimiteLinhas(caixa, maximo);
    caixa->installEventFilter(limite);
    caixa->viewport()->installEventFilter(limite);
}

void LimitarTexto(QLineEdit *caixa, int maximo)
{
    caixa->setMaxLength(maximo);
    auto *limite = new Limite(caixa);
    caixa->installEventFilter(limite);
    if (auto *combo = qobject_cast<QComboBox *>(caixa->parentWidget()); combo && combo->lineEdit() == caixa)
        combo->installEventFilter(limite);
}

} // namespace plataforma
