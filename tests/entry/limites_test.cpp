// What the entry dialogs refuse or cut, and what a failed opening of the edit dialog leaves.
#include "entrada.h"

#include "core/lancamentos.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

using namespace plataforma;
using namespace nucleo;
using namespace lancamento;

using teste::Entrada;

namespace {

// Pastes through the clipboard and a real Ctrl+V, so the widget's own paste handling and limits
// run, which setText would not show. The clipboard is shared by the whole process and keeps this
// text afterwards.
void colar(QWidget *w, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// ---- The edit dialog opened on a second entry whose opening fails ----

struct AberturaFalha
{
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char *nome;
    const char *tabela; // renamed away while the second entry is opened
};

void PrintTo(const AberturaFalha &k, std::ostream *os)
{
    *os << k.nome;
}

// Runs the same scenario once for each table whose absence makes the opening fail.
class EdicaoQueFalha : public Entrada, public ::testing::WithParamInterface<AberturaFalha>
{
};

// Opens entry a, lets the opening of b fail, then tries to save. The danger covered is a dialog
// that already points at b while its boxes still hold the fields of a: saving it would turn
// Bruno's 20 into Ana's 10.
TEST_P(EdicaoQueFalha, NaoGravaOsDadosDeUmaContaSobreOutra)
{
    const qint64 a = inserirPagar(QStringLiteral("Ana"), 10);
    const qint64 b = inserirPagar(QStringLiteral("Bruno"), 20);
    EditarConta(TipoConta::Pagar, a);
    ASSERT_NE(forms::carregado<frmeditar>(), nullptr);
    // Proves that the first entry's fields really are in the boxes; without that the later check
    // on the second row would mean nothing.
    ASSERT_EQ(forms::carregado<frmeditar>()->cbotipo->currentText(), QStringLiteral("Ana"));

    const QString tabela = QString::fromLatin1(GetParam().tabela);
    // While the table has another name, queries on it fail, which gives a genuine database error
    // without damaging the data.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE %1 RENAME TO fora").arg(tabela));
    EditarConta(TipoConta::Pagar, b);
    // The name is restored before any assertion, since an ASSERT that fails leaves the test at
    // once, and linhas and the last opening need the table back.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE fora RENAME TO %1").arg(tabela));

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // Whatever is left of the dialog cannot write the first entry's fields over the second.
    if (frmeditar *d = forms::carregado<frmeditar>())
        d->cmdinserir->click();
    // Holds whether the failed opening closed the dialog itself or the click above did; the rows
    // below show that nothing was written either way.
    EXPECT_EQ(forms::carregado<frmeditar>(), nullptr) << "a failed opening closes the dialog";
    const auto l = linhas(TipoConta::Pagar);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].contraparte, QStringLiteral("Ana"));
    EXPECT_EQ(l[1].contraparte, QStringLiteral("Bruno"));
    EXPECT_DOUBLE_EQ(l[1].valor.toDouble(), 20.0);

    // The next opening works as usual.
    EditarConta(TipoConta::Pagar, b);
    // A failed opening must not leave state behind that blocks or spoils the next one, so the same
    // entry b is opened again with its table in place.
    ASSERT_NE(forms::carregado<frmeditar>(), nullptr);
    EXPECT_EQ(forms::carregado<frmeditar>()->cbotipo->currentText(), QStringLiteral("Bruno"));
    EXPECT_EQ(forms::carregado<frmeditar>()->txtvalor->text(), QStringLiteral("20,00"));
}

// The first case breaks the reading of the entry itself, the second the filling of the supplier
// list, so the failure strikes at two different points of the opening.
INSTANTIATE_TEST_SUITE_P(Abertura, EdicaoQueFalha,
    ::testing::Values(
        AberturaFalha { "LeituraDaConta", "pagar" }, AberturaFalha { "ListaDeFornecedores", "fornecedor" }),
    [](const auto &info) { return std::string(info.param.nome); });

// ---- The money box stops at 999.999.999.999,99 ----

struct Limite
{
    const char *nome;
    const char *inicial;
    // Position in inicial, counted in characters with separators included; any negative number
    // means the end.
    int cursor; // -1: at the end
    // Exactly one of digitado and colado is set; the other is null, and a non-null digitado takes
    // precedence.
    const char *digitado; // typed key by key
    const char *colado; // or pasted with Ctrl+V
    const char *esperado;
    // When true, exactly one warning box must appear; when false, none at all, even if the input
    // was refused.
    bool avisa;
};

void PrintTo(const Limite &k, std::ostream *os)
{
    *os << k.nome;
}

// Needs just the base fixture, as the box is tested alone, without a dialog or ledger rows.
class CaixaValorLimite : public teste::Ambiente, public ::testing::WithParamInterface<Limite>
{
};

