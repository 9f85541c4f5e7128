#pragma once
// The banded report engine every print layout stands on: a report with its page set-up, sections
// (page header, detail, report footer, page footer) holding fields, plain labels, lines and
// pictures, and four events the layout answers: a page event before each page, a field-value
// event per data field of each detail record, a next-record event after each record and an
// error event. A run composes every page first (so "[Paginas]" is known), then previews or prints.
#include "platform/dialogs.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPrinter;
class QPainter;

namespace saida {

// The first error number the platform reserves for components (0x80040000 read as a signed
// 32-bit number); the engine's own errors are this base plus 1001 to 1007.
inline constexpr qint32 BaseErrosObjeto = -2147221504;
enum CodigoRelatorio : qint32 {
    SemImpressora = 1001,
    SemRegistros = 1002,
    SemDetalhe = 1003,
    GruposIncorretos = 1004,
    CursorSomenteAvanco = 1005,
    PaginaSemEspaco = 1006,
    RelatorioEmAndamento = 1007,
};
// The platform's own number for a printer that failed while the pages were sent.
inline constexpr qint32 ErroDeImpressora = 482;

// The "Impressão" box every print layout shows for the engine's error event.
struct MensagemRelatorio
{
    QString texto;
    plataforma::dlg::Icone icone = plataforma::dlg::Icone::Informacao;
};
// pendente: the description of an error still pending when the event came, if any.
MensagemRelatorio mensagemErroRelatorio(qint32 codigo, const QString &pendente = {});
void CaixaErroRelatorio(qint32 codigo, const QString &pendente = {});

enum class TipoSecao { Detalhe = 0, CabecalhoPagina = 2, RodapeRelatorio = 6, RodapePagina = 7 };
enum class TipoCampo { Campo, Rotulo, Linha, Imagem };

// One element of a section. Positions are twips from the section's top left.
struct CampoRelatorio
{
    QString nome;
    TipoCampo tipo = TipoCampo::Campo;
    QString caption;
    QString campo; // data field name: its value comes from the field-value event
    bool formula = false; // caption or campo "=… [Pagina] … [Paginas]" prints the page numbers
    QString formato; // "##,##0.00" (amounts) or a digit mask such as "#####-###"
    int alignment = 0; // 0 left, 1 right, 2 centre
    QString fonte = QStringLiteral("Arial");
    double tamanho = 8.25; // points
    bool negrito = false, italico = false, sublinhado = false, riscado = false;
    int peso = 0; // 1 to 1000 overrides negrito (900: black)
    QColor cor = Qt::black;
    bool imprimir = true; // print switch
    bool visivel = true;
    bool autoTamanho = false; // widens to its text
    double left = 0, top = 0, width = 1440, height = 240;
    double x2 = 0, y2 = 0; // a line runs from (left, top) to (x2, y2)
    QString tag;
    // A text that does not fit its width goes on over more lines (at word boundaries, inside a word
    // longer than a line), its section growing to hold it; otherwise it is cut with "…".
    bool quebrar = false;
    // A figure (amount, date, key) that is never cut: printed whole even past its box.
    bool inteiro = false;
    QColor fundo; // invalid: transparent
    int borda = 0; // 0 none, otherwise a frame in corBorda
    QColor corBorda; // invalid: light grey
    int larguraBorda = 1; // in points
    QImage imagem;

    QFont fonteQt() const;
};

struct SecaoBanda
{
    QString nome;
    TipoSecao tipo = TipoSecao::Detalhe;
    double largura = 0, altura = 0; // in the report's section unit (see RelatorioBandas)
    bool autoencolher = false, autoexpandir = false;
    std::deque<CampoRelatorio> campos; // stable addresses: layouts keep pointers to their fields

    CampoRelatorio &adicionar(CampoRelatorio c);
    CampoRelatorio *campo(const QString &nome);
};

class RelatorioBandas
{
public:
    RelatorioBandas();
    ~RelatorioBandas();
    RelatorioBandas(const RelatorioBandas &) = delete;
    RelatorioBandas &operator=(const RelatorioBandas &) = delete;

    // Scale code 6: sections in twips, margins in centimetres. Scale code 1: sections and margins
    // in millimetres (the label sheet). Fields are always placed in twips.
    int escala = 6;
    double MargemEsquerda = 0, MargemDireita = 0, MargemSuperior = 0, MargemInferior = 0;
    int orientacao = 1; // 1 portrait, 2 landscape
    int TamanhoPapel = 9; // 9 A4, 1 Letter
    QString titulo;
    qint64 NumeroRegistros = 0;
    // Detail records go this many across each row, each the detail's width apart; 0 or 1: one.
    int EtiquetasPorLinha = 0;
    bool Visualizar = true; // preview on screen (the user prints from the preview)
    bool SelecionarImpressora = false; // ask for the printer before printing

    SecaoBanda &adicionarSecao(TipoSecao tipo, const QString &nome, double largura, double altura);
    SecaoBanda *secao(TipoSecao tipo);

    // The paper's width and the space inside the margins, in twips.
    double LarguraPagina() const;
    double LarguraUtil() const;
    double AlturaUtil() const;

    // Events. aoErro defaults to the "Impressão" box.
    // Once the printer is known, before the page is set up: a layout may measure its texts on it
    // (larguraTexto, alturaQuebrada) and change its orientation and fields.
    std::function<void(const QPaintDevice &impressora)> aoPreparar;
    std::function<void(int pagina)> aoPaginar; // 0 before the first page, then 1, 2, …
    std::function<void(const QString &campo, QVariant &valor)> aoValorCampo;
    std::function<void()> aoProximoRegistro;
    std::function<void(qint32 codigo)> aoErro;

    // Composes every page, then previews or prints; returns when the preview has closed or the
    // job was sent. False after an error event, or when the user cancelled the printer choice.
    bool Executar();
    // Pages of the last composition.
    int Paginas() const;

    struct Pagina;

private:
    void erro(qint32 codigo);
    double unidadeSecao() const; // twips per section unit
    double unidadeMargem() const;
    bool compor(QPrinter &impressora);
    bool desenhar(QPrinter *impressora);

    std::vector<Pagina> m_paginas;
    std::vector<std::unique_ptr<SecaoBanda>> m_secoes;
};

// Measures on the printer, in twips: a text's width on one line, and the height a text takes wrapped
// in a width as a field with `quebrar` prints it.
double larguraTexto(const QPaintDevice &impressora, const QFont &fonte, const QString &texto);
double alturaQuebrada(const QPaintDevice &impressora, const QFont &fonte, double largura, const QString &texto);

// Applies a format of the layouts to a value: "##,##0.00" writes an amount, a mask of "#"
// fills digits from a text (keeping its leading zeros), an empty format writes the text.
QString formatarValor(const QVariant &valor, const QString &formato);

} // namespace saida
