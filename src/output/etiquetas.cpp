/*
 * Keeps the label sheet presets, lays out the printed label and runs the window that sets up a
 * print. A preset is copied into the global EtiquetaAtual and from there into the window's text
 * boxes, which the user may then change. Printing reads the boxes, not EtiquetaAtual, checks them
 * and fills a fresh rlt_Etiquetas, whose setters must all run before Config. Config works out the
 * blank labels and the bottom margin, then runs the report, whose callbacks walk the caller's
 * records. Row counts in both the window's check and Config come from LinhasPorFolha, so the two
 * agree.
 */
#include "output/etiquetas.h"

#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace plataforma;

namespace saida {

// ---- presets ------------------------------------------------------------------------------------

Etiqueta EtiquetaAtual;

namespace {

struct Modelo
{
    const char *texto;
    Etiqueta e;
};

// Each row gives height, step across the row, left, top and bottom margin, then labels per row;
// papel keeps its default. Order matters: the Pimaco functions pick rows by index and the window
// lists them as they stand here, so a new sheet belongs at the end. The window's constructor also
// repeats the text of the third row, which must stay identical to be found.
const Modelo Modelos[] = {
    { "Pimaco 6080/6180", { 25.4, 69.8, 4.8, 12.7, 12.7, 3 } },
    { "Pimaco 6081/6181/6281/62581", { 25.4, 106.3, 4.8, 12.7, 12.7, 2 } },
    { "Pimaco 6082/6182/6282/62582", { 33.9, 106.3, 4, 21.2, 21.2, 2 } },
    { "Pimaco 6083/6183/6283", { 50.8, 106.3, 4, 12.7, 12.7, 2 } },
    { "Pimaco 6084/6184/6284", { 84.7, 106.3, 4, 12.7, 12.7, 2 } },
};

const QString TituloJanela = QStringLiteral("Configura Etiqueta");

} // namespace

const QStringList &ModelosEtiqueta()
{
    static const QStringList r = [] {
        QStringList l;
        for (const Modelo &m : Modelos)
            l << QString::fromLatin1(m.texto);
        return l;
    }();
    return r;
}

bool CarregarModeloEtiqueta(const QString &modelo)
{
    // The match is exact, case included. On a miss EtiquetaAtual keeps the preset loaded before,
    // so a caller that ignores the result goes on with that one.
    for (const Modelo &m : Modelos)
        if (modelo == QLatin1String(m.texto)) {
            EtiquetaAtual = m.e;
            return true;
        }
    return false;
}

void Pimaco6080()
{
    EtiquetaAtual = Modelos[0].e;
}
void Pimaco6081()
{
    EtiquetaAtual = Modelos[1].e;
}
void Pimaco6082()
{
    EtiquetaAtual = Modelos[2].e;
}
void Pimaco6083()
{
    EtiquetaAtual = Modelos[3].e;
}
void Pimaco6084()
{
    EtiquetaAtual = Modelos[4].e;
}

namespace {

double alturaCartaMm()
{
    return QPageSize(QPageSize::Letter).size(QPageSize::Millimeter).height();
}

} // namespace

// Rows that fit on Letter paper, 279.4 mm high. For the 6082 sheet: 279.4 - 21.2 - 21.2 + 0.5 =
// 237.5, and 237.5 / 33.9 = 7.005, so 7 rows; without the 0.5 the quotient is 6.99 and the seventh
// row would be lost. Margins that leave no room give 0.
int LinhasPorFolha(const Etiqueta &e)
{
    // Guards the division below; callers take 0 as no known row limit.
    if (e.altura <= 0)
        return 0;
    // Sheets are cut to the tenth of a millimetre: a row that reaches 0.5 mm into the bottom
    // margin still counts.
    const double util = alturaCartaMm() - e.margemSuperior - e.margemInferior + 0.5;
    return std::max(0, int(std::floor(util / e.altura)));
}

// ---- the label sheet layout ---------------------------------------------------------------------

rlt_Etiquetas::rlt_Etiquetas()
{
    Relatorio.titulo = QStringLiteral("Etiquetas");
    Relatorio.escala = 1;
    Det = &Relatorio.adicionarSecao(TipoSecao::Detalhe, QStringLiteral("Det"), 0, 0);
    struct Linha
    {
        const char *campo;
        double top, width, tamanho;
        bool negrito;
        const char *formato;
    };
    // The tops advance by 240, the height given to every field below, so the five lines stack
    // without gap or overlap. The campo texts must match, apart from case, those compared in
    // aoValorCampo.
    const Linha linhas[] = { { "Nome", 240, 4020, 9, true, "" }, { "endereco", 480, 4080, 9, false, "" },
        { "bairro", 720, 4080, 9, false, "" }, { "cidade", 960, 4080, 9, false, "" },
        { "tel", 1200, 4005, 9.75, true, "#####-###" } };
    for (const Linha &l : linhas) {
        CampoRelatorio c;
        c.nome = QStringLiteral("rpfDet");
        c.campo = QString::fromLatin1(l.campo);
        c.left = 240;
        c.top = l.top;
        c.width = l.width;
        c.height = 240;
        c.tamanho = l.tamanho;
        c.negrito = l.negrito;
        c.formato = QString::fromLatin1(l.formato);
        Det->adicionar(c);
    }
    // The callbacks capture this, so the object must stay in place for as long as Relatorio may
    // call them.
    Relatorio.aoPaginar = [this](int p) {
        if (p == 0)
            m_atual = 0;
    };
    Relatorio.aoValorCampo = [this](const QString &n, QVariant &valor) {
        // While blanks remain, or outside Config when m_registros is null, or past the last
        // record, valor is left as it came.
        if (m_brancas > 0 || !m_registros || m_atual >= m_registros->size())
            return;
        const RegistroEtiqueta &r = (*m_registros)[m_atual];
        const QString campo = n.toLower();
        if (campo == QLatin1String("cidade"))
            valor = r.cidade + QStringLiteral(" / ") + r.estado;
        else if (campo == QLatin1String("nome"))
            valor = r.nome;
        else if (campo == QLatin1String("endereco"))
            valor = r.endereco;
        else if (campo == QLatin1String("bairro"))
            valor = r.bairro;
        else if (campo == QLatin1String("tel"))
            valor = r.cep; // the contact record keeps the postal code in "tel"
    };
    // Blank labels are used up first, and m_atual stands still meanwhile. With 5 blanks, the first
    // five calls only count down and record 0 falls on the sixth label.
    Relatorio.aoProximoRegistro = [this] {
        if (m_brancas > 0)
            --m_brancas;
        else
            ++m_atual;
    };
}

void rlt_Etiquetas::Colunas(int porLinha)
{
    Relatorio.EtiquetasPorLinha = std::clamp(porLinha, 0, 255);
}

void rlt_Etiquetas::Largura(double mm)
{
    Det->largura = mm;
}

void rlt_Etiquetas::Altura(double mm)
{
    Det->altura = mm;
}

void rlt_Etiquetas::Config(const std::vector<RegistroEtiqueta> &registros)
{
    Relatorio.escala = 1;
    const int porLinha = std::max(Relatorio.EtiquetasPorLinha, 1);
    // A start column beyond the row is pulled back to the last one: column 5 on a three-column
    // sheet becomes 3. Without this the blanks would spill into the next row.
    if (m_colunaInicio > porLinha)
        m_colunaInicio = porLinha;
    // Full rows skipped plus labels skipped in the starting row. With 2 labels per row, starting
    // at row 3, column 2: 2 * 2 + 2 - 1 = 5 blanks, so 10 records make NumeroRegistros 15.
    m_brancas = porLinha * (m_linhaInicio - 1) + m_colunaInicio - 1;
    if (!registros.empty())
        Relatorio.NumeroRegistros = m_brancas + qint64(registros.size());
    // The last row of a sheet may reach a hair into the bottom margin (see LinhasPorFolha).
    Etiqueta e;
    e.altura = Det->altura;
    e.margemSuperior = Relatorio.MargemSuperior;
    e.margemInferior = Relatorio.MargemInferior;
    const int linhas = LinhasPorFolha(e);
    // Shrinks the bottom margin just enough for the row that the 0.5 mm tolerance let in. On the
    // 6082 sheet 279.4 - 21.2 - 7 * 33.9 = 20.9, so 21.2 becomes 20.9. A margin that already
    // leaves room is kept, and the outer max stops it going below zero.
    if (linhas > 0)
        Relatorio.MargemInferior = std::max(
            0.0, std::min(Relatorio.MargemInferior, alturaCartaMm() - Relatorio.MargemSuperior - linhas * e.altura));
    // Borrowed, not copied: the caller's vector has to outlive Executar, and the pointer is
    // cleared afterwards so that no callback reads it later.
    m_registros = &registros;
    m_atual = 0;
    Relatorio.Executar();
    m_registros = nullptr;
}

// ---- the set-up window --------------------------------------------------------------------------

namespace {

QLocale localeNumeros()
{
    QLocale l = fmt::ptBR();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QString textoNumero(double v)
{
    // Twelve significant digits hide binary rounding noise, and the 'g' form drops trailing zeros,
    // so 33.9 shows as 33,9 and a count of 2 as plain 2.
    return localeNumeros().toString(v, 'g', 12);
}

// Reads a decimal comma first, then a decimal point: 12,7 passes the first try, while 12.7 fails
// it, because a grouping dot needs three digits after it, and passes the second. Empty text, other
// text, infinity and NaN give nullopt.
std::optional<double> lerDecimal(const QString &texto)
{
    bool ok = false;
    const QString t = texto.trimmed();
    double v = localeNumeros().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> lerInteiro(const QString &texto)
{
    const auto v = lerDecimal(texto);
    // The bound keeps the rounded value within int. Halves round away from zero, so 2,5 becomes 3.
    if (!v || std::abs(*v) > 1e9)
        return std::nullopt;
    return int(std::lround(*v));
}

} // namespace

frmConfEtiqueta::frmConfEtiqueta()
{
    setObjectName(QStringLiteral("frmConfEtiqueta"));
    setWindowTitle(TituloJanela);

    cmbModelo = new ListaSuspensa(this);
    cmbModelo->setObjectName(QStringLiteral("cmbModelo"));
    auto caixa = [this](const QString &nome, const QString &texto) {
        auto *t = new QLineEdit(texto, this);
        t->setObjectName(nome);
        // The filter sends the box's loss of focus to eventFilter, which tidies its text.
        t->installEventFilter(this);
        return t;
    };
    txtAltura = caixa(QStringLiteral("txtAltura"), QStringLiteral("0"));
    txtLargura = caixa(QStringLiteral("txtLargura"), QStringLiteral("0"));
    txtMSup = caixa(QStringLiteral("txtMSup"), QStringLiteral("0"));
    txtMInf = caixa(QStringLiteral("txtMInf"), QStringLiteral("0"));
    txtMEsq = caixa(QStringLiteral("txtMEsq"), QStringLiteral("0"));
    txtColunas = caixa(QStringLiteral("txtColunas"), QStringLiteral("1"));
    txtLinIni = caixa(QStringLiteral("txtLinIni"), QStringLiteral("1"));
    txtColIni = caixa(QStringLiteral("txtColIni"), QStringLiteral("1"));
    chkVisualizar = new QCheckBox(QStringLiteral("Visualizar Impressão"), this);
    chkVisualizar->setObjectName(QStringLiteral("chkVisualizar"));
    chkVisualizar->setChecked(true);
    cmdImprimir = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setAccessibleName(QStringLiteral("IMPRIMIR"));

    auto *pilha = new QVBoxLayout(this);
    FormularioRotulado f(this);
    f.linha(QStringLiteral("Modelo"), cmbModelo);
    const std::pair<const char *, QLineEdit *> medidas[] = { { "Altura:", txtAltura }, { "Largura:", txtLargura },
        { "Margem Sup:", txtMSup }, { "Margem Inf:", txtMInf }, { "Margem Esq:", txtMEsq } };
    for (const auto &[rotulo, t] : medidas)
        f.linha(QString::fromUtf8(rotulo), t, new QLabel(QStringLiteral("mm"), this));
    f.linha(QStringLiteral("Colunas:"), txtColunas);
    pilha->addLayout(f.grade());
    pilha->addWidget(new QLabel(QStringLiteral("Iniciar impressão na Etiqueta da"), this));
    FormularioRotulado inicio(this);
    inicio.par(0, QStringLiteral("Linha"), txtLinIni);
    inicio.par(1, QStringLiteral("Coluna"), txtColIni);
    pilha->addLayout(inicio.grade());
    pilha->addWidget(chkVisualizar);
    pilha->addWidget(cmdImprimir);

    cmbModelo->addItems(ModelosEtiqueta());
    // activated fires on the user's choice only, not on setCurrentIndex, which is why the
    // constructor fills the boxes with a call of its own.
    connect(cmbModelo, &QComboBox::activated, this, [this](int i) { carregarEtiquetas(cmbModelo->itemText(i)); });
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConfEtiqueta::imprimir);

    // The window opens on the 6082 sheet.
    const QString inicial = QStringLiteral("Pimaco 6082/6182/6282/62582");
    cmbModelo->setCurrentIndex(cmbModelo->findText(inicial));
    carregarEtiquetas(inicial);
    Pimaco6082();
}

void frmConfEtiqueta::carregarEtiquetas(const QString &modelo)
{
    CarregarModeloEtiqueta(modelo);
    txtAltura->setText(textoNumero(EtiquetaAtual.altura));
    txtLargura->setText(textoNumero(EtiquetaAtual.largura));
    txtMSup->setText(textoNumero(EtiquetaAtual.margemSuperior));
    txtMInf->setText(textoNumero(EtiquetaAtual.margemInferior));
    txtMEsq->setText(textoNumero(EtiquetaAtual.margemEsquerda));
    txtColunas->setText(textoNumero(EtiquetaAtual.porLinha));
}

// Rewrites a box in normal form: in a whole-number box 3,6 becomes 4 and unreadable text 1; in a
// measure box unreadable text becomes 0. Ranges are not checked here but in imprimir.
void frmConfEtiqueta::reparar(QLineEdit *caixa)
{
    const bool inteiro = caixa == txtColunas || caixa == txtLinIni || caixa == txtColIni;
    if (inteiro) {
        const auto v = lerInteiro(caixa->text());
        caixa->setText(v ? QString::number(*v) : QStringLiteral("1"));
    } else {
        const auto v = lerDecimal(caixa->text());
        caixa->setText(v ? textoNumero(*v) : QStringLiteral("0"));
    }
}

bool frmConfEtiqueta::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusOut)
        if (auto *t = qobject_cast<QLineEdit *>(obj))
            reparar(t);
    // The event is passed on rather than swallowed, so the box still handles its own loss of
    // focus.
    return Janela<QWidget>::eventFilter(obj, ev);
}

