/*
 * Gives account entry windows their fields, lists and keyboard behaviour. The constructor makes
 * the common fields; criarCamposConta adds the account ones and must run before montarCamposConta
 * lays them out. aplicarTipo sets the account type, which chooses what the lists read, so it comes
 * before they are filled. Most lists go through preencherLista, which also decides the text shown
 * afterwards, and recarregar turns a database error into a message. observar records how a field
 * behaves and eventFilter applies it. gravarConta checks the fields, reads them into a
 * ContaEntrada and passes it to the window's own function.
 */
#include "entry/baseentrada.h"

#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "platform/caixavalor.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/db.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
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
#include <algorithm>

using namespace plataforma;
using namespace nucleo;

namespace lancamento {

// The background eventFilter gives a field with the focus, where its Comportamento asks for it;
// CorNormal is what it puts back.
const QColor BaseEntrada::CorRealce = fmt::corVB(QStringLiteral("&HC0FFFF"));
const QColor BaseEntrada::CorNormal = fmt::corVB(QStringLiteral("&HFFFFFF"));

BaseEntrada::BaseEntrada(const QString &nome, Opcoes opcoes, QWidget *parent)
    : Janela<QDialog>(parent)
    , m_opcoes(opcoes)
{
    setObjectName(nome);
    setModal(false);
    AplicarFundo(this);
    criarCamposComuns();
}

// Editable so that mostrarTexto can show a text that is not in the list, while NoInsert keeps
// Enter from adding a typed text to it.
QComboBox *BaseEntrada::novoCombo(const QString &nome, const QString &acessivel, const QString &dica)
{
    auto *c = new ListaSuspensa(this);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setAccessibleName(acessivel);
    c->setToolTip(dica);
    c->setMinimumContentsLength(24);
    // The width follows the minimum length set here, not the longest name, so a list filled again
    // does not change the layout.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The menu and dropping would change the text without a key press, out of reach of the
    // list-only rule in eventFilter.
    c->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    c->lineEdit()->setAcceptDrops(false);
    LimitarTexto(c->lineEdit(), MaximoTexto);
    return c;
}

// The list is captured by value, so it must exist before its button is made.
QPushButton *BaseEntrada::novoMais(const QString &nome, RegistroEntrada registro, QComboBox *lista)
{
    auto *b = new QPushButton(QStringLiteral("+"), this);
    b->setObjectName(nome);
    b->setToolTip(QStringLiteral("Cadastrar novo"));
    // A QDialog presses an auto-default button on Enter, and in these windows Enter moves between
    // fields.
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    // The registry windows come with their own parts of the program; until then the button is off.
    b->setEnabled(TemAbridorRegistro(registro));
    connect(b, &QPushButton::clicked, this, [this, registro, lista] { abrirRegistro(registro, lista); });
    return b;
}

// Makes the widgets without placing them. ldldescricao, lblttipo and cmdinserir stay without text
// until aplicarTipo, and the click of cmdinserir is not connected here.
void BaseEntrada::criarCamposComuns()
{
    ldldescricao = NovoRotulo(this, QStringLiteral("ldldescricao"), QString());
    lblttipo = NovoRotulo(this, QStringLiteral("lblttipo"), QString());

    txtdata = new CaixaData(this);
    txtdata->setObjectName(QStringLiteral("txtdata"));
    txtdata->editor()->setAccessibleName(QStringLiteral("Data de cadastro"));
    txtdata->setAccessibleName(QStringLiteral("Data de cadastro"));

    txtdocumento = new QLineEdit(this);
    txtdocumento->setObjectName(QStringLiteral("txtdocumento"));
    txtdocumento->setAccessibleName(QStringLiteral("Número do documento"));
    txtdocumento->setToolTip(QStringLiteral("Coloque o numero do documento, nota fiscal, ordem de serviço, numero da "
                                            "nota, etc (campo opcional)"));
    LimitarTexto(txtdocumento, MaximoTexto);

    cbopagamento = novoCombo(QStringLiteral("cbopagamento"), QStringLiteral("Forma de pagamento"),
        QStringLiteral("Selecione a forma de pagamento ou clique no + para adicionar uma."));
    txtdescricao = novoCombo(QStringLiteral("txtdescricao"), QStringLiteral("Centro"),
        QStringLiteral("Selecione o centro de custo/lucro ou clique no + para adicionar um."));
    cbosubcentro = novoCombo(QStringLiteral("cbosubcentro"), QStringLiteral("Sub-centro"),
        QStringLiteral("Selecione o centro de custo/lucro ou clique no + para adicionar um."));
    cbotipo = novoCombo(QStringLiteral("cbotipo"), QStringLiteral("Fornecedor ou cliente"),
        QStringLiteral("Selecione o fornecedor/cliente ou clique no + para adicionar um."));
    cbomoeda
        = novoCombo(QStringLiteral("cbomoeda"), QStringLiteral("Moeda"), QStringLiteral("Selecione o tipo de moeda"));
    cbomoeda->setMinimumContentsLength(6);
    cbomoeda->addItems({ QStringLiteral("R$"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("$"),
        QStringLiteral("€"), QStringLiteral("¥"), QStringLiteral("£") });
    cbomoeda->setCurrentIndex(0);
    cboestatus
        = novoCombo(QStringLiteral("cboestatus"), QStringLiteral("Estatus"), QStringLiteral("Estatus da operação"));
    cboestatus->setMinimumContentsLength(12);
    cboestatus->addItems({ QStringLiteral("Pendente"), QStringLiteral("Concluído") });
    cboestatus->setCurrentIndex(0);

    txtvalor = new CaixaValor(this);
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    txtvalor->setAccessibleName(QStringLiteral("Valor"));
    txtvalor->setToolTip(QStringLiteral("Digite o valor"));
    // CaixaValor reports Enter by its own signal, so this box advances without an entry from
    // observar.
    connect(txtvalor, &CaixaValor::enterPressionado, this, [this] { avancar(txtvalor); });

    txtinfo = new QPlainTextEdit(this);
    txtinfo->setObjectName(QStringLiteral("txtinfo"));
    txtinfo->setAccessibleName(QStringLiteral("Informações adicionais"));
    txtinfo->setToolTip(QStringLiteral("informações adicionais (campo opcional)"));
    txtinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Otherwise Tab would be typed into the notes instead of leaving them.
    txtinfo->setTabChangesFocus(true);
    txtinfo->setFixedHeight(64);
    LimitarTexto(txtinfo, MaximoNotas);

    cmdinserir = new QPushButton(this);
    cmdinserir->setObjectName(QStringLiteral("cmdinserir"));
    cmdinserir->setAutoDefault(false);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
    cmdcancelar->setAccessibleName(QStringLiteral("Cancelar"));
    cmdcancelar->setAutoDefault(false);
    connect(cmdcancelar, &QPushButton::clicked, this, [this] { close(); });

    // activated comes only from a choice by the user. Filling a list changes its index by code, so
    // it does not pass here and does not blank the sub-centre.
    connect(txtdescricao, &QComboBox::activated, this, [this](int) { centroEscolhido(); });
}

// Adds what an account has beyond the common fields. Once cboempresa exists, empresa and
// preencherListasIniciais fill it too; in a window without it they pass it over.
void BaseEntrada::criarCamposConta(const QString &titulo, const QString &subtitulo)
{
    lbltitulo = NovoRotulo(this, QStringLiteral("lbltitulo"), titulo);
    QFont f = lbltitulo->font();
    f.setBold(true);
    // Relative to the font in use: 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbltitulo->setFont(f);
    lblsubtitulo = NovoRotulo(this, QStringLiteral("lblsubtitulo"), subtitulo);
    lblsubtitulo->setWordWrap(true);

    cboempresa = novoCombo(QStringLiteral("cboempresa"), QStringLiteral("Empresa"),
        QStringLiteral("Selecione o centro de custo/lucro ou clique no + para adicionar um."));
    // Its tip repeats the centre box's; a reader, who hears it as the box's description, is told
    // what this one holds.
    cboempresa->setAccessibleDescription(QStringLiteral("Selecione a empresa ou clique no + para adicionar uma."));
    txtvencimento = new CaixaData(this);
    txtvencimento->setObjectName(QStringLiteral("txtvencimento"));
    txtvencimento->setAccessibleName(QStringLiteral("Vencimento / pgto"));
    txtvencimento->editor()->setAccessibleName(QStringLiteral("Vencimento / pgto"));
}

// The + buttons are made here and not with the fields, because each one captures its list.
// ultimaLinha is an optional widget across the whole width below the fields; null leaves it out.
void BaseEntrada::montarCamposConta(QWidget *ultimaLinha)
{
    cmdpagamento = novoMais(QStringLiteral("cmdpagamento"), RegistroEntrada::Pagamento, cbopagamento);
    cmddescinc = novoMais(QStringLiteral("cmddescinc"), RegistroEntrada::Centro, txtdescricao);
    // Sub-centres are registered in the same window as the centres, so this button too marks
    // txtdescricao as the list waiting for the new name.
    cmdsubcentro = novoMais(QStringLiteral("cmdsubcentro"), RegistroEntrada::Centro, txtdescricao);
    cmdforncliinc = novoMais(QStringLiteral("cmdforncliinc"), RegistroEntrada::Contraparte, cbotipo);
    cmdincempresa = novoMais(QStringLiteral("cmdincempresa"), RegistroEntrada::Empresa, cboempresa);

    FormularioRotulado f(this);
    QGridLayout *g = f.grade();
    f.linha(QStringLiteral("Data de cadastro:"), txtdata);
    f.linha(QStringLiteral("Número do documento"), txtdocumento);
    f.linha(QStringLiteral("Forma de pagamento:"), cbopagamento, cmdpagamento);
    f.linha(ldldescricao, txtdescricao, cmddescinc);
    f.linha(QStringLiteral("Sub-centro:"), cbosubcentro, cmdsubcentro);
    f.linha(lblttipo, cbotipo, cmdforncliinc);
    f.linha(QStringLiteral("Empresa:"), cboempresa, cmdincempresa);
    f.linha(QStringLiteral("Moeda:"), cbomoeda);
    f.linha(QStringLiteral("Valor:"), txtvalor);
    f.linha(QStringLiteral("Vencimento / pgto:"), txtvencimento);
    f.linha(QStringLiteral("Informações adicionais:"), txtinfo)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.linha(QStringLiteral("Estatus:"), cboestatus);
    if (ultimaLinha)
        f.linhaInteira(ultimaLinha);
    nomearMais();
    // Without an alignment the grid would stretch these short fields across the column or centre
    // them in it.
    for (QWidget *w :
        { static_cast<QWidget *>(txtdata), static_cast<QWidget *>(cbomoeda), static_cast<QWidget *>(txtvalor),
            static_cast<QWidget *>(txtvencimento), static_cast<QWidget *>(cboestatus) })
        g->setAlignment(w, Qt::AlignLeft);
    txtdata->setFixedWidth(130);
    txtvencimento->setFixedWidth(130);
    txtvalor->setFixedWidth(130);

    auto *l = new QVBoxLayout(this);
    l->addWidget(lbltitulo);
    l->addWidget(lblsubtitulo);
    l->addSpacing(6);
    l->addLayout(g);
    l->addSpacing(6);
    l->addLayout(novaLinhaBotoes());
}

QHBoxLayout *BaseEntrada::novaLinhaBotoes()
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdinserir);
    botoes->addWidget(cmdcancelar);
    return botoes;
}

