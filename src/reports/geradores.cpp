#include "reports/geradores.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "output/impressao.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/forms.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/settings.h"
#include "platform/sistema.h"
#include "reports/colunasrelatorio.h"
#include "reports/frmrelatorio.h"

#include <QCoreApplication>
#include <QLabel>
#include <optional>
#include <span>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

const QString SemResultados = QStringLiteral("A pesquisa não retornou resultados");

void semResultados(const QString &texto = SemResultados)
{
    dlg::MsgBox(texto, dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Info"));
}

SomaDinheiro concluidos(const LinhaGrade &t)
{
    SomaDinheiro s = t.concluido.soma;
    s += t.outro.soma;
    return s;
}

// "Total de cadastros no período: 3 (entre 01/03/2004 e 31/03/2004)"
QString linhaCadastros(qint64 n, const CabecalhoRelatorio &c)
{
    return QStringLiteral("Total de cadastros no período: ") + QString::number(n) + QStringLiteral(" (entre ") + c.de
        + QStringLiteral(" e ") + c.ate + u')';
}

// Rows written straight into a list of the report view, which shows only once there is a row: a
// report without rows leaves the view as it was (not even loaded). `ler` reads, writing each row
// as the EscritaDe it is given says, and returns the totals. The read is watched from its start:
// the user's input is handled and, before the first row, the loading window tells that it goes on;
// its close calls the read off. One read at a time: another asked for meanwhile brings it forward.
template <class Linha, class Ler>
std::optional<LinhaGrade> encher(ListaRelatorio *frmrelatorio::*qual, const ColunasDe<Linha> &colunas,
    const QString &titulo, qint64 esperadas, Ler ler, bool *vazio = nullptr)
{
    const EmCurso emCurso(QStringLiteral("relatório"));
    if (!emCurso) {
        if (QWidget *w = forms::carregado<frmcarregando>())
            forms::mostrar(w);
        return std::nullopt;
    }
    frmrelatorio *j = nullptr;
    ModeloLista *modelo = nullptr;
    LinhasTipadas *dados = nullptr;
    LinhaGrade totais;
    const FimCarga fim = carregarRelatando([&]() -> QWidget * { return j; },
        [&] {
            // Gone, with its loading window, before a failure is told.
            CargaEmBlocos carga(nullptr, titulo, esperadas);
            totais = ler(EscritaDe<Linha>::nasColunas(
                colunas,
                [&]() -> LinhasTipadas & {
                    if (!j) {
                        j = MostrarRelatorio();
                        ListaRelatorio *lista = j->*qual;
                        j->mostrarLista(lista);
                        modelo = lista->modelo();
                        carga.acompanhar(modelo, j);
                        dados = &modelo->dadosParaAcrescentar();
                    }
                    return *dados;
                },
                // Every block of rows, and every few milliseconds while a long read sorts: the
                // first rows read meanwhile, and the user's input.
                [&](qint64 lidas) { carga.bloco(lidas); }, [&](double p) { carga.parte(p); },
                // Asked for once the view is there (the rows' destination brings it).
                [&, espera = std::function<void()>()]() mutable {
                    if (!j)
                        return;
                    if (!espera)
                        espera = carga.vigiarEnquantoLe(j);
                    espera();
                },
                // A long sorted read's rows, shown in the order it gives.
                [&](std::span<const quint32> ordem) {
                    if (modelo)
                        modelo->acrescentarNaOrdem(ordem);
                }));
            if (modelo)
                modelo->publicar();
            carga.concluir();
        });
    if (fim != FimCarga::Lida) {
        // Never half a report that passes for the whole: the view that rows reached closes (out
        // of memory, it is gone already).
        if (j && fim != FimCarga::SemMemoria)
            j->close();
        return std::nullopt;
    }
    // A read in the table's order asks for the view before its first row: none came.
    if (j && modelo->dados().linhas() == 0) {
        j->close();
        j = nullptr;
    }
    if (!j) {
        if (vazio)
            *vazio = true;
        else
            semResultados();
        return std::nullopt;
    }
    return totais;
}

// About how many rows the table holds, for the loading window; 0 when it cannot be told (the read
// that follows reports the failure).
qint64 esperadas(const QString &tabela)
{
    try {
        return qint64(BancoAberto().linhasNoMaximo(tabela));
    } catch (const qdb::Erro &) {
        return 0;
    }
}

// The plain number of a currency amount: no grouping, no trailing zero decimals.
QString numeroSimples(const QString &agrupado)
{
    QString s = agrupado;
    s.remove(u'.');
    if (s.contains(u',')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u','))
            s.chop(1);
    }
    return s;
}

} // namespace

