#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "accounts/camada.h"

namespace bancario {
}
namespace pessoas {
using namespace bancario;
}