// Only the texts and m_tipo change here: lists already filled keep their names until they are read
// again.
void BaseEntrada::aplicarTipo(TipoConta tipo, const QString &titulo, const QString &centro, const QString &botao)
{
    m_tipo = tipo;
    setWindowTitle(titulo);
    DefinirRotulo(ldldescricao, centro);
    DefinirRotulo(lblttipo, tracos(tipo).entrada.rotuloContraparte);
    cmdinserir->setText(botao);
    nomearMais();
}

// Without this a screen reader would hear just "+" for each button. Both montarCamposConta and
// aplicarTipo call it, so pairs whose button or field is not made yet are skipped.
void BaseEntrada::nomearMais()
{
    const std::pair<QPushButton *, QWidget *> mais[] = { { cmdpagamento, cbopagamento }, { cmddescinc, txtdescricao },
        { cmdsubcentro, cbosubcentro }, { cmdforncliinc, cbotipo }, { cmdincempresa, cboempresa } };
    for (const auto &[botao, campo] : mais)
        if (botao && campo)
            botao->setAccessibleName(QStringLiteral("Cadastrar novo: ") + campo->accessibleName());
}

// Registers a field's behaviour under the widget that receives its events. A second call for the
// same widget replaces the first, and Qt does not run the same filter twice for one object.
void BaseEntrada::observar(QWidget *alvo, const Comportamento &c)
{
    Comportamento k = c;
    if (!k.campo)
        k.campo = alvo;
    QWidget *filtrado = alvo;
    // In a date box the inner editor has the focus, so the filter goes there, while campo stays
    // the whole box and is what gets painted.
    if (auto *d = qobject_cast<CaixaData *>(alvo)) {
        filtrado = d->editor();
        k.data = true;
    }
    m_comportamentos.insert(filtrado, k);
    filtrado->installEventFilter(this);
}

