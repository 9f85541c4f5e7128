#include "platform/memoria.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it and nothing changes
#endif
#endif

namespace plataforma {

void prepararEscrita(const void *inicio, size_t bytes)
{
#ifdef Q_OS_LINUX
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    // Whole pages inside the range only: the pages at its ends may be shared with other data.
    const uintptr_t a = (uintptr_t(inicio) + pagina - 1) & ~(pagina - 1);
    const uintptr_t b = (uintptr_t(inicio) + bytes) & ~(pagina - 1);
    if (b > a)
        madvise(reinterpret_cast<void *>(a), b - a, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(inicio);
    Q_UNUSED(bytes);
#endif
}

} // namespace plataforma
