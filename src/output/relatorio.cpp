/*
 * Lays a banded report out into pages of drawing items and then paints them. Executar checks the
 * report, sets up the printer and calls compor, which asks the callbacks for each record's values
 * and fills m_paginas with positions in twips; desenhar then turns these into device units for the
 * preview or the printer. Composing everything first makes the page total known before the first
 * page is painted. One flag shared by all reports refuses a second run while one is going on, and
 * error codes go to the caller's handler or, without one, to a message box.
 */
#include "output/relatorio.h"

#include "output/impressao.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

using namespace plataforma;

namespace saida {

// ---- the error box ------------------------------------------------------------------------------

namespace {

QString textoPlataforma(qint32 codigo)
{
    switch (codigo) {
    case ErroDeImpressora:
        return QStringLiteral("Erro de impressora");
    case 5:
        return QStringLiteral("Chamada de procedimento ou argumento inválido");
    case 7:
        return QStringLiteral("Memória insuficiente");
    default:
        return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    }
}

} // namespace

// Codes from zero up give a critical message with the number, a general text and `pendente` when
// there is one. Negative codes are read as offsets from BaseErrosObjeto and ignore `pendente`; one
// outside the known range gives an empty text.
MensagemRelatorio mensagemErroRelatorio(qint32 codigo, const QString &pendente)
{
    if (codigo >= 0) {
        QString t = QStringLiteral("Erro não previsto:") + QString::number(codigo) + QStringLiteral("\r\n")
            + textoPlataforma(codigo);
        if (!pendente.isEmpty())
            t += QStringLiteral("\r\n") + pendente;
        return { t, dlg::Icone::Critico };
    }
    // The order must follow the error constants from SemImpressora to RelatorioEmAndamento, since
    // the text is found by subtracting the first constant from the offset.
    static const char *const conhecidos[] = {
        "É necessário existir uma impressora instalada no sistema",
        "Não há registros a imprimir",
        "Não foi definida a seção de detalhe do relatório",
        "A configuração das seções de grupos está incorreta",
        "Foi definido um cursor do tipo Forward-Only para o recordset do relatório.",
        "A página configurada para o relatório não possuí espaço suficiente para a impressão",
        "Já existe um relatório em andamento",
    };
    // Widened to 64 bits first, so that the subtraction cannot overflow for a code far from the
    // base.
    const qint64 n = qint64(codigo) - BaseErrosObjeto;
    if (n >= SemImpressora && n <= RelatorioEmAndamento)
        return { QString::fromUtf8(conhecidos[n - SemImpressora]), dlg::Icone::Informacao };
    return { QString(), dlg::Icone::Informacao };
}

void CaixaErroRelatorio(qint32 codigo, const QString &pendente)
{
    const MensagemRelatorio m = mensagemErroRelatorio(codigo, pendente);
    dlg::MsgBox(m.texto, m.icone, dlg::Botoes::Ok, QStringLiteral("Impressão"));
}

// ---- formats ------------------------------------------------------------------------------------

QString formatarValor(const QVariant &valor, const QString &formato)
{
    // A missing value prints as nothing, not as zero.
    if (valor.isNull() || !valor.isValid())
        return {};
    const QString texto = valor.toString();
    if (formato.isEmpty())
        return texto;
    // A comma or point anywhere in the format sends the value to fmt::valor, and the mask is not
    // read any further, so its number of places has no effect. Text that cannot be read as a
    // number comes back unchanged.
    if (formato.contains(u',') || formato.contains(u'.')) {
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Int
            || valor.typeId() == QMetaType::LongLong)
            return fmt::valor(valor.toDouble());
        const auto d = fmt::lerNumero(texto);
        return d ? fmt::valor(*d) : texto;
    }
    // A digit mask: the digits fill the "#" places from the right; the places left over at the
    // front, and what stands before them, stay out. Extra digits go in front.
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return texto;
    // With "#####-###", "12345678" gives "12345-678", "45678" gives "45-678" and "123" gives just
    // "123", the hyphen being dropped once the digits run out. With "00000-000", "123" gives
    // "00000-123", because a "0" place still to come keeps the separators.
    const qsizetype lugares = formato.count(u'#') + formato.count(u'0');
    QString r;
    qsizetype d = digitos.size() - 1;
    for (qsizetype i = formato.size() - 1; i >= 0; --i) {
        const QChar f = formato[i];
        if (f == u'#' || f == u'0') {
            if (d >= 0)
                r.prepend(digitos[d--]);
            else if (f == u'0')
                r.prepend(u'0');
            else
                break;
        } else {
            if (d < 0 && !formato.left(i).contains(u'0'))
                break;
            r.prepend(f);
        }
    }
    // "123456789" in "#####-###" has one digit too many and gives "123456-789". A mask without
    // places returns its own text, with no digits added.
    if (d >= 0 && lugares > 0)
        r.prepend(digitos.left(d + 1));
    return r;
}

