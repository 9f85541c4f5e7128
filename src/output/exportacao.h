#pragma once
// The frame every exporting window writes around the table of its list: the save dialog, the
// head lines, the table, the foot with the date and the report identity, the file saved whole,
// and the question that offers to open it.
#include "output/c_relatorios.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QWidget;

namespace saida {

// The report identity, settings section "Configurações\relatorio", read afresh at each use.
struct IdentidadeRelatorio
{
    QString nome; // "Quillon"
    QString slogan; // "Quillon o seu gerenciador financeiro!"
    QString site; // empty: no address is written
};
IdentidadeRelatorio LerIdentidade();
// "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00": the date line of every file and page.
QString linhaGerado();
extern const QString SecaoRelatorio; // "Configurações\relatorio"
extern const QString NomePadrao; // "Quillon"
extern const QString SloganPadrao; // "Quillon o seu gerenciador financeiro!"
extern const QString DireitosReservados; // "Quillon - todos os direitos reservados"

// Whether an address may become a link: http, https or mailto only.
bool enderecoSeguro(const QString &endereco);

enum class Formato { TXT, HTML };

// List layout: list and report windows. Summary layout: the summary tabs of the registries and
// ledgers (a rule under the title, the slogan line, the table and a totals line, or groups of
// label captions in place of table and totals).
enum class Layout { Lista, Resumo };

struct GrupoRotulos
{
    QString titulo; // the group's heading caption
    QStringList valores; // its value captions, one per line
};

// What one window's export supplies; the frame writes the rest.
struct QuadroExportacao
{
    Layout layout = Layout::Lista;
    QString tituloDialogo; // "Salvar relatório em txt"
    QString filtro; // "Arquivos de Texto(*.txt)|*.txt"
    QString titulo; // first line (and the HTML page's title)
    QString cabecalho; // the summary layout's HTML heading
    QString subtitulo; // the list layout's line under the title
    // Summary layout: what the table covers ("TODOS OS DADOS"), under the title in the text file
    // and under the slogan in HTML; none written when empty.
    QString filtroResumo;
    QString slogan; // the window's product line; empty for none (list layout)
    int quebrasSlogan = 1; // line breaks after the slogan line in HTML
    QString totais; // the totals line; empty for none (list layout)
    // HTML of the list layout: the totals line alone, two breaks before the date line, in place
    // of the "Estatísticas" block.
    bool totaisEmLinha = false;
    // List layout: captioned groups of lines in the "Estatísticas" block, in place of the totals
    // line (a report that states its filters and its totals apart).
    std::vector<GrupoRotulos> estatisticas;
    // List layout: the subtitle right under the title (none written when empty), and in the text
    // file an "Estatísticas" line before the totals (the period views).
    bool subtituloColado = false;
    bool estatisticasTxt = false;
    // Summary layout, label-only form: these groups stand in place of the table and totals.
    bool somenteRotulos = false;
    std::vector<GrupoRotulos> rotulos;
    // Empty lines of the text file after each group's heading and after each group.
    int linhasAposTituloGrupo = 0;
    int linhasAposGrupo = 1;
    // A name typed without an extension gets the one of the filter; false keeps it as typed.
    bool acrescentarExtensao = true;
    // A fixed text in place of the identity "nome" line or of the TXT foot's "site" line.
    std::optional<QString> nomeFixo;
    std::optional<QString> siteFixo;
    // A fixed text in place of the identity "slogan" line of the foot.
    std::optional<QString> sloganFixo;
};

// Writes the whole file of one export, from the table of the visible list (null: no list visible).
void EscreverArquivo(Escritor &saida, c_relatorios &exportador, Formato formato, const QuadroExportacao &quadro,
    const TabelaLista *tabela);
// The same, into memory.
QByteArray MontarArquivo(
    c_relatorios &exportador, Formato formato, const QuadroExportacao &quadro, const TabelaLista *tabela);

// Writes the bytes to the file as a whole: either the new file is in place or an older one is
// untouched. On failure the description is given in erro.
bool GravarArquivo(const QString &caminho, const QByteArray &dados, QString *erro = nullptr);

// One export of a window, start to end: asks for the file, writes it and offers to open it. The
// exporter's progress bar is shown while it runs. Returns the file written, or empty when the
// user cancelled, the file could not be written (the error shown, nothing asked) or the list or
// the window were still being loaded (aindaCarregando: told, nothing asked). A close of the
// program or of `janela` asked for while the file is written is carried out once it is whole,
// and then nothing is asked.
QString Exportar(c_relatorios &exportador, Formato formato, const QuadroExportacao &quadro,
    const plataforma::ListaRelatorio *lista, QWidget *janela = nullptr);

// The same with the table given by the caller (none: no table); `janela` is the window exported.
QString ExportarTabela(c_relatorios &exportador, Formato formato, const QuadroExportacao &quadro,
    const std::function<std::optional<TabelaLista>()> &tabela, QWidget *janela = nullptr);

// The printed page of a label-only summary, straight onto the system printer: the title at 14
// points after an empty line, a rule and an empty line; the groups at 12 points spaced as in the
// text file; the date line and the report identity at 14 points. A line that does not fit goes on
// a new page. False, after the printing error message, when a step failed; false and silent while
// `janela`, the window printed, is still being loaded (aindaCarregando).
bool ImprimirResumo(const QuadroExportacao &quadro, const QWidget *janela = nullptr);
// The same page with the lines given at 12 points in place of the groups.
bool ImprimirLinhas(const QuadroExportacao &quadro, const QStringList &linhas, const QWidget *janela = nullptr);

// One export of a file whose lines the window writes itself (the comparisons): the save dialog,
// the file written whole through `escrever`, the question that offers to open it. Returns the
// file written, or empty when the user cancelled, it could not be written (the error shown,
// nothing asked) or `janela`, the window exported, was still being loaded (aindaCarregando). A
// close asked for while it writes is carried out as Exportar does.
QString ExportarEscrito(const QString &tituloDialogo, const QString &filtro, bool acrescentarExtensao,
    const std::function<void(Escritor &)> &escrever, QWidget *janela = nullptr);

// The first list that is not hidden, in the order the window tests them; null when none.
const plataforma::ListaRelatorio *primeiraVisivel(std::initializer_list<const plataforma::ListaRelatorio *> listas);

// Whether what `origem` shows is still being loaded: its window is being filled by a load or a
// computation (nucleo::janelaEmCarga), or a list of that window is (a window takes the user's input
// during its load, so an export, a print or a send may be asked for then). If so the user is told,
// and the caller does nothing: what shows then is part of the rows, or the figures of the run
// before, and the load goes on only once the handler that asked has returned. The shared exports
// and prints ask it of the window or the list they are given; null is never being loaded.
bool aindaCarregando(const QWidget *origem);
extern const QString DadosEmCarga; // "Os dados desta janela ainda estão sendo carregados. …"

// The question after a successful export.
extern const QString PerguntaAbrir; // "Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"

} // namespace saida
