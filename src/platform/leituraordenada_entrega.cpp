#include "platform/leituraordenada_interno.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <malloc.h>
#include <span>
#include <utility>

namespace plataforma::qdb {

using namespace interno;

namespace {

std::vector<LinhasTipadas *> linhasDasFatias(std::deque<FatiaEscrita> &todas)
{
    std::vector<LinhasTipadas *> origens;
    for (FatiaEscrita &f : todas)
        origens.push_back(&f.linhas);
    return origens;
}

} // namespace

void interno::entregarNaOrdem(
    std::deque<FatiaEscrita> &todas, LinhasTipadas &d, qint64 antecipadas, size_t total, const EscritaOrdenada &escrita)
{
    const auto progresso = [&](qint64 n) {
        if (escrita.progresso)
            escrita.progresso(n);
    };
    escrita.naOrdem({});
    std::vector<TipoColuna> tipos;
    for (int c = 0; c < d.colunas(); ++c)
        tipos.push_back(d.tipo(c));
    LinhasTipadas jaLidas = d;
    LinhasTipadas todasAsLinhas(tipos);
    std::vector<LinhasTipadas *> fontes { &jaLidas };
    const std::vector<LinhasTipadas *> origens = linhasDasFatias(todas);
    fontes.insert(fontes.end(), origens.begin(), origens.end());
    std::vector<quint32> inicio(todas.size());
    auto proxima = quint32(d.linhas());
    for (size_t k = 0; k < todas.size(); ++k) {
        inicio[k] = proxima;
        proxima += quint32(todas[k].emOrdem.size());
    }
    std::vector<quint32> emOrdem;
    const qint64 jaDadas = antecipadas;
    // emOrdem, todasAsLinhas and falha are the merge's until it ends, then this thread's.
    std::atomic<bool> parar { false };
    std::exception_ptr falha;
    TarefasDeLeitura juncao;
    // Called off before the merge is waited for, however this ends.
    const AoSair juntar { [&] { parar = true; } };
    const bool aparte = juncao.iniciar([&] {
        try {
            emOrdem = intercalarEmPosicoes(todas, inicio, antecipadas, total, parar);
            if (!parar)
                todasAsLinhas.juntarEmSequencia(fontes);
        } catch (...) {
            falha = std::current_exception();
        }
    });
    if (aparte) {
        // The input is handled every couple of milliseconds until the merge's end wakes this.
        juncao.esperar([&] { progresso(jaDadas); }, std::chrono::milliseconds(2));
    } else {
        // No thread to be had: merged here.
        progresso(jaDadas);
        emOrdem = intercalarEmPosicoes(todas, inicio, antecipadas, total, parar);
        todasAsLinhas.juntarEmSequencia(fontes);
    }
    if (falha)
        std::rethrow_exception(falha);
    d = std::move(todasAsLinhas);
    constexpr size_t Peca = 65'536;
    qint64 dadas = jaDadas;
    for (size_t i = 0; i < emOrdem.size(); i += Peca) {
        const size_t n = std::min(Peca, emOrdem.size() - i);
        escrita.naOrdem(std::span<const quint32>(emOrdem).subspan(i, n));
        dadas += qint64(n);
        progresso(dadas);
    }
}

void interno::juntarNaOrdem(
    std::deque<FatiaEscrita> &todas, qint64 antecipadas, size_t total, const std::function<LinhasTipadas &()> &destino)
{
    const std::vector<quint64> quais = intercalarEmPares(todas, antecipadas, total);
    // Freed in the slices' threads' heaps, many rows' keys would stay with the process.
    if (quais.size() >= LinhasParaDevolver)
        malloc_trim(0);
    if (!quais.empty())
        destino().juntarIntercaladas(linhasDasFatias(todas), quais);
}

} // namespace plataforma::qdb
