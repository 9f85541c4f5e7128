/*
 * Gives one status to a batch of ledger entries, or settles a single one, starting from the loaded
 * ledger window of the kind. For a batch, the selected ledger rows are copied into this window's
 * own list, and its two buttons then work on that copy alone: the keys are gathered, written in
 * one call, and the change is announced only when the write succeeded. preencher has to run before
 * a button is of use, since AlterarStatus returns at once on an empty list. A single settlement
 * opens no window of its own: it takes the ledger's current code, asks and writes.
 */
#include "ledger/frmcontrolebaixas.h"

#include "core/avisos.h"
#include "core/frmcarregando.h"
#include "core/lancamentos.h"
#include "ledger/filtrocontas.h"
#include "ledger/frmcontas.h"
#include "ledger/lojacontas.h"
#include "ledger/modcontas.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace livro {

namespace {

struct TextosBaixas
{
    const char *janela;
    const char *titulo;
    const char *subtitulo;
};

const TextosBaixas &textosBaixas(TipoConta tipo)
{
    static const TextosBaixas pagar { "Controle de Baixas/Estorno de Despesas",
        "Controle de Baixas\\Estorno de Despesas",
        "Nesta área você poderá realizar comparativos baixas/estornos em massas de despesas" };
    static const TextosBaixas receber { "Controle de Baixas/Estornos Receitas",
        "Controle de Baixas\\Estorno de Receitas",
        "Nesta área você poderá realizar comparativos baixas/estornos em massas de receitas" };
    return tipo == TipoConta::Pagar ? pagar : receber;
}

// Titles and widths (twips) of the eleven columns; the third and seventh follow the kind.
struct ColunaBaixas
{
    const char *titulo;
    double largura;
};
// Paired by position with tiposColunasContas() in the constructor, so a column moved here must
// move there too. The two empty titles are filled from tracos(tipo) at CDescricao and
// CContraparte.
const ColunaBaixas ColunasBaixas[NumeroColunasContas] = {
    { "ID", 700 },
    { "Data", 1200 },
    { "", 1800 },
    { "Sub-centro", 1500 },
    { "Forma de pagamento", 1800 },
    { "Documento", 1300 },
    { "", 1800 },
    { "Venc.", 1200 },
    { "Valor", 1300 },
    { "Estatus", 1100 },
    { "Informações Adicionais", 2200 },
};

} // namespace

frmControleBaixas::frmControleBaixas(TipoConta tipo)
    : m_tipo(tipo)
{
    const TextosBaixas &tx = textosBaixas(tipo);
    const bool pagar = tipo == TipoConta::Pagar;
    setWindowTitle(QString::fromUtf8(tx.janela));

    lbltitulo = NovoRotulo(this, QStringLiteral("lbltitulo"), QString::fromUtf8(tx.titulo));
    QFont grande = lbltitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lbltitulo->setFont(grande);
    lblsubtitulo = NovoRotulo(this, QStringLiteral("lblsubtitulo"), QString::fromUtf8(tx.subtitulo));

    // Not in the layout, so without hide() it would be drawn over the top left corner of the
    // window.
    ListIds = new QListWidget(this);
    ListIds->setObjectName(QStringLiteral("ListIds"));
    ListIds->setAccessibleName(QStringLiteral("Posições"));
    ListIds->hide();

    lista = new ListaRelatorio(this);
    lista->setObjectName(pagar ? QStringLiteral("lstpagar") : QStringLiteral("lstreceber"));
    lista->setAccessibleName(windowTitle());
    lista->setFont(QFont(QStringLiteral("Arial")));
    TabelaColunas colunas;
    const std::vector<TipoColuna> tipos = tiposColunasContas();
    for (int i = 0; i < NumeroColunasContas; ++i) {
        QString titulo = QString::fromUtf8(ColunasBaixas[i].titulo);
        if (i == CDescricao)
            titulo = tracos(tipo).nomeCentro;
        else if (i == CContraparte)
            titulo = tracos(tipo).tituloContraparte;
        colunas.coluna(tipos[size_t(i)], titulo, ColunasBaixas[i].largura);
    }
    lista->definirColunas(colunas);

    cmdConcluido = NovoBotao(this, QStringLiteral("cmdConcluido"), QStringLiteral("Mudar Status Para Concluído"));
    cmdPendente = NovoBotao(this, QStringLiteral("cmdPendente"), QStringLiteral("Mudar Status Para Pendente"));
    // The word passed here is both shown in the question and handed to the write as the status, so
    // its spelling is data, not just a caption.
    connect(cmdConcluido, &QPushButton::clicked, this, [this] { AlterarStatus(QStringLiteral("Concluído")); });
    connect(cmdPendente, &QPushButton::clicked, this, [this] { AlterarStatus(QStringLiteral("Pendente")); });

    auto *v = new QVBoxLayout(this);
    v->addWidget(lbltitulo);
    v->addWidget(lblsubtitulo);
    v->addWidget(lista, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdConcluido);
    botoes->addWidget(cmdPendente);
    v->addLayout(botoes);
    setFixedSize(960, 520);
}

