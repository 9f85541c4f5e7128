#pragma once
// Fresh memory costs one page fault per page on its first write, and a fault is dear on a
// virtual machine (tens of microseconds). Big arrays about to be written are made ready in one
// call per block instead.
#include <cstddef>
#include <vector>

namespace plataforma {

// Makes the whole pages of [inicio, inicio + bytes) ready for writing; their contents stay as they
// are. A system without the call leaves the pages to fault as before.
void prepararEscrita(const void *inicio, size_t bytes);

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

// Writes the reserved room of `v` up to n elements (no further than its capacity) and leaves it as
// it was: what it holds stays, and the room is in place for what is written later.
template <class Conteiner> void escreverSala(Conteiner &v, size_t n)
{
    const size_t tamanho = v.size();
    if (n > tamanho && n <= v.capacity()) {
        v.resize(n);
        v.resize(tamanho);
    }
}

} // namespace plataforma
