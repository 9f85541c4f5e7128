#pragma once
// The export class: writes a list on screen as a fixed-width text table or as an HTML table into
// the output of an export under way (the caller's buffer, which the export frame saves). Each
// exporting window owns one; instances share nothing.
#include "output/escritor.h"
#include "output/tabela.h"

#include <QByteArray>
#include <QPointer>
#include <memory>

class QObject;
class QProgressBar;

namespace saida {

class c_relatorios
{
public:
    c_relatorios();

    // The text table, with the column titles and their underline when cabecalho is true. False,
    // and nothing written, for a list without rows.
    bool Exportar_listaparaTXT(Escritor &saida, const TabelaLista &tabela, bool cabecalho = true);
    bool Exportar_listaparaTXT(QIODevice &saida, const plataforma::ListaRelatorio &lista, bool cabecalho = true);
    bool Exportar_listaparaTXT(QByteArray &saida, const plataforma::ListaRelatorio &lista, bool cabecalho = true);
    // The HTML table; every text escaped. False, and nothing written, for a list without rows.
    bool Exportar_listaparaHTML(Escritor &saida, const TabelaLista &tabela);
    bool Exportar_listaparaHTML(QIODevice &saida, const plataforma::ListaRelatorio &lista);
    bool Exportar_listaparaHTML(QByteArray &saida, const plataforma::ListaRelatorio &lista);

    // Longest text of a column other than the first in the text table (9999).
    void Max_LetraForFields(qint16 valor) { m_maxLetra = valor; }
    // Underline character of the text table's titles ("*"); only the first character counts, an
    // empty text underlines with blanks.
    void mLetraTXT(const QString &letra);
    // Kept for callers that set them; no export reads them.
    void FieldEncloseCSV(const QString &texto);
    void FieldSeparatorCSV(const QString &texto);
    // The window's progress bar, stepped by the exports; anything that is not a progress bar is
    // refused and the exports then step none.
    void Progresbar(QObject *objeto);

    // The bar accepted by Progresbar, or null (also once the bar's window is gone).
    QProgressBar *barra() const { return m_temBarra ? m_barra.data() : nullptr; }
    qint16 maxLetra() const { return m_maxLetra; }
    QString letraTXT() const { return m_letra; }

private:
    void progresso(qsizetype linha, qsizetype total, int &ultimo);

    qint16 m_maxLetra = 9999;
    QString m_letra = QStringLiteral("*");
    QString m_enclose;
    QString m_separador = QStringLiteral(";");
    QPointer<QProgressBar> m_barra;
    bool m_temBarra = false;
};

// The loading window's barra2: a new export object of the caller's own whose exports advance the
// loading window's bar (the window is loaded when it is not). The bar counts in percent.
std::unique_ptr<c_relatorios> NovoExportadorComBarra();

// Text escaped for HTML content and attributes: & < > " '.
QByteArray escaparHtml(const QString &texto);

} // namespace saida