QString valorSimples(const SomaDinheiro &v)
{
    return numeroSimples(fmt::valor(v));
}

namespace {

// The entries of the choice in their list of the report view; the totals, or none after the
// message (`semRegistros` when nothing matched).
std::optional<LinhaGrade> listarContas(const EscolhaRelatorio &e, const QString &semRegistros = SemResultados,
    dlg::Icone icone = dlg::Icone::Informacao, bool comMoeda = true)
{
    const bool pagar = e.tipo == TipoConta::Pagar;
    bool vazio = false;
    const std::optional<LinhaGrade> t = encher<LancamentoRelatorio>(
        pagar ? &frmrelatorio::lstpagar : &frmrelatorio::lstreceber, colunasLancamentos(e.tipo, comMoeda),
        pagar ? QStringLiteral("Carregando contas a pagar") : QStringLiteral("Carregando contas a receber"),
        esperadas(tracos(e.tipo).tabela),
        [&](const auto &escrita) { return LojaRelatorios(BancoAberto()).lancamentos(e, escrita); }, &vazio);
    if (vazio)
        dlg::MsgBox(semRegistros, icone, dlg::Botoes::Ok, QStringLiteral("Info"));
    return t;
}

// "Total de despesas: 160,25 - Total pago: 150,25 - Total pendente: 10,00"
QString linhaTotais(TipoConta tipo, const LinhaGrade &t)
{
    const bool pagar = tipo == TipoConta::Pagar;
    return (pagar ? QStringLiteral("Total de despesas: ") : QStringLiteral("Total de receitas: "))
        + fmt::valor(t.total().soma)
        + (pagar ? QStringLiteral(" - Total pago: ") : QStringLiteral(" - Total recebido: "))
        + fmt::valor(concluidos(t)) + QStringLiteral(" - Total pendente: ") + fmt::valor(t.pendente.soma)
        + textoIlegiveis(t.total().ilegiveis);
}

// The caption of the report view: a previous report's never stays over this one's rows.
QString legendaDe(const CabecalhoRelatorio &c)
{
    return c.legenda.isEmpty() ? frmrelatorio::Legenda : c.legenda;
}

QString tipoDe(TipoConta tipo)
{
    return tipo == TipoConta::Pagar ? QStringLiteral("CONTAS A PAGAR") : QStringLiteral("CONTAS A RECEBER");
}

} // namespace

bool RelatorioContasNaTela(const EscolhaRelatorio &e, const CabecalhoRelatorio &c)
{
    const std::optional<LinhaGrade> t = listarContas(e);
    if (!t)
        return false;
    frmrelatorio *j = forms::carregado<frmrelatorio>();
    j->ajusteinicial();
    j->setWindowTitle(legendaDe(c));
    j->lbltipo->setText(tipoDe(e.tipo));
    j->lblsubtitulo->setText(c.subtitulo);
    j->lblgeral->setText(linhaCadastros(t->total().quantidade, c) + QStringLiteral("\r\n") + linhaTotais(e.tipo, *t));
    return true;
}

