#pragma once
// The comparison windows of payables and receivables: two years on one tab, two months on the
// other, each with a summary of both periods, their differences, and the files and page of each
// tab. One class for both kinds; each kind keeps its own window.
#include "comparisons/comparacao.h"
#include "core/tipoconta.h"
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plataforma {
class ComboEscolha;
}

namespace comparacoes {

class frmcomparacao : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    nucleo::TipoConta tipo() const { return m_tipo; }

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QRadioButton *optdata = nullptr;
    QRadioButton *optvenc = nullptr;
    QTabWidget *XTab1 = nullptr;

    plataforma::ComboEscolha *cboano1 = nullptr;
    plataforma::ComboEscolha *cboano2 = nullptr;
    QPushButton *cmdok = nullptr;
    QLabel *lblano1 = nullptr;
    QLabel *lblano2 = nullptr;
    QLabel *lblresultado = nullptr;
    QPlainTextEdit *txtano1 = nullptr;
    QPlainTextEdit *txtano2 = nullptr;
    QPlainTextEdit *txtresultado = nullptr;
    // The HTML forms of the three texts, for the HTML file.
    QString txtano1o, txtano2o, txtresultadoo;
    QPushButton *cmdhtmlano = nullptr;
    QPushButton *cmdtxtano = nullptr;
    QPushButton *cmdimprimirano = nullptr;
    QPushButton *cmdsairano = nullptr;

    plataforma::ComboEscolha *cbomes1 = nullptr;
    plataforma::ComboEscolha *cboanomes1 = nullptr;
    plataforma::ComboEscolha *cbomes2 = nullptr;
    plataforma::ComboEscolha *cboanomes2 = nullptr;
    QPushButton *cmdmes = nullptr;
    QLabel *lblmes1 = nullptr;
    QLabel *lblmes2 = nullptr;
    QLabel *lblresultado2 = nullptr;
    QPlainTextEdit *txtmes1 = nullptr;
    QPlainTextEdit *txtmes2 = nullptr;
    QPlainTextEdit *txtresultado2 = nullptr;
    QString txtmes1o, txtmes2o, txtresultado2o;
    QPushButton *cmdhtmlmes = nullptr;
    QPushButton *cmdtxtmes = nullptr;
    QPushButton *cmdimprimirmes = nullptr;
    QPushButton *cmdsairmes = nullptr;

    // The two buttons "COMPARAR".
    void cmdok_Click();
    void cmdmes_Click();
    // Presets both tabs to today's year and month.
    void predefinir();

protected:
    explicit frmcomparacao(nucleo::TipoConta tipo);

private:
    void montar();
    BaseComparacao base() const;
    // The files and the page of a tab.
    void exportar(Escala escala, bool html);
    void imprimir(Escala escala);

    nucleo::TipoConta m_tipo;
    bool m_comparando = false; // a comparison is running: a second click waits for it
};

class frmcomparadesp : public frmcomparacao
{
    Q_OBJECT
public:
    frmcomparadesp();
};

class frmcompararec : public frmcomparacao
{
    Q_OBJECT
public:
    frmcompararec();
};

// The launchers: the kind's window shown, preset to today.
void CompararDespesas();
void CompararReceitas();

} // namespace comparacoes
