#pragma once
// The add dialog: one new payable or receivable.
#include "entry/baseentrada.h"

class frmadicionar : public BaseEntrada {
    Q_OBJECT
public:
    explicit frmadicionar(QWidget *parent = nullptr);

    QLabel *lbltitulo;
    QLabel *lblsubtitulo;
    QComboBox *cboempresa;
    CaixaData *txtvencimento;
    QCheckBox *chkcontinuar;
    QPushButton *cmdpagamento;
    QPushButton *cmddescinc;
    QPushButton *cmdforncliinc;
    QPushButton *cmdsubcentro;
    QPushButton *cmdincempresa;

    // Set after every entry saved; closing then rebuilds the ledger list of the dialog's kind.
    bool ContaInserida = false;

    // Caption, centre and counterpart labels and the insert button of the kind.
    void definirTipo(TipoConta tipo);
    // The company list (registry refresh).
    void empresa(const QString &adicionado = {});
    void preencherListasIniciais(bool comSubcentro = true) override;

    void cmdinserir_Click();

protected:
    void aoFechar(QCloseEvent *e) override;
};
