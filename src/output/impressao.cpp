/*
 * Draws text and pictures on a printer page through a text cursor, CurrentX and CurrentY, measured
 * in 1440ths of an inch, and builds list reports on top of it. Impressora wraps a QPrinter and a
 * QPainter: iniciar must succeed before anything is drawn, the printing methods move the cursor,
 * and EndDoc closes the job and tells whether it held. Failures and cancellations are kept as
 * flags rather than shown. ImpressaoLista owns an Impressora, adds headings, page numbers and a
 * footer, and turns those flags into the error message, staying silent after a cancellation.
 */
#include "output/impressao.h"

#include "output/exportacao.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

using namespace plataforma;

namespace saida {

const QString MensagemErroImpressao = QStringLiteral(
    "Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao computador");

void ErroImpressao()
{
    dlg::MsgBox(MensagemErroImpressao, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
}

// A specific installed family is returned as asked. An empty name, Arial, MS Sans Serif or a
// family not installed falls through to the substitutes, with Arial itself tried first only when
// it was the name asked for. The system's general font ends the search, so the result depends on
// the machine.
QString familiaFonte(const QString &nome)
{
    const QString baixo = nome.trimmed().toLower();
    const bool generica
        = baixo.isEmpty() || baixo == QStringLiteral("arial") || baixo == QStringLiteral("ms sans serif");
    if (!generica && QFontDatabase::hasFamily(nome))
        return nome;
    if (baixo == QStringLiteral("arial") && QFontDatabase::families().contains(QStringLiteral("Arial")))
        return QStringLiteral("Arial");
    static const QString sans[] = { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("FreeSans") };
    const QStringList instaladas = QFontDatabase::families();
    for (const QString &f : sans)
        if (instaladas.contains(f))
            return f;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// ---- Impressora --------------------------------------------------------------------------------

Impressora::Impressora(std::unique_ptr<QPrinter> impressora)
    : m_impressora(std::move(impressora))
{
    FontName(QStringLiteral("Arial"));
    m_fonte.setPointSizeF(10);
}

Impressora::~Impressora()
{
    if (m_pintor.isActive())
        m_pintor.end();
}

// A window still loading or a PDF left unnamed counts as cancelled, and only a missing printer or
// a painter that does not begin counts as failed; ImpressaoLista relies on that difference to
// decide whether to show the error. The PDF name has to be settled before the painter begins,
// since that starts the job.
bool Impressora::iniciar(const QWidget *origem)
{
    if (aindaCarregando(origem)) {
        m_cancelada = m_emCarga = true;
        return false;
    }
    if (m_impressora && !sistema::nomearArquivoPdf(*m_impressora)) {
        m_cancelada = true;
        return false;
    }
    if (!m_impressora || !m_pintor.begin(m_impressora.get())) {
        m_falhou = true;
        return false;
    }
    CurrentX = CurrentY = 0;
    // Fonts chosen before this point were only stored in m_fonte, because the painter was not
    // active yet.
    aplicarFonte();
    return true;
}

// Device pixels per cursor unit: at 600 dpi it is 600 / 1440, about 0.417, so 1440 units cover 600
// pixels, one inch. Measures divide by it and drawing multiplies by it.
double Impressora::escala() const
{
    return m_impressora ? m_impressora->resolution() / 1440.0 : 1.0;
}

// The name asked for is kept apart from the family really used, which may be a substitute.
void Impressora::FontName(const QString &nome)
{
    m_nomeFonte = nome;
    m_fonte.setFamily(familiaFonte(nome));
    m_fonte.setStyleHint(QFont::SansSerif);
    aplicarFonte();
}

void Impressora::FontSize(double pontos)
{
    if (pontos > 0)
        m_fonte.setPointSizeF(pontos);
    aplicarFonte();
}

void Impressora::FontBold(bool sim)
{
    m_fonte.setBold(sim);
    aplicarFonte();
}

void Impressora::aplicarFonte()
{
    if (m_pintor.isActive())
        m_pintor.setFont(m_fonte);
}

double Impressora::TextWidth(const QString &texto) const
{
    if (!m_impressora)
        return 0;
    // Measured against the printer rather than the screen, so that line breaks agree with what is
    // drawn at its resolution.
    return QFontMetricsF(m_fonte, m_impressora.get()).horizontalAdvance(texto) / escala();
}

double Impressora::TextHeight() const
{
    if (!m_impressora)
        return 0;
    return QFontMetricsF(m_fonte, m_impressora.get()).lineSpacing() / escala();
}

double Impressora::larguraMediaLetra() const
{
    if (!m_impressora)
        return 0;
    return QFontMetricsF(m_fonte, m_impressora.get()).averageCharWidth() / escala();
}

double Impressora::ScaleWidth() const
{
    if (!m_impressora)
        return 0;
    // The printable area, margins left out, so cursor position 0 is the left edge of that area.
    return m_impressora->pageLayout().paintRectPixels(m_impressora->resolution()).width() / escala();
}

double Impressora::ScaleHeight() const
{
    if (!m_impressora)
        return 0;
    return m_impressora->pageLayout().paintRectPixels(m_impressora->resolution()).height() / escala();
}

namespace {

// A rule drawn with one letter repeated ("____", "----"): drawing, not text to keep.
bool regra(const QString &t)
{
    return t.size() > 1 && !t[0].isLetterOrNumber() && t.count(t[0]) == t.size();
}

} // namespace

void Impressora::Print(const QString &texto, bool fimDeLinha)
{
    // Only text that ends its line is wrapped. PrintQuebrado calls back with fimDeLinha false, so
    // the two cannot call each other endlessly. The half unit absorbs rounding in the measures.
    if (fimDeLinha && !texto.isEmpty() && !regra(texto) && m_impressora
        && CurrentX + TextWidth(texto) > ScaleWidth() + 0.5) {
        PrintQuebrado(texto);
        return;
    }
    // At the top of a page the text is printed even if it is too tall, otherwise it would ask for
    // new pages without ever being drawn.
    if (QuebraAutomatica && CurrentY > 0 && CurrentY + TextHeight() > ScaleHeight()) {
        // NewPage clears the cursor, so the column is put back for the text about to be drawn.
        const double x = CurrentX;
        if (!NewPage())
            return;
        CurrentX = x;
    }
    if (!texto.isEmpty() && m_pintor.isActive()) {
        const QFontMetricsF m(m_fonte, m_impressora.get());
        const double e = escala();
        // drawText places the baseline, so the ascent is added to make CurrentY the top of the
        // line.
        m_pintor.drawText(QPointF(CurrentX * e, CurrentY * e + m.ascent()), texto);
    }
    if (fimDeLinha) {
        CurrentX = 0;
        CurrentY += TextHeight();
    } else {
        CurrentX += TextWidth(texto);
    }
}

// Joined words must fit `largura`, while a word alone on its line may reach `limite`. With 900 and
// 1000, two words measuring 950 together are split, a single word of 950 stays whole, and one of
// 1200 is cut at 900. Empty text gives one empty line, so the result is never empty.
QStringList Impressora::quebrar(const QString &texto, double largura, double limite) const
{
    limite = std::max(limite, largura);
    QStringList linhas;
    QString linha;
    auto fechar = [&] {
        linhas << linha;
        linha.clear();
    };
    for (const QString &palavra : texto.split(QLatin1Char(' '))) {
        const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
        if (regra(palavra) && !linha.isEmpty()) {
            // A rule after a caption is drawing: it ends where the line does.
            QString r = junta;
            // The blank and one letter of the rule are kept even when they do not fit.
            while (r.size() > linha.size() + 2 && TextWidth(r) > limite)
                r.chop(1);
            linha = r;
            continue;
        }
        if (TextWidth(junta) <= largura) {
            linha = junta;
            continue;
        }
        if (!linha.isEmpty())
            fechar();
        // A word longer than a whole line is broken where the line ends; one that fits before the
        // limit (a date, an amount) stays whole.
        QString resto = palavra;
        if (TextWidth(resto) <= limite) {
            linha = resto;
            continue;
        }
        while (resto.size() > 1 && TextWidth(resto) > largura) {
            // At least one character is taken on each pass, so the loop ends even where a single
            // letter is wider than the line.
            qsizetype n = 1;
            while (n < resto.size() && TextWidth(resto.left(n + 1)) <= largura)
                ++n;
            linha = resto.left(n);
            fechar();
            resto = resto.mid(n);
        }
        linha = resto;
    }
    linhas << linha;
    return linhas;
}

void Impressora::PrintQuebrado(const QString &texto)
{
    const double x = CurrentX;
    // Past the right edge the room would be negative; one average letter is the least width used.
    const double largura = std::max(ScaleWidth() - x, larguraMediaLetra());
    const QStringList linhas = quebrar(texto, largura, largura);
    for (const QString &l : linhas) {
        CurrentX = x;
        Print(l, false);
        CurrentX = 0;
        // Added to the position Print left behind, so a page break inside it carries on from the
        // top of the new page.
        CurrentY += TextHeight();
    }
}

// Columns count from 1 and are as wide as the current font's average letter: with letters of 100
// units, column 14 starts at 1300. The same column therefore moves when the font changes.
double Impressora::xDaColuna(int coluna) const
{
    return std::max(coluna - 1, 0) * larguraMediaLetra();
}

std::vector<QStringList> Impressora::linhasDasColunas(const std::vector<Celula> &celulas) const
{
    std::vector<QStringList> r;
    for (size_t i = 0; i < celulas.size(); ++i) {
        const double x = xDaColuna(celulas[i].coluna);
        // A blank's width apart from the next cell; a single word may take that blank.
        const double fim = i + 1 < celulas.size() ? xDaColuna(celulas[i + 1].coluna) : ScaleWidth();
        // For cells at columns 14 and 74 with letters of 100 and a blank of 50, the room is 6000:
        // lines wrap at 5950 and a lone word may use all 6000.
        const double largura
            = std::max(fim - x - (i + 1 < celulas.size() ? TextWidth(QStringLiteral(" ")) : 0), larguraMediaLetra());
        r.push_back(quebrar(celulas[i].texto, largura, fim - x));
    }
    return r;
}

// Uses the same breaking as PrintColunas, so with the same font it tells beforehand how much room
// the row needs. No cells still count as one line.
double Impressora::AlturaColunas(const std::vector<Celula> &celulas) const
{
    qsizetype n = 1;
    for (const QStringList &l : linhasDasColunas(celulas))
        n = std::max(n, l.size());
    return double(n) * TextHeight();
}

void Impressora::PrintColunas(const std::vector<Celula> &celulas)
{
    const std::vector<QStringList> linhas = linhasDasColunas(celulas);
    qsizetype n = 1;
    for (const QStringList &l : linhas)
        n = std::max(n, l.size());
    // Every cell is placed from this one top, so the row should fit on the current page before it
    // starts; the cursor ends below the tallest cell.
    const double topo = CurrentY;
    for (size_t i = 0; i < celulas.size(); ++i) {
        for (qsizetype j = 0; j < linhas[i].size(); ++j) {
            CurrentX = xDaColuna(celulas[i].coluna);
            CurrentY = topo + double(j) * TextHeight();
            Print(linhas[i][j], false);
        }
    }
    CurrentX = 0;
    CurrentY = topo + double(n) * TextHeight();
}

void Impressora::Regua(const QString &letra)
{
    const double w = TextWidth(letra);
    // A letter without width would keep the loop below from ending.
    if (w <= 0)
        return;
    const double limite = ScaleWidth();
    qsizetype n = 0;
    double x = CurrentX;
    while (x + w <= limite) {
        x += w;
        ++n;
    }
    // The line is not ended: CurrentX stays at the rule's right end, and a following Tab to the
    // left drops to the next line.
    if (n > 0)
        Print(letra.repeated(n), false);
}

void Impressora::Tab(int coluna)
{
    const double x = std::max(coluna - 1, 0) * larguraMediaLetra();
    // A column already passed is reached on the next line: from 2000, a tab to 1300 moves down,
    // while one to 2500 stays on the same line.
    if (x < CurrentX)
        CurrentY += TextHeight();
    CurrentX = x;
}

bool Impressora::NewPage()
{
    CurrentX = CurrentY = 0;
    if (!m_pintor.isActive() || !m_impressora->newPage()) {
        // The flag is not cleared later, so EndDoc reports the failure even if the caller ignores
        // this result.
        m_falhou = true;
        return false;
    }
    return true;
}

// The callback receives its rectangle in device pixels, and its painter changes are undone
// afterwards. The text cursor does not move.
bool Impressora::PaintPicture(
    const std::function<void(QPainter &, const QRectF &)> &pintar, double x, double y, double largura, double altura)
{
    if (!m_pintor.isActive()) {
        m_falhou = true;
        return false;
    }
    const double e = escala();
    m_pintor.save();
    pintar(m_pintor, QRectF(x * e, y * e, largura * e, altura * e));
    m_pintor.restore();
    aplicarFonte();
    return true;
}

bool Impressora::EndDoc()
{
    if (!m_pintor.isActive() || !m_pintor.end())
        m_falhou = true;
    return !m_falhou;
}

// ---- ImpressaoLista ----------------------------------------------------------------------------

namespace {
std::function<QString()> g_tituloPrincipal;
}

void definirTituloJanelaPrincipal(std::function<QString()> leitor)
{
    g_tituloPrincipal = std::move(leitor);
}

ImpressaoLista::ImpressaoLista(const QWidget *origem)
    : m_printer(sistema::novaImpressora())
    , m_origem(origem)
{
}

bool ImpressaoLista::iniciar()
{
    if (!m_printer.iniciar(m_origem)) {
        if (!m_printer.cancelada())
            ErroImpressao();
        return false;
    }
    return true;
}

// EndDoc also fails when the job never began, hence the check for a cancellation before showing
// the error.
bool ImpressaoLista::terminar()
{
    if (!m_printer.EndDoc()) {
        if (!m_printer.cancelada())
            ErroImpressao();
        return false;
    }
    return true;
}

void ImpressaoLista::ImprimirCabecalhoDespesas()
{
    cabecalho(
        QStringLiteral("DATA"), QStringLiteral("CENTRO CUSTO"), QStringLiteral("DOC."), QStringLiteral("FORNECEDOR"));
}

void ImpressaoLista::ImprimirCabecalhoReceitas()
{
    cabecalho(
        QStringLiteral("DATA"), QStringLiteral("CENTRO DE LUCRO"), QStringLiteral("DOC."), QStringLiteral("CLIENTE"));
}

void ImpressaoLista::ImprimirCabecalhoIntegrado(const QString &primeiraColuna)
{
    cabecalho(primeiraColuna.toUpper(), QStringLiteral("CENTRO DE CUSTO/LUCRO"), QStringLiteral("DOC."),
        QStringLiteral("FORNECEDOR/CLIENTE"));
}

void ImpressaoLista::cabecalho(const QString &c0, const QString &c14, const QString &c74, const QString &c90)
{
    Impressora &p = m_printer;
    NumeroPagina += 1;
    // The heading starts at a fixed height whatever the cursor was, so it belongs on a fresh page.
    // It leaves the font at size 9, not bold, for the rows that follow.
    p.CurrentY = 20;
    p.FontBold(true);
    ImprimirNumeroPagina();
    p.FontSize(14);
    p.Tab(20);
    p.PrintQuebrado(TituloImpressao);
    p.FontBold(false);
    p.FontSize(13);
    p.Tab(10);
    p.PrintQuebrado(SubtituloImpressao);
    p.FontSize(9);
    p.CurrentX = 0;
    p.Regua(QStringLiteral("_"));
    // The rule left the cursor at the right, so this tab moves down to the line of captions.
    p.Tab(0);
    p.Print(c0, false);
    p.Tab(14);
    p.Print(c14, false);
    p.Tab(74);
    p.Print(c74, false);
    p.Tab(90);
    p.Print(c90);
    p.CurrentX = 0;
    p.Regua(QStringLiteral("-"));
    p.Print();
}

void ImpressaoLista::ImprimirNumeroPagina()
{
    Impressora &p = m_printer;
    const int guardada = int(std::lround(p.CurrentY));
    // The page number goes 400 units, a little over a quarter inch, above the bottom; the height
    // is then restored so that the heading continues at the top.
    p.CurrentY = p.ScaleHeight() - 400;
    const QString titulo = g_tituloPrincipal ? g_tituloPrincipal() : QStringLiteral("Quillon");
    p.Tab(0);
    p.Print((titulo + QStringLiteral("     -    Página: ")).toUpper() + QString::number(qint64(NumeroPagina)));
    p.CurrentY = guardada;
}

void ImpressaoLista::ImprimirRodape()
{
    Impressora &p = m_printer;
    const IdentidadeRelatorio id = LerIdentidade();
    const QString linhas[] = { linhaGerado(), QString(), id.slogan, id.site };
    for (const QString &l : linhas) {
        p.Tab(0);
        p.Print(l);
    }
}

void ImpressaoLista::VerificarQuebraPagina()
{
    Impressora &p = m_printer;
    // Keeps the last 2500 units, about 1.7 inches, free: on a page 15000 high, a new one starts
    // from 12500. The heading and page count are left to the caller, through the ImprimirCabecalho
    // methods.
    if (p.CurrentY >= p.ScaleHeight() - 2500)
        p.NewPage();
}

} // namespace saida
