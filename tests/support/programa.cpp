/*
 * Lets the test executable act as the application. iniciarPrograma marks the child with an
 * environment variable and points its home and settings folders at `casa`; in the child,
 * rodaOPrograma sees the mark and rodarPrograma sets up the box answers and the failure switches
 * before it hands over to executarPrograma.
 */
#include "support/programa.h"

#include "app/inicio.h"
#include "platform/aparte.h"
#include "platform/dialogs.h"
#include "platform/memoria.h"

#include <QCoreApplication>
#include <cstdio>

namespace teste {

namespace {

const char *const Variavel = "QUILLON_TESTE_PROGRAMA";

// Every box printed and answered Ok: the child has no one to click it.
class RespondedorImpresso : public plataforma::dlg::Respondedor
{
public:
    plataforma::dlg::Resposta mensagem(const plataforma::dlg::Caixa &caixa) override
    {
        std::printf("caixa: %s\n", caixa.texto.toUtf8().constData());
        // Standard output is a pipe here and so fully buffered; without the flush the parent would
        // not see the box while the child still runs.
        std::fflush(stdout);
        return plataforma::dlg::Resposta::Ok;
    }
    std::optional<QString> entrada(const QString &, const QString &, const QString &) override { return {}; }
    QString arquivo(const plataforma::dlg::PedidoArquivo &) override { return {}; }
};

} // namespace

bool rodaOPrograma()
{
    return qEnvironmentVariableIsSet(Variavel);
}

int rodarPrograma(int argc, char **argv)
{
    RespondedorImpresso respondedor;
    plataforma::dlg::instalar(&respondedor);
    // An unset or non-numeric variable reads as 0, which leaves the switch off.
    if (const int n = qEnvironmentVariableIntValue("QUILLON_TESTE_FOLGA"); n > 0)
        plataforma::falharFolga(n);
    if (qEnvironmentVariableIntValue("QUILLON_TESTE_SEM_FIOS") == 1)
        plataforma::detalhe::falharNovosFios([] { throw plataforma::FioRecusado(); });
    const int codigo = aplicacao::executarPrograma(argc, argv);
    // The answerer is a local object, so it is taken out before it is destroyed.
    plataforma::dlg::instalar(nullptr);
    return codigo;
}

std::unique_ptr<QProcess> iniciarPrograma(const QString &casa, const Variaveis &variaveis)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QString::fromLatin1(Variavel), QStringLiteral("1"));
    amb.insert(QStringLiteral("HOME"), casa);
    amb.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    amb.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/data"));
    amb.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/cache"));
    amb.insert(QStringLiteral("TMPDIR"), casa);
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so a test can replace even the folders set above.
    for (const auto &[nome, valor] : variaveis)
        amb.insert(nome, valor);
    p->setProcessEnvironment(amb);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

} // namespace teste
