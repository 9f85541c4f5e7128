/*
 * Builds and runs the window that shows a contact's financial history, for a customer or for a
 * supplier. A table of texts and a set of columns, both picked by the contact kind, supply what
 * differs between the two. Control goes from filling the names, to showing the chosen contact's
 * picture, to reading the entries and their totals from the database straight into the list. A
 * completed read leaves a snapshot of what was listed, and printing relies on it because the name
 * box may have moved on since. Exports use the rows in the list and the last totals text, so a
 * listing has to come before either gives useful output.
 */
#include "parties/frmfinanceiro.h"

#include "core/conexao.h"
#include "core/diferencas.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "core/tipoconta.h"
#include "output/impressao.h"
#include "output/rlt_lista.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

// Everything the two windows do not share.
struct TracosHistorico
{
    // Plain Latin-1 text, converted when the constructor sets the window's object name.
    const char *objeto;
    QString titulo;
    QString nomeLista;
    QString nomeTotais;
    QString tituloCentro;
    QString rotuloNome;
    QString verificar;
    QString explicacao;
    // The two totals fragments bring their own spaces and separators, because textoTotais joins
    // them to the figures with nothing in between.
    QString totalGeral; // " cadastros  -  Total de lucros: "
    QString totalConcluido; // "  -  Total recebido: "
    QString semNome;
    QString carregando;
    QString dialogoTxt;
    QString dialogoHtml;
    // The TXT and HTML prefixes are kept apart because they are not equal for both kinds: the
    // supplier's differ in the case of the first letter.
    QString prefixoTxt;
    QString prefixoHtml;
    QString tituloImpresso;
};

// Gives the texts of a kind as a reference to a static object, so callers may keep the reference
// for as long as they like. Both objects are filled by position: the values must follow the order
// of the struct's fields, and since nearly all are QString, two swapped texts would still compile
// and simply appear in the wrong place.
const TracosHistorico &tracosHistorico(TipoContato t)
{
    static const TracosHistorico cliente { "frmfincli", QStringLiteral("Financeiro do cliente"),
        QStringLiteral("lstreceber"), QStringLiteral("lblreceberest"), QStringLiteral("Centro de lucro / Subcentro"),
        QStringLiteral("Nome do cliente:"), QStringLiteral("Verificar Financeiro do cliente"),
        QStringLiteral("A tabela abaixo mostra todas as receitas relativas ao cliente selecionado, você pode salvar "
                       "os dados ou imprimi-los clicando nos botões na parte inferior."),
        QStringLiteral(" cadastros  -  Total de lucros: "), QStringLiteral("  -  Total recebido: "),
        QStringLiteral("Nenhum cliente foi selecionado!"), QStringLiteral("Carregando financeiro do cliente"),
        QStringLiteral("Salvar financeiro de cliente em txt"), QStringLiteral("Salvar financeiro de cliente em html"),
        QStringLiteral("Cliente: "), QStringLiteral("Cliente: "), QStringLiteral("HISTÓRICO FINANCEIRO DE CLIENTE") };
    static const TracosHistorico fornecedor { "frmfinforn", QStringLiteral("Financeiro com o fornecedor"),
        QStringLiteral("lstpagar"), QStringLiteral("lblpagarest"), QStringLiteral("Centro de custo / Subcentro"),
        QStringLiteral("Nome do fornecedor:"), QStringLiteral("Verificar Financeiro do fornecedor"),
        QStringLiteral("A tabela abaixo mostra todas as receitas relativas ao fornecedor selecionado, você pode "
                       "salvar os dados ou imprimi-los clicando nos botões na parte inferior."),
        QStringLiteral(" cadastros  -  Total de despesas: "), QStringLiteral("  -  Total pago: "),
        QStringLiteral("Nenhum fornecedor foi selecionado!"), QStringLiteral("Carregando financeiro do fornecedor"),
        QStringLiteral("Salvar financeiro de fornecedor em txt"),
        QStringLiteral("Salvar financeiro de fornecedor em html"), QStringLiteral("Fornecedor: "),
        QStringLiteral("fornecedor: "), QStringLiteral("HISTÓRICO FINANCEIRO DE FORNECEDOR") };
    return t == TipoContato::Cliente ? cliente : fornecedor;
}

