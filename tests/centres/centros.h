#pragma once
// What the registry tests share: a data file, the windows driven as a user drives them, and the
// stored names read back.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "centres/frmcentros.h"
#include "centres/frmempresa.h"
#include "centres/frmsubcentro.h"
#include "core/conexao.h"
#include "entry/registros.h"

#include <QApplication>
#include <QCollator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace teste {

class Registros : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static QStringList coluna(const QString &sql)
    {
        QStringList r;
        auto c = ConexaoBanco->consulta(sql);
        while (c.proxima())
            r << (c.nulo(0) ? QStringLiteral("<nulo>") : c.texto(0));
        return r;
    }
    // The registry's names as stored, in the order the windows list them.
    static QStringList nomes(const QString &tabela)
    {
        QStringList l = coluna(QStringLiteral("SELECT descricao FROM %1").arg(tabela));
        QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ordem.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(l.begin(), l.end(), [&ordem](const QString &a, const QString &b) { return ordem.compare(a, b) < 0; });
        return l;
    }
    // One column of a ledger, in the order the rows were written.
    static QStringList livro(const QString &tabela, const QString &campo)
    {
        return coluna(QStringLiteral("SELECT %1 FROM %2 ORDER BY código").arg(campo, tabela));
    }

    static QStringList itens(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    // The last box shown, or an empty box.
    dlg::Caixa ultimaCaixa() const { return respondedor.caixas.empty() ? dlg::Caixa {} : respondedor.caixas.back(); }
};

} // namespace teste
