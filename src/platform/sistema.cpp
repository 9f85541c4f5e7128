#include "platform/sistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace plataforma {

namespace sistema {

namespace {
std::optional<QDateTime> g_relogio;
QString g_pastaDados;
QString g_pastaConfig;
QString g_programa;
QString g_autostart;
QString g_pdf;
bool g_semImpressora = false;
std::function<void(int)> g_pausa;

struct ShellReal : Shell {
    bool abrir(const QUrl &endereco) override { return QDesktopServices::openUrl(endereco); }
    bool iniciar(const QString &programa, const QStringList &argumentos) override
    {
        return QProcess::startDetached(programa, argumentos);
    }
    QString procurar(const QStringList &programas) override
    {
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

QString pastaDados()
{
    QString p = g_pastaDados.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : g_pastaDados;
    QDir().mkpath(p);
    return p;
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
    g_shell = s;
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

std::unique_ptr<QPrinter> novaImpressora()
{
    if (g_semImpressora)
        return nullptr;
    if (!g_pdf.isEmpty()) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(g_pdf);
        return p;
    }
    // Without a printer QPrinter would quietly make a PDF nobody asked for.
    QString nome;
    if (QPrinterInfo::defaultPrinter().isNull()) {
        const QStringList nomes = QPrinterInfo::availablePrinterNames();
        if (nomes.isEmpty())
            return nullptr;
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
    g_pdf = caminho;
}

QString saidaPdf()
{
    return g_pdf;
}

} // namespace sistema

} // namespace plataforma
