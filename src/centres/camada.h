#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "entry/camada.h"

namespace lancamento {
}
namespace centros {
using namespace lancamento;
}
