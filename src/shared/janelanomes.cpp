/*
 * Builds the window shared by the name registries and runs its add, rename and remove flows. The
 * constructor creates the widgets and connects the buttons, but the first tab has no layout until
 * the derived constructor calls `colocar` with its list and summary. Each flow obtains a name,
 * calls the derived class's store function inside relatarErro, answers the outcome with a message
 * where needed, and refills the list through `carregar`.
 */
#include "shared/janelanomes.h"

#include "output/impressao.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/laco.h"
#include "platform/relato.h"
#include "platform/texto.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;

namespace comum {

namespace {
// Bounds both the field for a new name and the rename box, so neither accepts a longer name than
// the other.
constexpr int MaximoNome = 255;
} // namespace

JanelaNomes::JanelaNomes(const TextosNomes &textos)
    : m_textos(textos)
{
    setObjectName(textos.objeto);
    setWindowTitle(textos.legenda);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // A plain child widget does not paint its palette's window colour unless this is on; without
    // it the header would not turn white.
    Picture2->setAutoFillBackground(true);
    QPalette fundo = Picture2->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    fundo.setColor(QPalette::WindowText, Qt::black);
    Picture2->setPalette(fundo);
    lbltitulo = NovoRotulo(Picture2, QStringLiteral("lbltitulo"), textos.titulo);
    QFont f = lbltitulo->font();
    f.setFamily(saida::familiaFonte(QStringLiteral("Arial Black")));
    f.setBold(true);
    // Scales from the inherited size, so a 10 point font gives a 15 point title.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    lbltitulo->setFont(f);
    lblsubtitulo = NovoRotulo(Picture2, QStringLiteral("lblsubtitulo"), textos.subtitulo);
    lblsubtitulo->setWordWrap(true);
    auto *cab = new QVBoxLayout(Picture2);
    cab->addWidget(lbltitulo);
    cab->addWidget(lblsubtitulo);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));
    XTab->setAccessibleName(QStringLiteral("Abas"));
    m_aba0 = new QWidget(XTab);
    m_aba0->setObjectName(QStringLiteral("cadastro"));
    XTab->addTab(m_aba0, QStringLiteral("Cadastrar / Alterar"));

    Label1 = NovoRotulo(m_aba0, QStringLiteral("Label1"), textos.rotuloNome);
    txtnome = new QLineEdit(m_aba0);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    LimitarTexto(txtnome, MaximoNome);
    Rotular(Label1, txtnome);
    cmdcad = NovoBotao(m_aba0, QStringLiteral("cmdcad"), QStringLiteral("Cadastrar"));
    Label2 = NovoRotulo(m_aba0, QStringLiteral("Label2"), textos.rotuloLista);
    cmdeditar = NovoBotao(m_aba0, QStringLiteral("cmdeditar"), textos.editar);
    cmdremover = NovoBotao(m_aba0, QStringLiteral("cmdremover"), textos.remover);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    v->addWidget(Picture2);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    corpo->addWidget(XTab, 1);
    v->addLayout(corpo, 1);

    connect(cmdcad, &QPushButton::clicked, this, &JanelaNomes::adicionar);
    connect(txtnome, &QLineEdit::returnPressed, this, &JanelaNomes::adicionar);
    connect(cmdeditar, &QPushButton::clicked, this, &JanelaNomes::renomear);
    connect(cmdremover, &QPushButton::clicked, this, &JanelaNomes::remover);
}

void JanelaNomes::colocar(QWidget *lista, QWidget *resumo)
{
    // The list arrives from the derived window and must become a child of the first tab before
    // that tab's layout manages it.
    lista->setParent(m_aba0);
    Rotular(Label2, lista);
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
    // Giving the tab as parent installs this as its layout. A widget takes only one, which is why
    // `colocar` cannot run twice; `pagina()` is null before this point.
    m_pagina = new QVBoxLayout(m_aba0);
    m_pagina->addLayout(g, 1);

    XTab->addTab(resumo, QStringLiteral("Resumo"));
    XTab->setCurrentIndex(0);
    // Connected after both tabs are in place and the first is chosen, so `abaMudou` hears only
    // later changes and not those of the set-up.
    connect(XTab, &QTabWidget::currentChanged, this, [this](int i) { abaMudou(i); });
}

void JanelaNomes::adicionar()
{
    // As the registry will store it: a pasted tab or line break is one blank, blanks alone no name.
    const QString nome = NomeLimpo(txtnome->text());
    if (nome.isEmpty()) {
        dlg::MsgBox(m_textos.vazio, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    nucleo::Gravacao g;
    // A failed write ends here with the typed name still in the field, ready for another try. The
    // same holds for the duplicate below.
    if (!relatarErro([&] { g = gravarNovo(nome); }))
        return;
    if (g == nucleo::Gravacao::Duplicada) {
        dlg::MsgBox(m_textos.repetidoAdicionar, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // The list is refilled before the hook runs, so `adicionado` can already find the new name in
    // it.
    carregar();
    txtnome->clear();
    adicionado(nome);
}

void JanelaNomes::renomear()
{
    if (semNomes())
        return;
    const QString antigo = selecionado();
    // `exigeSelecao` is asked only when nothing is selected. A window that answers false goes on
    // with an empty old name.
    if (antigo.isEmpty() && exigeSelecao())
        return;
    const QString novo
        = NomeLimpo(dlg::InputBox(m_textos.perguntaRenomear, m_textos.tituloRenomear, antigo, MaximoNome));
    // A cancelled box and a name of blanks alone both end the rename without a message.
    if (novo.isEmpty())
        return;
    nucleo::Gravacao g;
    if (!relatarErro([&] { g = gravarNome(antigo, novo); }))
        return;
    // Feita runs the hook and refills the list. Ausente with a wording shows the error and also
    // refills, so a name that is gone leaves the list. Anything else, including Ausente without a
    // wording, shows the duplicate message and leaves the list as it is.
    if (g == nucleo::Gravacao::Ausente && !m_textos.ausente.isEmpty()) {
        dlg::erro(m_textos.ausente.arg(antigo));
    } else if (g != nucleo::Gravacao::Feita) {
        dlg::MsgBox(m_textos.repetidoRenomear, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    } else {
        renomeado();
    }
    carregar();
}

void JanelaNomes::remover()
{
    if (semNomes())
        return;
    const QString nome = selecionado();
    if (nome.isEmpty() && exigeSelecao())
        return;
    // `removerAntes` must bring its own trailing blank: "Deseja remover " and "Caixa" give "Deseja
    // remover Caixa do banco de dados?".
    if (dlg::MsgBox(m_textos.removerAntes + nome + QStringLiteral(" do banco de dados?"), dlg::Icone::Pergunta,
            dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return;
    // The result is not looked at: the list is refilled after a failure too, and so shows what the
    // store really holds.
    relatarErro([&] {
        // The name can be empty where `exigeSelecao` is false; the question has then been asked,
        // but nothing is deleted.
        if (!nome.isEmpty())
            apagar(nome);
    });
    atenderEventos();
    carregar();
}

} // namespace comum
