#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "centres/camada.h"

namespace centros {
}
namespace bancario {
using namespace centros;
}
