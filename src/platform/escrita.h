#pragma once
// What a write of a settings or INI file came to: it reached the disk, or the file and the reason
// it did not, told in the shared cause sentences.
#include <QString>

namespace plataforma {

class Escrita
{
public:
    // A write that reached the disk.
    Escrita() = default;
    // A write of `arquivo` that failed. The cause is read from the place itself (a folder where the
    // file should be, a folder missing or closed to writing, a read-only or full disk); when the
    // place shows none, from the errno the failed call left (0 when it left none).
    static Escrita falha(const QString &arquivo, int erroSistema);

    bool feita() const { return m_feita; }
    explicit operator bool() const { return m_feita; }
    const QString &arquivo() const { return m_arquivo; }
    int erroSistema() const { return m_erro; }
    // "Não foi possível gravar o arquivo '…'. " and the cause sentence; empty when done.
    QString mensagem() const;

    // Several writes of one action: the first failure is the one kept.
    Escrita &operator+=(const Escrita &outra)
    {
        if (m_feita && !outra.m_feita)
            *this = outra;
        return *this;
    }

private:
    bool m_feita = true;
    QString m_arquivo;
    int m_erro = 0;
};

// Shows a failed write ("Ocorreu o seguinte erro: " + its message, critical, title "Erro"); a write
// that was done shows nothing. True when it was done.
bool RelatarEscrita(const Escrita &e);

} // namespace plataforma