// Places the starting text and cursor, then types or pastes, and compares both the resulting text
// and the message. A refused input must leave the box as it was, not cut to fit.
TEST_P(CaixaValorLimite, RecusaOQuePassaDoMaximo)
{
    const Limite &k = GetParam();
    CaixaValor caixa;
    caixa.setText(QString::fromUtf8(k.inicial));
    // Set explicitly because the place of insertion decides the resulting number: a 1 before the
    // maximum exceeds it, while a 0 there changes nothing in its value.
    caixa.setCursorPosition(k.cursor < 0 ? int(caixa.text().size()) : k.cursor);
    if (k.digitado)
        QTest::keyClicks(&caixa, QString::fromUtf8(k.digitado));
    else
        colar(&caixa, QString::fromUtf8(k.colado));
    EXPECT_EQ(caixa.text(), QString::fromUtf8(k.esperado));
    if (k.avisa) {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O valor máximo permitido é 999.999.999.999,99."));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    } else {
        // front() is evaluated just when the expectation fails, and then the list has at least one
        // box.
        EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Valores, CaixaValorLimite,
    ::testing::Values(Limite { "DecimoTerceiroDigito", "999999999999", -1, "9", nullptr, "999999999999", true },
        Limite { "CentavosAteOMaximo", "999999999999,9", -1, "9", nullptr, "999999999999,99", false },
        Limite { "DigitoAntesDoMaximo", "999.999.999.999,99", 0, "1", nullptr, "999.999.999.999,99", true },
        Limite { "ZeroAEsquerdaNaoConta", "999.999.999.999,99", 0, "0", nullptr, "0999.999.999.999,99", false },
        Limite { "PontosNaoContam", "99.999.999.999", -1, "9", nullptr, "99.999.999.9999", false },
        Limite { "DigitadoDoZero", "", -1, "1000000000000", nullptr, "100000000000", true },
        Limite { "ColadoAcimaDoMaximo", "", -1, nullptr, "1.000.000.000.000,00", "", true },
        Limite { "ColadoLongoDemais", "", -1, nullptr, "99999999999999999999999", "", true },
        Limite { "ColadoNoMeioPassa", "9999999", 3, nullptr, "999999", "9999999", true },
        Limite { "ColadoOMaximo", "", -1, nullptr, "999.999.999.999,99", "999.999.999.999,99", false },
        Limite { "ColadoNoCursor", "12", 1, nullptr, "3,4", "13,42", false },
        Limite { "ColadoComLetrasNada", "12", -1, nullptr, "3a", "12", false }),
    [](const auto &info) { return std::string(info.param.nome); });

// Gives the tests on extreme stored values a suite of their own on the same seeded database.
class Maximo : public Entrada
{
};

// Takes the largest amount through the whole cycle of typing, saving, reading through Lancamentos
// and reopening, where a rounding at any step would show in the last cent.
TEST_F(Maximo, OMaiorValorGravadoVoltaExato)
{
    AdicionarDespesa();
    frmadicionar *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    d->txtvencimento->definirTexto(QStringLiteral("10/01/2027"));
    QTest::keyClicks(d->txtvalor, QStringLiteral("999999999999,99"));
    d->cmdinserir->click();
    ASSERT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();

    // The database starts without payable entries, so the highest code is the entry just saved.
    const qint64 id = ConexaoBanco->escalar(QStringLiteral("SELECT max(código) FROM pagar")).toLongLong();
    const auto lida = Lancamentos().ler(TipoConta::Pagar, id);
    ASSERT_TRUE(lida && lida->valor);
    // The amount is compared in ten-thousandths as an integer: 999,999,999,999.99 times 10,000 is
    // 9,999,999,999,999,900, so no floating-point tolerance can hide a lost cent.
    EXPECT_EQ(lida->valor->dezMilesimos(), 9'999'999'999'999'900);
    EXPECT_EQ(lida->valor->formatar(), QStringLiteral("999.999.999.999,99"));

    EditarConta(TipoConta::Pagar, id);
    ASSERT_NE(forms::carregado<frmeditar>(), nullptr);
    EXPECT_EQ(forms::carregado<frmeditar>()->txtvalor->text(), QStringLiteral("999.999.999.999,99"));
}

// ---- Stored texts longer than the boxes ----

// An entry whose texts are longer than its boxes take (an older program, an import) keeps them when
// only its amount is edited: a box's limit holds for what is typed, never for what was read.
TEST_F(Maximo, TextosLongosGuardadosVoltamInteirosAoEditarOValor)
{
    // The prefixes and fill add up to 300 characters, 11 + 289 here and 7 + 293 for the centre,
    // above the 255 at which these boxes cut a paste.
    const QString fornecedor = QStringLiteral("Fornecedor ") + QString(289, u'F');
    const QString centro = QStringLiteral("Centro ") + QString(293, u'C');
    const QString subcentro = QString(300, u'S');
    // 301 characters with its final blank, which must survive the save without being doubled or
    // dropped.
    const QString documento = QStringLiteral("NF ") + QString(297, u'7') + u' ';
    const QString moeda = QString(300, u'M');
    // 70,001 characters, beyond the 65,535 at which the notes box stops accepting input.
    const QString notas = QString(70000, u'i') + u' ';
    teste::Dados()
        .fornecedor(fornecedor)
        .centro(TipoConta::Pagar, centro)
        .subcentro(TipoConta::Pagar, centro, subcentro);
    const qint64 id = teste::Dados()
                          .pagar()
                          .estatus("Pendente")
                          .empresa("Matriz")
                          .pagamento("Cartão")
                          .contraparte(fornecedor)
                          .data("2026/03/05")
                          .descricao(centro)
                          .subcentro(subcentro)
                          .documento(documento)
                          .informacoes(notas)
                          .valor(10.0)
                          .vencimento("2026/04/05")
                          .moeda(moeda)
                          .gravar();
    EditarConta(TipoConta::Pagar, id);
    frmeditar *d = forms::carregado<frmeditar>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtdocumento->text(), documento) << "shown whole";
    EXPECT_EQ(d->cbotipo->currentText(), fornecedor);
    // Only the amount is touched, so a difference in another column below must come from loading
    // or saving.
    teste::digitar(d->txtvalor, QStringLiteral("25,50"));
    d->cmdinserir->click();
    ASSERT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();

    const auto l = linhas(TipoConta::Pagar);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].contraparte, fornecedor);
    EXPECT_EQ(l[0].descricao, centro);
    EXPECT_EQ(l[0].subcentro, subcentro);
    EXPECT_EQ(l[0].documento, documento);
    EXPECT_EQ(l[0].moeda, moeda);
    EXPECT_EQ(l[0].informacoes, notas);
    EXPECT_DOUBLE_EQ(l[0].valor.toDouble(), 25.5);
}

