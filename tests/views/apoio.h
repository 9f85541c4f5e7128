#pragma once
// The period views' tests: a fresh data file, entries written through the shared builder, the
// views opened from their menu items, and their lists read back as the user reads them.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/forms.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStringList>

namespace teste {

class Visoes : public Ambiente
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

    // One column of a list, top to bottom.
    static QStringList coluna(const QAbstractItemView *v, const QString &titulo)
    {
        const LeitorLista l(v);
        QStringList r;
        for (int i = 0; i < l.linhas(); ++i)
            r << l.celula(i, titulo);
        return r;
    }

    static QString lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll());
    }
};

} // namespace teste
