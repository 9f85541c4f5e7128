/*
 * Builds the registry window shared by the centres and the companies: a list of names beside a
 * summary, with the names read through LojaCentros and the summary loaded when its tab opens.
 */
#include "centres/janelacadastro.h"

#include "platform/dialogs.h"
#include "platform/relato.h"

#include <QListWidget>

using namespace plataforma;

namespace centros {

JanelaCadastro::JanelaCadastro(CadastroCentros cadastro, const QString &nomeLista)
    : JanelaNomes(textosCadastro(cadastro))
    , m_cadastro(cadastro)
{
    lista = new QListWidget;
    lista->setObjectName(nomeLista);
    resumo = new AbaResumo(cadastro);
    lstplanos = resumo->lstplanos;
    lblgeral = resumo->lblgeral;
    cmdhtml = resumo->cmdhtml;
    cmdtxt = resumo->cmdtxt;
    cmdimprimir = resumo->cmdimprimir;
    colocar(lista, resumo);
    resize(880, 560);

    connect(lista, &QListWidget::itemSelectionChanged, this, [this] { selecaoMudou(); });
    carregar();
}

void JanelaCadastro::carregar()
{
    // Blocked so that emptying and refilling the list does not call selecaoMudou() for names the
    // user never picked.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    // The list is already empty here, so a failed read leaves no outdated names.
    relatarErro([&] { lista->addItems(loja().nomes()); });
    lista->setCurrentRow(-1);
}

QString JanelaCadastro::selecionado() const
{
    const QList<QListWidgetItem *> itens = lista->selectedItems();
    return itens.isEmpty() ? QString() : itens.first()->text();
}

bool JanelaCadastro::semNomes() const
{
    return lista->count() == 0;
}

void JanelaCadastro::abaMudou(int indice)
{
    if (indice == 1)
        resumo->carregar();
}

} // namespace centros
