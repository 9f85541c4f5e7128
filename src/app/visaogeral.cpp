#include "app/visaogeral.h"
#include "app/camada.h"
#include "platform/listview.h"

#include "app/visaogeral_dados.h"

#include <QApplication>
#include <QStyle>

namespace aplicacao {

void TotaisVisao::somar(Dinheiro valor, const QString &estatus)
{
    total += valor;
    if (estatus == QStringLiteral("Pendente"))
        pendente += valor;
    else
        concluido += valor;
}

namespace {
void escreverDia(LinhasTipadas &l, int c, const DiaArmazenado &d)
{
    l.data(c, d.dia, d.ilegivel);
}
} // namespace

LinhasTipadas linhasLancamentos(const std::vector<LancamentoVencendo> &lancamentos, bool subcentro, TotaisVisao *totais)
{
    std::vector<TipoColuna> tipos { TipoColuna::Data, TipoColuna::Repetido, TipoColuna::Repetido, TipoColuna::Repetido,
        TipoColuna::Texto, TipoColuna::Repetido, TipoColuna::Data, TipoColuna::Dinheiro, TipoColuna::Repetido,
        TipoColuna::Texto };
    if (!subcentro)
        tipos.erase(tipos.begin() + 2);
    LinhasTipadas l(std::move(tipos));
    l.reservar(lancamentos.size());
    const int s = subcentro ? 1 : 0; // the columns after "Centro de custo" move by one
    for (const LancamentoVencendo &r : lancamentos) {
        escreverDia(l, 0, r.data);
        l.repetido(1, r.descricao);
        if (subcentro)
            l.repetido(2, r.subcentro);
        l.repetido(2 + s, r.pagamento);
        l.texto(3 + s, r.documento);
        l.repetido(4 + s, r.contraparte);
        escreverDia(l, 5 + s, r.vencimento);
        l.dinheiro(6 + s, r.valor, QByteArrayView(r.moeda.toUtf8()));
        l.repetido(7 + s, r.estatus);
        l.texto(8 + s, r.informacoes);
        l.fecharLinha();
        if (totais)
            totais->somar(r.valor, r.estatus);
    }
    return l;
}

LinhasTipadas linhasMovimentos(const std::vector<MovimentoDatado> &movimentos, TotaisVisao *totais)
{
    LinhasTipadas l({ TipoColuna::Data, TipoColuna::Repetido, TipoColuna::Repetido, TipoColuna::Repetido,
        TipoColuna::Dinheiro, TipoColuna::Repetido, TipoColuna::Texto });
    l.reservar(movimentos.size());
    for (const MovimentoDatado &r : movimentos) {
        escreverDia(l, 0, r.data);
        l.repetido(1, r.tipo);
        l.repetido(2, r.origem);
        l.repetido(3, r.destino);
        l.dinheiro(4, r.valor);
        l.repetido(5, r.estatus);
        l.texto(6, r.info);
        l.fecharLinha();
        if (totais)
            totais->somar(r.valor, r.estatus);
    }
    return l;
}

void colunasVisaoGeral(ListaRelatorio *lista, TipoConta tipo)
{
    lista->definirColunas(TabelaColunas()
                              .data(QStringLiteral("Data"), 1150)
                              .repetido(QStringLiteral("Centro de custo"), 1900)
                              .repetido(QStringLiteral("Sub-centro"), 1600)
                              .repetido(QStringLiteral("Forma de pagamento"), 1900)
                              .texto(QStringLiteral("Documento"), 1200)
                              .repetido(tracos(tipo).tituloContraparte, 2200)
                              .data(QStringLiteral("Venc."), 1150)
                              .dinheiro(QStringLiteral("Valor"), 1500, Qt::AlignRight)
                              .repetido(QStringLiteral("Estatus"), 1100)
                              .texto(QStringLiteral("Informações Adicionais"), 2800));
}

void colunasAlerta(ListaRelatorio *lista, TipoConta tipo)
{
    // Dates and amounts sort as dates and numbers here too.
    lista->definirColunas(TabelaColunas()
                              .data(QStringLiteral("Data"), 1150)
                              .repetido(QStringLiteral("Centro de custo"), 1900)
                              .repetido(QStringLiteral("Forma pagamento"), 1800)
                              .texto(QStringLiteral("Documento"), 1200)
                              .repetido(tracos(tipo).tituloContraparte, 2100)
                              .data(QStringLiteral("Venc."), 1150)
                              .dinheiro(QStringLiteral("Valor"), 1500, Qt::AlignRight)
                              .repetido(QStringLiteral("Estatus"), 1100)
                              .texto(QStringLiteral("Informações Adicionais"), 2600));
}

void colunasMovimento(ListaRelatorio *lista)
{
    lista->definirColunas(TabelaColunas()
                              .data(QStringLiteral("Data"), 1150)
                              .repetido(QStringLiteral("Tipo de movimento"), 2000)
                              .repetido(QStringLiteral("Conta origem"), 2200)
                              .repetido(QStringLiteral("Conta destino"), 2200)
                              .dinheiro(QStringLiteral("Valor"), 1500, Qt::AlignRight)
                              .repetido(QStringLiteral("Estatus"), 1100)
                              .texto(QStringLiteral("Informações"), 3000));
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
