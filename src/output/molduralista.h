#pragma once
// The frame of a list window: the toolbar made from its buttons' keys, the heading, the list with
// its sort marks on a header click, the edit on a double click and the pop-up menu on the right
// button, the exports' progress bar and the filter strip, laid out top to bottom as every list
// window lays them out. A window composes one and keeps what is its own: the list's columns, the
// filter strip's controls, its store and its dialogs.
#include "output/c_relatorios.h"
#include "output/exportacao.h"

#include <QMargins>
#include <QObject>
#include <QStyle>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QWidget;

namespace plataforma {
class ListaRelatorio;
}

namespace saida {

// A toolbar button: its caption, the key by which the window and its tests find it, its tip
// (empty: none), its picture and what it does. A button without a key is a separator.
struct BotaoLista
{
    QString texto;
    QString chave;
    QString dica;
    QStyle::StandardPixmap icone = QStyle::SP_CustomBase;
    std::function<void()> acao;
};

// An item of the pop-up menu, with the window's name for it. An item without a text is a separator
// (named when it has a name).
struct ItemLista
{
    QString nome;
    QString texto;
    std::function<void()> acao;
};

struct FormaLista
{
    std::vector<BotaoLista> barra;
    QString topo; // the heading's first text
    // Makes the list, with its columns, in the frame's parent (under the heading, in creation order).
    std::function<plataforma::ListaRelatorio *(QWidget *)> lista;
    // The header picture of the ascending mark (1-based); the descending mark is the next one.
    int iconeCrescente = 1;
    std::function<void()> editar; // a double click on the list
    std::vector<ItemLista> menu; // none: the right button shows nothing
    int espaco = 0; // between the parts, in pixels
    QMargins margensFiltro;
};

class MolduraLista : public QObject
{
    Q_OBJECT
public:
    // Builds the frame into the window (which takes its layout and background).
    MolduraLista(QWidget *janela, FormaLista forma);

    QToolBar *barra = nullptr; // "tbrbarra"
    QLabel *topo = nullptr; // "lbltopo"
    plataforma::ListaRelatorio *lista = nullptr;
    QProgressBar *progresso = nullptr; // "barraprogresso"
    QWidget *filtro = nullptr; // "Picture1": the window puts its controls in `faixa`
    QHBoxLayout *faixa = nullptr;
    QMenu *menu = nullptr; // "mnupopup"

    // The toolbar button of a key, the pop-up item of a name; null for another.
    QAction *botao(const QString &chave) const;
    QAction *item(const QString &nome) const;

    // The row key of the selected row, if the user selected one.
    std::optional<qint64> chaveSelecionada() const;

    // The list as it stands, to a file (dialog, file, the question to open it), the progress shown
    // in the frame's bar; while its rows are still being loaded, only the message that says so.
    void exportar(Formato formato, const QuadroExportacao &quadro);

private:
    QWidget *m_janela;
    c_relatorios m_exportador;
};

} // namespace saida