// Moves the focus to the next field worth typing in, passing over the + buttons, the company and
// the check boxes. From cbotipo, in the order montarCamposConta lays out, that means skipping
// cmdforncliinc, cboempresa and cmdincempresa to land on cbomoeda. The focus stays where it is
// when there is no next widget or the walk comes back to its start.
void BaseEntrada::avancar(QWidget *de)
{
    const QSet<QWidget *> fora { cmdpagamento, cmddescinc, cmdsubcentro, cmdforncliinc, cmdincempresa, cboempresa };
    QWidget *w = de;
    // The bound ends the walk even if the order on screen never comes back to the start.
    for (int guarda = 0; guarda < 16; ++guarda) {
        w = forms::proximoNaTela(this, w, true);
        if (!w || w == de || (!fora.contains(w) && !qobject_cast<QCheckBox *>(w)))
            break;
    }
    if (w && w != de)
        w->setFocus(Qt::TabFocusReason);
}

bool BaseEntrada::eventFilter(QObject *obj, QEvent *ev)
{
    auto it = m_comportamentos.constFind(obj);
    if (it == m_comportamentos.constEnd())
        return Janela<QDialog>::eventFilter(obj, ev);
    // A copy, so the behaviour stays valid if the hash changes while the event is being handled.
    const Comportamento c = *it;
    switch (ev->type()) {
    case QEvent::FocusIn: {
        const auto razao = static_cast<QFocusEvent *>(ev)->reason();
        // Coming back from another window or a pop-up is not entering the field.
        const bool entrou = razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
        // A date field takes the window off the top while it has the focus, and FocusOut puts it
        // back. Both tests leave out a change of window, so switching away and back does not
        // disturb the state.
        if (c.data && entrou)
            ManterNoTopo(this, false);
        // Swept before the highlight is painted: a field listed in its own varrer still ends up
        // highlighted.
        for (QWidget *w : c.varrer)
            PintarCampo(w, CorNormal);
        if (c.realce)
            PintarCampo(c.campo, CorRealce);
        break;
    }
    case QEvent::FocusOut: {
        const auto razao = static_cast<QFocusEvent *>(ev)->reason();
        // The field's own list or menu has opened, so the field is still in use and keeps its
        // highlight.
        if (razao == Qt::PopupFocusReason)
            break;
        // A change of window also removes the highlight; FocusIn paints it again on the return,
        // whatever the reason.
        if (c.realce)
            PintarCampo(c.campo, CorNormal);
        if (c.data && razao != Qt::ActiveWindowFocusReason)
            ManterNoTopo(this, true);
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (c.enter && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // The notes box takes the line break before the focus moves on.
            if (obj == txtinfo)
                txtinfo->insertPlainText(QStringLiteral("\n"));
            avancar(static_cast<QWidget *>(obj));
            // Swallowed, so that neither the field nor the dialog acts on the same Enter.
            return true;
        }
        // bloqueiaDelete alone decides about Delete: the break leaves before the list-only test,
        // which could swallow the key as one that carries text.
        if (k->key() == Qt::Key_Delete) {
            if (c.bloqueiaDelete)
                return true;
            break;
        }
        // A list-only box refuses keys that carry text, Backspace among them. The arrows and F4
        // carry none and still move through or open the list; Esc and Tab do carry some, hence the
        // exceptions. Paste and cut are tested by shortcut because a form such as Shift+Insert has
        // no text.
        if (c.somenteLista) {
            if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut))
                return true;
            const int tecla = k->key();
            if (!k->text().isEmpty() && tecla != Qt::Key_Escape && tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab)
                return true;
        }
        break;
    }
    default:
        break;
    }
    return Janela<QDialog>::eventFilter(obj, ev);
}

