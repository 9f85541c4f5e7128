/*
 * Builds the dialog that writes one new payable or receivable and can stay open for a run of them.
 * The constructor creates the fields through BaseEntrada, registers how each reacts to focus and
 * keys, and starts in the Pagar kind; definirTipo relabels it for either kind. Each save goes
 * through gravarConta and lands in the ledger of m_tipo. Other windows hear of the new entries
 * only when the dialog closes, so a run of saves ends in one notice.
 */
#include "entry/frmadicionar.h"

#include "core/avisos.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/lancamentos.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/sistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace plataforma;
using namespace nucleo;

namespace lancamento {

frmadicionar::frmadicionar(QWidget *parent)
    : BaseEntrada(QStringLiteral("frmadicionar"), Opcoes { true, true, false }, parent)
{
    setWindowTitle(QStringLiteral("Adicionar"));

    criarCamposConta(QStringLiteral("Adicionar uma conta"),
        QStringLiteral("Nesta área você poderá adicionar uma conta, utilize os campos com o sinal "
                       "de \"+\" caso precise adicionar uma empresa, centro, subcentro ou "
                       "cliente/fornecedor."));

    // Must exist before montarCamposConta, which places it in the row under the status.
    chkcontinuar
        = new QCheckBox(QStringLiteral("Não atualizar o banco de dados agora para continuar inserindo contas"), this);
    chkcontinuar->setObjectName(QStringLiteral("chkcontinuar"));
    chkcontinuar->setToolTip(
        QStringLiteral("Marque está opção para que o software não carregue o banco de dados e você "
                       "possa continuar inserindo dados."));

    montarCamposConta(chkcontinuar);

    Comportamento campo;
    Comportamento lista;
    lista.somenteLista = true;
    Comportamento listaSemDelete = lista;
    listaSemDelete.bloqueiaDelete = true;

    // The sweep lists copy the field pointers as they are now, so they have to be filled after
    // criarCamposConta has created the boxes.
    Comportamento data = campo;
    data.varrer = { cbopagamento, txtdocumento, txtdescricao, cbotipo, txtvalor, txtvencimento, txtinfo, cboestatus };
    observar(txtdata, data);
    observar(txtdocumento, campo);
    Comportamento pagamentoC = listaSemDelete;
    pagamentoC.varrer = { txtdocumento, txtdata, txtdescricao, cbotipo, txtvalor, txtvencimento, txtinfo, cboestatus };
    observar(cbopagamento, pagamentoC);
    observar(txtdescricao, listaSemDelete);
    observar(cbosubcentro, lista);
    observar(cbotipo, campo);
    observar(cbomoeda, lista);
    Comportamento valor = campo;
    valor.enter = false; // the money box moves on by itself and drops the key
    observar(txtvalor, valor);
    Comportamento vencimento = campo;
    vencimento.varrer = { cbopagamento, txtdocumento, txtdata, txtdescricao, cbotipo, txtvalor, txtinfo, cboestatus };
    observar(txtvencimento, vencimento);
    observar(txtinfo, campo);
    observar(cboestatus, lista);

    connect(cmdinserir, &QPushButton::clicked, this, &frmadicionar::cmdinserir_Click);

    // Load
    JanelaNoTopo(QStringLiteral("ativo"), this);
    txtdata->definirData(sistema::hoje());
    ContaInserida = false;

    definirTipo(TipoConta::Pagar);
    // definirTipo has just set the caption of a kind; this puts the neutral one back until a later
    // definirTipo call.
    setWindowTitle(QStringLiteral("Adicionar"));
    // Comes last so that the size hint counts the final labels. Only the width has a floor: a hint
    // of 520 by 480 becomes 560 by 480.
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

void frmadicionar::definirTipo(TipoConta tipo)
{
    const TextosEntrada &t = tracos(tipo).entrada;
    aplicarTipo(tipo, t.tituloAdicionar, t.rotuloCentro, t.botaoInserir);
}

void frmadicionar::cmdinserir_Click()
{
    // False means blank fields, a bad value or a failed write, already reported; the dialog stays
    // open with what was typed.
    if (!gravarConta([this](const ContaEntrada &c) { Lancamentos().inserir(m_tipo, c); }))
        return;
    ContaInserida = true;
    if (chkcontinuar->isChecked()) {
        dlg::MsgBox(
            tracos(m_tipo).entrada.cadastrada, dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Cadastrada"));
        // Only what differs from one entry to the next is emptied. Company, centre, sub-centre,
        // payment, date, currency and status stay for the next entry.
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
    // Reached by the close after a save and by the user closing the window after a run. Without a
    // saved entry no list needs rebuilding.
    if (ContaInserida)
        Avisos::instancia().contasMudaram(m_tipo);
}

} // namespace lancamento
