#pragma once
// The receipt of one payable or receivable: the window where the user reviews who pays whom, what
// for, how much and when, and the one-page layout it prints with the report identity at its foot.
#include "core/tipoconta.h"
#include "output/relatorio.h"
#include "platform/forms.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace plataforma {
class CaixaValor;
class CaixaData;
}

namespace saida {

// The main window's logo, as the receipt copies it.
QImage LogotipoPrincipal();

class rlt_recibocomum
{
public:
    rlt_recibocomum();

    void MargemEsquerda(double v) { Relatorio.MargemEsquerda = v; }
    void MargemSuperior(double v) { Relatorio.MargemSuperior = v; }
    void MargemInferior(double v) { Relatorio.MargemInferior = v; }
    // Prints the one receipt (preview or printer, as Relatorio says).
    void Config();

    RelatorioBandas Relatorio;
    SecaoBanda *Det = nullptr;
    CampoRelatorio *imgtopo = nullptr;
    CampoRelatorio *titulorecibo = nullptr;
    CampoRelatorio *valor = nullptr;
    CampoRelatorio *para = nullptr;
    CampoRelatorio *de = nullptr;
    CampoRelatorio *referente = nullptr;
    CampoRelatorio *data = nullptr;
    CampoRelatorio *linha1 = nullptr;
    CampoRelatorio *linha2 = nullptr;
    CampoRelatorio *linha3 = nullptr;
};

class frmrecibo : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmrecibo();

    QLineEdit *txtpagamento;
    QLineEdit *txtrecibo;
    QLineEdit *txtreferente;
    plataforma::CaixaValor *txtvalor;
    plataforma::CaixaData *txtdata;
    QPushButton *cmdimprimir;

    // The print button's work.
    void imprimir();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void proximo(QWidget *campo);
};

// "Seu nome e ou empresa": the side of the receipt the user fills in.
extern const QString SeuNome;

// Shows the receipt window captioned for the ledger kind and, given an entry, fills it from that
// entry as stored. A database failure is reported; an entry no longer there fills nothing.
void AbrirRecibo(nucleo::TipoConta tipo, std::optional<qint64> codigo);

} // namespace saida
