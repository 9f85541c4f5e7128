/*
 * Gives the dialog tests a database already filled with payment forms, centres, suppliers, a
 * client and companies, and lets them compare what a dialog saved with the stored rows. Set-up
 * creates the database before writing the registries, and tear-down resets the registry openers
 * before the base clean-up runs. The helpers query the current connection directly, so they report
 * the tables themselves rather than what a window shows. A test can thus insert a payable entry,
 * drive a dialog and read the outcome independently.
 */
#pragma once
// Shared set-up of the entry dialog tests: a database with registries and helpers to read rows.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"

#include "app/subsistemas.h"
#include "core/conexao.h"
#include "entry/frmadicionar.h"
#include "entry/frmeditar.h"
#include "entry/frmmultiplos.h"
#include "entry/lancadores.h"
#include "entry/registros.h"
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/db.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace teste {

// One stored ledger row, every column as text (valor as stored, with its SQLite type).
struct Linha
{
    QString estatus, empresa, pagamento, contraparte, data, descricao, subcentro, documento, informacoes;
    QVariant valor;
    QString tipoValor, vencimento, moeda;
    bool empresaNula = false;
};

// The seeded names are counted on by the tests: they expect three suppliers and one client in the
// pick lists, so adding one here changes their results.
class Entrada : public Ambiente
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the tables must exist before Dados writes to them.
        Ambiente::SetUp();
        criarBanco();
        Dados()
            .formaPagamento("Dinheiro")
            .formaPagamento("Cartão")
            .centro(TipoConta::Pagar, "Aluguel")
            .centro(TipoConta::Pagar, "Energia")
            .centro(TipoConta::Receber, "Vendas")
            .subcentro(TipoConta::Pagar, "Energia", "Loja")
            .subcentro(TipoConta::Pagar, "Energia", "Escritório")
            .subcentro(TipoConta::Pagar, "Aluguel", "Sede")
            .subcentro(TipoConta::Receber, "Vendas", "Balcão")
            .fornecedor("Bruno")
            .fornecedor("Ana")
            .fornecedor("D'Ávila Ltda")
            .cliente("José Çá")
            .empresa("Matriz")
            .empresa("Filial");
    }

    void TearDown() override
    {
        // A test may have set what the "+" buttons open: clear them, and give back what the
        // program itself registers to the next test.
        for (auto r : { RegistroEntrada::Pagamento, RegistroEntrada::Centro, RegistroEntrada::Contraparte,
                 RegistroEntrada::Empresa })
            DefinirAbridorRegistro(r, {});
        // Has to follow the loop: in the other order the empty openers would replace the ones
        // registered here.
        aplicacao::RegistrarSubsistemas();
        Ambiente::TearDown();
    }

    // Ordering by código lets tests address rows by position, index 0 being the lowest code. The
    // table and the counterparty column depend on tipo; empresa is also tested for NULL, which its
    // text alone may not reveal.
    static QList<Linha> linhas(TipoConta tipo)
    {
        QList<Linha> r;
        auto c = ConexaoBanco->consulta(QStringLiteral(
            "SELECT estatus, empresa, pagamento, %1, data, descricao, subcentro, documento, informacoes, "
            "valor, typeof(valor), vencimento, moeda, empresa IS NULL FROM %2 ORDER BY código")
                                            .arg(tracos(tipo).contraparte, tracos(tipo).tabela));
        while (c.proxima())
            r.push_back(Linha { c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.texto(6),
                c.texto(7), c.texto(8), c.valor(9), c.texto(10), c.texto(11), c.texto(12), c.inteiro(13) != 0 });
        return r;
    }

    static qint64 contar(const QString &tabela)
    {
        return ConexaoBanco->escalar(QStringLiteral("SELECT count(*) FROM ") + tabela).toLongLong();
    }

    // Returns the code of the new row, which tests pass on to EditarConta. The trailing blanks in
    // documento and informacoes are part of the stored text.
    static qint64 inserirPagar(
        const QString &fornecedor, double valor, const QString &empresa = QStringLiteral("Matriz"))
    {
        return Dados()
            .pagar()
            .estatus("Pendente")
            .empresa(empresa)
            .pagamento("Cartão")
            .contraparte(fornecedor)
            .data("2026/03/05")
            .descricao("Aluguel")
            .subcentro("Sede")
            .documento("12 ")
            .informacoes("nota ")
            .valor(valor)
            .vencimento("2026/04/05")
            .moeda("USD")
            .gravar();
    }

    static QStringList itens(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

// "Ocorreu o seguinte erro ao tentar cadastrar os dados: " boxes.
inline bool ehErroCadastro(const dlg::Caixa &c)
{
    return c.texto.startsWith(QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: "))
        && c.titulo == QStringLiteral("Erro") && c.icone == dlg::Icone::Exclamacao;
}

} // namespace teste
