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
#include <QMouseEvent>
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

    static QString tabela(pessoas::TipoContato t)
    {
        return t == pessoas::TipoContato::Cliente ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
    }

    // Writes the row as the program would; returns its código.
    static qint64 gravar(pessoas::TipoContato t, const FichaContato &r)
    {
        return t == pessoas::TipoContato::Cliente ? Dados().cliente(r) : Dados().fornecedor(r);
    }
    static qint64 cliente(const FichaContato &r) { return gravar(pessoas::TipoContato::Cliente, r); }
    static qint64 cliente(const QString &nome)
    {
        FichaContato r;
        r.nome = nome;
        return cliente(r);
    }
    static qint64 fornecedor(const FichaContato &r) { return gravar(pessoas::TipoContato::Fornecedor, r); }
    static qint64 fornecedor(const QString &nome)
    {
        FichaContato r;
        r.nome = nome;
        return fornecedor(r);
    }

    // Every stored row of the table, each as its 17 columns in the dialog's order.
    static QList<QStringList> linhas(pessoas::TipoContato t)
    {
        QList<QStringList> r;
        plataforma::qdb::Consulta q = nucleo::ConexaoBanco->consulta(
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
    static QStringList nomes(pessoas::TipoContato t)
    {
        QStringList r;
        for (const QStringList &l : linhas(t))
            r << l.first();
        return r;
    }

    // The database refuses every new or changed row of the table.
    static void recusarGravacoes(pessoas::TipoContato t)
    {
        nucleo::ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa_i BEFORE INSERT ON %1 BEGIN "
                                                      "SELECT RAISE(ABORT, 'gravação recusada'); END")
                                           .arg(tabela(t)));
        nucleo::ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa_u BEFORE UPDATE ON %1 BEGIN "
                                                      "SELECT RAISE(ABORT, 'gravação recusada'); END")
                                           .arg(tabela(t)));
    }

    // The list of the kind as the main window's item opens it.
    static pessoas::frmlistacontato *abrirLista(pessoas::TipoContato t)
    {
        pessoas::AbrirListaContatos(t);
        pessoas::frmlistacontato *j = pessoas::listaContatosCarregada(t);
        j->resize(1000, 600);
        return j;
    }
    static pessoas::frmcliente *abrirLista()
    {
        return static_cast<pessoas::frmcliente *>(abrirLista(pessoas::TipoContato::Cliente));
    }

    // Clicks a toolbar button as the user does.
    static void clicarBarra(pessoas::frmlistacontato *j, const char *chave)
    {
        QAction *a = j->botao(QString::fromLatin1(chave));
        ASSERT_NE(a, nullptr) << chave;
        QWidget *b = j->tbrbarra->widgetForAction(a);
        ASSERT_NE(b, nullptr) << chave;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks the row whose cell in `titulo` reads `texto`.
    static void clicarLinha(pessoas::frmlistacontato *j, const QString &titulo, const QString &texto)
    {
        const int linha = int(LeitorLista(j->lstcontato).coluna(titulo).indexOf(texto));
        ASSERT_GE(linha, 0) << texto.toStdString();
        teste::clicarLinha(j->lstcontato, linha, Qt::NoModifier, 1);
    }

    // Right-click over the list, then a click on the pop-up item.
    static void menuDaLista(pessoas::frmlistacontato *j, QAction *item)
    {
        // Over the selected row; over the empty part of the list when none is selected.
        plataforma::ListaRelatorio *lista = j->lstcontato;
        const QList<int> sel = lista->linhasSelecionadas();
        const QPoint p = sel.isEmpty() ? QPoint(5, lista->viewport()->height() - 5)
                                       : lista->visualRect(lista->modelo()->index(sel.first(), 1)).center();
        QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, p);
        ASSERT_TRUE(j->mnupopup->isVisible());
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(j->mnupopup, Qt::LeftButton, {}, j->mnupopup->actionGeometry(item).center());
    }

    static void clicarCabecalho(plataforma::ListaRelatorio *lista, int logica)
    {
        teste::clicarCabecalho(lista->header(), logica);
    }

    // Drags a column header onto the place of another, as the user does with the mouse.
    static void arrastarCabecalho(QHeaderView *h, int de, int para)
    {
        QWidget *v = h->viewport();
        const int y = h->height() / 2;
        const QPoint a(h->sectionViewportPosition(de) + h->sectionSize(de) / 2, y);
        const QPoint b(h->sectionViewportPosition(para) + 2, y);
        arrastar(v, a, b);
    }

    // Drags the right edge of a column header by dx pixels, as the user widens or narrows it.
    static void arrastarBorda(QHeaderView *h, int logica, int dx)
    {
        const int y = h->height() / 2;
        const QPoint a(h->sectionViewportPosition(logica) + h->sectionSize(logica) - 1, y);
        arrastar(h->viewport(), a, a + QPoint(dx, 0));
    }

    static void arrastar(QWidget *v, QPoint a, QPoint b)
    {
        QTest::mousePress(v, Qt::LeftButton, {}, a);
        for (int i = 1; i <= 10; ++i) {
            const QPoint p = a + (b - a) * i / 10;
            QMouseEvent m(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &m);
        }
        QTest::mouseRelease(v, Qt::LeftButton, {}, b);
    }

    QStringList textosCaixas() const
    {
        QStringList r;
        for (const plataforma::dlg::Caixa &c : respondedor.caixas)
            r << c.texto;
        return r;
    }
};

} // namespace teste
