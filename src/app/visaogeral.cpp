#include "app/visaogeral.h"
#include "platform/listview.h"

#include "app/visaogeral_dados.h"

#include <QApplication>
#include <QStyle>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

void TotaisVisao::somar(const std::optional<Dinheiro> &valor, const QString &estatus)
{
    somar(valor, QByteArrayView(estatus.toUtf8()));
}

void TotaisVisao::somar(const std::optional<Dinheiro> &valor, QByteArrayView estatus)
{
    if (!valor) {
        ++ilegiveis;
        return;
    }
    total += *valor;
    if (estatus == QByteArrayView("Pendente"))
        pendente += *valor;
    else
        concluido += *valor;
}

namespace {

using Lancamento = LancamentoVencendo;
using Movimento = MovimentoDatado;

// The ledger lists: the overview's (with the sub-centre) and the alert window's.
ColunasDe<Lancamento> colunasLancamentos(bool visaoGeral, TipoConta tipo)
{
    ColunasDe<Lancamento> c;
    c.data(QStringLiteral("Data"), 1150, &Lancamento::data)
        .repetido(QStringLiteral("Centro de custo"), 1900, &Lancamento::descricao);
    if (visaoGeral)
        c.repetido(QStringLiteral("Sub-centro"), 1600, &Lancamento::subcentro);
    return c
        .repetido(visaoGeral ? QStringLiteral("Forma de pagamento") : QStringLiteral("Forma pagamento"),
            visaoGeral ? 1900 : 1800, &Lancamento::pagamento)
        .texto(QStringLiteral("Documento"), 1200, &Lancamento::documento)
        .repetido(tracos(tipo).tituloContraparte, visaoGeral ? 2200 : 2100, &Lancamento::contraparte)
        .data(QStringLiteral("Venc."), 1150, &Lancamento::vencimento)
        .dinheiro(QStringLiteral("Valor"), 1500, &Lancamento::valor, &Lancamento::moeda, Qt::AlignRight)
        .repetido(QStringLiteral("Estatus"), 1100, &Lancamento::estatus)
        .texto(QStringLiteral("Informações Adicionais"), visaoGeral ? 2800 : 2600, &Lancamento::informacoes);
}

const ColunasDe<Movimento> &colunasMovimentos()
{
    static const ColunasDe<Movimento> c
        = ColunasDe<Movimento>()
              .data(QStringLiteral("Data"), 1150, &Movimento::data)
              .repetido(QStringLiteral("Tipo de movimento"), 2000, &Movimento::tipo)
              .repetido(QStringLiteral("Conta origem"), 2200, &Movimento::origem)
              .repetido(QStringLiteral("Conta destino"), 2200, &Movimento::destino)
              .dinheiro(QStringLiteral("Valor"), 1500, &Movimento::valor, Qt::AlignRight)
              .repetido(QStringLiteral("Estatus"), 1100, &Movimento::estatus)
              .texto(QStringLiteral("Informações"), 3000, &Movimento::info);
    return c;
}

} // namespace

namespace {
void somar(const std::vector<std::span<const LancamentoVencendo>> &trechos, TotaisVisao *totais)
{
    if (totais)
        for (const std::span<const LancamentoVencendo> t : trechos)
            for (const LancamentoVencendo &r : t)
                totais->somar(r.valor, QByteArrayView(r.estatus));
}
} // namespace

// The counterpart's title does not change the rows.
LinhasTipadas linhasLancamentos(std::span<const LancamentoVencendo> lancamentos, bool subcentro, TotaisVisao *totais)
{
    somar({ lancamentos }, totais);
    return colunasLancamentos(subcentro, TipoConta::Pagar).linhas(lancamentos);
}

LinhasTipadas linhasLancamentos(
    const std::vector<std::vector<LancamentoVencendo>> &trechos, size_t ate, bool subcentro, TotaisVisao *totais)
{
    std::vector<std::span<const LancamentoVencendo>> vistos;
    for (const std::vector<LancamentoVencendo> &t : trechos) {
        if (ate == 0)
            break;
        vistos.push_back(std::span(t).first(std::min(ate, t.size())));
        ate -= vistos.back().size();
    }
    somar(vistos, totais);
    return colunasLancamentos(subcentro, TipoConta::Pagar).linhasEmTrechos(vistos);
}

LinhasTipadas linhasMovimentos(const std::vector<MovimentoDatado> &movimentos, TotaisVisao *totais)
{
    LinhasTipadas l = colunasMovimentos().linhas(movimentos);
    if (totais)
        for (const MovimentoDatado &r : movimentos)
            totais->somar(r.valor, r.estatus);
    return l;
}

void colunasVisaoGeral(ListaRelatorio *lista, TipoConta tipo)
{
    lista->definirColunas(colunasLancamentos(true, tipo).tabela());
}

void colunasAlerta(ListaRelatorio *lista, TipoConta tipo)
{
    // Dates and amounts sort as dates and numbers here too.
    lista->definirColunas(colunasLancamentos(false, tipo).tabela());
}

void colunasMovimento(ListaRelatorio *lista)
{
    lista->definirColunas(colunasMovimentos().tabela());
    // This list is never sorted: its columns carry no sort tags.
    lista->definirTagColuna(0, {});
    lista->definirTagColuna(4, {});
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
