/*
 * Builds the modeless dialog for one bank movement and writes it through LojaMovimentos, as a new
 * row or over an existing one. The save button's caption is the mode: Adicionar adds, while
 * editarMovimento turns it to Editar and keeps the id in the hidden lblid. carregardados fills the
 * account lists and has to run before editarMovimento, or it would clear the accounts chosen
 * there. salvar checks the fields, writes, reloads a visible list window and closes. An event
 * filter on the fields paints the focused one, moves on with Enter and takes Alt+A and Alt+C.
 */
#include "accounts/frmcadmovimento.h"

#include "accounts/frmcmovimento.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/lancamentos.h"
#include "platform/caixavalor.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace plataforma;
using namespace nucleo;

namespace bancario {

namespace {

// modoEdicao compares the button's caption with this text, so it is state as well as a label: any
// other caption makes a save rewrite the row whose id is in lblid.
const QString Adicionar = QStringLiteral("&Adicionar");
const QString Editar = QStringLiteral("&Editar");
// Visual Basic colours run blue, green, red: &HC0FFFF is red 255, green 255, blue 192, a pale
// yellow.
const QColor CorRealce = fmt::corVB(QStringLiteral("&HC0FFFF"));
const QColor CorNormal = fmt::corVB(QStringLiteral("&HFFFFFF"));

// The box belongs to `pai`. Its width hint comes from 26 characters, not from the items, so long
// account names loaded later don't widen a dialog that is fixed to its layout's size.
ComboEscolha *lista(QWidget *pai, const QString &nome, const QString &dica, const QStringList &itens = {})
{
    auto *c = new ComboEscolha(pai);
    c->setObjectName(nome);
    c->setToolTip(dica);
    c->addItems(itens);
    c->setMinimumContentsLength(26);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

} // namespace

frmcadmovimento::frmcadmovimento()
{
    setObjectName(QStringLiteral("frmcadmovimento"));
    setWindowTitle(QStringLiteral("Adicionar Movimento Bancário"));
    setModal(false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    AplicarFundo(this);

    cbomovimento = lista(this, QStringLiteral("cbomovimento"),
        QStringLiteral("Selecione o tipo de movimento bancário desta transação"),
        { TipoDeposito, TipoRetirada, TipoTransferencia });
    cboorigem = lista(this, QStringLiteral("cboorigem"),
        QStringLiteral("Selecione a conta de origem desta operação(para castrar uma conta utilize a guia "
                       "movimento de báncario)"));
    cbodestino = lista(this, QStringLiteral("cbodestino"), QStringLiteral("Seleciona a conta de destino da transação"));
    txtdata = new CaixaData(this);
    txtdata->setObjectName(QStringLiteral("txtdata"));
    txtvalor = new CaixaValor(this);
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    txtvalor->setToolTip(QStringLiteral("Digite o valor"));
    txtinfo = new QPlainTextEdit(this);
    txtinfo->setObjectName(QStringLiteral("txtinfo"));
    txtinfo->setToolTip(QStringLiteral("Informações adicionais sobre a transação"));
    txtinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would be typed into the notes and the keyboard could not leave the field.
    txtinfo->setTabChangesFocus(true);
    txtinfo->setFixedHeight(72);
    LimitarTexto(txtinfo, MaximoNotas);
    cboestatus = lista(this, QStringLiteral("cboestatus"), QStringLiteral("Estatus da operação"),
        { QStringLiteral("Pendente"), QStringLiteral("Concluído") });
    cmdadicionar = new QPushButton(Adicionar, this);
    cmdadicionar->setObjectName(QStringLiteral("cmdadicionar"));
    // A button in a QDialog is auto-default unless told otherwise, and Enter in a field could then
    // press it; here Enter moves to the next field.
    cmdadicionar->setAutoDefault(false);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
    cmdcancelar->setAutoDefault(false);
    lblid = new QLabel(this);
    lblid->setObjectName(QStringLiteral("lblid"));
    lblid->setVisible(false);

    FormularioRotulado f(this);
    f.linha(QStringLiteral("Tipo de movimento:"), cbomovimento);
    f.linha(QStringLiteral("Conta origem:"), cboorigem);
    // The label is kept because mostrarDestino hides it together with its box.
    lbldestino = f.linha(QStringLiteral("Conta destino:"), cbodestino);
    lbldestino->setObjectName(QStringLiteral("lbldestino"));
    f.linha(QStringLiteral("Data:"), txtdata);
    f.linha(QStringLiteral("Valor:"), txtvalor);
    f.linha(QStringLiteral("Informações adicionais:"), txtinfo)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.linha(QStringLiteral("Estatus:"), cboestatus);
    txtdata->setFixedWidth(130);
    txtvalor->setFixedWidth(130);
    for (QWidget *w :
        { static_cast<QWidget *>(txtdata), static_cast<QWidget *>(txtvalor), static_cast<QWidget *>(cboestatus) })
        f.grade()->setAlignment(w, Qt::AlignLeft);
    // The accessible names follow the labels; the buttons are named without their "&".
    txtdata->editor()->setAccessibleName(QStringLiteral("Data"));
    cmdcancelar->setAccessibleName(QStringLiteral("Cancelar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdadicionar);
    botoes->addWidget(cmdcancelar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f.grade());
    l->addSpacing(6);
    l->addLayout(botoes);
    // The dialog follows its layout's size hint: it shrinks and grows as the destination row is
    // hidden and shown, and the user can't resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);

    m_campos = { cbomovimento, cboorigem, cbodestino, txtdata, txtvalor, txtinfo, cboestatus };
    // Focus and keys reach the inner widget, not the field around it: the date box is watched
    // through its editor, and a combo through both itself and its line edit. m_alvos maps each of
    // these back to its field. lineEdit() is null for a box that isn't editable, so a combo listed
    // here must be editable.
    for (QWidget *w : m_campos) {
        QWidget *alvo = w == txtdata ? static_cast<QWidget *>(txtdata->editor()) : w;
        m_alvos.insert(alvo, w);
        alvo->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->lineEdit()->installEventFilter(this), m_alvos.insert(c->lineEdit(), w);
    }
    connect(txtvalor, &CaixaValor::enterPressionado, this, [this] { MoverParaProximo(this, txtvalor); });

    // `activated` comes from the user's picks only, not from text set by code, which is why
    // editarMovimento calls mostrarDestino itself.
    connect(cbomovimento, &QComboBox::activated, this, [this](int) { tipoEscolhido(); });
    connect(cmdadicionar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmdcancelar, &QPushButton::clicked, this, [this] { close(); });

    mostrarDestino(false);
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

bool frmcadmovimento::modoEdicao() const
{
    return cmdadicionar->text() != Adicionar;
}

// Both lists are emptied before the accounts are read, so if the read throws they stay empty
// instead of offering old names.
void frmcadmovimento::carregardados()
{
    cboorigem->clear();
    cbodestino->clear();
    const QStringList contas = LojaPagamentos(BancoAberto()).nomes();
    cboorigem->addItems(contas);
    cbodestino->addItems(contas);
    // A new movement starts on the last account listed.
    cboorigem->setCurrentIndex(int(contas.size()) - 1);
    // With three accounts this is index 2; with none it is -1, Qt's index for no choice.
    cbodestino->setCurrentIndex(int(contas.size()) - 1);
}

// Needs the account lists already loaded. The id goes into lblid, where salvar reads it back. For
// a movement that isn't a transfer, the destination box is filled but hidden, and salvar ignores
// it.
void frmcadmovimento::editarMovimento(const Movimento &m)
{
    lblid->setText(QString::number(m.id));
    cbomovimento->definirTexto(m.tipo);
    cboorigem->definirTexto(m.origem);
    cbodestino->definirTexto(m.destino);
    txtvalor->definirValor(m.valor);
    txtdata->definirData(m.data);
    txtinfo->setPlainText(m.info);
    cboestatus->definirTexto(m.estatus);
    // From here on modoEdicao is true; nothing in this class turns the caption back, so going back
    // to adding takes a new dialog.
    cmdadicionar->setText(Editar);
    mostrarDestino(m.tipo == TipoTransferencia);
}

void frmcadmovimento::tipoEscolhido()
{
    mostrarDestino(cbomovimento->currentText().compare(TipoTransferencia, Qt::CaseInsensitive) == 0);
}

void frmcadmovimento::mostrarDestino(bool sim)
{
    lbldestino->setVisible(sim);
    cbodestino->setVisible(sim);
}

// The dialog is kept on top of other windows, so it gives that up while the message is open, or it
// could cover the message, and takes it back afterwards.
void frmcadmovimento::avisar(const QString &texto)
{
    JanelaNoTopo(QStringLiteral("desativo"), this);
    dlg::MsgBox(texto, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

// The first check that fails warns and returns before anything is written. The empty checks come
// first, so a blank field gets its own message rather than the one for an unreadable date or
// number.
bool frmcadmovimento::salvar()
{
    if (txtvalor->text().trimmed().isEmpty()) {
        avisar(QStringLiteral("O campo valor deve preenchido!"));
        return false;
    }
    if (txtdata->texto().trimmed().isEmpty()) {
        avisar(QStringLiteral("O campo data deve preenchido!"));
        return false;
    }
    Movimento m;
    m.estatus = cboestatus->currentText();
    m.origem = cboorigem->currentText();
    m.tipo = cbomovimento->currentText();
    const bool transferencia = m.tipo == TipoTransferencia;
    // The hidden box may still hold an account, so a movement that isn't a transfer is stored with
    // "-" instead of the box's text.
    m.destino = transferencia ? cbodestino->currentText() : QStringLiteral("-");
    m.info = textoComEspaco(txtinfo->toPlainText());
    if (transferencia && qdb::dobrar(m.origem) == qdb::dobrar(m.destino)) {
        // Money moved from an account into itself changes nothing: a slip of the pick list.
        avisar(QStringLiteral("A conta origem e a conta destino devem ser diferentes!"));
        return false;
    }
    const QString erro = QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ");
    // A date that is filled in but doesn't exist, such as 31/02, passes the empty check above and
    // is caught here.
    m.data = fmt::lerData(txtdata->texto());
    if (!m.data.isValid()) {
        avisar(erro + QStringLiteral("a data \"%1\" não existe no calendário.").arg(txtdata->texto()));
        return false;
    }
    const auto valor = txtvalor->valor();
    // The value is an optional, empty when the text is no number; it may be dereferenced only past
    // this point.
    if (!valor) {
        avisar(erro + QStringLiteral("o valor \"%1\" não é um número válido.").arg(txtvalor->text()));
        return false;
    }
    m.valor = *valor;
    try {
        LojaMovimentos loja(BancoAberto());
        if (modoEdicao()) {
            // alterar returns false when the row is gone, for example removed in the list while
            // this dialog was open; the dialog then stays open with what was typed.
            m.id = lblid->text().toLongLong();
            if (!loja.alterar(m)) {
                avisar(erro + QStringLiteral("o movimento não existe mais no banco de dados."));
                return false;
            }
        } else {
            loja.adicionar(m);
        }
    } catch (const qdb::Erro &e) {
        avisar(erro + e.descricao());
        return false;
    }
    // Only a list on screen is reloaded. If a load is already running there, the call just asks
    // for another one after it.
    if (auto *lista = forms::carregado<frmcmovimento>(); lista && lista->isVisible())
        CarregarMovimentoBancario();
    close();
    return true;
}

void frmcadmovimento::atalhos(int tecla)
{
    if (tecla == Qt::Key_A)
        salvar();
    else if (tecla == Qt::Key_C)
        close();
}

// Esc reaches a QDialog as reject; sent through close, it ends the same way as the Cancel button.
void frmcadmovimento::reject()
{
    close();
}

// Returning true swallows the event; a `break` passes it on to the base filter and the field
// itself. Objects not in m_alvos go straight to the base.
bool frmcadmovimento::eventFilter(QObject *obj, QEvent *ev)
{
    QWidget *campo = m_alvos.value(obj);
    if (!campo)
        return Janela<QDialog>::eventFilter(obj, ev);
    switch (ev->type()) {
    case QEvent::FocusIn: {
        const auto razao = static_cast<QFocusEvent *>(ev)->reason();
        // Switching windows or opening a list isn't a move between fields: when a combo drops its
        // list, the field keeps its colour and the window its place on top.
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            break;
        // Every field is repainted, not just this one: a focus loss skipped for the reasons above
        // leaves its field coloured, and focus may come back to another.
        for (QWidget *w : m_campos)
            PintarCampo(w, w == campo ? CorRealce : CorNormal);
        // The date picker must not open under a window kept on top.
        if (campo == txtdata)
            JanelaNoTopo(QStringLiteral("desativo"), this);
        break;
    }
    case QEvent::FocusOut: {
        const auto razao = static_cast<QFocusEvent *>(ev)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            break;
        PintarCampo(campo, CorNormal);
        if (campo == txtdata)
            JanelaNoTopo(QStringLiteral("ativo"), this);
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(ev);
        // Equality, not a bit test: Ctrl+Alt+A is not Alt+A.
        const bool soAlt = k->modifiers() == Qt::AltModifier;
        if (soAlt && campo != cbodestino && campo != txtdata && (k->key() == Qt::Key_A || k->key() == Qt::Key_C)) {
            atalhos(k->key());
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (campo == txtvalor)
                break; // the money box moves on by itself
            // The key is swallowed below, so the line break has to be inserted here; the focus
            // then moves on all the same.
            if (campo == txtinfo)
                txtinfo->insertPlainText(QStringLiteral("\n"));
            // The move starts from the widget that holds the focus, which for the date is its
            // inner editor.
            MoverParaProximo(this, campo == txtdata ? static_cast<QWidget *>(txtdata->editor()) : campo);
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride: {
        // Alt+A and Alt+C are this dialog's own keys in the fields that have them, whatever the
        // save button's caption says.
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->modifiers() == Qt::AltModifier && campo != cbodestino && campo != txtdata
            && (k->key() == Qt::Key_A || k->key() == Qt::Key_C)) {
            // Accepting the override makes Qt deliver the key as a plain KeyPress, handled above,
            // instead of trying it as a button's shortcut. In edit mode the caption is "&Editar",
            // so Alt+A would otherwise match no button.
            ev->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Janela<QDialog>::eventFilter(obj, ev);
}

void NovoMovimento()
{
    // A dialog open on a movement being edited is not turned into a new one under the user's
    // hands: it closes first, so a save can only ever add.
    if (auto *aberto = forms::carregado<frmcadmovimento>(); aberto && aberto->modoEdicao())
        forms::descarregar(aberto);
    frmcadmovimento *d = forms::mostrar<frmcadmovimento>();
    // carregardados can throw qdb::Erro, so it runs inside relatarErro; the date doesn't depend on
    // the accounts and is set outside it.
    relatarErro([&] { d->carregardados(); });
    d->txtdata->definirData(sistema::hoje());
}

} // namespace bancario
