// What the four registries of names (payment methods, cost centres, profit centres, companies)
// share: a name added trimmed, names matched without regard to letter case and never as patterns,
// the refusals with each registry's wording, rename and remove of the selected name alone.
#include "centros.h"

#include "support/acessivel.h"

#include "accounts/frmpagamento.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <functional>

using namespace plataforma;
using namespace nucleo;
using namespace comum;
using namespace centros;
using namespace teste;

namespace {

// What sets one registry apart from the others. The test bodies work on `JanelaNomes` and take
// everything else from here, so one body serves every registry.
struct DescricaoCadastro
{
    const char *nome; // the case's name
    std::function<JanelaNomes *()> abrir;
    // The rows cast the window down unchecked, so it must be one that the same row's `abrir`
    // returned.
    std::function<QAbstractItemView *(JanelaNomes *)> lista;
    // Stores a name directly, without the window, to prepare the data a test starts from.
    std::function<void(Dados &, const QString &)> gravar;
    QString tabela;
    QString campo;
    QString vazio;
    // The wording for adding and for renaming is kept apart because it differs: most registries
    // say "selecione" when adding and "digite" when renaming, while profit centres say "digite" in
    // both.
    QString repetidoAdicionar;
    QString repetidoRenomear;
    // The question's text up to the name, with its closing blank; the tests append the name and "
    // do banco de dados?".
    QString removerAntes;
    // A centre window asks for the new name also with nothing selected, finds nothing to rename
    // and asks whether to remove the empty name.
    bool perguntaSemSelecao;
};

// The rows are filled by position, so a member added to the struct needs its value at the same
// place in each row. Cost and profit centres share one window class and differ in the `TipoConta`
// given to it, in the table and in the texts.
const DescricaoCadastro TodosCadastros[] = {
    {
        "formas_de_pagamento",
        [] {
            // The window isn't taken from this call but looked up among the loaded forms; if it
            // isn't there, the null pointer is caught in `abrirCom`.
            bancario::AbrirFormasPagamento();
            return static_cast<JanelaNomes *>(forms::carregado<bancario::frmpagamento>());
        },
        [](JanelaNomes *j) -> QAbstractItemView * { return static_cast<bancario::frmpagamento *>(j)->lstpagamento; },
        [](Dados &d, const QString &n) { d.formaPagamento(n); },
        QStringLiteral("fpagamento"),
        QStringLiteral("pagamento"),
        QStringLiteral("O nome da forma de pagamento não pode estar vazia!"),
        QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor selecione outro nome!"),
        QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor digite outro nome!"),
        QStringLiteral("Tem certeza que deseja remover a forma de pagamento "),
        false,
    },
    {
        "centros_de_custo",
        [] { return static_cast<JanelaNomes *>(AbrirCentros(TipoConta::Pagar)); },
        [](JanelaNomes *j) -> QAbstractItemView * { return static_cast<frmcentro *>(j)->lstcentro; },
        [](Dados &d, const QString &n) { d.centro(TipoConta::Pagar, n); },
        QStringLiteral("pcontapagar"),
        QStringLiteral("descricao"),
        QStringLiteral("O nome do centro de custo não pode estar vazio!"),
        QStringLiteral("Já existe um centro de custo com o nome cadastrado, por favor selecione outro nome!"),
        QStringLiteral("Já existe um centro de custo com o nome cadastrado, por favor digite outro nome!"),
        QStringLiteral("Tem certeza que deseja remover o centro de custo "),
        true,
    },
    {
        "centros_de_lucro",
        [] { return static_cast<JanelaNomes *>(AbrirCentros(TipoConta::Receber)); },
        [](JanelaNomes *j) -> QAbstractItemView * { return static_cast<frmcentro *>(j)->lstcentro; },
        [](Dados &d, const QString &n) { d.centro(TipoConta::Receber, n); },
        QStringLiteral("pcontareceber"),
        QStringLiteral("descricao"),
        QStringLiteral("O nome do centro de lucro não pode estar vazio!"),
        QStringLiteral("Já existe um centro de lucro com o nome cadastrado, por favor digite outro nome!"),
        QStringLiteral("Já existe um centro de lucro com o nome cadastrado, por favor digite outro nome!"),
        QStringLiteral("Tem certeza que deseja remover o centro de lucro "),
        true,
    },
    {
        "empresas",
        [] { return static_cast<JanelaNomes *>(AbrirEmpresas()); },
        [](JanelaNomes *j) -> QAbstractItemView * { return static_cast<frmempresa *>(j)->lstempresa; },
        [](Dados &d, const QString &n) { d.empresa(n); },
        QStringLiteral("empresa"),
        QStringLiteral("descricao"),
        QStringLiteral("O nome da empresa não pode estar vazio!"),
        QStringLiteral("Já existe uma empresa com o nome cadastrado, por favor selecione outro nome!"),
        QStringLiteral("Já existe uma empresa com o nome cadastrado, por favor digite outro nome!"),
        QStringLiteral("Tem certeza que deseja remover a empresa "),
        false,
    },
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const DescricaoCadastro &c, std::ostream *os)
{
    *os << c.nome;
}

// The names every case starts with.
const QStringList Iniciais { "Aluguel", "Água", "Ação", "%", "_", "50%" };

// Holds the registry under test and its open window. `abrirCom` sets both and must run first,
// since the other helpers that read the registry or the window use those pointers unchecked.
class TabelaCadastros : public Registros
{
protected:
    // Stores the starting names before opening the window, so that they are already there when it
    // reads its list. It returns void because the ASSERT macros need that.
    void abrirCom(const DescricaoCadastro &c, const QStringList &nomesIniciais = Iniciais)
    {
        // Only the address is kept, so the description must outlive the test body; the test's
        // parameter does.
        cadastro = &c;
        Dados d;
        for (const QString &n : nomesIniciais)
            c.gravar(d, n);
        janela = c.abrir();
        ASSERT_NE(janela, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    }

    // The names as stored, in the order the centre and company windows list them.
    QStringList gravados() const
    {
        // Read from the table rather than from the window, so a test can tell what was stored from
        // what is merely shown.
        return nomesOrdenados(coluna(QStringLiteral("SELECT %1 FROM %2").arg(cadastro->campo, cadastro->tabela)));
    }
    QStringList listados() const
    {
        const QAbstractItemView *v = cadastro->lista(janela);
        QStringList r;
        for (int i = 0; i < v->model()->rowCount(); ++i)
            r << v->model()->index(i, 0).data().toString();
        return nomesOrdenados(r);
    }
    // Puts names in Brazilian Portuguese order without regard to case. Lists are compared element
    // by element, so both sides of a comparison must pass through here. Case is ignored only for
    // the order: "ALUGUEL" in place of "Aluguel" still makes two lists differ.
    static QStringList nomesOrdenados(QStringList l)
    {
        QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ordem.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(l.begin(), l.end(), [&ordem](const QString &a, const QString &b) { return ordem.compare(a, b) < 0; });
        return l;
    }

    // Clicks the name in the registry's list.
    void selecionar(const QString &nome)
    {
        QAbstractItemView *v = cadastro->lista(janela);
        // Stays at -1 when no row has exactly this text, letter case included, and the assertion
        // below then names the missing entry.
        int linha = -1;
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString() == nome)
                linha = i;
        ASSERT_GE(linha, 0) << nome.toStdString();
        clicarLinha(v, linha, Qt::NoModifier, 0);
    }