// The window leaves the top while the box is open, so that it cannot cover the message it is
// waiting on. Afterwards it is put on top whatever its state was before.
dlg::Resposta BaseEntrada::avisar(const QString &texto, dlg::Icone icone, const QString &titulo)
{
    ManterNoTopo(this, false);
    const dlg::Resposta r = dlg::MsgBox(texto, icone, dlg::Botoes::Ok, titulo);
    ManterNoTopo(this, true);
    return r;
}

// Gathers the blank fields first, so the user gets one message with all of them. A text made only
// of spaces counts as blank. Each name brings its own line break, and the one added after the
// heading leaves an empty line before the first.
bool BaseEntrada::conferirBrancos(const QList<QPair<QString, QString>> &campos)
{
    QString lista;
    for (const auto &[texto, nome] : campos)
        if (texto.trimmed().isEmpty())
            lista += QStringLiteral("\r\n") + nome;
    if (lista.isEmpty())
        return true;
    avisar(QStringLiteral("Os seguintes dados estão em branco: ") + QStringLiteral("\r\n") + lista,
        dlg::Icone::Exclamacao, QStringLiteral("Erro"));
    return false;
}

void BaseEntrada::erroCadastro(const QString &descricao)
{
    avisar(QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ") + descricao, dlg::Icone::Exclamacao,
        QStringLiteral("Erro"));
}

