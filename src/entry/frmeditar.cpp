#include "entry/frmeditar.h"
#include "entry/camada.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "entry/gravacao.h"
#include "core/avisos.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/db.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lancamento {

frmeditar::frmeditar(QWidget *parent) : BaseEntrada(QStringLiteral("frmeditar"), Opcoes{false, false, true}, parent)
{
    setWindowTitle(QStringLiteral("Editar"));

    criarCamposConta(QStringLiteral("Editar uma conta"),
                     QStringLiteral("Nesta área você poderá editar uma conta, utilize os campos com o sinal de "
                                    "\"+\" caso precise adicionar uma empresa, centro, subcentro ou "
                                    "cliente/fornecedor."));
    ldldescricao->setText(QStringLiteral("Centro de Custo/Lucro:"));
    lblttipo->setText(QStringLiteral("Nome do Fornecedor(credor):"));
    cmdinserir->setText(QStringLiteral("Inserir despesa"));

    montarCamposConta();

    const QList<QWidget *> ordem{txtdata,      txtdocumento,  cbopagamento, txtdescricao, cbosubcentro,
                                 cbotipo,      cbomoeda,      txtvalor,     txtvencimento, txtinfo,
                                 cboestatus,   cmdinserir,    cmdcancelar,  cmdpagamento, cmddescinc,
                                 cmdforncliinc, cmdsubcentro, cboempresa,   cmdincempresa};
    definirOrdem(ordem);

    Comportamento campo;
    Comportamento lista;
    lista.somenteLista = true;
    observar(txtdata, campo);
    observar(txtdocumento, campo);
    observar(cbopagamento, lista);
    observar(txtdescricao, lista);
    observar(cbosubcentro, lista);
    observar(cbotipo, campo);
    Comportamento valor = campo;
    valor.enter = false;
    observar(txtvalor, valor);
    observar(txtvencimento, campo);
    observar(txtinfo, campo);
    observar(cboestatus, lista);
    // The currency box of this dialog has no field behaviour: typing is free.

    connect(cmdinserir, &QPushButton::clicked, this, &frmeditar::cmdinserir_Click);

    // Load: the set-up fills both dates.
    JanelaNoTopo(QStringLiteral("ativo"), this);
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

void frmeditar::definirTipo(TipoConta tipo)
{
    const bool pagar = tipo == TipoConta::Pagar;
    aplicarTipo(tipo, pagar ? QStringLiteral("Editar despesa") : QStringLiteral("Editar receita"),
                pagar ? QStringLiteral("Centro de custo: ") : QStringLiteral("Centro de lucro: "),
                pagar ? QStringLiteral("Editar despesa") : QStringLiteral("Editar receita"));
}

void frmeditar::abrirConta(TipoConta tipo, qint64 codigo)
{
    m_codigo = codigo;
    definirTipo(tipo);
    auto c = Banco().consulta(QStringLiteral("SELECT * FROM %1 WHERE código = ?").arg(tracos(tipo).tabela), {codigo});
    preencherListasIniciais(false);
    if (c.proxima()) {
        mostrarTexto(cboestatus, c.texto("estatus"));
        mostrarTexto(cboempresa, c.texto("empresa"));
        mostrarTexto(cbopagamento, c.texto("pagamento"));
        mostrarTexto(cbotipo, c.texto(tracos(tipo).contraparte));
        txtdata->definirTexto(fmt::dataDoBanco(c.texto("data")));
        mostrarTexto(txtdescricao, c.texto("descricao"));
        mostrarTexto(cbosubcentro, c.texto("subcentro"));
        txtdocumento->setText(c.texto("documento"));
        txtinfo->setPlainText(c.texto("informacoes"));
        const QVariant v = c.valor("valor");
        std::optional<Dinheiro> d;
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            d = Dinheiro::deDouble(v.toDouble());
        else
            d = CaixaValor::ler(v.toString());
        txtvalor->setText(d ? d->formatar() : v.toString());
        txtvencimento->definirTexto(fmt::dataDoBanco(c.texto("vencimento")));
        mostrarTexto(cbomoeda, c.texto("moeda"));
    }
    preencherSubcentros(true, false);
}

void frmeditar::centroEscolhido()
{
    subcentro();
}

void frmeditar::cmdinserir_Click()
{
    if (!gravarConta([this](const ContaEntrada &c) { atualizarConta(Banco(), m_tipo, m_codigo, c); }))
        return;
    hide();
    Avisos::instancia().contasMudaram(m_tipo);
    close();
}

} // namespace lancamento
