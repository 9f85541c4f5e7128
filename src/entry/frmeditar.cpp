/*
 * Loads one stored entry into the shared fields and writes the changes back over the same row.
 * abrirConta has to succeed before a save is possible: it fills the lists, then the fields, and
 * binds the dialog by setting m_codigo as its last steps. An m_codigo of 0 means bound to nothing,
 * and cmdinserir_Click then does nothing. After a successful save the dialog hides, announces the
 * change to the ledger of m_tipo and closes.
 */
#include "entry/frmeditar.h"

#include "core/avisos.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/lancamentos.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/db.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace plataforma;
using namespace nucleo;

namespace lancamento {

// The last option is manterForaDaLista: an old entry may carry names its registries have since
// dropped, and saving it must not lose them.
frmeditar::frmeditar(QWidget *parent)
    : BaseEntrada(QStringLiteral("frmeditar"), Opcoes { false, false, true }, parent)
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
    // Nothing is bound until an entry has been read.
    cmdinserir->setEnabled(false);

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
    const TextosEntrada &t = tracos(tipo).entrada;
    // The edit title serves twice, as the caption and as the text of the save button.
    aplicarTipo(tipo, t.tituloEditar, t.rotuloCentro, t.tituloEditar);
}

void frmeditar::abrirConta(TipoConta tipo, qint64 codigo)
{
    // Until the new entry has been read and shown, the dialog is bound to none: a failure on the
    // way never leaves the fields of one entry ready to be saved over another.
    m_codigo = 0;
    cmdinserir->setEnabled(false);
    const std::optional<ContaGravada> conta = Lancamentos().ler(tipo, codigo);
    // The row can have been deleted since the caller listed it. The error goes to the caller, with
    // the dialog still unbound and its button disabled.
    if (!conta)
        throw qdb::Erro(QStringLiteral("a conta %1 não existe mais no banco de dados.").arg(codigo));
    // The kind is set before the lists are filled, since centres and counterparts differ between
    // payables and receivables.
    definirTipo(tipo);
    // Sub-centres are left out here because the centre showing at this point is not yet the
    // entry's own. The other boxes come back showing the last name listed, so the entry's values
    // must be put in afterwards.
    preencherListasIniciais(false);
    mostrarTexto(cboestatus, conta->estatus);
    mostrarTexto(cboempresa, conta->empresa);
    mostrarTexto(cbopagamento, conta->pagamento);
    mostrarTexto(cbotipo, conta->contraparte);
    txtdata->definirTexto(fmt::data(conta->data));
    mostrarTexto(txtdescricao, conta->descricao);
    mostrarTexto(cbosubcentro, conta->subcentro);
    txtdocumento->setText(conta->documento);
    txtinfo->setPlainText(conta->informacoes);
    // An entry stored without a value shows an empty box, not a zero.
    if (conta->valor)
        txtvalor->definirValor(*conta->valor);
    else
        txtvalor->clear();
    txtvencimento->definirTexto(fmt::data(conta->vencimento));
    mostrarTexto(cbomoeda, conta->moeda);
    // Runs once the entry's centre is shown, as the list depends on it; the true keeps the
    // sub-centre text set above.
    preencherSubcentros(true, false);
    // Bound only after the last step that can throw, so a failed load cannot be saved.
    m_codigo = conta->codigo;
    cmdinserir->setEnabled(true);
}

// Replaces the base behaviour, which empties the sub-centre box: here the list is reloaded and the
// entry's own sub-centre text stays.
void frmeditar::centroEscolhido()
{
    subcentro();
}

void frmeditar::cmdinserir_Click()
{
    if (m_codigo <= 0)
        return;
    if (!gravarConta([this](const ContaEntrada &c) { Lancamentos().atualizar(m_tipo, m_codigo, c); }))
        return;
    // The window leaves the screen before the notice goes out, and the notice is sent here because
    // this dialog has no closing hook of its own.
    hide();
    Avisos::instancia().contasMudaram(m_tipo);
    close();
}

} // namespace lancamento
