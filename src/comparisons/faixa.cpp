/*
 * Builds the coloured band at the top of a window and returns pointers to its parts; Qt's parent
 * chain owns the widgets, so the returned struct can be copied or dropped without destroying
 * anything.
 */
#include "comparisons/faixa.h"

#include "output/impressao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace comparacoes {

FaixaBaseadoEm montarFaixa(
    QWidget *janela, const QString &nome, const QString &titulo, const QString &subtitulo, bool vencimentoPrimeiro)
{
    FaixaBaseadoEm f;
    f.faixa = new QWidget(janela);
    f.faixa->setObjectName(nome);
    f.faixa->setAutoFillBackground(true);
    // The selector names the band itself, so the labels and options inside it take no background
    // rule of their own; `nome` must match the object name set above.
    f.faixa->setStyleSheet(QStringLiteral("#%1 { background-color: #C0E0FF; }").arg(nome));
    auto *fl = new QGridLayout(f.faixa);
    f.lbltitulo = new QLabel(titulo, f.faixa);
    f.lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont ft = f.lbltitulo->font();
    ft.setFamily(saida::familiaFonte(QStringLiteral("Arial Black")));
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.5);
    f.lbltitulo->setFont(ft);
    f.lblsubtitulo = new QLabel(subtitulo, f.faixa);
    f.lblsubtitulo->setObjectName(QStringLiteral("lblsubtitulo"));
    auto *lblbase = new QLabel(QStringLiteral("Baseado em:"), f.faixa);
    lblbase->setObjectName(QStringLiteral("Label3"));
    f.optdata = new QRadioButton(QStringLiteral("Data de cadastro"), f.faixa);
    f.optdata->setObjectName(QStringLiteral("optdata"));
    f.optvenc = new QRadioButton(QStringLiteral("Data de vencimento"), f.faixa);
    f.optvenc->setObjectName(QStringLiteral("optvenc"));
    auto *grupo = new QButtonGroup(janela);
    grupo->addButton(f.optdata);
    grupo->addButton(f.optvenc);
    f.optdata->setChecked(true);
    fl->addWidget(f.lbltitulo, 0, 0, 1, 3);
    fl->addWidget(f.lblsubtitulo, 1, 0, 1, 3);
    fl->addWidget(lblbase, 2, 0);
    // Only the places are swapped: optdata and optvenc keep their meaning and optdata stays the
    // checked one. With `vencimentoPrimeiro` true, optvenc takes column 1 and optdata column 2.
    fl->addWidget(vencimentoPrimeiro ? f.optvenc : f.optdata, 2, 1);
    fl->addWidget(vencimentoPrimeiro ? f.optdata : f.optvenc, 2, 2);
    fl->setColumnStretch(3, 1);
    return f;
}

} // namespace comparacoes
