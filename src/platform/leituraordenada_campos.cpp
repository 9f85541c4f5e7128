#include "platform/leituraordenada.h"
#include "platform/ordenacao.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace plataforma::qdb {

namespace {

using Tipo = Consulta::Campo::Tipo;

// NULL, numbers, texts, blobs: the classes an order puts one after the other.
int classeDoCampo(Tipo t)
{
    switch (t) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Inteiro:
    case Tipo::Real:
        return 1;
    case Tipo::Texto:
        return 2;
    case Tipo::Blob:
        break;
    }
    return 3;
}

template <class T> int sinal(T a, T b)
{
    return (a > b) - (a < b);
}

// An integer against a real by their exact values: a real past 2^53 is a whole number, which an
// integer near it may differ from by less than the real's step.
int inteiroContraReal(qint64 i, double r)
{
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const auto inteira = static_cast<qint64>(r);
    if (i != inteira)
        return i < inteira ? -1 : 1;
    return sinal(static_cast<double>(i), r);
}

} // namespace

int compararCampos(const Consulta::Campo &a, const Consulta::Campo &b)
{
    const int ca = classeDoCampo(a.tipo), cb = classeDoCampo(b.tipo);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 0:
        return 0;
    case 1:
        if (a.tipo == Tipo::Inteiro && b.tipo == Tipo::Inteiro)
            return sinal(a.inteiro, b.inteiro);
        if (a.tipo == Tipo::Real && b.tipo == Tipo::Real)
            return sinal(a.real, b.real);
        return a.tipo == Tipo::Inteiro ? inteiroContraReal(a.inteiro, b.real) : -inteiroContraReal(b.inteiro, a.real);
    default:
        break;
    }
    const qsizetype n = std::min(a.bytes.size(), b.bytes.size());
    const int r = n > 0 ? std::memcmp(a.bytes.data(), b.bytes.data(), size_t(n)) : 0;
    return r != 0 ? (r < 0 ? -1 : 1) : sinal(a.bytes.size(), b.bytes.size());
}

namespace {

void acrescentarGrande(std::string &chave, quint64 v)
{
    char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = char(quint8(v >> (56 - 8 * i)));
    chave.append(b, sizeof b);
}

// A positive double's bits grow with its value.
quint64 bitsDe(double positivo)
{
    quint64 b = 0;
    std::memcpy(&b, &positivo, sizeof b);
    return b;
}

// A number, integer or real, by its exact value: within the integers' range, its whole part
// (toward zero) and then its fraction (negative, none, positive); reals past that range before
// or after every integer. A real's fraction is exact: r minus its whole part loses no bit.
void acrescentarNumero(std::string &chave, std::optional<qint64> inteiro, double real)
{
    if (inteiro) {
        chave.push_back('\x01');
        acrescentarGrande(chave, chaveComSinal(*inteiro));
        chave.push_back('\x01');
        acrescentarGrande(chave, 0);
        return;
    }
    if (real < -9223372036854775808.0) {
        chave.push_back('\x00');
        acrescentarGrande(chave, ~bitsDe(-real));
        return;
    }
    if (real >= 9223372036854775808.0) {
        chave.push_back('\x02');
        acrescentarGrande(chave, bitsDe(real));
        return;
    }
    const double inteira = std::trunc(real);
    const double fracao = real - inteira;
    chave.push_back('\x01');
    acrescentarGrande(chave, chaveComSinal(static_cast<qint64>(inteira)));
    if (fracao < 0) {
        chave.push_back('\x00');
        acrescentarGrande(chave, ~bitsDe(-fracao));
    } else {
        chave.push_back(fracao > 0 ? '\x02' : '\x01');
        acrescentarGrande(chave, fracao > 0 ? bitsDe(fracao) : 0);
    }
}

// Bytes, then an end no byte string has inside it: a zero byte is written as zero and 0xFF, and
// the end as two zeros, so a string ranks before every longer one that begins with it.
void acrescentarBytes(std::string &chave, QByteArrayView b)
{
    const char *p = b.data(), *fim = b.data() + b.size();
    while (p != fim) {
        const char *zero = static_cast<const char *>(std::memchr(p, 0, size_t(fim - p)));
        if (!zero) {
            chave.append(p, size_t(fim - p));
            break;
        }
        chave.append(p, size_t(zero - p) + 1);
        chave.push_back('\xFF');
        p = zero + 1;
    }
    chave.append(2, '\0');
}

} // namespace

void acrescentarChave(std::string &chave, const Consulta::Campo &campo, bool decrescente)
{
    const size_t inicio = chave.size();
    chave.push_back(char(1 + classeDoCampo(campo.tipo)));
    switch (campo.tipo) {
    case Tipo::Nulo:
        break;
    case Tipo::Inteiro:
        acrescentarNumero(chave, campo.inteiro, 0);
        break;
    case Tipo::Real:
        acrescentarNumero(chave, std::nullopt, campo.real);
        break;
    case Tipo::Texto:
    case Tipo::Blob:
        acrescentarBytes(chave, campo.bytes);
        break;
    }
    // Every field's bytes end where no other field's could go on, so reversing them reverses the
    // order.
    if (decrescente)
        for (size_t i = inicio; i < chave.size(); ++i)
            chave[i] = char(~quint8(chave[i]));
}

} // namespace plataforma::qdb