// ---- Pastes longer than the column holds ----

struct Campo
{
    const char *nome;
    const char *dialogo; // "adicionar", "editar" or "multiplos"
    // Looked up with findChild, so renaming a widget's object name breaks the case at run time,
    // not at compile time.
    const char *caixa; // objectName of the box
    const char *rotulo; // how the message names it
};

void PrintTo(const Campo &k, std::ostream *os)
{
    *os << k.nome;
}

// Common helpers for the paste tests; kept apart from the parameterized class so that plain TEST_F
// tests can use them too.
class Colar : public Entrada
{
protected:
    // Opens the named dialog and returns it through the common base, or null if it did not load.
    // Any name other than the first two leads to the edit dialog, for which a row is inserted
    // first.
    BaseEntrada *abrir(const char *dialogo)
    {
        const QString q = QString::fromLatin1(dialogo);
        if (q == QStringLiteral("adicionar")) {
            AdicionarDespesa();
            return forms::carregado<frmadicionar>();
        }
        if (q == QStringLiteral("multiplos")) {
            AdicionarMultiplasDespesas();
            return forms::carregado<frmmultiplos>();
        }
        EditarConta(TipoConta::Pagar, inserirPagar(QStringLiteral("Ana"), 10));
        return forms::carregado<frmeditar>();
    }

    // Finds the line edit behind a box: for a combo box its inner editor, otherwise the widget
    // itself. Returns null when the name is unknown, the combo is not editable or the widget is of
    // another kind.
    static QLineEdit *caixa(BaseEntrada *d, const char *nome)
    {
        QWidget *w = d->findChild<QWidget *>(QString::fromLatin1(nome));
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->lineEdit();
        return qobject_cast<QLineEdit *>(w);
    }

    // One megabyte of digits, "0123456789" repeated.
    static QString megabyte()
    {
        // Grows by ten characters a turn and stops at the first length not below 1,048,576, which
        // is 1,048,580.
        QString t;
        t.reserve(1 << 20);
        while (t.size() < (1 << 20))
            t += QStringLiteral("0123456789");
        return t;
    }
};

class Colagem : public Colar, public ::testing::WithParamInterface<Campo>
{
};

