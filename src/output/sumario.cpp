/*
 * Turns a summary's figures into text, typed list rows, TXT and HTML exports and printed lines,
 * and runs the tab that shows them. Figures stay values until formatar or escrever is called, so
 * the list, the files and the page share one wording. Captioned blocks go out as label groups and
 * take precedence over a table, while a table is exported through a model built for that one
 * export. The tab keeps the Sumario last given to mostrar, and its buttons export and print from
 * that copy, not from the widgets.
 */
#include "output/sumario.h"

#include "platform/campos.h"
#include "platform/formats.h"
#include "platform/forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace saida {

Figura Figura::quantidade(qint64 n)
{
    Figura f;
    f.m_tipo = Tipo::Quantidade;
    f.m_quantidade = n;
    return f;
}

Figura Figura::valor(const SomaDinheiro &soma)
{
    Figura f;
    f.m_tipo = Tipo::Valor;
    f.m_soma = soma;
    return f;
}

Figura Figura::soma(const nucleo::Celula &c)
{
    // Built on valor, so the figure has the amount kind; the count added next is what makes
    // formatar append the note. A figure made by valor alone keeps that count at 0.
    Figura f = valor(c.soma);
    f.m_ilegiveis = c.ilegiveis;
    return f;
}

Figura Figura::celula(const nucleo::Celula &c)
{
    Figura f;
    f.m_tipo = Tipo::Celula;
    f.m_quantidade = c.quantidade;
    f.m_soma = c.soma;
    return f;
}

Figura Figura::texto(const QString &t)
{
    Figura f;
    f.m_texto = t;
    return f;
}

QString Figura::formatar() const
{
    switch (m_tipo) {
    case Tipo::Quantidade:
        return QString::number(m_quantidade);
    case Tipo::Valor:
        return fmt::valor(m_soma) + textoIlegiveis(m_ilegiveis);
    case Tipo::Celula:
        return QString::number(m_quantidade) + QStringLiteral(" (") + m_soma.formatar() + u')';
    case Tipo::Texto:
        break;
    }
    return m_texto;
}

// The column's kind picks the branch, not the figure's. A text in a money column becomes an empty
// cell, and an amount or a text in a key column writes 0, because m_quantidade keeps its initial
// value.
void Figura::escrever(plataforma::LinhasTipadas &l, int c) const
{
    switch (l.tipo(c)) {
    case plataforma::TipoColuna::Dinheiro:
        l.dinheiro(c, m_tipo == Tipo::Texto ? std::nullopt : m_soma.dinheiro());
        return;
    case plataforma::TipoColuna::Chave:
        l.chave(c, m_quantidade);
        return;
    case plataforma::TipoColuna::Repetido:
        l.repetido(c, formatar());
        return;
    case plataforma::TipoColuna::Data:
        l.data(c, fmt::lerData(formatar()), formatar());
        return;
    case plataforma::TipoColuna::Identificador:
        l.identificador(c, formatar());
        return;
    case plataforma::TipoColuna::Texto:
        break;
    }
    l.texto(c, formatar());
}

plataforma::TabelaColunas TabelaSumario::tabelaColunas() const
{
    plataforma::TabelaColunas t;
    for (const ColunaSumario &c : colunas) {
        t.coluna(c.tipo, c.titulo, c.larguraTwips, c.alinhamento);
        // inteira() takes no column argument, so it has to follow the coluna() call of its own
        // column.
        if (c.figuras)
            t.inteira();
    }
    return t;
}

plataforma::LinhasTipadas TabelaSumario::linhasTipadas() const
{
    // The kinds come from the same declaration that gives the list its columns, so escrever finds
    // at position c the kind the list has there.
    plataforma::LinhasTipadas l(tabelaColunas().tipos());
    l.reservar(linhas.size());
    qint64 n = 0;
    for (const std::vector<Figura> &linha : linhas) {
        for (size_t c = 0; c < linha.size(); ++c)
            linha[c].escrever(l, int(c));
        l.fecharLinha(++n);
    }
    return l;
}

// Caption and figure are joined into finished text here, so the groups hold no figures. The lines
// of a blocoVazio come out as empty strings, which keeps the block's line count.
std::vector<GrupoRotulos> gruposDe(const Sumario &s)
{
    std::vector<GrupoRotulos> r;
    for (const BlocoSumario &b : s.blocos) {
        GrupoRotulos g;
        g.titulo = b.legenda;
        for (const LinhaSumario &l : b.linhas)
            g.valores << l.texto();
        r.push_back(g);
    }
    return r;
}

namespace {

// The frame is taken by value, so the caller's own stays as it was. With blocks the frame keeps
// the totals it came with; without them its totals are replaced by the summary's, even by an empty
// text.
QuadroExportacao comFiguras(QuadroExportacao q, const Sumario &s)
{
    q.layout = Layout::Resumo;
    if (!s.blocos.empty()) {
        q.somenteRotulos = true;
        q.rotulos = gruposDe(s);
    } else {
        q.totais = s.totais;
    }
    return q;
}

// The table's rows in a model of their own, written like the list that shows them.
struct ModeloDoSumario
{
    explicit ModeloDoSumario(const Sumario &s)
    {
        if (!s.tabela)
            return;
        // The columns are set before the rows written for their kinds. The flag then tells a table
        // with no rows from no table at all.
        modelo.redefinirColunas(s.tabela->tabelaColunas().colunas());
        modelo.definirDados(s.tabela->linhasTipadas());
        tem = true;
    }
    plataforma::ModeloLista modelo;
    bool tem = false;
};

} // namespace

