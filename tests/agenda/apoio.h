#pragma once
// The agenda tests' fixture: a fresh data file, appointments written by the data builder and read
// back from the table, and the user's gestures on the windows.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "agenda/frmcadcompromisso.h"
#include "agenda/frmcalendario.h"
#include "agenda/frmcompromisso.h"
#include "agenda/frmjurosdesconto.h"
#include "agenda/frmjurosparcelado.h"
#include "agenda/frmordemserv.h"
#include "agenda/frmretcompromisso.h"
#include "agenda/listacompromissos.h"
#include "core/conexao.h"
#include "platform/forms.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace teste {

class Agenda : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static qint64 compromisso(
        const char *data, const char *hora, const char *titulo, const char *local = "", const char *descricao = "")
    {
        return Dados().compromisso(QString::fromUtf8(data), QString::fromUtf8(hora), QString::fromUtf8(titulo),
            QString::fromUtf8(local), QString::fromUtf8(descricao));
    }

    // Every stored row as "id|data|hora|Titulo|local|descricao", in id order.
    static QStringList linhas()
    {
        QStringList r;
        plataforma::qdb::Consulta q = nucleo::ConexaoBanco->consulta(
            QStringLiteral("SELECT id, data, hora, Titulo, local, descricao FROM compromisso ORDER BY id"));
        while (q.proxima()) {
            QStringList l;
            for (int i = 0; i < 6; ++i)
                l << (q.nulo(i) ? QStringLiteral("<NULL>") : q.texto(i));
            r << l.join(u'|');
        }
        return r;
    }

    QStringList textosCaixas() const
    {
        QStringList r;
        for (const plataforma::dlg::Caixa &c : respondedor.caixas)
            r << c.texto;
        return r;
    }

    static QString lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll());
    }

    // Clicks the toolbar button of the key, as the user does.
    static void clicarBarra(QToolBar *barra, const char *chave)
    {
        QAction *alvo = nullptr;
        for (QAction *a : barra->actions())
            if (a->data().toString() == QLatin1String(chave))
                alvo = a;
        ASSERT_NE(alvo, nullptr) << chave;
        QWidget *b = barra->widgetForAction(alvo);
        ASSERT_NE(b, nullptr) << chave;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks a row of the list.
    static void clicarLinha(plataforma::ListaRelatorio *lista, int linha)
    {
        teste::clicarLinha(lista, linha, Qt::NoModifier, 2);
    }

    static void clicarCabecalho(plataforma::ListaRelatorio *lista, int logica)
    {
        teste::clicarCabecalho(lista->header(), logica);
    }

    // The list window as the main window's item opens it.
    static agenda::frmcompromisso *abrirLista()
    {
        agenda::AbrirListaCompromissos();
        return plataforma::forms::carregado<agenda::frmcompromisso>();
    }
};

} // namespace teste
