/*
 * Shows payables and receivables side by side in two tabs, with a line of totals under them.
 * MostrarResumo() is the way in: it brings up the window and calls preencher(), while DezMaiores()
 * and Semestre() only prepare a selection for it. The rows and totals are read away from the
 * interface thread into local buffers, and reach the lists and the label only after the whole read
 * has succeeded. colunasDe() supplies the columns for both the lists and the rows written to them,
 * which keeps the two in step.
 */
#include "views/frmgenrecdesp.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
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

// Built on the first call and kept until the program ends, so the references returned stay valid.
// The reading thread calls this too; C++ makes the initialisation of such statics thread-safe.
const ColunasDe<ContaLida> &colunasDe(TipoConta t)
{
    static const ColunasDe<ContaLida> pagar
        = ColunasDaConta(TipoConta::Pagar, QStringLiteral("Forma pagamento"), MoedaNoValor::Nao);
    static const ColunasDe<ContaLida> receber
        = ColunasDaConta(TipoConta::Receber, QStringLiteral("Forma pagamento"), MoedaNoValor::Nao);
    return t == TipoConta::Pagar ? pagar : receber;
}

} // namespace

frmgenrecdesp::frmgenrecdesp()
{
    setObjectName(QStringLiteral("frmgenrecdesp"));
    montar();
}

// The window title and the label text are placeholders that preencher() replaces. The receivables
// tab starts in front, and a fill doesn't change the tab.
void frmgenrecdesp::montar()
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(1000, 560);
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    XTab1->setAccessibleName(QStringLiteral("Despesas e receitas"));
    auto lista = [this](const char *nome, TipoConta t, const QString &acessivel) {
        auto *l = new ListaRelatorio(XTab1);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAccessibleName(acessivel);
        l->definirColunas(colunasDe(t).tabela());
        return l;
    };
    lstpagar = lista("lstpagar", TipoConta::Pagar, QStringLiteral("Lista de despesas"));
    lstreceber = lista("lstreceber", TipoConta::Receber, QStringLiteral("Lista de receitas"));
    XTab1->addTab(lstpagar, QStringLiteral("DESPESAS"));
    XTab1->addTab(lstreceber, QStringLiteral("RECEITAS"));
    XTab1->setCurrentIndex(1);
    lblestatus = new QLabel(QStringLiteral("Label1"), this);
    lblestatus->setObjectName(QStringLiteral("lblestatus"));
    lblestatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(XTab1, 1);
    raiz->addWidget(lblestatus);
}

// Without maiores all entries of the selection are read; with a number the limit applies to each
// ledger by itself, so 10 can list ten payables and ten receivables. A call made during a running
// fill is dropped before it touches the title or the lists.
void frmgenrecdesp::preencher(const QString &legenda, const SelecaoPeriodo &selecao, std::optional<int> maiores)
{
    // The same key goes to emCurso() and calcular(); with different keys the check wouldn't see
    // the fill in progress.
    static const QString chave = QStringLiteral("frmgenrecdesp");
    // One fill at a time: the one running comes forward.
    if (CalculoAparte::emCurso(chave, this))
        return;
    setWindowTitle(legenda);
    // Emptied at each fill: the rows listed are the rows the label counts, and no label of an
    // earlier fill stays beside the lists while this one reads.
    lstpagar->limpar();
    lstreceber->limpar();
    lblestatus->clear();
    // In both arrays index 0 is payables and 1 receivables. The reading lambda holds them by
    // reference, so they must outlive the work, which relies on calcular() returning only when it
    // has ended.
    LinhaGrade totais[2];
    LinhasTipadas linhas[2] = { LinhasTipadas(colunasDe(TipoConta::Pagar).tabela().tipos()),
        LinhasTipadas(colunasDe(TipoConta::Receber).tabela().tipos()) };
    // Read off this thread; a failure is told, never shown as a period without entries.
    if (CalculoAparte::calcular(chave, this,
            [&](qdb::Banco &banco) {
                // This code runs off the interface thread: it uses the connection it is given and
                // writes to the local buffers, never to a widget.
                const LojaPeriodos loja(banco);
                for (int i = 0; i < 2; ++i) {
                    SelecaoPeriodo s = selecao;
                    s.tipo = i == 0 ? TipoConta::Pagar : TipoConta::Receber;
                    const ColunasDe<ContaLida> &cols = colunasDe(s.tipo);
                    // Either call returns the totals and delivers the rows through its callback,
                    // so one pass fills both totals[i] and linhas[i].
                    totais[i] = maiores
                        ? loja.maiores(s, *maiores, [&](const ContaLida &c) { cols.escrever(linhas[i], c); })
                        : loja.contas(
                            s, EscritaDe<ContaLida>::nasColunas(cols, [&]() -> LinhasTipadas & { return linhas[i]; }));
                }
            })
        != CalculoAparte::Fim::Pronto)
        return;
    // Reached only after a complete read. On any other outcome the lists and the label remain as
    // emptied above.
    lstpagar->definirDados(std::move(linhas[0]));
    lstreceber->definirDados(std::move(linhas[1]));
    lblestatus->setText(totaisResumo(totais[0], totais[1]));
}

void MostrarResumo(const QString &legenda, const SelecaoPeriodo &selecao, std::optional<int> maiores)
{
    forms::mostrar<frmgenrecdesp>()->preencher(legenda, selecao, maiores);
}

void DezMaiores()
{
    MostrarResumo(QStringLiteral("10 maiores despesas e receitas - Geral"), SelecaoPeriodo {}, 10);
}

// Takes the year from today's date: in 2024, metade 2 asks for Periodo::semestre(2024, 2). Values
// other than 1 get the second-half title, so callers should pass just 1 or 2.
void Semestre(int metade)
{
    SelecaoPeriodo s;
    s.periodo = Periodo::semestre(sistema::hoje().year(), metade);
    MostrarResumo(metade == 1 ? QStringLiteral("Gerenciamento de despesas e receitas - 1º semestre do ano")
                              : QStringLiteral("Gerenciamento de despesas e receitas - 2º semestre do ano"),
        s);
}

} // namespace visoes