// The list's columns, bound to the entry; the third column's title is the kind's.
ColunasDe<LancamentoHistorico> colunas(TipoContato t)
{
    // The order of these calls is the order of the columns. Each one ties a title and a width to a
    // field of the entry, or to a function that works the text out, so the same definition serves
    // both to set up the list and to write the rows into it.
    return ColunasDe<LancamentoHistorico>()
        .data(QStringLiteral("Data"), 940.5, &LancamentoHistorico::data)
        .texto(QStringLiteral("Documento"), 1709.9, &LancamentoHistorico::documento)
        .repetido(tracosHistorico(t).tituloCentro, 4089.8,
            [](const LancamentoHistorico &l) {
                // Written into the thread's own buffer: a text made per row would cost more than
                // the row (the list keeps a copy of each different text).
                thread_local std::string r;
                // Both parts are copied with explicit lengths, so neither needs a terminating
                // zero. A centre "Vendas" with subcentre "Loja" gives "Vendas / Loja"; two empty
                // parts still give " / ". The view returned points into the buffer and holds until
                // the next call on the same thread, so it must be used or copied before then.
                r.assign(l.centro.data(), size_t(l.centro.size()));
                r.append(" / ").append(l.subcentro.data(), size_t(l.subcentro.size()));
                return QByteArrayView(r.data(), qsizetype(r.size()));
            })
        .repetido(QStringLiteral("Forma de pagamento"), 2300.0, &LancamentoHistorico::pagamento)
        // A row without an amount still shows its currency.
        .dinheiro(QStringLiteral("Valor"), 1059.6, &LancamentoHistorico::valor, &LancamentoHistorico::moeda,
            Qt::AlignLeft, SemValor::Prefixo)
        .repetido(QStringLiteral("Estatus"), 940.5, &LancamentoHistorico::estatus)
        .texto(QStringLiteral("Informações"), 3539.9, &LancamentoHistorico::informacoes);
}

// Builds each kind's columns once and hands out a reference. The list's set-up in montar and the
// row writer in verificar both take them from here, which keeps the cells written in step with the
// columns displayed.
const ColunasDe<LancamentoHistorico> &colunasDe(TipoContato t)
{
    static const ColunasDe<LancamentoHistorico> cliente = colunas(TipoContato::Cliente);
    static const ColunasDe<LancamentoHistorico> fornecedor = colunas(TipoContato::Fornecedor);
    return t == TipoContato::Cliente ? cliente : fornecedor;
}

// "3 cadastros  -  Total de lucros: 1.500,00  -  Total recebido: 1.000,00  -  Total pendente: 500,00"
QString textoTotais(const TracosHistorico &t, const LinhaGrade &g)
{
    // The count and the first sum cover every row read, pending or not; the second sum comes from
    // naoPendente and the third from the pending part. The note on unreadable amounts goes last,
    // after the three sums.
    return QString::number(g.total().quantidade) + t.totalGeral + fmt::valor(g.total().soma) + t.totalConcluido
        + fmt::valor(naoPendente(g).soma) + QStringLiteral("  -  Total pendente: ") + fmt::valor(g.pendente.soma)
        + textoIlegiveis(g.total().ilegiveis);
}

QString linhaFiltro(FiltroHistorico f)
{
    switch (f) {
    case FiltroHistorico::Todos:
        break;
    case FiltroHistorico::Pendentes:
        return QStringLiteral(" Estatus: Exibindo apenas dados pendentes");
    case FiltroHistorico::Concluidos:
        return QStringLiteral(" Estatus: Exibindo apenas dados concluídos");
    }
    return QStringLiteral(" Estatus: Exibindo todos os dados");
}

// The picture of a stored path; null when there is none or it does not load.
QImage lerImagem(const QString &caminho)
{
    // Trimming serves this test alone; the path is opened as it was stored, surrounding spaces
    // included.
    if (caminho.trimmed().isEmpty())
        return {};
    QImageReader r(caminho);
    // Applies the orientation recorded in the picture's metadata, so a photo taken sideways shows
    // and prints upright. A file that cannot be decoded makes read() return a null image, which
    // callers test for.
    r.setAutoTransform(true);
    return r.read();
}

