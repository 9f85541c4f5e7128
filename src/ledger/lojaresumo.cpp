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

saida::Sumario sumarioResumo(const std::vector<nucleo::Periodo> &periodos, const nucleo::Grade *grade)
{
    static const QString rotulos[6] = { QStringLiteral("Total de cadastros: "), QStringLiteral("Valor total: "),
        QStringLiteral("Total pendente: "), QStringLiteral("Valor pendente: "), QStringLiteral("Total concluído: "),
        QStringLiteral("Valor concluído: ") };
    using saida::Figura;
    saida::Sumario s;
    for (size_t i = 0; i < periodos.size(); ++i) {
        saida::BlocoSumario b { periodos[i].legenda, {} };
        if (!grade || i >= grade->linhas.size()) {
            for (int v = 0; v < 6; ++v)
                b.linhas.push_back({ QString(), Figura::texto(QString()) });
        } else {
            const nucleo::LinhaGrade &l = grade->linhas[i];
            const nucleo::Celula total = l.total();
            const nucleo::Celula concluido = nucleo::naoPendente(l);
            const nucleo::Celula *celulas[3] = { &total, &l.pendente, &concluido };
            for (int v = 0; v < 6; ++v) {
                const nucleo::Celula &c = *celulas[v / 2];
                b.linhas.push_back({ rotulos[v], v % 2 ? Figura::valor(c.soma) : Figura::quantidade(c.quantidade) });
            }
        }
        s.blocos.push_back(std::move(b));
    }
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
