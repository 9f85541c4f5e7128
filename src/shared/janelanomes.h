#pragma once
// The window of a registry of names (payment methods, cost and profit centres, companies): a
// header, the tab "Cadastrar / Alterar" (a new name with "Cadastrar", the list of names with
// rename and remove) and the tab "Resumo". Each registry gives its wording, its list, its summary
// page and its store; the flows of adding, renaming and removing, with their messages, are here.
#include "core/cadastros.h"
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace comum {

struct TextosNomes
{
    QString objeto; // the window's objectName
    QString legenda; // the window title
    QString titulo; // lbltitulo
    QString subtitulo; // lblsubtitulo
    QString rotuloNome; // Label1
    QString rotuloLista; // Label2
    QString vazio; // the empty-name message
    QString repetidoAdicionar;
    QString repetidoRenomear;
    QString perguntaRenomear; // the input box of a rename
    QString tituloRenomear;
    QString removerAntes; // the removal question, before the name
    QString editar = QStringLiteral("Editar");
    QString remover = QStringLiteral("Remover");
    // The error when the name to rename is gone ("%1": the name); when empty, the duplicate
    // message is shown instead.
    QString ausente;
};

class JanelaNomes : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    QWidget *Picture2 = nullptr; // the white header
    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QTabWidget *XTab = nullptr; // 0 "Cadastrar / Alterar", 1 "Resumo"
    QLabel *Label1 = nullptr;
    QLineEdit *txtnome = nullptr;
    QPushButton *cmdcad = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdeditar = nullptr;
    QPushButton *cmdremover = nullptr;

    // Refills the list of names.
    virtual void carregar() = 0;
    // The selected name; empty when none is.
    virtual QString selecionado() const = 0;

    void adicionar();
    void renomear();
    void remover();

protected:
    explicit JanelaNomes(const TextosNomes &textos);
    // Puts the registry's list under its caption and its summary page in the second tab; called
    // once by the constructor of each window.
    void colocar(QWidget *lista, QWidget *resumo);
    // The register tab's layout, for the parts a window adds under the list.
    QVBoxLayout *pagina() const { return m_pagina; }

    // The store.
    virtual nucleo::Gravacao gravarNovo(const QString &nome) = 0;
    virtual nucleo::Gravacao gravarNome(const QString &antigo, const QString &novo) = 0;
    virtual void apagar(const QString &nome) = 0;
    virtual bool semNomes() const = 0;

    // What a window does besides: after a name was added, after a rename, when a tab becomes
    // the current one.
    virtual void adicionado(const QString &nome) { Q_UNUSED(nome); }
    virtual void renomeado() { }
    virtual void abaMudou(int indice) { Q_UNUSED(indice); }
    // Whether rename and remove need a selected name; a centre window asks also without one
    // (nothing is then found to change).
    virtual bool exigeSelecao() const { return true; }

private:
    TextosNomes m_textos;
    QWidget *m_aba0 = nullptr;
    QVBoxLayout *m_pagina = nullptr;
};

} // namespace comum
