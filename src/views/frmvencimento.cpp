/*
 * Shows what falls due this month and today, for one kind of entry, in two tabs. Vencimentos()
 * shows the window and calls preencher(), which empties both lists, reads the month once on
 * another thread and sorts out today's entries on the way. The rows collect in locals and reach
 * the lists only when the whole reading has succeeded, so the two tabs come from the same reading.
 */
#include "views/frmvencimento.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "output/impressao.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "views/folhaperiodo.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace visoes {

namespace {

// Built once and kept, so preencher() can hold the reference during the whole reading.
const ColunasDe<ContaLida> &colunasDe(TipoConta t)
{
    static const ColunasDe<ContaLida> pagar
        = ColunasDaConta(TipoConta::Pagar, QStringLiteral("Forma pagamento"), MoedaNoValor::Sim);
    static const ColunasDe<ContaLida> receber
        = ColunasDaConta(TipoConta::Receber, QStringLiteral("Forma pagamento"), MoedaNoValor::Sim);
    return t == TipoConta::Pagar ? pagar : receber;
}

// The list belongs to pai and is destroyed with it. It starts with the payables' columns, which
// preencher() replaces by those of the kind.
ListaRelatorio *novaLista(QWidget *pai, const char *nome, const QString &acessivel)
{
    auto *l = new ListaRelatorio(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAccessibleName(acessivel);
    QFont f = l->font();
    f.setFamily(saida::familiaFonte(QStringLiteral("Arial")));
    f.setPointSizeF(9);
    l->setFont(f);
    l->definirColunas(colunasDe(TipoConta::Pagar).tabela());
    return l;
}

} // namespace

frmvencimento::frmvencimento()
{
    setObjectName(QStringLiteral("frmvencimento"));
    montar();
}

void frmvencimento::montar()
{
    setWindowTitle(QStringLiteral("Vencimentos do mês"));
    resize(1000, 560);
    lbltitulo = new QLabel(QStringLiteral("Vencimentos do mês e do dia"), this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont ft = lbltitulo->font();
    ft.setFamily(saida::familiaFonte(QStringLiteral("Arial Black")));
    ft.setBold(true);
    ft.setPointSizeF(14);
    lbltitulo->setFont(ft);
    lblsubtitulo
        = new QLabel(QStringLiteral("Nesta área você poderá ver contas que estão vencendo no mês e no dia."), this);
    lblsubtitulo->setObjectName(QStringLiteral("lblsubtitulo"));
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    XTab1->setAccessibleName(QStringLiteral("Vencimentos"));
    lstmes = novaLista(XTab1, "lstmes", QStringLiteral("Lista de vencimentos do mês"));
    lstdia = novaLista(XTab1, "lstdia", QStringLiteral("Lista de vencimentos do dia"));
    XTab1->addTab(lstmes, QStringLiteral("Vencimento do mes"));
    XTab1->addTab(lstdia, QStringLiteral("Vencimento do dia"));
    // Opens on the day's list, the second tab.
    XTab1->setCurrentIndex(1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbltitulo);
    raiz->addWidget(lblsubtitulo);
    raiz->addWidget(XTab1, 1);
}

void frmvencimento::preencher(TipoConta tipo)
{
    static const QString chave = QStringLiteral("frmvencimento");
    // One fill at a time: the one running comes forward.
    if (CalculoAparte::emCurso(chave, this))
        return;
    setWindowTitle(tipo == TipoConta::Pagar ? QStringLiteral("Vencimento do mês e do dia - Contas a pagar")
                                            : QStringLiteral("Vencimento do mês e do dia - Contas a receber"));
    const ColunasDe<ContaLida> &cols = colunasDe(tipo);
    // Emptied first, titles of the kind: a second fill shows each entry once.
    lstmes->definirColunas(cols.tabela());
    // Both lists get the kind's columns before the reading, as the rows that come later are laid
    // out by the same table.
    lstdia->definirColunas(cols.tabela());
    // Taken once, so the month read and the day picked out agree even if midnight passes during
    // the reading.
    const QDate hoje = sistema::hoje();
    // The day in the form the due date is compared in, with zeros in front: 5 March 2024 gives
    // "2024/03/05".
    const QByteArray textoHoje = hoje.toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
    SelecaoPeriodo s;
    s.tipo = tipo;
    s.base = Base::Vencimento;
    s.periodo = Periodo::mesDe(hoje);
    LinhasTipadas mes(cols.tabela().tipos());
    // Has the same column types as mes, because one entry may be written to both.
    LinhasTipadas dia(cols.tabela().tipos());
    // Read off this thread; a failure is told, never shown as a month without due dates.
    if (CalculoAparte::calcular(chave, this,
            [&](qdb::Banco &b) {
                LojaPeriodos(b).contas(s, [&](const ContaLida &c) {
                    // Each entry of the month goes to the month's rows, and one whose due date is
                    // byte for byte today's text also goes to the day's. An entry due today
                    // therefore appears in both tabs.
                    cols.escrever(mes, c);
                    if (c.vencimento == QByteArrayView(textoHoje))
                        cols.escrever(dia, c);
                });
            })
        != CalculoAparte::Fim::Pronto)
        return;
    // Reached only after a complete reading; on any other ending both lists stay empty.
    lstmes->definirDados(std::move(mes));
    lstdia->definirDados(std::move(dia));
}

void Vencimentos(TipoConta tipo)
{
    forms::mostrar<frmvencimento>()->preencher(tipo);
}

} // namespace visoes
