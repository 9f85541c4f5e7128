#pragma once
// A data file with many ledger entries, spread over two years around today, for the benchmarks
// and for looking at the windows with realistic data.
#include "app/conexao.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

namespace gerador {

inline void preencher(qdb::Banco &banco, int pagar, int receber, int movimentos, const QDate &hoje)
{
    QRandomGenerator rng(20261214);
    const QStringList centros{"Aluguel", "Energia", "Folha de pagamento", "Impostos", "Material de escritório",
                              "Manutenção"};
    const QStringList subcentros{"Matriz", "Filial", "Depósito"};
    const QStringList formas{"Dinheiro", "Boleto", "Cartão de crédito", "PIX", "Banco do Brasil", "Caixa"};
    const QStringList pessoas{"Comercial Souza Ltda", "Maria das Graças", "João D'Ávila", "Padaria Pão Quente",
                              "Tecnologia Alfa S/A", "Distribuidora Beta"};
    const QStringList moedas{"R$", "R$", "R$", "R$", "USD", "EUR"};
    qdb::Transacao t(banco);
    for (const auto &[tabela, campo, n] : {std::tuple{QStringLiteral("pagar"), QStringLiteral("fornecedor"), pagar},
                                           std::tuple{QStringLiteral("receber"), QStringLiteral("cliente"), receber}}) {
        const QString sql = QStringLiteral("INSERT INTO %1 (estatus, empresa, pagamento, %2, data, descricao, subcentro, "
                                           "documento, informacoes, valor, vencimento, moeda) "
                                           "VALUES (?, 'Empresa Modelo', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(tabela, campo);
        for (int i = 0; i < n; ++i) {
            const QDate venc = hoje.addDays(qint64(rng.bounded(730)) - 365);
            const QDate data = venc.addDays(-qint64(rng.bounded(60)));
            const bool concluido = venc < hoje ? rng.bounded(10) < 8 : rng.bounded(10) < 2;
            const double valor = double(rng.bounded(1, 500000)) / 100.0;
            banco.executar(sql, {concluido ? QStringLiteral("Concluído") : QStringLiteral("Pendente"),
                                 formas[int(rng.bounded(formas.size()))], pessoas[int(rng.bounded(pessoas.size()))],
                                 fmt::dataBanco(data), centros[int(rng.bounded(centros.size()))],
                                 subcentros[int(rng.bounded(subcentros.size()))],
                                 QStringLiteral("NF-%1").arg(i + 1), QStringLiteral("Parcela %1").arg(i % 12 + 1), valor,
                                 fmt::dataBanco(venc), moedas[int(rng.bounded(moedas.size()))]});
        }
    }
    const QStringList tipos{"Depósito", "Saque", "Transferência"};
    for (int i = 0; i < movimentos; ++i) {
        const QDate data = hoje.addDays(qint64(rng.bounded(730)) - 365);
        banco.executar(QStringLiteral("INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {data < hoje ? QStringLiteral("Concluído") : QStringLiteral("Pendente"),
                        formas[int(rng.bounded(formas.size()))], formas[int(rng.bounded(formas.size()))],
                        fmt::dataBanco(data), tipos[int(rng.bounded(tipos.size()))],
                        QStringLiteral("Movimento %1").arg(i + 1), double(rng.bounded(1, 1000000)) / 100.0});
    }
    for (const QString &f : formas)
        banco.executar(QStringLiteral("INSERT OR IGNORE INTO fpagamento (pagamento) VALUES (?)"), {f});
    t.confirmar();
}

} // namespace gerador
