#pragma once
// Fresh memory costs one page fault per page on its first write, and a fault is dear on a
// virtual machine (tens of microseconds). Big arrays about to be written are made ready in one
// call per block instead.
#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace plataforma {

namespace detalhe {
// This thread's big reservations still to go before one fails (0: none fails); see falharReserva.
extern thread_local int reservasAteFalhar;
// The same for the asks for room to spare; see falharFolga.
extern thread_local int folgasAteFalhar;
} // namespace detalhe

// For tests: the n-th big reservation (reservarGrande) made from now on by this thread throws
// std::bad_alloc, as a full memory makes it throw; 0 lets every one through again.
void falharReserva(int n);
// The reservations still to go before the one set to fail (0: none set, or it failed already).
inline int reservasAteFalhar()
{
    return detalhe::reservasAteFalhar;
}

// Qt, and the libraries under it (fontconfig, say), take small allocations for granted: one that
// fails midway ends the program. Before a step that has them take much (a window made, rows shown
// in a view), this much room is asked for and given back at once: throws std::bad_alloc, here,
// when it cannot be had.
void exigirFolga(size_t bytes);
// For tests: the n-th exigirFolga made from now on by this thread throws, as a full memory makes
// it throw; 0 lets every one through again.
void falharFolga(int n);
// The asks still to go before the one set to fail (0: none set, or it failed already).
inline int folgasAteFalhar()
{
    return detalhe::folgasAteFalhar;
}

// Makes the whole pages of [inicio, inicio + bytes) ready for writing; their contents stay as they
// are. A system without the call leaves the pages to fault as before.
void prepararEscrita(const void *inicio, size_t bytes);

// Asks for large pages over the whole large pages inside [inicio, inicio + bytes): a fault then
// makes 2 MB ready at once instead of 4 KB. For big arrays only (a few MB at least): a page is
// taken whole as soon as one byte of it is written.
void paginasGrandes(const void *inicio, size_t bytes);

// v.reserve(n), the room on large pages where it is big enough.
template <class Conteiner> void reservarGrande(Conteiner &v, size_t n)
{
    if (n > v.capacity()) {
        if (detalhe::reservasAteFalhar > 0 && --detalhe::reservasAteFalhar == 0) [[unlikely]]
            throw std::bad_alloc();
        v.reserve(n);
        paginasGrandes(v.data(), v.capacity() * sizeof(typename Conteiner::value_type));
    }
}

// v.resize(n), with the room it grows into made ready first.
template <class T> void redimensionarPreparado(std::vector<T> &v, size_t n)
{
    if (n > v.size()) {
        if (n > v.capacity())
            v.reserve(n);
        prepararEscrita(v.data() + v.size(), (n - v.size()) * sizeof(T));
    }
    v.resize(n);
}

// redimensionarPreparado for a vector that grows again and again: past its room it gets room for
// half as many more, so that it is not copied at every step.
template <class T> void crescerPreparado(std::vector<T> &v, size_t n)
{
    if (n > v.capacity())
        reservarGrande(v, std::max(n, v.capacity() + v.capacity() / 2));
    redimensionarPreparado(v, n);
}

// Has another thread make the pages of [inicio, inicio + bytes) ready for writing while this one
// goes on, in the order asked. Their contents never change: writes here meanwhile are safe, and a
// range freed meanwhile is at most made resident again.
void prepararAdiante(const void *inicio, size_t bytes);

// The reserved room of `v` from value `de` up to `ate` (no further than its capacity), made ready
// in another thread.
template <class Conteiner> void prepararSalaAdiante(const Conteiner &v, size_t de, size_t ate)
{
    ate = std::min(ate, size_t(v.capacity()));
    if (ate > de)
        prepararAdiante(v.data() + de, (ate - de) * sizeof(typename Conteiner::value_type));
}

} // namespace plataforma
