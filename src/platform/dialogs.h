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
// Cancel gives an empty text, as the windows expect.
QString InputBox(
    const QString &pergunta, const QString &titulo = QString::fromLatin1(TituloPrograma), const QString &padrao = {});
QString abrirArquivo(const QString &titulo, const QString &filtro, const QString &nome = {});
QString salvarArquivo(const QString &titulo, const QString &filtro, const QString &nome = {});

// "Texto(*.txt)|*.txt|HTML(*.html)|*.html" to Qt's "Texto(*.txt);;HTML(*.html)".
QString filtroQt(const QString &filtro);

} // namespace dlg

} // namespace plataforma