// Returns true only when gravar has come back without a qdb::Erro. Blank fields are reported
// before anything is read; the sub-centre, company, document, notes, currency and status are not
// among those required. An invalid date or value throws the same type as a database error, so the
// one catch reports them all, and in that case gravar is not called.
bool BaseEntrada::gravarConta(const std::function<void(const ContaEntrada &)> &gravar)
{
    if (!conferirBrancos({ { txtdescricao->currentText(), QStringLiteral("Descrição") },
            { cbotipo->currentText(), QStringLiteral("Forcenedor/cliente") },
            { txtvalor->text(), QStringLiteral("Valor") }, { txtdata->texto(), QStringLiteral("Data") },
            { txtvencimento->texto(), QStringLiteral("Vencimento") },
            { cbopagamento->currentText(), QStringLiteral("Pagamento") } }))
        return false;
    try {
        ContaEntrada c = lerCamposComuns(QStringLiteral("Data"));
        c.empresa = cboempresa->currentText();
        c.informacoes = textoComEspaco(txtinfo->toPlainText());
        c.vencimento = lerDataCampo(txtvencimento, QStringLiteral("Vencimento"));
        gravar(c);
    } catch (const qdb::Erro &e) {
        erroCadastro(e.descricao());
        return false;
    }
    return true;
}

// Leaves empresa, informacoes and vencimento for the caller to fill. Throws qdb::Erro on a bad
// date or value; nomeData only names the date field in that message.
ContaEntrada BaseEntrada::lerCamposComuns(const QString &nomeData) const
{
    ContaEntrada c;
    c.estatus = cboestatus->currentText();
    c.pagamento = cbopagamento->currentText();
    c.contraparte = cbotipo->currentText();
    c.data = lerDataCampo(txtdata, nomeData);
    c.descricao = txtdescricao->currentText();
    c.subcentro = cbosubcentro->currentText();
    c.documento = textoComEspaco(txtdocumento->text());
    c.valor = lerValorCampo();
    c.moeda = cbomoeda->currentText();
    return c;
}

QDate BaseEntrada::lerDataCampo(CaixaData *caixa, const QString &nome) const
{
    const QDate d = fmt::lerData(caixa->texto());
    if (!d.isValid())
        throw qdb::Erro(
            QStringLiteral("a data \"%1\" do campo %2 não existe no calendário.").arg(caixa->texto(), nome));
    return d;
}

