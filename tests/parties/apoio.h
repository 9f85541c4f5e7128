#pragma once
// The contact tests' fixture: a fresh data file, customers and suppliers written with every field
// (teste::FichaContato), the stored row read back, and the user's gestures on the windows.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "core/conexao.h"
#include "parties/contatos.h"
#include "parties/frmcadcontato.h"
#include "parties/frmcliente.h"
#include "platform/forms.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace teste {

class Contatos : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static QString tabela(TipoContato t)
    {
        return t == TipoContato::Cliente ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
    }

    // Writes the row as the program would; returns its código.
    static qint64 gravar(TipoContato t, const FichaContato &r)
    {
        return t == TipoContato::Cliente ? Dados().cliente(r) : Dados().fornecedor(r);
    }
    static qint64 cliente(const FichaContato &r) { return gravar(TipoContato::Cliente, r); }
    static qint64 cliente(const QString &nome)
    {
        FichaContato r;
        r.nome = nome;
        return cliente(r);
    }

    // Every stored row of the table, each as its 17 columns in the dialog's order.
    static QList<QStringList> linhas(TipoContato t)
    {
        QList<QStringList> r;
        qdb::Consulta q = ConexaoBanco->consulta(
            QStringLiteral("SELECT nome, cpf, nascimento, pais, estado, cidade, bairro, endereco, tel, tel2, cel, "
                           "site, email, insc, local, adicionais, tipo FROM %1 ORDER BY código")
                .arg(tabela(t)));
        while (q.proxima()) {
            QStringList l;
            for (int i = 0; i < 17; ++i)
                l << (q.nulo(i) ? QStringLiteral("<NULL>") : q.texto(i));
            r << l;
        }
        return r;
    }
    static QStringList nomes(TipoContato t)
    {
        QStringList r;
        for (const QStringList &l : linhas(t))
            r << l.first();
        return r;
    }

    // The database refuses every new or changed row of the table.
    static void recusarGravacoes(TipoContato t)
    {
        ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa_i BEFORE INSERT ON %1 BEGIN "
                                              "SELECT RAISE(ABORT, 'gravação recusada'); END")
                                   .arg(tabela(t)));
        ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa_u BEFORE UPDATE ON %1 BEGIN "
                                              "SELECT RAISE(ABORT, 'gravação recusada'); END")
                                   .arg(tabela(t)));
    }

    // The customer list as the main window's item opens it.
    static frmcliente *abrirLista()
    {
        AbrirListaClientes();
        frmcliente *j = forms::carregado<frmcliente>();
        j->resize(1000, 600);
        return j;
    }

    // Clicks a toolbar button as the user does.
    static void clicarBarra(frmcliente *j, const char *chave)
    {
        QAction *a = j->botao(QString::fromLatin1(chave));
        ASSERT_NE(a, nullptr) << chave;
        QWidget *b = j->tbrbarra->widgetForAction(a);
        ASSERT_NE(b, nullptr) << chave;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks the row whose cell in `titulo` reads `texto`.
    static void clicarLinha(frmcliente *j, const QString &titulo, const QString &texto)
    {
        const int linha = int(LeitorLista(j->lstcontato).coluna(titulo).indexOf(texto));
        ASSERT_GE(linha, 0) << texto.toStdString();
        teste::clicarLinha(j->lstcontato, linha, Qt::NoModifier, 1);
    }

    // Right-click over the list, then a click on the pop-up item.
    static void menuDaLista(frmcliente *j, QAction *item)
    {
        // Over the selected row; over the empty part of the list when none is selected.
        ListaRelatorio *lista = j->lstcontato;
        const QList<int> sel = lista->linhasSelecionadas();
        const QPoint p = sel.isEmpty() ? QPoint(5, lista->viewport()->height() - 5)
                                       : lista->visualRect(lista->modelo()->index(sel.first(), 1)).center();
        QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, p);
        ASSERT_TRUE(j->mnupopup->isVisible());
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(j->mnupopup, Qt::LeftButton, {}, j->mnupopup->actionGeometry(item).center());
    }

    static void clicarCabecalho(ListaRelatorio *lista, int logica) { teste::clicarCabecalho(lista->header(), logica); }

    QStringList textosCaixas() const
    {
        QStringList r;
        for (const dlg::Caixa &c : respondedor.caixas)
            r << c.texto;
        return r;
    }
};

} // namespace teste