void frmConfEtiqueta::imprimir()
{
    // The box being edited may still hold the focus, and so not have been tidied yet.
    for (QLineEdit *t : { txtAltura, txtLargura, txtMSup, txtMInf, txtMEsq, txtColunas, txtLinIni, txtColIni })
        reparar(t);
    Etiqueta e;
    e.altura = lerDecimal(txtAltura->text()).value_or(0);
    e.largura = lerDecimal(txtLargura->text()).value_or(0);
    e.margemEsquerda = lerDecimal(txtMEsq->text()).value_or(0);
    e.margemSuperior = lerDecimal(txtMSup->text()).value_or(0);
    e.margemInferior = lerDecimal(txtMInf->text()).value_or(0);
    const int colunas = lerInteiro(txtColunas->text()).value_or(1);
    const int linha = lerInteiro(txtLinIni->text()).value_or(1);
    const int coluna = lerInteiro(txtColIni->text()).value_or(1);

    auto recusar
        = [](const QString &texto) { dlg::MsgBox(texto, dlg::Icone::Exclamacao, dlg::Botoes::Ok, TituloJanela); };
    // The same upper limit to which Colunas clamps, so an accepted value reaches the report
    // unchanged.
    if (colunas < 1 || colunas > 255) {
        recusar(QStringLiteral("O número de colunas deve estar entre 1 e 255."));
        return;
    }
    const int linhas = LinhasPorFolha(e);
    // On the 6082 sheet rows 1 to 7 pass. When LinhasPorFolha gives 0 there is no upper limit. The
    // start column below is checked only from below, since Config caps it at the row's width.
    if (linha < 1 || (linhas > 0 && linha > linhas)) {
        recusar(QStringLiteral("A linha inicial deve estar entre 1 e %1.").arg(std::max(linhas, 1)));
        return;
    }
    if (coluna < 1) {
        recusar(QStringLiteral("A coluna inicial deve ser pelo menos 1."));
        return;
    }

    rlt_Etiquetas r;
    r.Altura(e.altura);
    r.Largura(e.largura);
    r.MargemEsquerda(e.margemEsquerda);
    r.MargemSuperior(e.margemSuperior);
    r.MargemInferior(e.margemInferior);
    r.Colunas(colunas);
    r.LinhaInicio(linha);
    r.ColunaInicio(coluna);
    r.Relatorio.TamanhoPapel = 1;
    r.Relatorio.Visualizar = chkVisualizar->isChecked();
    if (!r.Relatorio.Visualizar)
        r.Relatorio.SelecionarImpressora = true;
    std::vector<RegistroEtiqueta> registros;
    // The source runs only once the boxes have passed. If relatarErro returns false, nothing is
    // printed and the window stays open; without a source the list is empty.
    if (!relatarErro([&] {
            if (m_fonte)
                registros = m_fonte();
        }))
        return;
    r.Config(registros);
    close();
}

// The source is handed over after the window is shown, which is early enough because only imprimir
// calls it. Whatever it captures must therefore live until the user prints.
void AbrirConfEtiqueta(FonteEtiquetas fonte)
{
    frmConfEtiqueta *j = forms::mostrar<frmConfEtiqueta>();
    j->carregarRegistros(std::move(fonte));
}

} // namespace saida