// Works on its own copy of the font and returns it, so the caller has to set the result. A size of
// 0 keeps the size the font already had.
QFont negrito(QFont f, qreal pontos = 0)
{
    f.setBold(true);
    if (pontos > 0)
        f.setPointSizeF(pontos);
    return f;
}

} // namespace

// Held by both the label and m_totais from construction until the first listing replaces or clears
// it, so an export asked for before any listing is handed this text.
const QString frmfinanceiro::TotaisIniciais
    = QStringLiteral("Total de contas receber: 0 cadastros   -   Total de lucros: R$ 00,00  -  Total recebido: R$ "
                     "00,00   -  Total pendente: R$ 00,00 ");

// The kind is stored before the body runs because montar reads it to choose texts and columns.
// montar must in turn come before the exporter is given its progress bar, since that is where the
// bar is created.
frmfinanceiro::frmfinanceiro(TipoContato tipo)
    : m_tipo(tipo)
{
    setObjectName(QString::fromLatin1(tracosHistorico(tipo).objeto));
    montar();
    // Load: the background and the exporter's bar.
    AplicarFundo(this);
    m_exportador.Progresbar(barraprogresso);
    m_totais = TotaisIniciais;
}

// Creates the widgets, lays them out and connects them, without touching the database; the names
// come later, from carregar.
void frmfinanceiro::montar()
{
    const TracosHistorico &t = tracosHistorico(m_tipo);
    setWindowTitle(t.titulo);
    resize(750, 520);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(137, 121);
    Picture1->setAutoFillBackground(true);
    QPalette pb = Picture1->palette();
    pb.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(pb);
    Label1 = new QLabel(QStringLiteral("NÃO HÁ IMAGEM"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(negrito(Label1->font(), 12));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    // Created after Label1 so that it stacks above it in the shared grid cell. With no pixmap it
    // paints nothing, and the caption beneath stays visible.
    img1 = new QLabel(Picture1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setAlignment(Qt::AlignCenter);
    img1->setAccessibleName(QStringLiteral("Imagem do contato"));
    auto *lf = new QGridLayout(Picture1);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(Label1, 0, 0);
    lf->addWidget(img1, 0, 0); // over the caption, which shows while there is no picture

    Label15 = new QLabel(t.rotuloNome, this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setFont(negrito(Label15->font()));
    cbonome = new ComboEscolha(this);
    cbonome->setObjectName(QStringLiteral("cbonome"));
    // Drops the final colon of the label for screen readers: "Nome do cliente:" becomes "Nome do
    // cliente".
    cbonome->setAccessibleName(t.rotuloNome.chopped(1));
    Label15->setBuddy(cbonome);
    // A hidden companion to cbonome: row i holds, as text, the código of the name in row i.
    // Anything that adds, removes or sorts names has to do the same here, or a listing would be
    // tied to another contact's código.
    cboid = new ListaSuspensa(this);
    cboid->setObjectName(QStringLiteral("cboid"));
    cboid->hide();
    cmdverificar = new QPushButton(t.verificar, this);
    cmdverificar->setObjectName(QStringLiteral("cmdverificar"));
    lblcliente = new QLabel(t.explicacao, this);
    lblcliente->setObjectName(QStringLiteral("lblcliente"));
    lblcliente->setWordWrap(true);

    auto *direita = new QVBoxLayout;
    direita->addWidget(Label15);
    direita->addWidget(cbonome);
    auto *lv = new QHBoxLayout;
    lv->addWidget(cmdverificar);
    lv->addStretch(1);
    direita->addLayout(lv);
    direita->addWidget(lblcliente);
    auto *topo = new QHBoxLayout;
    topo->addWidget(Picture1);
    topo->addLayout(direita, 1);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette pa = Picture2->palette();
    pa.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    Picture2->setPalette(pa);
    auto opcao = [this](const char *nome, const QString &texto) {
        // The three options share Picture2 as parent, which is what makes Qt treat them as one
        // exclusive group.
        auto *o = new QRadioButton(texto, Picture2);
        o->setObjectName(QString::fromLatin1(nome));
        o->setFont(negrito(o->font()));
        // Connected to clicked and not toggled: a change of option toggles two buttons and would
        // read the history twice. clicked is also not emitted by setChecked, so preselecting an
        // option below starts no read before names exist.
        connect(o, &QRadioButton::clicked, this, &frmfinanceiro::verificar);
        return o;
    };
    opttudo = opcao("opttudo", QStringLiteral("Exibir todos os dados"));
    optpendente = opcao("optpendente", QStringLiteral("Exibir apenas pendentes"));
    optconcluido = opcao("optconcluido", QStringLiteral("Exbir apenas concluídas"));
    opttudo->setChecked(true);
    auto *lo = new QHBoxLayout(Picture2);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(opttudo);
    lo->addWidget(optpendente);
    lo->addWidget(optconcluido);
    lo->addStretch(1);

    lista = new ListaRelatorio(this);
    lista->setObjectName(t.nomeLista);
    lista->setAccessibleName(t.titulo);
    // Must use the same column set that verificar writes through, hence the shared colunasDe.
    lista->definirColunas(colunasDe(m_tipo).tabela());
    QFont fl = lista->font();
    fl.setFamily(saida::familiaFonte(QStringLiteral("Arial")));
    fl.setPointSizeF(8.25);
    lista->setFont(fl);

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();

    lbltotais = new QLabel(TotaisIniciais, this);
    lbltotais->setObjectName(t.nomeTotais);
    lbltotais->setAutoFillBackground(true);
    lbltotais->setPalette(pa);
    lbltotais->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    cmdimprimir = botao("cmdimprimir", QStringLiteral("Imprimir Financeiro"));
    cmdtxt = botao("cmdtxt", QStringLiteral("Salvar em TXT"));
    cmdhtml = botao("cmdhtml", QStringLiteral("Salvar em HTML"));
    cmdsair = botao("cmdsair", QStringLiteral("Sair"));
    auto *lb = new QHBoxLayout;
    lb->addWidget(cmdimprimir);
    lb->addWidget(cmdtxt);
    lb->addWidget(cmdhtml);
    lb->addStretch(1);
    lb->addWidget(cmdsair);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);
    raiz->addLayout(topo);
    raiz->addWidget(Picture2);
    raiz->addWidget(lista, 1);
    raiz->addWidget(barraprogresso);
    raiz->addWidget(lbltotais);
    raiz->addLayout(lb);

    // Choosing a name changes the picture alone. The rows of the earlier contact stay until the
    // button or one of the options runs verificar, which is why m_listado keeps its own record of
    // what is listed.
    connect(cbonome, &ComboEscolha::escolhido, this, &frmfinanceiro::mostrarImagem);
    connect(cmdverificar, &QPushButton::clicked, this, &frmfinanceiro::verificar);
    connect(cmdtxt, &QPushButton::clicked, this, &frmfinanceiro::txt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmfinanceiro::HTML);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmfinanceiro::Imprimir);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

// ---- names and picture --------------------------------------------------------------------------

void frmfinanceiro::carregar()
{
    // Filled afresh: a second opening does not list every name twice.
    cbonome->clear();
    // Cleared together with the names, so that the two lists never differ in length, even when the
    // read below fails and both stay empty.
    cboid->clear();
    std::vector<NomeContato> nomes;
    if (!relatarErro([&] { nomes = LojaHistorico(BancoAberto(), m_tipo).nomes(); }))
        return;
    // Both lists are filled in the same pass, which is what makes their row numbers agree.
    for (const NomeContato &n : nomes) {
        cbonome->addItem(n.nome);
        cboid->addItem(QString::number(n.codigo));
    }
    if (!nomes.empty()) {
        cbonome->setCurrentIndex(0);
        cboid->setCurrentIndex(0);
    }
    // Called even when there are no names: it then removes the picture left from an earlier
    // opening.
    mostrarImagem();
}

// Looks the picture up by the chosen name and shows it in the frame. The old one is dropped first,
// so each early return leaves the caption showing and m_imagem null, never the picture of the
// contact chosen before.
void frmfinanceiro::mostrarImagem()
{
    img1->clear();
    m_imagem = QImage();
    const QString nome = cbonome->currentText();
    if (nome.isEmpty())
        return;
    QString caminho;
    // A picture that cannot be found or read leaves the frame empty, without a message.
    try {
        caminho = LojaHistorico(BancoAberto(), m_tipo).imagem(nome);
    } catch (const qdb::Erro &) {
        return;
    }
    m_imagem = lerImagem(caminho);
    // The label gets a reduced copy while m_imagem keeps the full size for printing. The
    // proportions are kept: a 274 x 200 picture in the 137 x 121 frame becomes 137 x 100.
    if (!m_imagem.isNull())
        img1->setPixmap(
            QPixmap::fromImage(m_imagem.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// ---- the history --------------------------------------------------------------------------------

FiltroHistorico frmfinanceiro::filtroEscolhido() const
{
    if (opttudo->isChecked())
        return FiltroHistorico::Todos;
    if (optpendente->isChecked())
        return FiltroHistorico::Pendentes;
    // montar checks opttudo and the group is exclusive, so when neither of the first two is
    // checked the remaining option is.
    return FiltroHistorico::Concluidos;
}

// Reads the chosen contact's entries under the chosen filter into the list, then sets the totals
// and the snapshot used for printing. It serves the button and the three options alike, so
// changing the filter reads from the database again instead of hiding rows.
void frmfinanceiro::verificar()
{
    const TracosHistorico &t = tracosHistorico(m_tipo);
    // The hidden list does not follow the name box by itself; it is brought to the same row here.
    cboid->setCurrentIndex(cbonome->currentIndex());
    lista->limpar();
    const QString nome = cbonome->currentText();
    if (nome.isEmpty()) {
        dlg::MsgBox(t.semNome, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // Until the new listing is in place nothing is described as listed.
    m_listado.reset();
    // Taken once, before the read, so that the filter used for the query is the very one recorded
    // in m_listado afterwards.
    const FiltroHistorico filtro = filtroEscolhido();
    const ColunasDe<LancamentoHistorico> &colunas = colunasDe(m_tipo);
    // Declared outside the reading function because the totals are needed after the load has
    // ended.
    LinhaGrade totais;
    ModeloLista *modelo = lista->modelo();
    // A failed read shows no rows and no totals, never zeros that look like an empty history.
    const auto vazia = [this] {
        lista->limpar();
        m_totais.clear();
        lbltotais->clear();
    };
    const FimCarga fim = carregarRelatando([this] { return this; },
        [&] {
            qdb::Banco &banco = BancoAberto();
            // The rows and their totals come from one read, straight into the list's rows: a short
            // read is painted once at its end, a long one shows its rows and the loading window.
            CargaEmBlocos carga(
                modelo, t.carregando, qint64(banco.linhasNoMaximo(tracos(contaDoContato(m_tipo)).tabela)));
            // A reference to the model's own rows: the writer below appends to them directly, with
            // no intermediate vector of entries.
            LinhasTipadas &linhas = modelo->dadosParaAcrescentar();
            totais = LojaHistorico(banco, m_tipo)
                         .lancamentos(nome, filtro,
                             EscritaDe<LancamentoHistorico>::nasColunas(
                                 colunas, [&]() -> LinhasTipadas & { return linhas; },
                                 [&](qint64 n) { carga.bloco(n); }, {}, carga.vigiarEnquantoLe(this),
                                 [modelo](std::span<const quint32> ordem) { modelo->acrescentarNaOrdem(ordem); }));
            // The rows are published before the load is concluded, so that the list already has
            // them when the loading display ends.
            modelo->publicar();
            carga.concluir();
        },
        vazia);
    // Called off: what was read meanwhile goes too (out of memory, the window is gone).
    if (fim == FimCarga::Interrompida)
        vazia();
    // Past this point the read is complete. Every other outcome leaves m_listado empty, and
    // Imprimir then refuses to print.
    if (fim != FimCarga::Lida)
        return;
    m_totais = textoTotais(t, totais);
    lbltotais->setText(m_totais);
    // The entries were read by name; the código is kept so that Imprimir can fetch the contact's
    // record. The text "17" becomes 17, and with no row selected the código is 0.
    const int i = cbonome->currentIndex();
    // A copy, independent of the widgets: choosing another name later changes the box and the
    // picture, but the printed page still names and pictures the contact whose rows are listed.
    m_listado = Listado { nome, i >= 0 ? cboid->itemText(i).toLongLong() : 0, m_imagem, filtro };
}

// ---- exports and print --------------------------------------------------------------------------

void frmfinanceiro::txt()
{
    exportar(saida::Formato::TXT);
}

void frmfinanceiro::HTML()
{
    exportar(saida::Formato::HTML);
}

// Gathers the texts that depend on the kind and the format, then passes them on with the list
// itself, so the file gets the rows as listed without another read of the history. For a customer
// named "ABC" the subtitle is "Cliente: ABC".
void frmfinanceiro::exportar(saida::Formato formato)
{
    const TracosHistorico &t = tracosHistorico(m_tipo);
    const bool texto = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.tituloDialogo = texto ? t.dialogoTxt : t.dialogoHtml;
    q.filtro
        = texto ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = t.titulo;
    // The contact whose entries are listed; the name picked before any listing otherwise.
    q.subtitulo = (texto ? t.prefixoTxt : t.prefixoHtml) + (m_listado ? m_listado->nome : cbonome->currentText());
    // The same text as on the label; it is empty after a failed or interrupted listing.
    q.totais = m_totais;
    q.totaisEmLinha = true;
    saida::Exportar(m_exportador, formato, q, lista, this);
}

void frmfinanceiro::Imprimir()
{
    // During a load nothing is listed yet: the user is told why nothing prints.
    if (saida::aindaCarregando(this) || lista->numeroLinhas() == 0 || !m_listado)
        return;
    // Separates two cases: an error while reading the record stops the print, whereas a record
    // that no longer exists leaves this empty and the print goes on without the personal details.
    std::optional<Contato> c;
    if (!relatarErro([&] { c = LerContato(m_tipo, m_listado->codigo); }))
        return;
    saida::rlt_historico l;
    l.Grid(lista);
    l.PaginaDeLista();
    l.Titulo = tracosHistorico(m_tipo).tituloImpresso;
    // Name, picture and filter come from the snapshot and not from the widgets, so they match the
    // rows printed.
    l.lblnome->caption = m_listado->nome;
    l.lblestatus->caption = m_totais;
    l.img->imagem = m_listado->imagem;
    l.lblfiltro->caption = linhaFiltro(m_listado->filtro);
    // A contact removed since it was listed keeps the layout's own texts.
    if (c) {
        l.lblcpf->caption = c->cpf;
        l.lbltel->caption = c->tel2;
        l.lblcel->caption = c->cel;
        // The birth date is stored as text. One that can be read as a date is printed in the
        // common format; any other text is printed just as it was stored.
        const QDate nascimento = fmt::lerData(c->nascimento);
        l.lblnascimento->caption = nascimento.isValid() ? fmt::data(nascimento) : c->nascimento;
        l.lblinsc->caption = c->insc;
        // Exactly "f" counts as a natural person; any other value, an empty one included, prints
        // as "Pessoa Jurídica".
        l.lbltipo->caption
            = c->tipo == QStringLiteral("f") ? QStringLiteral("Pessoa Física") : QStringLiteral("Pessoa Jurídica");
    }
    l.Executar();
}

// ---- the twins and their opener -----------------------------------------------------------------

frmfincli::frmfincli()
    : frmfinanceiro(TipoContato::Cliente)
    , lstreceber(lista)
    , lblreceberest(lbltotais)
{
}

// lstpagar and lblpagarest are further names for widgets the base class already owns. The base
// constructor has run montar by the time they are initialised, so they refer to finished widgets.
frmfinforn::frmfinforn()
    : frmfinanceiro(TipoContato::Fornecedor)
    , lstpagar(lista)
    , lblpagarest(lbltotais)
{
}

// Each kind has its own window class, so the kind chooses the type here. The load is called on the
// window at each opening, whether or not it existed before, which refreshes the names.
void AbrirHistorico(TipoContato tipo)
{
    if (tipo == TipoContato::Cliente)
        forms::mostrar<frmfincli>()->carregarcli();
    else
        forms::mostrar<frmfinforn>()->carregarforn();
}

// Turns the kind into the matching window class; the common base pointer lets callers handle
// either one alike.
frmfinanceiro *HistoricoCarregado(TipoContato tipo)
{
    if (tipo == TipoContato::Cliente)
        return forms::carregado<frmfincli>();
    return forms::carregado<frmfinforn>();
}

} // namespace pessoas
