#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "output/camada.h"

namespace saida {
}
namespace administracao {
using namespace saida;
}