QString ExportarSumario(
    c_relatorios &exportador, Formato formato, QuadroExportacao quadro, const Sumario &s, QWidget *janela)
{
    // The table that lerModelo returns points at this model and holds no copy of its rows, so the
    // model has to live until ExportarTabela returns.
    const ModeloDoSumario m(s);
    return ExportarTabela(
        exportador, formato, comFiguras(std::move(quadro), s),
        [&m]() -> std::optional<TabelaLista> {
            if (!m.tem)
                return std::nullopt;
            return lerModelo(m.modelo);
        },
        janela);
}

QByteArray MontarSumario(c_relatorios &exportador, Formato formato, QuadroExportacao quadro, const Sumario &s)
{
    const ModeloDoSumario m(s);
    std::optional<TabelaLista> t;
    if (m.tem)
        t = lerModelo(m.modelo);
    // A null pointer stands for a summary without a table. Otherwise it points into the local
    // optional, which, like the model behind it, outlives the call.
    return MontarArquivo(exportador, formato, comFiguras(std::move(quadro), s), t ? &*t : nullptr);
}

bool ImprimirSumario(const QuadroExportacao &quadro, const Sumario &s, const QWidget *janela)
{
    if (!s.blocos.empty()) {
        QuadroExportacao q = quadro;
        q.rotulos = gruposDe(s);
        return ImprimirResumo(q, janela);
    }
    QStringList linhas;
    if (s.tabela) {
        const TabelaSumario &t = *s.tabela;
        for (const std::vector<Figura> &linha : t.linhas) {
            // Bounded by the row and by the columns, since the caption comes from one and the
            // figure from the other. With captions on two of three columns, a row prints two lines
            // and then the rule.
            for (size_t c = 0; c < linha.size() && c < t.colunas.size(); ++c)
                if (t.colunas[c].rotuloImpresso)
                    linhas << *t.colunas[c].rotuloImpresso + linha[c].formatar();
            linhas << QString(150, u'-');
        }
    }
    // Added with or without a table, so a summary that has neither blocks nor table still prints
    // its totals between two blank lines.
    linhas << QString() << s.totais << QString();
    return ImprimirLinhas(quadro, linhas, janela);
}

// ---- AbaSumario --------------------------------------------------------------------------------

AbaSumario::AbaSumario(const plataforma::TabelaColunas &colunas, const Aparencia &a,
    std::function<QuadroExportacao(SaidaSumario)> quadro, QWidget *parent)
    : QWidget(parent)
    , m_colunas(colunas)
    , m_quadro(std::move(quadro))
{
    lstplanos = new plataforma::ListaRelatorio(this);
    lstplanos->setObjectName(QStringLiteral("lstplanos"));
    lstplanos->setAccessibleName(a.nomeLista);
    if (!a.cabecalhoClicavel)
        lstplanos->header()->setSectionsClickable(false);
    lstplanos->definirColunas(colunas);

    lblgeral = plataforma::NovoRotulo(this, QStringLiteral("lblgeral"), QString());
    lblgeral->setWordWrap(true);
    if (!a.rotuloComNome)
        lblgeral->setAccessibleName(QString()); // a screen reader reads the totals themselves

    cmdhtml = plataforma::NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    cmdtxt = plataforma::NovoBotao(this, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdimprimir = plataforma::NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Resumo"));

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(a.nomeBarra);
    barraprogresso->setVisible(false);
    m_exportador.Progresbar(barraprogresso);

    auto *v = new QVBoxLayout(this);
    v->addWidget(lstplanos, 1);
    v->addWidget(lblgeral);
    auto *botoes = new QHBoxLayout;
    if (a.botoesADireita) {
        // A hidden widget takes no room in a layout: until the bar is shown, the stretch after it
        // is what holds the buttons at the right.
        botoes->addWidget(barraprogresso, 1);
        botoes->addStretch();
        botoes->addWidget(cmdhtml);
        botoes->addWidget(cmdtxt);
        botoes->addWidget(cmdimprimir);
    } else {
        v->addWidget(barraprogresso);
        botoes->addWidget(cmdimprimir);
        botoes->addWidget(cmdtxt);
        botoes->addWidget(cmdhtml);
        botoes->addStretch(1);
    }
    v->addLayout(botoes);

    connect(cmdtxt, &QPushButton::clicked, this, [this] { exportar(Formato::TXT); });
    connect(cmdhtml, &QPushButton::clicked, this, [this] { exportar(Formato::HTML); });
    connect(cmdimprimir, &QPushButton::clicked, this, &AbaSumario::imprimir);
}

void AbaSumario::mostrar(Sumario s)
{
    // Stored first, because the list, the label and later the buttons all read this copy. Without
    // a table the list stays empty after limpar.
    m_sumario = std::move(s);
    lstplanos->limpar();
    if (m_sumario.tabela)
        lstplanos->definirDados(m_sumario.tabela->linhasTipadas());
    lblgeral->setText(m_sumario.totais);
    plataforma::forms::assentarDisposicao(this);
}

void AbaSumario::limpar(const QString &totais)
{
    // Dropping the old summary keeps a later export or print from giving out its figures; the
    // totals text is kept here too, so the files agree with the label.
    m_sumario = {};
    m_sumario.totais = totais;
    lstplanos->limpar();
    lblgeral->setText(totais);
}

void AbaSumario::exportar(Formato formato)
{
    // The frame is asked for at each export, so it can follow what the window holds at that
    // moment.
    ExportarSumario(m_exportador, formato, m_quadro(formato == Formato::TXT ? SaidaSumario::TXT : SaidaSumario::HTML),
        m_sumario, window());
}

void AbaSumario::imprimir()
{
    ImprimirSumario(m_quadro(SaidaSumario::Impressao), m_sumario, this);
}

} // namespace saida
