#pragma once
// Data files keyed cheaply. SQLCipher derives each connection's key from the passphrase with
// 256,000 rounds of PBKDF2, about half a second per open on a busy machine and most of the suite's
// time. The test programs lower SQLCipher's process-wide default at start (main.cpp), so every file
// a test makes or opens, and the copies of this test program it starts, use the low cost. The
// program never changes the default: its own files keep SQLCipher's (checked in
// tests/platform/db_test.cpp under CustoDeProducao).
namespace teste {

// SQLCipher's default rounds for every connection keyed from now on: low. Called once by main,
// unless QUILLON_TESTE_CUSTO_PRODUCAO=1 asks for the suite at the production cost.
void baratearChaves();

// Whether connections keyed now take the low cost: after baratearChaves and outside CustoDeProducao.
bool chavesBaratas();

// While it lives, connections are keyed with SQLCipher's own default rounds: for a test that checks
// the program's own files, or hands a file to a process other than this test program.
class CustoDeProducao
{
public:
    CustoDeProducao();
    ~CustoDeProducao();
    CustoDeProducao(const CustoDeProducao &) = delete;
    CustoDeProducao &operator=(const CustoDeProducao &) = delete;
};

} // namespace teste
