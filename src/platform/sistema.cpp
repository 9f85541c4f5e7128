/*
 * Gives the rest of the program its clock, folders, file rights, desktop services, pauses and
 * printers. The answers come from file-level variables when a caller has set them, otherwise from
 * Qt or the operating system, so a run can be given a fixed time, other folders or a PDF output.
 * The millisecond clock's state is atomic; the other variables are plain and must be set while no
 * other thread reads them. A print job starts in novaImpressora, and the printer's own type then
 * tells the preview and the printer choice whether a file name must still be asked for.
 */
#include "platform/sistema.h"

#include "platform/dialogs.h"
#include "platform/laco.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <limits>
#include <sys/stat.h>

namespace plataforma {

namespace sistema {

namespace {
std::optional<QDateTime> g_relogio;
// The monotonic clock: its reading while stopped (Solto while it runs), and how far it was moved on
// while it ran.
constexpr qint64 Solto = std::numeric_limits<qint64>::min();
std::atomic<qint64> g_monotonicoParado { Solto };
std::atomic<qint64> g_monotonicoAvanco { 0 };
QString g_pastaDados;
// The last data folder whose rights were set; naming another folder, or losing this one from the
// disk, makes pastaDados do the work again.
QString g_pastaVerificada;
QString g_pastaConfig;
QString g_programa;
QString g_autostart;
QString g_pdf;
bool g_semImpressora = false;
std::function<void(int)> g_pausa;
std::function<void(QPrinter &, const Desenho &)> g_visualizacao;
std::function<bool(QPrinter &)> g_escolha;

struct ShellReal : Shell
{
    bool abrir(const QUrl &endereco) override { return QDesktopServices::openUrl(endereco); }
    bool iniciar(const QString &programa, const QStringList &argumentos) override
    {
        return QProcess::startDetached(programa, argumentos);
    }
    QString procurar(const QStringList &programas) override
    {
        // The list's order is the preference: the first name found wins, and an empty string means
        // none was.
        for (const QString &p : programas) {
            const QString c = QStandardPaths::findExecutable(p);
            if (!c.isEmpty())
                return c;
        }
        return {};
    }
};
ShellReal g_shellReal;
Shell *g_shell = nullptr;
} // namespace

QDate hoje()
{
    return agora().date();
}

QDateTime agora()
{
    return g_relogio ? *g_relogio : QDateTime::currentDateTime();
}

QTime hora()
{
    return agora().time();
}

void fixarRelogio(const QDateTime &instante)
{
    g_relogio = instante;
}

void soltarRelogio()
{
    g_relogio.reset();
}

qint64 monotonico()
{
    // Read once, so the value tested is the value returned even if another thread releases the
    // clock in between.
    const qint64 parado = g_monotonicoParado.load(std::memory_order_relaxed);
    if (parado != Solto)
        return parado;
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(real).count())
        + g_monotonicoAvanco.load(std::memory_order_relaxed);
}

void fixarMonotonico()
{
    // The stopped reading includes any advance made so far: a real 5000 ms advanced by 200 stops
    // at 5200. Stopping it again stores the same reading.
    g_monotonicoParado = monotonico();
}

void avancarMonotonico(qint64 milissegundos)
{
    // A failed exchange reloads parado, so no concurrent advance is lost: stopped at 5000, steps
    // of 250 and 100 end at 5350. If the clock is released meanwhile, the loop ends and the step
    // goes to the running clock's advance.
    for (qint64 parado = g_monotonicoParado.load(); parado != Solto;)
        if (g_monotonicoParado.compare_exchange_weak(parado, parado + milissegundos))
            return;
    g_monotonicoAvanco += milissegundos;
}

void soltarMonotonico()
{
    // The advance is dropped as well, so the next reading can be lower than the last one.
    g_monotonicoParado = Solto;
    g_monotonicoAvanco = 0;
}

QString pastaDados()
{
    QString p
        = g_pastaDados.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : g_pastaDados;
    // The books live here: once per folder the rights are checked (an earlier version made it 0755).
    if (p != g_pastaVerificada || !QFileInfo::exists(p)) {
        // Creating leaves an existing folder's rights alone, so tornarPrivado must follow for
        // folders made earlier.
        criarPastaPrivada(p);
        tornarPrivado(p);
        g_pastaVerificada = p;
    }
    return p;
}

bool criarPastaPrivada(const QString &pasta)
{
    // Without this a trailing slash would make absolutePath below return the folder itself, and
    // mkpath would create it with ordinary rights.
    const QString p = QDir::cleanPath(pasta);
    const QByteArray nativo = QFile::encodeName(p);
    // The mode goes in with the creation, so the folder is at no moment open to others. EEXIST may
    // also mean a plain file, hence the isDir test.
    if (::mkdir(nativo.constData(), 0700) == 0 || errno == EEXIST)
        return QFileInfo(p).isDir();
    // Only a missing parent is worth a second try.
    if (errno != ENOENT)
        return false;
    // The parents get the default rights; just the last folder is private.
    QDir().mkpath(QFileInfo(p).absolutePath());
    return ::mkdir(nativo.constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(p).isDir());
}

void tornarPrivado(const QString &caminho)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    struct stat st
    {
    };
    // Drops the group's and others' bits and keeps the owner's: 0755 becomes 0700, 0644 becomes
    // 0600. A path that cannot be read by stat is left alone.
    if (::stat(nativo.constData(), &st) == 0 && (st.st_mode & 077))
        ::chmod(nativo.constData(), st.st_mode & 07700);
}

