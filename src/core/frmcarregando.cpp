/*
 * Builds the window shown during long scans: an icon and bold title, a line, a wrapped explanation
 * and a progress bar. The constructor only sets the starting state; whoever runs the load changes
 * the texts and the bar through the public pointers. The widgets belong to the window and are
 * deleted with it, so those pointers must not outlive it.
 */
#include "core/frmcarregando.h"

#include "core/funcoes.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace plataforma;

namespace nucleo {

const QString frmcarregando::TituloPadrao = QStringLiteral("Varrendo o banco de dados ...");
const QString frmcarregando::TextoPadrao
    = QStringLiteral("O software está vasculhando o banco de dados e catalogando os dados encontrados com os critérios "
                     "informandos, por favor aguarde ...");

frmcarregando::frmcarregando(QWidget *parent)
    : Janela<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmcarregando"));
    setWindowTitle(QStringLiteral("Carregando"));
    // Its Escape is the dialog's own: it stops the load.
    forms::manterEscape(this);
    // Not modal, so showing it does not block input to the other windows.
    setModal(false);
    setFixedSize(460, 170);
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    lbltitulo = new QLabel(TituloPadrao, this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    lbltitulo->setFont(f);
    topo->addWidget(Image1);
    topo->addWidget(lbltitulo, 1);
    l->addLayout(topo);
    auto *Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    l->addWidget(Line1);
    lbltexto = new QLabel(TextoPadrao, this);
    lbltexto->setObjectName(QStringLiteral("lbltexto"));
    lbltexto->setWordWrap(true);
    // The text takes the spare height of the fixed-size window, so a longer message has room to
    // wrap.
    l->addWidget(lbltexto, 1);
    progressobarra = new QProgressBar(this);
    progressobarra->setObjectName(QStringLiteral("progressobarra"));
    progressobarra->setAccessibleName(QStringLiteral("Progresso"));
    progressobarra->setRange(0, 100);
    progressobarra->setValue(0);
    l->addWidget(progressobarra);

    AplicarFundo(this);
    // The window is not visible yet, so JanelaNoTopo sets the flag through setWindowFlags, before
    // there is anything on screen to hide.
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

} // namespace nucleo
