#pragma once
// The ledger tests' fixture: a fresh data file, rows written through the shared builder, the
// ledger window loaded hidden and its list read back.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "core/conexao.h"
#include "ledger/filtrocontas.h"
#include "ledger/frmcontas.h"
#include "ledger/lojacontas.h"
#include "ledger/modcontas.h"
#include "platform/listview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVariant>
#include <set>

namespace teste {

class Livro : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static qint64 inserir(nucleo::TipoConta tipo, const Conta &c) { return Dados().conta(tipo).campos(c).gravar(); }

    // Shows the filter texts in the window's boxes (as the stored filters do) and rebuilds the list.
    livro::frmcontas *carregar(nucleo::TipoConta tipo, const livro::FiltroContas &f = {})
    {
        livro::frmcontas *j = livro::janelaContas(tipo);
        const livro::TextosContas &tx = livro::textosContas(tipo);
        j->cbofiltro->definirTexto(f.periodo);
        j->cbotipo->definirTexto(f.estatus);
        j->cbobase->definirTexto(f.base);
        j->cbopagamento->definirTexto(f.pagamento);
        j->cboContraparte->definirTexto(f.contraparte.isNull() ? tx.todosContraparte : f.contraparte);
        j->cbocentro->definirTexto(f.centro.isNull() ? tx.todosCentro : f.centro);
        j->cboempresas->definirTexto(f.empresa);
        livro::CarregarContas(tipo);
        return j;
    }

    // The texts of one column of the list, in list order.
    static QStringList coluna(const livro::frmcontas *j, int c) { return LeitorLista(j->lista).coluna(c); }

    // The ledger window of the kind as the main menu opens it, sized to show its rows.
    static livro::frmcontas *abrirLivro(nucleo::TipoConta tipo)
    {
        tipo == nucleo::TipoConta::Pagar ? livro::AbrirControleDespesas() : livro::AbrirControleReceitas();
        livro::frmcontas *j = livro::janelaContasCarregada(tipo);
        j->resize(1100, 640);
        QApplication::processEvents();
        return j;
    }

    // The list row showing that código; -1 when none does.
    static int linhaDoCodigo(const livro::frmcontas *j, qint64 codigo)
    {
        for (int i = 0; i < j->lista->numeroLinhas(); ++i)
            if (j->lista->chaveLinha(i) == codigo)
                return i;
        return -1;
    }

    // A click on the row, with Ctrl to add it to the selection.
    static void clicarLinha(livro::frmcontas *j, int linha, Qt::KeyboardModifiers teclas = {})
    {
        const QPoint sobre = j->lista->visualRect(j->lista->model()->index(linha, 1)).center();
        QTest::mouseClick(j->lista->viewport(), Qt::LeftButton, teclas, sobre);
    }

    // The right button pressed and released over the row: the list's pop-up menu opens there.
    static QMenu *menuSobre(livro::frmcontas *j, int linha) { return teste::menuDaLinha(j->lista, linha); }

    // Clicks the item of the open menu by name, opening the submenu that holds it first.
    static bool clicarItem(QMenu *menu, const QString &nome) { return teste::clicarNoMenu(menu, nome); }

    // The item of the list's menu chosen as the user does: right button on the row, then the item.
    static bool escolherNoMenu(livro::frmcontas *j, int linha, const char *item)
    {
        QMenu *m = menuSobre(j, linha);
        return m && clicarItem(m, QString::fromLatin1(item));
    }

    static std::set<qint64> codigos(const livro::frmcontas *j)
    {
        std::set<qint64> r;
        for (const QString &c : LeitorLista(j->lista).coluna(0))
            r.insert(c.toLongLong());
        return r;
    }
};

inline const char *nomeTipo(nucleo::TipoConta t)
{
    return t == nucleo::TipoConta::Pagar ? "Pagar" : "Receber";
}

} // namespace teste
