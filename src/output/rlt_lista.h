#pragma once
// The list print layouts: a list printed as it is shown (widths, alignment, font and rows) under a
// title, a filter line and the column titles, with a totals line and two summary lines at the end
// and "Emitido em …" and the page line at each page's foot. Every column the list shows is printed,
// in the list's own order (not an order dragged on screen); a list wider than the page is printed
// landscape, then in a smaller font (down to 7 points), then with its text columns wrapped. Amounts,
// dates, keys and identifiers are never cut: their columns are as wide as their widest cell.
// Three twins share the code and differ in a small table: any list, one contact's financial
// history under its contact block, and the report view's list.
//
// A caller, for each print: creates a layout, sets Grid and Titulo, fills the labels it uses
// (lblfiltro, lblestatus, …), sets Relatorio's page set-up and calls Executar().
#include "output/relatorio.h"

#include <QPointer>

namespace plataforma {
class ListaRelatorio;
}

namespace saida {

enum class VarianteLista { ListView, Historico, Impressao };

class LayoutLista
{
public:
    explicit LayoutLista(VarianteLista modelo);
    virtual ~LayoutLista();
    LayoutLista(const LayoutLista &) = delete;
    LayoutLista &operator=(const LayoutLista &) = delete;

    QString Titulo;
    int GapColunas = 0; // twips between printed columns; 0 is taken as 60
    void Grid(plataforma::ListaRelatorio *lista);
    // Prints the list; does nothing when no list was set, nor (once the user is told) while its rows
    // are still being loaded.
    void Executar();
    // The page set-up of the list windows' prints: A4 portrait, margins of 2 cm at the sides and
    // 1 cm at the top and the bottom, no printer choice.
    void PaginaDeLista();

    RelatorioBandas Relatorio;

    // Plain labels the caller fills. The contact block (lblnome … img) exists only in the
    // history layout, lblsumario2 not in the report view's layout; the others are null there.
    CampoRelatorio *lblfiltro = nullptr;
    CampoRelatorio *lblestatus = nullptr;
    CampoRelatorio *lblsumario1 = nullptr;
    CampoRelatorio *lblsumario2 = nullptr;
    CampoRelatorio *lblnome = nullptr;
    CampoRelatorio *lbltipo = nullptr;
    CampoRelatorio *lblcpf = nullptr;
    CampoRelatorio *lbltel = nullptr;
    CampoRelatorio *lblcel = nullptr;
    CampoRelatorio *lblinsc = nullptr;
    CampoRelatorio *lblnascimento = nullptr;
    CampoRelatorio *img = nullptr;

    // The layout's sections and fields, for tests and the twins.
    SecaoBanda *Cab = nullptr;
    SecaoBanda *Det = nullptr;
    SecaoBanda *ReportSection1 = nullptr;
    SecaoBanda *ReportSection2 = nullptr;
    CampoRelatorio *rpf_Titulo = nullptr;
    CampoRelatorio *rpfCab1 = nullptr;
    CampoRelatorio *rpfRod2 = nullptr;
    CampoRelatorio *lneRod = nullptr;

    // The font size the columns were printed in (after Executar).
    double tamanhoImpresso() const { return m_tamanho; }

private:
    void paginar(int pagina);
    void valorCampo(const QString &campo, QVariant &valor);
    void montarColunas();
    // Fits the columns to the page on the printer's measures: orientation, font size, widths.
    void ajustar(const QPaintDevice &impressora);
    void empilhar(const QPaintDevice &impressora);

    VarianteLista m_modelo;
    QPointer<plataforma::ListaRelatorio> m_lista;
    bool m_listaDefinida = false;
    qint64 m_linha = 1; // 1-based list row being printed
    std::vector<CampoRelatorio *> m_cab; // rpf_Cab(i)
    std::vector<CampoRelatorio *> m_det; // rpf_Det(i)
    std::vector<CampoRelatorio *> m_largos; // labels widened to the title's width
    double m_topoColunas = 0;
    struct Coluna
    {
        int indice; // in the list
        double largura; // on screen, twips
        bool inteira; // a figure: never cut
    };
    std::vector<Coluna> m_colunas; // the printed ones, in m_cab / m_det order
    double m_tamanho = 0;
};

class rlt_ListView : public LayoutLista
{
public:
    rlt_ListView()
        : LayoutLista(VarianteLista::ListView)
    {
    }
};

class rlt_historico : public LayoutLista
{
public:
    rlt_historico()
        : LayoutLista(VarianteLista::Historico)
    {
    }
};

class rlt_impressao : public LayoutLista
{
public:
    rlt_impressao()
        : LayoutLista(VarianteLista::Impressao)
    {
    }
};

} // namespace saida
