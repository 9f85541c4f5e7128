#pragma once
// The two ledgers differ only in these texts: everything else is one code path.
#include <QString>

namespace nucleo {

enum class TipoConta { Pagar, Receber };

// The entry dialogs' wording of each kind.
struct TextosEntrada
{
    QString tituloAdicionar; // "Adicionar despesas"
    QString tituloEditar; // "Editar despesa" (also the edit dialog's button)
    QString tituloMultiplos; // "Adicionar multiplas despesas"
    QString rotuloCentro; // "Centro de custo: " (the installment dialog shows it trimmed)
    QString rotuloContraparte; // "Nome do fornecedor(credor):"
    QString botaoInserir; // "Inserir despesa"
    QString cadastrada; // "Despesa cadastrada com sucesso!"
    QString perguntaRemover; // the question before a removal
    int primeiroPassoRemocao; // where the removal's progress bar starts (1 / 0)
};

struct TracosConta
{
    QString tabela; // "pagar" / "receber"
    QString contraparte; // "fornecedor" / "cliente"
    QString tabelaContraparte; // "fornecedor" / "cliente"
    QString tabelaCentro; // "pcontapagar" / "pcontareceber"
    QString tabelaSubcentro; // "subcentro_pagar" / "subcentro_receber"
    QString palavra; // "despesa" / "receita"
    QString palavraPlural; // "despesas" / "receitas"
    QString totalConcluido; // "Total pago" / "Total recebido"
    QString nomeCentro; // "Centro de custo" / "Centro de lucro"
    QString sufixo; // settings key suffix "P" / "R"
    QString arquivoIni; // "pagar.ini" / "receber.ini"
    QString tituloContraparte; // the lists' column "Fornecedor" / "Cliente"
    TextosEntrada entrada;
};

inline const TracosConta &tracos(TipoConta t)
{
    static const TracosConta pagar { QStringLiteral("pagar"), QStringLiteral("fornecedor"),
        QStringLiteral("fornecedor"), QStringLiteral("pcontapagar"), QStringLiteral("subcentro_pagar"),
        QStringLiteral("despesa"), QStringLiteral("despesas"), QStringLiteral("Total pago"),
        QStringLiteral("Centro de custo"), QStringLiteral("P"), QStringLiteral("pagar.ini"),
        QStringLiteral("Fornecedor"),
        TextosEntrada { QStringLiteral("Adicionar despesas"), QStringLiteral("Editar despesa"),
            QStringLiteral("Adicionar multiplas despesas"), QStringLiteral("Centro de custo: "),
            QStringLiteral("Nome do fornecedor(credor):"), QStringLiteral("Inserir despesa"),
            QStringLiteral("Despesa cadastrada com sucesso!"),
            QStringLiteral("Tem certeza que deseja remover os itens selecionado do "
                           "banco de dados?"),
            1 } };
    static const TracosConta receber { QStringLiteral("receber"), QStringLiteral("cliente"), QStringLiteral("cliente"),
        QStringLiteral("pcontareceber"), QStringLiteral("subcentro_receber"), QStringLiteral("receita"),
        QStringLiteral("receitas"), QStringLiteral("Total recebido"), QStringLiteral("Centro de lucro"),
        QStringLiteral("R"), QStringLiteral("receber.ini"), QStringLiteral("Cliente"),
        TextosEntrada { QStringLiteral("Adicionar receitas"), QStringLiteral("Editar receita"),
            QStringLiteral("Adicionar multiplas receitas"), QStringLiteral("Centro de lucro: "),
            QStringLiteral("Nome do Cliente(devedor):"), QStringLiteral("Inserir receita"),
            QStringLiteral("Receita cadastrada com sucesso!"),
            QStringLiteral("Tem certeza que deseja remover todos os itens "
                           "selecionados do banco de dados?"),
            0 } };
    return t == TipoConta::Pagar ? pagar : receber;
}

} // namespace nucleo
