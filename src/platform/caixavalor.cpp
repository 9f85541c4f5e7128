#include "platform/caixavalor.h"

#include "platform/campos.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace plataforma {

namespace {
class ValidadorValor : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        return CaixaValor::textoPermitido(texto) && !CaixaValor::acimaDoMaximo(texto) ? Acceptable : Invalid;
    }
};
} // namespace

CaixaValor::CaixaValor(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Pastes come only through the keys, which check them (see colar); the menu and drops would not.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // Text put in by other means than keys (the selection paste of X11) follows the same rules.
    setValidator(new ValidadorValor(this));
    // "0,00" or an amount with its cents takes no digit at its end: the first one typed there starts
    // the amount over.
    TomarPrimeiraTecla(this, [](const QString &texto, int cursor, const QString &digitado) {
        return std::all_of(
            digitado.begin(), digitado.end(), [&](QChar c) { return aceitaCaractere(c, texto, cursor); });
    });
}

bool CaixaValor::textoPermitido(const QString &texto)
{
    for (QChar c : texto)
        if ((c < u'0' || c > u'9') && c != u'.' && c != u',')
            return false;
    return texto.count(u',') <= 1;
}

std::optional<Dinheiro> CaixaValor::ler(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto v = Dinheiro::ler(t))
        return v;
    // Points in odd places ("1.2345,6", "12.34.5"): only digits, points and one comma count.
    for (QChar c : t)
        if (!c.isDigit() && c != u'.' && c != u',')
            return std::nullopt;
    if (t.count(u',') > 1)
        return std::nullopt;
    QString semPontos = t;
    semPontos.remove(u'.');
    return Dinheiro::ler(semPontos);
}

QString CaixaValor::formatar(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return texto;
    const auto v = ler(texto);
    return v ? v->formatar() : texto;
}

bool CaixaValor::aceitaCaractere(QChar c, const QString &texto, int cursor)
{
    if (!c.isDigit() && c != u',' && c != u'.')
        return false;
    // isDigit takes other scripts' digits too: only 0-9.
    if (c.isDigit() && (c < u'0' || c > u'9'))
        return false;
    const int virgula = int(texto.indexOf(u','));
    if (c == u',' && virgula >= 0)
        return false;
    if (virgula >= 0 && cursor >= virgula + 1 && texto.size() - virgula - 1 == 2)
        return false;
    return true;
}

bool CaixaValor::acimaDoMaximo(const QString &texto)
{
    QString inteiro = texto.section(u',', 0, 0);
    inteiro.remove(u'.');
    qsizetype zeros = 0;
    while (zeros < inteiro.size() && inteiro.at(zeros) == u'0')
        ++zeros;
    // More than twelve whole digits can never fit, however the text reads.
    if (inteiro.size() - zeros > 12)
        return true;
    const auto v = ler(texto);
    return v && v->dezMilesimos() > Dinheiro::MaximoDezMilesimos;
}

QString CaixaValor::mensagemMaximo()
{
    return QStringLiteral("O valor máximo permitido é %1.")
        .arg(Dinheiro::deDezMilesimos(Dinheiro::MaximoDezMilesimos).formatar());
}

QString CaixaValor::comInsercao(const QString &inserido) const
{
    QString t = text();
    if (hasSelectedText())
        return t.replace(selectionStart(), selectedText().size(), inserido);
    return t.insert(cursorPosition(), inserido);
}

void CaixaValor::recusarMaximo()
{
    dlg::MsgBox(mensagemMaximo(), dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Valor"));
}

void CaixaValor::colar(const QString &texto)
{
    const QString resultado = comInsercao(texto);
    if (!textoPermitido(resultado))
        return;
    if (acimaDoMaximo(resultado)) {
        recusarMaximo();
        return;
    }
    insert(texto);
}

void CaixaValor::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Q_EMIT enterPressionado();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        e->ignore();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            colar(QGuiApplication::clipboard()->text());
        return;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    // Keys without a character (arrows, Home, Tab...) keep their usual meaning.
    if (t.isEmpty() || !t.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The caret of a selection is where it starts: typing over a selected amount replaces it.
    const int posicao = hasSelectedText() ? selectionStart() : cursorPosition();
    for (QChar c : t)
        if (!aceitaCaractere(c, text(), posicao))
            return;
    if (acimaDoMaximo(comInsercao(t))) {
        recusarMaximo();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CaixaValor::focusInEvent(QFocusEvent *e)
{
    setText(formatar(text()));
    QLineEdit::focusInEvent(e);
}

void CaixaValor::focusOutEvent(QFocusEvent *e)
{
    QString t = formatar(text());
    if (t.isEmpty() || t.startsWith(u'.') || t.startsWith(u','))
        t = formatar(QStringLiteral("00,00"));
    setText(t);
    QLineEdit::focusOutEvent(e);
}

std::optional<Dinheiro> CaixaValor::valor() const
{
    return ler(text());
}

void CaixaValor::definirValor(Dinheiro v)
{
    setText(v.formatar());
}

} // namespace plataforma
