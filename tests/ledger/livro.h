#pragma once
// The ledger tests' fixture: a fresh data file, rows written straight into pagar/receber, the
// ledger window loaded hidden and its list read back.
#include "support/fixture.h"

#include "core/conexao.h"
#include "ledger/filtrocontas.h"
#include "ledger/lojacontas.h"
#include "ledger/frmcontas.h"
#include "ledger/modcontas.h"
#include "platform/listview.h"

#include <QLabel>
#include <QVariant>
#include <set>

namespace teste {

struct Conta {
    QVariant estatus = QStringLiteral("Pendente");
    QVariant empresa = QStringLiteral("Matriz");
    QVariant pagamento = QStringLiteral("Dinheiro");
    QVariant contraparte = QStringLiteral("Papelaria Central");
    QVariant data = QStringLiteral("2026/12/01");
    QVariant descricao = QStringLiteral("Escritório");
    QVariant subcentro = QStringLiteral("Material");
    QVariant documento = QStringLiteral("NF 1");
    QVariant informacoes = QStringLiteral("");
    QVariant valor = 10.0;
    QVariant vencimento = QStringLiteral("2026/12/20");
    QVariant moeda = QStringLiteral("R$");
};

class Livro : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    qint64 inserir(TipoConta tipo, const Conta &c)
    {
        const TracosConta &tr = tracos(tipo);
        ConexaoBanco->executar(
            QStringLiteral("INSERT INTO %1 (estatus, empresa, pagamento, %2, data, descricao, subcentro, documento, "
                           "informacoes, valor, vencimento, moeda) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                .arg(tr.tabela, tr.contraparte),
            {c.estatus, c.empresa, c.pagamento, c.contraparte, c.data, c.descricao, c.subcentro, c.documento,
             c.informacoes, c.valor, c.vencimento, c.moeda});
        return ConexaoBanco->ultimoId();
    }

    // Shows the filter texts in the window's boxes (as the stored filters do) and rebuilds the list.
    frmcontas *carregar(TipoConta tipo, const FiltroContas &f = {})
    {
        frmcontas *j = janelaContas(tipo);
        const TextosContas &tx = textosContas(tipo);
        j->cbofiltro->definirTexto(f.periodo);
        j->cbotipo->definirTexto(f.estatus);
        j->cbobase->definirTexto(f.base);
        j->cbopagamento->definirTexto(f.pagamento);
        j->cboContraparte->definirTexto(f.contraparte.isNull() ? tx.todosContraparte : f.contraparte);
        j->cbocentro->definirTexto(f.centro.isNull() ? tx.todosCentro : f.centro);
        j->cboempresas->definirTexto(f.empresa);
        CarregarContas(tipo);
        return j;
    }

    // The texts of one column of the list, in list order.
    static QStringList coluna(const frmcontas *j, int c)
    {
        QStringList r;
        for (int i = 0; i < j->lista->numeroLinhas(); ++i)
            r << j->lista->texto(i, c);
        return r;
    }

    static std::set<qint64> codigos(const frmcontas *j)
    {
        std::set<qint64> r;
        for (int i = 0; i < j->lista->numeroLinhas(); ++i)
            r.insert(j->lista->texto(i, 0).toLongLong());
        return r;
    }
};

inline const char *nomeTipo(TipoConta t)
{
    return t == TipoConta::Pagar ? "Pagar" : "Receber";
}

} // namespace teste