    void cadastrar(const QString &texto)
    {
        digitar(janela->txtnome, texto);
        clicar(janela->cmdcad);
    }
    // The answer is queued before the click because the click itself brings up the question that
    // consumes it. `std::nullopt` stands for a cancelled box.
    void renomear(const QString &nome, const std::optional<QString> &novo)
    {
        selecionar(nome);
        respondedor.entradas.push_back(novo);
        clicar(janela->cmdeditar);
    }

    // The one box shown: its text, "Erro" and the exclamation.
    void esperarErro(const QString &texto)
    {
        // Counts all boxes since the list was last cleared, so a test must have had none before
        // this one. The size is asserted first because the lines below index the first entry.
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, texto);
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    }

    // Builds an expected list: a copy of `l` without `sai` and, if given, with `entra`, sorted
    // again. `com(Iniciais, "%")` leaves five of the six names; with "Traço" as the third argument
    // there are six again.
    static QStringList com(QStringList l, const QString &sai, const QString &entra = {})
    {
        l.removeOne(sai);
        if (!entra.isEmpty())
            l << entra;
        return nomesOrdenados(l);
    }

    // Both are null until `abrirCom` runs, and the fixture deletes neither.
    const DescricaoCadastro *cadastro = nullptr;
    JanelaNomes *janela = nullptr;
};

