// The payables window at 10,000, 100,000 and 1,000,000 payables (every filter on its catch-all
// text) against its baseline, each measurement in a fresh process of its own:
//   - the baseline: every payable in rowid order, on as many threads as the window reads with (its
//     read is cut in slices of rowids, qdb::lerEmFatias): the faster of SELECT * FROM pagar as SQLite
//     plans it and a NOT INDEXED scan over those threads, through the C API; and the store's read,
//     best of three;
//   - the window as the menu item opens it, from the click (the window built, its boxes, stored
//     filters, load, totals, stored sort and colours) to its first real paint on screen: the first
//     screen of rows, and the paint of the whole load; the memory of that process before the click
//     and at its peak (VmRSS, VmHWM);
//   - header clicks on "Valor" (twice), "Fornecedor", "Documento", "Data" and "Informações
//     Adicionais", each from the click to the paint of the sorted list, and what a click is made of.
// The best of three processes is printed for each time, with their median. On an X display when
// there is one (bench/executar starts one), else offscreen. Sizes can be given on the command line.
//   bench_contas_pagar [--pasta PASTA] [N ...]
//       with a folder, the data of each size is made there once and kept for the next runs
//   bench_contas_pagar --filho leitura|janela PASTA    (one measurement; used by the bench itself)
#include "medida/aplicacao.h"
#include "medida/base.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "ledger/frmcontas.h"
#include "ledger/lojacontas.h"
#include "ledger/modcontas.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

using namespace plataforma;
using namespace nucleo;
using namespace livro;

namespace {

constexpr int Vezes = 3;

void leitura()
{
    medida::lerComoALoja(Vezes, { .tabela = "pagar" }, medida::fiosDaJanela(), [] {
        LinhasTipadas l;
        TotaisContas t;
        LojaContas(*ConexaoBanco, TipoConta::Pagar).ler(FiltroContas {}, nucleo::Periodo::todos(), l, t);
    });
    medida::informar("pico_leitura", medida::memoria().pico);
}

// A click on a header section, as the user makes it, to the paint of the sorted list; with the
// pages touched for the first time meanwhile.
void clicar(medida::Aplicacao &app, ListaRelatorio *lista, int coluna, const char *nome)
{
    lista->scrollTo(lista->modelo()->index(lista->rowAt(0) < 0 ? 0 : lista->rowAt(0), coluna));
    QHeaderView *h = lista->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
    const long paginas = medida::paginasNovas();
    app.relogio.restart();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    medida::informar(nome, app.esperarPintura());
    medida::informar(QByteArray(nome).append("_paginas").constData(), double(medida::paginasNovas() - paginas));
}

void janela(medida::Aplicacao &app)
{
    // Each process opens the window as the first did: no sort or layout saved by another.
    QFile::remove(ArquivoINI(QStringLiteral("pagar.ini")));
    medida::abrirJanela(
        app, [] { AbrirControleDespesas(); }, // what the menu item runs
        [](QWidget *w) {
            frmcontas *j = janelaContasCarregada(TipoConta::Pagar);
            return j && w == j->lista->viewport() && j->lista->numeroLinhas() > 0;
        });
    frmcontas *j = janelaContasCarregada(TipoConta::Pagar);
    medida::informar("mostradas", j->lista->numeroLinhas());

    clicar(app, j->lista, CValor, "clique_valor");
    clicar(app, j->lista, CValor, "clique_valor_de_novo");
    clicar(app, j->lista, CContraparte, "clique_fornecedor");
    clicar(app, j->lista, CDocumento, "clique_documento");
    clicar(app, j->lista, CDocumento, "clique_documento_de_novo");
    clicar(app, j->lista, CData, "clique_data");
    clicar(app, j->lista, CInformacoes, "clique_informacoes");

    // What a click on "Valor" is made of: the model's sort, the colours, the saved order.
    QElapsedTimer t;
    t.start();
    j->lista->definirChaveOrdenacao(CValor);
    j->lista->ordenar();
    medida::informar("so_ordem", t.nsecsElapsed() / 1e9);
    t.restart();
    j->carregarCor();
    medida::informar("so_cores", t.nsecsElapsed() / 1e9);
    t.restart();
    j->SalvarOrdem(QString::number(CValor + 1));
    medida::informar("so_salvar_ordem", t.nsecsElapsed() / 1e9);
    t.restart();
    j->lista->viewport()->repaint();
    medida::informar("so_pintura", t.nsecsElapsed() / 1e9);
}

// The data of n payables in `guardar`/n (made there once and kept), or in a temporary folder.
void medir(int n, const QString &guardar)
{
    medida::Dados dados(guardar);
    const QString pasta = dados.gerar({ .contas = n, .movimentos = 0, .receber = false });
    std::printf("\n== %d pagamentos (gerados em %.1f s)\n", n, dados.segundos());

    const medida::LeiturasEJanelas medidas = medida::medirLeiturasEJanela(Vezes, pasta, "contas_pagar", n,
        "todas as despesas em ordem de rowid", "; janela, caixas, carga, totais, ordem, cores");
    const std::vector<medida::Valores> &janelas = medidas.janelas;
    medida::Valores v = medida::melhores(janelas), md = medida::medianas(janelas);
    const medida::Valores &m = janelas.front();
    std::printf("clique no cabeçalho até a pintura (páginas novas):\n");
    for (const auto &[chave, nome] :
        std::initializer_list<std::pair<const char *, const char *>> { { "clique_valor", "\"Valor\"" },
            { "clique_valor_de_novo", "\"Valor\" de novo" }, { "clique_fornecedor", "\"Fornecedor\"" },
            { "clique_documento", "\"Documento\"" }, { "clique_documento_de_novo", "\"Documento\" de novo" },
            { "clique_data", "\"Data\"" }, { "clique_informacoes", "\"Informações Adicionais\"" } })
        std::printf("  %-28s %s (%.0f)\n", nome, medida::segundos(janelas, chave).constData(),
            m.at(QByteArray(chave).append("_paginas")));
    std::printf("  um clique em \"Valor\" por partes: ordem do modelo %.3f s, cores %.3f s, gravar a ordem %.3f s, "
                "pintura %.3f s (medianas %.3f, %.3f, %.3f, %.3f)\n",
        v["so_ordem"], v["so_cores"], v["so_salvar_ordem"], v["so_pintura"], md["so_ordem"], md["so_cores"],
        md["so_salvar_ordem"], md["so_pintura"]);
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(
        argc, argv, medida::Tela::X, medida::leituraOuJanela(leitura, janela), [](const medida::Pedido &p) {
            medida::imprimirPlataforma(Vezes);
            medida::porTamanho({ 10'000, 100'000, 1'000'000 }, medir)(p);
        });
}
