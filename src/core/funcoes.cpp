/*
 * Helpers shared by the program's windows: reading numbers and INI values, window flags and
 * background, the autostart entry, and sorting lists by a clicked column. Most pass the work on to
 * the platform layer and add a limit, a default or an early return. Writing and reading the
 * autostart state go through the same path function, and sorting and header icons both depend on
 * the direction held by the list itself.
 */
#include "core/funcoes.h"

#include "platform/ini.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cerrno>

using namespace plataforma;

namespace nucleo {

// Stops after twelve digits, which keeps the value well inside 64 bits. "-12 dias" gives -12; an
// empty text or a sign alone gives nullopt.
std::optional<qint64> numeroInicial(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const int inicio = i;
    while (i < t.size() && t[i].isDigit() && i - inicio < 12)
        ++i;
    if (i == inicio)
        return std::nullopt;
    return t.left(i).toLongLong();
}

void AbrirArquivo(const QString &arquivo, QWidget *)
{
    sistema::abrirOuAvisar(QUrl::fromLocalFile(arquivo), QStringLiteral("Visualizar"));
}

void JanelaNoTopo(const QString &modo, QWidget *janela)
{
    if (!janela)
        return;
    bool ligar;
    if (modo == QStringLiteral("ativo"))
        ligar = true;
    else if (modo == QStringLiteral("desativo"))
        ligar = false;
    else
        return;
    Qt::WindowFlags f = janela->windowFlags();
    // Nothing is done when the flag already stands as asked, which makes repeated calls cheap.
    if (f.testFlag(Qt::WindowStaysOnTopHint) == ligar)
        return;
    f.setFlag(Qt::WindowStaysOnTopHint, ligar);
    // A shown window is switched in place: setWindowFlag would hide it and make a new native
    // window, taking the focus out of it on every field entered and every message.
    if (janela->isVisible() && janela->windowHandle()) {
        // The first call only updates the flags the widget remembers; the second passes them to
        // the native window. Both are needed to keep the two in step.
        janela->overrideWindowFlags(f);
        janela->windowHandle()->setFlags(f);
        return;
    }
    janela->setWindowFlags(f);
}

void ManterNoTopo(QWidget *janela, bool ligado)
{
    JanelaNoTopo(ligado ? QStringLiteral("ativo") : QStringLiteral("desativo"), janela);
}

bool AplicarFundo(QWidget *janela)
{
    const QString fundo = sistema::arquivoDados(QStringLiteral("fundo.gif"));
    if (!QFile::exists(fundo))
        return false;
    QPalette p = janela->palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap(fundo)));
    janela->setPalette(p);
    return true;
}

QString LerINI(const QString &secao, const QString &chave, const QString &padrao, const QString &arquivo)
{
    const auto v = ini::ler(arquivo, secao, chave);
    // The cut applies to a value that was found; the default comes back whole.
    return v ? v->left(254) : padrao;
}

Escrita GravarINI(const QString &secao, const QString &chave, const QString &valor, const QString &arquivo)
{
    return ini::gravar(arquivo, secao, chave, valor);
}

QString ArquivoINI(const QString &nome)
{
    return sistema::arquivoDados(nome);
}

// Works in two layers, quoting first and string escape last. For a$b the "$" forces quotes and
// gets a backslash, and that backslash is then doubled, giving "a\\$b" with its quotes.
QString citarExec(const QString &argumento)
{
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool citar = argumento.isEmpty();
    for (QChar c : argumento)
        if (reservados.contains(c))
            citar = true;
    QString r;
    for (QChar c : argumento) {
        // A percent sign starts a field code in an Exec key, so it is doubled whether or not the
        // argument is quoted: 50% becomes 50%%.
        if (c == u'%') {
            r += QStringLiteral("%%");
            continue;
        }
        if (citar && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            r += u'\\';
        r += c;
    }
    if (citar)
        r = u'"' + r + u'"';
    // The string escape of desktop entries comes on top of the quoting.
    r.replace(u'\\', QStringLiteral("\\\\"));
    return r;
}

namespace {
QString arquivoAutostart()
{
    return sistema::pastaAutostart() + QStringLiteral("/Talvane.desktop");
}
} // namespace

// Switching off keeps the entry and adds Hidden=true, which InicioAutomaticoLigado reads back.
// QSaveFile replaces the file only at commit, so a failed write leaves the earlier entry in place.
Escrita GravarInicioAutomatico(bool ligado)
{
    QDir().mkpath(sistema::pastaAutostart());
    QString texto = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quillon\n"
                                   "Comment=Quillon o seu gerenciador financeiro!\nExec=")
        + citarExec(sistema::arquivoPrograma()) + QStringLiteral("\nTerminal=false\n");
    if (!ligado)
        texto += QStringLiteral("Hidden=true\n");
    const QString arquivo = arquivoAutostart();
    QSaveFile f(arquivo);
    // Cleared before each step, so that a failure does not report an error left by an earlier
    // call.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return Escrita::falha(arquivo, errno);
    const QByteArray b = texto.toUtf8();
    errno = 0;
    if (f.write(b) != b.size()) {
        // Kept before cancelWriting, which may change errno.
        const int erro = errno;
        f.cancelWriting();
        return Escrita::falha(arquivo, erro);
    }
    errno = 0;
    if (!f.commit())
        return Escrita::falha(arquivo, errno);
    return {};
}

bool InicioAutomaticoLigado()
{
    const auto oculto = ini::ler(arquivoAutostart(), QStringLiteral("Desktop Entry"), QStringLiteral("Hidden"));
    // A missing file means off; a file without Hidden means on.
    return QFile::exists(arquivoAutostart())
        && !(oculto && oculto->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
}

void AtualizarIconesCabecalho(
    bool iconesPorColuna, int iconeCrescente, int iconeDecrescente, ListaRelatorio *lista, int coluna)
{
    if (!lista)
        return;
    for (int i = 0; i < lista->numeroColunas(); ++i)
        lista->definirIconeCabecalho(i, iconesPorColuna ? i : 0);
    // Comes after the loop because it replaces the icon the loop gave the clicked column; coluna
    // is 1-based, the list's columns 0-based.
    lista->definirIconeCabecalho(coluna - 1, lista->ordem() == Qt::AscendingOrder ? iconeCrescente : iconeDecrescente);
}

void OrdenarLista(bool iconesPorColuna, int iconeCrescente, int iconeDecrescente, ListaRelatorio *lista, int coluna)
{
    if (!lista || coluna < 1 || coluna > lista->numeroColunas())
        return;
    // Reversed before the icons are updated, since AtualizarIconesCabecalho reads the direction
    // from the list. A list in ascending order turns descending, even when another column is
    // clicked.
    lista->definirOrdem(lista->ordem() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    AtualizarIconesCabecalho(iconesPorColuna, iconeCrescente, iconeDecrescente, lista, coluna);
    lista->definirChaveOrdenacao(coluna - 1);
    // Number and date columns sort once; a text column keeps the list sorted as rows are replaced.
    const QString tag = lista->tagColuna(coluna - 1).toLower();
    if (tag == QStringLiteral("1") || tag == QStringLiteral("2")) {
        lista->definirOrdenada(false);
        lista->ordenar();
    } else {
        lista->definirOrdenada(true);
    }
}

} // namespace nucleo