void RelatorioDoPeriodo(PeriodoRelatorio periodo, TipoConta tipo)
{
    const QDate hoje = sistema::hoje();
    const QString ano = QString::number(hoje.year());
    const QString mes = fmt::nomeMes(hoje.month());
    EscolhaRelatorio e;
    e.tipo = tipo;
    e.decrescente = cfg::ler(QStringLiteral("Configurações"), QStringLiteral("Ordem"), QStringLiteral("ASC"))
                        .compare(QStringLiteral("DESC"), Qt::CaseInsensitive)
        == 0;
    const bool pagar = tipo == TipoConta::Pagar;
    const QString tipoLegenda = pagar ? QStringLiteral(" (despesas)") : QStringLiteral(" (lucros)");
    QString legenda, semRegistros, subtitulo, cabeca;
    switch (periodo) {
    case PeriodoRelatorio::Dia:
        e.periodo = Periodo::dia(hoje);
        legenda = QStringLiteral("Relatório de movimento do dia") + tipoLegenda;
        semRegistros = QStringLiteral("Não há dados cadastrados com a data de hoje!");
        subtitulo = QStringLiteral("Dados cadastrados: ") + fmt::dataLonga(hoje) + QStringLiteral(" até ")
            + fmt::horaLonga(sistema::agora().time());
        cabeca = QStringLiteral("Total de cadastros (") + fmt::data(hoje);
        break;
    case PeriodoRelatorio::Mes:
        e.periodo = Periodo::mesDe(hoje);
        legenda = QStringLiteral("Relatório de movimento mensal") + tipoLegenda;
        semRegistros = QStringLiteral("Não há dados cadastrados neste mês!");
        subtitulo = QStringLiteral("Dados cadastrados no mês de: ") + mes + QStringLiteral(" de ") + ano
            + QStringLiteral(" até hoje: ") + fmt::data(hoje);
        cabeca = QStringLiteral("Total de cadastros no mês de (") + mes + QStringLiteral(" de ") + ano;
        break;
    case PeriodoRelatorio::Ano:
        e.periodo = Periodo::ano(hoje.year());
        legenda = QStringLiteral("Relatório de movimento anual") + tipoLegenda;
        semRegistros = QStringLiteral("Não há dados cadastrados este ano!");
        subtitulo = QStringLiteral("Dados cadastrados no ano de: ") + ano + QStringLiteral(" até hoje: ")
            + fmt::data(hoje) + QStringLiteral(" às ") + fmt::horaLonga(sistema::agora().time());
        cabeca = QStringLiteral("Total de cadastros no ano de (") + ano;
        break;
    }
    const std::optional<LinhaGrade> t = listarContas(e, semRegistros, dlg::Icone::Exclamacao);
    if (!t)
        return;
    frmrelatorio *j = forms::carregado<frmrelatorio>();
    j->setWindowTitle(legenda);
    j->lbltipo->setText(tipoDe(tipo));
    j->lblsubtitulo->setText(subtitulo);
    j->lblgeral->setText(cabeca + QStringLiteral("): ") + QString::number(t->total().quantidade)
        + QStringLiteral("\r\n") + linhaTotais(tipo, *t));
}

bool RelatorioPorItem(
    const EscolhaRelatorio &escolha, const CabecalhoRelatorio &c, const QString &titulo, bool valorTotal)
{
    EscolhaRelatorio e = escolha;
    e.ordem = OrdemRelatorio::Tabela;
    const std::optional<LinhaGrade> t
        = listarContas(e, QStringLiteral("A pesquisa não retornou resultados!"), dlg::Icone::Informacao, false);
    if (!t)
        return false;
    const bool pagar = e.tipo == TipoConta::Pagar;
    frmrelatorio *j = forms::carregado<frmrelatorio>();
    j->setWindowTitle(legendaDe(c));
    j->lbltipo->setText(titulo);
    j->lblsubtitulo->setText(c.subtitulo);
    // "Total pago" names the sum that is not pending, receivables too.
    j->lblgeral->setText(linhaCadastros(t->total().quantidade, c) + QStringLiteral("\r\n")
        + (valorTotal ? QStringLiteral("Valor total: ")
                      : (pagar ? QStringLiteral("Total de despesas: ") : QStringLiteral("Total de receitas: ")))
        + fmt::valor(t->total().soma) + QStringLiteral(" - Total pago: ") + fmt::valor(concluidos(*t))
        + QStringLiteral(" - Total pendente: ") + fmt::valor(t->pendente.soma) + textoIlegiveis(t->total().ilegiveis));
    return true;
}

