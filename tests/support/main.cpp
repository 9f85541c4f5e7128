// The test programs' main: a QApplication on the offscreen platform in pt_BR.
#include "app/subsistemas.h"
#include "platform/campos.h"
#include "platform/formats.h"
#include "support/chaves.h"
#include "support/programa.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace plataforma;
using namespace aplicacao;

int main(int argc, char **argv)
{
    // A copy started to run the program's own start (support/programa.h).
    if (teste::rodaOPrograma())
        return teste::rodarPrograma(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QLocale::setDefault(fmt::ptBR());
    // Pick lists are read by their labels from the start, as in the program.
    plataforma::LerListasPeloRotulo();
    RegistrarSubsistemas();
    // QUILLON_TESTE_CUSTO_PRODUCAO=1 runs the tests at SQLCipher's own key cost.
    if (qEnvironmentVariableIntValue("QUILLON_TESTE_CUSTO_PRODUCAO") == 0)
        teste::baratearChaves();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
