#include "accounts/frmpagamento.h"

#include "accounts/lojabancaria.h"
#include "core/avisos.h"
#include "core/conexao.h"
#include "core/tipoconta.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace bancario {

namespace {

const comum::TextosNomes &textos()
{
    static const comum::TextosNomes t = [] {
        comum::TextosNomes t;
        t.objeto = QStringLiteral("frmpagamento");
        t.legenda = QStringLiteral("Formas de pagamento");
        t.titulo = t.legenda;
        t.subtitulo = QStringLiteral("Nesta área você poderá adicionar/editar uma forma de pagamento.");
        t.rotuloNome = QStringLiteral("Nova forma de pagamento:");
        t.rotuloLista = QStringLiteral("Formas de pagamento cadastradas:");
        t.vazio = QStringLiteral("O nome da forma de pagamento não pode estar vazia!");
        t.repetidoAdicionar
            = QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor selecione outro nome!");
        t.repetidoRenomear
            = QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor digite outro nome!");
        t.perguntaRenomear = QStringLiteral("Digite o novo nome para está forma de pagamento");
        t.tituloRenomear = QStringLiteral("Editar forma de pagamento");
        t.removerAntes = QStringLiteral("Tem certeza que deseja remover a forma de pagamento ");
        t.editar = QStringLiteral("Editar selecionado");
        t.remover = QStringLiteral("Remover selecionado");
        t.ausente = QStringLiteral("a forma de pagamento \"%1\" não existe mais no banco de dados.");
        return t;
    }();
    return t;
}
const QString SemFormas = QStringLiteral(
    "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento clique "
    "no menu principal e depois em Formas de pagamento.");
enum ColunaResumo : int { RId, RNome, RDespPend, RRecPend, RDespConc, RRecConc, RSaldo };

QString textoGeral(const SomaDinheiro &despesas, const SomaDinheiro &receitas)
{
    SomaDinheiro saldo = receitas;
    saldo -= despesas;
    return QStringLiteral("Saldo total: ") + fmt::valor(saldo) + QStringLiteral(" - Total despesas: ")
        + fmt::valor(despesas) + QStringLiteral(" - Total receita: ") + fmt::valor(receitas);
}

// A sum that passes what one cell holds shows empty rather than wrapped.
std::optional<Dinheiro> celula(const SomaDinheiro &s)
{
    return s.dinheiro();
}

} // namespace

frmpagamento::frmpagamento()
    : JanelaNomes(textos())
{
    resize(1080, 580);
    lstpagamento = new ListaRelatorio;
    lstpagamento->setObjectName(QStringLiteral("lstpagamento"));
    lstpagamento->setSelectionMode(QAbstractItemView::SingleSelection);
    lstpagamento->header()->setSectionsClickable(false);
    lstpagamento->definirColunas(TabelaColunas()
                                     .repetido(QStringLiteral("Nome do centro de custo"), 5200)
                                     .dinheiro(QStringLiteral("R$ Valor"), 2400, Qt::AlignRight));
    colocar(lstpagamento, paginaResumo());
    pagamento();
    m_exportador.Progresbar(barraprogresso);
}

