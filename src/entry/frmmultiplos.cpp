/*
 * Turns one set of fields into a series of installments, each with its own due date and a numbered
 * note. cmdinserir_Click checks the typed values in stages, reads the shared fields once into a
 * base entry, and hands inserirSerie a function that derives each installment from that base. Due
 * dates come from vencimentoParcela, either month by month or by a fixed number of days, as the
 * two radio buttons decide. The number readers and the date function cap or refuse extreme input
 * so that later conversions stay in range. A date past the year 9999 stops the whole series.
 */
#include "entry/frmmultiplos.h"

#include "core/avisos.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "core/lancamentos.h"
#include "platform/caixavalor.h"
#include "platform/campos.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/sistema.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using namespace plataforma;
using namespace nucleo;

namespace lancamento {

frmmultiplos::frmmultiplos(QWidget *parent)
    : BaseEntrada(QStringLiteral("frmmultiplos"), Opcoes {}, parent)
{
    setWindowTitle(QStringLiteral("Inserir multiplos lançamentos"));
    ldldescricao->setText(QStringLiteral("Descrição ou Plano de conta:"));
    lblttipo->setText(QStringLiteral("Fornecedor(credor):"));

    cbopagamento->setToolTip(QStringLiteral("Selecione a forma de pagamento."));
    txtdescricao->setToolTip(QStringLiteral("Selecione o centro de custo/lucro"));
    cbosubcentro->setToolTip(QStringLiteral("Selecione o centro de custo/lucro"));
    cbotipo->setToolTip(QStringLiteral("Selecione o fornecedor/cliente"));
    cboestatus->setToolTip(QStringLiteral("Estatus da operação que será aplicado a todas as parcelas"));
    txtinfo->setToolTip(QStringLiteral("informações adicionais"));

    txtnparcelas = new QLineEdit(QStringLiteral("1"), this);
    txtnparcelas->setObjectName(QStringLiteral("txtnparcelas"));
    txtnparcelas->setToolTip(QStringLiteral("Digite o número de parcelas"));
    txtdiasparcelas = new QLineEdit(QStringLiteral("30"), this);
    txtdiasparcelas->setObjectName(QStringLiteral("txtdiasparcelas"));
    txtdiasparcelas->setToolTip(QStringLiteral("Digite o número de dias entre as parcelas"));
    // Matches the fixed-day option checked below, which does not use this box.
    txtdiasparcelas->setEnabled(false);

    optdia = new QRadioButton(QStringLiteral("Dia fixo por mês"), this);
    optdia->setObjectName(QStringLiteral("optdia"));
    optperiodo = new QRadioButton(QStringLiteral("Por periodo de dias"), this);
    optperiodo->setObjectName(QStringLiteral("optperiodo"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(optdia);
    grupo->addButton(optperiodo);
    // Checked before the signals are connected, so no handler runs for this first choice; the days
    // box was already disabled by hand.
    optdia->setChecked(true);
    // However the option is chosen (a click, a key, a screen reader's toggle), the days box follows.
    connect(optdia, &QRadioButton::toggled, this, [this](bool escolhida) {
        // A change of option toggles both buttons of the group, one off and one on. Only the one
        // switching on may act, or the two handlers would undo each other.
        if (escolhida)
            optdia_Click();
    });
    connect(optperiodo, &QRadioButton::toggled, this, [this](bool escolhida) {
        if (escolhida)
            optperiodo_Click();
    });

    // Two columns: what the installments are, and how they are spread.
    FormularioRotulado f(this);
    QGridLayout *g = f.grade();
    f.par(0, QStringLiteral("Forma de pagamento:"), cbopagamento, 3);
    f.proxima();
    f.par(0, ldldescricao, txtdescricao, 3);
    f.proxima();
    f.par(0, QStringLiteral("Sub-centro:"), cbosubcentro, 3);
    f.proxima();
    f.par(0, lblttipo, cbotipo, 3);
    f.proxima();
    f.par(0, QStringLiteral("Moeda:"), cbomoeda);
    g->setAlignment(cbomoeda, Qt::AlignLeft);
    f.par(1, QStringLiteral("Valor das parcelas:"), txtvalor);
    f.proxima();
    f.par(0, QStringLiteral("Quantidade de parcelas:"), txtnparcelas);
    f.par(1, QStringLiteral("Data / Inicial:"), txtdata);
    f.proxima();
    f.par(0, QStringLiteral("Dias entre as parcelas:"), txtdiasparcelas);
    f.par(1, QStringLiteral("Documento:"), txtdocumento);
    f.proxima();
    f.par(0, QStringLiteral("Estatus:"), cboestatus);
    f.proxima();
    auto *opcoes = new QWidget(this);
    auto *linhaOpcoes = new QHBoxLayout(opcoes);
    linhaOpcoes->setContentsMargins(0, 0, 0, 0);
    linhaOpcoes->addWidget(optdia);
    linhaOpcoes->addWidget(optperiodo);
    linhaOpcoes->addStretch(1);
    f.par(0, QStringLiteral("Tipo de parcela:"), opcoes, 3);
    f.proxima();
    f.par(0, QStringLiteral("Informações adicionais:"), txtinfo, 3)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.proxima();
    txtnparcelas->setFixedWidth(110);
    txtdiasparcelas->setFixedWidth(110);
    txtdata->setFixedWidth(130);
    txtvalor->setFixedWidth(130);
    txtdocumento->setFixedWidth(130);

    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addSpacing(6);
    l->addLayout(novaLinhaBotoes());

    Comportamento campo;
    Comportamento lista;
    lista.somenteLista = true;
    Comportamento listaSemDelete = lista;
    listaSemDelete.bloqueiaDelete = true;
    observar(cbopagamento, listaSemDelete);
    observar(txtdescricao, listaSemDelete);
    observar(cbosubcentro, lista);
    observar(cbotipo, campo);
    observar(cbomoeda, lista);
    Comportamento valor = campo;
    valor.enter = false;
    observar(txtvalor, valor);
    observar(txtnparcelas, campo);
    observar(txtdata, campo);
    observar(txtdiasparcelas, campo);
    observar(txtdocumento, campo);
    observar(cboestatus, lista);
    observar(txtinfo, campo);

    connect(cmdinserir, &QPushButton::clicked, this, &frmmultiplos::cmdinserir_Click);

    // Load
    JanelaNoTopo(QStringLiteral("ativo"), this);
    txtdata->definirData(sistema::hoje());
    cmdinserir->setText(QStringLiteral("Inserir despesa"));
    setFixedSize(sizeHint().expandedTo(QSize(620, 0)));
}

void frmmultiplos::definirTipo(TipoConta tipo)
{
    const TextosEntrada &t = tracos(tipo).entrada;
    // The centre label is trimmed here, unlike in the add and edit dialogs, which take the same
    // text as it stands.
    aplicarTipo(tipo, t.tituloMultiplos, t.rotuloCentro.trimmed(), t.botaoInserir);
}

// The box keeps its text while disabled, so the number is still there when the period option is
// chosen again.
void frmmultiplos::optdia_Click()
{
    txtdiasparcelas->setEnabled(false);
}

void frmmultiplos::optperiodo_Click()
{
    txtdiasparcelas->setEnabled(true);
}

// Reads the number a text starts with and ignores the rest: "12 dias" gives 12 and "2,5 x" gives
// 2.5, with comma and point both taken as the decimal mark. Text that starts with no number gives
// 0, which the callers then refuse as being below 1.
double frmmultiplos::lerNumeroInicial(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    QString numero;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        numero += t.at(i++);
    while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9')
        numero += t.at(i++);
    if (i < t.size() && (t.at(i) == u'.' || t.at(i) == u',')) {
        QString fracao;
        int j = i + 1;
        while (j < t.size() && t.at(j) >= u'0' && t.at(j) <= u'9')
            fracao += t.at(j++);
        if (!fracao.isEmpty())
            numero += u'.' + fracao;
    }
    bool ok = false;
    const double v = numero.toDouble(&ok);
    // An empty or sign-only text fails the conversion, and a run of digits too long for a double
    // is not finite; each ends as 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

// Empty optional means the number has a fraction, as with "2,5". Zero and negative numbers are
// returned as they are, so that the caller can give them a message of their own.
std::optional<qint64> frmmultiplos::lerQuantidade(const QString &texto)
{
    const double n = lerNumeroInicial(texto);
    if (n != std::floor(n))
        return std::nullopt;
    // Beyond this no series fits in the calendar anyway.
    if (n > 1e7)
        return qint64(1e7) + 1;
    return qint64(n);
}

// Counts from the start date each time, not from the previous installment, so a short month does
// not shift the later ones: from 31 January, i = 1 gives the last day of February and i = 2 gives
// 31 March. By days, i = 3 with 15 days gives the start plus 45. An invalid date is the failure
// result, and callers must test for it.
QDate frmmultiplos::vencimentoParcela(const QDate &inicio, qint64 i, bool porMes, qint64 dias)
{
    // These limits keep i within an int for addMonths and the product i * dias at 10^14 at most,
    // well inside qint64.
    if (!inicio.isValid() || i > 10'000'000 || dias > 10'000'000)
        return {};
    const QDate d = porMes ? inicio.addMonths(int(i)) : inicio.addDays(i * dias);
    return d.isValid() && d.year() <= 9999 ? d : QDate();
}

void frmmultiplos::cmdinserir_Click()
{
    if (!conferirBrancos({ { txtdescricao->currentText(), QStringLiteral("Descrição") },
            { cbotipo->currentText(), QStringLiteral("Forcenedor/cliente") },
            { txtvalor->text(), QStringLiteral("Valor") }, { txtdata->texto(), QStringLiteral("Data") },
            { cbopagamento->currentText(), QStringLiteral("Pagamento") } }))
        return;

    const std::optional<qint64> quantidade = lerQuantidade(txtnparcelas->text());
    // Tested with the optional's own state first, as it may be empty. "-2" stops here, while "0,5"
    // has a fraction and falls to the next message.
    if (quantidade && *quantidade < 1) {
        dlg::MsgBox(QStringLiteral("O número de parcelas não pode ser menor que 1!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    if (!quantidade) {
        dlg::MsgBox(QStringLiteral("O número de parcelas deve ser um número inteiro!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    const double diasLidos = lerNumeroInicial(txtdiasparcelas->text());
    if (diasLidos < 1) {
        dlg::MsgBox(QStringLiteral("Os dias entre as parcelas não pode ser menor que 1!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    const qint64 n = *quantidade;
    // The fraction is dropped, so 15,9 days become 15. The cap keeps the cast in range, and a step
    // of 10,000,000 days already lands past the year 9999, so a capped value still ends in the due
    // date error.
    const qint64 dias = qint64(std::min(diasLidos, 1e7));
    const bool porMes = optdia->isChecked();

    ContaEntrada base;
    try {
        // Read before the loading window opens, so an impossible date or value is reported without
        // it. base.data becomes the start of the series.
        base = lerCamposComuns(QStringLiteral("Data / Inicial"));
    } catch (const qdb::Erro &e) {
        erroCadastro(e.descricao());
        return;
    }
    const QString notas = textoComEspaco(txtinfo->toPlainText());

    {
        // The whole series is written or none of it; the loading window goes on every path.
        std::optional<Carregando> carregando;
        carregando.emplace(QStringLiteral("Adicionando parcelas ..."),
            QStringLiteral("Aguarde enquanto o software adicionar os dados ao banco de dados, este "
                           "processo pode demorar dependendo da quantidade de parcelas que forem "
                           "adicionadas."));
        carregando->definirMaximo(n + 1, 1);
        try {
            Lancamentos().inserirSerie(
                m_tipo, n,
                [&](qint64 i) {
                    // Every installment is a copy of the base and keeps its entry date; only the
                    // due date and the notes change.
                    ContaEntrada c = base;
                    c.vencimento = vencimentoParcela(base.data, i, porMes, dias);
                    // Throwing from inside the function abandons inserirSerie, so the installments
                    // before this one are not kept either.
                    if (!c.vencimento.isValid())
                        throw qdb::Erro(QStringLiteral("o vencimento da parcela %1 passa do ano 9999.").arg(i));
                    // The numbers are filled into the suffix before it is joined to the notes, so
                    // a "%1" typed by the user stays as typed. With i = 2 and n = 12 the notes end
                    // in " - Parcela 2 de 12".
                    c.informacoes = notas + QStringLiteral(" - Parcela %1 de %2").arg(i).arg(n);
                    return c;
                },
                [&](qint64 i) { carregando->passo(i); });
        } catch (const qdb::Erro &e) {
            // Taken down before the message appears, so the loading window does not stay up behind
            // it. This early removal is why it is held in an optional.
            carregando.reset();
            erroCadastro(e.descricao());
            return;
        }
    }
    // Reached only when the whole series was written. On any failure above the dialog stays open
    // with its fields, ready for another try.
    hide();
    Avisos::instancia().contasMudaram(m_tipo);
    close();
}

} // namespace lancamento
