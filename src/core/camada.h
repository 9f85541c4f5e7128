#pragma once
// Code of this folder uses the folders below it by their plain names.
namespace plataforma {
}
namespace nucleo {
using namespace plataforma;
}
