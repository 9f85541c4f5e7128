#pragma once
// The seams to the machine: today and now, the monotonic clock, the data folder, the settings store location, shell
// open and program start, pauses and the printer. Each has the real behaviour by default; tests
// install doubles through the setters.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <functional>
#include <memory>

class QPrinter;

namespace plataforma {

namespace sistema {

// Today and now (Date, Now, Time).
QDate hoje();
QDateTime agora();
QTime hora();
void fixarRelogio(const QDateTime &instante); // test double: a fixed clock
void soltarRelogio();

// The monotonic clock that paces long work (a load's showings, the loading window): milliseconds
// from an arbitrary start, never going back, whatever the date and time are set to. Cheap enough
// to read at every block of a load.
qint64 monotonico();
// Test doubles: fixarMonotonico stops it where it stands, so that it moves only by
// avancarMonotonico; avancarMonotonico moves it on, stopped or running (from any thread);
// soltarMonotonico puts back the real clock.
void fixarMonotonico();
void avancarMonotonico(qint64 milissegundos);
void soltarMonotonico();

// The program's data folder (database, INI files, attachments); created on demand, readable by its
// owner alone.
QString pastaDados();
QString arquivoDados(const QString &nome); // pastaDados() + "/" + nome
void definirPastaDados(const QString &pasta);

// Creates the folder (and those above it) when missing; the folder itself is made 0700.
bool criarPastaPrivada(const QString &pasta);
// Takes away the group's and others' rights on a file (0600) or folder (0700) that has them.
void tornarPrivado(const QString &caminho);

// Where the settings store lives: empty means the desktop's own place.
QString pastaConfiguracoes();
void definirPastaConfiguracoes(const QString &pasta);

// The program file itself (autostart) and the user's autostart folder.
QString arquivoPrograma();
void definirArquivoPrograma(const QString &caminho);
QString pastaAutostart();
void definirPastaAutostart(const QString &pasta);

// Opening files and addresses with their default programs, and starting programs.
struct Shell
{
    virtual ~Shell() = default;
    virtual bool abrir(const QUrl &endereco) = 0;
    virtual bool iniciar(const QString &programa, const QStringList &argumentos) = 0;
    // The first of the programs found on PATH, or empty.
    virtual QString procurar(const QStringList &programas) = 0;
};
Shell &shell();
void instalarShell(Shell *s); // nullptr puts back the real one
// Opens the file or address with the desktop's program for it. Where nothing opens it, says so in
// a message (exclamation, `titulo`) that names it, so the user can open it by hand; false then.
// `aviso` replaces the message's own text.
bool abrirOuAvisar(const QUrl &endereco, const QString &titulo, const QString &aviso = {});

// The pause between connection attempts: blocks the caller; tests record it.
void pausar(int milissegundos);
void instalarPausa(std::function<void(int)> f); // empty puts back the real sleep

// A printer for one print job: the system's default printer, or a PDF file in tests. Where the
// system has no printer installed, a PDF file printer stands in for it: its pages go to a file the
// user names when they are printed (nomearArquivoPdf), never before a preview.
std::unique_ptr<QPrinter> novaImpressora();
void definirSaidaPdf(const QString &caminho); // empty puts back the system printer
QString saidaPdf();
void simularSemImpressora(bool sim); // test double: a system without printers
// Whether the printer is the PDF file printer that stands in for a missing one.
bool impressoraDeArquivo(const QPrinter &impressora);
// Asks the user, through the save dialog, for the file the PDF file printer writes (".pdf" added
// when the name has no extension); false when cancelled. Any other printer needs nothing: true.
bool nomearArquivoPdf(QPrinter &impressora);

// The print preview: shows the pages that `desenhar` paints on the printer and returns when the
// window closes (the user may print from it: on the PDF file printer, to the file named then). With
// the output sent to a PDF file (tests) the pages go straight into that file and no window shows.
using Desenho = std::function<void(QPrinter *)>;
void visualizarImpressao(QPrinter &impressora, const Desenho &desenhar);
void instalarVisualizacao(std::function<void(QPrinter &, const Desenho &)> f); // empty: the real one
// Asks the user which printer to use, or for the PDF file printer which file to write; false when
// cancelled. With the output sent to a PDF file (tests) nothing is asked.
bool escolherImpressora(QPrinter &impressora);
void instalarEscolhaImpressora(std::function<bool(QPrinter &)> f); // empty: the real one

} // namespace sistema

} // namespace plataforma
