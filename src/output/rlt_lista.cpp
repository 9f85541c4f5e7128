#include "output/rlt_lista.h"

#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <cmath>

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

const Variante &variante(ModeloLista m)
{
    static const Variante listview { 8.25, true, 0, true, QColor(), false, true, true, 0, 1, EstatusPadrao };
    static const Variante historico { 14.25, false, 8, true, QColor(), true, true, true, 2.35, 1,
        QStringLiteral("Total recebido: $ 00,00 - Total a receber: $ 00,00 - "
                       "Valor total: $ 00,00") };
    static const Variante impressao { 14.25, true, 0, false, QColor(0, 0, 0xFF), false, false, false, 2.35, 2,
        EstatusPadrao };
    switch (m) {
    case ModeloLista::Historico:
        return historico;
    case ModeloLista::Impressao:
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

LayoutLista::LayoutLista(ModeloLista modelo)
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
    if (!m_listaDefinida || !m_lista)
        return;
    if (GapColunas == 0)
        GapColunas = 60;
    Relatorio.NumeroRegistros = m_lista->numeroLinhas();
    for (SecaoBanda *s : { Det, Cab }) {
        s->autoencolher = true;
        s->autoexpandir = true;
    }
    montarColunas();
    Relatorio.titulo = Titulo;
    rpf_Titulo->caption = Relatorio.titulo;
    m_linha = 1;
    Relatorio.Executar();
}

// One title field and one data field per column of the list, in the order shown on screen.
void LayoutLista::montarColunas()
{
    ListaRelatorio &l = *m_lista;
    const int n = l.numeroColunas();
    std::vector<int> ordem(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        ordem[size_t(i)] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return l.posicaoColuna(a) < l.posicaoColuna(b); });

    const QFont f = l.font();
    const double tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    const CampoRelatorio modeloCab = *m_cab.front();
    const CampoRelatorio modeloDet = *m_det.front();
    for (int j = 0; j < n; ++j) {
        const int i = ordem[size_t(j)];
        if (size_t(j) >= m_cab.size()) {
            m_cab.push_back(&Cab->adicionar(modeloCab));
            m_det.push_back(&Det->adicionar(modeloDet));
        }
        const ColunaLista &h = l.coluna(i);
        const int alinhamento = (h.alinhamento & Qt::AlignRight) ? 1 : (h.alinhamento & Qt::AlignHCenter) ? 2 : 0;
        for (CampoRelatorio *c : { m_cab[size_t(j)], m_det[size_t(j)] }) {
            c->visivel = true;
            c->imprimir = false;
            c->fonte = f.family();
            c->tamanho = tamanho;
            c->negrito = f.bold();
            c->italico = f.italic();
            c->sublinhado = f.underline();
            c->riscado = f.strikeOut();
            c->alignment = alinhamento;
            const double largura = l.larguraColunaTwips(i);
            if (largura <= 0) {
                c->tag = QStringLiteral("0");
            } else {
                c->tag.clear();
                c->width = largura;
            }
        }
        m_cab[size_t(j)]->negrito = true;
        m_cab[size_t(j)]->caption = h.titulo;
        m_det[size_t(j)]->campo = QString::number(i);
    }
}

void LayoutLista::paginar(int pagina)
{
    const double largura = std::round(Relatorio.LarguraUtil());
    if (pagina == 0) {
        const double topo = std::round(m_topoColunas);
        m_linha = 1;
        double posicao = 0;
        bool cheio = false;
        for (size_t i = 0; i < m_det.size() && i < size_t(m_lista ? m_lista->numeroColunas() : 0); ++i) {
            CampoRelatorio *d = m_det[i];
            CampoRelatorio *c = m_cab[i];
            d->imprimir = false;
            c->imprimir = false;
            if (!cheio && d->width + posicao < largura) {
                d->left = posicao;
                if (d->tag.isEmpty()) {
                    posicao += std::round(d->width + GapColunas);
                    d->imprimir = true;
                }
            } else {
                cheio = true;
            }
            c->top = topo;
            c->left = d->left;
            c->imprimir = d->imprimir;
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
