/*
 * Runs the window that keeps the program's users and the switch for requiring a login at start.
 * The constructor builds the widgets, connects the signals and then calls carregar, which opens
 * the connection, reads the switch and fills the list. Each list item carries its user's codigo; a
 * click reads that user again into the boxes and sets m_codigo, which the update relies on, while
 * removal takes the codigo from the selected item. Database work goes through relatarErro, whose
 * false result makes the handlers stop or put the control back.
 */
#include "admin/frmgerenciarlogin.h"
#include "platform/db.h"

#include "admin/caixaslogin.h"
#include "admin/lojausuarios.h"
#include "core/comandos.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/usuarios.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "platform/texto.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace administracao {

namespace {

const QString TituloLogin = QStringLiteral("Login");
const QString MsgNomeExistente
    = QStringLiteral("O nome de usuário digitado já existe, por favor selecione outro nome de usuário!");
// Shown from two places in cdmremover_Click: the quick check on the list's length and the store's
// own refusal.
const QString MsgUltimo = QStringLiteral("Não é possível remover este usuário, o sistema não pode ficar sem usuários!");

QLabel *secao(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmgerenciarlogin::frmgerenciarlogin()
{
    setObjectName(QStringLiteral("frmgerenciarlogin"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Gerenciador de Login"));
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    lbltitulo = NovoRotulo(this, QStringLiteral("lbltitulo"), QStringLiteral("Gerenciador de login"));
    QFont f = lbltitulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    lbltitulo->setFont(f);
    lblsubtitulo = NovoRotulo(this, QStringLiteral("lblsubtitulo"),
        QStringLiteral("Nesta área você poderá adicionar/editar usuários do sistema"));

    auto *rotuloLista = secao(this, QStringLiteral(" ..:: Usuários do sistema"));
    lstusuarios = new QListWidget(this);
    lstusuarios->setObjectName(QStringLiteral("lstusuarios"));
    lstusuarios->setAccessibleName(QStringLiteral("Usuários do sistema"));
    lstusuarios->setMinimumWidth(200);

    txtcodigo = new QLineEdit(this);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    txtcodigo->setReadOnly(true); // numbered by the database, never written
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    chkusuario = new QCheckBox(QStringLiteral("Exigir login ao iniciar o software(recomendado)"), this);
    chkusuario->setObjectName(QStringLiteral("chkusuario"));
    cmdadicionar = NovoBotao(this, QStringLiteral("cmdadicionar"), QStringLiteral("Adicionar usuário"));
    cdmatualizar = NovoBotao(this, QStringLiteral("cdmatualizar"), QStringLiteral("Atualizar dados"));
    cdmremover = NovoBotao(this, QStringLiteral("cdmremover"), QStringLiteral("Remover usuário"));
    cmdcancelar = NovoBotao(this, QStringLiteral("cmdcancelar"), QStringLiteral("Fechar"));
    // Stays off until a click on a name has set m_codigo; before that there is no user to update.
    cdmatualizar->setEnabled(false);

    auto *dados = new QVBoxLayout;
    dados->addWidget(secao(this, QStringLiteral(" ..:: Dados do usuário")));
    FormularioRotulado campos(this);
    campos.linha(QStringLiteral("Código do usuário:"), txtcodigo);
    campos.linha(QStringLiteral("Nome do Usuário"), txtusuario);
    campos.linha(QStringLiteral("Senha do usuário"), txtsenha);
    dados->addLayout(campos.grade());
    dados->addWidget(chkusuario);
    dados->addStretch(1);
    auto *lista = new QVBoxLayout;
    lista->addWidget(rotuloLista);
    lista->addWidget(lstusuarios, 1);
    auto *meio = new QHBoxLayout;
    meio->addLayout(lista);
    meio->addLayout(dados, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : { cmdadicionar, cdmatualizar, cdmremover })
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(cmdcancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lbltitulo);
    l->addWidget(lblsubtitulo);
    l->addSpacing(8);
    l->addLayout(meio, 1);
    l->addLayout(botoes);
    setFixedSize(620, 330);

    PrepararCaixasLogin(this, txtusuario, txtsenha);

    // itemClicked comes from mouse clicks, so moving through the list with the arrow keys selects
    // a name without loading it into the boxes.
    connect(lstusuarios, &QListWidget::itemClicked, this, &frmgerenciarlogin::lstusuarios_Click);
    connect(cmdadicionar, &QPushButton::clicked, this, &frmgerenciarlogin::cmdadicionar_Click);
    connect(cdmatualizar, &QPushButton::clicked, this, &frmgerenciarlogin::cdmatualizar_Click);
    connect(cdmremover, &QPushButton::clicked, this, &frmgerenciarlogin::cdmremover_Click);
    // Any change of the box, a screen reader's toggle included, is written.
    connect(chkusuario, &QCheckBox::toggled, this, &frmgerenciarlogin::chkusuario_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, [this] { forms::descarregar(this); });

    // Comes after the connections, so a change made to chkusuario while loading would already
    // reach its handler; carregar blocks the signal for that reason.
    carregar();
}

void frmgerenciarlogin::carregar()
{
    // With no connection the method ends here, leaving the list empty and the box unticked.
    AbrirConexao(); // reports its own failure
    if (!ConexaoBanco)
        return;
    // The result is ignored on purpose of order: a failure to read the switch still lets
    // preencherLista run.
    relatarErro([&] {
        // A box ticked here runs its click, as a click does: "1" is written again.
        if (LerInicioLogin(*ConexaoBanco) == InicioLogin::Exigido) {
            {
                // The inner scope ends the blocking before the handler is called by hand. Without
                // the blocker, setChecked would emit toggled and chkusuario_Click would run twice.
                const QSignalBlocker b(chkusuario);
                chkusuario->setChecked(true);
            }
            chkusuario_Click();
        }
    });
    preencherLista();
}

void frmgerenciarlogin::preencherLista()
{
    // Deletes the items, so no QListWidgetItem pointer taken earlier may be used after this call.
    // The list is emptied before the query, so a failing one leaves it empty instead of showing
    // old names.
    lstusuarios->clear();
    relatarErro([&] {
        for (const Usuario &u : LojaUsuarios(BancoAberto()).listar()) {
            // Built with the list as parent, the item adds itself at the end and belongs to the
            // list.
            auto *item = new QListWidgetItem(u.nome, lstusuarios);
            // The codigo travels with the name, so the handlers identify a user by number and not
            // by the text shown.
            item->setData(Qt::UserRole, u.codigo);
        }
    });
}

void frmgerenciarlogin::lstusuarios_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    // Kept outside the lambda to tell two cases apart: a failed query returns at once with the
    // boxes untouched, while a query that finds nobody leaves this empty and refreshes the list.
    std::optional<Usuario> u;
    if (!relatarErro([&] { u = LojaUsuarios(BancoAberto()).ler(codigo); }))
        return;
    if (!u) {
        // Removed meanwhile (another copy of the program): the list shows what is there now.
        preencherLista();
        // item was deleted by the refill and must not be touched here. The boxes and m_codigo
        // still hold the user loaded before, if there was one.
        return;
    }
    // Set only after a successful read, together with the boxes, so that the update button acts on
    // the user being shown.
    m_codigo = u->codigo;
    txtcodigo->setText(QString::number(u->codigo));
    txtusuario->setText(u->nome);
    // The password is never read back: a change asks for it anew.
    txtsenha->clear();
    cdmatualizar->setEnabled(true);
}

// Shared by adding and updating, and stops at the first problem, so one message appears at a time.
// The password is tested exactly as typed, without the cleaning given to the name.
bool frmgerenciarlogin::dadosValidos()
{
    // The name as it would be stored: blanks alone are no name.
    if (NomeLimpo(txtusuario->text()).isEmpty() || txtsenha->text().isEmpty()) {
        dlg::MsgBox(QStringLiteral("O campo nome de usuário e senha não podem estar vazios!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, TituloLogin);
        return false;
    }
    if (!TextoLoginPermitido(txtusuario->text()) || !TextoLoginPermitido(txtsenha->text())) {
        dlg::MsgBox(QStringLiteral("Os seguintes caractes não são permitidos: '=%-#;"), dlg::Icone::Critico,
            dlg::Botoes::Ok, TituloLogin);
        return false;
    }
    return true;
}

// m_codigo is not passed on, so a loaded user is left alone: with codigo 3 in the boxes, typing
// another name and adding asks for a new user instead of changing number 3.
void frmgerenciarlogin::cmdadicionar_Click()
{
    if (!dadosValidos())
        return;
    LojaUsuarios::Resultado r {};
    if (!relatarErro([&] { r = LojaUsuarios(BancoAberto()).adicionar(txtusuario->text(), txtsenha->text()); }))
        return;
    // The boxes keep their text here, so the user can correct the name without typing everything
    // again.
    if (r == LojaUsuarios::Resultado::NomeExistente) {
        dlg::MsgBox(MsgNomeExistente, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    txtcodigo->clear();
    txtusuario->clear();
    txtsenha->clear();
    // The boxes no longer show a user, so the number is forgotten and the update button goes off
    // with it; otherwise an update could run with codigo 0.
    m_codigo = 0;
    cdmatualizar->setEnabled(false);
    preencherLista();
}

// Writes name and password together. As loading a user clears txtsenha, dadosValidos refuses even
// a plain rename until a password is typed.
void frmgerenciarlogin::cdmatualizar_Click()
{
    if (!dadosValidos())
        return;
    LojaUsuarios::Resultado r {};
    if (!relatarErro([&] { r = LojaUsuarios(BancoAberto()).alterar(m_codigo, txtusuario->text(), txtsenha->text()); }))
        return;
    switch (r) {
    case LojaUsuarios::Resultado::Gravado:
        dlg::MsgBox(
            QStringLiteral("Dados atualizados com sucesso!"), dlg::Icone::Informacao, dlg::Botoes::Ok, TituloLogin);
        break;
    case LojaUsuarios::Resultado::NomeExistente:
        dlg::MsgBox(MsgNomeExistente, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        break;
    // Any result other than the two above is told as a user that is gone, for instance one removed
    // by another copy of the program after the click.
    default:
        dlg::erro(QStringLiteral("O usuário de código %1 não existe mais no banco de dados.").arg(m_codigo));
        break;
    }
}

void frmgerenciarlogin::cdmremover_Click()
{
    // Spares the question when the list already shows fewer than two users. The list may be out of
    // date, so remover can still answer UltimoUsuario: two names shown here, but only one left in
    // the database.
    if (lstusuarios->count() < 2) {
        dlg::MsgBox(MsgUltimo, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // Only the name the user selected is removed; with none selected nothing is asked.
    QListWidgetItem *item = lstusuarios->currentItem();
    // A list widget can have a current item that is not selected, so both conditions are checked.
    if (!item || !item->isSelected())
        return;
    // Taken from the selected item and not from m_codigo, since the name selected may differ from
    // the user loaded in the boxes.
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    const auto resposta = dlg::MsgBox(QStringLiteral("tem certeza que deseja remover ") + item->text()
            + QStringLiteral(" e todos os seus produtos do banco de dados?"),
        dlg::Icone::Pergunta, dlg::Botoes::SimNao);
    if (resposta == dlg::Resposta::Sim) {
        LojaUsuarios::Resultado r {};
        if (relatarErro([&] { r = LojaUsuarios(BancoAberto()).remover(codigo); })) {
            // After a removal the update button goes off whichever user was loaded, so a name must
            // be clicked again before updating; m_codigo could be the one just removed.
            if (r == LojaUsuarios::Resultado::UltimoUsuario)
                dlg::MsgBox(MsgUltimo, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
            else
                cdmatualizar->setEnabled(false);
        }
    }
    // Reached after a "no" and after a failure too, so the list is read anew once the question has
    // been asked.
    preencherLista();
}

// Runs from the toggled signal and directly from carregar. The box has already changed by then, so
// its state is the value to write.
void frmgerenciarlogin::chkusuario_Click()
{
    const bool exigir = chkusuario->isChecked();
    if (!relatarErro([&] { LojaUsuarios(BancoAberto()).definirExigirLogin(exigir); })) {
        // What the box shows is what the file holds.
        const QSignalBlocker b(chkusuario);
        // The old state is the opposite of the one that failed. With signals on, this would emit
        // toggled and start a second write: a failed tick would at once try to store "not
        // required".
        chkusuario->setChecked(!exigir);
    }
}

void AbrirGerenciadorLogin()
{
    forms::mostrar<frmgerenciarlogin>();
}

// The menu's counterpart of chkusuario_Click, writing the same setting. The item is looked up by
// name and nothing happens when it is not found; when the write fails its tick is turned back.
void AlternarLoginInicio()
{
    QAction *item = ItemMenu(QStringLiteral("mnulogininiciar"));
    if (!item)
        return;
    const bool exigir = item->isChecked();
    if (!relatarErro([&] { LojaUsuarios(BancoAberto()).definirExigirLogin(exigir); }))
        item->setChecked(!exigir);
}

} // namespace administracao
