// Pictures of the ledger tools as a user sees them, written to the folder named by
// QUILLON_CAPTURAS (skipped without it): for looking at the layouts, not for checking them.
#include "livro.h"

#include "ledger/frmcontrolebaixas.h"
#include "ledger/frmlocalizar.h"
#include "ledger/frmpersonalizar.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace teste;

namespace {

// Builds a small ledger of each kind, opens its tool windows in turn and saves their pictures as
// PNG files. The selection made on the list is what the menu and the status change then work on,
// so the clicks must come first. Each file name carries the kind's suffix, which keeps the second
// pass from overwriting the first.
class Capturas : public Livro
{
protected:
    void SetUp() override
    {
        pastaSaida = qEnvironmentVariable("QUILLON_CAPTURAS");
        if (pastaSaida.isEmpty())
            GTEST_SKIP() << "QUILLON_CAPTURAS is not set";
        // GTEST_SKIP returns from this method, so the base set-up and the folder creation run just
        // when there is somewhere to write.
        Livro::SetUp();
        QDir().mkpath(pastaSaida);
    }
    void gravar(QWidget *w, const QString &nome)
    {
        // Pending layout and paint events are handled first, or the picture could show a window
        // not yet laid out.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(pastaSaida + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    }
    QString pastaSaida;
};

TEST_F(Capturas, FerramentasDoLivro)
{
    for (TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
        const char *sufixo = nomeTipo(tipo);
        for (int i = 1; i <= 6; ++i) {
            Conta c;
            c.documento = QStringLiteral("NF %1").arg(i);
            c.valor = 125.5 * i;
            c.estatus = i % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído");
            // Due dates step by four days, padded to two digits: i = 1 gives 2026/12/04 and i = 6
            // gives 2026/12/24.
            c.vencimento = QStringLiteral("2026/12/%1").arg(i * 4, 2, 10, QLatin1Char('0'));
            inserir(tipo, c);
        }
        frmcontas *j = abrirLivro(tipo);
        j->show();
        clicarLinha(j, 1);
        // Ctrl adds to the selection, so rows 1, 3 and 4 are chosen for the menu and the status
        // change.
        clicarLinha(j, 3, Qt::ControlModifier);
        clicarLinha(j, 4, Qt::ControlModifier);
        QMenu *m = menuSobre(j, 4);
        ASSERT_NE(m, nullptr);
        gravar(m, QStringLiteral("menu-%1").arg(QLatin1String(sufixo)));
        m->close();

        MudarStatusDosSelecionados(tipo);
        // The two forms are different classes; casting one to the shared base gives both branches
        // of the conditional a common type.
        frmControleBaixas *b = tipo == TipoConta::Pagar
            ? static_cast<frmControleBaixas *>(forms::carregado<frmControleBaixasDespesas>())
            : forms::carregado<frmControleBaixasReceitas>();
        gravar(b, QStringLiteral("baixas-%1").arg(QLatin1String(sufixo)));
        b->close();

        AbrirLocalizar(tipo);
        auto *f = forms::carregado<frmlocalizar>();
        frmlocalizar::Painel &p = f->painel(tipo);
        QTest::mouseClick(p.opcoes[2], Qt::LeftButton);
        QTest::keyClicks(p.texto, QStringLiteral("NF"));
        QTest::mouseClick(p.botao, Qt::LeftButton);
        gravar(f, QStringLiteral("localizar-%1").arg(QLatin1String(sufixo)));
        f->close();

        AbrirPersonalizar(tipo);
        frmpersonalizar *w = tipo == TipoConta::Pagar
            ? static_cast<frmpersonalizar *>(forms::carregado<frmpersonalizarpagar>())
            : forms::carregado<frmpersonalizarreceitas>();
        for (int i = 0; i < w->XTab->count(); ++i) {
            w->XTab->setCurrentIndex(i);
            gravar(w, QStringLiteral("personalizar-%1-%2").arg(QLatin1String(sufixo)).arg(i + 1));
        }
        w->close();
        gravar(j, QStringLiteral("livro-%1").arg(QLatin1String(sufixo)));
    }
}

} // namespace