QString arquivoDados(const QString &nome)
{
    return pastaDados() + u'/' + nome;
}

void definirPastaDados(const QString &pasta)
{
    g_pastaDados = pasta;
}

QString pastaConfiguracoes()
{
    // Empty means no folder was set, and the settings store then uses QSettings' own location.
    return g_pastaConfig;
}

void definirPastaConfiguracoes(const QString &pasta)
{
    g_pastaConfig = pasta;
}

QString arquivoPrograma()
{
    if (!g_programa.isEmpty())
        return g_programa;
    return QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
}

void definirArquivoPrograma(const QString &caminho)
{
    g_programa = caminho;
}

QString pastaAutostart()
{
    if (!g_autostart.isEmpty())
        return g_autostart;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

void definirPastaAutostart(const QString &pasta)
{
    g_autostart = pasta;
}

Shell &shell()
{
    return g_shell ? *g_shell : g_shellReal;
}

void instalarShell(Shell *s)
{
    // The pointer is not owned: it must outlive its use here, and null brings the real shell back.
    g_shell = s;
}

bool abrirOuAvisar(const QUrl &endereco, const QString &titulo, const QString &aviso)
{
    if (shell().abrir(endereco))
        return true;
    QString texto = aviso;
    if (texto.isEmpty()) {
        if (endereco.isLocalFile())
            texto = QStringLiteral("Não foi possível abrir o arquivo %1: nenhum programa para abri-lo está "
                                   "configurado neste computador.")
                        .arg(QDir::toNativeSeparators(endereco.toLocalFile()));
        else if (endereco.scheme() == QStringLiteral("mailto"))
            texto = QStringLiteral("Não foi possível abrir o endereço de e-mail %1: nenhum programa de e-mail "
                                   "está configurado neste computador.")
                        .arg(endereco.path());
        else
            texto = QStringLiteral("Não foi possível abrir o endereço %1: nenhum navegador está configurado neste "
                                   "computador.")
                        .arg(endereco.toDisplayString());
    }
    dlg::MsgBox(texto, dlg::Icone::Exclamacao, dlg::Botoes::Ok, titulo);
    return false;
}

void pausar(int milissegundos)
{
    if (g_pausa)
        g_pausa(milissegundos);
    else
        QThread::msleep(milissegundos);
}

void instalarPausa(std::function<void(int)> f)
{
    g_pausa = std::move(f);
}

namespace {

// The PDF file printer that stands in where the system has no printer (the platform the program
// was first made for always had one that writes PDF files).
class ImpressoraArquivo : public QPrinter
{
public:
    ImpressoraArquivo()
        : QPrinter(QPrinter::HighResolution)
    {
        setOutputFormat(QPrinter::PdfFormat);
    }
};

// A document's title as a file name: no folder separators, no control characters.
QString nomeDeArquivo(QString titulo)
{
    for (QChar &c : titulo)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'-';
    // Trimming comes before the test, so a title of blanks also gets the fallback name. "Notas
    // 3/4" becomes "Notas 3-4"; ".notas" becomes "impressao", as a leading dot would hide the
    // file.
    titulo = titulo.trimmed();
    return titulo.isEmpty() || titulo.startsWith(u'.') ? QStringLiteral("impressao") : titulo;
}

} // namespace

bool impressoraDeArquivo(const QPrinter &impressora)
{
    // The type is tested, not the output format, because a printer made for definirSaidaPdf also
    // writes PDF but already has its file.
    return dynamic_cast<const ImpressoraArquivo *>(&impressora) != nullptr;
}

bool nomearArquivoPdf(QPrinter &impressora)
{
    // True means printing may go on; false is kept for a user who chose no file.
    if (!impressoraDeArquivo(impressora))
        return true;
    const QString arquivo
        = dlg::salvarArquivo(QStringLiteral("Salvar impressão em PDF"), QStringLiteral("Arquivos PDF(*.pdf)|*.pdf"),
            QDir(QDir::homePath()).filePath(nomeDeArquivo(impressora.docName()) + QStringLiteral(".pdf")));
    if (arquivo.isEmpty())
        return false;
    impressora.setOutputFileName(arquivo);
    return true;
}

std::unique_ptr<QPrinter> novaImpressora()
{
    // The simulated lack of a printer wins over a fixed PDF path, which wins over the system's
    // printers.
    if (g_semImpressora)
        return std::make_unique<ImpressoraArquivo>();
    if (!g_pdf.isEmpty()) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(g_pdf);
        return p;
    }
    // Without a printer QPrinter would quietly make a PDF nobody asked for.
    QString nome;
    // With a default printer the name stays empty and QPrinter picks it; otherwise the first
    // available one is named.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        const QStringList nomes = QPrinterInfo::availablePrinterNames();
        if (nomes.isEmpty())
            return std::make_unique<ImpressoraArquivo>();
        nome = nomes.first();
    }
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!nome.isEmpty())
        p->setPrinterName(nome);
    return p;
}

