/*
 * Turns the figures of several child processes into the lines a bench prints. Each child gives one
 * Valores, looked up by figure name, and melhores and medianas reduce a vector of them to one.
 * segundos and razao format those results for the longer lines, and medirLeiturasEJanela runs the
 * children and then calls the printers in order: baseline, opening, summary. A name used here must
 * match the one under which the child reported the figure.
 */
#include "medida/impressao.h"

#include "medida/aplicacao.h"
#include "medida/tempo.h"
#include "medida/tentativa.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace medida {

QByteArray segundos(const std::vector<Valores> &vs, const char *nome)
{
    return segundos(melhores(vs).at(nome), medianas(vs).at(nome));
}

// The best and the median are reduced separately on each side before dividing. Bests of 3.0 and
// 1.5 s with medians of 3.6 and 1.6 s give "2.00 (mediana 2.25)".
QByteArray razao(
    const std::vector<Valores> &vs, const char *nome, const std::vector<Valores> &base, const char *nomeBase)
{
    return QByteArray::number(melhores(vs).at(nome) / melhores(base).at(nomeBase), 'f', 2) + " (mediana "
        + QByteArray::number(medianas(vs).at(nome) / medianas(base).at(nomeBase), 'f', 2) + ")";
}

QByteArray segundosOuParada(const std::vector<Valores> &vs, const QByteArray &nome)
{
    // Only children that have the figure itself count as finished, and the best and median are
    // taken over them alone. If three of five finish and the others stopped at 10 and 12 s, the
    // result ends in "(parada após 12.000 s em 2 de 5 processos)".
    std::vector<Valores> terminadas;
    double parada = 0;
    for (const Valores &v : vs) {
        if (v.count(nome))
            terminadas.push_back(v);
        else if (v.count(nome + "_parada"))
            parada = std::max(parada, v.at(nome + "_parada"));
    }
    const QByteArray apos = "parada após " + QByteArray::number(parada, 'f', 3) + " s";
    if (terminadas.empty())
        return apos;
    QByteArray r = segundos(terminadas, nome.constData());
    if (terminadas.size() < vs.size())
        r += " (" + apos + " em " + QByteArray::number(qsizetype(vs.size() - terminadas.size())) + " de "
            + QByteArray::number(qsizetype(vs.size())) + " processos)";
    return r;
}

void imprimirPlataforma(int vezes)
{
    std::printf("janelas na plataforma %s; melhor de %d processos e a mediana\n", tela().constData(), vezes);
}

void imprimirMemoria(const Valores &um)
{
    std::printf("  memória: RSS antes %.0f MB, pico %.0f MB\n", um.at("rss_antes"), um.at("pico"));
}
void imprimirMemoriaDoProcesso(const Valores &um)
{
    std::printf("  memória do processo: RSS antes do clique %.0f MB, pico %.0f MB (+%.0f MB), RSS depois %.0f MB\n",
        um.at("rss_antes"), um.at("pico"), um.at("pico") - um.at("rss_antes"), um.at("rss_depois"));
}

void imprimirBase(const std::vector<Valores> &ls, const char *descricao, const QByteArray &prefixo)
{
    const Valores l = melhores(ls);
    // A child that reports no thread count is taken as a scan on one thread. The sorted flag then
    // has no effect on the text, as it is used only when there is more than one slice.
    const int fios = l.count(prefixo + "fios") ? int(l.at(prefixo + "fios")) : 1;
    const bool ordenada = l.count(prefixo + "ordenada") && l.at(prefixo + "ordenada") > 0;
    const QByteArray varredura = fios > 1 ? "NOT INDEXED em " + QByteArray::number(fios) + " fatias de rowid"
            + (ordenada ? ", cada uma ordenada no seu fio, e a intercalação" : "")
                                          : QByteArray("NOT INDEXED");
    std::printf("base (%s, API C, %.0f linhas): %s %s; plano do SQLite %s; a mais rápida %s\n", descricao,
        l.at(prefixo + "linhas"), varredura.constData(), segundosOuParada(ls, prefixo + "base_varredura").constData(),
        segundosOuParada(ls, prefixo + "base_indice").constData(),
        segundos(ls, (prefixo + "base").constData()).constData());
}

