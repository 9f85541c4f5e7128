// Times exporting a 100,000-row list to TXT and to HTML (and the same rows in the typed columns of
// the ledger windows' list to TXT) through the whole export frame (save dialog answered at once,
// file saved, question answered No), and in the same run the plain write of the same bytes:
// QSaveFile (the same safe save the export makes) and a bare QFile write, each round the three in
// turn. Prints the best of the rounds of each and the median of each round's ratio, what the table
// alone costs written into memory, and what one read of every cell through the list's model costs.
#include "medida/aplicacao.h"
#include "medida/tempo.h"

#include "output/exportacao.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace plataforma;
using namespace saida;

namespace {

// Each round exports once and writes the same bytes plainly, in turn.
constexpr int Rodadas = 11;

class Respostas : public dlg::Respondedor
{
public:
    QString destino;
    dlg::Resposta mensagem(const dlg::Caixa &) override { return dlg::Resposta::Nao; }
    std::optional<QString> entrada(const QString &, const QString &, const QString &) override { return {}; }
    QString arquivo(const dlg::PedidoArquivo &) override { return destino; }
};

} // namespace

int main(int argc, char **argv)
{
    medida::escolherTela(medida::Tela::Offscreen);
    QApplication app(argc, argv);
    QLocale::setDefault(fmt::ptBR());
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    sistema::definirPastaConfiguracoes(dir.filePath(QStringLiteral("config")));

    QRandomGenerator r(1);
    std::vector<LinhaLista> linhas;
    linhas.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QDate d = QDate(2022, 1, 1).addDays(r.bounded(1800));
        linhas.push_back(
            LinhaLista { { QString::number(i + 1), fmt::data(d), QStringLiteral("Fornecedor %1").arg(r.bounded(300)),
                             QStringLiteral("Centro de custo"), QStringLiteral("Geral"), QStringLiteral("Matriz"),
                             QStringLiteral("PIX"), fmt::data(d.addDays(30)), QStringLiteral("NF 1"),
                             QStringLiteral("R$ ") + fmt::valor(r.bounded(1, 5000000) / 100.0),
                             i % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído") },
                {}, {} });
    }
    ListaRelatorio lista;
    const char *titulos[] = { "Código", "Data", "Fornecedor", "Centro", "Subcentro", "Empresa", "Pagamento",
        "Vencimento", "Documento", "Valor", "Estatus" };
    for (int c = 0; c < 11; ++c)
        lista.adicionarColuna(QString::fromUtf8(titulos[c]), 1200, c == 9 ? Qt::AlignRight : Qt::AlignLeft);
    // The same rows in the typed columns of the ledger windows' list (key, dates, amounts, texts).
    ListaRelatorio tipada;
    {
        TabelaColunas colunas;
        colunas.chave(QStringLiteral("Código"), 1200).data(QStringLiteral("Data"), 1200);
        for (int c = 2; c < 7; ++c)
            colunas.repetido(QString::fromUtf8(titulos[c]), 1200);
        colunas.data(QStringLiteral("Vencimento"), 1200)
            .texto(QStringLiteral("Documento"), 1200)
            .dinheiro(QStringLiteral("Valor"), 1200, Qt::AlignRight)
            .repetido(QStringLiteral("Estatus"), 1200);
        tipada.definirColunas(colunas);
        LinhasTipadas d(tipada.modelo()->tipos());
        d.reservar(linhas.size());
        for (const LinhaLista &l : linhas) {
            d.chave(0, l.celulas[0].toLongLong());
            d.data(1, fmt::lerData(l.celulas[1]));
            for (int c = 2; c < 7; ++c)
                d.repetido(c, l.celulas[c]);
            d.data(7, fmt::lerData(l.celulas[7]));
            d.texto(8, l.celulas[8]);
            d.dinheiro(9, Dinheiro::ler(l.celulas[9].mid(3)), "R$");
            d.repetido(10, l.celulas[10]);
            d.fecharLinha(l.celulas[0].toLongLong());
        }
        tipada.definirDados(std::move(d));
    }
    lista.definirLinhas(std::move(linhas));

    Respostas respostas;
    dlg::instalar(&respostas);
    c_relatorios exportador;
    QuadroExportacao q;
    q.titulo = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR");
    q.subtitulo = QStringLiteral("Exibindo todos os dados");
    q.totais = QStringLiteral("Total: 100.000 despesas");

    std::printf("%d linhas, 11 colunas (tempos: o melhor de %d rodadas; razões: a mediana das rodadas)\n", n, Rodadas);
    {
        // What reading every cell through the list's model costs alone (TXT reads twice: widths, then rows).
        const TabelaLista t = lerLista(lista);
        qsizetype soma = 0;
        const double passe = medida::melhor(5, [&] {
            for (qsizetype r = 0; r < t.numeroLinhas(); ++r)
                for (int c = 0; c < t.numeroColunas(); ++c)
                    soma += caracteres(t.celula(r, c));
        });
        std::printf("ler cada célula da lista uma vez: %.1f ms (%lld letras)\n", passe, (long long)soma);
    }
    struct Caso
    {
        Formato formato;
        const ListaRelatorio *lista;
        const char *nome;
    };
    for (const Caso &caso : { Caso { Formato::TXT, &lista, "TXT " }, Caso { Formato::HTML, &lista, "HTML" },
             Caso { Formato::TXT, &tipada, "TXT, colunas tipadas" } }) {
        const Formato f = caso.formato;
        const bool txt = f == Formato::TXT;
        respostas.destino = dir.filePath(txt ? QStringLiteral("lista.txt") : QStringLiteral("lista.html"));
        q.filtro
            = txt ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
        // The export once to have its bytes, then, round after round, the export and the plain
        // writes of the same bytes in turn: each round's ratios are taken under the same load.
        Exportar(exportador, f, q, caso.lista);
        QFile lido(respostas.destino);
        lido.open(QIODevice::ReadOnly);
        const QByteArray dados = lido.readAll();
        const QString plano = dir.filePath(QStringLiteral("plano"));
        std::vector<double> exportar, seguro, simples, razaoSeguro, razaoSimples;
        for (int vez = 0; vez < Rodadas; ++vez) {
            exportar.push_back(medida::melhor(1, [&] { Exportar(exportador, f, q, caso.lista); }));
            seguro.push_back(medida::melhor(1, [&] {
                QSaveFile s(plano);
                s.open(QIODevice::WriteOnly);
                s.write(dados);
                s.commit();
            }));
            QFile s(plano);
            simples.push_back(medida::melhor(1, [&] {
                s.open(QIODevice::WriteOnly | QIODevice::Truncate);
                s.write(dados);
                s.flush();
            }));
            // On disk before the next round, untimed: its writeback would fall on the next export.
            ::fdatasync(s.handle());
            s.close();
            razaoSeguro.push_back(exportar.back() / seguro.back());
            razaoSimples.push_back(exportar.back() / simples.back());
        }
        // The table alone, into memory: what the export costs besides the file.
        QByteArray memoria;
        const double tabela = medida::melhor(Rodadas, [&] {
            memoria.resize(0);
            if (txt)
                exportador.Exportar_listaparaTXT(memoria, *caso.lista, true);
            else
                exportador.Exportar_listaparaHTML(memoria, *caso.lista);
        });
        const auto menor = [](const std::vector<double> &xs) { return *std::min_element(xs.begin(), xs.end()); };
        std::printf("%s  %5.1f MB  exportar %6.1f ms (a tabela na memória %5.1f ms) | os mesmos bytes numa escrita: "
                    "QSaveFile %5.1f ms, razão %.2f; QFile %5.1f ms, razão %.2f\n",
            caso.nome, dados.size() / 1e6, menor(exportar), tabela, menor(seguro), medida::mediana(razaoSeguro),
            menor(simples), medida::mediana(razaoSimples));
    }
    dlg::instalar(nullptr);
    return 0;
}
