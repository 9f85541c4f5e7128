#pragma once
// A registry of names in a window of two tabs: "Cadastrar / Alterar" (add, rename, remove, the
// list of names) and "Resumo" (AbaResumo, computed afresh each time the tab becomes active). The
// cost-centre, profit-centre and company windows are this window with their own wording; the
// centre windows add their sub-centres.
#include "centres/abaresumo.h"
#include "centres/camada.h"
#include "centres/lojacentros.h"
#include "centres/textoscentros.h"
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace centros {

class JanelaCadastro : public Janela<QWidget> {
    Q_OBJECT
public:
    Cadastro cadastro() const { return m_cadastro; }

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QTabWidget *XTab = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtnome = nullptr;
    QPushButton *cmdcad = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *lista = nullptr; // lstcentro / lstempresa
    QPushButton *cmdeditar = nullptr;
    QPushButton *cmdremover = nullptr;

    AbaResumo *resumo = nullptr;
    ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdimprimir = nullptr;

    // Refills the list of names; no name stays selected.
    void carregar();
    // The selected name; empty when none is.
    QString selecionado() const;

    void adicionar();
    void renomear();
    void remover();

protected:
    JanelaCadastro(Cadastro cadastro, const QString &nomeLista);
    const TextosCadastro &textos() const { return textosCadastro(m_cadastro); }
    LojaCentros loja() const { return LojaCentros(m_cadastro); }
    // The register tab's layout, for the parts a window adds under the list.
    QVBoxLayout *pagina() const { return m_pagina; }

    // What a window does besides: after a name was added, when the selected name changed, after
    // a rename, and when the window closes.
    virtual void adicionado(const QString &nome) { Q_UNUSED(nome); }
    virtual void selecaoMudou() {}
    virtual void renomeado() {}
    // A company is renamed or removed only when one is selected; a centre window asks also
    // without a selection (nothing is then found to change).
    virtual bool exigeSelecao() const { return false; }

    void aoFechar(QCloseEvent *e) override;

private:
    void abaMudou(int indice);
    Cadastro m_cadastro;
    QVBoxLayout *m_pagina = nullptr;
};

} // namespace centros
