/*
 * Splits a total with interest into dated installments and lists them beside two totals. montar
 * builds the inputs, the list and the read-only results, and connects the button to
 * cmdcalcular_Click. The handler checks the boxes one at a time, fills a PedidoParcelas and gives
 * it to CalcularParcelas. Only a result without failure reaches the list, through the column
 * description in colunasParcelas, and then the two result boxes.
 */
#include "agenda/frmjurosparcelado.h"

#include "agenda/calculos.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace agenda {

using namespace plataforma;

namespace {

const QColor CorRealce = fmt::corVB(QStringLiteral("&HC0FFFF"));
const QColor CorNormal = fmt::corVB(QStringLiteral("&HFFFFFF"));

// Built on the first call and then reused. The same description supplies the headers through
// tabela() and the rows through linhas(), so a column added here appears in both. The first column
// shows the number with an ordinal mark: installment 3 reads "3ª".
const ColunasDe<Parcela> &colunasParcelas()
{
    static const ColunasDe<Parcela> c
        = ColunasDe<Parcela>()
              .texto(QStringLiteral("Parcela"), 900, [](const Parcela &p) { return QString::number(p.numero) + u'ª'; })
              .data(QStringLiteral("Vencimento"), 1300, &Parcela::vencimento)
              .texto(
                  QStringLiteral("Valor"), 1500, [](const Parcela &p) { return fmt::numero(p.valor); }, Qt::AlignRight);
    return c;
}

// Unlike a bare message, this also takes the box to blame and gives it the focus, so the user can
// correct the input at once.
void recusar(const QString &mensagem, QWidget *campo)
{
    dlg::MsgBox(mensagem, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
    campo->setFocus(Qt::OtherFocusReason);
}

} // namespace

frmjurosparcelado::frmjurosparcelado()
{
    setObjectName(QStringLiteral("frmjurosparcelado"));
    montar();
    nucleo::AplicarFundo(this);
}

void frmjurosparcelado::montar()
{
    setWindowTitle(QStringLiteral("Calculo de juro em parcelas"));

    auto caixa = [this](const char *nome, bool leitura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        LimparTexto(e);
        return e;
    };
    txtvalor = caixa("txtvalor", false);
    txtparcelas = caixa("txtparcelas", false);
    txtdias = caixa("txtdias", false);
    txtjurosmes = caixa("txtjurosmes", false);
    optmes = new QRadioButton(QStringLiteral("Juros ao mês"), this);
    optmes->setObjectName(QStringLiteral("optmes"));
    optfixo = new QRadioButton(QStringLiteral("Juros fixo"), this);
    optfixo->setObjectName(QStringLiteral("optfixo"));
    // The two radio buttons share this window as parent, so Qt keeps them exclusive: checking one
    // clears the other. With one checked from the start, reading optmes alone is enough to know
    // the choice.
    optfixo->setChecked(true);
    txtdata = new CaixaData(this);
    txtdata->setObjectName(QStringLiteral("txtdata"));
    txtdata->definirData(sistema::hoje());
    cmdcalcular = NovoBotao(this, QStringLiteral("cmdcalcular"), QStringLiteral("Calcular"));
    txttotaljuros = caixa("txttotaljuros", true);
    txtvalorjuros = caixa("txtvalorjuros", true);

    lstmeses = new ListaRelatorio(this);
    lstmeses->setObjectName(QStringLiteral("lstmeses"));
    lstmeses->setAccessibleName(QStringLiteral("Parcelas"));
    lstmeses->definirColunas(colunasParcelas().tabela());
    // The installments stay in their order.
    lstmeses->header()->setSectionsClickable(false);

    // The list and its two results at the left; the inputs in one column at the right, each under
    // its label.
    auto *g = new QGridLayout(this);
    // The list spans columns 0 and 1 of row 0 and the results sit under it in row 1. The input
    // column is placed in column 2 and spans both rows.
    g->addWidget(lstmeses, 0, 0, 1, 2);
    FormularioRotulado resultados(this);
    resultados.linha(QStringLiteral("Valor total(juros):"), txttotaljuros);
    resultados.linha(QStringLiteral("Total de juros:"), txtvalorjuros);
    g->addLayout(resultados.grade(), 1, 0, 1, 2);

    auto *entradas = new QVBoxLayout;
    auto rotulo = [&](const char *nome, const QString &texto, QWidget *campo) {
        QLabel *r = NovoRotulo(this, QString::fromLatin1(nome), texto);
        Rotular(r, campo);
        entradas->addWidget(r);
        entradas->addWidget(campo);
    };
    rotulo("lblvalor", QStringLiteral("Valor total"), txtvalor);
    rotulo("lblparcelas", QStringLiteral("Numero de parcelas"), txtparcelas);
    rotulo("lbldias", QStringLiteral("Dias entre as parcelas"), txtdias);
    rotulo("lbljuros", QStringLiteral("Porcentagem de juros"), txtjurosmes);
    entradas->addWidget(optmes);
    entradas->addWidget(optfixo);
    rotulo("lbldata", QStringLiteral("Data inicial"), txtdata);
    // The stretch takes the free height, which pushes the button to the bottom of the column.
    entradas->addStretch(1);
    entradas->addWidget(cmdcalcular);
    g->addLayout(entradas, 0, 2, 2, 1);
    g->setColumnStretch(0, 1);

    // The radio buttons and the read-only results are left out of this chain, so it goes from the
    // percentage straight to the date.
    RealcarEAvancar(this, { txtvalor, txtparcelas, txtdias, txtjurosmes, txtdata }, CorRealce, CorNormal);

    resize(600, 400);
    setFixedSize(size());
    connect(cmdcalcular, &QPushButton::clicked, this, &frmjurosparcelado::cmdcalcular_Click);
}

void frmjurosparcelado::cmdcalcular_Click()
{
    // Every box is read before anything is shown: a refused input leaves the last results whole.
    const NumeroDigitado parcelas = LerDigitado(txtparcelas->text());
    // The amount counted in ten-thousandths, so a whole number is a multiple of 10000. Typing 12
    // gives 120000 and passes; 12,5 gives 125000, leaves a remainder of 5000 and is refused. The
    // figure is taken before the state is known, but the test below looks at the state first.
    const qint64 dezMil = parcelas.valor.dezMilesimos();
    if (parcelas.estado != NumeroDigitado::Lido || dezMil % 10000 != 0 || dezMil < 0
        || dezMil / 10000 > MaximoParcelas) {
        recusar(QStringLiteral("O número de parcelas deve ser um número inteiro de 0 a %1!").arg(MaximoParcelas),
            txtparcelas);
        return;
    }
    const NumeroDigitado total = LerDigitado(txtvalor->text());
    if (total.estado != NumeroDigitado::Lido) {
        recusar(total.estado == NumeroDigitado::Grande ? MensagemValoresAltos()
                                                       : QStringLiteral("O valor total digitado não é um número!"),
            txtvalor);
        return;
    }
    const NumeroDigitado dias = LerDigitado(txtdias->text());
    // Tested before the check for a whole number, so that a number too large gets its own message
    // and not the one about integers.
    if (dias.estado == NumeroDigitado::Grande) {
        recusar(MensagemValoresAltos(), txtdias);
        return;
    }
    if (dias.estado != NumeroDigitado::Lido || dias.valor.dezMilesimos() % 10000 != 0) {
        recusar(QStringLiteral("Os dias entre as parcelas devem ser um número inteiro!"), txtdias);
        return;
    }
    const NumeroDigitado juros = LerDigitado(txtjurosmes->text());
    if (juros.estado != NumeroDigitado::Lido) {
        recusar(juros.estado == NumeroDigitado::Grande
                ? MensagemValoresAltos()
                : QStringLiteral("A porcentagem de juros digitada não é um número!"),
            txtjurosmes);
        return;
    }

    // From here on every box has been read, and the divisions by 10000 are exact because
    // remainders were refused above: 30 days arrive as 300000 and leave as 30.
    PedidoParcelas p;
    p.total = total.valor;
    p.parcelas = int(dezMil / 10000);
    p.dias = dias.valor.dezMilesimos() / 10000;
    p.porcentagem = juros.valor;
    p.aoMes = optmes->isChecked();
    p.inicio = txtdata->data();
    const ResultadoParcelas r = CalcularParcelas(p);
    // Without a default case, a compiler that warns about unhandled enumerators will point here
    // when a new failure is added. ValoresAltos does not tell which input was too large, so the
    // focus goes to the total.
    switch (r.falha) {
    case ResultadoParcelas::DataInvalida:
        recusar(QStringLiteral("A data digitada é invalida!"), txtdata);
        return;
    case ResultadoParcelas::ValoresAltos:
        recusar(MensagemValoresAltos(), txtvalor);
        return;
    case ResultadoParcelas::Nenhuma:
        break;
    }
    // The rows and both totals come from the same result and are written after the last possible
    // return, so they belong to one calculation.
    lstmeses->definirDados(colunasParcelas().linhas(r.parcelas));
    txttotaljuros->setText(fmt::numero(r.totalComJuros));
    txtvalorjuros->setText(fmt::numero(r.juros));
}

void AbrirJurosParcelado()
{
    forms::mostrar<frmjurosparcelado>();
}

} // namespace agenda
