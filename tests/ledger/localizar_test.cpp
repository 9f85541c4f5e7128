// The find window: one panel per ledger kind, the chosen field searched for the typed text taken
// literally, the results replacing the list, and its messages.
#include "livro.h"
#include "support/gestos.h"

#include "ledger/frmlocalizar.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

class Localizar : public Livro, public ::testing::WithParamInterface<TipoConta>
{
protected:
    TipoConta tipo() const { return GetParam(); }
    bool pagar() const { return tipo() == TipoConta::Pagar; }

    frmlocalizar *abrir()
    {
        AbrirLocalizar(tipo());
        return forms::carregado<frmlocalizar>();
    }

    // Option (0-based place in the row), text typed, the button of the kind: as the user does.
    void buscar(frmlocalizar *f, int opcao, const QString &texto)
    {
        frmlocalizar::Painel &p = f->painel(tipo());
        if (opcao >= 0)
            QTest::mouseClick(p.opcoes[size_t(opcao)], Qt::LeftButton);
        p.texto->clear();
        teclar(p.texto, texto);
        QTest::mouseClick(p.botao, Qt::LeftButton);
    }

    QStringList coluna(frmlocalizar *f, const char *titulo)
    {
        return LeitorLista(f->painel(tipo()).lista).coluna(QString::fromUtf8(titulo));
    }

    void inserirDocumentos(std::initializer_list<const char *> docs)
    {
        for (const char *d : docs) {
            Conta c;
            c.documento = QString::fromUtf8(d);
            inserir(tipo(), c);
        }
    }
};

TEST_P(Localizar, TextoProcuradoAoPeDaLetra)
{
    inserirDocumentos({ "Desconto 50%", "Desconto 500", "Lote_7", "Lote 7", "Papelaria D'Ávila", "ÁGUA fria" });
    frmlocalizar *f = abrir();
    struct Caso
    {
        const char *texto;
        QStringList achados;
    };
    const Caso casos[] = {
        { "50%", { "Desconto 50%" } },
        { "50", { "Desconto 50%", "Desconto 500" } },
        { "e_7", { "Lote_7" } },
        { "d'á", { "Papelaria D'Ávila" } },
        { "água", { "ÁGUA fria" } },
        { "%", { "Desconto 50%" } },
        { "", { "Desconto 50%", "Desconto 500", "Lote_7", "Lote 7", "Papelaria D'Ávila", "ÁGUA fria" } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        respondedor.caixas.clear();
        buscar(f, 2, QString::fromUtf8(c.texto)); // "Doc."
        EXPECT_EQ(coluna(f, "Documento"), c.achados);
        EXPECT_TRUE(respondedor.caixas.empty());
    }
}

// Each option searches its field, as the database stores it.
TEST_P(Localizar, CadaOpcaoProcuraSeuCampo)
{
    Conta a;
    a.data = QStringLiteral("2024/03/10");
    a.vencimento = QStringLiteral("2024/05/20");
    a.pagamento = QStringLiteral("Boleto");
    a.contraparte = QStringLiteral("Bruno");
    a.descricao = QStringLiteral("Aluguel");
    a.valor = 1234.5;
    a.documento = QStringLiteral("A");
    Conta b;
    b.estatus = QStringLiteral("Concluído");
    b.documento = QStringLiteral("B");
    inserir(tipo(), a);
    inserir(tipo(), b);
    frmlocalizar *f = abrir();
    struct Caso
    {
        int opcao;
        const char *texto;
        QStringList achados;
    };
    const Caso casos[] = {
        { 0, "2024/03", { "A" } }, // registration date as stored
        { 1, "alug", { "A" } },
        { 3, "BRU", { "A" } },
        { 4, "1234", { "A" } },
        { 5, "2024/05", { "A" } }, // due date: "F. Pagamento" / "Vencimento"
        { 6, "bolet", { "A" } }, // payment method: "Origem" / "F. pagamento"
        { 7, "pendente", { "A" } },
        { 7, "conclu", { "B" } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.opcao) + " " + c.texto);
        buscar(f, c.opcao, QString::fromUtf8(c.texto));
        EXPECT_EQ(coluna(f, "Documento"), c.achados);
    }
    // A row as the list shows it: dates day first, the amount after its currency, the código hidden.
    buscar(f, 2, QStringLiteral("A"));
    frmlocalizar::Painel &p = f->painel(tipo());
    EXPECT_EQ(LeitorLista(p.lista).titulos(),
        (QStringList { "ID", "Data", "Centro de custo", "Forma pagamento", "Documento", "Fornecedor", "Venc.", "Valor",
            "Estatus", "Informações Adicionais" }));
    EXPECT_EQ(LeitorLista(p.lista).linha(0),
        (QStringList { QString::number(p.lista->chaveLinha(0)), "10/03/2024", "Aluguel", "Boleto", "A", "Bruno",
            "20/05/2024", "R$ 1.234,50", "Pendente", "" }));
    EXPECT_EQ(p.lista->header()->sectionSize(0), 0);
    // The date as shown is not how it is stored.
    respondedor.caixas.clear();
    buscar(f, 0, QStringLiteral("03/2024"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Não foi encontrado nenhum registro com os dados informados!"));
    EXPECT_TRUE(coluna(f, "Documento").isEmpty()) << "the earlier results are gone";
}

TEST_P(Localizar, SemOpcaoAvisaENadaMuda)
{
    inserirDocumentos({ "X1" });
    frmlocalizar *f = abrir();
    buscar(f, -1, QStringLiteral("X"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Selecione um tipo de consulta!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_TRUE(coluna(f, "Documento").isEmpty());

    // An option chosen in the other panel does not count.
    const TipoConta outro = pagar() ? TipoConta::Receber : TipoConta::Pagar;
    QTest::mouseClick(f->painel(outro).opcoes[2], Qt::LeftButton);
    respondedor.caixas.clear();
    buscar(f, -1, QStringLiteral("X"));
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

// By keyboard alone: the window opens on "Tipo de busca" with no option chosen; the arrows choose
// as they move, so the search runs on the field reached, with no "Selecione um tipo de consulta!".
TEST_P(Localizar, SetasEscolhemOTipoDeBuscaSemNenhumAntes)
{
    inserirDocumentos({ "X1", "Y2" });
    frmlocalizar *f = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    frmlocalizar::Painel &p = f->painel(tipo());
    ASSERT_EQ(QApplication::focusWidget(), p.opcoes[0]) << "it opens on the first option";
    for (QRadioButton *o : p.opcoes)
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();

    QTest::keyClick(p.opcoes[0], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), p.opcoes[1]);
    EXPECT_TRUE(p.opcoes[1]->isChecked()) << "the arrow chooses the option it moves to";
    QTest::keyClick(p.opcoes[1], Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), p.opcoes[2]);
    EXPECT_TRUE(p.opcoes[2]->isChecked());
    EXPECT_FALSE(p.opcoes[1]->isChecked());

    QTest::keyClick(p.opcoes[2], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), p.texto);
    teclar(p.texto, QStringLiteral("X"));
    QTest::keyClick(p.texto, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), p.botao);
    QTest::keyClick(p.botao, Qt::Key_Space);
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(coluna(f, "Documento"), QStringList { QStringLiteral("X1") }) << "searched by the option reached";

    // Back into the group, the chosen option is where Tab lands.
    QTest::keyClick(p.botao, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(p.texto, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), p.opcoes[2]);
}

TEST_P(Localizar, SoOPainelPedidoAparece)
{
    frmlocalizar *f = abrir();
    const TipoConta outro = pagar() ? TipoConta::Receber : TipoConta::Pagar;
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(),
        pagar() ? QStringLiteral("Localizar Contas a pagar") : QStringLiteral("Localizar Contas a receber"));
    EXPECT_TRUE(f->painel(tipo()).frame->isVisible());
    EXPECT_TRUE(f->painel(tipo()).lista->isVisible());
    EXPECT_FALSE(f->painel(outro).frame->isVisible());
    EXPECT_FALSE(f->painel(outro).lista->isVisible());

    // Opened for the other kind while open: that panel alone.
    AbrirLocalizar(outro);
    EXPECT_EQ(forms::carregado<frmlocalizar>(), f);
    EXPECT_FALSE(f->painel(tipo()).frame->isVisible());
    EXPECT_TRUE(f->painel(outro).frame->isVisible());

    // "Sair" unloads it: the next opening starts with no option chosen.
    QTest::mouseClick(f->painel(outro).opcoes[1], Qt::LeftButton);
    QTest::mouseClick(f->cmdsair, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<frmlocalizar>(), nullptr);
    f = abrir();
    for (QRadioButton *o : f->painel(outro).opcoes)
        EXPECT_FALSE(o->isChecked());
}

