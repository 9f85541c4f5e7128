/*
 * Writes the parts that the comparisons' files and prints have in common: heading, text blocks,
 * rules and footer. An HTML file needs cabecaHtml first, then its blocks, then rodapeHtml, since
 * the heading opens a font element that the footer closes. For paper, imprimirPagina runs the
 * whole job and calls the given function for the body between heading and footer.
 */
#include "comparisons/escritos.h"

#include "core/frmcarregando.h"
#include "output/escritor.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/forms.h"

#include <QStringList>
#include <QUrl>

using namespace saida;

namespace comparacoes {

// Stands in the headings; the footers print the slogan of the report's identity instead.
const QString Slogan = QStringLiteral("Quillon o seu gerenciador financeiro!");

void escreverLinha(Escritor &e, const QString &s)
{
    e.texto(s);
    e.linha();
}

// Empty pieces are kept: "a", two breaks and "b" give three lines, the middle one blank. An empty
// text gives one blank line.
void escreverCaixa(Escritor &e, const QString &s)
{
    const QStringList linhas = s.split(QStringLiteral("\r\n"));
    for (const QString &l : linhas)
        escreverLinha(e, l);
}

void regra(Escritor &e)
{
    e.repetir('-', 128);
    e.linha();
}

void cabecaHtml(Escritor &e, const QString &titulo)
{
    const QString u = titulo.toUpper();
    e << "<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n<title>";
    e.html(u);
    e << "</title>\r\n";
    e << "<b><p><font face='Arial'><center>";
    e.html(u);
    e << "</b><hr>\r\n";
    e.html(Slogan);
    e << "<br>\r\n</center><br>\r\n<hr>\r\n";
}

void blocoHtml(Escritor &e, const QString &titulo, const QString &html)
{
    e << "<b><center>";
    e.html(titulo);
    e << "</b></center>\r\n<br><br>\r\n";
    // The html argument is markup and goes out unchanged, so whoever builds it must escape the
    // names in it, as resultado does. The title above is plain text and goes through e.html.
    escreverCaixa(e, html);
    e << "<hr>\r\n";
}

void rodapeHtml(Escritor &e)
{
    const IdentidadeRelatorio id = LerIdentidade();
    e << "</font><p><font face='Arial'><center>";
    e.html(linhaGerado());
    e << "<br>\r\n<br>\r\n<b>";
    e.html(id.nome);
    e << "</b><br>\r\n<br>\r\n";
    e.html(id.slogan);
    e << "<br>\r\n";
    const QString site = id.site.trimmed();
    // The site becomes a link only when enderecoSeguro accepts it. Other text is written as a
    // plain paragraph, and a blank site writes nothing.
    if (enderecoSeguro(site)) {
        e << "<p><a href='";
        // The link target is the encoded address; the visible text below stays as it was entered.
        e.html(QUrl(site, QUrl::StrictMode).toEncoded());
        e << "'>";
        e.html(site);
        e << "</a></p><br>\r\n";
    } else if (!site.isEmpty()) {
        e << "<p>";
        e.html(site);
        e << "</p><br>\r\n";
    }
    e << "</center></font></p>\r\n";
}

void rodapeTxt(Escritor &e)
{
    const IdentidadeRelatorio id = LerIdentidade();
    escreverLinha(e, linhaGerado());
    e.linha();
    escreverLinha(e, id.nome);
    e.linha();
    escreverLinha(e, id.slogan);
    escreverLinha(e, id.site);
}

void imprimirPagina(const QString &titulo,
    const std::function<void(Impressora &p, const std::function<void()> &regua)> &corpo, const QWidget *janela)
{
    ImpressaoLista job(janela);
    // No page is printed when the job does not start, and corpo is not called. The frmcarregando
    // window is then unloaded here too, except while the printer reports emCarga.
    if (!job.iniciar()) {
        if (!job.Printer().emCarga())
            plataforma::forms::descarregar<nucleo::frmcarregando>();
        return;
    }
    Impressora &p = job.Printer();
    // A text longer than the page goes on to the next one.
    p.QuebraAutomatica = true;
    p.FontName(QStringLiteral("Arial"));
    p.FontSize(11);
    p.Print(titulo);
    p.Print(Slogan);
    // Returns to the left edge before drawing, and the empty Print then ends the rule's line. The
    // body receives this function so that it can draw the same rule between its blocks.
    const auto regua = [&p] {
        p.CurrentX = 0;
        p.Regua(QStringLiteral("-"));
        p.Print(QString());
    };
    regua();
    corpo(p, regua);
    // The footer has to be printed before terminar ends the job.
    job.ImprimirRodape();
    job.terminar();
    plataforma::forms::descarregar<nucleo::frmcarregando>();
}

// The printed counterpart of escreverCaixa: one Print for each line, so blank lines in the text
// stay blank on paper.
void imprimirCaixa(Impressora &p, const QString &s)
{
    for (const QString &l : s.split(QStringLiteral("\r\n")))
        p.Print(l);
}

} // namespace comparacoes
