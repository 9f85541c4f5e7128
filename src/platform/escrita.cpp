#include "platform/escrita.h"

#include "platform/causas.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace plataforma {

namespace {

// Why a file cannot be written where it is: the place is checked in the order a save meets it
// (the name, its folder, the file, the room left). 0 when the place shows nothing wrong.
int erroDoLugar(const QString &arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    struct stat st
    {
    };
    const bool existe = ::stat(nome.constData(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode))
        return EISDIR;
    // A save writes a new file beside the old one and renames it: the folder must take both.
    const QByteArray pasta = QFile::encodeName(QFileInfo(arquivo).absolutePath());
    if (::access(pasta.constData(), W_OK | X_OK) != 0)
        return errno;
    if (existe && ::access(nome.constData(), W_OK) != 0)
        return errno;
    struct statvfs v
    {
    };
    if (::statvfs(pasta.constData(), &v) == 0 && v.f_bavail == 0)
        return ENOSPC;
    return 0;
}

} // namespace

Escrita Escrita::falha(const QString &arquivo, int erroSistema)
{
    Escrita e;
    e.m_feita = false;
    e.m_arquivo = arquivo;
    const int lugar = erroDoLugar(arquivo);
    e.m_erro = lugar != 0 ? lugar : erroSistema;
    return e;
}

QString Escrita::mensagem() const
{
    if (m_feita)
        return {};
    return QStringLiteral("Não foi possível gravar o arquivo '%1'. %2").arg(m_arquivo, causa::doSistema(m_erro));
}

bool RelatarEscrita(const Escrita &e)
{
    if (e)
        return true;
    dlg::erro(e.mensagem());
    return false;
}

} // namespace plataforma
