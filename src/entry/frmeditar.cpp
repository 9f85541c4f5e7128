#include "entry/frmeditar.h"

#include "app/conexao.h"
#include "app/funcoes.h"
#include "entry/gravacao.h"
#include "ledger/modcontas.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/db.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmeditar::frmeditar(QWidget *parent) : BaseEntrada(QStringLiteral("frmeditar"), Opcoes{false, false, true}, parent)
{
    setWindowTitle(QStringLiteral("Editar"));

    lbltitulo = novoRotulo(QStringLiteral("lbltitulo"), QStringLiteral("Editar uma conta"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbltitulo->setFont(f);
    lblsubtitulo = novoRotulo(QStringLiteral("lblsubtitulo"),
                              QStringLiteral("Nesta área você poderá editar uma conta, utilize os campos com o sinal de "
                                             "\"+\" caso precise adicionar uma empresa, centro, subcentro ou "
                                             "cliente/fornecedor."));
    lblsubtitulo->setWordWrap(true);
    ldldescricao->setText(QStringLiteral("Centro de Custo/Lucro:"));
    lblttipo->setText(QStringLiteral("Nome do Fornecedor(credor):"));
    cmdinserir->setText(QStringLiteral("Inserir despesa"));

    cboempresa = novoCombo(QStringLiteral("cboempresa"), QStringLiteral("Empresa"),
                           QStringLiteral("Selecione o centro de custo/lucro ou clique no + para adicionar um."));
    txtvencimento = new CaixaData(this);
    txtvencimento->setObjectName(QStringLiteral("txtvencimento"));
    txtvencimento->setAccessibleName(QStringLiteral("Vencimento / pgto"));
    txtvencimento->editor()->setAccessibleName(QStringLiteral("Vencimento / pgto"));

    cmdpagamento = novoMais(QStringLiteral("cmdpagamento"), RegistroEntrada::Pagamento, cbopagamento);
    cmddescinc = novoMais(QStringLiteral("cmddescinc"), RegistroEntrada::Centro, txtdescricao);
    cmdsubcentro = novoMais(QStringLiteral("cmdsubcentro"), RegistroEntrada::Centro, txtdescricao);
    cmdforncliinc = novoMais(QStringLiteral("cmdforncliinc"), RegistroEntrada::Contraparte, cbotipo);
    cmdincempresa = novoMais(QStringLiteral("cmdincempresa"), RegistroEntrada::Empresa, cboempresa);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int linha = 0;
    auto adicionar = [&](QLabel *rotulo, QWidget *campo, QWidget *mais = nullptr) {
        rotulo->setBuddy(campo);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(campo, linha, 1);
        if (mais)
            g->addWidget(mais, linha, 2);
        ++linha;
    };
    adicionar(novoRotulo({}, QStringLiteral("Data de cadastro:")), txtdata);
    adicionar(novoRotulo({}, QStringLiteral("Número do documento")), txtdocumento);
    adicionar(novoRotulo({}, QStringLiteral("Forma de pagamento:")), cbopagamento, cmdpagamento);
    adicionar(ldldescricao, txtdescricao, cmddescinc);
    adicionar(novoRotulo({}, QStringLiteral("Sub-centro:")), cbosubcentro, cmdsubcentro);
    adicionar(lblttipo, cbotipo, cmdforncliinc);
    adicionar(novoRotulo({}, QStringLiteral("Empresa:")), cboempresa, cmdincempresa);
    adicionar(novoRotulo({}, QStringLiteral("Moeda:")), cbomoeda);
    adicionar(novoRotulo({}, QStringLiteral("Valor:")), txtvalor);
    adicionar(novoRotulo({}, QStringLiteral("Vencimento / pgto:")), txtvencimento);
    auto *rotuloInfo = novoRotulo({}, QStringLiteral("Informações adicionais:"));
    rotuloInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    adicionar(rotuloInfo, txtinfo);
    adicionar(novoRotulo({}, QStringLiteral("Estatus:")), cboestatus);
    for (QWidget *w : {static_cast<QWidget *>(txtdata), static_cast<QWidget *>(cbomoeda), static_cast<QWidget *>(txtvalor),
                       static_cast<QWidget *>(txtvencimento), static_cast<QWidget *>(cboestatus)})
        g->setAlignment(w, Qt::AlignLeft);
    txtdata->setFixedWidth(130);
    txtvencimento->setFixedWidth(130);
    txtvalor->setFixedWidth(130);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdinserir);
    botoes->addWidget(cmdcancelar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(lbltitulo);
    l->addWidget(lblsubtitulo);
    l->addSpacing(6);
    l->addLayout(g);
    l->addSpacing(6);
    l->addLayout(botoes);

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
    cbomoeda->addItems({QStringLiteral("R$"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("$"),
                        QStringLiteral("€"), QStringLiteral("¥"), QStringLiteral("£")});
    cbomoeda->setCurrentIndex(0);
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

void frmeditar::definirTipo(TipoConta tipo)
{
    m_tipo = tipo;
    const bool pagar = tipo == TipoConta::Pagar;
    setWindowTitle(pagar ? QStringLiteral("Editar despesa") : QStringLiteral("Editar receita"));
    ldldescricao->setText(pagar ? QStringLiteral("Centro de custo: ") : QStringLiteral("Centro de lucro: "));
    lblttipo->setText(pagar ? QStringLiteral("Nome do fornecedor(credor):") : QStringLiteral("Nome do Cliente(devedor):"));
    cmdinserir->setText(pagar ? QStringLiteral("Editar despesa") : QStringLiteral("Editar receita"));
    cmdinserir->setAccessibleName(cmdinserir->text());
    txtdescricao->setAccessibleName(ldldescricao->text().trimmed().chopped(1));
    cbotipo->setAccessibleName(lblttipo->text().chopped(1));
}

void frmeditar::empresa(const QString &adicionado)
{
    recarregar([&] {
        preencherLista(cboempresa, QStringLiteral("SELECT descricao FROM empresa"), Modo::Atualizar, adicionado);
    });
}

void frmeditar::preencherListasIniciais(bool comSubcentro)
{
    preencherLista(cboempresa, QStringLiteral("SELECT descricao FROM empresa"), Modo::Inicial, {});
    BaseEntrada::preencherListasIniciais(comSubcentro);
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
    if (!conferirBrancos({{txtdescricao->currentText(), QStringLiteral("Descrição")},
                          {cbotipo->currentText(), QStringLiteral("Forcenedor/cliente")},
                          {txtvalor->text(), QStringLiteral("Valor")},
                          {txtdata->texto(), QStringLiteral("Data")},
                          {txtvencimento->texto(), QStringLiteral("Vencimento")},
                          {cbopagamento->currentText(), QStringLiteral("Pagamento")}}))
        return;
    try {
        ContaEntrada c;
        c.estatus = cboestatus->currentText();
        c.empresa = cboempresa->currentText();
        c.pagamento = cbopagamento->currentText();
        c.contraparte = cbotipo->currentText();
        c.data = lerDataCampo(txtdata, QStringLiteral("Data"));
        c.descricao = txtdescricao->currentText();
        c.subcentro = cbosubcentro->currentText();
        c.documento = textoComEspaco(txtdocumento->text());
        c.informacoes = textoComEspaco(txtinfo->toPlainText());
        c.valor = lerValorCampo();
        c.vencimento = lerDataCampo(txtvencimento, QStringLiteral("Vencimento"));
        c.moeda = cbomoeda->currentText();
        atualizarConta(Banco(), m_tipo, m_codigo, c);
    } catch (const qdb::Erro &e) {
        erroCadastro(e.descricao());
        return;
    }
    hide();
    if (m_tipo == TipoConta::Pagar)
        CarregarContasPagar();
    else
        CarregarContasReceber();
    close();
}
