#include "entry/frmadicionar.h"

#include "app/conexao.h"
#include "app/funcoes.h"
#include "entry/gravacao.h"
#include "ledger/modcontas.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/sistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmadicionar::frmadicionar(QWidget *parent)
    : BaseEntrada(QStringLiteral("frmadicionar"), Opcoes{true, true, false}, parent)
{
    setWindowTitle(QStringLiteral("Adicionar"));

    lbltitulo = novoRotulo(QStringLiteral("lbltitulo"), QStringLiteral("Adicionar uma conta"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbltitulo->setFont(f);
    lblsubtitulo = novoRotulo(QStringLiteral("lblsubtitulo"),
                              QStringLiteral("Nesta área você poderá adicionar uma conta, utilize os campos com o sinal "
                                             "de \"+\" caso precise adicionar uma empresa, centro, subcentro ou "
                                             "cliente/fornecedor."));
    lblsubtitulo->setWordWrap(true);

    cboempresa = novoCombo(QStringLiteral("cboempresa"), QStringLiteral("Empresa"),
                           QStringLiteral("Selecione o centro de custo/lucro ou clique no + para adicionar um."));
    txtvencimento = new CaixaData(this);
    txtvencimento->setObjectName(QStringLiteral("txtvencimento"));
    txtvencimento->setAccessibleName(QStringLiteral("Vencimento / pgto"));
    txtvencimento->editor()->setAccessibleName(QStringLiteral("Vencimento / pgto"));

    chkcontinuar = new QCheckBox(QStringLiteral("Não atualizar o banco de dados agora para continuar inserindo contas"), this);
    chkcontinuar->setObjectName(QStringLiteral("chkcontinuar"));
    chkcontinuar->setToolTip(QStringLiteral("Marque está opção para que o software não carregue o banco de dados e você "
                                            "possa continuar inserindo dados."));
    chkcontinuar->setAccessibleName(chkcontinuar->text());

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
    g->addWidget(chkcontinuar, linha++, 0, 1, 3);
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

    // Enter follows this order.
    const QList<QWidget *> ordem{txtdata,      txtdocumento, cbopagamento,  txtdescricao, cbosubcentro,
                                 cbotipo,      cbomoeda,     txtvalor,      txtvencimento, txtinfo,
                                 cboestatus,   cmdinserir,   cmdcancelar,   cmdpagamento, cmddescinc,
                                 cmdforncliinc, chkcontinuar, cmdsubcentro, cboempresa,   cmdincempresa};
    definirOrdem(ordem);

    Comportamento campo;
    Comportamento lista;
    lista.somenteLista = true;
    Comportamento listaSemDelete = lista;
    listaSemDelete.bloqueiaDelete = true;

    Comportamento data = campo;
    data.varrer = {cbopagamento, txtdocumento, txtdescricao, cbotipo, txtvalor, txtvencimento, txtinfo, cboestatus};
    observar(txtdata, data);
    observar(txtdocumento, campo);
    Comportamento pagamentoC = listaSemDelete;
    pagamentoC.varrer = {txtdocumento, txtdata, txtdescricao, cbotipo, txtvalor, txtvencimento, txtinfo, cboestatus};
    observar(cbopagamento, pagamentoC);
    observar(txtdescricao, listaSemDelete);
    observar(cbosubcentro, lista);
    observar(cbotipo, campo);
    observar(cbomoeda, lista);
    Comportamento valor = campo;
    valor.enter = false; // the money box moves on by itself and drops the key
    observar(txtvalor, valor);
    Comportamento vencimento = campo;
    vencimento.varrer = {cbopagamento, txtdocumento, txtdata, txtdescricao, cbotipo, txtvalor, txtinfo, cboestatus};
    observar(txtvencimento, vencimento);
    observar(txtinfo, campo);
    observar(cboestatus, lista);

    connect(cmdinserir, &QPushButton::clicked, this, &frmadicionar::cmdinserir_Click);

    // Load
    JanelaNoTopo(QStringLiteral("ativo"), this);
    txtdata->definirData(sistema::hoje());
    ContaInserida = false;
    cbomoeda->addItems({QStringLiteral("R$"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("$"),
                        QStringLiteral("€"), QStringLiteral("¥"), QStringLiteral("£")});
    cbomoeda->setCurrentIndex(0);

    definirTipo(TipoConta::Pagar);
    setWindowTitle(QStringLiteral("Adicionar"));
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

void frmadicionar::definirTipo(TipoConta tipo)
{
    m_tipo = tipo;
    const bool pagar = tipo == TipoConta::Pagar;
    setWindowTitle(pagar ? QStringLiteral("Adicionar despesas") : QStringLiteral("Adicionar receitas"));
    ldldescricao->setText(pagar ? QStringLiteral("Centro de custo: ") : QStringLiteral("Centro de lucro: "));
    lblttipo->setText(pagar ? QStringLiteral("Nome do fornecedor(credor):") : QStringLiteral("Nome do Cliente(devedor):"));
    cmdinserir->setText(pagar ? QStringLiteral("Inserir despesa") : QStringLiteral("Inserir receita"));
    cmdinserir->setAccessibleName(cmdinserir->text());
    txtdescricao->setAccessibleName(ldldescricao->text().trimmed().chopped(1));
    cbotipo->setAccessibleName(lblttipo->text().chopped(1));
}

void frmadicionar::empresa(const QString &adicionado)
{
    recarregar([&] {
        preencherLista(cboempresa, QStringLiteral("SELECT descricao FROM empresa"), Modo::Atualizar, adicionado);
    });
}

void frmadicionar::preencherListasIniciais(bool comSubcentro)
{
    preencherLista(cboempresa, QStringLiteral("SELECT descricao FROM empresa"), Modo::Inicial, {});
    BaseEntrada::preencherListasIniciais(comSubcentro);
}

void frmadicionar::cmdinserir_Click()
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
        inserirConta(Banco(), m_tipo, c);
    } catch (const qdb::Erro &e) {
        erroCadastro(e.descricao());
        return;
    }
    ContaInserida = true;
    if (chkcontinuar->isChecked()) {
        QString palavra = tracos(m_tipo).palavra;
        palavra[0] = palavra.at(0).toUpper();
        dlg::MsgBox(palavra + QStringLiteral(" cadastrada com sucesso!"), dlg::Icone::Informacao, dlg::Botoes::Ok,
                    QStringLiteral("Cadastrada"));
        txtvencimento->limpar();
        txtinfo->clear();
        txtvalor->clear();
        txtdocumento->clear();
        cbotipo->setCurrentIndex(-1);
        cbotipo->setEditText(QString());
        return;
    }
    close();
}

void frmadicionar::aoFechar(QCloseEvent *)
{
    if (!ContaInserida)
        return;
    if (m_tipo == TipoConta::Pagar)
        CarregarContasPagar();
    else
        CarregarContasReceber();
}
