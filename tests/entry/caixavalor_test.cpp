#include "support/fixture.h"

#include "platform/caixavalor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

using namespace plataforma;

namespace {

void sair(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

void entrar(QWidget *w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Typing into an empty box, then leaving it.
struct Digitacao
{
    const char *teclas;
    const char *depoisDeDigitar;
    const char *depoisDeSair;
};

class CaixaValor_ : public teste::Ambiente
{
};

class CaixaValorDigitacao : public teste::Ambiente, public ::testing::WithParamInterface<Digitacao>
{
};

TEST_P(CaixaValorDigitacao, FiltraAsTeclasEFormataAoSair)
{
    const Digitacao d = GetParam();
    CaixaValor caixa;
    QTest::keyClicks(&caixa, QString::fromUtf8(d.teclas));
    EXPECT_EQ(caixa.text(), QString::fromUtf8(d.depoisDeDigitar));
    sair(&caixa);
    EXPECT_EQ(caixa.text(), QString::fromUtf8(d.depoisDeSair));
}

INSTANTIATE_TEST_SUITE_P(Teclas, CaixaValorDigitacao,
    ::testing::Values(Digitacao { "1234,5", "1234,5", "1.234,50" }, // the usual case
        Digitacao { "12a3b", "123", "123,00" }, // letters refused
        Digitacao { "R$ 10", "10", "10,00" }, // symbols and blanks refused
        Digitacao { "-5", "5", "5,00" }, // no sign
        Digitacao { "1,2,3", "1,23", "1,23" }, // a second comma refused
        Digitacao { "1,234", "1,23", "1,23" }, // a third decimal refused
        Digitacao { ",5", ",5", "0,50" }, // a leading comma
        Digitacao { ".", ".", "0,00" }, // a lone point
        Digitacao { "", "", "0,00" }, // left empty
        Digitacao { "1.000.000.000,00", "1.000.000.000,00", "1.000.000.000,00" },
        Digitacao { "1000000000", "1000000000", "1.000.000.000,00" },
        Digitacao { "1..2", "1..2", "12,00" }), // stray points ignored
    [](const auto &info) { return teste::nomeTeste(info.param.teclas, teste::Simbolos::PorExtenso); });

// One key on a given text and caret.
struct Tecla
{
    const char *texto;
    int cursor;
    int selecao; // characters selected before the caret
    char tecla;
    const char *resultado;
};

class CaixaValorTecla : public teste::Ambiente, public ::testing::WithParamInterface<Tecla>
{
};

TEST_P(CaixaValorTecla, AplicaAsRegrasDoCursor)
{
    const Tecla t = GetParam();
    CaixaValor caixa;
    caixa.setText(QString::fromUtf8(t.texto));
    if (t.selecao > 0)
        caixa.setSelection(t.cursor - t.selecao, t.selecao);
    else
        caixa.setCursorPosition(t.cursor);
    QTest::keyClick(&caixa, t.tecla);
    EXPECT_EQ(caixa.text(), QString::fromUtf8(t.resultado));
}

INSTANTIATE_TEST_SUITE_P(Cursor, CaixaValorTecla,
    ::testing::Values(Tecla { "1,23", 4, 0, '4', "1,23" }, // two decimals, caret after the comma
        Tecla { "1,23", 3, 0, '4', "1,23" }, // anywhere after the comma
        Tecla { "1,23", 1, 0, '4', "14,23" }, // before the comma digits still go in
        Tecla { "1,23", 0, 0, '.', ".1,23" }, // points anywhere
        Tecla { "1,23", 4, 2, '5', "1,23" }, // a selection does not lift the block
        Tecla { "20,00", 5, 5, '7', "7" }, // typing over the whole amount replaces it
        Tecla { "20,00", 2, 2, '3', "3,00" }, // the whole part selected from the right
        Tecla { "1,2", 3, 0, '5', "1,25" }, // one decimal: the second goes in
        Tecla { "1,234", 5, 0, '5', "1,2345" }, // three decimals (pasted): the block is at two only
        Tecla { "12", 2, 0, ',', "12," }),
    [](const auto &info) {
        using teste::Simbolos;
        const Tecla &t = info.param;
        return teste::nomeCaso(teste::nomeTeste(t.texto, Simbolos::PorExtenso), "cursor", t.cursor, "selecao",
            t.selecao, "tecla", teste::nomeTeste(QString(QChar(t.tecla)), Simbolos::PorExtenso));
    });

TEST_F(CaixaValor_, BackspaceEnterEFoco)
{
    CaixaValor caixa;
    caixa.setText(QStringLiteral("1,23"));
    caixa.setCursorPosition(4);
    QTest::keyClick(&caixa, Qt::Key_Backspace);
    EXPECT_EQ(caixa.text(), QStringLiteral("1,2"));

    QSignalSpy enter(&caixa, &CaixaValor::enterPressionado);
    QTest::keyClick(&caixa, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(caixa.text(), QStringLiteral("1,2")) << "Enter adds nothing";

    caixa.setText(QStringLiteral("1234567,8"));
    entrar(&caixa);
    EXPECT_EQ(caixa.text(), QStringLiteral("1.234.567,80")) << "formatted when it gains the focus";
    caixa.clear();
    entrar(&caixa);
    EXPECT_EQ(caixa.text(), QString()) << "an empty box stays empty on entry";
}

TEST_F(CaixaValor_, TextoColadoSegueAsMesmasRegras)
{
    CaixaValor caixa;
    caixa.setText(QStringLiteral("12"));
    caixa.setCursorPosition(2);
    caixa.insert(QStringLiteral("a,b"));
    EXPECT_EQ(caixa.text(), QStringLiteral("12"));
    caixa.insert(QStringLiteral(",5"));
    EXPECT_EQ(caixa.text(), QStringLiteral("12,5"));
    caixa.insert(QStringLiteral(",1"));
    EXPECT_EQ(caixa.text(), QStringLiteral("12,5")) << "a second comma";
}

TEST_F(CaixaValor_, LeOValorDigitado)
{
    struct Caso
    {
        const char *texto;
        std::optional<qint64> centavos;
    };
    for (const Caso &c : { Caso { "1.234,56", 123456 }, Caso { "1234,5", 123450 }, Caso { ",5", 50 },
             Caso { "0,00", 0 }, Caso { "1.000.000.000,00", 100000000000 }, Caso { "12.34.5", 1234500 },
             Caso { "", std::nullopt }, Caso { "abc", std::nullopt }, Caso { "1,2,3", std::nullopt } }) {
        const auto v = CaixaValor::ler(QString::fromUtf8(c.texto));
        ASSERT_EQ(v.has_value(), c.centavos.has_value()) << c.texto;
        if (v)
            EXPECT_EQ(v->dezMilesimos(), *c.centavos * 100) << c.texto;
    }
    // A text that cannot be read stays as it is through the formatting.
    EXPECT_EQ(CaixaValor::formatar(QStringLiteral("1,2,3")), QStringLiteral("1,2,3"));
}

} // namespace
