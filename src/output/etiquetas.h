#pragma once
// Mailing labels on ready-made Pimaco Letter sheets: the five sheet presets, the label sheet
// layout (one label per record, optionally leaving the first labels of a used sheet blank) and
// the set-up window where the user picks the sheet, adjusts its sizes and the starting label.
#include "output/relatorio.h"
#include "platform/forms.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace saida {

// One contact as a label prints it.
struct RegistroEtiqueta
{
    QString nome, endereco, bairro, cidade, estado, cep;
};
using FonteEtiquetas = std::function<std::vector<RegistroEtiqueta>()>;

// A sheet preset, in millimetres.
struct Etiqueta
{
    double altura = 0;
    double largura = 0; // the step from one label to the next across the row
    double margemEsquerda = 0;
    double margemSuperior = 0;
    double margemInferior = 0;
    double porLinha = 0;
    QString papel = QStringLiteral("Carta");
};
// The preset last loaded; each preset routine overwrites it whole.
extern Etiqueta EtiquetaAtual;
// The model texts, in the order the set-up window lists them.
const QStringList &ModelosEtiqueta();
// Loads the preset of that exact model text into EtiquetaAtual; false (the record as it was) for
// any other text.
bool CarregarModeloEtiqueta(const QString &modelo);
void Pimaco6080();
void Pimaco6081();
void Pimaco6082();
void Pimaco6083();
void Pimaco6084();

class rlt_Etiquetas
{
public:
    rlt_Etiquetas();

    void Colunas(int porLinha);
    void LinhaInicio(int linha) { m_linhaInicio = linha; }
    void ColunaInicio(int coluna) { m_colunaInicio = coluna; }
    void Largura(double mm);
    void Altura(double mm);
    void MargemEsquerda(double mm) { Relatorio.MargemEsquerda = mm; }
    void MargemSuperior(double mm) { Relatorio.MargemSuperior = mm; }
    void MargemInferior(double mm) { Relatorio.MargemInferior = mm; }
    // Prints one label per record after the blank ones.
    void Config(const std::vector<RegistroEtiqueta> &registros);

    // Labels left blank before the first record (set by Config).
    int EtiquetasEmBranco() const { return m_brancas; }

    RelatorioBandas Relatorio;
    SecaoBanda *Det = nullptr;

private:
    int m_linhaInicio = 1;
    int m_colunaInicio = 1;
    int m_brancas = 0;
    const std::vector<RegistroEtiqueta> *m_registros = nullptr;
    size_t m_atual = 0;
};

// The rows of a sheet that fit between its margins on Letter paper.
int LinhasPorFolha(const Etiqueta &e);

class frmConfEtiqueta : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmConfEtiqueta();

    // Loads the preset of that model text and writes it into the boxes.
    void carregarEtiquetas(const QString &modelo);
    // Where the labels' records come from (the opening window hands over its contacts).
    void carregarRegistros(FonteEtiquetas fonte) { m_fonte = std::move(fonte); }

    QComboBox *cmbModelo;
    QLineEdit *txtAltura;
    QLineEdit *txtLargura;
    QLineEdit *txtMSup;
    QLineEdit *txtMInf;
    QLineEdit *txtMEsq;
    QLineEdit *txtColunas;
    QLineEdit *txtLinIni;
    QLineEdit *txtColIni;
    QCheckBox *chkVisualizar;
    QPushButton *cmdImprimir;

    void imprimir();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void reparar(QLineEdit *caixa);
    FonteEtiquetas m_fonte;
};

// Shows the set-up window with the records it will print.
void AbrirConfEtiqueta(FonteEtiquetas fonte);

} // namespace saida