// Kept apart from `TabelaCadastros` so that `NomeRepetido` can reuse the helpers with another
// parameter type.
class CadaCadastro : public TabelaCadastros, public ::testing::WithParamInterface<DescricaoCadastro>
{
};

// GoogleTest accepts only letters, digits and underscores in a case's name, hence the unaccented
// names with underscores in the table.
std::string nomeCadastro(const ::testing::TestParamInfo<DescricaoCadastro> &i)
{
    return i.param.nome;
}

TEST_P(CadaCadastro, NovoNomeGravadoSemBrancosNasPontasEACaixaEsvazia)
{
    abrirCom(GetParam());
    // The blanks around the name must go and the one inside must stay. The apostrophe would end an
    // SQL text early if the name were pasted into the statement unescaped.
    cadastrar(QStringLiteral("  Conta D'Ávila  "));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais + QStringList { "Conta D'Ávila" }));
    EXPECT_EQ(listados(), gravados());
    EXPECT_EQ(janela->txtnome->text(), QString());
}

// A name given through the accessibility interface (no filter of the box) or an answer of the rename
// box: stored on one line, without control characters or blanks around it.
TEST_P(CadaCadastro, NomeGuardadoLimpo)
{
    abrirCom(GetParam());
    // The tab between the words becomes a blank, while the direction mark and the escape character
    // vanish, leaving "Conta Luz".
    definirPeloLeitor(janela->txtnome,
        QStringLiteral(" Conta\t") + QChar(0x202E) + QStringLiteral("Luz") + QChar(0x1B) + QStringLiteral(" "));
    clicar(janela->cmdcad);
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais + QStringList { "Conta Luz" }));
    // The line break turns into a single blank and the trailing mark is dropped: "Conta Água".
    renomear(QStringLiteral("Conta Luz"), QStringLiteral("Conta\r\nÁgua") + QChar(0x2066));
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais + QStringList { "Conta Água" }));
    // Nothing is left of this text once cleaned, so it must be refused as an empty name rather
    // than stored as an invisible one.
    definirPeloLeitor(janela->txtnome, QStringLiteral("\t") + QChar(0x202E) + QStringLiteral(" "));
    clicar(janela->cmdcad);
    esperarErro(GetParam().vazio);
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais + QStringList { "Conta Água" }));
}

TEST_P(CadaCadastro, NomeEmBrancoRecusado)
{
    abrirCom(GetParam());
    // Blanks alone are trimmed to nothing and get the same refusal as an empty box.
    cadastrar(QStringLiteral("   "));
    esperarErro(GetParam().vazio);
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais));
}

// Names that only look alike are other names: "_" and "%" are no patterns.
TEST_P(CadaCadastro, NomesParecidosNaoSaoRepetidos)
{
    abrirCom(GetParam());
    // Each would collide if names were compared as patterns: "A_uguel" and "A%" would match the
    // stored "Aluguel", and the stored "50%" would match "500". The stored "%" would match all of
    // them.
    const QStringList novos { "Alugueis", "500", "A_uguel", "A%" };
    for (const QString &n : novos)
        cadastrar(n);
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais + novos));
}

