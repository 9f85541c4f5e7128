#pragma once
// The statistics' tests: a fresh data file, entries written through the shared builder, the
// statistics run from their menu items, and the two windows read back as the user reads them.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"
#include "support/nomes.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/forms.h"
#include "statistics/frmestatisticas.h"
#include "statistics/frmestforncli.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>

namespace teste {

class Estatisticas : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    // The menu item's action, as its click runs it.
    static void item(const char *nome)
    {
        ASSERT_TRUE(nucleo::ExecutarComando(QString::fromLatin1(nome))) << nome;
        QApplication::processEvents();
    }

    // A failed read told by its one box, "Ocorreu o seguinte erro: …"; the box answered, the boxes
    // start afresh.
    void falhaAvisada()
    {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
            << respondedor.caixas[0].texto.toStdString();
        respondedor.caixas.clear();
        QApplication::processEvents();
    }

    static estatisticas::frmestatisticas *totais()
    {
        return plataforma::forms::carregado<estatisticas::frmestatisticas>();
    }
    static estatisticas::frmestforncli *itens() { return plataforma::forms::carregado<estatisticas::frmestforncli>(); }

    // The six rows, "caption|figure", top to bottom.
    static QStringList linhas(const estatisticas::frmestatisticas *w)
    {
        const QLabel *const c[] = { w->lbl1, w->lbl2, w->lbl3, w->lbl4, w->lbl5, w->lbl6 };
        const QLabel *const v[]
            = { w->lbltotalcad, w->lbltotal, w->lbltotalpg, w->lblqtdpg, w->lbltotalpen, w->lblqtdpen };
        QStringList r;
        for (int i = 0; i < 6; ++i)
            r << c[i]->text() + u'|' + v[i]->text();
        return r;
    }

    // Every row of a list, cells joined by " | ".
    static QStringList tabela(const QAbstractItemView *v)
    {
        const LeitorLista l(v);
        QStringList r;
        for (int i = 0; i < l.linhas(); ++i)
            r << l.linha(i).join(QStringLiteral(" | "));
        return r;
    }
};

} // namespace teste
