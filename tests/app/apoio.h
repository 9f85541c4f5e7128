#pragma once
// Helpers of the start-up and main window tests.
#include "support/fixture.h"

#include "core/conexao.h"
#include "app/frmalerta.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/settings.h"

#include <QApplication>

namespace teste {

// A ledger entry due `dias` days from the fixture's today (or at the stored text `venc`).
inline void inserirConta(const QString &tabela, const QString &vencimento, double valor,
                         const QString &estatus = QStringLiteral("Pendente"), const QString &moeda = QStringLiteral("R$"),
                         const QString &contraparte = QStringLiteral("Fulano"))
{
    const QString campo = tabela == QStringLiteral("pagar") ? QStringLiteral("fornecedor") : QStringLiteral("cliente");
    ConexaoBanco->executar(QStringLiteral("INSERT INTO %1 (estatus, empresa, pagamento, %2, data, descricao, subcentro, "
                                          "documento, informacoes, valor, vencimento, moeda) "
                                          "VALUES (?, 'Empresa', 'Dinheiro', ?, '2026/12/01', 'Aluguel', 'Sala', "
                                          "'D1', 'nota', ?, ?, ?)")
                               .arg(tabela, campo),
                           {estatus, contraparte, valor, vencimento, moeda});
}

inline QString diaBanco(int dias)
{
    return instantePadrao().date().addDays(dias).toString(QStringLiteral("yyyy/MM/dd"));
}

inline void inserirMovimento(const QString &data, double valor, const QString &estatus = QStringLiteral("Pendente"))
{
    ConexaoBanco->executar(QStringLiteral("INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) "
                                          "VALUES (?, 'Banco A', 'Banco B', ?, 'Transferência', 'info', ?)"),
                           {estatus, data, valor});
}

// The cells of one column of a list, top to bottom.
inline QStringList coluna(const ListaRelatorio *lista, int c)
{
    QStringList r;
    for (int i = 0; i < lista->numeroLinhas(); ++i)
        r << lista->texto(i, c);
    return r;
}

// Fixture with the database, no alert at start unless a test asks, and the program's end recorded.
class Inicio : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
        cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("0"));
        terminou = 0;
        frmlogin::aoTerminar() = [this] { ++terminou; };
        frmprincipal::backupAutomatico() = [this](bool saida) { backups.push_back(saida); };
        frmalerta::envioAlerta() = [this](frmalerta *) { ++envios; };
    }
    void TearDown() override
    {
        Ambiente::TearDown();
        frmlogin::aoTerminar() = [] { QCoreApplication::exit(0); };
        frmprincipal::backupAutomatico() = nullptr;
        frmalerta::envioAlerta() = nullptr;
    }
    void exigirLogin(const QString &valor)
    {
        ConexaoBanco->executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = ?"), {valor});
    }

    int terminou = 0;
    int envios = 0;
    std::vector<bool> backups;
};

} // namespace teste