// Pastes a short text first and an enormous one after it, showing that the limit applies to the
// whole content of the box rather than to the pasted part.
TEST_P(Colagem, TextoLongoDemaisECortadoComAviso)
{
    const Campo &k = GetParam();
    BaseEntrada *d = abrir(k.dialogo);
    ASSERT_NE(d, nullptr);
    QLineEdit *e = caixa(d, k.caixa);
    ASSERT_NE(e, nullptr);
    // For a combo box the keys go to the combo and not to its inner editor, as it is the combo
    // that stands in the dialog as the field.
    QWidget *alvo = e->parentWidget() && qobject_cast<QComboBox *>(e->parentWidget()) ? e->parentWidget() : e;
    e->clear();
    colar(alvo, QStringLiteral("NF 77"));
    EXPECT_EQ(e->text(), QStringLiteral("NF 77"));
    EXPECT_TRUE(respondedor.caixas.empty()) << "a paste that fits says nothing";

    colar(alvo, megabyte());
    // The 5 characters already there stay and 250 digits are added, making 255.
    EXPECT_EQ(e->text().size(), 255);
    EXPECT_TRUE(e->text().startsWith(QStringLiteral("NF 770123456789")));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("O texto colado no campo %1 passa de 255 caracteres, o máximo que ele aceita, e foi cortado.")
            .arg(QString::fromUtf8(k.rotulo)));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
}

INSTANTIATE_TEST_SUITE_P(Campos, Colagem,
    ::testing::Values(Campo { "DocumentoAoAdicionar", "adicionar", "txtdocumento", "Número do documento" },
        Campo { "DocumentoAoEditar", "editar", "txtdocumento", "Número do documento" },
        Campo { "DocumentoDasParcelas", "multiplos", "txtdocumento", "Documento" },
        Campo { "FornecedorAoAdicionar", "adicionar", "cbotipo", "Nome do fornecedor(credor)" },
        Campo { "MoedaAoEditar", "editar", "cbomoeda", "Moeda" }),
    [](const auto &info) { return std::string(info.param.nome); });

// Checks that the cut text is what gets stored, so the user finds in the database what the box
// showed after the warning.
TEST_F(Colar, DocumentoCortadoEGravadoComoFicou)
{
    AdicionarDespesa();
    frmadicionar *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    d->txtvencimento->definirTexto(QStringLiteral("10/01/2027"));
    d->txtvalor->setText(QStringLiteral("10,00"));
    colar(d->txtdocumento, megabyte());
    // Must be checked before saving: a box raised by the save itself would otherwise be mixed up
    // with the paste warning.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    d->cmdinserir->click();
    const auto l = linhas(TipoConta::Pagar);
    ASSERT_EQ(l.size(), 1);
    // The save adds one blank after the document number, so the column holds 256 characters
    // although the box stops at 255.
    EXPECT_EQ(l[0].documento, megabyte().left(255) + u' ');
}

} // namespace

namespace {

// A pick list refreshed while the file fails is left empty, never showing the names of before as
// if they had been read.
TEST_F(Colar, ListaRecarregadaQueFalhaFicaVazia)
{
    AdicionarDespesa();
    frmadicionar *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    // Without names in the list beforehand, finding it empty at the end would prove nothing.
    ASSERT_EQ(itens(d->cbotipo).size(), 3);
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE fornecedor RENAME TO fora"));
    // Refreshes the open dialog's list directly, while the table it reads is missing.
    AtualizarListasEntrada(RegistroEntrada::Contraparte, TipoConta::Pagar);
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE fora RENAME TO fornecedor"));
    EXPECT_TRUE(itens(d->cbotipo).isEmpty());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
}

} // namespace

namespace {

// The notes box is a multi-line editor with its own, larger limit, yet it must cut and warn in the
// same way as the single-line boxes.
TEST_F(Colar, NotasLongasDemaisSaoCortadasComAviso)
{
    AdicionarDespesa();
    frmadicionar *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    d->txtinfo->setPlainText(QStringLiteral("obs "));
    // setPlainText leaves the cursor at the start, so without this the digits would be pasted
    // before the existing text.
    d->txtinfo->moveCursor(QTextCursor::End);
    colar(d->txtinfo, megabyte());
    // The 4 characters of the first text leave room for 65,531 digits.
    EXPECT_EQ(d->txtinfo->toPlainText().size(), 65535);
    EXPECT_TRUE(d->txtinfo->toPlainText().startsWith(QStringLiteral("obs 0123456789")));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("O texto colado no campo Informações adicionais passa de "
                       "65.535 caracteres, o máximo que ele aceita, e foi cortado."));
    // Full: a typed character is refused too.
    QTest::keyClicks(d->txtinfo, QStringLiteral("x"));
    EXPECT_EQ(d->txtinfo->toPlainText().size(), 65535);
    // Still the single box from the paste: a key refused in a full box raises no message.
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

} // namespace
