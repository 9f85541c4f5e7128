#include "agenda/frmcompromisso.h"

#include "agenda/compromissos.h"
#include "agenda/frmcadcompromisso.h"
#include "agenda/listacompromissos.h"
#include "core/funcoes.h"
#include "output/rlt_lista.h"
#include "platform/barra.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace agenda {

using namespace plataforma;
using namespace nucleo;

namespace {

const QString TodosOsCompromissos = QStringLiteral("Exibindo todos os compromissos");
const QString SecaoColunas = QStringLiteral("COMPROMISSO");

// Width keys and defaults of "outros.ini", by column.
const char *const ChavesLargura[NumeroColunasCompromisso] = { "data", "hora", "titulo", "local", "estatus" };
const char *const LargurasPadrao[NumeroColunasCompromisso]
    = { "1440,0002", "1440,0002", "3340,3467", "3340,3467", "1440,0002" };

} // namespace

frmcompromisso::frmcompromisso()
{
    setObjectName(QStringLiteral("frmcompromisso"));
    montar();
    // Load: the background, the exporter's bar and the column layout; the opener fills the list.
    AplicarFundo(this);
    m_exportador.Progresbar(barraprogresso);
    CarregarColuna();
}

void frmcompromisso::montar()
{
    setWindowTitle(QStringLiteral("Lista de compromissos"));
    setAccessibleName(windowTitle());
    QStyle *st = style();

    tbrbarra = NovaBarra(this);
    QAction *novo = BotaoBarra(tbrbarra, QStringLiteral("Adicionar"), QStringLiteral("novo"),
        QStringLiteral("Cadastrar novo compromisso"), QStyle::SP_FileIcon);
    QAction *edita = BotaoBarra(tbrbarra, QStringLiteral("Editar"), QStringLiteral("editar"),
        QStringLiteral("Editar o compromisso selecionado"), QStyle::SP_FileDialogDetailedView);
    QAction *remove = BotaoBarra(tbrbarra, QStringLiteral("Remover"), QStringLiteral("remover"),
        QStringLiteral("Remove o compromisso selecionado"), QStyle::SP_TrashIcon);
    tbrbarra->addSeparator();
    const BotoesSaida saidas = AdicionarBotoesSaida(tbrbarra);
    connect(novo, &QAction::triggered, this, &frmcompromisso::adicionar);
    connect(edita, &QAction::triggered, this, &frmcompromisso::editar);
    connect(remove, &QAction::triggered, this, &frmcompromisso::remover);
    connect(saidas.imprimir, &QAction::triggered, this, &frmcompromisso::Imprimir);
    connect(saidas.html, &QAction::triggered, this, &frmcompromisso::HTML);
    connect(saidas.txt, &QAction::triggered, this, &frmcompromisso::txt);
    connect(saidas.fechar, &QAction::triggered, this, &QWidget::close);

    lbltopo = NovoRotulo(this, QStringLiteral("lbltopo"), TodosOsCompromissos);
    EstiloCabecalho(lbltopo);
    lbltopo->setFixedHeight(fmt::twipsParaPixels(345));

    lstcompromisso = NovaListaCompromissos(this);
    {
        // Sort marks: picture 8 while ascending, 9 while descending.
        QList<QIcon> imagens;
        for (int i = 1; i <= 7; ++i)
            imagens << QIcon();
        imagens << st->standardIcon(QStyle::SP_ArrowUp) << st->standardIcon(QStyle::SP_ArrowDown);
        lstcompromisso->definirImagensCabecalho(imagens);
    }
    connect(lstcompromisso, &ListaRelatorio::cabecalhoClicado, this,
        [this](int coluna) { OrdenarLista(false, 8, 9, lstcompromisso, coluna); });
    connect(lstcompromisso, &ListaRelatorio::duploClique, this, [this](int) { editar(); });
    connect(lstcompromisso, &ListaRelatorio::botaoDireitoSolto, this, [this](const QPoint &p) { mnupopup->popup(p); });

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QLabel *de
        = NovoRotulo(Picture1, QStringLiteral("Label1"), QStringLiteral("Mostrar compromissos entre a data de:"));
    cbodata1 = new CaixaData(Picture1);
    cbodata1->setObjectName(QStringLiteral("cbodata1"));
    QLabel *e = NovoRotulo(Picture1, QStringLiteral("Label2"), QStringLiteral("e"));
    cbodata2 = new CaixaData(Picture1);
    cbodata2->setObjectName(QStringLiteral("cbodata2"));
    Rotular(de, cbodata1);
    Rotular(e, cbodata2);
    cbodata2->editor()->setAccessibleName(QStringLiteral("Mostrar compromissos até a data de"));
    cmdfiltrar = NovoBotao(Picture1, QStringLiteral("cmdfiltrar"), QStringLiteral("Verificar"));
    cmdtudo = NovoBotao(Picture1, QStringLiteral("cmdtudo"), QStringLiteral("Mostrar tudo"));
    auto *lp = new QHBoxLayout(Picture1);
    lp->setContentsMargins(6, 4, 6, 4);
    lp->addWidget(de);
    lp->addWidget(cbodata1);
    lp->addWidget(e);
    lp->addWidget(cbodata2);
    lp->addWidget(cmdfiltrar);
    lp->addWidget(cmdtudo);
    lp->addStretch(1);
    connect(cmdfiltrar, &QPushButton::clicked, this, &frmcompromisso::Carregarfiltro);
    connect(cmdtudo, &QPushButton::clicked, this, &frmcompromisso::Carregartudo);
    // The boxes start on today, as a date box does.
    cbodata1->definirData(sistema::hoje());
    cbodata2->definirData(sistema::hoje());

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(tbrbarra);
    raiz->addWidget(lbltopo);
    raiz->addWidget(lstcompromisso, 1);
    raiz->addWidget(barraprogresso);
    raiz->addWidget(Picture1);

    mnupopup = new QMenu(this);
    mnupopup->setObjectName(QStringLiteral("mnupopup"));
    auto item = [this](const char *nome, const char *texto) {
        QAction *a = mnupopup->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    mnuadicionar = item("mnuadicionar", "Adicionar compromisso");
    mnueditar = item("mnueditar", "Editar compromisso");
    mnuremover = item("mnuremover", "Remover compromisso");
    mnupopup->addSeparator()->setObjectName(QStringLiteral("s1"));
    mnuimprimir = item("mnuimprimir", "Imprimir lista");
    mnuhtml = item("mnuhtml", "Salvar em HTML");
    mnutxt = item("mnutxt", "Salvar em TXT");
    connect(mnuadicionar, &QAction::triggered, this, &frmcompromisso::adicionar);
    connect(mnueditar, &QAction::triggered, this, &frmcompromisso::editar);
    connect(mnuremover, &QAction::triggered, this, &frmcompromisso::remover);
    connect(mnuimprimir, &QAction::triggered, this, &frmcompromisso::Imprimir);
    connect(mnuhtml, &QAction::triggered, this, &frmcompromisso::HTML);
    connect(mnutxt, &QAction::triggered, this, &frmcompromisso::txt);

    // A fixed-size window: the list as wide as its columns.
    resize(fmt::twipsParaPixels(11400), fmt::twipsParaPixels(7600));
    setFixedSize(size());
}

QAction *frmcompromisso::botao(const QString &chave) const
{
    return BotaoDaChave(tbrbarra, chave);
}

// ---- loading ------------------------------------------------------------------------------------

void frmcompromisso::Carregartudo()
{
    lstcompromisso->limpar();
    lbltopo->setText(TodosOsCompromissos);
    relatarErro([&] { PreencherCompromissos(lstcompromisso, ListarCompromissos(), sistema::hoje()); });
}

void frmcompromisso::Carregarfiltro()
{
    if (!cbodata1->data().isValid() || !cbodata2->data().isValid()) {
        dlg::MsgBox(QStringLiteral("As datas devem ser preenchidas!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Erro"));
        return;
    }
    const QDate de = cbodata1->data();
    const QDate ate = cbodata2->data();
    lstcompromisso->limpar();
    lbltopo->setText(QStringLiteral("Filtrando dados entre as datas de ") + cbodata1->texto() + QStringLiteral(" e ")
        + cbodata2->texto() + QStringLiteral(" - ") + QString::number(de.daysTo(ate)) + QStringLiteral(" dias"));
    relatarErro([&] { PreencherCompromissos(lstcompromisso, ListarCompromissosEntre(de, ate), sistema::hoje()); });
}

// ---- row operations -----------------------------------------------------------------------------

std::optional<qint64> frmcompromisso::idSelecionado() const
{
    const QList<int> sel = lstcompromisso->linhasSelecionadas();
    if (sel.isEmpty())
        return std::nullopt;
    return lstcompromisso->chaveLinha(sel.first());
}

void frmcompromisso::adicionar()
{
    AbrirNovoCompromisso();
}

void frmcompromisso::editar()
{
    const auto id = idSelecionado();
    if (!id)
        return;
    std::optional<Compromisso> c;
    if (!relatarErro([&] { c = LerCompromisso(*id); }))
        return;
    if (!c) {
        // Removed meanwhile: the list shows what is there now.
        Carregartudo();
        return;
    }
    AbrirEdicaoCompromisso(*c);
}

void frmcompromisso::remover()
{
    const auto id = idSelecionado();
    if (!id)
        return;
    if (dlg::MsgBox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
            dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return;
    relatarErro([&] { RemoverCompromisso(*id); });
    Carregartudo();
}

// ---- exports ------------------------------------------------------------------------------------

void frmcompromisso::txt()
{
    exportar(saida::Formato::TXT);
}

void frmcompromisso::HTML()
{
    exportar(saida::Formato::HTML);
}

void frmcompromisso::exportar(saida::Formato formato)
{
    saida::Exportar(m_exportador, formato, QuadroCompromissos(formato, lbltopo->text()), lstcompromisso, this);
}

void frmcompromisso::Imprimir()
{
    saida::rlt_ListView l;
    l.Grid(lstcompromisso);
    l.Titulo = windowTitle().toUpper();
    l.lblfiltro->caption = QStringLiteral("Filtrado por: ") + lbltopo->text();
    l.lblestatus->caption = QStringLiteral("Total de compromissos: ") + QString::number(lstcompromisso->numeroLinhas());
    l.PaginaDeLista();
    l.Executar();
}

// ---- column layout ------------------------------------------------------------------------------

ColunasIni frmcompromisso::colunasIni()
{
    return { ArquivoINI(QStringLiteral("outros.ini")), SecaoColunas, SecaoColunas,
        [](int i) { return QString::fromLatin1(ChavesLargura[i]); },
        [](int i) { return QString::fromLatin1(LargurasPadrao[i]); } };
}

void frmcompromisso::CarregarColuna()
{
    CarregarColunasIni(lstcompromisso, colunasIni());
}

void frmcompromisso::SalvarColuna()
{
    RelatarEscrita(SalvarColunasIni(lstcompromisso, colunasIni()));
}

void frmcompromisso::aoFechar(QCloseEvent *)
{
    SalvarColuna();
}

// ---- openers ------------------------------------------------------------------------------------

void AbrirListaCompromissos()
{
    forms::mostrar<frmcompromisso>()->Carregartudo();
}

void RecarregarListaCompromissos()
{
    if (frmcompromisso *j = forms::carregado<frmcompromisso>())
        j->Carregartudo();
}

} // namespace agenda
