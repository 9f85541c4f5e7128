#include "entry/frmmultiplos.h"
#include "entry/camada.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "entry/gravacao.h"
#include "core/avisos.h"
#include "platform/caixavalor.h"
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

namespace lancamento {

frmmultiplos::frmmultiplos(QWidget *parent) : BaseEntrada(QStringLiteral("frmmultiplos"), Opcoes{}, parent)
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
    txtvalor->setAccessibleName(QStringLiteral("Valor das parcelas"));
    txtdata->setAccessibleName(QStringLiteral("Data / Inicial"));
    txtdata->editor()->setAccessibleName(QStringLiteral("Data / Inicial"));
    txtdocumento->setAccessibleName(QStringLiteral("Documento"));

    txtnparcelas = new QLineEdit(QStringLiteral("1"), this);
    txtnparcelas->setObjectName(QStringLiteral("txtnparcelas"));
    txtnparcelas->setAccessibleName(QStringLiteral("Quantidade de parcelas"));
    txtnparcelas->setToolTip(QStringLiteral("Digite o número de parcelas"));
    txtdiasparcelas = new QLineEdit(QStringLiteral("30"), this);
    txtdiasparcelas->setObjectName(QStringLiteral("txtdiasparcelas"));
    txtdiasparcelas->setAccessibleName(QStringLiteral("Dias entre as parcelas"));
    txtdiasparcelas->setToolTip(QStringLiteral("Digite o número de dias entre as parcelas"));
    txtdiasparcelas->setEnabled(false);

