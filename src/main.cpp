/*
 * Hands the command line to executarPrograma and returns its exit code.
 */
#include "app/inicio.h"

int main(int argc, char *argv[])
{
    return aplicacao::executarPrograma(argc, argv);
}
