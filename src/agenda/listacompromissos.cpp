/*
 * Turns appointments into list rows and supplies the toolbar buttons, heading style and export
 * frame that go with such a list. One private column table serves both to set up the list and to
 * fill it, which keeps titles and cells in step. A list is first made by NovaListaCompromissos and
 * can then be filled by PreencherCompromissos as often as needed, each time replacing its rows.
 */
#include "agenda/listacompromissos.h"

#include "platform/barra.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QLabel>
#include <QToolBar>

namespace agenda {

using namespace plataforma;

namespace {

// The time sorts by its digits; the day count by its number, the past before today.
ColunasDe<Compromisso> colunasCompromissos(const QDate &hoje)
{
    // The order must match ColunaCompromisso, whose numbers other code uses as column indexes. The
    // status function keeps its own copy of hoje, so it does not depend on the caller's variable.
    return ColunasDe<Compromisso>()
        .data(QStringLiteral("Data"), 1440.0002, &Compromisso::data)
        .identificador(QStringLiteral("Hora"), 1440.0002, &Compromisso::hora)
        .texto(QStringLiteral("Título do compromisso"), 3340.3467, &Compromisso::titulo)
        .texto(QStringLiteral("Local do compromisso"), 3340.3467, &Compromisso::local)
        .repetido(
            QStringLiteral("Estatus"), 1440.0002, [hoje](const Compromisso &c) { return TextoDias(c.data, hoje); })
        .chaveLinha(&Compromisso::id);
}

} // namespace

ListaRelatorio *NovaListaCompromissos(QWidget *pai)
{
    auto *lista = new ListaRelatorio(pai);
    lista->setObjectName(QStringLiteral("lstcompromisso"));
    lista->setAccessibleName(QStringLiteral("Lista de compromissos"));
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // A null date is enough here: only the column definitions are taken, and no appointment is
    // there to count days for.
    lista->definirColunas(colunasCompromissos({}).tabela());
    lista->definirTagColuna(ColunaEstatus, QStringLiteral("1"));
    return lista;
}

void PreencherCompromissos(ListaRelatorio *lista, const std::vector<Compromisso> &compromissos, const QDate &hoje)
{
    // The day counts become text as of hoje; they do not advance until the list is filled again.
    lista->definirDados(colunasCompromissos(hoje).linhas(compromissos));
}

BotoesSaida AdicionarBotoesSaida(QToolBar *barra)
{
    // The struct gives its pointers no initial value, so all four have to be assigned before it is
    // returned.
    BotoesSaida b;
    b.imprimir = BotaoBarra(barra, QStringLiteral("Imprimir lista"), QStringLiteral("imprimir"),
        QStringLiteral("Imprimir a lista de compromisso"), QStyle::SP_FileDialogContentsView);
    b.html = BotaoBarra(barra, QStringLiteral("Salvar em HTML"), QStringLiteral("html"),
        QStringLiteral("Salva a lista de compromisso em html"), QStyle::SP_DriveNetIcon);
    b.txt = BotaoBarra(barra, QStringLiteral("Salvar em TXT"), QStringLiteral("txt"),
        QStringLiteral("Salva a lista de compromisso em txt"), QStyle::SP_DialogSaveButton);
    barra->addSeparator();
    b.fechar = BotaoBarra(barra, QStringLiteral("Fechar"), QStringLiteral("fechar"),
        QStringLiteral("Fechar a lista de compromisso"), QStyle::SP_DialogCloseButton);
    return b;
}

void EstiloCabecalho(QLabel *rotulo)
{
    rotulo->setAutoFillBackground(true);
    QPalette p = rotulo->palette();
    // The VB colour is written blue, green, red: C0, E0, FF is RGB 255, 224, 192. A label paints
    // this colour only because auto-fill is switched on above.
    p.setColor(QPalette::Window, fmt::corVB(QStringLiteral("&H00C0E0FF")));
    rotulo->setPalette(p);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
}

saida::QuadroExportacao QuadroCompromissos(saida::Formato formato, const QString &cabecalho)
{
    // Any format other than TXT gets the HTML texts.
    const bool txt = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.tituloDialogo = txt ? QStringLiteral("Salvar lista de compromissos em txt")
                          : QStringLiteral("Salvar lista de compromissos em html");
    q.filtro = txt ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = QStringLiteral("LISTA DE COMPROMISSO");
    q.subtitulo = cabecalho;
    return q;
}

} // namespace agenda
