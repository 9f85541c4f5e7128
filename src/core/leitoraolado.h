#pragma once
// Long reads of the shared connection on a second connection of the same file, in a thread of
// their own, while the caller works on the rows already read.
#include "platform/db.h"
#include "platform/leituraparalela.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <mutex>
#include <utility>

namespace nucleo {

// The second connection of the file in use, held for one read: a connection for reading alone,
// opened in the background when the shared connection opens and closed with it, never in between
// (closing a handle of the file would drop the locks the process holds on it). Had only for the
// shared connection with no transaction open on it (its writes are not seen from another
// connection until they are committed), once it is open, and by one read at a time.
class LeitorAoLado
{
public:
    explicit LeitorAoLado(const plataforma::qdb::Banco &banco);
    LeitorAoLado(const LeitorAoLado &) = delete;
    LeitorAoLado &operator=(const LeitorAoLado &) = delete;
    // Null when it cannot be had: the read runs on the connection itself.
    plataforma::qdb::Banco *conexao() const { return m_conexao.get(); }

private:
    std::shared_ptr<void> m_leitor; // kept while held, even if the shared connection closes meanwhile
    std::shared_ptr<plataforma::qdb::Banco> m_conexao;
    std::unique_lock<std::mutex> m_trava;
};

// Whether the second connection of the shared one is open (it opens in the background).
bool LeitorAoLadoAberto();

// Hands each row of the query to `cada` on the calling thread, in the query's order: a row read as
// qdb::Consulta reads its current one (nulo, textoUtf8, inteiro, dinheiro). On the shared
// connection the rows are read by its second connection in a thread of their own, while the caller
// works on the rows before them. Throws qdb::Erro.
template <class Cada>
void PercorrerLinhas(plataforma::qdb::Banco &banco, const QString &sql, const QVariantList &parametros, Cada &&cada)
{
    const LeitorAoLado leitor(banco);
    if (plataforma::qdb::Banco *l = leitor.conexao()) {
        // Big blocks: each hand-over may wait for the other thread's turn on a busy machine.
        plataforma::qdb::lerEmParalelo(
            *l, sql, parametros,
            [&](const plataforma::qdb::LinhasCopiadas &b) {
                for (int i = 0; i < b.linhas(); ++i)
                    cada(plataforma::qdb::LinhaCopiada(b, i));
            },
            8192);
        return;
    }
    plataforma::qdb::Consulta c = banco.consulta(sql, parametros);
    while (c.proxima())
        cada(std::as_const(c));
}

} // namespace nucleo
