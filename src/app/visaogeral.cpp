#include "app/visaogeral.h"
#include "platform/listview.h"

#include "app/visaogeral_dados.h"

#include <QApplication>
#include <QStyle>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {
// The sums of the rows' amounts in column `valor`, by their status in column `estatus`.
TotaisVisao somar(const LinhasTipadas &l, int valor, int estatus)
{
    // Which of the status column's texts is "Pendente", by id.
    const TabelaTextos &textos = l.tabela(estatus);
    std::vector<char> pendente(textos.tamanho());
    for (quint32 id = 0; id < textos.tamanho(); ++id)
        pendente[id] = textos.utf8(id) == QByteArrayView("Pendente");
    TotaisVisao t;
    for (int r = 0; r < l.linhas(); ++r) {
        const qint64 v = l.numero(r, valor);
        if (v == LinhasTipadas::Vazio) {
            ++t.ilegiveis;
            continue;
        }
        const Dinheiro d = Dinheiro::deDezMilesimos(v);
        t.total += d;
        const quint32 id = l.id(r, estatus);
        if (id < pendente.size() && pendente[id])
            t.pendente += d;
        else
            t.concluido += d;
    }
    return t;
}

// Where the overview's ledger rows keep the sub-centre, the amount and the status, and its
// movement rows the amount and the status.
constexpr int ColunaSubcentro = 2;
constexpr int ColunaValor = 7;
constexpr int ColunaEstatus = 8;
constexpr int ColunaValorMovimento = 4;
constexpr int ColunaEstatusMovimento = 5;
} // namespace

TotaisVisao totaisLancamentos(const LinhasTipadas &linhas)
{
    return somar(linhas, ColunaValor, ColunaEstatus);
}

TotaisVisao totaisMovimentos(const LinhasTipadas &linhas)
{
    return somar(linhas, ColunaValorMovimento, ColunaEstatusMovimento);
}

LinhasTipadas linhasDoAlerta(const LinhasTipadas &visaoGeral, size_t ate)
{
    return visaoGeral.copiaSemColuna(ColunaSubcentro, int(std::min<size_t>(ate, size_t(visaoGeral.linhas()))));
}

void colunasVisaoGeral(ListaRelatorio *lista, TipoConta tipo)
{
    lista->definirColunas(colunasVencendo(true, tipo).tabela());
}

void colunasAlerta(ListaRelatorio *lista, TipoConta tipo)
{
    // Dates and amounts sort as dates and numbers here too.
    lista->definirColunas(colunasVencendo(false, tipo).tabela());
}

void colunasMovimento(ListaRelatorio *lista)
{
    lista->definirColunas(colunasMovimentosDatados().tabela());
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
