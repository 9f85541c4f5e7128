#pragma once
// Names of parameterised cases: gtest accepts only letters, digits and underscores, and a name
// must stay the same from run to run so that a failing case can be run again by its name.
#include <QString>
#include <QStringList>
#include <concepts>
#include <string>

namespace teste {

enum class Simbolos {
    Separam, // punctuation and spaces become one "_" ("Total pago: 1,00" -> "Total_pago_1_00")
    PorExtenso, // each symbol is spelled ("1.234,56" -> "1_ponto_234_virgula_56"), for texts where
                // the punctuation is what the case is about
};

// A text as a test name: accents dropped ("Concluído" -> "Concluido", "ç" -> "c"), "%" -> "pct",
// runs of other characters -> "_", no "_" at either end; an empty text gives "vazio".
std::string nomeTeste(const QString &texto, Simbolos simbolos = Simbolos::Separam);
inline std::string nomeTeste(const char *texto, Simbolos simbolos = Simbolos::Separam)
{
    return texto ? nomeTeste(QString::fromUtf8(texto), simbolos) : std::string("nulo");
}
inline std::string nomeTeste(const char16_t *texto, Simbolos simbolos = Simbolos::Separam)
{
    return texto ? nomeTeste(QString::fromUtf16(texto), simbolos) : std::string("nulo");
}

namespace detalhe {
inline std::string parte(const std::string &s)
{
    return s;
}
inline std::string parte(const char *s)
{
    return nomeTeste(s);
}
inline std::string parte(const QString &s)
{
    return nomeTeste(s);
}
inline std::string parte(const QStringList &l)
{
    return l.isEmpty() ? std::string("nenhum") : nomeTeste(l.join(u' '));
}
inline std::string parte(bool b)
{
    return b ? "sim" : "nao";
}
template <std::integral I>
requires(!std::same_as<I, bool>) std::string parte(I n)
{
    return n < 0 ? "menos" + std::to_string(-static_cast<long long>(n)) : std::to_string(n);
}
} // namespace detalhe

// Several parts of a case joined by "_": nomeCaso("pagar", QStringLiteral("Concluído"), true, 3)
// -> "pagar_Concluido_sim_3". std::string parts are taken as they are (already names).
template <class... Partes> std::string nomeCaso(const Partes &...partes)
{
    std::string r;
    ((r += (r.empty() ? "" : "_") + detalhe::parte(partes)), ...);
    return r;
}

} // namespace teste
