// The sentences a user reads for a failed file or database operation: what happened, what to do,
// and the code at the end for support.
#include "support/fixture.h"

#include "platform/causas.h"

#include <cerrno>
#include <sqlcipher/sqlite3.h>

using namespace plataforma;

namespace {

// The description is computed while the case list is built, before any test body runs, so the test
// itself only compares strings.
struct CasoCausa
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // ASCII letters, digits or underscores.
    const char *nome;
    QString descricao;
    const char16_t *esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoCausa; without it a failure would print the struct's raw bytes.
void PrintTo(const CasoCausa &c, std::ostream *os)
{
    *os << c.nome;
}

class Causa : public ::testing::TestWithParam<CasoCausa>
{
};

} // namespace

TEST_P(Causa, DizOQueHouveEOQueFazer)
{
    EXPECT_EQ(GetParam().descricao, QString::fromUtf16(GetParam().esperado));
}

// The second argument of doBanco is a system error, 0 for none. It picks the sentence for
// SQLITE_IOERR_WRITE and SQLITE_CANTOPEN, and both codes are then shown: 778 (10 + 3 * 256, the
// extended code) with 28. SQLITE_FULL already names its cause, so the ENOENT given with it changes
// neither sentence nor code. SQLite's own message is dropped for a busy database, stands alone
// without a code for a trigger, and follows the code for SQLITE_ERROR. The system numbers 28, 13
// and 2 are written out in the expected texts, so they must match the platform's errno values.
INSTANTIATE_TEST_SUITE_P(Casos, Causa,
    ::testing::Values(CasoCausa { "DiscoCheio", causa::doSistema(ENOSPC),
                          u"O disco está cheio. Libere espaço no disco e tente de novo. (código do sistema 28)" },
        CasoCausa { "SemPermissao", causa::doSistema(EACCES),
            u"Não há permissão para usar o arquivo ou a pasta. Verifique as permissões ou escolha outra pasta. "
            u"(código do sistema 13)" },
        CasoCausa { "PastaAusente", causa::doSistema(ENOENT),
            u"A pasta não existe (ou foi removida). Verifique o caminho ou escolha outra pasta. (código do sistema "
            u"2)" },
        CasoCausa { "SistemaSemCodigo", causa::doSistema(0),
            u"A operação não pôde ser concluída. Tente de novo; se o erro continuar, procure o suporte." },
        CasoCausa { "BancoTravado", causa::doBanco(SQLITE_BUSY, 0, QStringLiteral("database is locked")),
            u"O arquivo está em uso por outro programa. Aguarde um instante ou feche o outro programa e tente de "
            u"novo. (código SQLite 5)" },
        CasoCausa { "GatilhoComMensagem",
            causa::doBanco(SQLITE_CONSTRAINT_TRIGGER, 0, QStringLiteral("Conta encerrada: lançamento recusado")),
            u"Conta encerrada: lançamento recusado" },
        CasoCausa { "BancoDanificado", causa::doBanco(SQLITE_CORRUPT),
            u"O arquivo está danificado. Restaure uma cópia de segurança. (código SQLite 11)" },
        CasoCausa { "BancoCheio", causa::doBanco(SQLITE_FULL, ENOENT),
            u"O disco está cheio. Libere espaço no disco e tente de novo. (código SQLite 13)" },
        CasoCausa { "GravacaoSemEspaco", causa::doBanco(SQLITE_IOERR_WRITE, ENOSPC),
            u"O disco está cheio. Libere espaço no disco e tente de novo. (código SQLite 778, do sistema 28)" },
        CasoCausa { "AberturaSemPasta", causa::doBanco(SQLITE_CANTOPEN, ENOENT),
            u"A pasta não existe (ou foi removida). Verifique o caminho ou escolha outra pasta. (código SQLite 14, "
            u"do sistema 2)" },
        CasoCausa { "AberturaSemCausa", causa::doBanco(SQLITE_CANTOPEN),
            u"O arquivo não pôde ser aberto. Verifique se a pasta existe e se há permissão para usá-la. (código "
            u"SQLite 14)" },
        CasoCausa { "SomenteLeitura", causa::doBanco(SQLITE_READONLY),
            u"O arquivo ou o disco só permite leitura. Verifique as permissões ou escolha outra pasta. (código "
            u"SQLite 8)" },
        CasoCausa { "FalhaDoPrograma", causa::doBanco(SQLITE_ERROR, 0, QStringLiteral("no such table: nada")),
            u"A operação não pôde ser concluída. Tente de novo; se o erro continuar, procure o suporte. (código "
            u"SQLite 1: no such table: nada)" }),
    [](const auto &info) { return std::string(info.param.nome); });
