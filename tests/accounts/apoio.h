#pragma once
// Shared set-up of the payment method and bank movement tests: a database file, the windows
// opened as the main menu opens them and helpers that read what the user sees.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "accounts/frmcadmovimento.h"
#include "accounts/frmcmovimento.h"
#include "accounts/frmpagamento.h"
#include "core/conexao.h"
#include "platform/caixavalor.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace teste {

class Bancario : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static bancario::frmpagamento *abrirFormas()
    {
        bancario::AbrirFormasPagamento();
        return forms::carregado<bancario::frmpagamento>();
    }

    static bancario::frmcmovimento *abrirMovimentos()
    {
        bancario::AbrirMovimentoBancario();
        return forms::carregado<bancario::frmcmovimento>();
    }

    // The stored names of the payment method table, in its order.
    static QStringList formasGravadas()
    {
        QStringList r;
        auto c = ConexaoBanco->consulta(QStringLiteral("SELECT pagamento FROM fpagamento ORDER BY rowid"));
        while (c.proxima())
            r << c.texto(0);
        return r;
    }

    static qint64 contar(const QString &tabela)
    {
        return ConexaoBanco->escalar(QStringLiteral("SELECT count(*) FROM ") + tabela).toLongLong();
    }
};

} // namespace teste