void imprimirLeituras(const std::vector<Valores> &ls, const char *descricao)
{
    imprimirBase(ls, descricao);
    std::printf("leitura da loja (linhas tipadas e totais): %s; razão sobre a base %s (pico do processo %.0f MB)\n",
        segundos(ls, "loja").constData(), razao(ls, "loja", ls, "base").constData(), melhores(ls).at("pico_leitura"));
}

void imprimirMedida(const char *nome, qint64 tamanho, const std::vector<Valores> &js, const char *janela,
    const std::vector<Valores> &bs, const char *base)
{
    // The growth is worked out per child and the median taken of the differences. Growths of 200,
    // 190 and 250 MB print +200, while subtracting the median RSS from the median peak could pair
    // two different children.
    std::vector<double> memorias, pausas;
    for (const Valores &v : js) {
        if (v.count("pico") && v.count("rss_antes"))
            memorias.push_back(v.at("pico") - v.at("rss_antes"));
        if (v.count("maior_pausa"))
            pausas.push_back(v.at("maior_pausa"));
    }
    const double j = medianas(js).at(janela), b = medianas(bs).at(base);
    // A baseline whose every way was stopped has no time to compare with.
    if (!terminou(b))
        std::printf("medida %s %lld: janela %.3f s, base parada, razão -, memória +%.0f MB", nome,
            static_cast<long long>(tamanho), j, mediana(memorias));
    else
        std::printf("medida %s %lld: janela %.3f s, base %.3f s, razão %.2f, memória +%.0f MB", nome,
            static_cast<long long>(tamanho), j, b, b > 0 ? j / b : 0.0, mediana(memorias));
    // A window opened by its click (abrirJanela) also tells the longest wait of the user's input.
    if (!pausas.empty())
        std::printf(", maior_pausa %.3f s", mediana(std::move(pausas)));
    std::printf("\n");
    // Output to a pipe or file is buffered, so the flush makes the finished line visible at once,
    // even if a later measurement ends the process.
    std::fflush(stdout);
}

void imprimirAbertura(
    const char *janela, const char *carga, const std::vector<Valores> &vs, const std::vector<Valores> &leituras)
{
    // Row count, memory and page figures come from the first child, so `vs` must not be empty.
    const Valores &um = vs.front();
    std::printf(
        "%sdo clique à primeira tela de linhas pintada: %s\n", janela, segundos(vs, "primeira_tela").constData());
    std::printf("%sdo clique à carga inteira pintada (%.0f linhas%s): %s; razão / base: %s\n", janela,
        um.at("mostradas"), carga, segundos(vs, "completa").constData(),
        razao(vs, "completa", leituras, "base").constData());
    std::printf(
        "  dos quais até a carga terminar, antes da pintura: %s\n", segundos(vs, "carga_sem_pintura").constData());
    imprimirMemoriaDoProcesso(um);
    // Dividing by 256 takes a page as 4 KiB: 25600 pages print as 100 MB.
    std::printf("  páginas de memória tocadas pela primeira vez: %.0f (%.0f MB)\n", um.at("abertura_paginas"),
        um.at("abertura_paginas") / 256);
}

LeiturasEJanelas medirLeiturasEJanela(
    int vezes, const QString &pasta, const char *nome, qint64 tamanho, const char *descricaoBase, const char *carga)
{
    std::vector<std::vector<Valores>> vs = filhosEmTurnos(vezes, { "leitura", "janela" }, pasta);
    // The results come in the order of the kinds asked for, so index 0 holds the reads and 1 the
    // windows; swapping the names above means swapping these.
    LeiturasEJanelas r { std::move(vs[0]), std::move(vs[1]) };
    imprimirLeituras(r.leituras, descricaoBase);
    imprimirAbertura("", carga, r.janelas, r.leituras);
    imprimirMedida(nome, tamanho, r.janelas, "completa", r.leituras, "base");
    return r;
}

} // namespace medida
