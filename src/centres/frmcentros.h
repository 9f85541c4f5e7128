#pragma once
// The cost-centre window frmcentrocusto and the profit-centre window frmcentrolucro: the registry
// of centres of one ledger kind, with the sub-centres of the selected centre and the summary of
// the kind's entries per centre.
#include "centres/janelacadastro.h"
#include "core/tipoconta.h"

namespace centros {

class frmcentro : public JanelaCadastro
{
    Q_OBJECT
public:
    nucleo::TipoConta tipo() const { return m_tipo; }

    QListWidget *lstcentro = nullptr;
    QLabel *Label3 = nullptr;
    plataforma::ListaRelatorio *lstsubcentro = nullptr; // the sub-centre's id (hidden) and its name
    QPushButton *cmdsubcentro = nullptr;
    QPushButton *cmdremover2 = nullptr;

    // The sub-centres of the selected centre.
    void listarSubcentros();
    void removerSubcentro();
    // Opens the sub-centre dialog for this kind, on the selected centre.
    void abrirSubcentro();

protected:
    explicit frmcentro(nucleo::TipoConta tipo);
    void adicionado(const QString &nome) override;
    void selecaoMudou() override { listarSubcentros(); }
    void aoFechar(QCloseEvent *e) override;

private:
    nucleo::TipoConta m_tipo;
    QString m_adicionado;
};

class frmcentrocusto : public frmcentro
{
    Q_OBJECT
public:
    frmcentrocusto()
        : frmcentro(nucleo::TipoConta::Pagar)
    {
    }
    void carregarpagar() { carregar(); }
};

class frmcentrolucro : public frmcentro
{
    Q_OBJECT
public:
    frmcentrolucro()
        : frmcentro(nucleo::TipoConta::Receber)
    {
    }
    void carregarreceber() { carregar(); }
};

// The window of the kind, shown and brought to the front (loaded first when it is not).
frmcentro *AbrirCentros(nucleo::TipoConta tipo);
// The loaded window of the kind, or null.
frmcentro *centrosCarregado(nucleo::TipoConta tipo);

} // namespace centros
