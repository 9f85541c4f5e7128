#include "accounts/frmpagamento.h"
#include "accounts/camada.h"

#include "accounts/lojabancaria.h"
#include "core/conexao.h"
#include "core/tipoconta.h"
#include "entry/registros.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bancario {

namespace {

const QString Titulo = QStringLiteral("Formas de pagamento");
const QString MensagemVazio = QStringLiteral("O nome da forma de pagamento não pode estar vazia!");
const QString DuplicadoAdicionar =
    QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor selecione outro nome!");
const QString DuplicadoRenomear =
    QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor digite outro nome!");
const QString SemFormas = QStringLiteral(
    "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento clique "
    "no menu principal e depois em Formas de pagamento.");
constexpr int MaximoNome = 255;

enum ColunaResumo : int { RId, RNome, RDespPend, RRecPend, RDespConc, RRecConc, RSaldo };

QString textoGeral(const SomaDinheiro &despesas, const SomaDinheiro &receitas)
{
    SomaDinheiro saldo = receitas;
    saldo -= despesas;
    return QStringLiteral("Saldo total: ") + fmt::valor(saldo) + QStringLiteral(" - Total despesas: ") +
           fmt::valor(despesas) + QStringLiteral(" - Total receita: ") + fmt::valor(receitas);
}

// A sum that passes what one cell holds shows empty rather than wrapped.
std::optional<Dinheiro> celula(const SomaDinheiro &s)
{
    return s.dinheiro();
}

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAccessibleName(texto);
    b->setAutoDefault(false);
    return b;
}

QLabel *rotulo(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

} // namespace

frmpagamento::frmpagamento()
{
    setObjectName(QStringLiteral("frmpagamento"));
    montar();
    // Load: the first tab, the list, the window's own export object with its bar.
    XTab->setCurrentIndex(0);
    pagamento();
    m_exportador.Progresbar(barraprogresso);
}

