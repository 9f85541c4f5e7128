#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "core/camada.h"

namespace nucleo {
}
namespace saida {
using namespace nucleo;
}
