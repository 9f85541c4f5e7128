// The on-screen report over a read that lasts (the pages read in other threads held until the user
// closed a window): a window is on screen before the read ends, the program takes the user's input
// meanwhile, and closing the window shown calls the read off, leaving no statement open on the
// file.
#include "apoio.h"

#include "support/parada.h"
#include "support/sinal.h"

#include "core/frmcarregando.h"
#include "platform/db.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <thread>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// No statement of the read is left open: the file takes an exclusive lock at once.
void arquivoLivre()
{
    qdb::definirEspera(0);
    EXPECT_NO_THROW(BancoAberto().executar(QStringLiteral("BEGIN EXCLUSIVE")));
    EXPECT_NO_THROW(BancoAberto().executar(QStringLiteral("ROLLBACK")));
    qdb::definirEspera(qdb::EsperaPadrao);
}

class LeituraLonga : public Relatorios
{
protected:
    void TearDown() override
    {
        soltar();
        instalarParada({});
        Relatorios::TearDown();
    }
    // 80,000 payables of the dates `data` gives (SQL of i); then every page of the file read in
    // another thread than this one waits until soltar(): the report's read lasts until then.
    void lenta(const QString &data)
    {
        instalarParada({});
        FecharConexao();
        AbrirConexao();
        BancoAberto().executar(QStringLiteral("DELETE FROM pagar"));
        Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, documento, valor, estatus"), 80'000,
            data + QStringLiteral(", 'NF ' || i, i, 'Pendente'"));
        FecharConexao();
        AbrirConexao();
        // The readers' key made and their connections open before the hold: else a slice may find no
        // reader yet and be read here, unheld, and the whole read end before any window shows.
        BancoAberto().devolverLeitor(BancoAberto().leitorParalelo(true));
        m_solto = std::make_shared<Sinal>();
        instalarParada([aqui = std::this_thread::get_id(), solto = m_solto](const EventoArquivo &e) {
            if (e.tipo == EventoArquivo::Ler && std::this_thread::get_id() != aqui)
                solto->esperar();
            return false;
        });
    }
    void soltar()
    {
        if (m_solto)
            m_solto->dar();
    }
    // Whether a held read waited until the deadline.
    bool retidaAteOPrazo() const { return m_solto && m_solto->venceu(); }

private:
    std::shared_ptr<Sinal> m_solto;
};

TEST_F(LeituraLonga, JanelaNaTelaAtendeEFecharInterrompe)
{
    struct Caso
    {
        const char *nome;
        const char *data;
        std::function<QWidget *()> janela; // the window the user closes, once it is on screen
        std::function<void(QWidget *)> fechar;
    };
    const Caso casos[] = {
        // Thousands of entries a day: no row comes before they are all sorted, so the loading window
        // is what shows.
        { "Escape na janela de carregamento", "printf('2026/%02d/%02d', 1 + i % 12, 1 + i % 28)",
            [] { return forms::carregado<frmcarregando>(); }, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); } },
        // A day each: the first rows come at once through the date index, with the report's window.
        { "janela do relatório fechada", "strftime('%Y/%m/%d', '1900-01-01', '+' || i || ' days')",
            []() -> QWidget * {
                frmrelatorio *v = forms::carregado<frmrelatorio>();
                return v && v->lstpagar->numeroLinhas() > 0 ? v : nullptr;
            },
            [](QWidget *w) { w->close(); } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        lenta(QString::fromLatin1(caso.data));
        PainelRelatorio *p = abrir(PainelTipo::Pagar);
        ASSERT_NE(p, nullptr);
        // Another window of the program, used while the report is read.
        QPushButton outra(QStringLiteral("Outra"));
        int cliques = 0;
        QObject::connect(&outra, &QPushButton::clicked, [&] { ++cliques; });
        outra.show();
        bool lendo = true, fechada = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget *w = lendo && !fechada ? caso.janela() : nullptr;
            if (!w || !w->isVisible()) {
                // Time goes by on the program's clock while the read waits.
                sistema::avancarMonotonico(100);
                return;
            }
            QTest::mouseClick(&outra, Qt::LeftButton);
            fechada = true;
            caso.fechar(w);
            soltar();
        });
        vigia.start(10);
        clicar(p->cmdnatela);
        lendo = false;
        vigia.stop();
        soltar();
        EXPECT_FALSE(retidaAteOPrazo()) << "no window came on screen while the read waited";
        EXPECT_TRUE(fechada) << "no window came on screen before the read ended";
        EXPECT_EQ(cliques, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
        EXPECT_EQ(vista(), nullptr) << "the report stays, half read";
        arquivoLivre();
        forms::descarregarTodos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
