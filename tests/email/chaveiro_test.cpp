// The keyring's own answer where a password look-up found nothing: a locked keyring answers a
// look-up as if nothing were kept, so the Secret Service is asked (without unlocking anything)
// whether an item is there under the program's key. A stand-in service on a private bus answers.
#include "email/cofre.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace correio;

namespace {

// The stand-in: SearchItems answers the item as unlocked or locked, for the attributes the
// password is stored under ("user" = the key, "server" = the service); nothing for any other.
const char *const Servico = R"PY(
import sys, dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(sys.argv[1])
estado = sys.argv[2]

class Servico(dbus.service.Object):
    @dbus.service.method("org.freedesktop.Secret.Service", in_signature="a{ss}", out_signature="aoao")
    def SearchItems(self, atributos):
        vazio = dbus.Array([], signature="o")
        item = dbus.Array([dbus.ObjectPath("/org/freedesktop/secrets/collection/login/1")], signature="o")
        if dict(atributos) != {"user": "email-senha", "server": "Quillon"} or estado == "nenhum":
            return (vazio, vazio)
        return (vazio, item) if estado == "bloqueado" else (item, vazio)

nome = dbus.service.BusName("org.freedesktop.secrets", bus)
Servico(bus, "/org/freedesktop/secrets")
print("pronto", flush=True)
GLib.MainLoop().run()
)PY";

const QString Python = QStringLiteral("/usr/bin/python3");

struct CasoServico
{
    const char *estado; // what the stand-in holds; empty: no service on the bus
    ItemNoServico esperado;
};

class ServicoDeSenhas : public ::testing::TestWithParam<CasoServico>
{
protected:
    void SetUp() override
    {
        QProcess p;
        p.start(Python, { QStringLiteral("-c"), QStringLiteral("import dbus, gi") });
        if (!p.waitForFinished(10000) || p.exitCode() != 0
            || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon or python3's dbus missing";
        ASSERT_TRUE(m_dir.isValid());
        m_barramento.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        ASSERT_TRUE(m_barramento.waitForReadyRead(10000));
        m_endereco = QString::fromUtf8(m_barramento.readLine().trimmed());
        ASSERT_FALSE(m_endereco.isEmpty());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("teste"));
        for (QProcess *p : { &m_servico, &m_barramento })
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
            }
    }
    bool iniciarServico(const char *estado)
    {
        QFile f(m_dir.filePath(QStringLiteral("servico.py")));
        if (!f.open(QIODevice::WriteOnly) || f.write(Servico) < 0)
            return false;
        f.close();
        m_servico.start(Python, { f.fileName(), m_endereco, QString::fromLatin1(estado) });
        return m_servico.waitForReadyRead(20000) && m_servico.readLine().trimmed() == "pronto";
    }

    QTemporaryDir m_dir;
    QProcess m_barramento;
    QProcess m_servico;
    QString m_endereco;
};

TEST_P(ServicoDeSenhas, BloqueioVistoSemDesbloquear)
{
    if (*GetParam().estado)
        ASSERT_TRUE(iniciarServico(GetParam().estado)) << m_servico.readAllStandardError().constData();
    const QDBusConnection c = QDBusConnection::connectToBus(m_endereco, QStringLiteral("teste"));
    ASSERT_TRUE(c.isConnected());
    EXPECT_EQ(procurarNoServico(c, QString::fromLatin1(ChaveSenhaSmtp)), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ServicoDeSenhas,
    ::testing::Values(CasoServico { "bloqueado", ItemNoServico::Bloqueado },
        CasoServico { "desbloqueado", ItemNoServico::Desbloqueado }, CasoServico { "nenhum", ItemNoServico::Nenhum },
        CasoServico { "", ItemNoServico::SemServico }),
    [](const auto &info) { return *info.param.estado ? std::string(info.param.estado) : std::string("SemServico"); });

} // namespace
