#include "ledger/lojaresumo.h"

#include "core/diferencas.h"

using namespace plataforma;
using namespace nucleo;

namespace livro {

const TextosResumo &textosResumo(TipoConta tipo)
{
    static const TextosResumo pagar { QStringLiteral("Resumo de despesas"), 480 };
    static const TextosResumo receber { QStringLiteral("Resumo de receitas"), 360 };
    return tipo == TipoConta::Pagar ? pagar : receber;
}

std::vector<nucleo::Periodo> periodosResumo(const QDate &hoje)
{
    using nucleo::Periodo;
    return { Periodo::todos().comLegenda(QStringLiteral("> Resumo total ")),
        Periodo::dia(hoje).comLegenda(QStringLiteral("> Resumo do dia - ") + fmt::data(hoje)),
        Periodo::mesDe(hoje).comLegenda(QStringLiteral("> Resumo do mês - ") + fmt::nomeMes(hoje.month())),
        Periodo::ano(hoje.year()).comLegenda(QStringLiteral("> Resumo do ano - ") + QString::number(hoje.year())) };
}

namespace {

// The six lines of each period's block; an amount line says how many of its entries' amounts could
// not be read.
const saida::SumarioDe<nucleo::LinhaGrade> &linhasResumo()
{
    using nucleo::LinhaGrade;
    static const auto r
        = saida::SumarioDe<LinhaGrade>()
              .linha(QStringLiteral("Total de cadastros: "), [](const LinhaGrade &l) { return l.total().quantidade; })
              .linha(
                  QStringLiteral("Valor total: "), [](const LinhaGrade &l) { return saida::Figura::soma(l.total()); })
              .linha(QStringLiteral("Total pendente: "), [](const LinhaGrade &l) { return l.pendente.quantidade; })
              .linha(QStringLiteral("Valor pendente: "),
                  [](const LinhaGrade &l) { return saida::Figura::soma(l.pendente); })
              .linha(QStringLiteral("Total concluído: "), [](const LinhaGrade &l) { return naoPendente(l).quantidade; })
              .linha(QStringLiteral("Valor concluído: "),
                  [](const LinhaGrade &l) { return saida::Figura::soma(naoPendente(l)); });
    return r;
}

} // namespace

saida::Sumario sumarioResumo(const std::vector<nucleo::Periodo> &periodos, const nucleo::Grade *grade)
{
    saida::Sumario s;
    for (size_t i = 0; i < periodos.size(); ++i)
        s.blocos.push_back(grade && i < grade->linhas.size()
                ? linhasResumo().bloco(periodos[i].legenda, grade->linhas[i])
                : linhasResumo().blocoVazio(periodos[i].legenda));
    return s;
}

nucleo::Grade LojaResumo::ler(const std::vector<nucleo::Periodo> &periodos) const
{
    // Grouped by the stored date and status: with the index on (data, estatus, valor) the database
    // reads the index alone, in order, and the periods are told apart here.
    nucleo::PedidoGrade p;
    p.tabela = tracos(m_tipo).tabela;
    p.chaves = { nucleo::ChaveGrade::porPeriodos(periodos, QStringLiteral("data")) };
    p.regra = nucleo::RegraEstatus::SemCaixa;
    p.arredondamento = nucleo::Arredondamento::Centavos;
    return nucleo::lerGrade(m_banco, p);
}

} // namespace livro
