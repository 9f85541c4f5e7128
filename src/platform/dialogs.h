#pragma once
// Message boxes, input boxes and file dialogs. Windows call these functions; tests install a
// scripted responder that records each box and answers from a queue.
#include <QString>
#include <optional>

class QWidget;

namespace plataforma {

namespace dlg {

enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Resposta { Ok, Cancelar, Sim, Nao };

struct Caixa
{
    QString texto;
    QString titulo;
    Icone icone = Icone::Nenhum;
    Botoes botoes = Botoes::Ok;
};

struct PedidoArquivo
{
    QString titulo;
    QString filtro; // "Descrição(*.ext)|*.ext|..." as the windows give it
    QString nome; // the proposed file name
    bool salvar = false;
    QString pasta; // the folder the dialog opens in
    bool completar = true; // a name saved without an extension gets the filter's
};

class Respondedor
{
public:
    virtual ~Respondedor() = default;
    virtual Resposta mensagem(const Caixa &caixa) = 0;
    // Empty optional when cancelled.
    virtual std::optional<QString> entrada(const QString &pergunta, const QString &titulo, const QString &padrao) = 0;
    // Empty text when cancelled.
    virtual QString arquivo(const PedidoArquivo &pedido) = 0;
};

void instalar(Respondedor *r); // nullptr puts back the real dialogs
Respondedor &respondedor();

// The title every box without one of its own carries.
inline constexpr auto TituloPrograma = "Quillon";

Resposta MsgBox(const QString &texto, Icone icone = Icone::Nenhum, Botoes botoes = Botoes::Ok,
    const QString &titulo = QString::fromLatin1(TituloPrograma));
// "Ocorreu o seguinte erro: " + descrição, critical, title "Erro".
void erro(const QString &descricao, const QString &prefixo = QStringLiteral("Ocorreu o seguinte erro: "));
// Cancel gives an empty text, as the windows expect. Its box is a field like the others: control
// characters never get in, and with `maximo` a longer text is cut with the message of a field
// (a default text longer than that, given back no longer than it came, is kept whole).
QString InputBox(const QString &pergunta, const QString &titulo = QString::fromLatin1(TituloPrograma),
    const QString &padrao = {}, int maximo = 0);
// File dialogs open in `pasta`; without one, in the folder of the file chosen last in this run,
// else in the user's home folder (never the folder the program was started from).
// With a filter of one kind of file, a name to open given without an extension, when no file of
// that bare name exists, comes back with the filter's, whoever answered.
QString abrirArquivo(const QString &titulo, const QString &filtro, const QString &nome = {}, const QString &pasta = {});
// With a filter of one kind of file, a name given without an extension comes back with the
// filter's, whoever answered; the dialog asks about replacing the file of that whole name.
// `completar` false keeps the name as typed, for the exports that write it so.
QString salvarArquivo(const QString &titulo, const QString &filtro, const QString &nome = {}, const QString &pasta = {},
    bool completar = true);
// The extension of a filter of one kind of file ("Texto(*.txt)|*.txt" gives "txt"); empty when it
// offers several kinds, or patterns that are not an extension.
QString extensaoDoFiltro(const QString &filtro);
// The file with the extension added when its name has none, as the save dialog completes it.
QString comExtensao(const QString &arquivo, const QString &extensao);
// The folder of `arquivo`, or the nearest folder above it that exists (a dialog told of a folder
// that is missing opens in the working folder instead).
QString PastaExistente(const QString &arquivo);

// Qt's own dialogs and buttons (files, input, printing, the standard buttons) in Portuguese
// (Brazil), from the translations the system installs with Qt; false when they are missing.
// Called once at the start, after the application object is made.
bool TraduzirQt();

// "Texto(*.txt)|*.txt|HTML(*.html)|*.html" to Qt's "Texto(*.txt);;HTML(*.html)".
QString filtroQt(const QString &filtro);

} // namespace dlg

} // namespace plataforma
