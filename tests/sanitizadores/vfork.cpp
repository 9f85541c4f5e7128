// Linked into every test program; does something only under ThreadSanitizer.
//
// Qt starts a process with clone(CLONE_VM | CLONE_VFORK): the child runs on the parent's memory and
// thread-local state until it executes the program, and the sanitizer's hooks that it calls on the
// way (descriptors closed, signals reset) then change the parent thread's own record. Its record of
// the locks it takes came back wrong in about one run in ten, and races were reported on memory that
// every thread locks. A fork, which the sanitizer follows, starts the child instead.
#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int clone(int (*fn)(void *), void *pilha, int opcoes, void *arg, ...) noexcept
{
    va_list resto;
    va_start(resto, arg);
    pid_t *doPai = va_arg(resto, pid_t *);
    void *tls = va_arg(resto, void *);
    pid_t *doFilho = va_arg(resto, pid_t *);
    va_end(resto);

    constexpr int comoVfork = CLONE_VM | CLONE_VFORK;
    constexpr int sinal = 0xff;
    if ((opcoes & comoVfork) == comoVfork && (opcoes & ~(comoVfork | CLONE_PIDFD | sinal)) == 0
        && (opcoes & sinal) == SIGCHLD) {
        const pid_t filho = fork();
        if (filho == 0)
            _exit(fn(arg));
        if (filho > 0 && (opcoes & CLONE_PIDFD)) {
            // Where clone leaves the child's descriptor; close-on-exec, as clone makes it.
            const long pidfd = syscall(SYS_pidfd_open, filho, 0);
            if (pidfd < 0) {
                kill(filho, SIGKILL);
                return -1;
            }
            *doPai = pid_t(pidfd);
        }
        return filho;
    }
    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    static const Clone original = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    return original(fn, pilha, opcoes, arg, doPai, tls, doFilho);
}
#endif
