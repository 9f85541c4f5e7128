#pragma once
// The progress window of long scans, and (included with it) what shows it while a load runs.
#include "core/calculoaparte.h"
#include "core/cargaemblocos.h"
#include "core/carregando.h"
#include "core/janelaempreparo.h"
#include "platform/forms.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

namespace nucleo {

class frmcarregando : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    explicit frmcarregando(QWidget *parent = nullptr);

    QLabel *lbltitulo;
    QLabel *lbltexto;
    // Also the bar of the export object made by the output layer's NovoExportadorComBarra (this
    // window's barra2), whose exports step it in percent.
    QProgressBar *progressobarra;
    QLabel *Image1;

    static const QString TituloPadrao;
    static const QString TextoPadrao;
};

} // namespace nucleo