TEST_P(CadaCadastro, RenomearParaOutroNomeEmOutraCaixaRecusado)
{
    abrirCom(GetParam());
    // "ÁGUA" meets the stored "Água", so ignoring case has to work for accented letters too, not
    // just for A to Z.
    renomear(QStringLiteral("Aluguel"), QStringLiteral("ÁGUA"));
    esperarErro(GetParam().repetidoRenomear);
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais));
}

// Its own name in other letters is a rename, not a repeated name.
TEST_P(CadaCadastro, RenomearParaOProprioNomeEmOutraCaixa)
{
    abrirCom(GetParam());
    renomear(QStringLiteral("Aluguel"), QStringLiteral("ALUGUEL"));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(), com(Iniciais, QStringLiteral("Aluguel"), QStringLiteral("ALUGUEL")));
    EXPECT_EQ(listados(), gravados());
}

TEST_P(CadaCadastro, RenomearMudaSoONomeComCuringas)
{
    abrirCom(GetParam());
    // Taken as a pattern, "%" would rename all six rows. The new name also brings blanks to trim
    // and an apostrophe.
    renomear(QStringLiteral("%"), QStringLiteral(" Cem'porcento "));
    EXPECT_EQ(gravados(), com(Iniciais, QStringLiteral("%"), QStringLiteral("Cem'porcento")));
    renomear(QStringLiteral("_"), QStringLiteral("Traço"));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(),
        com(com(Iniciais, QStringLiteral("%"), QStringLiteral("Cem'porcento")), QStringLiteral("_"),
            QStringLiteral("Traço")));
    EXPECT_EQ(listados(), gravados());
}

// A name stored longer than the box takes (an older program, an import) and given back unchanged by
// the rename box stays whole: the limit holds for what is typed.
TEST_P(CadaCadastro, RenomearSemMudarUmNomeLongoNaoOCorta)
{
    // 6 characters plus 294 make a name of 300.
    const QString longo = QStringLiteral("Conta ") + QString(294, u'x');
    abrirCom(GetParam(), { longo, QStringLiteral("Aluguel") });
    selecionar(longo);
    clicar(janela->cmdeditar);
    // Shows that the rename box did come up, so the unchanged name below isn't just the result of
    // nothing having happened.
    ASSERT_EQ(respondedor.perguntas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(), nomesOrdenados({ longo, QStringLiteral("Aluguel") }));
}

// A blank answer to the rename box counts as cancelling: both questions are asked, but no error
// box follows, unlike a blank name being added.
TEST_P(CadaCadastro, RenomearCanceladoOuEmBrancoNaoMuda)
{
    abrirCom(GetParam());
    renomear(QStringLiteral("Aluguel"), std::nullopt);
    renomear(QStringLiteral("Aluguel"), QStringLiteral("   "));
    EXPECT_EQ(respondedor.perguntas.size(), 2u);
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais));
}

TEST_P(CadaCadastro, SemNomeEscolhidoNadaMuda)
{
    abrirCom(GetParam());
    // Consumed only by the windows that ask without a selection; for the others the answer stays
    // in the queue.
    respondedor.entradas.push_back(QStringLiteral("Novo"));
    clicar(janela->cmdeditar);
    clicar(janela->cmdremover);
    if (GetParam().perguntaSemSelecao) {
        ASSERT_EQ(respondedor.perguntas.size(), 1u);
        ASSERT_EQ(respondedor.caixas.size(), 2u);
        // The refusal has the repeated-name wording although no name is repeated: the window uses
        // the same text when it finds nothing to rename.
        EXPECT_EQ(respondedor.caixas[0].texto, GetParam().repetidoRenomear);
        // With no name between the two parts, the blank closing the first and the one opening the
        // second stand side by side.
        EXPECT_EQ(respondedor.caixas[1].texto, GetParam().removerAntes + QStringLiteral(" do banco de dados?"));
    } else {
        EXPECT_TRUE(respondedor.perguntas.empty());
        EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    }
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais));
}

