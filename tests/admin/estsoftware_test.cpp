// The software information window: the version, the program's folder, and the path and size of
// the database in use.
#include "apoio.h"

#include <QLabel>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace teste;
using namespace administracao;

namespace {

class EstSoftware : public Administracao
{
protected:
    // Starts the program and opens the window through its menu item, so a test calls this once.
    // Later openings trigger the menu item alone and fetch the form again.
    frmestsoftware *abrir()
    {
        abrirPrograma();
        item("mnuestsoftware")->trigger();
        return forms::carregado<frmestsoftware>();
    }
};

TEST_F(EstSoftware, MostraOProgramaEOBancoEmUso)
{
    // A database of a known size on the network: 3 MiB and a half.
    const QString rede = pasta() + QStringLiteral("/rede.quillonbd");
    {
        // The inner block closes the file before the program comes to measure it.
        QFile f(rede);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3145728 + 524288 = 3670016 bytes, which divided by 1048576 is 3.5: the label must read
        // "3,50 MegaBytes", with a decimal comma.
        ASSERT_TRUE(f.resize(3 * 1024 * 1024 + 512 * 1024));
    }
    // Only the maintenance date is stored, so the backup label further down must still say that
    // none was made.
    cfg::gravar(QStringLiteral("Configurações"), QStringLiteral("ManutencaoBD"), QStringLiteral("01/02/2026"),
        QString::fromLatin1(cfg::AppTalvane));
    frmestsoftware *j = abrir();
    ASSERT_NE(j, nullptr);
    chaves::RedeLocal().gravar(rede); // read by the load only
    // The new path shows only after a fresh load, so the window is unloaded and opened again. The
    // old pointer must not be used after this, hence the new assignment to j.
    forms::descarregar(j);
    item("mnuestsoftware")->trigger();
    j = forms::carregado<frmestsoftware>();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Estatísticas do software"));
    EXPECT_EQ(j->XTab->tabText(0), QStringLiteral("Informações básicas"));
    EXPECT_EQ(j->XTab->tabText(1), QStringLiteral("Informações avançadas"));
    EXPECT_EQ(j->lblnomesoft->text(), QStringLiteral("Talvane"));
    EXPECT_EQ(j->lblversao->text(), QStringLiteral("1.0.0"));
    EXPECT_EQ(j->lbllocalinst->text(), QStringLiteral("/opt/quillon/bin"));
    EXPECT_EQ(j->txtbd->text(), rede);
    EXPECT_TRUE(j->txtbd->isReadOnly());
    EXPECT_EQ(j->lblbdtamanho->text(), QStringLiteral("3,50 MegaBytes"));
    EXPECT_EQ(j->lblultimamanu->text(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(j->lblultimobk->text(), QStringLiteral("Nunca foi realizado"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(EstSoftware, BancoLocalEArquivoQueNaoSeMede)
{
    frmestsoftware *j = abrir();
    EXPECT_EQ(j->txtbd->text(), caminhoBancoLocal());
    // Only the unit is compared, since the size of the local database is not fixed by the test.
    EXPECT_TRUE(j->lblbdtamanho->text().endsWith(QStringLiteral(" MegaBytes")));
    EXPECT_EQ(j->lblultimamanu->text(), QStringLiteral("Nunca foi realizado"));
    forms::descarregar(j);
    // No file is created at this path. The size label must then stay empty rather than show zero,
    // while the version is still filled in.
    chaves::RedeLocal().gravar(pasta() + QStringLiteral("/sumiu.quillonbd"));
    item("mnuestsoftware")->trigger();
    j = forms::carregado<frmestsoftware>();
    EXPECT_EQ(j->lblbdtamanho->text(), QString()) << "no size is made up";
    EXPECT_EQ(j->lblversao->text(), QStringLiteral("1.0.0"));
}

} // namespace
