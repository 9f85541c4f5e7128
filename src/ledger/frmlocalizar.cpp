/*
 * Searches the payables or the receivables by one chosen field and lists the matches. The
 * constructor builds both panels into the same grid cells and leaves them hidden, so no panel
 * shows until mostrarPainel is called, which AbrirLocalizar does right after opening the window. A
 * click on a panel's button, or Enter in its text box, ends in localizar, which reads the ticked
 * option and the text, queries through LojaContas and hands the rows to the panel's list. Option
 * tables and radio buttons share one index, and that link alone turns a tick into a field.
 */
#include "ledger/frmlocalizar.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/relato.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace livro {

namespace {

struct Opcao
{
    const char *nome;
    const char *titulo;
    CampoLocalizar campo;
};

// Left to right. In the payables frame "F. Pagamento" searches the due date and "Origem" the
// payment method.
const Opcao OpcoesPagar[8] = {
    { "optdatap", "Data", CampoLocalizar::Data },
    { "optdescp", "Centro de custo", CampoLocalizar::Descricao },
    { "optdocp", "Doc.", CampoLocalizar::Documento },
    { "optfornp", "Fornecedor", CampoLocalizar::Contraparte },
    { "optvalorp", "Valor", CampoLocalizar::Valor },
    { "optvencp", "F. Pagamento", CampoLocalizar::Vencimento },
    { "optorigemp", "Origem", CampoLocalizar::Pagamento },
    { "optestatusp", "Estatus", CampoLocalizar::Estatus },
};
// Entry i names and titles radio button i in montarPainel and gives its field in localizar, so
// both tables need as many entries as Painel::opcoes. A tick on the sixth button, index 5,
// searches CampoLocalizar::Vencimento.
const Opcao OpcoesReceber[8] = {
    { "optdatar", "Data", CampoLocalizar::Data },
    { "optdescr", "Centro lucro", CampoLocalizar::Descricao },
    { "optdocr", "Doc", CampoLocalizar::Documento },
    { "optclir", "Cliente", CampoLocalizar::Contraparte },
    { "optvalorr", "Valor", CampoLocalizar::Valor },
    { "optvencr", "Vencimento", CampoLocalizar::Vencimento },
    { "optorigemr", "F. pagamento", CampoLocalizar::Pagamento },
    { "optestatusr", "Estatus", CampoLocalizar::Estatus },
};

// Both lists carry the same titles; the first column holds the código without showing it.
TabelaColunas colunasBusca()
{
    TabelaColunas t;
    t.chave(QStringLiteral("ID"), 0)
        .data(QStringLiteral("Data"), 1200, Qt::AlignHCenter)
        .repetido(QStringLiteral("Centro de custo"), 2000)
        .repetido(QStringLiteral("Forma pagamento"), 1800)
        .texto(QStringLiteral("Documento"), 1400)
        .repetido(QStringLiteral("Fornecedor"), 2200)
        .data(QStringLiteral("Venc."), 1200, Qt::AlignHCenter)
        .dinheiro(QStringLiteral("Valor"), 1400)
        .repetido(QStringLiteral("Estatus"), 1200)
        .texto(QStringLiteral("Informações Adicionais"), 2800);
    return t;
}

} // namespace

frmlocalizar::frmlocalizar()
{
    setObjectName(QStringLiteral("frmlocalizar"));
    setWindowTitle(QStringLiteral("Localizar"));

    auto *grade = new QGridLayout(this);
    // montarPainel fills the Painel members, so it has to run before they are placed in the grid
    // and copied to the single names below; until then they are null.
    montarPainel(TipoConta::Pagar);
    montarPainel(TipoConta::Receber);
    // The two panels take the same place; only one shows at a time.
    grade->addWidget(pagar.frame, 0, 0);
    grade->addWidget(receber.frame, 0, 0);
    grade->addWidget(pagar.lista, 1, 0);
    grade->addWidget(receber.lista, 1, 0);
    grade->setRowStretch(1, 1);
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair"));
    connect(cmdsair, &QPushButton::clicked, this, &frmlocalizar::close);
    grade->addWidget(cmdsair, 2, 0, Qt::AlignRight);

    framepagar = pagar.frame;
    framereceber = receber.frame;
    txtlocalizarp = pagar.texto;
    txtlocalizarr = receber.texto;
    cmdlocalizarp = pagar.botao;
    cmdlocalizarr = receber.botao;
    lstpagar = pagar.lista;
    lstreceber = receber.lista;
    for (Painel *p : { &pagar, &receber }) {
        // The list is a child of the window, not of the frame, so hiding the frame alone would
        // leave it on screen.
        p->frame->hide();
        p->lista->hide();
    }
    setFixedSize(1000, 560);
    AplicarFundo(this);
    // The search runs on the connection as it is: open it now.
    AbrirConexao();
}

