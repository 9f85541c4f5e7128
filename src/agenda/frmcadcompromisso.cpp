/*
 * Builds the appointment dialog and stores what is typed in it. An opener shows the dialog,
 * captions it and its OK button, then calls limpar() for a new appointment or preencher() for a
 * stored one. OK goes through confirmar() to gravar(), which collects the fields, inserts or
 * updates, reloads the list window and closes. The button caption and m_id together carry the
 * mode, so both must be set before OK is pressed.
 */
#include "agenda/frmcadcompromisso.h"

#include "agenda/frmcompromisso.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace agenda {

using namespace plataforma;
using namespace nucleo;

namespace {

// More than a label: confirmar() compares the button's text with it to choose between adding and
// rewriting.
const QString BotaoAdicionar = QStringLiteral("Adicionar compromisso");
const QString TituloEditar = QStringLiteral("Editar compromisso");
const QString ErroCadastro = QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ");
const QString ErroEdicao = QStringLiteral("Ocorreu o seguinte erro ao tentar editar os dados: ");

} // namespace

frmcadcompromisso::frmcadcompromisso()
{
    setObjectName(QStringLiteral("frmcadcompromisso"));
    setModal(false);
    // Creates the widgets, so it has to run before limpar() writes to them.
    montar();
    AplicarFundo(this);
    JanelaNoTopo(QStringLiteral("ativo"), this);
    limpar();
}

