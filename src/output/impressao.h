#pragma once
// Printing straight onto the system printer, line by line: a printer object that places text in
// twips at tab columns, and the shared pieces of every printed list (page headers, the
// page-number line, the report footer and the end-of-page test).

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace saida {

// "Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao computador"
extern const QString MensagemErroImpressao;
// Shows that message (critical, title "Erro").
void ErroImpressao();

// The installed family that stands in for a font name of the layouts: "Arial" and "MS Sans
// Serif" (or any family not installed) become an installed sans family.
QString familiaFonte(const QString &nome);

// The printer object of one print job, in twips (1440 per inch) from the top left of the
// printable area. Text is placed with its top at CurrentY.
class Impressora
{
public:
    explicit Impressora(std::unique_ptr<QPrinter> impressora);
    ~Impressora();
    Impressora(const Impressora &) = delete;
    Impressora &operator=(const Impressora &) = delete;

    // The device, for page set-up before iniciar(); null when there is no printer.
    QPrinter *dispositivo() const { return m_impressora.get(); }
    // Starts the document (on the PDF file printer that stands in for a missing one, once the user
    // has named the file); false when there is no printer, it cannot start or the user cancelled;
    // false too, once the user is told, while `origem` (the window or list printed) is still being
    // loaded (aindaCarregando), which counts as cancelled.
    bool iniciar(const QWidget *origem = nullptr);
    bool ativa() const { return m_pintor.isActive(); }
    // Whether any step of the job failed (a page that could not start, an unfinished document).
    bool falhou() const { return m_falhou; }
    // Whether the user cancelled the file of the PDF file printer, or was told that what is printed
    // is still being loaded: no failure, nothing to tell.
    bool cancelada() const { return m_cancelada; }
    // Whether it was the load: the job never began, and nothing of the load is to be touched.
    bool emCarga() const { return m_emCarga; }

    double CurrentX = 0;
    double CurrentY = 0;
    // A line that does not fit below the print position starts a new page first (the pages of a
    // printout that has no page layout of its own).
    bool QuebraAutomatica = false;

    QString FontName() const { return m_nomeFonte; }
    void FontName(const QString &nome);
    double FontSize() const { return m_fonte.pointSizeF(); }
    void FontSize(double pontos);
    bool FontBold() const { return m_fonte.bold(); }
    void FontBold(bool sim);

    double TextWidth(const QString &texto) const;
    double TextHeight() const; // one line of the current font
    double larguraMediaLetra() const;
    double ScaleWidth() const; // printable width
    double ScaleHeight() const; // printable height

    // Prints the text at the print position; fimDeLinha moves to the start of the next line,
    // otherwise the position moves past the text. A text that ends its line and would run past the
    // right edge goes on over further lines that start at the same position (see PrintQuebrado);
    // a rule drawn with one letter repeated is left as it is.
    void Print(const QString &texto = {}, bool fimDeLinha = true);
    // Prints the text and ends the line, breaking it between words (inside a word longer than a
    // line) onto further lines that start at the same position, so that no text runs past the
    // right edge.
    void PrintQuebrado(const QString &texto);

    // One cell of a line of cells: the tab column it starts at (as Tab counts) and its text.
    struct Celula
    {
        int coluna = 0;
        QString texto;
    };
    // Prints cells side by side, each from its tab column and wrapped (as PrintQuebrado) so that it
    // ends before the next cell's column, the last one before the right edge; the print position
    // then goes to the start of the line below the tallest cell. Amounts and dates, being words,
    // are never broken unless a whole line of the cell cannot hold them.
    void PrintColunas(const std::vector<Celula> &celulas);
    // The height those cells take, in twips.
    double AlturaColunas(const std::vector<Celula> &celulas) const;
    // As many whole letters as fit in what is left of the line, printed without ending it.
    void Regua(const QString &letra);
    // Moves to tab column n: n - 1 average letter widths from the left edge (0 and 1 are the
    // edge); a column left of the position is taken on the next line.
    void Tab(int coluna);
    bool NewPage();
    // Paints a drawing (a chart) into the box at (x, y), `largura` by `altura` twips from the top
    // left of the printable area, in device units; the print position and the font stay. False
    // when no document is started.
    bool PaintPicture(const std::function<void(QPainter &, const QRectF &)> &pintar, double x, double y, double largura,
        double altura);
    // Ends the document; false when it did not finish.
    bool EndDoc();

private:
    void aplicarFonte();
    double escala() const; // device units per twip
    double xDaColuna(int coluna) const;
    // The text broken into lines no wider than `largura` twips; a single word up to `limite`.
    QStringList quebrar(const QString &texto, double largura, double limite) const;
    std::vector<QStringList> linhasDasColunas(const std::vector<Celula> &celulas) const;

    std::unique_ptr<QPrinter> m_impressora;
    QPainter m_pintor;
    QFont m_fonte;
    QString m_nomeFonte;
    bool m_falhou = false;
    bool m_cancelada = false;
    bool m_emCarga = false;
};

// Where the page-number line takes the main window's caption from (by default "Quillon").
void definirTituloJanelaPrincipal(std::function<QString()> leitor);

// One printed list: the job on the system printer and the pieces every printing window calls
// around its rows. A printing window, in order: iniciar(); sets the font name ("Arial"),
// NumeroPagina = 0, TituloImpressao and SubtituloImpressao; calls a page header; prints its
// rows, starting a new page and the header again when a row would not fit; then
// VerificarQuebraPagina(), ImprimirRodape() and terminar().
class ImpressaoLista
{
public:
    // `origem`: the window, or the list, whose contents the job prints.
    explicit ImpressaoLista(const QWidget *origem = nullptr);

    // Takes the system's printer and starts the document; false, after the printing error
    // message, when there is no printer or it cannot start; false and silent when the user
    // cancelled the PDF file that stands in for a missing printer, or was told that `origem` is
    // still being loaded (Impressora::iniciar).
    bool iniciar();
    // Ends the document; false, after the printing error message, when any step failed.
    bool terminar();

    Impressora &Printer() { return m_printer; }

    QString TituloImpressao;
    QString SubtituloImpressao;
    double NumeroPagina = 0;

    void ImprimirCabecalhoDespesas();
    void ImprimirCabecalhoReceitas();
    // primeiraColuna: the title of the first column of the integrated report's list.
    void ImprimirCabecalhoIntegrado(const QString &primeiraColuna);
    void ImprimirNumeroPagina();
    void ImprimirRodape();
    void VerificarQuebraPagina();

private:
    void cabecalho(const QString &c0, const QString &c14, const QString &c74, const QString &c90);

    Impressora m_printer;
    const QWidget *m_origem;
};

} // namespace saida