void frmlocalizar::montarPainel(TipoConta tipo)
{
    const bool ehPagar = tipo == TipoConta::Pagar;
    Painel &p = painel(tipo);
    p.frame = new QGroupBox(ehPagar ? QStringLiteral("Contas a pagar") : QStringLiteral("Contas a receber"), this);
    p.frame->setObjectName(ehPagar ? QStringLiteral("framepagar") : QStringLiteral("framereceber"));
    auto *v = new QVBoxLayout(p.frame);
    p.rotulo = NovoRotulo(p.frame, QStringLiteral("Label1"), QStringLiteral("Tipo de busca:"));
    v->addWidget(p.rotulo);
    auto *linhaOpcoes = new QHBoxLayout;
    const Opcao *opcoes = ehPagar ? OpcoesPagar : OpcoesReceber;
    for (size_t i = 0; i < p.opcoes.size(); ++i) {
        // Radio buttons with the same parent exclude each other, so a frame has at most one ticked
        // and the two panels do not disturb each other. None is ticked at first, which localizar
        // has to allow for.
        auto *o = new QRadioButton(QString::fromUtf8(opcoes[i].titulo), p.frame);
        o->setObjectName(QString::fromLatin1(opcoes[i].nome));
        linhaOpcoes->addWidget(o);
        p.opcoes[i] = o;
    }
    linhaOpcoes->addStretch(1);
    v->addLayout(linhaOpcoes);
    auto *linhaTexto = new QHBoxLayout;
    p.texto = new QLineEdit(p.frame);
    p.texto->setObjectName(ehPagar ? QStringLiteral("txtlocalizarp") : QStringLiteral("txtlocalizarr"));
    p.texto->setAccessibleName(QStringLiteral("Texto a localizar"));
    LimitarTexto(p.texto, 255);
    p.texto->installEventFilter(this);
    p.botao = NovoBotao(p.frame, ehPagar ? QStringLiteral("cmdlocalizarp") : QStringLiteral("cmdlocalizarr"),
        QStringLiteral("Localizar"));
    linhaTexto->addWidget(p.texto, 1);
    linhaTexto->addWidget(p.botao);
    v->addLayout(linhaTexto);
    // Captures the kind and not p, which is a reference local to this call.
    connect(p.botao, &QPushButton::clicked, this, [this, tipo] { localizar(tipo); });

    p.lista = new ListaRelatorio(this);
    p.lista->setObjectName(ehPagar ? QStringLiteral("lstpagar") : QStringLiteral("lstreceber"));
    p.lista->setAccessibleName(p.frame->title());
    p.lista->definirColunas(colunasBusca());
}

bool frmlocalizar::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        // The keypad's Enter carries KeypadModifier, which is masked out, so it counts like
        // Return. Ctrl+Enter or Shift+Enter keeps another modifier bit and goes on to the base
        // class.
        const bool enter
            = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
        for (Painel *p : { &pagar, &receber })
            if (enter && obj == p->texto) {
                // The find box's Enter is its frame's "Localizar", once a press; nothing else sees it.
                if (!k->isAutoRepeat())
                    p->botao->click();
                return true;
            }
    }
    return Janela<QWidget>::eventFilter(obj, ev);
}

// Only visibility and caption change here: the text, the tick and the results of both panels stay
// as they were.
void frmlocalizar::mostrarPainel(TipoConta tipo)
{
    const TipoConta outro = tipo == TipoConta::Pagar ? TipoConta::Receber : TipoConta::Pagar;
    painel(outro).frame->hide();
    painel(outro).lista->hide();
    painel(tipo).frame->show();
    painel(tipo).lista->show();
    setWindowTitle(tipo == TipoConta::Pagar ? QStringLiteral("Localizar Contas a pagar")
                                            : QStringLiteral("Localizar Contas a receber"));
}

void frmlocalizar::localizar(TipoConta tipo)
{
    Painel &p = painel(tipo);
    const Opcao *opcoes = tipo == TipoConta::Pagar ? OpcoesPagar : OpcoesReceber;
    // Stays empty when no button is ticked, which keeps "no choice" apart from the real fields
    // without a reserved value.
    std::optional<CampoLocalizar> campo;
    for (size_t i = 0; i < p.opcoes.size(); ++i)
        if (p.opcoes[i]->isChecked())
            campo = opcoes[i].campo;
    if (!campo) {
        dlg::MsgBox(QStringLiteral("Selecione um tipo de consulta!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Erro"));
        return;
    }
    // Emptied before the query, so that a failed or fruitless search does not leave the earlier
    // matches under the new text. A missing option returns above this line and keeps them.
    p.lista->limpar();
    LinhasTipadas linhas;
    // A failure is told as one, never as "nothing found".
    if (!relatarErro([&] { LojaContas(BancoAberto(), tipo).localizar(*campo, p.texto->text(), linhas); }))
        return;
    if (linhas.linhas() == 0) {
        dlg::MsgBox(QStringLiteral("Não foi encontrado nenhum registro com os dados informados!"),
            dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    p.lista->definirDados(std::move(linhas));
}

// The signature matches the actions of the pop-up menu table, which holds this function directly.
// The panel is chosen on each call, as the constructor leaves both hidden.
void AbrirLocalizar(TipoConta tipo)
{
    forms::mostrar<frmlocalizar>()->mostrarPainel(tipo);
}

} // namespace livro
