/*
 * Builds the parts of a list window from a FormaLista and wires them together: toolbar buttons and
 * menu items run the callbacks moved out of the form, a header click sorts the list, and exports
 * report to the progress bar. The constructor does nearly all the work; the other methods look
 * things up in the widgets it made or pass them on to the exporter.
 */
#include "output/molduralista.h"

#include "core/funcoes.h"
#include "platform/barra.h"
#include "platform/campos.h"
#include "platform/listview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace plataforma;

namespace saida {

MolduraLista::MolduraLista(QWidget *janela, FormaLista forma)
    : QObject(janela)
    , m_janela(janela)
{
    barra = NovaBarra(janela);
    for (BotaoLista &b : forma.barra) {
        if (b.chave.isEmpty()) {
            barra->addSeparator();
            continue;
        }
        QAction *a = BotaoBarra(barra, b.texto, b.chave, b.dica, b.icone);
        // A button without an action stays unconnected, because calling an empty std::function
        // would throw.
        if (b.acao)
            connect(a, &QAction::triggered, this, std::move(b.acao));
    }

    topo = NovoRotulo(janela, QStringLiteral("lbltopo"), forma.topo);
    QFont f = topo->font();
    f.setBold(true);
    topo->setFont(f);

    lista = forma.lista(janela);

    {
        // The sort marks: blank pictures up to the ascending one, then the descending one.
        QStyle *st = janela->style();
        QList<QIcon> imagens;
        // With iconeCrescente 3, two blanks come first, so the up arrow is picture 3 and the down
        // arrow picture 4, the two numbers given to OrdenarLista.
        for (int i = 1; i < forma.iconeCrescente; ++i)
            imagens << QIcon();
        imagens << st->standardIcon(QStyle::SP_ArrowUp) << st->standardIcon(QStyle::SP_ArrowDown);
        lista->definirImagensCabecalho(imagens);
    }
    // Copied out because the form is gone once the constructor returns, while the header click
    // still needs the number.
    const int crescente = forma.iconeCrescente;
    connect(lista, &ListaRelatorio::cabecalhoClicado, this,
        [this, crescente](int coluna) { nucleo::OrdenarLista(false, crescente, crescente + 1, lista, coluna); });
    if (forma.editar)
        connect(lista, &ListaRelatorio::duploClique, this, [editar = std::move(forma.editar)](int) { editar(); });
    // A list without pop-up items shows no empty menu (the list opens none).
    lista->definirMenu([this] { return menu; });

    progresso = new QProgressBar(janela);
    progresso->setObjectName(QStringLiteral("barraprogresso"));
    progresso->setAccessibleName(QStringLiteral("Progresso"));
    progresso->hide();
    m_exportador.Progresbar(progresso);

    filtro = new QWidget(janela);
    filtro->setObjectName(QStringLiteral("Picture1"));
    faixa = new QHBoxLayout(filtro);
    faixa->setContentsMargins(forma.margensFiltro);

    auto *raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(forma.espaco);
    raiz->addWidget(barra);
    raiz->addWidget(topo);
    // The stretch of 1 gives the list the spare height.
    raiz->addWidget(lista, 1);
    raiz->addWidget(progresso);
    raiz->addWidget(filtro);

    // The list's menu callback, set above, reads this member when it is called, so the menu may be
    // created after it.
    menu = new QMenu(janela);
    menu->setObjectName(QStringLiteral("mnupopup"));
    for (ItemLista &i : forma.menu) {
        QAction *a = i.texto.isEmpty() ? menu->addSeparator() : menu->addAction(i.texto);
        if (!i.nome.isEmpty())
            a->setObjectName(i.nome);
        if (i.acao)
            connect(a, &QAction::triggered, this, std::move(i.acao));
    }

    // The window's background picture, when the user has one.
    nucleo::AplicarFundo(janela);
}

QAction *MolduraLista::botao(const QString &chave) const
{
    return BotaoDaChave(barra, chave);
}

QAction *MolduraLista::item(const QString &nome) const
{
    // The first match in menu order wins. Items without a name have an empty object name, so an
    // empty `nome` finds the first of those.
    for (QAction *a : menu->actions())
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

std::optional<qint64> MolduraLista::chaveSelecionada() const
{
    // When several rows are selected, the first one the list reports gives the key.
    const QList<int> sel = lista->linhasSelecionadas();
    if (sel.isEmpty())
        return std::nullopt;
    return lista->chaveLinha(sel.first());
}

void MolduraLista::exportar(Formato formato, const QuadroExportacao &quadro)
{
    Exportar(m_exportador, formato, quadro, lista, m_janela);
}

} // namespace saida
