#pragma once
// The header band of the comparison and projection windows: title, subtitle and the date basis
// ("Baseado em:") that the window's queries read.
#include <QString>

class QLabel;
class QRadioButton;
class QWidget;

namespace comparacoes {

struct FaixaBaseadoEm
{
    QWidget *faixa = nullptr;
    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QRadioButton *optdata = nullptr; // "Data de cadastro", chosen at the start
    QRadioButton *optvenc = nullptr; // "Data de vencimento"
};

// `vencimentoPrimeiro` sets which option stands first on the line.
FaixaBaseadoEm montarFaixa(
    QWidget *janela, const QString &nome, const QString &titulo, const QString &subtitulo, bool vencimentoPrimeiro);

} // namespace comparacoes
