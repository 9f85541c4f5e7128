#include "reports/frmconfrelatorio2.h"

#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/paineis.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "reports/frmconfrelatorio.h"
#include "reports/geradores.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

// Everything the five panels do not share.
struct TracosItem
{
    const char *painel;
    QString legenda; // the window's caption set by the opener
    QString titulo;
    QString pergunta;
    const char *sufixo; // cbodata1<s>, cbodata2<s>, optdata<s>, optvenc<s>
    const char *lista;
    const char *botao;
    const char *cancelar;
    QString semItem;
    Cadastro cadastro;
    TipoConta conta;
};

const TracosItem &tracosItem(ItemRelatorio item)
{
    static const TracosItem tracos[] = {
        { "piccli", QStringLiteral("Relatório de clientes"), QStringLiteral("Relatório de Clientes"),
            QStringLiteral("Selecione o cliente:"), "cli", "cbocliente", "cdmcli", "sair6",
            QStringLiteral("O cliente deve ser selecionado!"), Cadastro::Contraparte, TipoConta::Receber },
        { "picforn", QStringLiteral("Relatório de fornecedores"), QStringLiteral("Relatório de Fornecedor"),
            QStringLiteral("Selecione o fornecedor:"), "forn", "cbofornecedor", "cmdfornecedor", "cmdsair4",
            QStringLiteral("O fornecedor deve ser selecionado!"), Cadastro::Contraparte, TipoConta::Pagar },
        { "piccentrocusto", QStringLiteral("Relatório de centro de custo"),
            QStringLiteral("Relatório de Centro de custo"), QStringLiteral("Selecione o centro de custo:"), "c",
            "cbocentrocusto", "cmdcentrocusto", "cmdcancela1",
            QStringLiteral("O centro de custo deve ser selecionado!"), Cadastro::Centro, TipoConta::Pagar },
        { "piccentrolucro", QStringLiteral("Relatório de centro de lucro"),
            QStringLiteral("Relatório de Centro de lucro"), QStringLiteral("Selecione o centro de lucro:"), "l",
            "cbocentrolucro", "cmdcentrolucro", "cmdcancela2",
            QStringLiteral("O centro de lucro deve ser selecionado!"), Cadastro::Centro, TipoConta::Receber },
        { "picpagamento", QStringLiteral("Relatório de formas de pagamento"),
            QStringLiteral("Relatório de Formas de pagamento"), QStringLiteral("Selecione a forma de pagamento:"), "p",
            "cbopagamento", "cmdpagamento", "cmdsair3", QStringLiteral("A forma de pagamento deve ser selecionada!"),
            Cadastro::Pagamento, TipoConta::Pagar },
    };
    return tracos[int(item)];
}

constexpr ItemRelatorio Itens[] = { ItemRelatorio::Cliente, ItemRelatorio::Fornecedor, ItemRelatorio::CentroCusto,
    ItemRelatorio::CentroLucro, ItemRelatorio::Pagamento };

} // namespace

