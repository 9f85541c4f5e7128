#pragma once
// The comparisons' tests: a fresh data file, entries written through the shared builder, the
// windows opened from their menu items and read as the user reads them.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>

namespace teste {

class Comparacoes : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }
    void TearDown() override
    {
        plataforma::forms::descarregarTodos();
        Ambiente::TearDown();
    }

    // The menu item's action, as its click runs it.
    static void item(const char *nome)
    {
        ASSERT_TRUE(nucleo::ExecutarComando(QString::fromLatin1(nome))) << nome;
        QApplication::processEvents();
    }

    static QString lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll());
    }

    // Exports through the button, answering the save dialog with the name and "Não" to the question.
    QString exportar(QAbstractButton *b, const QString &nome)
    {
        const QString caminho = QDir(pasta()).filePath(nome);
        respondedor.arquivos.push_back(caminho);
        respondedor.respostas.push_back(plataforma::dlg::Resposta::Nao);
        clicar(b);
        return lerArquivo(caminho);
    }
};

} // namespace teste
