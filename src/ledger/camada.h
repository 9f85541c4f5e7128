#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "parties/camada.h"

namespace pessoas {
}
namespace livro {
using namespace pessoas;
}
