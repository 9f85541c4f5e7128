/*
 * Assembles a panel from the options its window supplies, then fills its list and checks its input
 * on request. The constructor only creates and lays out the controls: the list stays empty until
 * carregar is called, and the buttons are left unconnected for the window to wire.
 * periodoConferido is the check to make before running, as it yields a period only when the dates
 * and the item are both given.
 */
#include "core/painelporitem.h"

#include "core/paineis.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/relato.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;

namespace nucleo {

PainelPorItem::PainelPorItem(OpcoesPainelPorItem opcoes, QWidget *parent)
    : QWidget(parent)
    , m_opcoes(std::move(opcoes))
{
    // Read from the member, since the `opcoes` parameter has been moved from by now.
    const OpcoesPainelPorItem &o = m_opcoes;
    setObjectName(o.nome);
    setAutoFillBackground(true);

    titulo = NovoTituloPainel(this, QStringLiteral("titulo") + o.sufixo, o.titulo);
    auto *regua = new QFrame(this);
    regua->setFrameShape(QFrame::HLine);

    const DatasPainel datas = NovasDatasPainel(this, o.sufixo);
    cbodata1 = datas.de;
    cbodata2 = datas.ate;

    auto *baseado = NovoRotulo(this, QStringLiteral("lblbase") + o.sufixo, QStringLiteral("Baseado em:"));
    auto *lb = new QHBoxLayout;
    lb->addWidget(baseado);
    QLayout *sobBase = nullptr;
    // With another base the two options are never created, so optdata and optvenc stay null and
    // code that reads them must allow for that.
    if (o.outraBase) {
        sobBase = o.outraBase(this, baseado, lb);
    } else {
        optdata = new QRadioButton(o.dataCadastro, this);
        optdata->setObjectName(QStringLiteral("optdata") + o.sufixoOpcoes);
        optvenc = new QRadioButton(o.dataVencimento, this);
        optvenc->setObjectName(QStringLiteral("optvenc") + o.sufixoOpcoes);
        optdata->setChecked(true);
        // The group ties these two options together, so choosing one clears the other without
        // affecting radio buttons elsewhere in the panel.
        auto *grupo = new QButtonGroup(this);
        grupo->addButton(optdata);
        grupo->addButton(optvenc);
        lb->addWidget(optdata);
        lb->addWidget(optvenc);
    }
    lb->addStretch(1);

    rotulo = NovoRotulo(this, QStringLiteral("lblitem") + o.sufixo, o.pergunta);
    const QString nomeLista = NomeDoRotulo(o.pergunta);
    // The two makers return different types, so one branch is cast to the common base to give the
    // conditional a single type.
    lista = o.digitavel ? NovaListaDigitavel(this, o.lista, nomeLista)
                        : static_cast<QComboBox *>(NovaListaEscolha(this, o.lista, nomeLista));
    // As the label's buddy, the list takes the focus when the prompt's shortcut key, if it has
    // one, is pressed.
    rotulo->setBuddy(lista);

    cmdvisualizar = NovoBotao(this, o.botao, o.legendaBotao);
    cmdcancelar = NovoBotao(this, o.cancelar, QStringLiteral("Cancelar"));

    auto *l = new QVBoxLayout(this);
    l->setSpacing(6);
    l->addWidget(titulo);
    l->addWidget(regua);
    auto *ld = new QHBoxLayout;
    ld->addWidget(datas.rotulo);
    ld->addWidget(cbodata1);
    ld->addWidget(datas.e);
    ld->addWidget(cbodata2);
    ld->addStretch(1);
    l->addLayout(ld);
    l->addLayout(lb);
    // `sobBase` is null both for the standard options and for another base that needs no second
    // row.
    if (sobBase)
        l->addLayout(sobBase);
    l->addWidget(rotulo);
    l->addWidget(lista);
    l->addStretch(1);
    auto *lbotoes = new QHBoxLayout;
    lbotoes->addStretch(1);
    lbotoes->addWidget(cmdvisualizar);
    lbotoes->addWidget(cmdcancelar);
    l->addLayout(lbotoes);
}

void PainelPorItem::carregar()
{
    // Emptied first: a second opening lists nothing twice.
    PreencherLista(lista, {}, QString());
    // If reading the registry throws, the second fill is never reached and the list stays empty,
    // not showing names from an earlier opening.
    relatarErro([&] {
        const QStringList nomes = NomesCadastro(m_opcoes.cadastro, m_opcoes.conta);
        // last() needs a non-empty list, so an empty registry shows blank text, which
        // periodoConferido then refuses as no item.
        PreencherLista(lista, nomes, nomes.isEmpty() ? QString() : nomes.last());
    });
}

std::optional<Periodo> PainelPorItem::periodoConferido() const
{
    // Dates are checked before the item, so with both missing the user hears only about the dates.
    // The order of the two dates is not checked here: a start after the end is returned as a
    // period that selects nothing.
    const std::optional<Periodo> periodo = PeriodoDasCaixas(cbodata1, cbodata2);
    if (!periodo) {
        dlg::MsgBox(m_opcoes.semData, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return std::nullopt;
    }
    // Trimmed, so a typed name made only of blanks counts as none.
    if (lista->currentText().trimmed().isEmpty()) {
        dlg::MsgBox(m_opcoes.semItem, dlg::Icone::Exclamacao);
        return std::nullopt;
    }
    return periodo;
}

} // namespace nucleo