void simularSemImpressora(bool sim)
{
    g_semImpressora = sim;
}

void definirSaidaPdf(const QString &caminho)
{
    // Printers already made keep their file, but the preview and the printer choice look at this
    // path at each call.
    g_pdf = caminho;
}

QString saidaPdf()
{
    return g_pdf;
}

void visualizarImpressao(QPrinter &impressora, const Desenho &desenhar)
{
    if (g_visualizacao) {
        g_visualizacao(impressora, desenhar);
        return;
    }
    // A fixed output is drawn straight away, with no window; the file printer still needs its
    // name, so it goes on to the preview.
    if (!g_pdf.isEmpty() && !impressoraDeArquivo(impressora)) {
        desenhar(&impressora);
        return;
    }
    QPrintPreviewDialog janela(&impressora);
    janela.setWindowTitle(QStringLiteral("Visualizar impressão"));
    QObject::connect(&janela, &QPrintPreviewDialog::paintRequested, &janela, [&](QPrinter *p) { desenhar(p); });
    if (impressoraDeArquivo(impressora)) {
        // Its print button would offer printers the system does not have: it asks for the file.
        const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        // The button is recognised by its text in the dialog's own translation, so the lookup must
        // use the same context and source word.
        for (QAction *a : janela.findChildren<QAction *>()) {
            if (a->text() != imprimir)
                continue;
            // Takes off the dialog's own print handler, which would otherwise run too. It must
            // precede the connect below, which has the same receiver.
            QObject::disconnect(a, &QAction::triggered, &janela, nullptr);
            QObject::connect(a, &QAction::triggered, &janela, [&janela, &impressora] {
                // Giving up on the file name leaves the preview open; the name must be set before
                // print() starts writing.
                if (!nomearArquivoPdf(impressora))
                    return;
                if (auto *previa = janela.findChild<QPrintPreviewWidget *>())
                    previa->print();
                janela.accept();
            });
        }
    }
    janela.resize(900, 700);
    executar(janela);
}

void instalarVisualizacao(std::function<void(QPrinter &, const Desenho &)> f)
{
    g_visualizacao = std::move(f);
}

bool escolherImpressora(QPrinter &impressora)
{
    // An installed choice decides first; then the file printer asks for its file, a fixed PDF
    // needs no question, and the system's dialog is the last resort.
    if (g_escolha)
        return g_escolha(impressora);
    if (impressoraDeArquivo(impressora))
        return nomearArquivoPdf(impressora);
    if (!g_pdf.isEmpty())
        return true;
    QPrintDialog janela(&impressora);
    return executar(janela) == QDialog::Accepted;
}

void instalarEscolhaImpressora(std::function<bool(QPrinter &)> f)
{
    g_escolha = std::move(f);
}

} // namespace sistema

} // namespace plataforma