// With no names at all even the centre windows stay silent, so what `perguntaSemSelecao` describes
// applies only while the list has rows.
TEST_P(CadaCadastro, ListaVaziaNaoPerguntaNada)
{
    abrirCom(GetParam(), {});
    clicar(janela->cmdeditar);
    clicar(janela->cmdremover);
    EXPECT_TRUE(respondedor.perguntas.empty());
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
}

// No answer is queued, so the test relies on the question being accepted by default. "%" goes
// first: as a pattern it would empty the whole table.
TEST_P(CadaCadastro, RemoverPerguntaERemoveSoONomeEscolhido)
{
    abrirCom(GetParam());
    for (const QString &nome : { QStringLiteral("%"), QStringLiteral("_") }) {
        // Each round must see only its own question, or the count of one below would fail for the
        // second name.
        respondedor.caixas.clear();
        selecionar(nome);
        clicar(janela->cmdremover);
        ASSERT_EQ(respondedor.caixas.size(), 1u) << nome.toStdString();
        EXPECT_EQ(respondedor.caixas[0].texto, GetParam().removerAntes + nome + QStringLiteral(" do banco de dados?"));
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Remover"));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
        EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    }
    const QStringList esperado = com(com(Iniciais, QStringLiteral("%")), QStringLiteral("_"));
    EXPECT_EQ(gravados(), esperado);
    EXPECT_EQ(listados(), esperado);
}

TEST_P(CadaCadastro, RemoverRespondendoNaoNaoMuda)
{
    abrirCom(GetParam());
    selecionar(QStringLiteral("Aluguel"));
    // Queued before the click, which asks the question and takes the answer at once.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicar(janela->cmdremover);
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais));
    EXPECT_EQ(listados(), nomesOrdenados(Iniciais));
}

INSTANTIATE_TEST_SUITE_P(Todos, CadaCadastro, ::testing::ValuesIn(TodosCadastros), nomeCadastro);

// A name already there, typed in other letters, for every registry.
struct Repetido
{
    // One of the names in `Iniciais`, so it is already stored when the test types the other. It is
    // read only to build the case's name.
    const char *existente;
    const char *digitado;
};

// The same text, plain letters in another case, accented letters in another case, a mix of both,
// and a name with a wildcard that must still be found equal to itself.
const Repetido Repetidos[] = {
    { "Aluguel", "Aluguel" },
    { "Aluguel", "ALUGUEL" },
    { "Água", "água" },
    { "Ação", "aÇÃo" },
    { "50%", "50%" },
};

// The parameter is a pair, so each registry meets each repeated name.
class NomeRepetido : public TabelaCadastros,
                     public ::testing::WithParamInterface<std::tuple<DescricaoCadastro, Repetido>>
{
};

TEST_P(NomeRepetido, RecusadoComOTextoDigitadoNaCaixa)
{
    const auto &[c, r] = GetParam();
    abrirCom(c);
    cadastrar(QString::fromUtf8(r.digitado));
    esperarErro(c.repetidoAdicionar);
    EXPECT_EQ(gravados(), nomesOrdenados(Iniciais));
    // After a refusal the text stays in the box to be corrected, whereas a successful add empties
    // it.
    EXPECT_EQ(janela->txtnome->text(), QString::fromUtf8(r.digitado)) << "the typed name stays";
}

// Four registries by five repeated names give 20 cases.
INSTANTIATE_TEST_SUITE_P(Todos, NomeRepetido,
    ::testing::Combine(::testing::ValuesIn(TodosCadastros), ::testing::ValuesIn(Repetidos)), [](const auto &i) {
        // The typed text is part of the name because two rows share the existing name "Aluguel",
        // and case names must be unique.
        return std::string(std::get<0>(i.param).nome) + "_"
            + nomeCaso(std::get<1>(i.param).existente, std::get<1>(i.param).digitado);
    });

} // namespace
