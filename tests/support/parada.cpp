/*
 * Wraps SQLite's default VFS in one that reports opens, deletes, sleeps, reads and writes to a
 * predicate before passing them on. When the predicate says yes, the thread prints a line and
 * blocks until a line or the end of input arrives on stdin, so another process can act while the
 * operation is still pending. The stop is then disarmed until instalarParada is called again.
 * Install it before opening the databases to watch: a connection keeps the VFS it was opened with.
 */
#include "support/parada.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <sqlcipher/sqlite3.h>

namespace teste {

namespace {

struct Parada
{
    // Shared, so that a call made outside the lock runs the one function, whose state goes on.
    std::shared_ptr<std::function<bool(const EventoArquivo &)>> quando;
    // The VFS that does the real work; non-null also means that the wrapper is registered.
    sqlite3_vfs *sistema = nullptr;
    sqlite3_vfs vfs {};
    sqlite3_io_methods metodos {};
};
// Static because SQLite keeps pointers to the VFS and to the method table, which must outlive
// every connection using them.
Parada g_parada;
// `quando` is set by the test's thread and read by whichever thread touches a file (the readers'
// tasks among them). Run outside the lock: it may hold its thread, and the others go on.
std::mutex g_travaQuando;

struct Arquivo
{
    // Must stay the first member: SQLite handles the object as a sqlite3_file, and the casts rely
    // on both having the same address.
    sqlite3_file base;
    sqlite3_file *real;
    const char *nome;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<Arquivo *>(f)->real;
}

void talvezParar(const EventoArquivo &e)
{
    std::shared_ptr<std::function<bool(const EventoArquivo &)>> quando;
    {
        const std::lock_guard g(g_travaQuando);
        // The copy keeps the function alive should another thread replace or clear it during the
        // call.
        quando = g_parada.quando;
    }
    if (!quando || !(*quando)(e))
        return;
    {
        const std::lock_guard g(g_travaQuando);
        // Cleared before the wait, so that file operations of other threads, and this thread's
        // later ones, go through without stopping.
        g_parada.quando = nullptr;
    }
    std::printf("parado\n");
    // Output to a pipe is buffered; without the flush the waiting process would not see the line.
    std::fflush(stdout);
    char linha[16];
    // End of input also releases the thread, so a parent that has gone away does not leave it
    // blocked.
    if (!std::fgets(linha, sizeof linha, stdin))
        std::printf("entrada fechada\n");
}

void evento(EventoArquivo::Tipo tipo, const char *nome, int flags = 0, int bytes = 0)
{
    // SQLite opens temporary files with a null name, reported here as an empty one.
    talvezParar(EventoArquivo { tipo, QByteArray(nome ? nome : ""), flags, bytes });
}

} // namespace

void instalarParada(std::function<bool(const EventoArquivo &)> quando)
{
    Parada &p = g_parada;
    {
        const std::lock_guard g(g_travaQuando);
        p.quando = quando ? std::make_shared<std::function<bool(const EventoArquivo &)>>(std::move(quando)) : nullptr;
    }
    // A later call changes the predicate alone. Going on would find the wrapper as the default VFS
    // and make it forward to itself.
    if (p.sistema)
        return; // registered already
    p.sistema = sqlite3_vfs_find(nullptr);
    // The copy keeps the system's entries for whatever is not replaced below. The list link is
    // cleared because SQLite sets it on registration.
    p.vfs = *p.sistema;
    p.vfs.zName = "parada";
    p.vfs.pNext = nullptr;
    // SQLite allocates this many bytes per file, room for both objects in one block. With 24 bytes
    // for Arquivo and 120 for the system's file it is 144, and the real file starts at offset 24.
    p.vfs.szOsFile = int(sizeof(Arquivo)) + p.sistema->szOsFile;
    p.vfs.xOpen = [](sqlite3_vfs *, const char *nome, sqlite3_file *f, int flags, int *saida) {
        auto *a = reinterpret_cast<Arquivo *>(f);
        a->real = reinterpret_cast<sqlite3_file *>(a + 1);
        a->nome = nome; // the engine keeps the name while the file is open
        // Reported before the call, so a stop here finds the file not yet opened.
        evento(EventoArquivo::Abrir, nome, flags);
        const int rc = g_parada.sistema->xOpen(g_parada.sistema, nome, a->real, flags, saida);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. It therefore
        // follows the real file's: null there means nothing to close.
        a->base.pMethods = a->real->pMethods ? &g_parada.metodos : nullptr;
        return rc;
    };
    p.vfs.xDelete = [](sqlite3_vfs *, const char *nome, int sincronizar) {
        evento(EventoArquivo::Apagar, nome);
        return g_parada.sistema->xDelete(g_parada.sistema, nome, sincronizar);
    };
    p.vfs.xSleep = [](sqlite3_vfs *, int micros) {
        evento(EventoArquivo::Esperar, nullptr);
        return g_parada.sistema->xSleep(g_parada.sistema, micros);
    };
    sqlite3_io_methods &m = p.metodos;
    // Version 3 tells SQLite that the shared-memory and fetch methods exist. The forwards below
    // call the system's without a check, so its table must have them too.
    m.iVersion = 3;
    m.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
    m.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
        // The size is reported but not the offset; flags are 0, as they belong to opening.
        evento(EventoArquivo::Ler, reinterpret_cast<Arquivo *>(f)->nome, 0, n);
        return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
        evento(EventoArquivo::Gravar, reinterpret_cast<Arquivo *>(f)->nome, 0, n);
        return real(f)->pMethods->xWrite(real(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file *f, sqlite3_int64 t) { return real(f)->pMethods->xTruncate(real(f), t); };
    m.xSync = [](sqlite3_file *f, int fl) { return real(f)->pMethods->xSync(real(f), fl); };
    m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *t) { return real(f)->pMethods->xFileSize(real(f), t); };
    m.xLock = [](sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    m.xUnlock = [](sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file *f, int *r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
    m.xFileControl = [](sqlite3_file *f, int op, void *a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
    m.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    m.xShmMap = [](sqlite3_file *f, int i, int t, int b, void volatile **pp) {
        return real(f)->pMethods->xShmMap(real(f), i, t, b, pp);
    };
    m.xShmLock = [](sqlite3_file *f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); };
    m.xShmUnmap = [](sqlite3_file *f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
    m.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **pp) {
        return real(f)->pMethods->xFetch(real(f), o, n, pp);
    };
    m.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *pp) { return real(f)->pMethods->xUnfetch(real(f), o, pp); };
    // The 1 makes it the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&p.vfs, 1);
}

} // namespace teste
