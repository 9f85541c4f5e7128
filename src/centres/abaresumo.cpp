#include "centres/abaresumo.h"

#include "core/frmcarregando.h"
#include "platform/dialogs.h"

using namespace plataforma;
using namespace nucleo;
using namespace saida;

namespace centros {

namespace {

// One row per registered name: its pending, settled and total entries, each "count (sum)".
saida::SumarioDe<nucleo::LinhaGrade> resumo(const TextosResumoCentros &tx)
{
    return saida::SumarioDe<nucleo::LinhaGrade>()
        .numero(QStringLiteral("ID"), 600)
        .texto(
            tx.colunaNome, 4400, [](const nucleo::LinhaGrade &l) { return l.chaves[0].texto; }, tx.rotuloImpresso)
        .texto(QStringLiteral("Pendentes"), 2300, &nucleo::LinhaGrade::pendente, QStringLiteral("Pendentes: "))
        .texto(QStringLiteral("Pagas"), 2300, &nucleo::LinhaGrade::concluido, QStringLiteral("Concluídas: "))
        .texto(QStringLiteral("Total"), 2300, &nucleo::LinhaGrade::total, QStringLiteral("Total: "));
}

} // namespace

AbaResumo::AbaResumo(CadastroCentros cadastro, QWidget *parent)
    : saida::AbaSumario(
        resumo(textosCadastro(cadastro).resumo).tabelaColunas(),
        { QStringLiteral("Resumo"), QStringLiteral("Progresso"), true, true, false },
        [this](saida::SaidaSumario s) { return quadro(s); }, parent)
    , m_cadastro(cadastro)
{
}

void AbaResumo::carregar()
{
    const TextosResumoCentros &tx = textosCadastro(m_cadastro).resumo;
    nucleo::Grade grade;
    switch (nucleo::CalculoAparte::calcular(QStringLiteral("resumo.centros.") + QString::number(int(m_cadastro)), this,
        [&](qdb::Banco &b) { grade = LojaCentros(m_cadastro).resumo(b); })) {
    case nucleo::CalculoAparte::Fim::Pronto:
        break;
    case nucleo::CalculoAparte::Fim::Falhou:
        // No figures rather than figures that are not the file's.
        limpar();
        return;
    case nucleo::CalculoAparte::Fim::Interrompido:
        return;
    }
    limpar();
    if (grade.linhas.empty()) {
        dlg::MsgBox(tx.nenhum, dlg::Icone::Exclamacao, dlg::Botoes::Ok, tx.tituloNenhum);
        return;
    }

    // One row a registered name, made from the lines just read: no scan of the file is left, so
    // the loading window (shown by the read when it runs long) is not put up again for them.
    saida::Sumario s;
    s.tabela = resumo(tx).tabela(grade.linhas);
    const nucleo::LinhaGrade &t = grade.totais;
    s.totais = tx.total + t.total().soma.formatar() + tx.totalConcluido + t.concluido.soma.formatar() + tx.totalPendente
        + t.pendente.soma.formatar() + nucleo::textoIlegiveis(t.total().ilegiveis);
    mostrar(std::move(s));
}

saida::QuadroExportacao AbaResumo::quadro(saida::SaidaSumario saida) const
{
    const TextosResumoCentros &tx = textosCadastro(m_cadastro).resumo;
    saida::QuadroExportacao q;
    q.titulo = tx.titulo;
    if (saida == saida::SaidaSumario::Impressao) {
        q.nomeFixo = tx.nomeFixoImpresso;
        return q;
    }
    const bool txt = saida == saida::SaidaSumario::TXT;
    q.tituloDialogo = txt ? QStringLiteral("Salvar resumo em txt") : QStringLiteral("Salvar resumo em html");
    q.filtro
        = txt ? QStringLiteral("Arquivos de texto (*.txt)|*.txt") : QStringLiteral("Arquivos HTML (*.html)|*.html");
    q.cabecalho = tx.titulo;
    q.slogan = txt ? tx.sloganTxt : tx.sloganHtml;
    q.quebrasSlogan = 1;
    if (txt)
        q.siteFixo = tx.siteFixoTxt;
    else
        q.nomeFixo = tx.nomeFixoHtml;
    return q;
}

} // namespace centros
