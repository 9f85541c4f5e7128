/*
 * Turns an errno or a SQLite result code into a Portuguese sentence that says what happened and
 * what to do. Both entry points first sort the code into a Tipo and then take that kind's sentence
 * from frase, so codes that share a remedy read alike. For open and I/O errors doBanco also runs
 * the errno through tipoSistema, and a kind found there replaces the engine's. No state is kept
 * between calls: the answer depends on the arguments alone.
 */
#include "platform/causas.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>

namespace plataforma {

namespace causa {

namespace {

// A new kind needs its own case in frase; without one it gets the generic sentence at the end of
// that function.
enum class Tipo {
    DiscoCheio,
    SemPermissao,
    SomenteLeitura,
    EmUso,
    Danificado,
    PastaAusente,
    NaoAbre,
    NaoEhPasta,
    EhPasta,
    NomeLongo,
    GrandeDemais,
    ErroDeDisco,
    Rede,
    Memoria,
    ArquivosDemais,
    Interrompido,
    Outro,
};

QString frase(Tipo t)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a kind without a sentence.
    switch (t) {
    case Tipo::DiscoCheio:
        return QStringLiteral("O disco está cheio. Libere espaço no disco e tente de novo.");
    case Tipo::SemPermissao:
        return QStringLiteral("Não há permissão para usar o arquivo ou a pasta. Verifique as permissões ou "
                              "escolha outra pasta.");
    case Tipo::SomenteLeitura:
        return QStringLiteral("O arquivo ou o disco só permite leitura. Verifique as permissões ou escolha "
                              "outra pasta.");
    case Tipo::EmUso:
        return QStringLiteral("O arquivo está em uso por outro programa. Aguarde um instante ou feche o outro "
                              "programa e tente de novo.");
    case Tipo::Danificado:
        return QStringLiteral("O arquivo está danificado. Restaure uma cópia de segurança.");
    case Tipo::PastaAusente:
        return QStringLiteral("A pasta não existe (ou foi removida). Verifique o caminho ou escolha outra pasta.");
    case Tipo::NaoAbre:
        return QStringLiteral("O arquivo não pôde ser aberto. Verifique se a pasta existe e se há permissão para "
                              "usá-la.");
    case Tipo::NaoEhPasta:
        return QStringLiteral("Uma parte do caminho é um arquivo, não uma pasta. Verifique o caminho ou escolha "
                              "outra pasta.");
    case Tipo::EhPasta:
        return QStringLiteral("O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome.");
    case Tipo::NomeLongo:
        return QStringLiteral("O nome do arquivo ou da pasta é longo demais. Escolha um nome mais curto.");
    case Tipo::GrandeDemais:
        return QStringLiteral("O arquivo ficou grande demais para este disco. Escolha outro disco ou pasta.");
    case Tipo::ErroDeDisco:
        return QStringLiteral("Houve um erro de leitura ou gravação no disco. Verifique o disco (ou o pen drive) "
                              "e tente de novo.");
    case Tipo::Rede:
        return QStringLiteral("A pasta da rede não responde. Verifique a conexão com a rede e tente de novo.");
    case Tipo::Memoria:
        return QStringLiteral("Falta memória. Feche outros programas e tente de novo.");
    case Tipo::ArquivosDemais:
        return QStringLiteral("Há arquivos abertos demais. Feche outros programas e tente de novo.");
    case Tipo::Interrompido:
        return QStringLiteral("A operação foi interrompida. Tente de novo.");
    case Tipo::Outro:
        break;
    }
    return QStringLiteral("A operação não pôde ser concluída. Tente de novo; se o erro continuar, procure o "
                          "suporte.");
}

Tipo tipoSistema(int erro)
{
    switch (erro) {
    case ENOSPC:
    // An exhausted quota counts as a full disk, since freeing space is the remedy for both.
    case EDQUOT:
        return Tipo::DiscoCheio;
    case EACCES:
    case EPERM:
        return Tipo::SemPermissao;
    case EROFS:
        return Tipo::SomenteLeitura;
    case EBUSY:
    case ETXTBSY:
    // A lock attempt that does not wait can fail with EAGAIN when another process holds the lock.
    case EAGAIN:
        return Tipo::EmUso;
    case ENOENT:
        return Tipo::PastaAusente;
    case ENOTDIR:
        return Tipo::NaoEhPasta;
    case EISDIR:
        return Tipo::EhPasta;
    case ENAMETOOLONG:
        return Tipo::NomeLongo;
    case EFBIG:
        return Tipo::GrandeDemais;
    case EIO:
        return Tipo::ErroDeDisco;
    case ENOTCONN:
    // ESTALE is a handle to a network file that the server no longer recognises.
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ENOLINK:
        return Tipo::Rede;
    case ENOMEM:
        return Tipo::Memoria;
    case EMFILE:
    case ENFILE:
        return Tipo::ArquivosDemais;
    case EINTR:
        return Tipo::Interrompido;
    default:
        return Tipo::Outro;
    }
}

Tipo tipoBanco(int codigo)
{
    // An extended code keeps its primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff gives 10, SQLITE_IOERR.
    switch (codigo & 0xff) {
    case SQLITE_FULL:
        return Tipo::DiscoCheio;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Tipo::SemPermissao;
    case SQLITE_READONLY:
        return Tipo::SomenteLeitura;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Tipo::EmUso;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Tipo::Danificado;
    case SQLITE_CANTOPEN:
        return Tipo::NaoAbre;
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS:
        return Tipo::GrandeDemais;
    case SQLITE_IOERR:
        // The whole code is compared here because the mask has dropped the part that tells
        // SQLITE_IOERR_NOMEM (3082) from other I/O errors, whose primary code is also 10.
        return codigo == SQLITE_IOERR_NOMEM ? Tipo::Memoria : Tipo::ErroDeDisco;
    case SQLITE_NOMEM:
        return Tipo::Memoria;
    case SQLITE_INTERRUPT:
        return Tipo::Interrompido;
    default:
        return Tipo::Outro;
    }
}

} // namespace

QString doSistema(int erro)
{
    // Zero means that no code is known, so the sentence goes out without a number.
    if (erro == 0)
        return frase(Tipo::Outro);
    return frase(tipoSistema(erro)) + QStringLiteral(" (código do sistema %1)").arg(erro);
}

QString doBanco(int codigo, int erroSistema, const QString &textoMotor)
{
    // A trigger's RAISE carries the words its author wrote for the person at the keyboard.
    if (codigo == SQLITE_CONSTRAINT_TRIGGER && !textoMotor.isEmpty())
        return textoMotor;
    // This kind stands unless a recognised errno replaces it below.
    Tipo t = tipoBanco(codigo);
    // Behind an open or an I/O error the system's own code says more (a full disk, a missing
    // folder, no permission); the engine keeps that code from its last such error only.
    const int primario = codigo & 0xff;
    // With code 14 (SQLITE_CANTOPEN) and ENOENT (2), NaoAbre gives way to PastaAusente and the
    // text ends in "(código SQLite 14, do sistema 2)". With code 13 (SQLITE_FULL) the errno is
    // ignored and not shown.
    if (erroSistema != 0 && (primario == SQLITE_IOERR || primario == SQLITE_CANTOPEN)) {
        // An errno that tipoSistema does not know would only bring the generic sentence, so the
        // engine's kind is kept; both numbers are still shown.
        if (const Tipo s = tipoSistema(erroSistema); s != Tipo::Outro)
            t = s;
        return frase(t) + QStringLiteral(" (código SQLite %1, do sistema %2)").arg(codigo).arg(erroSistema);
    }
    // The engine's text is filled in last, so a "%1" inside it is not taken for a placeholder.
    if (t == Tipo::Outro && !textoMotor.isEmpty())
        return frase(t) + QStringLiteral(" (código SQLite %1: %2)").arg(codigo).arg(textoMotor);
    return frase(t) + QStringLiteral(" (código SQLite %1)").arg(codigo);
}

} // namespace causa

} // namespace plataforma
