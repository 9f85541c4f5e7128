/*
 * Collects a centre and a sub-centre name and stores the pair through LojaCentros. The ledger kind
 * is kept as text in the hidden label lbltipo, and tipo() reads it back for each use. The opener
 * therefore sets lbltipo first, then calls carregar() to fill the list, then escolherCentro() to
 * pick from it. After a successful insert the dialog sends a notice, refreshes the matching
 * registry window if it is loaded, and closes.
 */
#include "centres/frmsubcentro.h"

#include "centres/frmcentros.h"
#include "centres/lojacentros.h"
#include "core/avisos.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/texto.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace plataforma;
using namespace nucleo;

namespace centros {

frmsubcentro::frmsubcentro()
{
    setObjectName(QStringLiteral("frmsubcentro"));
    setWindowTitle(QStringLiteral("Sub-centro de custo"));
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Selecione o centro de custo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbocentro = new ComboEscolha(this);
    cbocentro->setObjectName(QStringLiteral("cbocentro"));
    cbocentro->setMinimumContentsLength(24);
    Rotular(Label1, cbocentro);
    Label2 = new QLabel(QStringLiteral("Digite o nome para o sub-centro de custo"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtsubcentro = new QLineEdit(this);
    txtsubcentro->setObjectName(QStringLiteral("txtsubcentro"));
    LimitarTexto(txtsubcentro, 255);
    Rotular(Label2, txtsubcentro);
    cmdok = new QPushButton(QStringLiteral("Adicionar"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; here Enter is
    // meant to move between the fields, as eventFilter() does.
    for (QPushButton *b : { cmdok, cmdcancelar })
        b->setAutoDefault(false);
    lbltipo = new QLabel(QStringLiteral("pagar"), this);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    lbltipo->setVisible(false);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(cbocentro);
    v->addWidget(Label2);
    v->addWidget(txtsubcentro);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdok);
    botoes->addWidget(cmdcancelar);
    v->addLayout(botoes);
    // The dialog takes the size its layout asks for, and the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);

    cbocentro->installEventFilter(this);
    txtsubcentro->installEventFilter(this);
    connect(cmdok, &QPushButton::clicked, this, &frmsubcentro::adicionar);
    connect(cmdcancelar, &QPushButton::clicked, this, &frmsubcentro::close);

    JanelaNoTopo(QStringLiteral("ativo"), this);
    AplicarFundo(this);
}

// The comparison is exact, letter case included: only "custo" gives Pagar. textosCadastro() holds
// that same word in tipoSubcentro, so the two must change together.
TipoConta frmsubcentro::tipo() const
{
    return lbltipo->text() == QStringLiteral("custo") ? TipoConta::Pagar : TipoConta::Receber;
}

void frmsubcentro::carregar()
{
    cbocentro->clear();
    cbocentro->addItems(LojaCentros(cadastroDoCentro(tipo())).nomes());
    // Filling an empty combo box selects its first item. Clearing the choice makes adicionar()
    // refuse until a centre is really picked.
    cbocentro->setCurrentIndex(-1);
}

void frmsubcentro::escolherCentro(const QString &centro)
{
    // MatchFixedString ignores letter case, so "vendas" finds "Vendas". findText() gives -1 for a
    // name not in the list, which also leaves nothing chosen.
    cbocentro->setCurrentIndex(centro.isEmpty() ? -1 : cbocentro->findText(centro, Qt::MatchFixedString));
}

void frmsubcentro::adicionar()
{
    const QString centro = cbocentro->currentText();
    const QString subcentro = NomeLimpo(txtsubcentro->text());
    if (centro.isEmpty() || subcentro.isEmpty()) {
        dlg::MsgBox(QStringLiteral("O centro e o sub-centro devem ser definidos!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // Read once, so the insert, the notice and the window refresh all concern the same ledger.
    const TipoConta t = tipo();
    try {
        LojaCentros(cadastroDoCentro(t)).adicionarSubcentro(centro, subcentro);
    } catch (const qdb::Erro &e) {
        // Nothing was stored: the dialog stays with what was typed, to try again.
        dlg::MsgBox(QStringLiteral("Ocorreu o seguinte erro: ") + e.descricao(), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // Reached only when the insert succeeded, so listeners reread a table that already holds the
    // new row.
    Avisos::instancia().cadastroMudou(RegistroEntrada::Subcentro, t);
    if (frmcentro *r = centrosCarregado(t))
        r->carregar();
    close();
}

bool frmsubcentro::eventFilter(QObject *obj, QEvent *ev)
{
    if ((obj == cbocentro || obj == txtsubcentro) && ev->type() == QEvent::KeyPress) {
        // Enter moves to the next field, as in every entry dialog.
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The key is consumed by returning true; otherwise the field would handle Enter as
            // well.
            focusNextChild();
            return true;
        }
    }
    if (obj == cbocentro) {
        switch (ev->type()) {
        case QEvent::FocusIn:
            // The list's pop-up must not open under this window.
            ManterNoTopo(this, false);
            break;
        case QEvent::FocusOut:
            // Restores what FocusIn switched off, so the window stays on top again once the list
            // loses focus.
            ManterNoTopo(this, true);
            break;
        default:
            break;
        }
    }
    return Janela<QDialog>::eventFilter(obj, ev);
}

} // namespace centros