// The base constructor has already created lista when lstpagar is set, so lstpagar is a second
// name for that list and not another widget.
frmControleBaixasDespesas::frmControleBaixasDespesas()
    : frmControleBaixas(TipoConta::Pagar)
    , lstpagar(lista)
{
    setObjectName(QStringLiteral("frmControleBaixasDespesas"));
}

frmControleBaixasReceitas::frmControleBaixasReceitas()
    : frmControleBaixas(TipoConta::Receber)
    , lstreceber(lista)
{
    setObjectName(QStringLiteral("frmControleBaixasReceitas"));
}

void frmControleBaixas::preencher(frmcontas *livro)
{
    ListaRelatorio *origem = livro->lista;
    const QList<int> selecionadas = origem->linhasSelecionadas();
    ListIds->clear();
    for (int l : selecionadas)
        ListIds->addItem(QString::number(l + 1));
    // The rows as the ledger holds them, typed; nothing is read again from the file.
    const ModeloLista *m = origem->modelo();
    // The selection gives places in the list; linhaArmazenada turns each place into the index
    // dados() takes. Using the place directly would copy other entries wherever the two differ.
    LinhasTipadas copia(lista->modelo()->tipos());
    copia.reservar(size_t(selecionadas.size()));
    for (int l : selecionadas)
        copia.acrescentarCopia(m->dados(), m->linhaArmazenada(l));
    // Runs with nothing selected as well: the empty copy then replaces the rows of an earlier
    // fill.
    lista->definirDados(std::move(copia));
    if (!selecionadas.isEmpty()) {
        // The ledger keeps its selection; its current row is the last one copied.
        const int ultima = selecionadas.constLast();
        CodigoSelecionado = origem->chaveLinha(ultima);
        origem->selectionModel()->setCurrentIndex(origem->model()->index(ultima, 0), QItemSelectionModel::NoUpdate);
    }
}

void frmControleBaixas::AlterarStatus(const QString &estatus)
{
    const int n = lista->numeroLinhas();
    if (n == 0)
        return;
    if (dlg::MsgBox(QStringLiteral("Tem certeza que deseja alterar o estatus de todos os itens dessa lista para ")
                + estatus + u'?',
            dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Alterar Status"))
        != dlg::Resposta::Sim)
        return;
    // Read from the list before the write, because the progress callback looks the keys up again
    // by position.
    QList<qint64> codigos;
    codigos.reserve(n);
    for (int i = 0; i < n; ++i)
        codigos << lista->chaveLinha(i);
    bool feito = false;
    {
        // The inner block ends the life of carregando before the change is announced and the
        // window closes; feito is declared outside it to carry the result out.
        Carregando carregando(QStringLiteral("Atualizando os dados ..."),
            QStringLiteral("Por favor aguarde enquanto o software altera o estatus dos arquivos selecionados, este "
                           "processo pode demorar dependendo do tamanho do banco de dados."));
        carregando.definirMaximo(n, 1);
        feito = relatarErro([&] {
            Lancamentos().definirEstatus(m_tipo, codigos, estatus, [&](qint64 i) {
                carregando.passo(i);
                // The callback's count starts at 1: with three keys, i = 1 reads codigos.at(0) and
                // i = 3 reads codigos.at(2). A count from 0 would ask for index -1.
                CodigoSelecionado = codigos.at(i - 1);
            });
        });
    }
    // A refused write changed nothing: the window stays with its rows.
    if (!feito)
        return;
    Avisos::instancia().contasMudaram(m_tipo);
    close();
}

namespace {

// Null both when no ledger window is loaded and when its list is empty, so one check in each
// caller covers the two cases.
frmcontas *livroComLinhas(TipoConta tipo)
{
    frmcontas *j = janelaContasCarregada(tipo);
    return j && j->lista->numeroLinhas() > 0 ? j : nullptr;
}

} // namespace

void MudarStatusDosSelecionados(TipoConta tipo)
{
    frmcontas *livro = livroComLinhas(tipo);
    if (!livro)
        return;
    // The window opens even when the ledger has rows but none is selected; its list is then empty
    // and its status buttons do nothing.
    frmControleBaixas *j = tipo == TipoConta::Pagar
        ? static_cast<frmControleBaixas *>(forms::mostrar<frmControleBaixasDespesas>())
        : forms::mostrar<frmControleBaixasReceitas>();
    j->preencher(livro);
}

void EfetuarBaixa(TipoConta tipo)
{
    frmcontas *livro = livroComLinhas(tipo);
    if (!livro)
        return;
    // Taken before the question, so the answer applies to the entry that was selected when the
    // question was asked.
    const std::optional<qint64> codigo = livro->codigoAtual();
    if (!codigo)
        return;
    const QString pergunta = tipo == TipoConta::Pagar ? QStringLiteral("Deseja efetuar uma baixa para está despesa?")
                                                      : QStringLiteral("Deseja efetuar uma baixa para está receita?");
    if (dlg::MsgBox(pergunta, dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Efetuar baixa"))
        != dlg::Resposta::Sim)
        return;
    // An entry removed meanwhile changes nothing; the list is rebuilt all the same.
    if (relatarErro([&] { Lancamentos().baixar(tipo, *codigo, sistema::hoje()); }))
        Avisos::instancia().contasMudaram(tipo);
}

} // namespace livro