// Enter in the search box runs the search of its own frame, as its "Localizar" beside it does,
// once for each press and nothing besides: the focus stays in the box and the window stays open.
TEST_P(Localizar, EnterNaCaixaLocaliza)
{
    inserirDocumentos({ "Nota 1", "Recibo", "Nota 2" });
    frmlocalizar *f = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    frmlocalizar::Painel &p = f->painel(tipo());
    for (const auto &[tecla, modificador] :
        { std::pair { Qt::Key_Return, Qt::NoModifier }, std::pair { Qt::Key_Enter, Qt::KeypadModifier } }) {
        SCOPED_TRACE(tecla == Qt::Key_Return ? "Return" : "Enter");
        f->painel(tipo()).lista->limpar();
        respondedor.caixas.clear();
        // No option chosen: the frame's own message, once.
        if (tecla == Qt::Key_Return) {
            digitar(p.texto, QStringLiteral("nota"));
            teclaNaJanelaAtiva(tecla, modificador);
            ASSERT_EQ(respondedor.caixas.size(), 1u);
            EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Selecione um tipo de consulta!"));
            EXPECT_EQ(QApplication::focusWidget(), p.texto);
            respondedor.caixas.clear();
            QTest::mouseClick(p.opcoes[2], Qt::LeftButton); // "Doc."
        }
        digitar(p.texto, QStringLiteral("nota"));
        teclaNaJanelaAtiva(tecla, modificador);
        QApplication::processEvents();
        EXPECT_EQ(coluna(f, "Documento"), (QStringList { "Nota 1", "Nota 2" }));
        EXPECT_TRUE(respondedor.caixas.empty());
        EXPECT_EQ(QApplication::focusWidget(), p.texto) << "Enter moved the focus on";
        EXPECT_EQ(forms::carregado<frmlocalizar>(), f);
        // Nothing found: the message once, the list emptied.
        digitar(p.texto, QStringLiteral("boleto"));
        teclaNaJanelaAtiva(tecla, modificador);
        QApplication::processEvents();
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(
            respondedor.caixas[0].texto, QStringLiteral("Não foi encontrado nenhum registro com os dados informados!"));
        EXPECT_TRUE(coluna(f, "Documento").isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), p.texto);
    }
}

// A database that cannot be read is told as such, never as "nothing found".
TEST_P(Localizar, FalhaDoBancoAvisadaComoFalha)
{
    frmlocalizar *f = abrir();
    ConexaoBanco->executar(QStringLiteral("DROP TABLE ") + tracos(tipo()).tabela);
    buscar(f, 2, QStringLiteral("x"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
}

INSTANTIATE_TEST_SUITE_P(Livros, Localizar, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });

} // namespace
