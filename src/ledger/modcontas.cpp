#include "ledger/modcontas.h"
#include "ledger/camada.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "ledger/filtrocontas.h"
#include "ledger/frmcontas.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QLabel>

namespace livro {

qint64 CodigoSelecionado = 0;

namespace {

const QString TextoCarregando = QStringLiteral(
    "Por favor aguarde enquanto o software carrega os dados, este processo pode demorar dependendo do tamanho do "
    "banco de dados.");

void carregar(frmcontas *j)
{
    const TipoConta tipo = j->tipo();
    ListaRelatorio *lista = j->lista;
    const ConsultaContas q = montarConsultaContas(tipo, j->filtro(), sistema::hoje());
    TotaisContas totais;
    try {
        qdb::Banco &banco = Banco();
        const qint64 n = banco.contar(q.sql, q.parametros);
        if (n == 0) {
            lista->limpar();
            j->lblTotais->setText(textoTotaisVazio(tipo));
            j->carregarCor();
            return;
        }
        std::vector<LinhaLista> linhas;
        {
            Carregando janela(textosContas(tipo).tituloCarregando, TextoCarregando);
            janela.definirMaximo(n);
            qdb::Consulta c = banco.consulta(q.sql, q.parametros);
            lista->limpar();
            linhas = lerLinhasContas(
                c, totais,
                [&](qint64 i) {
                    // The bar moves by whole percents: no need to touch it for every row.
                    if ((i & 511) == 0 || i == n)
                        janela.passo(i);
                },
                n);
        }
        // The stored sort is applied once, by CarregarOrdem, not by the fill as well.
        lista->definirOrdenada(false);
        lista->definirLinhas(std::move(linhas));
    } catch (const qdb::Erro &e) {
        // Never an empty list that passes for "no data" without a word.
        lista->limpar();
        j->lblTotais->setText(textoTotaisVazio(tipo));
        dlg::erro(e.descricao());
        return;
    }
    j->lblTotais->setText(textoTotais(tipo, totais));
    j->CarregarOrdem();
}

} // namespace

void CarregarContas(TipoConta tipo)
{
    // A load asked for while one runs (a pick while the loading window paints) runs once after it.
    static bool emCurso[2] = {false, false};
    static bool deNovo[2] = {false, false};
    const int k = tipo == TipoConta::Pagar ? 0 : 1;
    if (emCurso[k]) {
        deNovo[k] = true;
        return;
    }
    struct EmCurso {
        bool &b;
        ~EmCurso() { b = false; }
    } guarda{emCurso[k] = true};
    do {
        deNovo[k] = false;
        if (frmcontas *j = janelaContas(tipo))
            carregar(j);
    } while (deNovo[k]);
}

void CarregarContasPagar()
{
    CarregarContas(TipoConta::Pagar);
}

void CarregarContasReceber()
{
    CarregarContas(TipoConta::Receber);
}

QList<qint64> CodigosSelecionados(TipoConta tipo)
{
    frmcontas *j = janelaContasCarregada(tipo);
    return j ? j->codigosSelecionados() : QList<qint64>();
}

std::optional<qint64> CodigoAtual(TipoConta tipo)
{
    frmcontas *j = janelaContasCarregada(tipo);
    return j ? j->codigoAtual() : std::nullopt;
}

} // namespace livro
