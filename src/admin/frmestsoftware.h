#pragma once
// "Estatísticas do software": the program's version and folder, and the path and size of the
// database in use. It only shows; its load fills it.
#include "admin/camada.h"
#include "platform/forms.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace administracao {

class frmestsoftware : public Janela<QDialog>
{
    Q_OBJECT
public:
    frmestsoftware();

    // Version numbers of this build.
    static constexpr int VersaoMaior = 1;
    static constexpr int VersaoMenor = 0;
    static constexpr int VersaoRevisao = 0;

    QTabWidget *XTab;
    QLabel *lblnomesoft;
    QLabel *lblversao;
    QLabel *lbldesenvolvedor;
    QLabel *lbllocalinst;
    QLineEdit *txtbd;
    QLabel *lblbdtamanho;
    QLabel *lblultimamanu;
    QLabel *lblultimobk;

private:
    void carregar();
};

// The main menu's "Estatísticas do software".
void AbrirEstatisticasSoftware();

} // namespace administracao