bool RelatorioMovimentoNaTela(const EscolhaMovimento &e, const CabecalhoRelatorio &c)
{
    const std::optional<LinhaGrade> t = encher<MovimentoRelatorio>(&frmrelatorio::lstmovimento, colunasMovimentos(),
        QStringLiteral("Carregando movimento bancário"), esperadas(QStringLiteral("movimento")),
        [&](const auto &escrita) { return LojaRelatorios(BancoAberto()).movimentos(e, escrita); });
    if (!t)
        return false;
    frmrelatorio *j = forms::carregado<frmrelatorio>();
    j->ajusteinicial();
    j->setWindowTitle(legendaDe(c));
    j->lbltipo->setText(QStringLiteral("MOVIMENTO BANCÁRIO"));
    j->lblsubtitulo->setText(c.subtitulo);
    j->lblgeral->setText(linhaCadastros(t->total().quantidade, c) + QStringLiteral("\r\nValor total: ")
        + fmt::valor(t->total().soma) + QStringLiteral(" - Total concluído: ") + fmt::valor(concluidos(*t))
        + QStringLiteral(" - Total pendente: ") + fmt::valor(t->pendente.soma) + textoIlegiveis(t->total().ilegiveis));
    return true;
}

// ---- the printed reports ------------------------------------------------------------------------

namespace {

const QString ErroImpressaoRelatorio = QStringLiteral(
    "Ocorreu um erro ao tentar imprimir verifique se a impressora está conectada e devidamente ligada ao computador!");

QString armazenado(const DiaRelatorio &d)
{
    return d.dia.isValid() ? fmt::dataBanco(d.dia) : d.ilegivel;
}

} // namespace

