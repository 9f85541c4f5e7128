#pragma once
// Shared set-up of the entry dialog tests: a database with registries and helpers to read rows.
#include "support/fixture.h"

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
struct Linha {
    QString estatus, empresa, pagamento, contraparte, data, descricao, subcentro, documento, informacoes;
    QVariant valor;
    QString tipoValor, vencimento, moeda;
    bool empresaNula = false;
};

class Entrada : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
        qdb::Banco &b = *ConexaoBanco;
        for (const char *p : {"Dinheiro", "Cartão"})
            b.executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), {QString::fromUtf8(p)});
        for (const char *c : {"Aluguel", "Energia"})
            b.executar(QStringLiteral("INSERT INTO pcontapagar (descricao) VALUES (?)"), {QString::fromUtf8(c)});
        b.executar(QStringLiteral("INSERT INTO pcontareceber (descricao) VALUES ('Vendas')"));
        for (auto [centro, sub] : {std::pair{"Energia", "Loja"}, {"Energia", "Escritório"}, {"Aluguel", "Sede"}})
            b.executar(QStringLiteral("INSERT INTO subcentro_pagar (centro, subcentro) VALUES (?, ?)"),
                       {QString::fromUtf8(centro), QString::fromUtf8(sub)});
        b.executar(QStringLiteral("INSERT INTO subcentro_receber (centro, subcentro) VALUES ('Vendas', 'Balcão')"));
        for (const char *f : {"Bruno", "Ana", "D'Ávila Ltda"})
            b.executar(QStringLiteral("INSERT INTO fornecedor (nome) VALUES (?)"), {QString::fromUtf8(f)});
        b.executar(QStringLiteral("INSERT INTO cliente (nome) VALUES (?)"), {QStringLiteral("José Çá")});
        for (const char *e : {"Matriz", "Filial"})
            b.executar(QStringLiteral("INSERT INTO empresa (descricao) VALUES (?)"), {QString::fromUtf8(e)});
    }

    void TearDown() override
    {
        // A test may have set what the "+" buttons open.
        for (auto r : {RegistroEntrada::Pagamento, RegistroEntrada::Centro, RegistroEntrada::Contraparte,
                       RegistroEntrada::Empresa})
            DefinirAbridorRegistro(r, {});
        Ambiente::TearDown();
    }

    static QList<Linha> linhas(TipoConta tipo)
    {
        QList<Linha> r;
        auto c = ConexaoBanco->consulta(
            QStringLiteral("SELECT estatus, empresa, pagamento, %1, data, descricao, subcentro, documento, informacoes, "
                           "valor, typeof(valor), vencimento, moeda, empresa IS NULL FROM %2 ORDER BY código")
                .arg(tracos(tipo).contraparte, tracos(tipo).tabela));
        while (c.proxima())
            r.push_back(Linha{c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.texto(6),
                              c.texto(7), c.texto(8), c.valor(9), c.texto(10), c.texto(11), c.texto(12),
                              c.inteiro(13) != 0});
        return r;
    }

    static qint64 contar(const QString &tabela)
    {
        return ConexaoBanco->escalar(QStringLiteral("SELECT count(*) FROM ") + tabela).toLongLong();
    }

    static qint64 inserirPagar(const QString &fornecedor, double valor, const QString &empresa = QStringLiteral("Matriz"))
    {
        ConexaoBanco->executar(
            QStringLiteral("INSERT INTO pagar (estatus, empresa, pagamento, fornecedor, data, descricao, subcentro, "
                           "documento, informacoes, valor, vencimento, moeda) VALUES ('Pendente', ?, 'Cartão', ?, "
                           "'2026/03/05', 'Aluguel', 'Sede', '12 ', 'nota ', ?, '2026/04/05', 'USD')"),
            {empresa, fornecedor, valor});
        return ConexaoBanco->ultimoId();
    }

    static void escolher(QComboBox *c, const QString &texto)
    {
        const int i = c->findText(texto);
        if (i >= 0)
            c->setCurrentIndex(i);
        else
            c->setEditText(texto);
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
