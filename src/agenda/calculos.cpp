/*
 * Turns typed text into money values and works out the interest figures of the calculators.
 * LerDigitado sorts a text into read, unreadable or too large; the calculations then carry their
 * sums in SomaDinheiro and convert to Dinheiro afterwards, where a figure out of range shows as an
 * empty optional. Callers must look at the state, the optional or `falha` before using a figure.
 */
#include "agenda/calculos.h"

#include "platform/caixavalor.h"

namespace agenda {

using namespace plataforma;

NumeroDigitado LerDigitado(const QString &texto)
{
    NumeroDigitado r;
    QString t = texto.trimmed();
    if (t.isEmpty())
        return r;
    bool negativo = false;
    // The sign is taken off before the digits are checked: "- 10" reads as -10, while "-" alone
    // leaves nothing and is Ilegivel.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    // Letters, blanks inside, a second sign: nothing is worked out from such a text.
    if (t.isEmpty() || !CaixaValor::textoPermitido(t)) {
        r.estado = NumeroDigitado::Ilegivel;
        return r;
    }
    // Asked before reading, so that a number too large is told apart from a text that is no
    // number.
    if (CaixaValor::acimaDoMaximo(t)) {
        r.estado = NumeroDigitado::Grande;
        return r;
    }
    const std::optional<Dinheiro> v = CaixaValor::ler(t);
    if (!v) {
        r.estado = NumeroDigitado::Ilegivel;
        return r;
    }
    r.valor = negativo ? Dinheiro() - *v : *v;
    return r;
}

QString MensagemValoresAltos()
{
    return QStringLiteral("Valores muito altos para serem calculados!");
}

std::optional<ResultadoJuros> CalcularJuros(Dinheiro total, Dinheiro porcentagem, bool juros)
{
    // With a total of 200 and 10 percent, `valor` is 20 and the new value is 220 with interest or
    // 180 with a discount.
    const std::optional<SomaDinheiro> valor = SomaDinheiro(total).porcento(porcentagem);
    if (!valor)
        return std::nullopt;
    const SomaDinheiro novo = juros ? SomaDinheiro(total) + *valor : SomaDinheiro(total) - *valor;
    const std::optional<Dinheiro> v = valor->dinheiro();
    const std::optional<Dinheiro> n = novo.dinheiro();
    if (!v || !n)
        return std::nullopt;
    return ResultadoJuros { *v, *n };
}

ResultadoParcelas CalcularParcelas(const PedidoParcelas &p)
{
    ResultadoParcelas r;
    if (!p.inicio.isValid()) {
        r.falha = ResultadoParcelas::DataInvalida;
        return r;
    }
    // Monthly: the percentage once per installment, on the total.
    SomaDinheiro base(p.total);
    if (p.aoMes)
        base = SomaDinheiro().acrescentar(p.total, p.parcelas);
    // For a total of 1000 in 3 installments at 2 percent, the monthly base is 3000 and the
    // interest 60; charged once, the base is 1000 and the interest 20.
    const std::optional<SomaDinheiro> juros = base.porcento(p.porcentagem);
    const std::optional<SomaDinheiro> total
        = juros ? std::optional<SomaDinheiro>(SomaDinheiro(p.total) + *juros) : std::nullopt;
    const std::optional<Dinheiro> jurosLido = juros ? juros->dinheiro() : std::nullopt;
    const std::optional<Dinheiro> totalLido = total ? total->dinheiro() : std::nullopt;
    if (!jurosLido || !totalLido) {
        r.falha = ResultadoParcelas::ValoresAltos;
        return r;
    }
    r.juros = *jurosLido;
    r.totalComJuros = *totalLido;
    // Without installments the totals are still given, with an empty list; this also keeps a zero
    // out of the division below.
    if (p.parcelas < 1)
        return r;
    // Each installment is the total shared alike; they may miss the total by the last decimal.
    const Dinheiro parcela = *SomaDinheiro(*totalLido).dividida(p.parcelas)->dinheiro();
    r.parcelas.reserve(size_t(p.parcelas));
    for (int i = 1; i <= p.parcelas; ++i) {
        qint64 dias = 0;
        // The first installment falls one period after the start: 10 January with 30 days gives 9
        // February. A product beyond 64 bits becomes an invalid date and is refused below.
        const bool cabe = !__builtin_mul_overflow(qint64(i), p.dias, &dias);
        const QDate d = cabe ? p.inicio.addDays(dias) : QDate();
        // One date outside the years 100 to 9999 discards the whole list; the totals stay filled
        // in, so `falha` has to be checked first.
        if (!d.isValid() || d.year() < 100 || d.year() > 9999) {
            r.parcelas.clear();
            r.falha = ResultadoParcelas::DataInvalida;
            return r;
        }
        r.parcelas.push_back(Parcela { i, d, parcela });
    }
    return r;
}

} // namespace agenda
