#pragma once
// Code of this folder uses the folders below it by their plain names.
#include "ledger/camada.h"

namespace livro {
}
namespace aplicacao {
using namespace livro;
}
