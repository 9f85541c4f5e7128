#include "output/rlt_lista.h"

#include "output/exportacao.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

using namespace plataforma;

namespace saida {

namespace {

const QString FormulaPagina = QStringLiteral("=Página atual: [Pagina] de [Paginas]");
const QString EstatusPadrao = QStringLiteral(" Estatus: Exibindo todos os dados");

// What the three twins do differently.
struct Variante
{
    double tamanhoTitulo;
    bool tituloAutomatico;
    int bordaTitulo;
    bool fundoTitulos; // grey behind the column titles
    QColor bordaDados; // invalid: the light grey frame
    bool blocoContato;
    bool sumario2;
    bool filtroLargo; // the filter line and the second summary line widen with the title
    double margemEsquerda; // 0: not saved with the layout
    int orientacao;
    QString estatus;
};

const Variante &variante(VarianteLista m)
{
    static const Variante listview { 8.25, true, 0, true, QColor(), false, true, true, 0, 1, EstatusPadrao };
    static const Variante historico { 14.25, false, 8, true, QColor(), true, true, true, 2.35, 1,
        QStringLiteral("Total recebido: $ 00,00 - Total a receber: $ 00,00 - "
                       "Valor total: $ 00,00") };
    static const Variante impressao { 14.25, true, 0, false, QColor(0, 0, 0xFF), false, false, false, 2.35, 2,
        EstatusPadrao };
    switch (m) {
    case VarianteLista::Historico:
        return historico;
    case VarianteLista::Impressao:
        return impressao;
    default:
        return listview;
    }
}

CampoRelatorio rotulo(
    const QString &nome, const QString &texto, double left, double top, double width, bool negrito = false)
{
    CampoRelatorio c;
    c.nome = nome;
    c.tipo = TipoCampo::Rotulo;
    c.caption = texto;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = 240;
    c.negrito = negrito;
    return c;
}

} // namespace

LayoutLista::LayoutLista(VarianteLista modelo)
    : m_modelo(modelo)
{
    const Variante &v = variante(modelo);
    RelatorioBandas &r = Relatorio;
    r.MargemDireita = 2;
    r.MargemSuperior = 2;
    if (v.margemEsquerda > 0)
        r.MargemEsquerda = v.margemEsquerda;
    r.orientacao = v.orientacao;
    r.SelecionarImpressora = true;
    r.aoPreparar = [this](const QPaintDevice &impressora) { ajustar(impressora); };
    r.aoPaginar = [this](int p) { paginar(p); };
    r.aoValorCampo = [this](const QString &n, QVariant &valor) { valorCampo(n, valor); };
    r.aoProximoRegistro = [this] { ++m_linha; };

    // Page header: title, the contact block of the history, the filter line, the column titles.
    Cab = &r.adicionarSecao(TipoSecao::CabecalhoPagina, QStringLiteral("Cab"), 9000, 1300);
    CampoRelatorio t;
    t.nome = QStringLiteral("rpf_Titulo");
    t.caption = QStringLiteral("Titulo");
    t.alignment = 2;
    t.autoTamanho = v.tituloAutomatico;
    t.fonte = QStringLiteral("Arial Black");
    t.peso = 900;
    t.italico = true;
    t.tamanho = v.tamanhoTitulo;
    t.corBorda = QColor(0, 0, 0xC0);
    t.larguraBorda = 3;
    t.borda = v.bordaTitulo;
    t.width = 9000;
    t.height = v.tamanhoTitulo > 10 ? 420 : 300;
    rpf_Titulo = &Cab->adicionar(t);
    double y = t.height + 80;

    if (v.blocoContato) {
        struct Par
        {
            const char *rotulo;
            CampoRelatorio **valor;
            const char *nome;
            const char *texto;
        };
        const Par esquerda[] = { { "Nome do cliente:", &lblnome, "lblnome", "" },
            { "Tipo de cliente:", &lbltipo, "lbltipo", "Pessoa física" }, { "CPF/CNPJ:", &lblcpf, "lblcpf", "" },
            { "Inscrição estadual:", &lblinsc, "lblinsc", "" } };
        const Par direita[] = { { "Telefone:", &lbltel, "lbltel", "" }, { "Celular/Nextel:", &lblcel, "lblcel", "" },
            { "Data de nascimento:", &lblnascimento, "lblnascimento", "" } };
        double yy = y;
        for (const Par &p : esquerda) {
            Cab->adicionar(rotulo({}, QString::fromUtf8(p.rotulo), 0, yy, 1950, true));
            *p.valor = &Cab->adicionar(rotulo(QString::fromLatin1(p.nome), QString::fromUtf8(p.texto), 2000, yy, 2700));
            yy += 260;
        }
        yy = y;
        for (const Par &p : direita) {
            Cab->adicionar(rotulo({}, QString::fromUtf8(p.rotulo), 4800, yy, 1950, true));
            *p.valor = &Cab->adicionar(rotulo(QString::fromLatin1(p.nome), QString::fromUtf8(p.texto), 6800, yy, 1550));
            yy += 260;
        }
        CampoRelatorio foto;
        foto.nome = QStringLiteral("img");
        foto.tipo = TipoCampo::Imagem;
        foto.left = 8400;
        foto.top = y;
        foto.width = 1000;
        foto.height = 1000;
        img = &Cab->adicionar(foto);
        y += 4 * 260 + 80;
    }
    lblfiltro = &Cab->adicionar(rotulo(QStringLiteral("lblfiltro"), EstatusPadrao, 0, y, 9000));
    y += 300;
    CampoRelatorio c0;
    c0.nome = QStringLiteral("rpf_Cab");
    c0.negrito = true;
    c0.top = y;
    c0.height = 255;
    c0.borda = 8;
    if (v.fundoTitulos)
        c0.fundo = QColor(0xE0, 0xE0, 0xE0);
    c0.imprimir = false;
    m_cab.push_back(&Cab->adicionar(c0));
    m_topoColunas = y;

    Det = &r.adicionarSecao(TipoSecao::Detalhe, QStringLiteral("Det"), 9000, 255);
    CampoRelatorio d0;
    d0.nome = QStringLiteral("rpf_Det");
    d0.height = 255;
    d0.borda = 8;
    d0.corBorda = v.bordaDados;
    d0.imprimir = false;
    m_det.push_back(&Det->adicionar(d0));

    // Report footer: the totals line and the summary lines.
    ReportSection1 = &r.adicionarSecao(TipoSecao::RodapeRelatorio, QStringLiteral("ReportSection1"), 9000, 980);
    lblestatus = &ReportSection1->adicionar(rotulo(QStringLiteral("lblestatus"), v.estatus, 0, 120, 9000));
    lblsumario1 = &ReportSection1->adicionar(rotulo(
        QStringLiteral("lblsumario1"), QStringLiteral("Quillon o seu gerenciador financeiro!"), 0, 420, 9000, true));
    if (v.sumario2)
        lblsumario2 = &ReportSection1->adicionar(rotulo(QStringLiteral("lblsumario2"),
            QStringLiteral("Quillon - todos os direitos reservados"), 0, 680, 9000, true));

    // Page footer: a rule, the issue date and the page line.
    ReportSection2 = &r.adicionarSecao(TipoSecao::RodapePagina, QStringLiteral("ReportSection2"), 9000, 420);
    CampoRelatorio linha;
    linha.nome = QStringLiteral("lneRod");
    linha.tipo = TipoCampo::Linha;
    linha.top = linha.y2 = 60;
    linha.x2 = 9000;
    lneRod = &ReportSection2->adicionar(linha);
    rpfCab1 = &ReportSection2->adicionar(rotulo(QStringLiteral("rpfCab1"), QString(), 60, 120, 6000));
    rpfCab1->tipo = TipoCampo::Campo;
    CampoRelatorio rod = rotulo(QStringLiteral("rpfRod2"), QString(), 6350, 120, 2650);
    rod.tipo = TipoCampo::Campo;
    rod.alignment = 1;
    rod.formula = true;
    rod.campo = FormulaPagina;
    rpfRod2 = &ReportSection2->adicionar(rod);

    m_largos = { rpf_Titulo, lblestatus, lblsumario1 };
    if (v.filtroLargo) {
        m_largos.push_back(lblfiltro);
        if (lblsumario2)
            m_largos.push_back(lblsumario2);
    }
}

LayoutLista::~LayoutLista() = default;

void LayoutLista::Grid(ListaRelatorio *lista)
{
    m_lista = lista;
    m_listaDefinida = lista != nullptr;
}

void LayoutLista::PaginaDeLista()
{
    Relatorio.escala = 6;
    Relatorio.MargemEsquerda = 2;
    Relatorio.MargemDireita = 2;
    Relatorio.MargemSuperior = 1;
    Relatorio.MargemInferior = 1;
    Relatorio.orientacao = 1;
    Relatorio.TamanhoPapel = 9;
    Relatorio.SelecionarImpressora = false;
}

void LayoutLista::Executar()
{
    if (!m_listaDefinida || !m_lista || aindaCarregando(m_lista))
        return;
    if (GapColunas == 0)
        GapColunas = 60;
    Relatorio.NumeroRegistros = m_lista->numeroLinhas();
    for (SecaoBanda *s : { Det, Cab }) {
        s->autoencolher = true;
        s->autoexpandir = true;
    }
    ReportSection1->autoexpandir = true;
    montarColunas();
    Relatorio.titulo = Titulo;
    rpf_Titulo->caption = Relatorio.titulo;
    m_linha = 1;
    Relatorio.Executar();
}

namespace {

// Amounts, dates, keys and identifiers: figures a printed page never cuts.
bool figura(TipoColuna t)
{
    return t == TipoColuna::Dinheiro || t == TipoColuna::Data || t == TipoColuna::Chave
        || t == TipoColuna::Identificador;
}

constexpr double MenorFonte = 7; // points
constexpr double PassoFonte = 0.25;
constexpr double Recuo = 90; // a framed cell's text stands 45 twips inside each side
constexpr double Folga = 30; // and is never drawn tight against the frame
constexpr double AlturaTitulo = 255; // a column title's frame on one line
constexpr double MenorTexto = 400; // the least a wrapped text column keeps: a few letters

} // namespace

// One title field and one data field per column the list shows (a column of no width is hidden),
// in the list's own order: an order dragged on screen is the screen's.
void LayoutLista::montarColunas()
{
    ListaRelatorio &l = *m_lista;
    const int n = l.numeroColunas();
    const QFont f = l.font();
    m_tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    const CampoRelatorio modeloCab = *m_cab.front();
    const CampoRelatorio modeloDet = *m_det.front();
    for (auto *campos : { &m_cab, &m_det })
        for (CampoRelatorio *c : *campos)
            c->imprimir = false;
    m_colunas.clear();
    for (int i = 0; i < n; ++i) {
        const double largura = l.larguraColunaTwips(i);
        if (largura <= 0)
            continue;
        const size_t j = m_colunas.size();
        if (j >= m_cab.size()) {
            m_cab.push_back(&Cab->adicionar(modeloCab));
            m_det.push_back(&Det->adicionar(modeloDet));
        }
        const ColunaLista &h = l.coluna(i);
        m_colunas.push_back({ i, largura, figura(h.tipo) });
        const int alinhamento = (h.alinhamento & Qt::AlignRight) ? 1 : (h.alinhamento & Qt::AlignHCenter) ? 2 : 0;
        for (CampoRelatorio *c : { m_cab[j], m_det[j] }) {
            c->visivel = true;
            c->imprimir = true;
            c->fonte = f.family();
            c->tamanho = m_tamanho;
            c->negrito = f.bold();
            c->italico = f.italic();
            c->sublinhado = f.underline();
            c->riscado = f.strikeOut();
            c->alignment = alinhamento;
            c->tag.clear();
            c->width = largura;
        }
        m_cab[j]->negrito = true;
        m_cab[j]->caption = h.titulo;
        m_cab[j]->height = AlturaTitulo;
        m_cab[j]->quebrar = true; // a title is never cut: it takes a second line
        m_det[j]->campo = QString::number(i);
        m_det[j]->inteiro = figura(h.tipo);
        m_det[j]->quebrar = !figura(h.tipo); // a text is never cut: it goes on over more lines
    }
}

void LayoutLista::ajustar(const QPaintDevice &impressora)
{
    const size_t m = m_colunas.size();
    if (m == 0 || !m_lista) {
        empilhar(impressora);
        return;
    }
    const double base = m_tamanho;
    const QFont fonte = m_det.front()->fonteQt();
    const QFont fonteTitulo = m_cab.front()->fonteQt();

    // The widest cell of each column and the longest word of its title, at the list's size: what
    // a column needs is measured from the texts it holds, the screen's width aside.
    std::vector<QString> maisLargo(m), palavra(m);
    const int linhas = m_lista->numeroLinhas();
    for (size_t k = 0; k < m; ++k) {
        double maior = -1;
        QHash<QString, bool> medidos;
        for (int r = 0; r < linhas; ++r) {
            const QString t = m_lista->texto(r, m_colunas[k].indice);
            if (medidos.contains(t))
                continue;
            medidos.insert(t, true);
            const double w = larguraTexto(impressora, fonte, t);
            if (w > maior) {
                maior = w;
                maisLargo[k] = t;
            }
        }
        maior = -1;
        for (const QString &p : m_cab[k]->caption.split(u' ', Qt::SkipEmptyParts)) {
            const double w = larguraTexto(impressora, fonteTitulo, p);
            if (w > maior) {
                maior = w;
                palavra[k] = p;
            }
        }
    }
    auto medida = [&](QFont f, double tamanho, const QString &t) {
        f.setPointSizeF(tamanho);
        return std::ceil(larguraTexto(impressora, f, t) + Recuo + Folga);
    };
    auto tela = [&](size_t k, double tamanho) { return m_colunas[k].largura * tamanho / base; };
    // Never narrower than the longest word of its title, so that no title word breaks.
    auto minimoTitulo = [&](size_t k, double tamanho) { return medida(fonteTitulo, tamanho, palavra[k]); };

    // Each column's width at a font size on one line: a text column as wide as its widest cell and
    // its title, a figure column no narrower than those nor than on screen.
    auto larguras = [&](double tamanho) {
        std::vector<double> w(m);
        for (size_t k = 0; k < m; ++k) {
            w[k] = std::max(medida(fonte, tamanho, maisLargo[k]), medida(fonteTitulo, tamanho, m_cab[k]->caption));
            if (m_colunas[k].inteira)
                w[k] = std::max(w[k], tela(k, tamanho));
        }
        return w;
    };
    const double espacos = double(GapColunas) * double(m - 1);
    auto cabe = [&](const std::vector<double> &w) {
        return std::accumulate(w.begin(), w.end(), 0.0) + espacos < Relatorio.LarguraUtil();
    };

    double tamanho = base;
    std::vector<double> w = larguras(tamanho);
    if (!cabe(w) && Relatorio.orientacao != 2)
        Relatorio.orientacao = 2;
    const double menor = std::min(base, MenorFonte);
    while (!cabe(w) && tamanho > menor) {
        tamanho = std::max(menor, tamanho - PassoFonte);
        w = larguras(tamanho);
    }
    const double util = Relatorio.LarguraUtil() - espacos - 1;
    if (cabe(w)) {
        // Room to spare goes to the columns narrower than on screen, toward their screen width.
        double falta = 0;
        for (size_t k = 0; k < m; ++k)
            falta += std::max(tela(k, tamanho) - w[k], 0.0);
        const double sobra = util - std::accumulate(w.begin(), w.end(), 0.0);
        if (falta > 0 && sobra > 0) {
            const double parte = sobra / falta;
            for (size_t k = 0; k < m; ++k) {
                const double t = tela(k, tamanho);
                if (t > w[k])
                    w[k] = parte >= 1 ? t : w[k] + (t - w[k]) * parte;
            }
        }
    } else {
        // The figures keep what their widest cell needs; the text columns share the rest, their
        // texts wrapped.
        double figuras = 0;
        std::vector<double> minimo(m, 0.0);
        for (size_t k = 0; k < m; ++k) {
            minimo[k] = minimoTitulo(k, tamanho);
            if (m_colunas[k].inteira) {
                w[k] = std::min(w[k], std::max(minimo[k], medida(fonte, tamanho, maisLargo[k])));
                figuras += w[k];
                continue;
            }
            minimo[k] = std::min(std::max(minimo[k], MenorTexto), w[k]);
        }
        const double livre = util - figuras;
        auto ocupado = [&](double teto) {
            double t = 0;
            for (size_t k = 0; k < m; ++k)
                if (!m_colunas[k].inteira)
                    t += std::clamp(teto, minimo[k], w[k]);
            return t;
        };
        if (ocupado(0) <= livre) {
            // The widest texts give up their width first, down to one width for all of them above
            // their least: a column of short texts keeps them whole, and one nearly empty takes no
            // more than its texts need.
            double baixo = 0, alto = *std::max_element(w.begin(), w.end());
            for (int i = 0; i < 50; ++i) {
                const double meio = (baixo + alto) / 2;
                (ocupado(meio) <= livre ? baixo : alto) = meio;
            }
            for (size_t k = 0; k < m; ++k)
                if (!m_colunas[k].inteira)
                    w[k] = std::clamp(baixo, minimo[k], w[k]);
        } else {
            // Not even that fits: every column shares the page, wrapped, never cut.
            const double fator = util / std::accumulate(w.begin(), w.end(), 0.0);
            for (size_t k = 0; k < m; ++k) {
                w[k] *= fator;
                m_det[k]->quebrar = true;
                m_det[k]->inteiro = false;
            }
        }
    }

    m_tamanho = tamanho;
    double alturaTitulos = AlturaTitulo;
    for (size_t k = 0; k < m; ++k) {
        w[k] = std::floor(w[k]); // whole twips: the placing adds them without rounding up
        for (CampoRelatorio *c : { m_cab[k], m_det[k] }) {
            c->tamanho = tamanho;
            c->width = w[k];
        }
        alturaTitulos = std::max(
            alturaTitulos, alturaQuebrada(impressora, m_cab[k]->fonteQt(), w[k] - Recuo, m_cab[k]->caption) + Folga);
    }
    // The titles' frames all as tall as the tallest title.
    for (size_t k = 0; k < m; ++k)
        m_cab[k]->height = alturaTitulos;
    empilhar(impressora);
}

// The header's and the report footer's lines move down under a text above them that took more
// than one line (a long name, filter or total), so that none is printed over another.
void LayoutLista::empilhar(const QPaintDevice &impressora)
{
    const double largura = std::round(Relatorio.LarguraUtil());
    for (CampoRelatorio *c : m_largos)
        c->width = largura;
    rpf_Titulo->width = largura;
    for (SecaoBanda *s : { Cab, ReportSection1 }) {
        std::vector<CampoRelatorio *> campos;
        for (CampoRelatorio &c : s->campos)
            if ((c.tipo == TipoCampo::Rotulo || c.tipo == TipoCampo::Campo) && c.visivel && c.imprimir
                && std::find(m_cab.begin(), m_cab.end(), &c) == m_cab.end())
                campos.push_back(&c);
        std::vector<double> topos;
        for (const CampoRelatorio *c : campos)
            topos.push_back(c->top);
        std::sort(topos.begin(), topos.end());
        topos.erase(std::unique(topos.begin(), topos.end()), topos.end());
        // What each line of fields grows by.
        std::vector<double> cresce(topos.size(), 0.0);
        for (const CampoRelatorio *c : campos) {
            if (c->caption.isEmpty() || c->autoTamanho || c->inteiro || c->formula || c->width <= Recuo)
                continue;
            const double dentro = c->width - (c->borda ? Recuo : 0);
            const double h = alturaQuebrada(impressora, c->fonteQt(), dentro, c->caption) + (c->borda ? Folga : 0);
            const size_t i = size_t(std::lower_bound(topos.begin(), topos.end(), c->top) - topos.begin());
            cresce[i] = std::max(cresce[i], h - c->height);
        }
        auto desce = [&](double topo) {
            double d = 0;
            for (size_t i = 0; i < topos.size() && topos[i] < topo; ++i)
                d += cresce[i];
            return d;
        };
        if (s == Cab)
            m_topoColunas += desce(m_topoColunas);
        for (CampoRelatorio &c : s->campos)
            if (std::find(m_cab.begin(), m_cab.end(), &c) == m_cab.end())
                c.top += desce(c.top);
    }
}

void LayoutLista::paginar(int pagina)
{
    const double largura = std::round(Relatorio.LarguraUtil());
    if (pagina == 0) {
        const double topo = std::round(m_topoColunas);
        m_linha = 1;
        // Every column is placed: the widths were fitted to the page.
        double posicao = 0;
        for (size_t i = 0; i < m_det.size(); ++i) {
            CampoRelatorio *d = m_det[i];
            CampoRelatorio *c = m_cab[i];
            const bool impressa = i < m_colunas.size();
            d->imprimir = impressa;
            c->imprimir = impressa;
            if (!impressa)
                continue;
            d->left = posicao;
            c->top = topo;
            c->left = posicao;
            posicao += std::round(d->width + GapColunas);
        }
        rpf_Titulo->left = 0;
        rpf_Titulo->top = 0;
        rpf_Titulo->width = posicao;
    }
    rpf_Titulo->width = largura;
    lneRod->x2 = largura;
    for (CampoRelatorio *c : m_largos)
        c->width = largura;
    rpfRod2->left = largura - 2650;
    rpfCab1->left = 60;
    rpfCab1->caption = QStringLiteral("Emitido em ") + fmt::dataLonga(sistema::hoje()) + QStringLiteral(" às ")
        + fmt::horaLonga(sistema::hora());
}

void LayoutLista::valorCampo(const QString &campo, QVariant &valor)
{
    if (campo == FormulaPagina) {
        valor = campo;
        return;
    }
    if (!m_lista || m_linha < 1 || m_linha > m_lista->numeroLinhas())
        return;
    bool ok = false;
    const int coluna = campo.toInt(&ok);
    if (ok)
        valor = m_lista->texto(int(m_linha - 1), coluna);
}

} // namespace saida
