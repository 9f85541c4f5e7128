#pragma once
// The baseline of a window's read: the fastest plain read of the same rows in the same order.
//
// A window's baseline is the fastest plain read through the C API of the rows it shows, in the
// order it shows them, on as many threads as the window reads with. Over several threads the table
// is cut into slices of rowids, each read NOT INDEXED on a connection of its own, as the windows'
// long reads are; where the window orders its rows (qdb::lerOrdenadoEmLinhas), as the window does
// it at its best: each slice's rows kept in memory and sorted by their key in the slice's thread,
// then the slices merged (lerOrdenadaEmFatias). The plan SQLite picks (an index walk where one
// applies) is the other way, tried after and stopped once past the first. A read of a few first
// rows (a LIMIT) is SQLite's own plan and the same NOT INDEXED, which keeps only the first rows as
// it sorts. An aggregate's baseline (agregados.h) is the plain GROUP BY on the plan SQLite picks
// with the covering index, or the same statement NOT INDEXED when that is faster.
#include "medida/leitura.h"

#include <functional>

namespace medida {

// The baseline of a window's read on `fios` threads, each way the best of `vezes`: the figures
// "base_varredura" (the NOT INDEXED scan over the threads; with an order, each slice sorted in its
// thread and the slices merged: lerOrdenadaEmFatias), "base_indice" (the plan SQLite picks),
// "base" (the faster), "linhas" (the rows) and "ordenada"; a way whose every try was stopped tells
// the bound instead (informar of a Forma). A read of a few first rows (a LIMIT) is read on one
// thread, SQLite's plan against the same NOT INDEXED. Seconds.
double base(int vezes, const Leitura &l, int fios, const char *prefixo = "");

// The baseline of the window's read (`base`'s figures, on `fios` threads) and the store's read of
// the same rows (`loja`), the best of `vezes`: the figure "loja" in seconds beside base's.
void lerComoALoja(int vezes, const Leitura &l, int fios, const std::function<void()> &loja);

} // namespace medida
