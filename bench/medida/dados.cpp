/*
 * Opens the database of a folder as the process's shared connection and fills it with generated
 * books when no finished set is there. Dados::gerar picks the folder, opens it, runs the generator
 * and the caller's extra step, then closes the connection again, so a caller that wants to read
 * the set has to open the returned folder itself.
 */
#include "medida/dados.h"

#include "core/conexao.h"
#include "platform/sistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace medida {

void abrirBanco(const QString &pasta)
{
    plataforma::sistema::definirPastaDados(pasta + QStringLiteral("/dados"));
    plataforma::sistema::definirPastaConfiguracoes(pasta + QStringLiteral("/config"));
    nucleo::CriarBancoLocalSeAusente();
    nucleo::AbrirConexao();
    if (!nucleo::ConexaoBanco) {
        std::fprintf(stderr, "o banco de dados não abriu\n");
        std::exit(1);
    }
}

void abrirBancoNovo(const QTemporaryDir &dir)
{
    abrirBanco(dir.path());
}

Dados::Dados(const QString &guardar)
    : m_guardar(guardar)
{
}

QString Dados::gerar(const gerador::Tamanho &tam, const QString &variante, const std::function<void()> &depois)
{
    const QString raiz = m_guardar.isEmpty() ? m_temporaria.path() : m_guardar;
    const QString pasta = raiz + u'/' + conjunto(tam) + (variante.isEmpty() ? QString() : u'-' + variante);
    QDir().mkpath(pasta);
    abrirBanco(pasta);
    QElapsedTimer relogio;
    relogio.start();
    // A kept data set is marked by a file "pronta" once it is whole.
    const QString pronta = pasta + QStringLiteral("/pronta");
    // A temporary folder is filled on each call, a kept one only while its marker is absent. Where
    // the marker exists, `depois` is skipped along with the generator.
    if (m_guardar.isEmpty() || !QFile::exists(pronta)) {
        gerador::gerar(
            nucleo::ConexaoBanco->caminho(), nucleo::ConexaoBanco->chave(), tam, plataforma::sistema::hoje());
        if (depois)
            depois();
        // Written last, so a run that dies in the generator or in `depois` leaves no marker
        // behind.
        QFile(pronta).open(QIODevice::WriteOnly);
    }
    nucleo::FecharConexao();
    m_segundos = relogio.nsecsElapsed() / 1e9;
    return pasta;
}

QString Dados::conjunto(const gerador::Tamanho &t)
{
    // Movements and concentration are compared with 0 but people with the default, so a default
    // Tamanho gives "100000-mov10000".
    const gerador::Tamanho padrao;
    QString n = QString::number(t.contas);
    if (!t.receber)
        n += QStringLiteral("-so-pagar");
    if (t.movimentos > 0)
        n += QStringLiteral("-mov%1").arg(t.movimentos);
    if (t.pessoas != padrao.pessoas)
        n += QStringLiteral("-pessoas%1").arg(t.pessoas);
    if (t.concentracao > 0)
        n += QStringLiteral("-concentrado%1").arg(t.concentracao);
    return n;
}

} // namespace medida
