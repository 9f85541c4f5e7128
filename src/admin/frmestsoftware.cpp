/*
 * Builds a small non-modal window with two tabs of read-only facts and fills it once. The
 * constructor lays out the labels through linhaValor, then calls carregar as its last step, since
 * that writes into widgets which must already exist. carregar draws on the version constants, the
 * path from caminhoBanco, the file system and the stored settings. Nothing is written back, so
 * what is shown is a snapshot from the moment the window was built.
 */
#include "admin/frmestsoftware.h"
#include "admin/camada.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "platform/campos.h"
#include "platform/formats.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace administracao {

namespace {

// Handed to cfg::ler as the text for a date that was not recorded; it replaces the shorter "Nunca"
// the labels are built with.
const QString NuncaRealizado = QStringLiteral("Nunca foi realizado");

// A caption and the label beside it that shows a value; the value label is read out as its value.
QLabel *linhaValor(QGridLayout *g, QWidget *pai, const QString &legenda, const QString &nome, const QString &texto = {})
{
    // The next free row. An empty QGridLayout already counts one row, so in gb the lines land in
    // rows 1 to 4; in ga, where rows 0 and 1 are taken by hand, they start at 2.
    const int linha = g->rowCount();
    auto *rotulo = new QLabel(legenda, pai);
    auto *valor = NovoRotulo(pai, nome, texto);
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    g->addWidget(rotulo, linha, 0, Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(valor, linha, 1, Qt::AlignLeft | Qt::AlignTop);
    return valor;
}

} // namespace

frmestsoftware::frmestsoftware()
{
    setObjectName(QStringLiteral("frmestsoftware"));
    setWindowTitle(QStringLiteral("Estatísticas do software"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (AplicarFundo(this))
        setAutoFillBackground(true);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));

    auto *basicas = new QWidget(XTab);
    auto *gb = new QGridLayout(basicas);
    lblnomesoft = linhaValor(
        gb, basicas, QStringLiteral("Nome do software:"), QStringLiteral("lblnomesoft"), QStringLiteral("Talvane"));
    lblversao = linhaValor(gb, basicas, QStringLiteral("Versão:"), QStringLiteral("lblversao"));
    lbldesenvolvedor = linhaValor(gb, basicas, QStringLiteral("Desenvolvedor:"), QStringLiteral("lbldesenvolvedor"),
        QStringLiteral("Projeto Quillon"));
    lbllocalinst
        = linhaValor(gb, basicas, QStringLiteral("Local de instalação do software:"), QStringLiteral("lbllocalinst"));
    gb->setColumnStretch(1, 1);
    // rowCount is now one past the last line, so the stretch goes to an empty row and keeps the
    // lines together at the top.
    gb->setRowStretch(gb->rowCount(), 1);
    XTab->addTab(basicas, QStringLiteral("Informações básicas"));

    auto *avancadas = new QWidget(XTab);
    auto *ga = new QGridLayout(avancadas);
    auto *titulo = new QLabel(QStringLiteral("Informações do banco de dados:"), avancadas);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    ga->addWidget(titulo, 0, 0, 1, 2);
    auto *rotuloLocal = new QLabel(QStringLiteral("Local:"), avancadas);
    txtbd = new QLineEdit(avancadas);
    txtbd->setObjectName(QStringLiteral("txtbd"));
    txtbd->setReadOnly(true);
    Rotular(rotuloLocal, txtbd);
    ga->addWidget(rotuloLocal, 1, 0);
    ga->addWidget(txtbd, 1, 1);
    lblbdtamanho
        = linhaValor(ga, avancadas, QStringLiteral("Tamanho do banco de dados:"), QStringLiteral("lblbdtamanho"));
    lblultimamanu = linhaValor(ga, avancadas, QStringLiteral("Ultima vez que foi realizado a manutenção:"),
        QStringLiteral("lblultimamanu"), QStringLiteral("Nunca"));
    lblultimobk = linhaValor(ga, avancadas, QStringLiteral("Ultima vez que foi realizado o backup:"),
        QStringLiteral("lblultimobk"), QStringLiteral("Nunca"));
    ga->setColumnStretch(1, 1);
    ga->setRowStretch(ga->rowCount(), 1);
    XTab->addTab(avancadas, QStringLiteral("Informações avançadas"));

    auto *l = new QVBoxLayout(this);
    l->addWidget(XTab);
    setFixedSize(620, 240);

    carregar();
}

void frmestsoftware::carregar()
{
    // Each arg fills the lowest marker left, so 1, 0 and 0 give "1.0.0".
    lblversao->setText(QStringLiteral("%1.%2.%3").arg(VersaoMaior).arg(VersaoMenor).arg(VersaoRevisao));
    // The database in use, local or on the network.
    txtbd->setText(caminhoBanco());
    // setText leaves the cursor at the end; moving it to 0 shows the start of a path longer than
    // the box.
    txtbd->setCursorPosition(0);
    // Measured from the text in the box, so path and size describe the same file. The division is
    // done in double to keep fractions: 5242880 bytes reach fmt::valor as 5.0, and 1572864 as 1.5.
    const QFileInfo arquivo(txtbd->text());
    // A file that cannot be measured shows no size rather than a made-up one.
    if (arquivo.isFile())
        lblbdtamanho->setText(fmt::valor(double(arquivo.size()) / 1024.0 / 1024.0) + QStringLiteral(" MegaBytes"));
    lbllocalinst->setText(QFileInfo(sistema::arquivoPrograma()).absolutePath());
    const QString talvane = QString::fromLatin1(cfg::AppTalvane);
    lblultimamanu->setText(cfg::ler(cfg::Configuracoes, QStringLiteral("ManutencaoBD"), NuncaRealizado, talvane));
    lblultimobk->setText(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupData"), NuncaRealizado, talvane));
}

void AbrirEstatisticasSoftware()
{
    forms::mostrar<frmestsoftware>();
}

} // namespace administracao
