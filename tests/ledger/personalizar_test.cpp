// The list personalisation windows: stored filters, sort column and direction, font and row
// colours; what the load recognises and writes back; what an open ledger window takes on close.
#include "livro.h"

#include "support/acessivel.h"

#include "core/funcoes.h"
#include "ledger/frmpersonalizar.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

using P = frmpersonalizar;

class Personalizar : public Livro, public ::testing::WithParamInterface<TipoConta>
{
protected:
    TipoConta tipo() const { return GetParam(); }
    bool pagar() const { return tipo() == TipoConta::Pagar; }
    const TextosContas &tx() const { return textosContas(tipo()); }
    QString ini() const { return ArquivoINI(tracos(tipo()).arquivoIni); }
    QString aparencia(const char *chave) const
    {
        return LerINI(QStringLiteral("APARENCIA"), QString::fromLatin1(chave), QStringLiteral("<nada>"), ini());
    }
    void gravarAparencia(const char *chave, const char *valor) const
    {
        GravarINI(QStringLiteral("APARENCIA"), QString::fromLatin1(chave), QString::fromUtf8(valor), ini());
    }
    QString config(const QString &chave) const { return cfg::ler(cfg::Configuracoes, chave, QStringLiteral("<nada>")); }

    frmpersonalizar *abrir()
    {
        AbrirPersonalizar(tipo());
        if (pagar())
            return forms::carregado<frmpersonalizarpagar>();
        return forms::carregado<frmpersonalizarreceitas>();
    }
    void fechar(frmpersonalizar *p)
    {
        QTest::mouseClick(p->cmdsair, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The option selected in a colour group; -1 when none is.
    static int corSelecionada(const frmpersonalizar *p, P::GrupoCor g)
    {
        for (int i = 0; i < P::NumeroCores; ++i)
            if (QRadioButton *o = p->opcoesCor[size_t(g)][size_t(i)]; o && o->isChecked())
                return i;
        return -1;
    }
    static int ordemSelecionada(const frmpersonalizar *p)
    {
        for (int i = 0; i < P::NumeroOpcoesOrdem; ++i)
            if (p->opcoesOrdem[size_t(i)]->isChecked())
                return i;
        return -1;
    }
    // Picks an item of a box as the user does: the box focused, arrow keys down to it, focus left.
    static void escolher(QWidget *janela, ComboEscolha *caixa, const QString &texto)
    {
        QApplication::setActiveWindow(janela);
        caixa->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int alvo = caixa->findText(texto);
        ASSERT_GE(alvo, 0) << texto.toStdString();
        for (int guarda = caixa->count(); guarda > 0 && caixa->currentIndex() != alvo; --guarda)
            QTest::keyClick(caixa, caixa->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(caixa->texto(), texto);
    }
    // A click on the option's mark, at its left.
    static void clicar(QRadioButton *o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }
    static void sairDoCampo(frmpersonalizar *p) { p->cmdsair->setFocus(Qt::TabFocusReason); }
};

TEST_P(Personalizar, PrimeiraAberturaSemNadaGuardado)
{
    Dados()
        .formaPagamento(QStringLiteral("Pix"))
        .contraparte(tipo(), QStringLiteral("Bruno"))
        .centro(tipo(), QStringLiteral("Vendas"));
    frmpersonalizar *p = abrir();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(
        p->objectName(), pagar() ? QStringLiteral("frmpersonalizarpagar") : QStringLiteral("frmpersonalizarreceitas"));
    EXPECT_EQ(p->windowTitle(),
        pagar() ? QStringLiteral("Personalizar controle de despesa")
                : QStringLiteral("Personalizar controle de receitas"));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(p->XTab->tabText(0), QStringLiteral("Configurações de organização"));
    EXPECT_EQ(p->XTab->tabText(1), QStringLiteral("Configurações Visuais"));

    EXPECT_EQ(p->cbofiltro->texto(), QStringLiteral("Todos os dados"));
    EXPECT_EQ(p->cbotipo->texto(), QStringLiteral("Pendentes e Concluídos"));
    EXPECT_EQ(p->cboContraparte->texto(), tx().todosContraparte);
    EXPECT_EQ(p->cbocentro->texto(), tx().todosCentro);
    EXPECT_EQ(p->cbopagamento->texto(), QStringLiteral("Todas as formas de pagamento"));
    EXPECT_EQ(p->cboContraparte->itemText(1), QStringLiteral("Bruno"));
    EXPECT_EQ(p->cbocentro->itemText(1), QStringLiteral("Vendas"));
    EXPECT_EQ(p->cbopagamento->itemText(1), QStringLiteral("Pix"));
    EXPECT_EQ(ordemSelecionada(p), P::OptData);
    EXPECT_TRUE(p->optasc->isChecked());
    for (const QString &chave : { tx().chaveFiltro, tx().chaveMostrar, tx().chaveContraparte, tx().chaveCentro,
             tx().chavePagamento, tx().chaveOrdem, tx().chaveOrganizar })
        EXPECT_FALSE(cfg::existe(cfg::Configuracoes, chave)) << chave.toStdString() << ": nothing is written";

    EXPECT_EQ(p->cboftamanho->texto(), QStringLiteral("9"));
    EXPECT_EQ(p->cboffonte->texto(), QStringLiteral("Arial"));
    EXPECT_EQ(corSelecionada(p, P::Fundo1), -1) << "the pending group compares with regard to case";
    EXPECT_EQ(corSelecionada(p, P::Fundo2), 9);
    EXPECT_EQ(corSelecionada(p, P::Fundo3), 9);
    EXPECT_EQ(corSelecionada(p, P::CorFonte), 9);
    EXPECT_EQ(aparencia("fundo1"), QStringLiteral("<nada>"));
    EXPECT_EQ(aparencia("fundo2"), QStringLiteral("vbblack"));
    EXPECT_EQ(aparencia("fundo3"), QStringLiteral("vbblack"));
    EXPECT_EQ(aparencia("fontecor"), QStringLiteral("0"));
    EXPECT_EQ(p->opcoesCor[P::Fundo1][0], nullptr) << "the row groups have no option 0";
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Each option writes the palette's value of its group, and selects itself again on reopening.
TEST_P(Personalizar, PaletaGravaOValorDoGrupo)
{
    struct Caso
    {
        P::GrupoCor grupo;
        int opcao;
        const char *chave;
        const char *pagar;
        const char *receber;
    };
    const Caso casos[] = {
        { P::Fundo1, 6, "fundo1", "&HC0FFC0", "&H0000C000&" },
        { P::Fundo2, 6, "fundo2", "&H0000C000&", "&H0000C000&" },
        { P::Fundo3, 6, "fundo3", "&HC0FFC0", "&H0000C000&" },
        { P::CorFonte, 6, "fontecor", "&HC0FFC0", "&HC0FFC0" },
        { P::Fundo1, 9, "fundo1", "vbblack", "vbblack" },
        { P::CorFonte, 9, "fontecor", "0", "0" },
        { P::Fundo2, 12, "fundo2", "vbred", "vbred" },
        { P::CorFonte, 12, "fontecor", "&HFF&", "&HFF&" },
        { P::CorFonte, 0, "fontecor", "&HFFFFFF", "&HFFFFFF" },
        { P::Fundo3, 13, "fundo3", "&HC00000", "&HC00000" },
        { P::Fundo1, 10, "fundo1", "&H80FF&", "&H80FF&" },
        { P::Fundo2, 1, "fundo2", "&HC0FFFF", "&HC0FFFF" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + std::to_string(c.opcao));
        frmpersonalizar *p = abrir();
        p->XTab->setCurrentIndex(1);
        clicar(p->opcoesCor[size_t(c.grupo)][size_t(c.opcao)]);
        EXPECT_EQ(aparencia(c.chave), QString::fromLatin1(pagar() ? c.pagar : c.receber));
        fechar(p);
        p = abrir();
        EXPECT_EQ(corSelecionada(p, c.grupo), c.opcao);
        fechar(p);
    }
}

// What the load makes of stored values: the option it selects and the value it writes back.
TEST_P(Personalizar, ValoresGuardadosReconhecidos)
{
    struct Caso
    {
        const char *chave;
        P::GrupoCor grupo;
        const char *guardado;
        int opcao;
        const char *depois; // nullptr: as stored
    };
    const Caso casos[] = {
        { "fundo1", P::Fundo1, "vbBlack", -1, nullptr },
        { "fundo1", P::Fundo1, "&H0&", 9, "vbblack" },
        { "fundo1", P::Fundo1, "VBRED", -1, nullptr },
        { "fundo2", P::Fundo2, "VBRED", 12, "vbred" },
        { "fundo3", P::Fundo3, "0", 9, "vbblack" },
        { "fundo3", P::Fundo3, "&HFFFFFF", -1, nullptr },
        { "fundo2", P::Fundo2, "azul", -1, nullptr },
        { "fontecor", P::CorFonte, "&HFFFFC0", 8, nullptr },
        { "fontecor", P::CorFonte, "&hffffc0", -1, nullptr },
        { "fontecor", P::CorFonte, "xyz", -1, nullptr },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.guardado);
        QFile::remove(ini());
        gravarAparencia(c.chave, c.guardado);
        frmpersonalizar *p = abrir();
        EXPECT_EQ(corSelecionada(p, c.grupo), c.opcao);
        EXPECT_EQ(aparencia(c.chave), QString::fromUtf8(c.depois ? c.depois : c.guardado));
        fechar(p);
    }
    // A row group stored as the green of the font group takes its own green.
    QFile::remove(ini());
    gravarAparencia("fundo2", "&HC0FFC0");
    fechar(abrir());
    EXPECT_EQ(aparencia("fundo2"), QStringLiteral("&H0000C000&"));
}

TEST_P(Personalizar, OrdemEscolhidaVoltaAoReabrir)
{
    frmpersonalizar *p = abrir();
    clicar(p->optdesc);
    clicar(p->opcoesOrdem[P::OptValor]);
    EXPECT_EQ(config(tx().chaveOrdem), QStringLiteral("DESC"));
    EXPECT_EQ(config(tx().chaveOrganizar), QStringLiteral("Valor"));
    clicar(p->opcoesOrdem[P::OptContraparte]);
    EXPECT_EQ(config(tx().chaveOrganizar), pagar() ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    fechar(p);
    p = abrir();
    EXPECT_TRUE(p->optdesc->isChecked());
    EXPECT_EQ(ordemSelecionada(p), P::OptContraparte);
    clicar(p->optasc);
    clicar(p->opcoesOrdem[P::OptPagamento]);
    EXPECT_EQ(config(tx().chaveOrdem), QStringLiteral("ASC"));
    EXPECT_EQ(config(tx().chaveOrganizar), QStringLiteral("Forma de pagamento"));
    fechar(p);

    // Stored by hand: recognised values are rewritten as the options write them.
    struct Caso
    {
        const char *organizar;
        const char *ordem;
        int opcao;
        bool desc;
        const char *organizarDepois;
        const char *ordemDepois;
    };
    const Caso casos[] = {
        { "valor", "desc", P::OptValor, true, "Valor", "DESC" },
        { "DATA DE VENCIMENTO", "asc", P::OptVencimento, false, "Data de vencimento", "asc" },
        { "xyz", "qualquer", P::OptData, true, "xyz", "DESC" },
        { "Data de cadastro", "ASC", P::OptData, false, "Data de cadastro", "ASC" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.organizar);
        cfg::gravar(cfg::Configuracoes, tx().chaveOrganizar, QString::fromUtf8(c.organizar));
        cfg::gravar(cfg::Configuracoes, tx().chaveOrdem, QString::fromUtf8(c.ordem));
        p = abrir();
        EXPECT_EQ(ordemSelecionada(p), c.opcao);
        EXPECT_EQ(p->optdesc->isChecked(), c.desc);
        EXPECT_EQ(config(tx().chaveOrganizar), QString::fromUtf8(c.organizarDepois));
        EXPECT_EQ(config(tx().chaveOrdem), QString::fromUtf8(c.ordemDepois));
        fechar(p);
    }
}

// A filter picked is stored at once with the other four; the list of an open ledger window is
// rebuilt for a period or a centre (payables) or for any filter (receivables).
TEST_P(Personalizar, FiltroEscolhidoGuardado)
{
    Dados().centro(tipo(), QStringLiteral("Vendas"));
    inserir(tipo(), Conta {});
    frmcontas *j = abrirLivro(tipo());
    // A counterpart no longer registered is shown all the same, and written back as it was.
    cfg::gravar(cfg::Configuracoes, tx().chaveContraparte, QStringLiteral("Fornecedor Antigo"));
    frmpersonalizar *p = abrir();
    EXPECT_EQ(p->cboContraparte->texto(), QStringLiteral("Fornecedor Antigo"));
    // A row written behind the list's back shows only if the list is rebuilt.
    inserir(tipo(), Conta {});
    escolher(p, p->cbotipo, QStringLiteral("Pendentes"));
    EXPECT_EQ(config(tx().chaveMostrar), QStringLiteral("Pendentes"));
    EXPECT_EQ(config(tx().chaveFiltro), QStringLiteral("Todos os dados"));
    EXPECT_EQ(config(tx().chaveContraparte), QStringLiteral("Fornecedor Antigo"));
    EXPECT_EQ(config(tx().chaveCentro), tx().todosCentro);
    EXPECT_EQ(config(tx().chavePagamento), QStringLiteral("Todas as formas de pagamento"));
    EXPECT_EQ(j->lista->numeroLinhas(), pagar() ? 1 : 2);
    escolher(p, p->cbocentro, QStringLiteral("Vendas"));
    EXPECT_EQ(config(tx().chaveCentro), QStringLiteral("Vendas"));
    EXPECT_EQ(j->lista->numeroLinhas(), 2) << "rebuilt with the filters the ledger window shows";
    EXPECT_EQ(j->cbocentro->texto(), tx().todosCentro);

    // Typing picks nothing.
    QTest::keyClicks(p->cbofiltro->lineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(p->cbofiltro->texto(), QStringLiteral("Todos os dados"));
}

// Closing the window hands everything to an open ledger window: filters, font, colours, sort.
TEST_P(Personalizar, FecharAplicaNaJanelaAberta)
{
    Conta vencida;
    vencida.vencimento = QStringLiteral("2026/12/01");
    vencida.valor = 5.0;
    vencida.data = QStringLiteral("2026/12/14");
    Conta aVencer;
    aVencer.vencimento = QStringLiteral("2026/12/30");
    aVencer.valor = 50.0;
    aVencer.data = QStringLiteral("2026/12/14");
    Conta antiga;
    antiga.data = QStringLiteral("2025/01/01");
    antiga.valor = 500.0;
    const qint64 v = inserir(tipo(), vencida);
    const qint64 a = inserir(tipo(), aVencer);
    inserir(tipo(), antiga);
    frmcontas *j = abrirLivro(tipo());
    // A header clicked before: the sort chosen now takes its place.
    Q_EMIT j->lista->cabecalhoClicado(2);
    ASSERT_EQ(j->lista->numeroLinhas(), 3);

    frmpersonalizar *p = abrir();
    escolher(p, p->cbofiltro, QStringLiteral("Apenas do dia"));
    clicar(p->optdesc);
    clicar(p->opcoesOrdem[P::OptValor]);
    p->XTab->setCurrentIndex(1);
    clicar(p->opcoesCor[P::Fundo2][12]); // red for overdue rows
    clicar(p->opcoesCor[P::Fundo1][13]); // dark blue for the others
    escolher(p, p->cboftamanho, QStringLiteral("14"));
    sairDoCampo(p);
    EXPECT_EQ(aparencia("fontetamanho"), QStringLiteral("14"));
    EXPECT_EQ(j->lista->font().pointSize(), 9) << "nothing applied before the window closes";
    fechar(p);

    EXPECT_EQ(j->cbofiltro->texto(), QStringLiteral("Apenas do dia"));
    EXPECT_EQ(codigos(j), (std::set<qint64> { v, a }));
    EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Valor")),
        (QStringList { QStringLiteral("R$ 50,00"), QStringLiteral("R$ 5,00") }));
    EXPECT_EQ(j->lista->font().pointSize(), 14);
    EXPECT_EQ(j->lista->corLinha(linhaDoCodigo(j, v)), QColor(255, 0, 0));
    EXPECT_EQ(j->lista->corLinha(linhaDoCodigo(j, a)), QColor(0, 0, 0xC0));
}

// What was saved is there when the ledger window opens later, and after a restart.
TEST_P(Personalizar, SalvoAplicadoAoReabrir)
{
    Conta vencida;
    vencida.vencimento = QStringLiteral("2026/12/01");
    const qint64 v = inserir(tipo(), vencida);
    frmpersonalizar *p = abrir();
    p->XTab->setCurrentIndex(1);
    clicar(p->opcoesCor[P::Fundo2][4]); // light red
    clicar(p->opcoesCor[P::CorFonte][11]); // navy
    const QString familia = p->cboffonte->itemText(p->cboffonte->count() - 1);
    escolher(p, p->cboftamanho, QStringLiteral("12"));
    escolher(p, p->cboffonte, familia);
    // Closed by its close box while the font box still has the focus: the font is stored.
    p->close();
    QApplication::processEvents();
    EXPECT_EQ(aparencia("fonte"), familia);

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "reopened" : "after a restart");
        frmcontas *j = abrirLivro(tipo());
        EXPECT_EQ(j->lista->corLinha(linhaDoCodigo(j, v)), QColor(0xFF, 0xC0, 0xC0));
        EXPECT_EQ(j->lista->palette().color(QPalette::Text), QColor(0, 0, 0x80));
        EXPECT_EQ(j->lista->font().pointSize(), 12);
        EXPECT_EQ(j->lista->font().family(), familia);
        forms::descarregarTodos();
        QApplication::processEvents();
    }
}

// Values nobody can read: the defaults, and both windows open all the same.
TEST_P(Personalizar, CorOuFonteIlegivelVoltaAoPadrao)
{
    Conta vencida;
    vencida.vencimento = QStringLiteral("2026/12/01");
    const qint64 v = inserir(tipo(), vencida);
    gravarAparencia("fontecor", "&HFF&");
    gravarAparencia("fontetamanho", "15");
    frmcontas *j = abrirLivro(tipo());
    ASSERT_EQ(j->lista->font().pointSize(), 15);

    gravarAparencia("fontecor", "verde");
    gravarAparencia("fontetamanho", "grande");
    gravarAparencia("fundo2", "azul");
    gravarAparencia("fonte", "");
    frmpersonalizar *p = abrir();
    EXPECT_EQ(p->cboftamanho->texto(), QStringLiteral("grande"));
    EXPECT_EQ(corSelecionada(p, P::CorFonte), -1);
    EXPECT_EQ(corSelecionada(p, P::Fundo2), -1);
    fechar(p);
    EXPECT_EQ(j->lista->font().pointSize(), 9);
    EXPECT_EQ(j->lista->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_FALSE(j->lista->corLinha(linhaDoCodigo(j, v)).isValid()) << "the row takes the list's own colour: black";
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Closing the receivables window re-reads the filters too, as the payables one does.
TEST_P(Personalizar, FecharReleOsFiltros)
{
    frmcontas *j = abrirLivro(tipo());
    frmpersonalizar *p = abrir();
    escolher(p, p->cbotipo, QStringLiteral("Concluídos"));
    fechar(p);
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Concluídos"));
}

// The window has no cancel button: Escape, wherever the focus is, leaves it as "Sair e salvar
// configurações" does, and the open ledger takes what was chosen.
TEST_P(Personalizar, EscapeSaiComoOBotao)
{
    frmcontas *j = abrirLivro(tipo());
    QPointer<frmpersonalizar> p = abrir();
    escolher(p, p->cbotipo, QStringLiteral("Concluídos"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!p || !p->isVisible());
    EXPECT_EQ(j->cbotipo->texto(), QStringLiteral("Concluídos"));

    p = abrir();
    clicarAba(p->XTab, 1);
    p->cmdsair->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->cmdsair, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!p || !p->isVisible()) << "from the button as well";
}

// A ledger window closed or hidden takes the values when it next opens; closing changes nothing.
TEST_P(Personalizar, FecharSemJanelaDoLivroNaoACarrega)
{
    frmpersonalizar *p = abrir();
    fechar(p);
    EXPECT_EQ(janelaContasCarregada(tipo()), nullptr);
}

TEST_P(Personalizar, BotaoPersonalizarSoftwareAbre)
{
    frmcontas *j = abrirLivro(tipo());
    QTest::mouseClick(j->cmdconfigsoft, Qt::LeftButton);
    frmpersonalizar *p = pagar() ? static_cast<frmpersonalizar *>(forms::carregado<frmpersonalizarpagar>())
                                 : forms::carregado<frmpersonalizarreceitas>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
}

// A screen reader chooses with its toggle, no click: what the window shows is stored and shown again
// after a restart (the window closed, destroyed and opened anew). A sort chosen here replaces the
// last header sort.
TEST_P(Personalizar, EscolhasDoLeitorDeTelaGuardadas)
{
    GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("3"), ini());
    frmpersonalizar *p = abrir();
    ASSERT_TRUE(alternarPeloLeitor(p->optdesc));
    ASSERT_TRUE(alternarPeloLeitor(p->opcoesOrdem[P::OptValor]));
    ASSERT_TRUE(alternarPeloLeitor(p->opcoesCor[P::Fundo2][12]));
    ASSERT_TRUE(alternarPeloLeitor(p->opcoesCor[P::CorFonte][11]));
    EXPECT_TRUE(p->optdesc->isChecked());
    EXPECT_EQ(ordemSelecionada(p), P::OptValor);
    QPointer<frmpersonalizar> antiga(p);
    fechar(p);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(antiga.isNull()) << "destroyed";
    EXPECT_EQ(config(tx().chaveOrdem), QStringLiteral("DESC"));
    EXPECT_EQ(config(tx().chaveOrganizar), QStringLiteral("Valor"));
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), {}, ini()), QStringLiteral("0"));
    EXPECT_EQ(aparencia("fundo2"), QStringLiteral("vbred"));
    EXPECT_EQ(aparencia("fontecor"), QStringLiteral("&H800000"));

