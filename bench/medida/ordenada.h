#pragma once
// The floor of an ordered read: the window's own method at its best.
#include "medida/leitura.h"

namespace medida {

// The read in its order as the window reads it at its best (qdb::lerOrdenadoEmLinhas): a NOT
// INDEXED scan on the connections' threads, each over a slice of rowids, each slice's rows kept in
// fresh memory with their keys and sorted in the slice's thread, then the slices merged here by a
// tree of losers, each row read in its turn. Seconds, the connections opened before; the memory
// given back after the clock stops.
double lerOrdenadaEmFatias(const Leitura &l, const Conexoes &c, qint64 &linhas);

} // namespace medida