    optdia = new QRadioButton(QStringLiteral("Dia fixo por mês"), this);
    optdia->setObjectName(QStringLiteral("optdia"));
    optdia->setAccessibleName(optdia->text());
    optperiodo = new QRadioButton(QStringLiteral("Por periodo de dias"), this);
    optperiodo->setObjectName(QStringLiteral("optperiodo"));
    optperiodo->setAccessibleName(optperiodo->text());
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(optdia);
    grupo->addButton(optperiodo);
    optdia->setChecked(true);
    connect(optdia, &QRadioButton::clicked, this, &frmmultiplos::optdia_Click);
    connect(optperiodo, &QRadioButton::clicked, this, &frmmultiplos::optperiodo_Click);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    auto rotulo = [&](const QString &texto, QWidget *campo) {
        QLabel *l = novoRotulo({}, texto);
        l->setBuddy(campo);
        return l;
    };
    // Two columns: what the installments are, and how they are spread.
    int linha = 0;
    g->addWidget(rotulo(QStringLiteral("Forma de pagamento:"), cbopagamento), linha, 0);
    g->addWidget(cbopagamento, linha++, 1, 1, 3);
    ldldescricao->setBuddy(txtdescricao);
    g->addWidget(ldldescricao, linha, 0);
    g->addWidget(txtdescricao, linha++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Sub-centro:"), cbosubcentro), linha, 0);
    g->addWidget(cbosubcentro, linha++, 1, 1, 3);
    lblttipo->setBuddy(cbotipo);
    g->addWidget(lblttipo, linha, 0);
    g->addWidget(cbotipo, linha++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Moeda:"), cbomoeda), linha, 0);
    g->addWidget(cbomoeda, linha, 1, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("Valor das parcelas:"), txtvalor), linha, 2);
    g->addWidget(txtvalor, linha++, 3);
    g->addWidget(rotulo(QStringLiteral("Quantidade de parcelas:"), txtnparcelas), linha, 0);
    g->addWidget(txtnparcelas, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Data / Inicial:"), txtdata), linha, 2);
    g->addWidget(txtdata, linha++, 3);
    g->addWidget(rotulo(QStringLiteral("Dias entre as parcelas:"), txtdiasparcelas), linha, 0);
    g->addWidget(txtdiasparcelas, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Documento:"), txtdocumento), linha, 2);
    g->addWidget(txtdocumento, linha++, 3);
    g->addWidget(rotulo(QStringLiteral("Estatus:"), cboestatus), linha, 0);
    g->addWidget(cboestatus, linha++, 1);
    auto *tipoParcela = novoRotulo({}, QStringLiteral("Tipo de parcela:"));
    g->addWidget(tipoParcela, linha, 0);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(optdia);
    opcoes->addWidget(optperiodo);
    opcoes->addStretch(1);
    g->addLayout(opcoes, linha++, 1, 1, 3);
    auto *rotuloInfo = rotulo(QStringLiteral("Informações adicionais:"), txtinfo);
    rotuloInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(rotuloInfo, linha, 0);
    g->addWidget(txtinfo, linha++, 1, 1, 3);
    txtnparcelas->setFixedWidth(110);
    txtdiasparcelas->setFixedWidth(110);
    txtdata->setFixedWidth(130);
    txtvalor->setFixedWidth(130);
    txtdocumento->setFixedWidth(130);

    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addSpacing(6);
    l->addLayout(novaLinhaBotoes());

    const QList<QWidget *> ordem{cbopagamento, txtdescricao, cbosubcentro, cbotipo,    cbomoeda, txtvalor,
                                 txtnparcelas, txtdata,      txtdiasparcelas, txtdocumento, cboestatus, optdia,
                                 optperiodo,   txtinfo,      cmdinserir,   cmdcancelar};
    definirOrdem(ordem);
    // The payment method comes first here: the date box, made earlier, would otherwise take the focus.
    cbopagamento->setFocus(Qt::OtherFocusReason);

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
    const bool pagar = tipo == TipoConta::Pagar;
    aplicarTipo(tipo,
                pagar ? QStringLiteral("Adicionar multiplas despesas") : QStringLiteral("Adicionar multiplas receitas"),
                pagar ? QStringLiteral("Centro de custo:") : QStringLiteral("Centro de lucro:"),
                pagar ? QStringLiteral("Inserir despesa") : QStringLiteral("Inserir receita"));
}

void frmmultiplos::optdia_Click()
{
    txtdiasparcelas->setEnabled(false);
}

void frmmultiplos::optperiodo_Click()
{
    txtdiasparcelas->setEnabled(true);
}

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
    return ok && std::isfinite(v) ? v : 0.0;
}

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

QDate frmmultiplos::vencimentoParcela(const QDate &inicio, qint64 i, bool porMes, qint64 dias)
{
    if (!inicio.isValid() || i > 10'000'000 || dias > 10'000'000)
        return {};
    const QDate d = porMes ? inicio.addMonths(int(i)) : inicio.addDays(i * dias);
    return d.isValid() && d.year() <= 9999 ? d : QDate();
}

void frmmultiplos::cmdinserir_Click()
{
    if (!conferirBrancos({{txtdescricao->currentText(), QStringLiteral("Descrição")},
                          {cbotipo->currentText(), QStringLiteral("Forcenedor/cliente")},
                          {txtvalor->text(), QStringLiteral("Valor")},
                          {txtdata->texto(), QStringLiteral("Data")},
                          {cbopagamento->currentText(), QStringLiteral("Pagamento")}}))
        return;

    const std::optional<qint64> quantidade = lerQuantidade(txtnparcelas->text());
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
    const qint64 dias = qint64(std::min(diasLidos, 1e7));
    const bool porMes = optdia->isChecked();

    ContaEntrada base;
    try {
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
            qdb::Banco &banco = Banco();
            qdb::Transacao transacao(banco);
            for (qint64 i = 1; i <= n; ++i) {
                carregando->passo(i);
                ContaEntrada c = base;
                c.vencimento = vencimentoParcela(base.data, i, porMes, dias);
                if (!c.vencimento.isValid())
                    throw qdb::Erro(QStringLiteral("o vencimento da parcela %1 passa do ano 9999.").arg(i));
                c.informacoes = notas + QStringLiteral(" - Parcela %1 de %2").arg(i).arg(n);
                inserirConta(banco, m_tipo, c);
            }
            transacao.confirmar();
        } catch (const qdb::Erro &e) {
            carregando.reset();
            erroCadastro(e.descricao());
            return;
        }
    }
    hide();
    Avisos::instancia().contasMudaram(m_tipo);
    close();
}

} // namespace lancamento