void frmpagamento::montar()
{
    setWindowTitle(Titulo);
    setAccessibleName(Titulo);
    resize(1080, 580);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette fundo = Picture2->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(fundo);
    lbltitulo = rotulo(QStringLiteral("lbltitulo"), Titulo, Picture2);
    QFont ft = lbltitulo->font();
    ft.setFamily(saida::familiaFonte(QStringLiteral("Arial Black")));
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.5);
    lbltitulo->setFont(ft);
    lblsubtitulo = rotulo(QStringLiteral("lblsubtitulo"),
                          QStringLiteral("Nesta área você poderá adicionar/editar uma forma de pagamento."), Picture2);
    lblsubtitulo->setWordWrap(true);
    auto *cab = new QVBoxLayout(Picture2);
    cab->addWidget(lbltitulo);
    cab->addWidget(lblsubtitulo);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));
    XTab->setAccessibleName(QStringLiteral("Abas"));
    auto *cadastro = new QWidget;
    cadastro->setObjectName(QStringLiteral("cadastro"));
    auto *resumo = new QWidget;
    resumo->setObjectName(QStringLiteral("resumo"));
    XTab->addTab(cadastro, QStringLiteral("Cadastrar / Alterar"));
    XTab->addTab(resumo, QStringLiteral("Resumo"));

    // Register tab.
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Nova forma de pagamento:"), cadastro);
    txtnome = new QLineEdit(cadastro);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    Rotular(Label1, txtnome);
    LimitarTexto(txtnome, MaximoNome);
    cmdcad = botao(QStringLiteral("cmdcad"), QStringLiteral("Cadastrar"), cadastro);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Formas de pagamento cadastradas:"), cadastro);
    lstpagamento = new ListaRelatorio(cadastro);
    lstpagamento->setObjectName(QStringLiteral("lstpagamento"));
    Rotular(Label2, lstpagamento);
    lstpagamento->setSelectionMode(QAbstractItemView::SingleSelection);
    lstpagamento->header()->setSectionsClickable(false);
    lstpagamento->definirColunas(TabelaColunas()
                                     .repetido(QStringLiteral("Nome do centro de custo"), 5200)
                                     .dinheiro(QStringLiteral("R$ Valor"), 2400, Qt::AlignRight));
    cmdeditar = botao(QStringLiteral("cmdeditar"), QStringLiteral("Editar selecionado"), cadastro);
    cmdremover = botao(QStringLiteral("cmdremover"), QStringLiteral("Remover selecionado"), cadastro);

    auto *lc = new QVBoxLayout(cadastro);
    lc->addWidget(Label1);
    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(txtnome, 1);
    linhaNome->addWidget(cmdcad);
    lc->addLayout(linhaNome);
    lc->addSpacing(6);
    lc->addWidget(Label2);
    lc->addWidget(lstpagamento, 1);
    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->addWidget(cmdeditar);
    linhaBotoes->addWidget(cmdremover);
    linhaBotoes->addStretch(1);
    lc->addLayout(linhaBotoes);

    // Summary tab.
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
    lblgeral = rotulo(QStringLiteral("lblgeral"), QString(), resumo);
    lblgeral->setWordWrap(true);
    barraprogresso = new QProgressBar(resumo);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso da exportação"));
    barraprogresso->setVisible(false);
    cmdimprimir = botao(QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Resumo"), resumo);
    cmdtxt = botao(QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"), resumo);
    cmdhtml = botao(QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"), resumo);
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

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 6);
    l->addWidget(Picture2);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    corpo->addWidget(XTab, 1);
    l->addLayout(corpo, 1);

    connect(cmdcad, &QPushButton::clicked, this, &frmpagamento::cmdcad_Click);
    connect(cmdeditar, &QPushButton::clicked, this, &frmpagamento::cmdeditar_Click);
    connect(cmdremover, &QPushButton::clicked, this, &frmpagamento::cmdremover_Click);
    connect(cmdtxt, &QPushButton::clicked, this, &frmpagamento::cmdtxt_Click);
    connect(cmdhtml, &QPushButton::clicked, this, &frmpagamento::cmdhtml_Click);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmpagamento::cmdimprimir_Click);
    connect(XTab, &QTabWidget::currentChanged, this, &frmpagamento::abaMudou);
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

QString frmpagamento::nomeSelecionado() const
{
    const QList<int> sel = lstpagamento->linhasSelecionadas();
    if (sel.isEmpty())
        return {};
    return lstpagamento->texto(sel.first(), 0);
}

void frmpagamento::cmdcad_Click()
{
    const QString nome = txtnome->text().trimmed();
    if (nome.isEmpty()) {
        dlg::MsgBox(MensagemVazio, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    try {
        if (LojaPagamentos(Banco()).adicionar(nome) == Gravacao::Duplicada) {
            dlg::MsgBox(DuplicadoAdicionar, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
            return;
        }
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
        return;
    }
    pagamento();
    txtnome->clear();
    lancamento::AtualizarListasEntrada(lancamento::RegistroEntrada::Pagamento, TipoConta::Pagar, nome);
}

void frmpagamento::cmdeditar_Click()
{
    const QString antigo = nomeSelecionado();
    if (antigo.isEmpty())
        return;
    const QString novo = dlg::InputBox(QStringLiteral("Digite o novo nome para está forma de pagamento"),
                                       QStringLiteral("Editar forma de pagamento"), antigo)
                             .trimmed();
    if (novo.isEmpty())
        return;
    try {
        switch (LojaPagamentos(Banco()).renomear(antigo, novo)) {
        case Gravacao::Duplicada:
            dlg::MsgBox(DuplicadoRenomear, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
            return;
        case Gravacao::Ausente:
            dlg::erro(QStringLiteral("a forma de pagamento \"%1\" não existe mais no banco de dados.").arg(antigo));
            break;
        case Gravacao::Feita:
            break;
        }
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
        return;
    }
    pagamento();
}

void frmpagamento::cmdremover_Click()
{
    const QString nome = nomeSelecionado();
    if (nome.isEmpty())
        return;
    if (dlg::MsgBox(QStringLiteral("Tem certeza que deseja remover a forma de pagamento ") + nome +
                        QStringLiteral(" do banco de dados?"),
                    dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Remover")) != dlg::Resposta::Sim)
        return;
    try {
        LojaPagamentos(Banco()).remover(nome);
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
    }
    pagamento();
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
    q.filtro = html ? QStringLiteral("Arquivos HTML (*.html)|*.html") : QStringLiteral("Arquivos de texto (*.txt)|*.txt");
    q.titulo = html ? QStringLiteral("Resumo de de formas de pagamento") : QStringLiteral("Resumo de formas de pagamento");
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
    linha(QStringLiteral("Gerado ") + fmt::dataLonga(sistema::hoje()) + QStringLiteral(" às ") +
          fmt::horaLonga(sistema::hora()));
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
    frmpagamento *j = forms::form<frmpagamento>();
    j->show();
    j->raise();
    j->activateWindow();
}

} // namespace bancario
