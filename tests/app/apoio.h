#pragma once
// Helpers of the start-up and main window tests.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "app/frmalerta.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "email/cofre.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/settings.h"

#include <QApplication>

namespace teste {

// A ledger entry ("pagar" or "receber") due at the stored text `vencimento`.
inline void inserirConta(const QString &tabela, const QString &vencimento, double valor,
    const QString &estatus = QStringLiteral("Pendente"), const QString &moeda = QStringLiteral("R$"),
    const QString &contraparte = QStringLiteral("Fulano"))
{
    Dados()
        .conta(tabela == QStringLiteral("pagar") ? nucleo::TipoConta::Pagar : nucleo::TipoConta::Receber)
        .estatus(estatus)
        .empresa("Empresa")
        .pagamento("Dinheiro")
        .contraparte(contraparte)
        .data("2026/12/01")
        .descricao("Aluguel")
        .subcentro("Sala")
        .documento("D1")
        .informacoes("nota")
        .valor(valor)
        .vencimento(QVariant(vencimento))
        .moeda(moeda)
        .gravar();
}

inline QString diaBanco(int dias)
{
    return instantePadrao().date().addDays(dias).toString(QStringLiteral("yyyy/MM/dd"));
}

inline void inserirMovimento(const QString &data, double valor, const QString &estatus = QStringLiteral("Pendente"))
{
    Dados().movimento().estatus(estatus).data(QVariant(data)).valor(valor).gravar();
}

// The cells of one column of a list, top to bottom.
inline QStringList coluna(const QAbstractItemView *lista, int c)
{
    return LeitorLista(lista).coluna(c);
}

// A keyring that keeps no password: the windows that read the SMTP password find none, without
// the machine's own keyring (which may be absent, or answer only on glib's event loop).
class CofreVazio : public correio::Cofre
{
public:
    correio::LeituraSenha ler(const QString &) override { return { correio::EstadoSenha::Nenhuma, {}, {} }; }
    QString gravar(const QString &, const QString &) override { return {}; }
};

// Fixture with the database, no alert at start unless a test asks, and the program's end recorded.
class Inicio : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        correio::instalarCofre(std::make_shared<CofreVazio>());
        criarBanco();
        plataforma::cfg::gravar(
            QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("0"));
        terminou = 0;
        aplicacao::frmlogin::aoTerminar() = [this] { ++terminou; };
        aplicacao::frmprincipal::backupAutomatico() = [this](bool saida) { backups.push_back(saida); };
        aplicacao::frmalerta::envioAlerta() = [this](aplicacao::frmalerta *) { ++envios; };
    }
    void TearDown() override
    {
        Ambiente::TearDown();
        aplicacao::frmlogin::aoTerminar() = [] { QCoreApplication::exit(0); };
        aplicacao::frmprincipal::backupAutomatico() = nullptr;
        aplicacao::frmalerta::envioAlerta() = nullptr;
        correio::instalarCofre(nullptr);
    }
    void exigirLogin(const QString &valor)
    {
        nucleo::ConexaoBanco->executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = ?"), { valor });
    }

    int terminou = 0;
    int envios = 0;
    std::vector<bool> backups;
};

} // namespace teste
