#pragma once
// The ledger tests' fixture: a fresh data file, rows written through the shared builder, the
// ledger window loaded hidden and its list read back.
#include "support/dados.h"
#include "support/fixture.h"
#include "support/lista.h"

#include "core/conexao.h"
#include "ledger/filtrocontas.h"
#include "ledger/frmcontas.h"
#include "ledger/lojacontas.h"
#include "ledger/modcontas.h"
#include "platform/listview.h"

#include <QLabel>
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