bool ImprimirRelatorioContas(const EscolhaRelatorio &e, const CabecalhoRelatorio &c)
{
    const bool pagar = e.tipo == TipoConta::Pagar;
    qint64 n = 0;
    if (!relatarErro([&] { n = LojaRelatorios(BancoAberto()).quantos(e); }))
        return false;
    if (n == 0) {
        semResultados(QStringLiteral(
            "A pesquisa não retornou resultados, verifique se existem realmente cadastros entre as datas definidas"));
        return false;
    }
    const auto falhou
        = [] { dlg::MsgBox(ErroImpressaoRelatorio, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro")); };
    saida::ImpressaoLista trabalho;
    saida::Impressora &p = trabalho.Printer();
    std::optional<Carregando> carregando;
    carregando.emplace(QStringLiteral("Verificando o banco de dados"),
        QStringLiteral("Aguarde enquanto o software varre o banco de dados, para montar o relatório com os critérios "
                       "definidos, este processo pode demorar dependendo do tamanho do banco de dados."));
    carregando->definirMaximo(n);
    if (!p.iniciar()) {
        carregando.reset();
        if (!p.cancelada())
            falhou();
        return false;
    }
    p.FontName(QStringLiteral("Arial"));
    const double limite = double(int(p.ScaleHeight() - 1000));
    trabalho.NumeroPagina = 0;
    trabalho.SubtituloImpressao = c.subtitulo;
    trabalho.TituloImpressao = pagar ? QStringLiteral("RELATÓRIO DE CONTAS A PAGAR (DESPESAS)")
                                     : QStringLiteral("RELATÓRIO DE CONTAS A RECEBER (LUCROS)");
    const auto cabecalho = [&] {
        if (pagar)
            trabalho.ImprimirCabecalhoDespesas();
        else
            trabalho.ImprimirCabecalhoReceitas();
    };
    cabecalho();
    qint64 i = 0;
    LinhaGrade t;
    const bool lido = relatarErro([&] {
        t = LojaRelatorios(BancoAberto()).lancamentos(e, [&](const LancamentoRelatorio &l) {
            carregando->passo(++i);
            p.FontSize(11);
            using Celula = saida::Impressora::Celula;
            const auto q = [](QByteArrayView t) { return QString::fromUtf8(t); };
            const std::vector<Celula> linhas[] = {
                { { 0, armazenado(l.data) }, { 13, q(l.centro) }, { 68, q(l.pagamento) }, { 83, q(l.contraparte) } },
                { { 0, QStringLiteral("Vencimento: ") + armazenado(l.vencimento) },
                    { 30,
                        QStringLiteral("Valor: ") + q(l.moeda) + QStringLiteral(" ")
                            + (l.valor ? fmt::valor(*l.valor) : QString()) },
                    { 68, QStringLiteral("Documento: ") + q(l.documento) } },
                { { 0, QStringLiteral("Estatus: ") + q(l.estatus) } },
            };
            double altura = p.TextHeight();
            for (const auto &linha : linhas)
                altura += p.AlturaColunas(linha);
            // A new page before an entry that reaches the page limit, or whose lines would run
            // into the page line.
            if (p.CurrentY >= limite || p.CurrentY + altura > p.ScaleHeight() - 450) {
                p.NewPage();
                cabecalho();
                p.FontSize(11);
            }
            for (const auto &linha : linhas)
                p.PrintColunas(linha);
            p.Print();
        });
    });
    if (!lido) {
        // The job is ended unfinished; what was read is not passed off as the report.
        carregando.reset();
        p.EndDoc();
        return false;
    }
    // The statistics and the footer stay together, on a new page (with its page line) when they do
    // not fit under the last entry.
    trabalho.VerificarQuebraPagina();
    if (p.CurrentY + 10 * p.TextHeight() > p.ScaleHeight() - 450 && p.CurrentY > 0)
        p.NewPage();
    if (p.CurrentY == 0) {
        trabalho.NumeroPagina += 1;
        trabalho.ImprimirNumeroPagina();
    }
    const QString regua(203, u'_');
    QString totais = pagar
        ? QStringLiteral("Total de despesas: ") + fmt::valor(t.total().soma) + QStringLiteral(" - Total pago: ")
            + fmt::valor(concluidos(t)) + QStringLiteral(" - Total pendente: ") + fmt::valor(t.pendente.soma)
        : QStringLiteral("Total de lucros: ") + valorSimples(t.total().soma) + QStringLiteral(" - Total recebido: ")
            + valorSimples(concluidos(t)) + QStringLiteral(" - Total pendente: ") + valorSimples(t.pendente.soma);
    totais += textoIlegiveis(t.total().ilegiveis);
    for (const QString &linha :
        { QStringLiteral("Estatísticas"), regua, QString(), linhaCadastros(t.total().quantidade, c), totais, regua }) {
        p.Tab(0);
        p.Print(linha);
    }
    trabalho.ImprimirRodape();
    const bool ok = p.EndDoc() && !p.falhou();
    carregando.reset();
    if (!ok) {
        falhou();
        return false;
    }
    return true;
}

// ---- the registry lists -------------------------------------------------------------------------

namespace {

void relatorioContatos(Registro r)
{
    const bool clientes = r == Registro::Clientes;
    std::vector<ContatoRelatorio> v;
    if (!relatarErro([&] { v = LojaRelatorios(BancoAberto()).contatos(r); }))
        return;
    if (v.empty()) {
        if (clientes)
            dlg::MsgBox(QStringLiteral("Nenhum cliente cadastrado!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
                QStringLiteral("Info"));
        else
            dlg::MsgBox(QStringLiteral("Nenhum fornecedor cadastrado, utilize o menu principal para cadastrar um "
                                       "fornecedor!"),
                dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    frmrelatorio *j = MostrarRelatorio();
    j->setWindowTitle(clientes ? QStringLiteral("Relatório de clientes") : QStringLiteral("Relatório de fornecedores"));
    j->lbltipo->setText(clientes ? QStringLiteral("CLIENTES") : QStringLiteral("FORNECEDORES"));
    ListaRelatorio *lista = clientes ? j->lstclientes : j->lstfornecedores;
    j->mostrarLista(lista);
    j->lblsubtitulo->setText(QStringLiteral("........................."));
    lista->definirDados(colunasContatos(r).linhas(v));
    const QString n = QString::number(v.size());
    j->lblgeral->setText(clientes ? QStringLiteral("Total de clientes cadastrados: ") + n
                + QStringLiteral(" clientes cadastrados no banco de dados")
                                  : QStringLiteral("Total de fornecedores cadastrados: ") + n
                + QStringLiteral(" fornecedores cadastrados no banco de dados"));
}

} // namespace

void RelatorioClientes()
{
    relatorioContatos(Registro::Clientes);
}

void RelatorioFornecedores()
{
    relatorioContatos(Registro::Fornecedores);
}

} // namespace relatorios
