/*
 * Runs the program's printing, settings, clock and dialog calls under the test fixture, with
 * nobody at the screen. Printed pages go to a PDF whose text is read back, and settings are
 * written, then read by application, section and key. Dialogs take answers queued in respondedor,
 * which also records the message boxes.
 */
#include "support/fixture.h"
#include "support/pdf.h"

#include "platform/settings.h"

#include <QPainter>
#include <QPrinter>

class Sistema : public teste::Ambiente
{
};

TEST_F(Sistema, ImpressoraDeTesteEscrevePdfLegivel)
{
    {
        auto p = sistema::novaImpressora();
        QPainter g;
        ASSERT_TRUE(g.begin(p.get()));
        g.drawText(QPointF(200, 200), QStringLiteral("Relatório de despesas"));
        // The painting ends, and the printer goes with this block, before the PDF is read; an
        // unfinished file could lack the text.
        g.end();
    }
    EXPECT_TRUE(teste::textoPdf(sistema::saidaPdf()).contains(QStringLiteral("Relatório de despesas")));
}

TEST_F(Sistema, ConfiguracoesPorSecaoEAplicacao)
{
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("Ordem"), QStringLiteral("ASC")), QStringLiteral("ASC"));
    // Section names that differ only in case and accents stay apart: k reads back as 1 from this
    // one and 2 from the next.
    cfg::gravar(QStringLiteral("Configurações\\exibicao"), QStringLiteral("k"), QStringLiteral("1"));
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("k"), QStringLiteral("2"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("lista"), QStringLiteral("a,b"));
    cfg::gravar(QStringLiteral("Info"), QStringLiteral("k"), QStringLiteral("3"), QString::fromLatin1(cfg::AppTalvane));
    EXPECT_EQ(cfg::ler(QStringLiteral("Configurações\\exibicao"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(cfg::ler(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("k")), QStringLiteral("2"));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("lista")), QStringLiteral("a,b"));
    // The 3 was stored under another application, so the default one yields an empty string.
    EXPECT_EQ(cfg::ler(QStringLiteral("Info"), QStringLiteral("k")), QString());
    EXPECT_EQ(cfg::ler(QStringLiteral("Info"), QStringLiteral("k"), {}, QString::fromLatin1(cfg::AppTalvane)),
        QStringLiteral("3"));
}

TEST_F(Sistema, RelogioFixoEDialogosRoteirizados)
{
    EXPECT_EQ(sistema::hoje(), QDate(2026, 12, 14));
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    EXPECT_EQ(dlg::MsgBox(QStringLiteral("Sair?"), dlg::Icone::Pergunta, dlg::Botoes::SimNao), dlg::Resposta::Nao);
    respondedor.entradas.push_back(std::nullopt);
    EXPECT_EQ(dlg::InputBox(QStringLiteral("Nome?")), QString());
    dlg::erro(QStringLiteral("disco cheio"));
    // The input box is not counted here: index 0 is the question, 1 the error.
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Quillon"));
    EXPECT_EQ(respondedor.caixas[1].texto, QStringLiteral("Ocorreu o seguinte erro: disco cheio"));
    EXPECT_EQ(respondedor.caixas[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(dlg::filtroQt(QStringLiteral("Arquivo de banco de dados(*.quillonbd)|*.quillonbd")),
        QStringLiteral("Arquivo de banco de dados(*.quillonbd)"));
    // Each label and pattern pair becomes one entry, and the semicolon between patterns a space.
    EXPECT_EQ(dlg::filtroQt(QStringLiteral("Texto|*.txt|HTML|*.html;*.htm")),
        QStringLiteral("Texto (*.txt);;HTML (*.html *.htm)"));
}
