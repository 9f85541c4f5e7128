#include "platform/listview.h"
#include "app/camada.h"
#include "app/visaogeral.h"

#include "app/visaogeral_dados.h"

#include <QApplication>
#include <QStyle>
#include <cmath>

namespace aplicacao {

void TotaisVisao::somar(double valor, const QString &estatus)
{
    // Each amount counts as shown: rounded to two decimals.
    const Dinheiro v = Dinheiro::deDecimos(qint64(std::llround(valor * 100.0)) * 100);
    total += v;
    if (estatus == QStringLiteral("Pendente"))
        pendente += v;
    else
        concluido += v;
}

QString celulaValor(const QString &moeda, double valor)
{
    return moeda + u' ' + fmt::valor(valor);
}

std::optional<qint64> numeroInicial(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const int inicio = i;
    while (i < t.size() && t[i].isDigit() && i - inicio < 12)
        ++i;
    if (i == inicio)
        return std::nullopt;
    return t.left(i).toLongLong();
}

std::vector<LinhaLista> lancamentosVencendo(qdb::Banco &banco, TipoConta tipo, const QDate &de, const QDate &ate,
                                            bool subcentro, TotaisVisao *totais)
{
    std::vector<LinhaLista> linhas;
    for (const LancamentoVencendo &r : LerLancamentosVencendo(banco, tipo, de, ate)) {
        LinhaLista l;
        l.celulas.reserve(10);
        l.celulas << fmt::dataDoBanco(r.data) << r.descricao;
        if (subcentro)
            l.celulas << r.subcentro;
        l.celulas << r.pagamento << r.documento << r.contraparte << fmt::dataDoBanco(r.vencimento)
                  << celulaValor(r.moeda, r.valor) << r.estatus << r.informacoes;
        linhas.push_back(std::move(l));
        if (totais)
            totais->somar(r.valor, r.estatus);
    }
    return linhas;
}

std::vector<LinhaLista> movimentosDatados(qdb::Banco &banco, const QDate &de, const QDate &ate, TotaisVisao *totais)
{
    std::vector<LinhaLista> linhas;
    for (const MovimentoDatado &r : LerMovimentosDatados(banco, de, ate)) {
        LinhaLista l;
        l.celulas << fmt::dataDoBanco(r.data) << r.tipo << r.origem << r.destino << fmt::valor(r.valor) << r.estatus
                  << r.info;
        linhas.push_back(std::move(l));
        if (totais)
            totais->somar(r.valor, r.estatus);
    }
    return linhas;
}

void colunasVisaoGeral(ListaRelatorio *lista, TipoConta tipo)
{
    lista->limparColunas();
    lista->adicionarColuna(QStringLiteral("Data"), 1150, Qt::AlignLeft, QStringLiteral("2"));
    lista->adicionarColuna(QStringLiteral("Centro de custo"), 1900);
    lista->adicionarColuna(QStringLiteral("Sub-centro"), 1600);
    lista->adicionarColuna(QStringLiteral("Forma de pagamento"), 1900);
    lista->adicionarColuna(QStringLiteral("Documento"), 1200);
    lista->adicionarColuna(tipo == TipoConta::Pagar ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"), 2200);
    lista->adicionarColuna(QStringLiteral("Venc."), 1150, Qt::AlignLeft, QStringLiteral("2"));
    lista->adicionarColuna(QStringLiteral("Valor"), 1500, Qt::AlignRight, QStringLiteral("1"));
    lista->adicionarColuna(QStringLiteral("Estatus"), 1100);
    lista->adicionarColuna(QStringLiteral("Informações Adicionais"), 2800);
}

void colunasAlerta(ListaRelatorio *lista, TipoConta tipo)
{
    // Dates and amounts sort as dates and numbers here too.
    lista->limparColunas();
    lista->adicionarColuna(QStringLiteral("Data"), 1150, Qt::AlignLeft, QStringLiteral("2"));
    lista->adicionarColuna(QStringLiteral("Centro de custo"), 1900);
    lista->adicionarColuna(QStringLiteral("Forma pagamento"), 1800);
    lista->adicionarColuna(QStringLiteral("Documento"), 1200);
    lista->adicionarColuna(tipo == TipoConta::Pagar ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"), 2100);
    lista->adicionarColuna(QStringLiteral("Venc."), 1150, Qt::AlignLeft, QStringLiteral("2"));
    lista->adicionarColuna(QStringLiteral("Valor"), 1500, Qt::AlignRight, QStringLiteral("1"));
    lista->adicionarColuna(QStringLiteral("Estatus"), 1100);
    lista->adicionarColuna(QStringLiteral("Informações Adicionais"), 2600);
}

void colunasMovimento(ListaRelatorio *lista)
{
    lista->limparColunas();
    lista->adicionarColuna(QStringLiteral("Data"), 1150);
    lista->adicionarColuna(QStringLiteral("Tipo de movimento"), 2000);
    lista->adicionarColuna(QStringLiteral("Conta origem"), 2200);
    lista->adicionarColuna(QStringLiteral("Conta destino"), 2200);
    lista->adicionarColuna(QStringLiteral("Valor"), 1500, Qt::AlignRight);
    lista->adicionarColuna(QStringLiteral("Estatus"), 1100);
    lista->adicionarColuna(QStringLiteral("Informações"), 3000);
}

QList<QIcon> imagensCabecalhoOrdem()
{
    QList<QIcon> r;
    for (int i = 1; i <= 9; ++i)
        r << QIcon();
    QStyle *s = QApplication::style();
    r << s->standardIcon(QStyle::SP_ArrowUp) << s->standardIcon(QStyle::SP_ArrowDown);
    return r;
}

} // namespace aplicacao
