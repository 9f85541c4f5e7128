#pragma once
// The arithmetic of the two interest calculators, on the money type: what the user typed read as
// the money boxes read it, and the results worked out whole before any of them is shown.
#include "platform/formats.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace agenda {

// A number typed into a calculator box: "1.234,56", "-10", "2,5"; an empty box is 0.
struct NumeroDigitado
{
    enum Estado { Lido, Ilegivel, Grande };
    Estado estado = Lido;
    plataforma::Dinheiro valor;
};
NumeroDigitado LerDigitado(const QString &texto);

// "Valores muito altos para serem calculados!"
QString MensagemValoresAltos();

// Interest added to a total, or a discount taken off it.
struct ResultadoJuros
{
    plataforma::Dinheiro valor; // the interest or the discount
    plataforma::Dinheiro novoValor;
};
// Nothing when a figure leaves the money type's range.
std::optional<ResultadoJuros> CalcularJuros(plataforma::Dinheiro total, plataforma::Dinheiro porcentagem, bool juros);

// Simple interest over installments due a fixed number of days apart.
struct Parcela
{
    int numero = 0; // 1, 2, 3…
    QDate vencimento;
    plataforma::Dinheiro valor;
};
struct PedidoParcelas
{
    plataforma::Dinheiro total;
    int parcelas = 0;
    qint64 dias = 0;
    plataforma::Dinheiro porcentagem;
    bool aoMes = false; // the percentage once per installment; else once
    QDate inicio;
};
struct ResultadoParcelas
{
    enum Falha { Nenhuma, DataInvalida, ValoresAltos };
    Falha falha = Nenhuma;
    std::vector<Parcela> parcelas;
    plataforma::Dinheiro totalComJuros;
    plataforma::Dinheiro juros;
};
constexpr int MaximoParcelas = 1000;
ResultadoParcelas CalcularParcelas(const PedidoParcelas &p);

} // namespace agenda