void frmcadcompromisso::montar()
{
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    {
        // The palette is copied and just its Window colour changed; Qt paints that colour on a
        // child widget because autoFillBackground is set above.
        QPalette p = Picture2->palette();
        p.setColor(QPalette::Window, Qt::white);
        Picture2->setPalette(p);
    }
    lbltitulo = NovoRotulo(Picture2, QStringLiteral("lbltitulo"), QStringLiteral("Cadastrando um compromisso"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    // Scaled from the label's own font, so 10 points become 13 and the heading follows the font in
    // use.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbltitulo->setFont(f);
    lblsubtitulo = NovoRotulo(Picture2, QStringLiteral("lblsubtitulo"),
        QStringLiteral("Nesta área você poderá adicionar/editar um compomisso."));
    auto *cab = new QVBoxLayout(Picture2);
    cab->addWidget(lbltitulo);
    cab->addWidget(lblsubtitulo);

    cbodata = new CaixaData(this);
    cbodata->setObjectName(QStringLiteral("cbodata"));
    // Names a one-line box and limits its length; the three limits come from the class constants.
    auto linha = [this](const QString &nome, int maximo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        LimitarTexto(e, maximo);
        return e;
    };
    txthora = linha(QStringLiteral("txthora"), MaximoHora);
    txttitulo = linha(QStringLiteral("txttitulo"), MaximoTitulo);
    txtlocal = linha(QStringLiteral("txtlocal"), MaximoLocal);
    txtdescricao = new QPlainTextEdit(this);
    txtdescricao->setObjectName(QStringLiteral("txtdescricao"));
    txtdescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of typing a tab into the description.
    txtdescricao->setTabChangesFocus(true);
    LimparTexto(txtdescricao);

    FormularioRotulado form(this);
    form.linha(QStringLiteral("Data do compromisso:"), cbodata);
    form.linha(QStringLiteral("Hora do compromisso:"), txthora);
    form.linha(QStringLiteral("Título do compromisso"), txttitulo);
    form.linha(QStringLiteral("Local do compromisso:"), txtlocal);
    form.linha(QStringLiteral("Descrição do compromisso:"), txtdescricao);
    form.grade()->setRowStretch(form.linhaAtual() - 1, 1);
    cbodata->editor()->setAccessibleName(QStringLiteral("Data do compromisso"));

    cmdok = NovoBotao(this, QStringLiteral("cmdok"), BotaoAdicionar);
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Cancelar"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 8);
    raiz->addWidget(Picture2);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 4, 10, 0);
    corpo->addLayout(form.grade(), 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdok);
    botoes->addWidget(cmdsair);
    corpo->addLayout(botoes);
    raiz->addLayout(corpo, 1);

    resize(520, 400);
    // Fixes the size that resize() has just set, so the two calls must stay in this order.
    setFixedSize(size());

    // The calendar of the date box must not open under a window kept on top.
    connect(cbodata, &CaixaData::focoRecebido, this, [this] { ManterNoTopo(this, false); });
    // The other half of the pair: the dialog goes back on top once the date box loses the focus.
    connect(cbodata, &CaixaData::focoPerdido, this, [this] { ManterNoTopo(this, true); });
    connect(cmdok, &QPushButton::clicked, this, &frmcadcompromisso::confirmar);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

void frmcadcompromisso::limpar()
{
    // Forgets the appointment of an earlier edit, so that its id cannot reach a later save.
    m_id.reset();
    cbodata->definirData(sistema::hoje());
    for (QLineEdit *e : { txthora, txttitulo, txtlocal })
        e->clear();
    txtdescricao->clear();
    // preencher() switches the title off; a new appointment needs it back on.
    txttitulo->setEnabled(true);
}

void frmcadcompromisso::preencher(const Compromisso &c)
{
    m_id = c.id;
    txtdescricao->setPlainText(c.descricao);
    txthora->setText(c.hora);
    txtlocal->setText(c.local);
    // A stored date that does not read is shown as its text rather than swapped for another day.
    // gravar() then accepts the box once it holds a valid date or is empty.
    const QDate d = c.dia();
    if (d.isValid())
        cbodata->definirData(d);
    else
        cbodata->definirTexto(c.data);
    txttitulo->setText(c.titulo);
    // The title is shown but locked, because AtualizarCompromisso does not write it.
    txttitulo->setEnabled(false);
}

void frmcadcompromisso::confirmar()
{
    // Letter case is ignored, and any caption other than BotaoAdicionar means editing.
    if (cmdok->text().toUpper() == BotaoAdicionar.toUpper())
        adicionar();
    else
        editar();
}

void frmcadcompromisso::adicionar()
{
    gravar(true);
}

void frmcadcompromisso::editar()
{
    gravar(false);
}

bool frmcadcompromisso::gravar(bool inserir)
{
    try {
        Compromisso c;
        // An empty box is allowed and stores an empty date. Anything else must be a real date,
        // which is checked before the database is touched.
        if (!cbodata->vazia()) {
            const QDate d = cbodata->data();
            if (!d.isValid())
                throw qdb::Erro(QStringLiteral("a data \"%1\" não existe").arg(cbodata->texto()));
            c.data = fmt::dataBanco(d);
        }
        // A field left as it was read is written back as it was.
        c.hora = TextoParaGravar(txthora);
        // Filled in for both modes, though just the insert uses it.
        c.titulo = TextoParaGravar(txttitulo);
        c.local = TextoParaGravar(txtlocal);
        c.descricao = txtdescricao->toPlainText();
        if (inserir) {
            InserirCompromisso(c);
        } else {
            // An edit caption without a preceding preencher() ends here with a message instead of
            // an update on id 0.
            if (!m_id)
                throw qdb::Erro(QStringLiteral("nenhum compromisso foi escolhido para editar"));
            c.id = *m_id;
            AtualizarCompromisso(c);
        }
    } catch (const qdb::Erro &e) {
        // Nothing was stored: the dialog keeps everything typed.
        ManterNoTopo(this, false);
        // The dialog leaves the top while the message is open, so that it cannot cover it, and
        // returns afterwards. The opening words tell a failed insert from a failed edit.
        dlg::erro(e.descricao(), inserir ? ErroCadastro : ErroEdicao);
        ManterNoTopo(this, true);
        return false;
    }
    // Reached after a successful save. It does nothing when the list window is not loaded, and
    // otherwise replaces a date filter with the full list.
    RecarregarListaCompromissos();
    close();
    return true;
}

namespace {
frmcadcompromisso *mostrar(const QString &titulo, const QString &botao)
{
    frmcadcompromisso *d = forms::form<frmcadcompromisso>();
    forms::mostrar(d);
    d->setWindowTitle(titulo);
    d->cmdok->setText(botao);
    return d;
}
} // namespace

frmcadcompromisso *AbrirNovoCompromisso()
{
    frmcadcompromisso *d = mostrar(QStringLiteral("Cadastrar novo compromisso"), BotaoAdicionar);
    // Run after the captions are set: it empties the fields and drops the edited id, which matches
    // the adding caption of the button.
    d->limpar();
    return d;
}

frmcadcompromisso *AbrirEdicaoCompromisso(const Compromisso &c)
{
    // The button gets the window's caption, which differs from BotaoAdicionar, so OK leads to
    // editar().
    frmcadcompromisso *d = mostrar(TituloEditar, TituloEditar);
    d->preencher(c);
    return d;
}

} // namespace agenda
