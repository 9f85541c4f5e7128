#pragma once
// The texts of the mails: the HTML letters and the report attachment. Typed and stored texts are
// HTML-escaped in the letters (a name cannot add markup to the mail).
#include "email/lojaemail.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace correio {

// The choices of the report page as the letter tells them.
struct EscolhasRelatorio
{
    QString nome;
    bool pagar = true;
    bool receber = true;
    bool porData = false;
    QString dataInicio; // as the boxes show them
    QString dataFim;
    EstatusRelatorio estatus = EstatusRelatorio::Todos;
};

inline constexpr auto AssuntoRelatorio = "Relatorio do Quillon";
inline constexpr auto AssuntoEstatisticas = "Estatisticas do Quillon";
// The name of the report attachment.
QString nomeAnexoRelatorio(); // "relatório via-email.txt"

// The choices of the statistics page as the letter tells them.
struct EscolhasEstatisticas
{
    QString nome;
    bool pagar = true;
    bool receber = true;
    bool porData = false;
    QString dataInicio; // as the boxes show them
    QString dataFim;
};

// The statistics letter before its sections (pieces 1 to 7).
QString inicioCartaEstatisticas(const EscolhasEstatisticas &e);
// One ledger's section of the statistics letter.
QString secaoEstatisticas(nucleo::TipoConta tipo, const EstatisticaEmail &e);

// The report letter, pieces 1 to 9.
QString cartaRelatorio(const EscolhasRelatorio &e, const QDate &hoje, const QString &site);
// "<hr><br> Gerado dia: " + the long date + "<br><br> Quillon<br> " + the site: the foot of
// every letter.
QString rodapeCarta(const QDate &hoje, const QString &site);

// The report attachment, written a piece at a time: its lines end in CR LF, UTF-8.
class AnexoRelatorio
{
public:
    AnexoRelatorio(); // the two head lines
    void secao(nucleo::TipoConta tipo); // the title line and an empty line
    void entrada(nucleo::TipoConta tipo, const EntradaRelatorio &e); // the eleven lines of a block
    void fechar(const QDate &hoje, const QString &site); // the four foot lines
    const QByteArray &dados() const { return m_dados; }

private:
    void linha(const QString &texto);
    QByteArray m_dados;
};

} // namespace correio
