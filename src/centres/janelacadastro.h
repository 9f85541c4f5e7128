#pragma once
// The cost-centre, profit-centre and company windows: the registry window of names (a plain list
// of them) with the summary tab AbaResumo, computed afresh each time the tab becomes active, and
// their own wording. The centre windows add their sub-centres.
#include "centres/abaresumo.h"
#include "centres/lojacentros.h"
#include "centres/textoscentros.h"
#include "shared/janelanomes.h"

class QListWidget;

namespace centros {

class JanelaCadastro : public comum::JanelaNomes
{
    Q_OBJECT
public:
    CadastroCentros cadastro() const { return m_cadastro; }

    QListWidget *lista = nullptr; // lstcentro / lstempresa
    AbaResumo *resumo = nullptr;
    plataforma::ListaRelatorio *lstplanos = nullptr;
    QLabel *lblgeral = nullptr;
    QPushButton *cmdhtml = nullptr;
    QPushButton *cmdtxt = nullptr;
    QPushButton *cmdimprimir = nullptr;

    // Refills the list of names; no name stays selected.
    void carregar() override;
    QString selecionado() const override;

protected:
    JanelaCadastro(CadastroCentros cadastro, const QString &nomeLista);
    const TextosCadastro &textos() const { return textosCadastro(m_cadastro); }
    LojaCentros loja() const { return LojaCentros(m_cadastro); }

    nucleo::Gravacao gravarNovo(const QString &nome) override { return loja().adicionar(nome); }
    nucleo::Gravacao gravarNome(const QString &antigo, const QString &novo) override
    {
        return loja().renomear(antigo, novo);
    }
    void apagar(const QString &nome) override { loja().remover(nome); }
    bool semNomes() const override;
    void abaMudou(int indice) override;
    bool exigeSelecao() const override { return false; }
    // Called when the selected name changed.
    virtual void selecaoMudou() { }

private:
    CadastroCentros m_cadastro;
};

} // namespace centros
