#include "views/frmconfgen.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "views/frmgenrecdesp.h"
#include "views/lojaperiodos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace visoes {

namespace {

const QString SemDatas = QStringLiteral("As datas inicial e final devem ser informadas!");

QString aaaammdd(const CaixaData *c)
{
    return c->data().toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

frmconfgen::frmconfgen()
{
    setObjectName(QStringLiteral("frmconfgen"));
    setWindowFlag(Qt::Dialog);
    montar();
    AplicarFundo(this);
}

void frmconfgen::montar()
{
    setWindowTitle(QStringLiteral("Selecione a data"));
    setAccessibleName(QStringLiteral("Selecione a data"));

    Frame4 = new QGroupBox(QStringLiteral("Baeado em"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    optvenc = new QRadioButton(QStringLiteral("Data de vencimento"), Frame4);
    optvenc->setObjectName(QStringLiteral("optvenc"));
    optdata = new QRadioButton(QStringLiteral("Data cad."), Frame4);
    optdata->setObjectName(QStringLiteral("optdata"));
    optdata->setChecked(true);
    auto *lf = new QHBoxLayout(Frame4);
    lf->addWidget(optvenc);
    lf->addWidget(optdata);

    auto data = [](QWidget *pai, const char *nome) {
        auto *d = new CaixaData(pai);
        d->setObjectName(QString::fromLatin1(nome));
        return d;
    };

    picperiodo = new QWidget(this);
    picperiodo->setObjectName(QStringLiteral("picperiodo"));
    cbodata1 = data(picperiodo, "cbodata1");
    cbodata2 = data(picperiodo, "cbodata2");
    cmdconsultar = NovoBotao(picperiodo, QStringLiteral("cmdconsultar"), QStringLiteral("Consultar"));
    cmdcancelar = NovoBotao(picperiodo, QStringLiteral("cmdcancelar"), QStringLiteral("Cancelar"));
    lbltipo = new QLabel(picperiodo);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    lbltipo->hide();
    {
        auto *l = new QVBoxLayout(picperiodo);
        FormularioRotulado f(picperiodo);
        l->addLayout(f.grade());
        f.linha(QStringLiteral("Seleciona a data inicial"), cbodata1);
        f.linha(QStringLiteral("Seleciona a data final"), cbodata2);
        auto *b = new QHBoxLayout;
        b->addWidget(cmdconsultar);
        b->addWidget(cmdcancelar);
        l->addLayout(b);
    }

    picpg = new QWidget(this);
    picpg->setObjectName(QStringLiteral("picpg"));
    cbopagamento = new ComboEscolha(picpg);
    cbopagamento->setObjectName(QStringLiteral("cbopagamento"));
    cbodatapg1 = data(picpg, "cbodatapg1");
    cbodatapg2 = data(picpg, "cbodatapg2");
    cmdconsultarpg = NovoBotao(picpg, QStringLiteral("cmdconsultarpg"), QStringLiteral("Consultar"));
    cmdcancpg = NovoBotao(picpg, QStringLiteral("cmdcancpg"), QStringLiteral("Cancelar"));
    {
        auto *l = new QVBoxLayout(picpg);
        FormularioRotulado f(picpg);
        l->addLayout(f.grade());
        f.linha(QStringLiteral("Seleciona a forma de pagamento"), cbopagamento);
        f.linha(QStringLiteral("Seleciona a data inicial"), cbodatapg1);
        f.linha(QStringLiteral("Seleciona a data final"), cbodatapg2);
        auto *b = new QHBoxLayout;
        b->addWidget(cmdconsultarpg);
        b->addWidget(cmdcancpg);
        l->addLayout(b);
    }
    picperiodo->hide();
    picpg->hide();

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame4);
    raiz->addWidget(picperiodo);
    raiz->addWidget(picpg);
    raiz->addStretch(1);

    connect(cmdconsultar, &QPushButton::clicked, this, &frmconfgen::consultar);
    connect(cmdconsultarpg, &QPushButton::clicked, this, &frmconfgen::dezMaioresPorPagamento);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdcancpg, &QPushButton::clicked, this, &QWidget::close);
}

void frmconfgen::mostrarPeriodo(const QString &tipo)
{
    lbltipo->setText(tipo);
    // One panel on the spot at a time.
    picpg->hide();
    picperiodo->show();
    adjustSize();
}

void frmconfgen::mostrarPagamento()
{
    picperiodo->hide();
    picpg->show();
    pagamento();
    adjustSize();
}

void frmconfgen::pagamento()
{
    cbopagamento->clear();
    QStringList formas;
    if (!relatarErro([&] { formas = LojaPeriodos(Banco()).formasPagamento(); }))
        return;
    cbopagamento->addItems(formas);
    if (!formas.isEmpty())
        cbopagamento->setCurrentIndex(0);
}

void frmconfgen::consultar()
{
    if (cbodata1->texto().isEmpty() || cbodata2->texto().isEmpty()) {
        dlg::MsgBox(SemDatas, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    if (lbltipo->text().toLower() == QStringLiteral("10mais"))
        periodo10();
    else
        geral();
    close();
}

void frmconfgen::geral()
{
    SelecaoPeriodo s;
    s.base = optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
    s.periodo = Periodo::entre(cbodata1->data(), cbodata2->data());
    MostrarResumo(QStringLiteral("Gerenciamento de despesas e receitas - Entre ") + aaaammdd(cbodata1)
            + QStringLiteral(" e ") + aaaammdd(cbodata2),
        s);
}

void frmconfgen::periodo10()
{
    SelecaoPeriodo s;
    s.base = optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
    s.periodo = Periodo::entre(cbodata1->data(), cbodata2->data());
    MostrarResumo(QStringLiteral("10 maiores despesas e receitas - Entre ") + cbodata1->texto() + QStringLiteral(" e ")
            + cbodata2->texto(),
        s, 10);
}

void frmconfgen::dezMaioresPorPagamento()
{
    // Empty dates name no period: refused, never read as all time.
    if (cbodatapg1->texto().isEmpty() || cbodatapg2->texto().isEmpty()) {
        dlg::MsgBox(SemDatas, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    SelecaoPeriodo s;
    s.base = optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
    s.periodo = Periodo::entre(cbodatapg1->data(), cbodatapg2->data());
    s.pagamento = cbopagamento->currentText();
    MostrarResumo(QStringLiteral("10 maiores despesas e receitas - Entre ") + cbodatapg1->texto()
            + QStringLiteral(" e ") + cbodatapg2->texto() + QStringLiteral(" da forma de pagamento: ")
            + cbopagamento->currentText(),
        s, 10);
    close();
}

} // namespace visoes
