/*
 * Builds the mail texts and sends nothing itself. A report mail takes one finished letter from
 * cartaRelatorio plus an attachment; a statistics letter is joined from inicioCartaEstatisticas, a
 * secaoEstatisticas for each ledger wanted, and rodapeCarta. AnexoRelatorio gathers bytes in the
 * order of the calls: the constructor writes the head, secao must come before the entries it
 * titles, fechar comes last, and dados then holds the result. Nothing enforces that order. The
 * letters pass names, dates and site through html, while the attachment is plain text and takes
 * its texts unescaped.
 */
#include "email/cartas.h"

#include "output/c_relatorios.h"
#include "platform/formats.h"

using namespace plataforma;
using namespace nucleo;

namespace correio {

namespace {
// Texts that come from outside go through here before they join a letter, so a name such as "A<b"
// shows as typed instead of opening a tag. The escaped bytes are read back as UTF-8, which keeps
// accented letters whole.
QString html(const QString &texto)
{
    return QString::fromUtf8(saida::escaparHtml(texto));
}
} // namespace

QString nomeAnexoRelatorio()
{
    return QStringLiteral("relatório via-email.txt");
}

// Starts with its own rule and line break, so a letter can append it directly after its last
// paragraph. The day is a parameter, not read from the clock, so the same arguments give the same
// foot.
QString rodapeCarta(const QDate &hoje, const QString &site)
{
    return QStringLiteral("<hr><br> Gerado dia: ") + fmt::dataLonga(hoje) + QStringLiteral("<br><br> Quillon<br> ")
        + html(site);
}

// Assembles the letter from top to bottom: title, filters, ledgers included, greeting, foot. The
// order of the appends is the order the reader sees.
QString cartaRelatorio(const EscolhasRelatorio &e, const QDate &hoje, const QString &site)
{
    QString c
        = QStringLiteral("<p><font face='Verdana' style='font-size: 11pt'><b>Relatório enviado por e-mail</b><br><br>");
    // The two dates are the texts of the boxes, not parsed dates, so they are escaped like the
    // name.
    if (e.porData)
        c += QStringLiteral("<b>Filtrados entre as datas:</b> ") + html(e.dataInicio) + QStringLiteral(" e ")
            + html(e.dataFim) + QStringLiteral("<br><br>");
    switch (e.estatus) {
    case EstatusRelatorio::Pendentes:
        c += QStringLiteral("<b>Filtrados por estatus:</b> Somente contas Pendentes<br><br>");
        break;
    case EstatusRelatorio::Concluidos:
        c += QStringLiteral("<b>Filtrados por estatus:</b> Somente contas Concluídas<br><br>");
        break;
    case EstatusRelatorio::Todos:
        c += QStringLiteral("<b>Filtrados por estatus:</b> Todas as contas (concluídas e pendentes)<br><br>");
        break;
    }
    c += QStringLiteral("> Dados incluídos:<br><br>");
    // The two ledgers are independent: both lines, one or none may follow the heading.
    if (e.pagar)
        c += QStringLiteral("Contas a pagar<br>");
    if (e.receber)
        c += QStringLiteral("Contas a receber<br>");
    c += QStringLiteral("<br><br><hr>");
    c += QStringLiteral("<b>Olá </b>") + html(e.nome) + QStringLiteral(",<br><br>");
    c += QStringLiteral("Segue em anexo o relatório que foi enviado pelo senhor através do software Quillon.<br><br> "
                        "Obrigado por utilizar nossos softwares!<br><br>");
    c += rodapeCarta(hoje, site);
    return c;
}

// Returns an unfinished letter that stops after the greeting. The caller appends the sections and
// then the foot, which is why no date or site is asked for here.
QString inicioCartaEstatisticas(const EscolhasEstatisticas &e)
{
    QString c = QStringLiteral(
        "<p><font face='Verdana' style='font-size: 11pt'><b>Estatística enviada por e-mail</b><br><br>");
    if (e.porData)
        c += QStringLiteral("Filtrados entre as datas: ") + html(e.dataInicio) + QStringLiteral(" e ") + html(e.dataFim)
            + QStringLiteral("<br><br>");
    c += QStringLiteral("> Dados incluídos:<br><br>");
    if (e.pagar)
        c += QStringLiteral("Contas a pagar<br>");
    if (e.receber)
        c += QStringLiteral("Contas a receber<br>");
    c += QStringLiteral("<br><br><hr>");
    c += QStringLiteral("<b>Olá </b>") + html(e.nome)
        + QStringLiteral(",<br><br>Segue abaixo as estatísticas enviadas por você:<br><br>");
    return c;
}

// Only the title depends on the ledger; the figures are printed as they stand in `e`, with no
// check that pending and settled add up to the total. Each section closes with a rule, so two of
// them can be appended one after the other. Nothing is escaped because only counts and formatted
// amounts are inserted.
QString secaoEstatisticas(TipoConta tipo, const EstatisticaEmail &e)
{
    return (tipo == TipoConta::Pagar ? QStringLiteral("> Contas a pagar<br><br>")
                                     : QStringLiteral("> Contas a receber<br><br>"))
        + QStringLiteral("<b>Total de contas cadastradas:</b> ") + QString::number(e.total)
        + QStringLiteral(" cadastros<br><br>") + QStringLiteral("<b>Total de contas pendentes cadastradas:</b> ")
        + QString::number(e.pendentes) + QStringLiteral(" cadastros<br><br>")
        + QStringLiteral("<b>Valor total de contas pendentes:</b> ") + fmt::valor(e.somaPendentes)
        + QStringLiteral("<br><br>") + QStringLiteral("<b>Total de contas concluídas cadastradas:</b> ")
        + QString::number(e.concluidas) + QStringLiteral(" cadastros<br><br>")
        + QStringLiteral("<b>Valor total de contas concluidas:</b> ") + fmt::valor(e.somaConcluidas)
        + QStringLiteral("<br><br>") + QStringLiteral("<b>Total geral:</b> ") + fmt::valor(e.soma)
        + QStringLiteral("<br><br><hr>");
}

AnexoRelatorio::AnexoRelatorio()
{
    linha(QStringLiteral("Relatório enviado por e-mail"));
    linha({});
}

// The only place that adds to m_dados, so the encoding and the line ending are decided here. "Olá"
// adds six bytes: four of UTF-8 text, since "á" takes two, then CR and LF. An empty text adds just
// the line ending.
void AnexoRelatorio::linha(const QString &texto)
{
    m_dados += texto.toUtf8();
    m_dados += "\r\n";
}

void AnexoRelatorio::secao(TipoConta tipo)
{
    linha(tipo == TipoConta::Pagar ? QStringLiteral("- Contas a pagar:") : QStringLiteral("- Contas a receber:"));
    linha({});
}

// Writes one entry as a block that opens with a row of 75 dashes and ends with an empty line, so
// blocks can follow each other without a separator from the caller. The ledger decides only
// whether the other party is labelled as supplier or customer.
void AnexoRelatorio::entrada(TipoConta tipo, const EntradaRelatorio &e)
{
    linha(QString(75, QLatin1Char('-')));
    linha(QStringLiteral("Data: ") + e.data);
    linha(QStringLiteral("Descrição: ") + e.descricao);
    linha(QStringLiteral("Documento: ") + e.documento);
    linha((tipo == TipoConta::Pagar ? QStringLiteral("Fornecedor: ") : QStringLiteral("Cliente: ")) + e.contraparte);
    linha(QStringLiteral("Vencimento: ") + e.vencimento);
    // An entry without an amount keeps its line, with the currency and nothing after it, so the
    // block has the same labels either way.
    linha(QStringLiteral("Valor: ") + e.moeda + QStringLiteral(" ") + (e.valor ? fmt::valor(*e.valor) : QString()));
    linha(QStringLiteral("Estatus: ") + e.estatus);
    linha(QStringLiteral("Forma de pagamento: ") + e.pagamento);
    // Notes of several lines stay in the block: their breaks become CR LF like every other line.
    QString info = e.informacoes;
    // The order of the three replacements matters. "a\r\nb\rc" first becomes "a\nb\rc", then
    // "a\nb\nc", and last "a\r\nb\r\nc". Turning lone CRs into LFs first would make two breaks out
    // of each CR LF, and expanding LF without the first step would give CR CR LF.
    info.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    info.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    info.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    linha(QStringLiteral("Informações: ") + info);
    linha({});
}

// Mirrors the foot of the letters in plain text, so the site is written without escaping.
void AnexoRelatorio::fechar(const QDate &hoje, const QString &site)
{
    linha(QStringLiteral("Gerado dia: ") + fmt::dataLonga(hoje));
    linha({});
    linha(QStringLiteral("Quillon"));
    linha(site);
}

} // namespace correio
