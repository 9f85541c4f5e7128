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
#include <iterator>
#include <optional>
#include <type_traits>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace saida {

// One figure: a count ("3"), an amount ("1.234,56"), a count with its sum ("3 (1.234,56)") or a
// text (a name). An amount made from a cell says what its sum leaves out: "1.234,56 - 1 valor
// ilegível".
class Figura
{
public:
    static Figura quantidade(qint64 n);
    static Figura valor(const plataforma::SomaDinheiro &soma);
    // The cell's sum and, written out (not in a list's money cell), the note of its unreadable amounts.
    static Figura soma(const nucleo::Celula &c);
    static Figura celula(const nucleo::Celula &c);
    static Figura texto(const QString &t);

    QString formatar() const;
    // Into a typed row, in the kind of its column (an amount too large for a cell shows empty).
    void escrever(plataforma::LinhasTipadas &linhas, int coluna) const;

private:
    enum class Tipo { Quantidade, Valor, Celula, Texto } m_tipo = Tipo::Texto;
    qint64 m_quantidade = 0;
    qint64 m_ilegiveis = 0;
    plataforma::SomaDinheiro m_soma;
    QString m_texto;
};

// The figure of a value a row gives: a count (an integer), an amount (a SomaDinheiro), a cell (a
// Celula), a text, or a Figura as it stands.
template <class V> Figura figuraDe(const V &v)
{
    if constexpr (std::is_same_v<V, Figura>)
        return v;
    else if constexpr (std::is_same_v<V, nucleo::Celula>)
        return Figura::celula(v);
    else if constexpr (std::is_same_v<V, plataforma::SomaDinheiro>)
        return Figura::valor(v);
    else if constexpr (std::is_integral_v<V>)
        return Figura::quantidade(qint64(v));
    else {
        static_assert(std::is_convertible_v<const V &, QString>, "a figure is a count, an amount, a cell or a text");
        return Figura::texto(QString(v));
    }
}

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

// A column of a summary table: its place in the list and the caption of its line on the printed
// page (none: the column is not printed).
struct ColunaSumario
{
    plataforma::TipoColuna tipo = plataforma::TipoColuna::Texto;
    QString titulo;
    double larguraTwips = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    std::optional<QString> rotuloImpresso;
    bool figuras = false; // counts, amounts or cells: shown whole, never cut
};

// A table of figures, one row per line of a grid, each row's figures in the order of the columns.
// Made by a SumarioDe, which writes each row from the columns' own getters.
struct TabelaSumario
{
    std::vector<ColunaSumario> colunas;
    std::vector<std::vector<Figura>> linhas;

    plataforma::TabelaColunas tabelaColunas() const;
    plataforma::LinhasTipadas linhasTipadas() const;
};

