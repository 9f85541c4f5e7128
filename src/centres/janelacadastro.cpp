#include "centres/janelacadastro.h"

#include "platform/campos.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace centros {

namespace {
QPushButton *novoBotao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAccessibleName(texto);
    b->setAutoDefault(false);
    return b;
}

QLabel *novoRotulo(QWidget *dono, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
} // namespace

JanelaCadastro::JanelaCadastro(Cadastro cadastro, const QString &nomeLista) : m_cadastro(cadastro)
{
    const TextosCadastro &tx = textos();
    setObjectName(tx.objeto);
    setWindowTitle(tx.legenda);

    lbltitulo = novoRotulo(this, "lbltitulo", tx.titulo);
    QFont f = lbltitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lbltitulo->setFont(f);
    lblsubtitulo = novoRotulo(this, "lblsubtitulo", tx.subtitulo);
    lblsubtitulo->setWordWrap(true);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));
    auto *aba0 = new QWidget(XTab);
    resumo = new AbaResumo(cadastro, XTab);
    XTab->addTab(aba0, QStringLiteral("Cadastrar / Alterar"));
    XTab->addTab(resumo, QStringLiteral("Resumo"));
    lstplanos = resumo->lstplanos;
    lblgeral = resumo->lblgeral;
    cmdhtml = resumo->cmdhtml;
    cmdtxt = resumo->cmdtxt;
    cmdimprimir = resumo->cmdimprimir;

    Label1 = novoRotulo(aba0, "Label1", tx.rotuloNome);
    txtnome = new QLineEdit(aba0);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    txtnome->setMaxLength(255);
    Rotular(Label1, txtnome);
    cmdcad = novoBotao(aba0, "cmdcad", QStringLiteral("Cadastrar"));

    Label2 = novoRotulo(aba0, "Label2", tx.rotuloLista);
    lista = new QListWidget(aba0);
    lista->setObjectName(nomeLista);
    Rotular(Label2, lista);
    cmdeditar = novoBotao(aba0, "cmdeditar", QStringLiteral("Editar"));
    cmdremover = novoBotao(aba0, "cmdremover", QStringLiteral("Remover"));

    auto *g = new QGridLayout;
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(txtnome, 1, 0);
    g->addWidget(cmdcad, 1, 1);
    g->addWidget(Label2, 2, 0, 1, 2);
    g->addWidget(lista, 3, 0);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(cmdeditar);
    botoes->addWidget(cmdremover);
    botoes->addStretch();
    g->addLayout(botoes, 3, 1);
    g->setColumnStretch(0, 1);
    m_pagina = new QVBoxLayout(aba0);
    m_pagina->addLayout(g, 1);

    auto *v = new QVBoxLayout(this);
    v->addWidget(lbltitulo);
    v->addWidget(lblsubtitulo);
    v->addWidget(XTab, 1);
    resize(880, 520);

    connect(cmdcad, &QPushButton::clicked, this, &JanelaCadastro::adicionar);
    connect(txtnome, &QLineEdit::returnPressed, this, &JanelaCadastro::adicionar);
    connect(cmdeditar, &QPushButton::clicked, this, &JanelaCadastro::renomear);
    connect(cmdremover, &QPushButton::clicked, this, &JanelaCadastro::remover);
    connect(lista, &QListWidget::itemSelectionChanged, this, [this] { selecaoMudou(); });
    connect(XTab, &QTabWidget::currentChanged, this, &JanelaCadastro::abaMudou);

    XTab->setCurrentIndex(0);
    carregar();
}

void JanelaCadastro::carregar()
{
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    try {
        lista->addItems(loja().nomes());
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
    }
    lista->setCurrentRow(-1);
}

QString JanelaCadastro::selecionado() const
{
    const QList<QListWidgetItem *> itens = lista->selectedItems();
    return itens.isEmpty() ? QString() : itens.first()->text();
}

void JanelaCadastro::adicionar()
{
    const TextosCadastro &tx = textos();
    const QString nome = txtnome->text().trimmed();
    if (nome.isEmpty()) {
        dlg::MsgBox(tx.vazio, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    try {
        if (loja().adicionar(nome) == Gravacao::Duplicada) {
            dlg::MsgBox(tx.repetidoAdicionar, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
            return;
        }
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
        return;
    }
    carregar();
    adicionado(nome);
    txtnome->clear();
}

void JanelaCadastro::renomear()
{
    const TextosCadastro &tx = textos();
    if (lista->count() == 0)
        return;
    const QString antigo = selecionado();
    if (antigo.isEmpty() && exigeSelecao())
        return;
    const QString novo = dlg::InputBox(tx.perguntaRenomear, tx.tituloRenomear, antigo).trimmed();
    if (novo.isEmpty())
        return;
    Gravacao g;
    try {
        g = loja().renomear(antigo, novo);
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
        return;
    }
    // Also when no row had the old name: the window then had nothing to rename.
    if (g != Gravacao::Feita) {
        dlg::MsgBox(tx.repetidoRenomear, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    renomeado();
    carregar();
}

void JanelaCadastro::remover()
{
    const TextosCadastro &tx = textos();
    if (lista->count() == 0)
        return;
    const QString nome = selecionado();
    if (nome.isEmpty() && exigeSelecao())
        return;
    if (dlg::MsgBox(tx.removerAntes + nome + QStringLiteral(" do banco de dados?"), dlg::Icone::Pergunta,
                    dlg::Botoes::SimNao, QStringLiteral("Remover")) != dlg::Resposta::Sim)
        return;
    try {
        if (!nome.isEmpty())
            loja().remover(nome);
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
    }
    QApplication::processEvents();
    carregar();
}

void JanelaCadastro::abaMudou(int indice)
{
    if (indice == 1)
        resumo->carregar();
}

void JanelaCadastro::aoFechar(QCloseEvent *e)
{
    Q_UNUSED(e);
}

} // namespace centros
