#include "platform/leituraordenada_interno.h"

#include "platform/memoria.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace plataforma::qdb {

using namespace interno;

namespace {

// The merge: the slice whose next key is least gives the next row; of equal keys, the slice
// whose rowids come first. `cada(fatia, linha)` takes each row in turn but for the first
// `antecipadas`, handed already.
template <class Cada> void intercalar(const std::deque<FatiaEscrita> &todas, qint64 antecipadas, Cada &&cada)
{
    struct Cursor
    {
        size_t fatia;
        size_t posicao = 0;
    };
    std::vector<Cursor> vivas;
    for (size_t k = 0; k < todas.size(); ++k)
        if (!todas[k].emOrdem.empty())
            vivas.push_back({ k });
    const auto posta = [&](const Cursor &c) -> const Posta & { return todas[c.fatia].emOrdem[c.posicao]; };
    while (!vivas.empty()) {
        size_t menor = 0;
        for (size_t j = 1; j < vivas.size(); ++j)
            if (todas[vivas[j].fatia].antes(posta(vivas[j]), vivas[j].posicao, todas[vivas[menor].fatia],
                    posta(vivas[menor]), vivas[menor].posicao))
                menor = j;
        Cursor &c = vivas[menor];
        const FatiaEscrita &f = todas[c.fatia];
        if (antecipadas > 0)
            --antecipadas;
        else
            cada(c.fatia, f.emOrdem[c.posicao].linha);
        if (++c.posicao == f.emOrdem.size())
            vivas.erase(vivas.begin() + std::ptrdiff_t(menor));
    }
}

// The slices' keys, once merged.
void soltarChaves(std::deque<FatiaEscrita> &todas)
{
    for (FatiaEscrita &f : todas) {
        std::string().swap(f.chaves);
        std::vector<quint32>().swap(f.inicios);
        std::vector<Posta>().swap(f.emOrdem);
    }
}

} // namespace

std::vector<quint32> interno::intercalarEmPosicoes(std::deque<FatiaEscrita> &todas, const std::vector<quint32> &inicio,
    qint64 antecipadas, size_t total, const std::atomic<bool> &parar)
{
    std::vector<quint32> emOrdem;
    reservarGrande(emOrdem, total);
    intercalar(todas, antecipadas, [&](size_t fatia, quint32 linha) {
        // Called off meanwhile (the window closed): no more of it.
        if ((emOrdem.size() & 0xFFFF) == 0 && parar)
            throw Erro(QString());
        emOrdem.push_back(inicio[fatia] + linha);
    });
    soltarChaves(todas);
    return emOrdem;
}

std::vector<quint64> interno::intercalarEmPares(std::deque<FatiaEscrita> &todas, qint64 antecipadas, size_t total)
{
    std::vector<quint64> quais;
    quais.reserve(total - std::min<size_t>(total, size_t(antecipadas)));
    intercalar(todas, antecipadas,
        [&](size_t fatia, quint32 linha) { quais.push_back((quint64(fatia) << 32) | quint64(linha)); });
    soltarChaves(todas);
    return quais;
}

} // namespace plataforma::qdb