// A summary bound to a row type (a grid line, a store's row), as ColunasDe binds a list: each
// column's title, width, kind, getter and printed caption are declared once, and the table, its
// list, its files and its page all come from that declaration.
//   const auto resumo = SumarioDe<nucleo::LinhaGrade>()
//       .numero("ID", 600)
//       .texto("Centro de custo", 4400, [](const nucleo::LinhaGrade &l) { return l.chaves[0].texto; }, "Centro: ")
//       .texto("Total", 2300, &nucleo::LinhaGrade::total, "Total: ");
//   aba->lstplanos->definirColunas(resumo.tabelaColunas());
//   s.tabela = resumo.tabela(grade.linhas);
// A getter gives what figuraDe takes; a money column takes an amount, a key column a count. A
// summary shown as captioned blocks (one block per row) declares its lines with `linha`.
template <class Linha> class SumarioDe
{
public:
    template <class G>
    SumarioDe &texto(const QString &titulo, double twips, G g, std::optional<QString> impresso = std::nullopt,
        Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<plataforma::TipoColuna::Texto>(titulo, twips, std::move(g), std::move(impresso), a);
    }
    template <class G>
    SumarioDe &repetido(const QString &titulo, double twips, G g, std::optional<QString> impresso = std::nullopt,
        Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<plataforma::TipoColuna::Repetido>(titulo, twips, std::move(g), std::move(impresso), a);
    }
    template <class G>
    SumarioDe &chave(const QString &titulo, double twips, G g, std::optional<QString> impresso = std::nullopt,
        Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<plataforma::TipoColuna::Chave>(titulo, twips, std::move(g), std::move(impresso), a);
    }
    template <class G>
    SumarioDe &dinheiro(const QString &titulo, double twips, G g, std::optional<QString> impresso = std::nullopt,
        Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<plataforma::TipoColuna::Dinheiro>(titulo, twips, std::move(g), std::move(impresso), a);
    }
    // The row's place in the table, from 1, as a key column.
    SumarioDe &numero(const QString &titulo, double twips, std::optional<QString> impresso = std::nullopt,
        Qt::Alignment a = Qt::AlignLeft)
    {
        m_colunas.push_back({ { plataforma::TipoColuna::Chave, titulo, twips, a, std::move(impresso) }, true,
            [](const Linha &, qint64 n) { return Figura::quantidade(n); } });
        return *this;
    }
    // A line of the blocks ("Total de cadastros: " and its figure), in no list.
    template <class G> SumarioDe &linha(const QString &rotulo, G g)
    {
        m_colunas.push_back({ { plataforma::TipoColuna::Texto, QString(), 0, Qt::AlignLeft, rotulo }, false,
            [g = std::move(g)](const Linha &r, qint64) { return figuraDe(std::invoke(g, r)); } });
        return *this;
    }

    // The list's columns (the lines of blocks are in none).
    plataforma::TabelaColunas tabelaColunas() const { return tabelaVazia().tabelaColunas(); }

    // One row per row given, in their order; `passo` is told each row's place as it is written.
    template <class Linhas> TabelaSumario tabela(const Linhas &rs, const std::function<void(qint64)> &passo = {}) const
    {
        TabelaSumario t = tabelaVazia();
        t.linhas.reserve(size_t(std::size(rs)));
        qint64 n = 0;
        for (const Linha &r : rs) {
            ++n;
            if (passo)
                passo(n);
            std::vector<Figura> figuras;
            figuras.reserve(t.colunas.size());
            for (const Coluna &c : m_colunas)
                if (c.listada)
                    figuras.push_back(c.figura(r, n));
            t.linhas.push_back(std::move(figuras));
        }
        return t;
    }

    // A block of the row: a line per printed column, captioned.
    BlocoSumario bloco(const QString &legenda, const Linha &r) const
    {
        BlocoSumario b { legenda, {} };
        for (const Coluna &c : m_colunas)
            if (c.forma.rotuloImpresso)
                b.linhas.push_back({ *c.forma.rotuloImpresso, c.figura(r, 1) });
        return b;
    }
    // The same block with no figures: the legend over as many empty lines.
    BlocoSumario blocoVazio(const QString &legenda) const
    {
        BlocoSumario b { legenda, {} };
        for (const Coluna &c : m_colunas)
            if (c.forma.rotuloImpresso)
                b.linhas.push_back({ QString(), Figura::texto(QString()) });
        return b;
    }

private:
    struct Coluna
    {
        ColunaSumario forma;
        bool listada = true;
        std::function<Figura(const Linha &, qint64)> figura; // the row and its place
    };

    template <plataforma::TipoColuna T, class G>
    SumarioDe &coluna(const QString &titulo, double twips, G g, std::optional<QString> impresso, Qt::Alignment a)
    {
        using V = std::remove_cvref_t<std::invoke_result_t<const G &, const Linha &>>;
        if constexpr (T == plataforma::TipoColuna::Dinheiro)
            static_assert(std::is_same_v<V, plataforma::SomaDinheiro>, "a money column takes an amount");
        else if constexpr (T == plataforma::TipoColuna::Chave)
            static_assert(std::is_integral_v<V>, "a key column takes a count");
        constexpr bool figuras
            = std::is_same_v<V, nucleo::Celula> || std::is_same_v<V, plataforma::SomaDinheiro> || std::is_integral_v<V>;
        m_colunas.push_back({ { T, titulo, twips, a, std::move(impresso), figuras }, true,
            [g = std::move(g)](const Linha &r, qint64) { return figuraDe(std::invoke(g, r)); } });
        return *this;
    }

    TabelaSumario tabelaVazia() const
    {
        TabelaSumario t;
        for (const Coluna &c : m_colunas)
            if (c.listada)
                t.colunas.push_back(c.forma);
        return t;
    }

    std::vector<Coluna> m_colunas;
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
// `janela`: the window printed (nothing printed while it is being loaded: ImprimirLinhas).
bool ImprimirSumario(const QuadroExportacao &quadro, const Sumario &s, const QWidget *janela = nullptr);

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
