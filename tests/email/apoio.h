#pragma once
// The e-mail tests' fixture: a transport and a keyring of their own in place of the network and
// the system's keyring, and the written messages read back.
#include "support/fixture.h"

#include "email/cofre.h"
#include "email/smtp.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QTest>
#include <exception>
#include <memory>
#include <vector>

namespace teste {

// Records what would go to the server and answers as told.
class TransporteFalso : public correio::Transporte
{
public:
    correio::ResultadoEnvio enviar(const correio::Envio &envio) override
    {
        // A server that takes its time: the send waits until the test opens the gate.
        if (portao)
            portao->acquire();
        if (falha)
            std::rethrow_exception(falha);
        QMutexLocker l(&m_trava);
        envios.push_back(envio);
        return resposta;
    }
    std::vector<correio::Envio> envios;
    correio::ResultadoEnvio resposta { true, {} };
    QSemaphore *portao = nullptr;
    std::exception_ptr falha; // thrown by the send, as work that breaks down would

private:
    QMutex m_trava;
};

// A keyring in memory; `disponivel` false answers as a desktop without one, `bloqueado` as a
// keyring the user did not unlock.
class CofreFalso : public correio::Cofre
{
public:
    correio::LeituraSenha ler(const QString &chave) override
    {
        using correio::EstadoSenha;
        if (!disponivel)
            return { EstadoSenha::Indisponivel, {}, QStringLiteral("nenhum serviço de chaveiro") };
        if (bloqueado)
            return { EstadoSenha::Bloqueado, {}, QStringLiteral("o chaveiro não foi desbloqueado") };
        if (!senhas.contains(chave))
            return { EstadoSenha::Nenhuma, {}, {} };
        return { EstadoSenha::Lida, senhas.value(chave), {} };
    }
    QString gravar(const QString &chave, const QString &senha) override
    {
        if (!disponivel)
            return QStringLiteral("nenhum serviço de chaveiro");
        if (bloqueado)
            return QStringLiteral("o chaveiro não foi desbloqueado");
        if (senha.isEmpty())
            senhas.remove(chave);
        else
            senhas[chave] = senha;
        return {};
    }
    bool disponivel = true;
    bool bloqueado = false;
    QMap<QString, QString> senhas;
};

// A written message taken apart: its headers, the HTML letter and the attachments.
struct MimeLido
{
    QMap<QByteArray, QByteArray> cabecalhos; // names in lower case
    QString html;
    struct Parte
    {
        QByteArray tipo;
        QByteArray disposicao;
        QByteArray dados;
    };
    std::vector<Parte> anexos;
};
MimeLido lerMime(const QByteArray &mime);

// A check box or an option clicked on its box, as a user does (the middle of a wide one may lie
// past its caption, where a click does nothing).
inline void marcar(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

class Email : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        transporte = std::make_shared<TransporteFalso>();
        cofre = std::make_shared<CofreFalso>();
        correio::instalarTransporte(transporte);
        correio::instalarCofre(cofre);
    }
    void TearDown() override
    {
        correio::aguardarEnvios();
        QCoreApplication::processEvents();
        Ambiente::TearDown();
        correio::instalarTransporte(nullptr);
        correio::instalarCofre(nullptr);
    }
    // The worker ends its sends and their outcome reaches the windows.
    static void concluirEnvios()
    {
        correio::aguardarEnvios();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<TransporteFalso> transporte;
    std::shared_ptr<CofreFalso> cofre;
};

} // namespace teste