QWidget *frmpagamento::paginaResumo()
{
    auto *resumo = new QWidget;
    resumo->setObjectName(QStringLiteral("resumo"));
    lstplanos = new ListaRelatorio(resumo);
    lstplanos->setObjectName(QStringLiteral("lstplanos"));
    lstplanos->setAccessibleName(QStringLiteral("Resumo de formas de pagamento"));
    lstplanos->header()->setSectionsClickable(false);
    lstplanos->definirColunas(TabelaColunas()
                                  .chave(QStringLiteral("ID"), 500)
                                  .repetido(QStringLiteral("Forma de pagamento"), 3400)
                                  .dinheiro(QStringLiteral("Despesas pendentes"), 2300, Qt::AlignRight)
                                  .dinheiro(QStringLiteral("Receitas pendentes"), 2300, Qt::AlignRight)
                                  .dinheiro(QStringLiteral("Despesas concluídas"), 2300, Qt::AlignRight)
                                  .dinheiro(QStringLiteral("Receitas Concluídas"), 2300, Qt::AlignRight)
                                  .dinheiro(QStringLiteral("Saldo"), 2000, Qt::AlignRight));
    lblgeral = NovoRotulo(resumo, QStringLiteral("lblgeral"), QString());
    lblgeral->setWordWrap(true);
    barraprogresso = new QProgressBar(resumo);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso da exportação"));
    barraprogresso->setVisible(false);
    cmdimprimir = NovoBotao(resumo, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Resumo"));
    cmdtxt = NovoBotao(resumo, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdhtml = NovoBotao(resumo, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    auto *lr = new QVBoxLayout(resumo);
    lr->addWidget(lstplanos, 1);
    lr->addWidget(lblgeral);
    lr->addWidget(barraprogresso);
    auto *linhaResumo = new QHBoxLayout;
    linhaResumo->addWidget(cmdimprimir);
    linhaResumo->addWidget(cmdtxt);
    linhaResumo->addWidget(cmdhtml);
    linhaResumo->addStretch(1);
    lr->addLayout(linhaResumo);

    connect(cmdtxt, &QPushButton::clicked, this, &frmpagamento::cmdtxt_Click);
    connect(cmdhtml, &QPushButton::clicked, this, &frmpagamento::cmdhtml_Click);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmpagamento::cmdimprimir_Click);
    return resumo;
}

void frmpagamento::pagamento()
{
    lstpagamento->limpar();
    try {
        const std::vector<SaldoConta> saldos = LojaPagamentos(Banco()).saldos();
        LinhasTipadas l(lstpagamento->modelo()->tipos());
        l.reservar(saldos.size());
        for (const SaldoConta &s : saldos) {
            l.repetido(0, s.nome);
            l.dinheiro(1, celula(s.saldo));
            l.fecharLinha();
        }
        lstpagamento->definirDados(std::move(l));
    } catch (const qdb::Erro &e) {
        lstpagamento->limpar();
        dlg::erro(e.descricao());
    }
}

QString frmpagamento::selecionado() const
{
    const QList<int> sel = lstpagamento->linhasSelecionadas();
    if (sel.isEmpty())
        return {};
    return lstpagamento->texto(sel.first(), 0);
}

bool frmpagamento::semNomes() const
{
    return lstpagamento->numeroLinhas() == 0;
}

Gravacao frmpagamento::gravarNovo(const QString &nome)
{
    return LojaPagamentos(Banco()).adicionar(nome);
}

Gravacao frmpagamento::gravarNome(const QString &antigo, const QString &novo)
{
    return LojaPagamentos(Banco()).renomear(antigo, novo);
}

void frmpagamento::apagar(const QString &nome)
{
    LojaPagamentos(Banco()).remover(nome);
}

// The open entry dialogs offer the new payment method at once.
void frmpagamento::adicionado(const QString &nome)
{
    Avisos::instancia().cadastroMudou(RegistroEntrada::Pagamento, TipoConta::Pagar, nome);
}

// ---- summary tab ---------------------------------------------------------------------------------

void frmpagamento::abaMudou(int indice)
{
    if (indice == 1)
        CarregarResumo();
    else
        lblgeral->setText(textoGeral({}, {}));
}

void frmpagamento::CarregarResumo()
{
    ResumoFormas r;
    try {
        r = LojaPagamentos(Banco()).resumo();
    } catch (const qdb::Erro &e) {
        // Nothing of an earlier build stays on screen as if it were current.
        lstplanos->limpar();
        lblgeral->setText(QString());
        dlg::erro(e.descricao());
        return;
    }
    lstplanos->limpar();
    if (r.formas.empty()) {
        dlg::MsgBox(SemFormas, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Plano de conta"));
        return;
    }
    LinhasTipadas l(lstplanos->modelo()->tipos());
    l.reservar(r.formas.size());
    qint64 n = 0;
    for (const ResumoForma &f : r.formas) {
        l.chave(RId, ++n);
        l.repetido(RNome, f.nome);
        l.dinheiro(RDespPend, celula(f.despesasPendentes));
        l.dinheiro(RRecPend, celula(f.receitasPendentes));
        l.dinheiro(RDespConc, celula(f.despesasConcluidas));
        l.dinheiro(RRecConc, celula(f.receitasConcluidas));
        l.dinheiro(RSaldo, celula(f.saldo()));
        l.fecharLinha(n);
    }
    lstplanos->definirDados(std::move(l));
    lblgeral->setText(textoGeral(r.totalDespesasPendentes, r.totalReceitasPendentes));
}

void frmpagamento::exportar(bool html)
{
    saida::QuadroExportacao q;
    q.layout = saida::Layout::Resumo;
    q.tituloDialogo = QStringLiteral("Salvar resumo de formas de pagamento");
    q.filtro
        = html ? QStringLiteral("Arquivos HTML (*.html)|*.html") : QStringLiteral("Arquivos de texto (*.txt)|*.txt");
    q.titulo
        = html ? QStringLiteral("Resumo de de formas de pagamento") : QStringLiteral("Resumo de formas de pagamento");
    q.cabecalho = QStringLiteral("Resumo de formas de pagamento");
    q.slogan = QStringLiteral("Quillon o seu gerenciador financeiro!");
    q.quebrasSlogan = 1;
    q.totais = lblgeral->text();
    saida::Exportar(m_exportador, html ? saida::Formato::HTML : saida::Formato::TXT, q, lstplanos, this);
}

void frmpagamento::cmdtxt_Click()
{
    exportar(false);
}

void frmpagamento::cmdhtml_Click()
{
    exportar(true);
}

void frmpagamento::cmdimprimir_Click()
{
    saida::ImpressaoLista trabalho;
    if (!trabalho.iniciar())
        return;
    saida::Impressora &p = trabalho.Printer();
    // One line under the other; a line that would pass the page's foot starts a new page.
    auto linha = [&p](const QString &texto = {}) {
        if (p.CurrentY + p.TextHeight() > p.ScaleHeight())
            p.NewPage();
        p.CurrentX = 0;
        p.Print(texto);
    };
    p.FontSize(14);
    linha();
    linha(QStringLiteral("Resumo de formas de pagamento"));
    linha(QString(87, u'_'));
    linha();
    p.FontSize(12);
    const int linhas = lstplanos->numeroLinhas();
    for (int i = 0; i < linhas; ++i) {
        linha(QStringLiteral("Forma de pagamento: ") + lstplanos->texto(i, RNome));
        linha(QStringLiteral("Despesas pentendes: ") + lstplanos->texto(i, RDespPend));
        linha(QStringLiteral("Receitas pendentes: ") + lstplanos->texto(i, RRecPend));
        linha(QStringLiteral("Despesas concluídas: ") + lstplanos->texto(i, RDespConc));
        linha(QStringLiteral("Receitas concluídas: ") + lstplanos->texto(i, RRecConc));
        linha(QStringLiteral("Saldo: ") + lstplanos->texto(i, RSaldo));
        linha(QString(150, u'-'));
    }
    linha();
    linha(lblgeral->text());
    linha();
    p.FontSize(14);
    linha(QStringLiteral("Gerado ") + fmt::dataLonga(sistema::hoje()) + QStringLiteral(" às ")
        + fmt::horaLonga(sistema::hora()));
    linha();
    const saida::IdentidadeRelatorio id = saida::LerIdentidade();
    linha(id.nome);
    linha();
    linha(id.slogan);
    linha(id.site);
    trabalho.terminar();
}

void AbrirFormasPagamento()
{
    forms::mostrar<frmpagamento>();
}

} // namespace bancario