// ---- fields and sections ------------------------------------------------------------------------

QFont CampoRelatorio::fonteQt() const
{
    // Looking a family up in the font database costs more than drawing the text: once per name.
    static QHash<QString, QString> familias;
    auto it = familias.constFind(fonte);
    if (it == familias.constEnd())
        it = familias.insert(fonte, familiaFonte(fonte));
    QFont f(*it);
    f.setStyleHint(QFont::SansSerif);
    // QFont does not accept a point size of zero or less, so such a size falls back to 8.25.
    f.setPointSizeF(tamanho > 0 ? tamanho : 8.25);
    // A weight above zero overrides `negrito`: 700 is bold even when `negrito` is false. The clamp
    // keeps it within the range QFont takes.
    if (peso > 0)
        f.setWeight(QFont::Weight(std::clamp(peso, 1, 1000)));
    else
        f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    f.setStrikeOut(riscado);
    return f;
}

// Returns the stored field, not the argument, so changes made through the reference are the ones
// compor reads.
CampoRelatorio &SecaoBanda::adicionar(CampoRelatorio c)
{
    campos.push_back(std::move(c));
    return campos.back();
}

CampoRelatorio *SecaoBanda::campo(const QString &nome)
{
    for (CampoRelatorio &c : campos)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// ---- the report ---------------------------------------------------------------------------------

namespace {

// One thing drawn on a page, in twips from the top left of the space inside the margins.
struct Traco
{
    TipoCampo tipo = TipoCampo::Campo;
    QRectF caixa;
    QLineF linha;
    QString texto;
    bool totalPaginas = false; // the text still holds "[Paginas]"
    QFont fonte;
    int alinhamento = 0;
    QColor cor, fundo, corBorda;
    int borda = 0;
    int larguraBorda = 1;
    double recuo = 0;
    bool quebrar = false;
    bool inteiro = false;
    QImage imagem;
};

bool g_emAndamento = false;

} // namespace

struct RelatorioBandas::Pagina
{
    std::vector<Traco> tracos;
};

// Constructor and destructor are defined here, where Pagina is a complete type, because destroying
// the pages needs its full definition.
RelatorioBandas::RelatorioBandas() = default;
RelatorioBandas::~RelatorioBandas() = default;

// Each section is allocated on its own, so the returned reference stays good when more sections
// are added.
SecaoBanda &RelatorioBandas::adicionarSecao(TipoSecao tipo, const QString &nome, double largura, double altura)
{
    auto s = std::make_unique<SecaoBanda>();
    s->tipo = tipo;
    s->nome = nome;
    s->largura = largura;
    s->altura = altura;
    m_secoes.push_back(std::move(s));
    return *m_secoes.back();
}

// The first section of the kind wins. compor finds its sections through here, so a second one of
// the same kind is not printed.
SecaoBanda *RelatorioBandas::secao(TipoSecao tipo)
{
    for (auto &s : m_secoes)
        if (s->tipo == tipo)
            return s.get();
    return nullptr;
}

// Twips per unit of a section's width and height: with `escala` 1 they are millimetres, so a
// height of 10 is about 567 twips, otherwise they are twips already. The fields' own positions and
// sizes are not scaled by this; compor uses them as twips.
double RelatorioBandas::unidadeSecao() const
{
    return escala == 1 ? 1440.0 / 25.4 : 1.0;
}

// Margins have their own unit: millimetres with `escala` 1, otherwise centimetres, about 567 twips
// each.
double RelatorioBandas::unidadeMargem() const
{
    return escala == 1 ? 1440.0 / 25.4 : 1440.0 / 2.54;
}

namespace {

// Paper 1 is Letter and any other value A4; orientation 2 is landscape. Letter gives 12240 by
// 15840 twips, swapped in landscape. Executar makes the same choices for the printer, and the two
// must agree or the layout will not match the sheet.
QSizeF papelTwips(int papel, int orientacao)
{
    const QPageSize p(papel == 1 ? QPageSize::Letter : QPageSize::A4);
    QSizeF s = p.size(QPageSize::Inch) * 1440.0;
    if (orientacao == 2)
        s.transpose();
    return s;
}

} // namespace

double RelatorioBandas::LarguraPagina() const
{
    return papelTwips(TamanhoPapel, orientacao).width();
}

// Letter upright with 1 cm margins on both sides leaves 12240 - 2 × 566.9, about 11106 twips.
// Large margins can bring this to zero or below, which compor refuses.
double RelatorioBandas::LarguraUtil() const
{
    return LarguraPagina() - (MargemEsquerda + MargemDireita) * unidadeMargem();
}

double RelatorioBandas::AlturaUtil() const
{
    return papelTwips(TamanhoPapel, orientacao).height() - (MargemSuperior + MargemInferior) * unidadeMargem();
}

// Counts the pages composed so far, so a callback that reads it during compor sees it grow.
int RelatorioBandas::Paginas() const
{
    return int(m_paginas.size());
}

void RelatorioBandas::erro(qint32 codigo)
{
    if (aoErro)
        aoErro(codigo);
    else
        CaixaErroRelatorio(codigo);
}

// Returns false both on an error, which goes through erro, and when the printer or PDF file step
// returns false, which is silent.
bool RelatorioBandas::Executar()
{
    // Tested before the guard below exists, so that a refused call does not clear the flag of the
    // report that is running.
    if (g_emAndamento) {
        erro(BaseErrosObjeto + RelatorioEmAndamento);
        return false;
    }
    if (!secao(TipoSecao::Detalhe)) {
        erro(BaseErrosObjeto + SemDetalhe);
        return false;
    }
    if (NumeroRegistros <= 0) {
        erro(BaseErrosObjeto + SemRegistros);
        return false;
    }
    std::unique_ptr<QPrinter> impressora = sistema::novaImpressora();
    if (!impressora) {
        erro(BaseErrosObjeto + SemImpressora);
        return false;
    }
    g_emAndamento = true;
    // Clears the flag on every way out from here on, including an exception thrown by a callback.
    struct Fim
    {
        ~Fim() { g_emAndamento = false; }
    } fim;

    // Runs before the page set-up, so the paper, orientation and margins set below win over what
    // the callback chose, while its other settings hold for the measuring and drawing.
    if (aoPreparar)
        aoPreparar(*impressora);
    // With the full page and zero margins the origin is the corner of the sheet. compor adds the
    // report's margins itself; printer margins would shift everything a second time.
    impressora->setFullPage(true);
    impressora->setPageSize(QPageSize(TamanhoPapel == 1 ? QPageSize::Letter : QPageSize::A4));
    impressora->setPageOrientation(orientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    impressora->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!titulo.isEmpty())
        impressora->setDocName(titulo);

    if (!compor(*impressora))
        return false;

    bool ok = true;
    if (Visualizar) {
        // desenhar stands first in the test so that the pages are painted even after an earlier
        // failure, while `ok` still remembers that failure.
        sistema::visualizarImpressao(*impressora, [&](QPrinter *p) { ok = desenhar(p) && ok; });
    } else {
        if (SelecionarImpressora ? !sistema::escolherImpressora(*impressora) : !sistema::nomearArquivoPdf(*impressora))
            return false;
        ok = desenhar(impressora.get());
    }
    if (!ok)
        erro(ErroDeImpressora);
    return ok;
}

namespace {

// A wrapped text laid out in `largura` device units, line under line `alturaLinha` apart: broken at
// word boundaries, and inside a word longer than a line. Returns the number of lines.
int disporLinhas(QTextLayout &l, double largura, double alturaLinha, int alinhamento)
{
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.setTextOption(o);
    l.beginLayout();
    int n = 0;
    // Each line needs its width before the next one is created, because the next starts at the
    // character where this one ended.
    for (QTextLine linha = l.createLine(); linha.isValid(); linha = l.createLine()) {
        linha.setLineWidth(largura);
        const double sobra = std::max(largura - linha.naturalTextWidth(), 0.0);
        linha.setPosition(QPointF(alinhamento == 1 ? sobra : alinhamento == 2 ? sobra / 2 : 0, n * alturaLinha));
        ++n;
    }
    l.endLayout();
    return n;
}

// Line breaks of the cell become the layout's own.
QString paraQuebrar(QString t)
{
    // The pair goes first; otherwise one line end would turn into two separators and leave an
    // empty line.
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(u'\n', QChar::LineSeparator);
    t.replace(u'\r', QChar::LineSeparator);
    return t;
}

double porTwip(const QPaintDevice &d)
{
    return d.logicalDpiX() / 1440.0;
}

} // namespace

double larguraTexto(const QPaintDevice &impressora, const QFont &fonte, const QString &texto)
{
    return QFontMetricsF(fonte, &impressora).horizontalAdvance(texto) / porTwip(impressora);
}

double alturaQuebrada(const QPaintDevice &impressora, const QFont &fonte, double largura, const QString &texto)
{
    const QFontMetricsF m(fonte, &impressora);
    const double e = porTwip(impressora);
    // Text without line breaks that fits the width takes one line, with no need for a layout.
    // Empty text also counts as one line.
    if (m.horizontalAdvance(texto) <= largura * e && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return m.height() / e;
    QTextLayout l(paraQuebrar(texto), fonte, &impressora);
    const int linhas = disporLinhas(l, largura * e, m.height(), 0);
    // Three lines of 100 units each at 600 dpi are 300 / 0.4167, or 720 twips.
    return std::max(linhas, 1) * m.height() / e;
}

namespace {

// Twips per device unit of the printer's fonts.
struct Medidor
{
    QPrinter &impressora;
    double porTwip; // device units per twip
    // Kept by font key because compor asks for heights again for the fields of each record;
    // mutable because it works with a const Medidor.
    mutable QHash<QString, double> alturas;

    double alturaTexto(const QFont &f) const
    {
        const QString chave = f.key();
        auto it = alturas.constFind(chave);
        if (it == alturas.constEnd())
            it = alturas.insert(chave, QFontMetricsF(f, &impressora).height() / porTwip);
        return *it;
    }
    double larguraTexto(const QFont &f, const QString &t) const
    {
        return QFontMetricsF(f, &impressora).horizontalAdvance(t) / porTwip;
    }
};

bool imprimivel(const CampoRelatorio &c)
{
    return c.visivel && c.imprimir;
}

// A text in a section that grows with its fields is never cut: it goes on over more lines. A
// figure kept whole, a field that widens to its text and the page formula stay on one line.
bool quebra(const SecaoBanda &s, const CampoRelatorio &c)
{
    // The field's own setting wins over everything below, even `inteiro`.
    if (c.quebrar)
        return true;
    return s.autoexpandir && (c.tipo == TipoCampo::Campo || c.tipo == TipoCampo::Rotulo) && !c.inteiro && !c.autoTamanho
        && !c.formula;
}

QString textoFormula(QString t, int pagina)
{
    // On page 3, "=[Pagina] de [Paginas]" becomes "3 de [Paginas]". The closing bracket keeps the
    // first mark from matching the second, which desenhar fills in once the total is known.
    if (t.startsWith(u'='))
        t.remove(0, 1);
    return t.replace(QStringLiteral("[Pagina]"), QString::number(pagina));
}

} // namespace

// Composes the whole report without painting; the printer serves here for measuring text. For each
// record it asks aoValorCampo for the detail's values, places the fields and then calls
// aoProximoRegistro, so the data must stand at the first record when it starts.
bool RelatorioBandas::compor(QPrinter &impressora)
{
    m_paginas.clear();
    const Medidor med { impressora, impressora.resolution() / 1440.0, {} };
    const double us = unidadeSecao();
    const double largura = LarguraUtil();
    const double altura = AlturaUtil();
    const double x0 = MargemEsquerda * unidadeMargem();
    const double y0 = MargemSuperior * unidadeMargem();

    SecaoBanda *cab = secao(TipoSecao::CabecalhoPagina);
    SecaoBanda *det = secao(TipoSecao::Detalhe);
    SecaoBanda *rodRel = secao(TipoSecao::RodapeRelatorio);
    SecaoBanda *rodPag = secao(TipoSecao::RodapePagina);

    // The height a field takes with its text (the detail's value, or its caption).
    auto alturaCampo = [&](const SecaoBanda &s, const CampoRelatorio &c, const QString &texto) {
        // The drawn height is a minimum: a text field gets at least one line of its font, and one
        // that wraps gets the height of its lines.
        double h = c.height;
        if (c.tipo == TipoCampo::Campo || c.tipo == TipoCampo::Rotulo) {
            const QFont f = c.fonteQt();
            h = std::max(h, med.alturaTexto(f));
            if (quebra(s, c) && !texto.isEmpty()) {
                // The 90 twips are the 45 that desenhar leaves free on each side inside a border.
                // A bordered field 2000 wide is therefore measured at 1910, the width its text
                // will be drawn in.
                const double dentro = c.width - (c.borda ? 90 : 0);
                h = std::max(h, alturaQuebrada(impressora, f, dentro, texto) + (c.borda ? 30 : 0));
            }
        }
        return h;
    };
    // The height a section takes with its fields as they stand; valores: the detail's, by index.
    auto alturaSecao = [&](const SecaoBanda &s, const std::vector<QString> *vals = nullptr) {
        const double desenhada = s.altura * us;
        if (!s.autoencolher && !s.autoexpandir)
            return desenhada;
        double fundo = 0;
        size_t i = 0;
        for (const CampoRelatorio &c : s.campos) {
            // Hidden fields are counted too, because the values hold one entry for each field of
            // the section, printed or not.
            const size_t indice = i++;
            if (!imprimivel(c))
                continue;
            double h = c.height;
            if (c.tipo == TipoCampo::Campo || c.tipo == TipoCampo::Rotulo)
                h = alturaCampo(s, c, vals && !c.campo.isEmpty() ? (*vals)[indice] : c.caption);
            if (c.tipo == TipoCampo::Linha)
                h = std::max(c.top, c.y2) - c.top;
            fundo = std::max(fundo, c.top + h);
        }
        // Drawn 300 high with fields reaching 500, a section that only grows, or grows and
        // shrinks, takes 500, and one that only shrinks 300. With fields reaching 200 they take
        // 300, 200 and 200.
        if (s.autoencolher && s.autoexpandir)
            return fundo;
        return s.autoexpandir ? std::max(desenhada, fundo) : std::min(desenhada, fundo);
    };

    const double alturaDet = det->altura * us;
    const double alturaRodPag = rodPag ? alturaSecao(*rodPag) : 0;
    // Header, footer and one detail at its drawn height must fit on a page. The half twip absorbs
    // rounding from the unit conversions, here and in the page breaks below.
    if ((cab ? alturaSecao(*cab) : 0) + alturaRodPag + alturaDet > altura + 0.5 || largura <= 0) {
        erro(BaseErrosObjeto + PaginaSemEspaco);
        return false;
    }

    Pagina *pagina = nullptr;
    double y = 0;
    // A first value; novaPagina sets it again for each page with a footer, whose height may have
    // changed in aoPaginar.
    double limite = altura - alturaRodPag;
    std::vector<QString> valores;

    // Places a section's fields at (x, y); valores holds the detail's field values by index.
    auto colocar = [&](SecaoBanda &s, double x, double ys, double alturaSec, const std::vector<QString> *vals) {
        // The current page is already in m_paginas, so the first page is number 1.
        const int numero = int(m_paginas.size());
        size_t i = 0;
        for (CampoRelatorio &c : s.campos) {
            const size_t indice = i++;
            if (!imprimivel(c))
                continue;
            Traco t;
            t.tipo = c.tipo;
            t.cor = c.cor;
            t.fundo = c.fundo;
            t.borda = c.borda;
            t.corBorda = c.corBorda;
            t.larguraBorda = c.larguraBorda;
            if (c.tipo == TipoCampo::Linha) {
                t.linha = QLineF(x0 + x + c.left, y0 + ys + c.top, x0 + x + c.x2, y0 + ys + c.y2);
                pagina->tracos.push_back(std::move(t));
                continue;
            }
            QString texto;
            if (c.tipo != TipoCampo::Imagem) {
                // A formula comes before the record's value: its text is taken from `campo`, or
                // from the caption when that is empty, and never from `vals`.
                if (c.formula) {
                    texto = textoFormula(c.campo.isEmpty() ? c.caption : c.campo, numero);
                    t.totalPaginas = true;
                } else if (vals && !c.campo.isEmpty()) {
                    texto = (*vals)[indice];
                } else {
                    texto = c.caption;
                }
            }
            t.fonte = c.fonteQt();
            double w = c.width;
            double h = c.height;
            if (c.tipo != TipoCampo::Imagem) {
                h = alturaCampo(s, c, texto);
                // The box widens to its text plus 60 twips, never below its drawn width. It grows
                // to the right, and its neighbours do not move.
                if (c.autoTamanho)
                    w = std::max(w, med.larguraTexto(t.fonte, texto) + 60);
            }
            // `vals` is given for the detail alone. In a detail that both grows and shrinks, each
            // box reaches the section's bottom, so the borders of a row end level: with a row 600
            // high, a one-line cell at top 0 is also 600 high.
            if (s.autoexpandir && s.autoencolher && vals)
                h = std::max(h, alturaSec - c.top);
            t.caixa = QRectF(x0 + x + c.left, y0 + ys + c.top, w, h);
            t.texto = texto;
            t.alinhamento = c.alignment;
            t.recuo = c.borda ? 45 : 0;
            t.quebrar = quebra(s, c);
            t.inteiro = c.inteiro;
            t.imagem = c.imagem;
            pagina->tracos.push_back(std::move(t));
        }
    };

    auto novaPagina = [&]() {
        // Taken before the page is added, so aoPaginar receives 0 for the first page, while the
        // printed number is 1.
        const int numero = int(m_paginas.size());
        // Called before the header and footer are measured and placed, so that texts it changes
        // show on this very page.
        if (aoPaginar)
            aoPaginar(numero);
        m_paginas.emplace_back();
        pagina = &m_paginas.back();
        y = 0;
        if (cab) {
            const double h = alturaSecao(*cab);
            colocar(*cab, 0, 0, h, nullptr);
            y = h;
        }
        if (rodPag) {
            // The footer is anchored to the bottom, and the rows must end where it starts.
            const double h = alturaSecao(*rodPag);
            colocar(*rodPag, 0, altura - h, h, nullptr);
            limite = altura - h;
        }
    };

    novaPagina();
    // At least 1, since the column is a remainder by this number and zero would divide by zero.
    const int porLinha = std::max(EtiquetasPorLinha, 1);
    const double passo = det->largura * us;
    bool temDetalheNaPagina = false;
    for (qint64 k = 0; k < NumeroRegistros; ++k) {
        valores.assign(det->campos.size(), QString());
        size_t i = 0;
        for (const CampoRelatorio &c : det->campos) {
            const size_t indice = i++;
            if (c.campo.isEmpty() || c.tipo == TipoCampo::Linha || c.tipo == TipoCampo::Imagem)
                continue;
            QVariant v;
            // If the callback leaves the value unset, it stays invalid and formatarValor turns it
            // into an empty text.
            if (aoValorCampo)
                aoValorCampo(c.campo, v);
            valores[indice] = formatarValor(v, c.formato);
        }
        const int coluna = int(k % porLinha);
        // Labels side by side keep the drawn height, so their rows stay evenly spaced; a single
        // column grows or shrinks with each record's texts.
        const double h = porLinha > 1 ? alturaDet : alturaSecao(*det, &valores);
        // A break comes only at the first column, so a row of labels is not split over two pages.
        // A record too tall for a page that has no detail yet is placed there anyway, instead of
        // leaving a page without rows before it.
        if (coluna == 0 && temDetalheNaPagina && y + h > limite + 0.5) {
            novaPagina();
            temDetalheNaPagina = false;
        }
        colocar(*det, coluna * passo, y, h, &valores);
        temDetalheNaPagina = true;
        // With three labels per line, records 0, 1 and 2 share one y, and it moves down after
        // record 2. The last record moves it too, so that the report footer starts below an
        // unfinished row.
        if (coluna == porLinha - 1 || k == NumeroRegistros - 1)
            y += h;
        if (aoProximoRegistro)
            aoProximoRegistro();
    }
    if (rodRel) {
        const double h = alturaSecao(*rodRel);
        // The report footer follows the last row directly; when it does not fit there, it gets a
        // new page with its own header and page footer.
        if (y + h > limite + 0.5)
            novaPagina();
        colocar(*rodRel, 0, y, h, nullptr);
    }
    return true;
}

// Reads the composed pages without changing them, so the same report can be drawn more than once.
// A painter that cannot begin, a page that cannot start or a printer in error gives false.
bool RelatorioBandas::desenhar(QPrinter *impressora)
{
    QPainter p;
    if (!p.begin(impressora))
        return false;
    const double e = impressora->resolution() / 1440.0;
    const QString total = QString::number(m_paginas.size());
    bool primeira = true;
    for (const Pagina &pg : m_paginas) {
        // begin has already opened the first page, so a new one is asked for only between pages.
        if (!primeira && !impressora->newPage()) {
            p.end();
            return false;
        }
        primeira = false;
        for (const Traco &t : pg.tracos) {
            const QColor borda = t.corBorda.isValid() ? t.corBorda : QColor(0xC0, 0xC0, 0xC0);
            if (t.tipo == TipoCampo::Linha) {
                // 15 twips wide, which is 6.25 units at 600 dpi, and at least one unit at low
                // resolutions.
                p.setPen(QPen(t.cor, std::max(1.0, e * 15)));
                p.drawLine(QLineF(t.linha.p1() * e, t.linha.p2() * e));
                continue;
            }
            const QRectF r(t.caixa.topLeft() * e, t.caixa.size() * e);
            if (t.fundo.isValid())
                p.fillRect(r, t.fundo);
            if (t.tipo == TipoCampo::Imagem) {
                if (!t.imagem.isNull()) {
                    // The picture keeps its proportions and sits at the top left: 200 by 100 in a
                    // box 600 square is drawn 600 by 300.
                    const QSizeF s = QSizeF(t.imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    p.drawImage(QRectF(r.topLeft(), s), t.imagem);
                }
            } else {
                QString texto = t.texto;
                if (t.totalPaginas)
                    texto.replace(QStringLiteral("[Paginas]"), total);
                if (!texto.isEmpty()) {
                    p.setFont(t.fonte);
                    p.setPen(t.cor);
                    const QRectF dentro = r.adjusted(t.recuo * e, 0, -t.recuo * e, 0);
                    const QFontMetricsF m(t.fonte, p.device());
                    const Qt::Alignment h = t.alinhamento == 1 ? Qt::AlignRight
                        : t.alinhamento == 2                   ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
                    // Uses the inner width, line height and disporLinhas that alturaQuebrada
                    // measured with, so the lines fit the height compor reserved.
                    if (t.quebrar && m.horizontalAdvance(texto) > dentro.width() + 0.5) {
                        QTextLayout l(paraQuebrar(texto), t.fonte, p.device());
                        disporLinhas(l, dentro.width(), m.height(), t.alinhamento);
                        l.draw(&p, dentro.topLeft());
                    } else if (t.inteiro) {
                        // A text kept whole may run past its box, because a shortened figure would
                        // read as another one; other text that is too long ends in an ellipsis.
                        p.drawText(dentro, int(h | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), texto);
                    } else {
                        const QString cabe = m.elidedText(texto, Qt::ElideRight, dentro.width() + 0.5);
                        p.drawText(dentro, int(h | Qt::AlignTop | Qt::TextSingleLine), cabe);
                    }
                }
            }
            if (t.borda) {
                // The border width counts half points: 1 at 600 dpi is 600 / 72 / 2, about 4.2
                // units. The border is drawn last, so the fill and the text do not cover it.
                p.setPen(QPen(borda, std::max(1.0, t.larguraBorda * impressora->resolution() / 72.0 / 2)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
        }
    }
    if (!p.end())
        return false;
    return impressora->printerState() != QPrinter::Error;
}

} // namespace saida
