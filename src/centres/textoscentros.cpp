/*
 * Holds the texts in which the centre and company windows differ, so that the window code can stay
 * the same for all three. centro() writes the cost-centre and profit-centre texts from one
 * template, and empresa() writes the company ones in full. textosCadastro() builds the three sets
 * on its first call and afterwards hands out references to them. Those references stay valid until
 * the program ends, so callers can keep them without copying.
 */
#include "centres/textoscentros.h"

#include "output/exportacao.h"

namespace centros {

namespace {

// These strings are set up during static initialisation and copied when the texts are built, so
// textosCadastro() must not be called from the initialiser of a global in another source file.
const QString SloganCentros = QStringLiteral("Quillon o seu gerenciador financeiro!");
const QString SloganEmpresas = QStringLiteral("Quillon organizando a sua vida financeira!");

// The word k fills most of the texts: with custo true, "Centro de " + k gives "Centro de custo",
// with false "Centro de lucro". Texts that differ in more than that word are chosen by the flag
// instead.
TextosCadastro centro(bool custo)
{
    const QString k = custo ? QStringLiteral("custo") : QStringLiteral("lucro");
    TextosCadastro t;
    t.objeto = custo ? QStringLiteral("frmcentrocusto") : QStringLiteral("frmcentrolucro");
    t.legenda = QStringLiteral("Centro de ") + k;
    t.titulo = QStringLiteral("Controle de Centro de ") + k;
    t.subtitulo = QStringLiteral("Nesta área você poderá adicionar/editar e ver um resumo do centro de %1.").arg(k);
    t.rotuloNome = QStringLiteral("Nome do centro de %1:").arg(k);
    t.rotuloLista = QStringLiteral("Centro de custos cadastrados:");
    t.vazio = QStringLiteral("O nome do centro de %1 não pode estar vazio!").arg(k);
    t.repetidoAdicionar = custo ? QStringLiteral("Já existe um centro de custo com o nome cadastrado, por favor "
                                                 "selecione outro nome!")
                                : QStringLiteral("Já existe um centro de lucro com o nome cadastrado, por favor "
                                                 "digite outro nome!");
    t.repetidoRenomear
        = QStringLiteral("Já existe um centro de %1 com o nome cadastrado, por favor digite outro nome!").arg(k);
    t.perguntaRenomear = QStringLiteral("Digite o novo nome para este centro de ") + k;
    t.tituloRenomear = QStringLiteral("Editar centro de ") + k;
    // Ends in a space because the name of the centre follows directly; the same holds for the
    // sub-centre question below.
    t.removerAntes = QStringLiteral("Tem certeza que deseja remover o centro de %1 ").arg(k);
    t.rotuloSubcentros = QStringLiteral("Sub-centro de custos:");
    t.removerSubcentroAntes = QStringLiteral("Tem certeza que deseja remover o sub-centro de %1 ").arg(k);
    t.legendaSubcentro = QStringLiteral("Adicionar sub-centro de ") + k;
    // More than wording: frmsubcentro::tipo() compares this word with "custo" to choose the
    // ledger, so translating or rewording it would send sub-centres to the wrong table.
    t.tipoSubcentro = k;

    TextosResumoCentros &r = t.resumo;
    r.colunaNome = QStringLiteral("Centro de custo");
    // One arg() call replaces every %1 in the text, so the three places all receive k.
    r.nenhum = QStringLiteral("Não há nenhum centro de %1, cadastrado no banco de dados! para cadastrar um centro de "
                              "%1 clique no menu principal e depois em centro de %1.")
                   .arg(k);
    r.tituloNenhum = QStringLiteral("Plano de conta");
    // The three total labels carry their own separators and closing spaces, so amounts can be put
    // straight between them: "Total de despesas: " amount " - Total pago: " amount.
    r.total = custo ? QStringLiteral("Total de despesas: ") : QStringLiteral("Total de receitas: ");
    r.totalConcluido = custo ? QStringLiteral(" - Total pago: ") : QStringLiteral(" - Total recebido: ");
    r.totalPendente = QStringLiteral(" - Total pendente: ");
    r.titulo = QStringLiteral("Resumo de centro de ") + k;
    r.rotuloImpresso = QStringLiteral("Centro de %1: ").arg(k);
    r.sloganTxt = SloganCentros;
    r.sloganHtml = SloganCentros;
    return t;
}

// The sub-centre texts are left unset, since companies have no sub-centres.
TextosCadastro empresa()
{
    TextosCadastro t;
    t.objeto = QStringLiteral("frmempresa");
    t.legenda = QStringLiteral("Controle de Empresas");
    t.titulo = QStringLiteral("Controle de Empresas");
    t.subtitulo = QStringLiteral("Nesta área você poderá adicionar/editar e ver um resumo das empresas cadastradas");
    t.rotuloNome = QStringLiteral("Nome da empresa:");
    t.rotuloLista = QStringLiteral("Empresas cadastrados:");
    t.vazio = QStringLiteral("O nome da empresa não pode estar vazio!");
    t.repetidoAdicionar
        = QStringLiteral("Já existe uma empresa com o nome cadastrado, por favor selecione outro nome!");
    t.repetidoRenomear = QStringLiteral("Já existe uma empresa com o nome cadastrado, por favor digite outro nome!");
    t.perguntaRenomear = QStringLiteral("Digite o novo nome para este empresa");
    t.tituloRenomear = QStringLiteral("Editar empresa");
    t.removerAntes = QStringLiteral("Tem certeza que deseja remover a empresa ");

    TextosResumoCentros &r = t.resumo;
    r.colunaNome = QStringLiteral("Empresa");
    r.nenhum = QStringLiteral("Não há nenhuma empresa, cadastrado no banco de dados! para cadastrar um empresa clique "
                              "no menu principal e depois em empresas.");
    r.tituloNenhum = QStringLiteral("Empresa");
    r.total = QStringLiteral("Total de despesas: ");
    r.totalConcluido = QStringLiteral(" - Total pago: ");
    r.totalPendente = QStringLiteral(" - Total pendente: ");
    r.titulo = QStringLiteral("Resumo de empresa");
    r.rotuloImpresso = QStringLiteral("Empresa: ");
    r.sloganTxt = SloganEmpresas;
    r.sloganHtml = SloganEmpresas;
    // Set for the companies alone; centro() leaves these three optionals without a value, which
    // tells the summary that there is no fixed text to use.
    r.siteFixoTxt = saida::DireitosReservados;
    r.nomeFixoHtml = saida::NomePadrao;
    r.nomeFixoImpresso = saida::NomePadrao;
    return t;
}

} // namespace

// All three sets are built on the first call, whichever kind is asked for. The switch has no
// default, so a compiler can warn when a new kind is not handled, and the companies are returned
// after it.
const TextosCadastro &textosCadastro(CadastroCentros c)
{
    static const TextosCadastro custo = centro(true);
    static const TextosCadastro lucro = centro(false);
    static const TextosCadastro empresas = empresa();
    switch (c) {
    case CadastroCentros::CentroCusto:
        return custo;
    case CadastroCentros::CentroLucro:
        return lucro;
    case CadastroCentros::Empresa:
        break;
    }
    return empresas;
}

} // namespace centros
