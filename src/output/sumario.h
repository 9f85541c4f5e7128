#pragma once
// The summary component: a summary's figures kept as values (counts, exact sums, "count (sum)"
// cells), in captioned blocks or in a table with a totals line, and the one way they are shown,
// written to TXT and HTML and printed. The window builds the Sumario from its grid once; the tab,
// the files and the page are all made from it, never from what a label or a list shows.
#include "core/grade.h"
#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace saida {

// One figure: a count ("3"), an amount ("1.234,56"), a count with its sum ("3 (1.234,56)") or a
// text (a name).
class Figura
{
public:
    static Figura quantidade(qint64 n);
    static Figura valor(const plataforma::SomaDinheiro &soma);
    static Figura celula(const nucleo::Celula &c);
    static Figura texto(const QString &t);

    QString formatar() const;
    // Into a typed row, in the kind of its column (an amount too large for a cell shows empty).
    void escrever(plataforma::LinhasTipadas &linhas, int coluna) const;

private:
    enum class Tipo { Quantidade, Valor, Celula, Texto } m_tipo = Tipo::Texto;
    qint64 m_quantidade = 0;
    plataforma::SomaDinheiro m_soma;
    QString m_texto;
};

// "Total de cadastros: " and its figure.
struct LinhaSumario
{
    QString rotulo;
    Figura figura;
    QString texto() const { return rotulo + figura.formatar(); }
};

struct BlocoSumario
{
    QString legenda;
    std::vector<LinhaSumario> linhas;
};

// A table of figures, one row per line of a grid.
struct TabelaSumario
{
    plataforma::TabelaColunas colunas;
    // Per column, the caption of its line on the printed page; none: the column is not printed.
    std::vector<std::optional<QString>> rotulosImpressos;
    std::vector<std::vector<Figura>> linhas;

    plataforma::LinhasTipadas linhasTipadas() const;
};

struct Sumario
{
    std::vector<BlocoSumario> blocos; // captioned blocks (shown as labels)
    std::optional<TabelaSumario> tabela; // or a table
    QString totais; // the line under the table, made from figures by the window
};

// The frame's label groups from the blocks.
std::vector<GrupoRotulos> gruposDe(const Sumario &s);

// One export of a summary, start to end (file dialog, file, the question to open it); the table
// is written from the summary's own rows. Returns the file written, or empty.
QString ExportarSumario(
    c_relatorios &exportador, Formato formato, QuadroExportacao quadro, const Sumario &s, QWidget *janela = nullptr);
// The file of an export, into memory.
QByteArray MontarSumario(c_relatorios &exportador, Formato formato, QuadroExportacao quadro, const Sumario &s);
// The printed page: the title, then per table row one line per printed column and a rule, the
// totals line; or the blocks spaced as in the text file; the date line and the report identity.
bool ImprimirSumario(const QuadroExportacao &quadro, const Sumario &s);

// What a summary tab is asked for.
enum class SaidaSumario { TXT, HTML, Impressao };

// A summary tab that shows a table and its totals line (the registries' "Resumo"), with its three
// buttons. The window gives the frame of each output.
class AbaSumario : public QWidget
{
    Q_OBJECT
public:
    struct Aparencia
    {
        QString nomeLista; // accessible name of the list
        QString nomeBarra; // accessible name of the progress bar
        bool botoesADireita = true; // buttons right of the progress bar; otherwise under it, at the left
        bool cabecalhoClicavel = true;
        bool rotuloComNome = false; // the totals label keeps its accessible name
    };
    AbaSumario(const plataforma::TabelaColunas &colunas, const Aparencia &a,
        std::function<QuadroExportacao(SaidaSumario)> quadro, QWidget *parent = nullptr);

    plataforma::ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdimprimir = nullptr;
    QProgressBar *barraprogresso = nullptr;

    void mostrar(Sumario s);
    // Nothing shown (and nothing to write) after a failure; the totals line may keep a text.
    void limpar(const QString &totais = {});
    const Sumario &sumario() const { return m_sumario; }
    c_relatorios &exportador() { return m_exportador; }

    void exportar(Formato formato);
    void imprimir();

private:
    Sumario m_sumario;
    plataforma::TabelaColunas m_colunas;
    std::function<QuadroExportacao(SaidaSumario)> m_quadro;
    c_relatorios m_exportador;
};

} // namespace saida