Dinheiro BaseEntrada::lerValorCampo() const
{
    const auto v = txtvalor->valor();
    if (!v)
        throw qdb::Erro(QStringLiteral("o valor \"%1\" não é um número válido.").arg(txtvalor->text()));
    return *v;
}

// Selects the item equal to the text, letter case included, or else shows it as free text with no
// item selected. The index is cleared first because setting it to -1 also empties the edit line.
void BaseEntrada::mostrarTexto(QComboBox *cbo, const QString &texto)
{
    const int i = cbo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
        cbo->setCurrentIndex(i);
    } else {
        cbo->setCurrentIndex(-1);
        cbo->setEditText(texto);
    }
}

namespace {
// Names in alphabetical order as a Brazilian reader expects it: "Álvaro" among the A's, "bruno"
// before "Carlos" (a byte order would put accented and capital letters apart).
void ordenarNomes(QStringList &nomes)
{
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        nomes.begin(), nomes.end(), [&c](const QString &a, const QString &b) { return c.compare(a, b) < 0; });
}
} // namespace

// Refills a list and picks the text to show. An initial fill shows the last name. An update
// prefers the added name if this list's + was used, then the former text if it is listed or
// allowed outside the list, then the last name. With Aluguel, Luz and Telefone, the former text
// Aluguel and "luz" added, Luz is shown after the +, Aluguel otherwise. If Aluguel were no longer
// listed, a list-only box without manterForaDaLista would show Telefone.
void BaseEntrada::preencherLista(
    QComboBox *cbo, const std::function<QStringList()> &ler, Modo modo, const QString &adicionado, bool ordenar)
{
    // Read before the clear, which empties the edit line too.
    const QString anterior = cbo->currentText();
    // A list filled again is emptied first, also when the query fails.
    cbo->clear();
    cbo->setEditText(QString());
    QStringList nomes = ler();
    if (ordenar)
        ordenarNomes(nomes);
    cbo->addItems(nomes);

    const QString ultimo = nomes.isEmpty() ? QString() : nomes.constLast();
    QString texto = ultimo;
    if (modo == Modo::Atualizar) {
        const bool somenteLista = m_comportamentos.value(cbo).somenteLista;
        const qsizetype novo = adicionado.isEmpty() ? -1 : nomes.indexOf(adicionado);
        // A second search ignoring case, for a name stored in other capitals than those announced.
        // If several match, the last one wins.
        qsizetype novoSemCaixa = -1;
        if (novo < 0 && !adicionado.isEmpty())
            for (qsizetype i = 0; i < nomes.size(); ++i)
                if (nomes.at(i).compare(adicionado, Qt::CaseInsensitive) == 0)
                    novoSemCaixa = i;
        if (m_maisAberto.contains(cbo) && (novo >= 0 || novoSemCaixa >= 0))
            texto = nomes.at(novo >= 0 ? novo : novoSemCaixa);
        else if (!anterior.isEmpty() && (nomes.contains(anterior) || !somenteLista || m_opcoes.manterForaDaLista))
            texto = anterior;
    }
    mostrarTexto(cbo, texto);
}

void BaseEntrada::preencherContraparte(Modo modo, const QString &adicionado)
{
    preencherLista(
        cbotipo, [this] { return NomesCadastro(Cadastro::Contraparte, m_tipo); }, modo, adicionado,
        m_opcoes.ordenarContraparte);
}

void BaseEntrada::preencherCentros(Modo modo, const QString &adicionado)
{
    preencherLista(
        txtdescricao, [this] { return NomesCadastro(Cadastro::Centro, m_tipo); }, modo, adicionado);
}

// Payment methods are read without a type, which is why pagamento has no type test either.
void BaseEntrada::preencherPagamentos(Modo modo, const QString &adicionado)
{
    preencherLista(
        cbopagamento, [] { return NomesCadastro(Cadastro::Pagamento); }, modo, adicionado);
}

// Reads the sub-centres of the centre now shown in txtdescricao, so that box must be up to date
// first. With manterTexto the former text stays even if the new list lacks it; otherwise the box
// ends up blank.
void BaseEntrada::preencherSubcentros(bool manterTexto, bool ordenar)
{
    const QString anterior = cbosubcentro->currentText();
    cbosubcentro->clear();
    cbosubcentro->setEditText(QString());
    QStringList nomes = NomesSubcentros(m_tipo, txtdescricao->currentText());
    if (ordenar)
        ordenarNomes(nomes);
    cbosubcentro->addItems(nomes);
    mostrarTexto(cbosubcentro, manterTexto ? anterior : QString());
}