PainelItemRelatorio::PainelItemRelatorio(ItemRelatorio item, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
{
    const TracosItem &t = tracosItem(item);
    setObjectName(QString::fromLatin1(t.painel));
    setAutoFillBackground(true);
    const QString s = QString::fromLatin1(t.sufixo);

    titulo = NovoTituloPainel(this, QStringLiteral("titulo") + s, t.titulo);
    auto *regua = new QFrame(this);
    regua->setFrameShape(QFrame::HLine);

    const DatasPainel datas = NovasDatasPainel(this, s);
    auto *selecione = datas.rotulo;
    cbodata1 = datas.de;
    auto *e = datas.e;
    cbodata2 = datas.ate;

    auto *baseado = NovoRotulo(this, QStringLiteral("lblbase") + s, QStringLiteral("Baseado em:"));
    auto *lb = new QHBoxLayout;
    lb->addWidget(baseado);
    QLabel *rotuloTipo = nullptr;
    if (item == ItemRelatorio::Pagamento) {
        cbobaseado = NovaListaEscolha(this, QStringLiteral("cbobaseado"), QStringLiteral("Baseado em"));
        PreencherLista(cbobaseado, { QStringLiteral("Data de cadastro"), QStringLiteral("Data de vencimento") },
            QStringLiteral("Data de cadastro"));
        lb->addWidget(cbobaseado);
        rotuloTipo = NovoRotulo(this, QStringLiteral("lbltipo"), QStringLiteral("Tipo de conta:"));
        cbotipo = NovaListaEscolha(this, QStringLiteral("cbotipo"), QStringLiteral("Tipo de conta"));
        PreencherLista(cbotipo, { QStringLiteral("Despesas"), QStringLiteral("Receitas") }, QStringLiteral("Despesas"));
        rotuloTipo->setBuddy(cbotipo);
        baseado->setBuddy(cbobaseado);
    } else {
        optdata = new QRadioButton(QStringLiteral("Data de Cadastro"), this);
        optdata->setObjectName(QStringLiteral("optdata") + s);
        optvenc = new QRadioButton(QStringLiteral("Data de Vencimento"), this);
        optvenc->setObjectName(QStringLiteral("optvenc") + s);
        optdata->setChecked(true);
        auto *grupo = new QButtonGroup(this);
        grupo->addButton(optdata);
        grupo->addButton(optvenc);
        lb->addWidget(optdata);
        lb->addWidget(optvenc);
    }
    lb->addStretch(1);

    auto *rotulo = NovoRotulo(this, QStringLiteral("lblitem") + s, t.pergunta);
    lista = NovaListaEscolha(this, QString::fromLatin1(t.lista), NomeDoRotulo(t.pergunta));
    rotulo->setBuddy(lista);

    cmdvisualizar = NovoBotao(this, QString::fromLatin1(t.botao), QStringLiteral("Visualizar relatório na tela"));
    cmdcancelar = NovoBotao(this, QString::fromLatin1(t.cancelar), QStringLiteral("Cancelar"));

    auto *l = new QVBoxLayout(this);
    l->setSpacing(6);
    l->addWidget(titulo);
    l->addWidget(regua);
    auto *ld = new QHBoxLayout;
    ld->addWidget(selecione);
    ld->addWidget(cbodata1);
    ld->addWidget(e);
    ld->addWidget(cbodata2);
    ld->addStretch(1);
    l->addLayout(ld);
    l->addLayout(lb);
    if (rotuloTipo) {
        auto *lt = new QHBoxLayout;
        lt->addWidget(rotuloTipo);
        lt->addWidget(cbotipo);
        lt->addStretch(1);
        l->addLayout(lt);
    }
    l->addWidget(rotulo);
    l->addWidget(lista);
    l->addStretch(1);
    auto *lbotoes = new QHBoxLayout;
    lbotoes->addStretch(1);
    lbotoes->addWidget(cmdvisualizar);
    lbotoes->addWidget(cmdcancelar);
    l->addLayout(lbotoes);
}

void PainelItemRelatorio::carregar()
{
    const TracosItem &t = tracosItem(m_item);
    // Emptied first: a second opening lists nothing twice.
    PreencherLista(lista, {}, QString());
    relatarErro([&] {
        const QStringList nomes = NomesCadastro(t.cadastro, t.conta);
        PreencherLista(lista, nomes, nomes.isEmpty() ? QString() : nomes.last());
    });
}

frmconfrelatorio2::frmconfrelatorio2()
{
    setObjectName(QStringLiteral("frmconfrelatorio2"));
    setWindowTitle(QStringLiteral("Configurar relatório"));
    auto *l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    for (ItemRelatorio item : Itens) {
        auto *p = new PainelItemRelatorio(item, this);
        m_paineis[size_t(item)] = p;
        l->addWidget(p, 0, 0);
        p->hide();
        AplicarFundo(p);
        connect(p->cmdvisualizar, &QPushButton::clicked, this, [this, item] { visualizar(item); });
        connect(p->cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    }
    piccli = m_paineis[size_t(ItemRelatorio::Cliente)];
    picforn = m_paineis[size_t(ItemRelatorio::Fornecedor)];
    piccentrocusto = m_paineis[size_t(ItemRelatorio::CentroCusto)];
    piccentrolucro = m_paineis[size_t(ItemRelatorio::CentroLucro)];
    picpagamento = m_paineis[size_t(ItemRelatorio::Pagamento)];
}

PainelItemRelatorio *frmconfrelatorio2::painel(ItemRelatorio item) const
{
    return m_paineis[size_t(item)];
}

void frmconfrelatorio2::visualizar(ItemRelatorio item)
{
    const PainelItemRelatorio *p = painel(item);
    const TracosItem &t = tracosItem(item);
    const std::optional<Periodo> periodo = PeriodoDasCaixas(p->cbodata1, p->cbodata2);
    if (!periodo) {
        dlg::MsgBox(QStringLiteral("As datas que deseja filtrar devem ser definidas!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    const QString nome = p->lista->currentText();
    if (nome.trimmed().isEmpty()) {
        dlg::MsgBox(t.semItem, dlg::Icone::Exclamacao);
        return;
    }
    EscolhaRelatorio e;
    e.periodo = *periodo;
    bool porCadastro = true;
    if (item == ItemRelatorio::Pagamento) {
        e.tipo
            = p->cbotipo->currentText().toLower() == QStringLiteral("despesas") ? TipoConta::Pagar : TipoConta::Receber;
        porCadastro = p->cbobaseado->currentText().toLower() == QStringLiteral("data de cadastro");
        e.pagamento = nome;
    } else {
        e.tipo = t.conta;
        porCadastro = p->optdata->isChecked();
        if (t.cadastro == Cadastro::Centro)
            e.centro = nome;
        else
            e.contraparte = nome;
    }
    e.base = porCadastro ? BaseRelatorio::Cadastro : BaseRelatorio::Vencimento;
    CabecalhoRelatorio c;
    c.de = p->cbodata1->texto();
    c.ate = p->cbodata2->texto();
    c.subtitulo = subtituloPeriodo(porCadastro, c.de, c.ate);
    static const QString titulos[] = { QStringLiteral("CLIENTE - RECEITAS"), QStringLiteral("FORNECEDOR - DESPESAS"),
        QStringLiteral("CENTRO DE CUSTO"), QStringLiteral("CENTRO DE LUCRO"), QStringLiteral("FORMAS DE PAGAMENTO") };
    if (RelatorioPorItem(e, c, titulos[int(item)], item == ItemRelatorio::Pagamento))
        close();
}

void AbrirRelatorioPorItem(ItemRelatorio item, const QString &tipo)
{
    frmconfrelatorio2 *j = forms::mostrar<frmconfrelatorio2>();
    for (ItemRelatorio outro : Itens)
        j->painel(outro)->setVisible(outro == item);
    j->setWindowTitle(tracosItem(item).legenda);
    j->setAccessibleName(j->windowTitle());
    if (!tipo.isEmpty())
        j->picpagamento->cbotipo->definirTexto(tipo);
    j->painel(item)->carregar();
}

} // namespace relatorios
