#pragma once
// The lines a bench prints from its children's figures: a figure's best and median, ratios, the
// platform and the memory, a baseline's ways, a window's opening and the `medida` line.
#include "medida/processos.h"

#include <QByteArray>
#include <vector>

namespace medida {

// A figure over several children: its best and its median, in seconds.
QByteArray segundos(const std::vector<Valores> &vs, const char *nome);

// The ratio of two figures, best over best and median over median: "2.25 (mediana 2.31)".
QByteArray razao(
    const std::vector<Valores> &vs, const char *nome, const std::vector<Valores> &base, const char *nomeBase);

// A way's figure over several children, best and median (Forma's, through informar): "parada após
// X s" where every try of every child was stopped, X the longest bound; where only some children's
// were, the figure of the others and how many were stopped.
QByteArray segundosOuParada(const std::vector<Valores> &vs, const QByteArray &nome);

// The line that says where the windows are shown and how many processes each figure is taken over.
void imprimirPlataforma(int vezes);

// The memory of one child that opened a window (abrirJanela's figures): the figures are alike in
// each. In short, and in full.
void imprimirMemoria(const Valores &um);
void imprimirMemoriaDoProcesso(const Valores &um);

// The line of a baseline, from each child's figures (base's, with the prefix): the NOT INDEXED scan
// over the window's threads (with the slices sorted and merged where the read has an order), the
// plan SQLite picks, and the faster, best and median.
void imprimirBase(const std::vector<Valores> &ls, const char *descricao, const QByteArray &prefixo = {});

// The lines of the baseline and the store's read, from each child's figures (lerComoALoja's and
// "pico_leitura"): best and median.
void imprimirLeituras(const std::vector<Valores> &ls, const char *descricao);

// The line every window bench prints for each measurement and size, from the medians of its
// processes: the window's time (`janela` of `js`), the baseline's (`base` of `bs`), their ratio,
// the memory the window took (VmHWM less the RSS before the click) and, for a window opened by its
// click (abrirJanela), the longest wait of the user's input meanwhile ("maior_pausa").
void imprimirMedida(const char *nome, qint64 tamanho, const std::vector<Valores> &js, const char *janela,
    const std::vector<Valores> &bs, const char *base);

// The lines of a window's opening, from each child's figures (abrirJanela's and "mostradas"), best
// and median, the ratio over the plain read of `leituras`; the memory of the first child.
void imprimirAbertura(
    const char *janela, const char *carga, const std::vector<Valores> &vs, const std::vector<Valores> &leituras);

// A window beside the baseline of its rows, on the data in `pasta`: `vezes` children of the kind
// "leitura" (lerComoALoja's figures and "pico_leitura") and as many of the kind "janela", in turn
// (abrirJanela's and "mostradas"), their lines and the line "medida `nome` `tamanho`". Each
// child's figures.
struct LeiturasEJanelas
{
    std::vector<Valores> leituras;
    std::vector<Valores> janelas;
};
LeiturasEJanelas medirLeiturasEJanela(
    int vezes, const QString &pasta, const char *nome, qint64 tamanho, const char *descricaoBase, const char *carga);

} // namespace medida
