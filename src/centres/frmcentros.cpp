/*
 * Extends the registry window of cost or profit centres with a second list, the sub-centres of the
 * centre selected in the first. The base window supplies the centre list, its buttons and the page
 * they sit on; the constructor adds the sub-centre widgets to that page. The account type fixed at
 * construction picks the texts and goes out with each change notice: a sub-centre's removal is
 * announced at once, the centres' changes when the window closes.
 */
#include "centres/frmcentros.h"

#include "centres/frmsubcentro.h"
#include "core/avisos.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/laco.h"
#include "platform/relato.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace centros {

frmcentro::frmcentro(TipoConta tipo)
    : JanelaCadastro(cadastroDoCentro(tipo), QStringLiteral("lstcentro"))
    , m_tipo(tipo)
{
    // Another name for the list the base constructor has already built, not a second widget; its
    // parent is the page the new widgets join.
    lstcentro = lista;
    QWidget *aba0 = lista->parentWidget();
    Label3 = new QLabel(textos().rotuloSubcentros, aba0);
    Label3->setObjectName(QStringLiteral("Label3"));
    lstsubcentro = new ListaRelatorio(aba0);
    lstsubcentro->setObjectName(QStringLiteral("lstsubcentro"));
    // Column 0 carries the id and stays hidden; the name is in column 1, where removerSubcentro
    // reads it.
    lstsubcentro->definirColunas(TabelaColunas().chave(QString(), 0).texto(QString(), 4000));
    lstsubcentro->setColumnHidden(0, true);
    lstsubcentro->header()->setVisible(false);
    lstsubcentro->header()->setStretchLastSection(true);
    lstsubcentro->setSelectionMode(QAbstractItemView::SingleSelection);
    Rotular(Label3, lstsubcentro);

    cmdsubcentro = new QPushButton(QStringLiteral("Adicionar sub-centro"), aba0);
    cmdsubcentro->setObjectName(QStringLiteral("cmdsubcentro"));
    cmdremover2 = new QPushButton(QStringLiteral("Remover"), aba0);
    cmdremover2->setObjectName(QStringLiteral("cmdremover2"));
    cmdremover2->setAccessibleName(QStringLiteral("Remover sub-centro"));
    for (QPushButton *b : { cmdsubcentro, cmdremover2 })
        b->setAutoDefault(false);

    auto *linha = new QHBoxLayout;
    linha->addWidget(lstsubcentro, 1);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(cmdsubcentro);
    botoes->addWidget(cmdremover2);
    botoes->addStretch();
    linha->addLayout(botoes);
    // The two columns of buttons line up.
    const int largura = cmdsubcentro->sizeHint().width();
    for (QPushButton *b : { cmdcad, cmdeditar, cmdremover, cmdremover2 })
        b->setMinimumWidth(largura);
    pagina()->addWidget(Label3);
    pagina()->addLayout(linha, 1);

    connect(cmdsubcentro, &QPushButton::clicked, this, &frmcentro::abrirSubcentro);
    connect(cmdremover2, &QPushButton::clicked, this, &frmcentro::removerSubcentro);
}

// Clears first and fills only after a complete read, so a failed read leaves an empty list, not
// the previous centre's rows.
void frmcentro::listarSubcentros()
{
    lstsubcentro->limpar();
    std::vector<LinhaLista> linhas;
    if (!relatarErro([&] {
            for (const Subcentro &s : loja().subcentros(selecionado()))
                linhas.push_back({ { QString::number(s.id), s.nome }, {}, s.id });
        }))
        return;
    lstsubcentro->definirLinhas(linhas);
}

void frmcentro::removerSubcentro()
{
    if (lstsubcentro->numeroLinhas() == 0)
        return;
    const QList<int> sel = lstsubcentro->linhasSelecionadas();
    if (sel.isEmpty())
        return;
    // Name and id are taken before the question is asked, so the answer applies to the row it
    // named.
    const int linha = sel.first();
    const QString nome = lstsubcentro->texto(linha, 1);
    const qint64 id = lstsubcentro->chaveLinha(linha);
    if (dlg::MsgBox(textos().removerSubcentroAntes + nome + QStringLiteral(" do banco de dados?"), dlg::Icone::Pergunta,
            dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return;
    // Listeners are told only if the removal succeeded; the list is read again either way.
    if (relatarErro([&] { loja().removerSubcentro(id); }))
        Avisos::instancia().cadastroMudou(RegistroEntrada::Subcentro, m_tipo);
    atenderEventos();
    listarSubcentros();
}

void frmcentro::abrirSubcentro()
{
    // Taken before the other window is shown, then chosen there after its load, even when that
    // load reports an error.
    const QString centro = selecionado();
    frmsubcentro *d = forms::form<frmsubcentro>();
    d->setWindowTitle(textos().legendaSubcentro);
    d->lbltipo->setText(textos().tipoSubcentro);
    forms::mostrar(d);
    relatarErro([&] { d->carregar(); });
    d->escolherCentro(centro);
}

// Keeps one name: after several additions, aoFechar announces the last.
void frmcentro::adicionado(const QString &nome)
{
    m_adicionado = nome;
}

void frmcentro::aoFechar(QCloseEvent *e)
{
    JanelaCadastro::aoFechar(e);
    // The open entry dialogs learn of this window's changes now.
    Avisos::instancia().cadastroMudou(RegistroEntrada::Centro, m_tipo, m_adicionado);
}

// Each account type has its own window class; the casts give both branches the common type that
// the conditional needs.
frmcentro *AbrirCentros(TipoConta tipo)
{
    frmcentro *j = tipo == TipoConta::Pagar ? static_cast<frmcentro *>(forms::form<frmcentrocusto>())
                                            : static_cast<frmcentro *>(forms::form<frmcentrolucro>());
    forms::mostrar(j);
    return j;
}

// Unlike AbrirCentros, opens nothing: the result is null while that type's window is not loaded.
frmcentro *centrosCarregado(TipoConta tipo)
{
    return tipo == TipoConta::Pagar ? static_cast<frmcentro *>(forms::carregado<frmcentrocusto>())
                                    : static_cast<frmcentro *>(forms::carregado<frmcentrolucro>());
}

} // namespace centros