// The former sub-centre belonged to another choice of centre, so its text is dropped; the names
// stay in the order they were read.
void BaseEntrada::centroEscolhido()
{
    recarregar([this] { preencherSubcentros(false, false); });
}

// Runs a fill and shows a qdb::Erro instead of letting it reach the event loop. The list that
// failed stays empty, and any later fills in the same function do not run.
void BaseEntrada::recarregar(const std::function<void()> &f)
{
    try {
        f();
    } catch (const qdb::Erro &e) {
        ManterNoTopo(this, false);
        dlg::erro(e.descricao());
        ManterNoTopo(this, true);
    }
}

// A change to the other account type does not concern this window, and filling anyway would only
// read its own names again.
void BaseEntrada::recarregarContrapartes(TipoConta tipo, const QString &adicionado)
{
    if (tipo == m_tipo)
        recarregar([&] { preencherContraparte(Modo::Atualizar, adicionado); });
}

// Refills the centres alone; the sub-centres have their own call, recarregarSubcentros.
void BaseEntrada::recarregarCentros(TipoConta tipo, const QString &adicionado)
{
    if (tipo == m_tipo)
        recarregar([&] { preencherCentros(Modo::Atualizar, adicionado); });
}

void BaseEntrada::recarregarSubcentros(TipoConta tipo)
{
    if (tipo == m_tipo)
        subcentro();
}

void BaseEntrada::carregarfornecedor(const QString &adicionado)
{
    recarregarContrapartes(TipoConta::Pagar, adicionado);
}

void BaseEntrada::carregarcliente(const QString &adicionado)
{
    recarregarContrapartes(TipoConta::Receber, adicionado);
}

void BaseEntrada::planopagar(const QString &adicionado)
{
    recarregarCentros(TipoConta::Pagar, adicionado);
}

void BaseEntrada::planoreceber(const QString &adicionado)
{
    recarregarCentros(TipoConta::Receber, adicionado);
}

void BaseEntrada::pagamento(const QString &adicionado)
{
    recarregar([&] { preencherPagamentos(Modo::Atualizar, adicionado); });
}

// Refills for the centre on screen, whatever the account type, and keeps the sub-centre already
// shown.
void BaseEntrada::subcentro()
{
    recarregar([this] { preencherSubcentros(true, m_opcoes.ordenarSubcentro); });
}

void BaseEntrada::empresa(const QString &adicionado)
{
    if (cboempresa)
        recarregar([&] {
            preencherLista(
                cboempresa, [] { return NomesCadastro(Cadastro::Empresa); }, Modo::Atualizar, adicionado);
        });
}

// The centres come before the sub-centres, which are read for the centre the first fill leaves on
// screen. Errors pass through to the caller; carregarListas runs it under recarregar.
void BaseEntrada::preencherListasIniciais(bool comSubcentro)
{
    if (cboempresa)
        preencherLista(cboempresa, [] { return NomesCadastro(Cadastro::Empresa); }, Modo::Inicial, {});
    preencherPagamentos(Modo::Inicial);
    preencherContraparte(Modo::Inicial);
    preencherCentros(Modo::Inicial);
    if (comSubcentro)
        preencherSubcentros(true, m_opcoes.ordenarSubcentro);
}

// The mark lets the next update of this list show the name just registered. The window leaves the
// top before the registry opens, so as not to cover it, and is not put back here.
void BaseEntrada::abrirRegistro(RegistroEntrada registro, QComboBox *lista)
{
    ManterNoTopo(this, false);
    m_maisAberto.insert(lista);
    AbrirRegistro(registro, m_tipo);
}

// Esc reaches a QDialog as reject, which by default sends no close event; through close it takes
// the same path as cmdcancelar.
void BaseEntrada::reject()
{
    close();
}

void BaseEntrada::carregarListas()
{
    recarregar([this] { preencherListasIniciais(); });
}

} // namespace lancamento
