/*
 * Turns a typed total and a percentage into an amount and a new value when the button is clicked.
 * The constructor has montar create and lay out the boxes, and montar connects the button to
 * cmdcalcular_Click. That handler reads both texts through LerDigitado, stops at the first
 * unreadable one, and passes the numbers to CalcularJuros. The widgets hold the only state, so the
 * last results stay on screen until a later calculation succeeds.
 */
#include "agenda/frmjurosdesconto.h"

#include "agenda/calculos.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace agenda {

using namespace plataforma;

namespace {

// In VB's &HBBGGRR order this is blue C0 with full green and red, a pale yellow.
const QColor CorRealce = fmt::corVB(QStringLiteral("&HC0FFFF"));
const QColor CorNormal = fmt::corVB(QStringLiteral("&HFFFFFF"));

// Only shows the message; the caller moves the focus afterwards when one box is to blame.
void recusar(const QString &mensagem)
{
    dlg::MsgBox(mensagem, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
}

} // namespace

frmjurosdesconto::frmjurosdesconto()
{
    setObjectName(QStringLiteral("frmjurosdesconto"));
    montar();
    nucleo::AplicarFundo(this);
}

void frmjurosdesconto::montar()
{
    setWindowTitle(QStringLiteral("Calculo de juros e descontos"));

    cbotipo = new ComboEscolha(this);
    cbotipo->setObjectName(QStringLiteral("cbotipo"));
    cbotipo->setToolTip(QStringLiteral("Selecione a tipo de operação juros/desconto"));
    cbotipo->addItems({ QStringLiteral("Juros"), QStringLiteral("Desconto") });
    cbotipo->setCurrentIndex(0);

    // The read-only result boxes still let the user select and copy their text.
    auto caixa = [this](const char *nome, bool leitura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        LimparTexto(e);
        return e;
    };
    txttotal = caixa("txttotal", false);
    txtporcentagem = caixa("txtporcentagem", false);
    txtresultado = caixa("txtresultado", true);
    txtnovovalor = caixa("txtnovovalor", true);
    cmdcalcular = NovoBotao(this, QStringLiteral("cmdcalcular"), QStringLiteral("Calcular"));

    // Each box under its label; the new value beside the amount, on its line.
    auto *g = new QGridLayout(this);
    // Counts grid rows: a label goes on linha and its box on linha + 1, so each field advances it
    // by 2. The three inputs take rows 0 to 5, the button row 6, and both results share rows 7 and
    // 8.
    int linha = 0;
    auto rotulo = [&](QLabel *r, QWidget *campo, int coluna = 0) {
        Rotular(r, campo);
        g->addWidget(r, linha, coluna);
        g->addWidget(campo, linha + 1, coluna);
    };
    rotulo(NovoRotulo(this, QStringLiteral("lbloperacao"), QStringLiteral("Tipo de operação:")), cbotipo);
    linha += 2;
    rotulo(NovoRotulo(this, QStringLiteral("lbltotal"), QStringLiteral("Valor total:")), txttotal);
    linha += 2;
    // The captions stay as they are for a discount too.
    lbltipo = NovoRotulo(this, QStringLiteral("lbltipo"), QStringLiteral("Juros:"));
    rotulo(lbltipo, txtporcentagem);
    linha += 2;
    g->addWidget(cmdcalcular, linha++, 0, Qt::AlignLeft);
    lblporcentagem = NovoRotulo(this, QStringLiteral("lblporcentagem"), QStringLiteral("Total de juros:"));
    rotulo(lblporcentagem, txtresultado);
    lblnovovalor = NovoRotulo(this, QStringLiteral("lblnovovalor"), QStringLiteral("Novo valor:"));
    rotulo(lblnovovalor, txtnovovalor, 1);
    // linha is 7 here, so the empty row 9 takes the spare height and the fields stay together at
    // the top.
    g->setRowStretch(linha + 2, 1);

    RealcarEAvancar(this, { cbotipo, txttotal, txtporcentagem }, CorRealce, CorNormal);

    resize(360, 300);
    setFixedSize(size());
    connect(cmdcalcular, &QPushButton::clicked, this, &frmjurosdesconto::cmdcalcular_Click);
}

void frmjurosdesconto::cmdcalcular_Click()
{
    const NumeroDigitado total = LerDigitado(txttotal->text());
    const NumeroDigitado porcentagem = LerDigitado(txtporcentagem->text());
    if (total.estado == NumeroDigitado::Ilegivel) {
        recusar(QStringLiteral("O valor total digitado não é um número!"));
        txttotal->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (porcentagem.estado == NumeroDigitado::Ilegivel) {
        recusar(QStringLiteral("A porcentagem digitada não é um número!"));
        txtporcentagem->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any state other than Lido skips CalcularJuros and ends in the message for high values. The
    // compared text must match the combo's first item letter for letter, because any other text is
    // calculated as a discount.
    const std::optional<ResultadoJuros> r
        = total.estado == NumeroDigitado::Lido && porcentagem.estado == NumeroDigitado::Lido
        ? CalcularJuros(total.valor, porcentagem.valor, cbotipo->currentText() == QStringLiteral("Juros"))
        : std::nullopt;
    // Both results or neither: a new amount never stands beside the last new value.
    if (!r) {
        recusar(MensagemValoresAltos());
        return;
    }
    txtresultado->setText(fmt::valor(r->valor));
    txtnovovalor->setText(fmt::valor(r->novoValor));
}

void AbrirJurosDesconto()
{
    forms::mostrar<frmjurosdesconto>();
}

} // namespace agenda