    p = abrir();
    EXPECT_TRUE(p->optdesc->isChecked());
    EXPECT_EQ(ordemSelecionada(p), P::OptValor);
    EXPECT_EQ(corSelecionada(p, P::Fundo2), 12);
    EXPECT_EQ(corSelecionada(p, P::CorFonte), 11);
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A click on the option already chosen chooses it again: its sort takes the place of a header sort.
TEST_P(Personalizar, CliqueNaOpcaoJaEscolhidaVale)
{
    GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("3"), ini());
    frmpersonalizar *p = abrir();
    ASSERT_EQ(ordemSelecionada(p), P::OptData);
    clicar(p->opcoesOrdem[P::OptData]);
    EXPECT_EQ(config(tx().chaveOrganizar), QStringLiteral("Data de cadastro"));
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), {}, ini()), QStringLiteral("0"));
}

// A font picked, then the window closed from outside (the main window's close unloads every window)
// while another window is active: the boxes lost the focus to the other window, which stores
// nothing; the close stores what they show.
TEST_P(Personalizar, FonteGuardadaAoFecharDeFora)
{
    frmpersonalizar *p = abrir();
    p->XTab->setCurrentIndex(1);
    ASSERT_GT(p->cboffonte->count(), 1);
    const QString familia = p->cboffonte->itemText(1);
    escolher(p, p->cboffonte, familia);
    escolher(p, p->cboftamanho, QStringLiteral("14"));
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QApplication::processEvents();
    ASSERT_FALSE(p->cboftamanho->hasFocus());
    forms::descarregar(p);
    EXPECT_EQ(aparencia("fonte"), familia);
    EXPECT_EQ(aparencia("fontetamanho"), QStringLiteral("14"));

    // Left as the load showed them: nothing is written.
    QFile::remove(ini());
    forms::descarregar(abrir());
    EXPECT_EQ(aparencia("fonte"), QStringLiteral("<nada>"));
    EXPECT_EQ(aparencia("fontetamanho"), QStringLiteral("<nada>"));
}

// A file that cannot be written: each choice tells it, with the cause.
TEST_P(Personalizar, EscolhaQueNaoPodeSerGravadaEAvisada)
{
    frmpersonalizar *p = abrir();
    QFile::remove(ini());
    ASSERT_TRUE(QDir().mkpath(ini()));
    const QString conf = sistema::pastaConfiguracoes() + QStringLiteral("/Quillon.conf");
    QFile::remove(conf);
    ASSERT_TRUE(QDir().mkpath(conf));
    const QString causa
        = QStringLiteral("'. O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome. (código do "
                         "sistema 21)");
    const QString prefixo = QStringLiteral("Ocorreu o seguinte erro: Não foi possível gravar o arquivo '");
    clicar(p->optdesc);
    p->XTab->setCurrentIndex(1);
    clicar(p->opcoesCor[P::Fundo2][12]);
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[0].texto, prefixo + conf + causa);
    EXPECT_EQ(respondedor.caixas[1].texto, prefixo + ini() + causa);
    EXPECT_EQ(respondedor.caixas[1].icone, dlg::Icone::Critico);
}

INSTANTIATE_TEST_SUITE_P(Livros, Personalizar, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });

} // namespace
