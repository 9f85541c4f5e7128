/*
 * Keeps a copy of the bundled manual page on disk and opens it, and starts a calculator or text
 * editor from a list of candidates. AbrirPaginaManual installs the page before each opening, so
 * that the browser gets an ordinary file. The two launchers differ only in their candidates and
 * messages.
 */
#include "app/ferramentas.h"
#include "core/conexao.h"

#include "platform/dialogs.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QUrl>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

// Returns the path on every route, even when the resource cannot be read or the file cannot be
// written, so the result does not prove that the page exists.
QString InstalarManual()
{
    IniciarRecursos();
    const QString destino = sistema::arquivoDados(QStringLiteral("manual.html"));
    QFile origem(QStringLiteral(":/manual.html"));
    if (!origem.open(QIODevice::ReadOnly))
        return destino;
    const QByteArray conteudo = origem.readAll();
    QFile atual(destino);
    // Compares the whole content, so an up-to-date page is not rewritten. A missing file fails to
    // open and falls through to the copy.
    if (atual.open(QIODevice::ReadOnly) && atual.readAll() == conteudo)
        return destino;
    // Closed before the replacement, since some systems refuse to replace a file that is still
    // open.
    atual.close();
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the earlier page whole.
    QSaveFile f(destino);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(conteudo);
        f.commit();
    }
    return destino;
}

void AbrirPaginaManual(const QString &secao)
{
    QUrl url = QUrl::fromLocalFile(InstalarManual());
    if (!secao.isEmpty())
        url.setFragment(secao);
    // toLocalFile() leaves out the fragment, so the message names the plain file even when a
    // section was asked for.
    const QString caminho = url.toLocalFile();
    sistema::abrirOuAvisar(url, QStringLiteral("Manual"),
        QStringLiteral("Não foi possível abrir o manual: nenhum navegador está configurado neste computador. Abra "
                       "o arquivo ")
            + QDir::toNativeSeparators(caminho) + QStringLiteral(" em um navegador."));
}

namespace {

void iniciarPrimeiro(const QStringList &programas, const QString &mensagem, const QString &titulo)
{
    const QString programa = sistema::shell().procurar(programas);
    // An empty text means that none of the candidates was found; nothing is started then.
    if (programa.isEmpty()) {
        dlg::MsgBox(mensagem, dlg::Icone::Exclamacao, dlg::Botoes::Ok, titulo);
        return;
    }
    sistema::shell().iniciar(programa, {});
}

} // namespace

void IniciarCalculadora()
{
    iniciarPrimeiro({ QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
                        QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc") },
        QStringLiteral("Nenhuma calculadora foi encontrada neste computador. Instale uma calculadora "
                       "(por exemplo gnome-calculator ou kcalc) para usar esta opção."),
        QStringLiteral("Calculadora"));
}

void IniciarBlocoNotas()
{
    iniciarPrimeiro(
        { QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
            QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"),
            QStringLiteral("featherpad"), QStringLiteral("leafpad"), QStringLiteral("xedit") },
        QStringLiteral("Nenhum editor de texto foi encontrado neste computador. Instale um editor de "
                       "texto (por exemplo gedit ou kate) para usar esta opção."),
        QStringLiteral("Bloco de notas"));
}

} // namespace aplicacao
