/*
 * Turns a window's data into a text or HTML file, or a printed page, under the report identity
 * held in the settings. Exportar wraps its list in a callback for ExportarTabela, which asks for
 * the path, opens a QSaveFile, lets EscreverArquivo choose a writer by layout and format, and
 * commits the result. ExportarEscrito takes the same path with the caller's own writing function.
 * The order is fixed: loading check, save dialog, open, write, commit, then the question about
 * opening; a refusal or failure on the way ends the run with an empty path.
 */
#include "output/exportacao.h"

#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "output/escritor.h"
#include "output/impressao.h"
#include "platform/causas.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/forms.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>

using namespace plataforma;
using namespace nucleo;

namespace saida {

const QString SecaoRelatorio = QStringLiteral("Configurações\\relatorio");
const QString NomePadrao = QStringLiteral("Quillon");
const QString SloganPadrao = QStringLiteral("Quillon o seu gerenciador financeiro!");
const QString DireitosReservados = QStringLiteral("Quillon - todos os direitos reservados");
const QString PerguntaAbrir
    = QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?");
const QString DadosEmCarga = QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim do "
                                            "carregamento para salvar, imprimir ou enviar os dados.");

QString linhaGerado()
{
    return QStringLiteral("Gerado ") + fmt::dataLonga(sistema::hoje()) + QStringLiteral(" às ")
        + fmt::horaLonga(sistema::hora());
}

// The third argument is the fallback for a missing setting. The site falls back to an empty text,
// which the HTML foot leaves out and the text foot writes as an empty line.
IdentidadeRelatorio LerIdentidade()
{
    return { cfg::ler(SecaoRelatorio, QStringLiteral("nome"), NomePadrao),
        cfg::ler(SecaoRelatorio, QStringLiteral("slogan"), SloganPadrao),
        cfg::ler(SecaoRelatorio, QStringLiteral("site"), QString()) };
}

// Accepts by scheme, so anything outside the three listed is refused, and so is a bare host name,
// which has no scheme. Strict parsing rejects a malformed address instead of repairing it. A mail
// address must have a path and a web address a host. rodapeHtml writes a refused address as plain
// text.
bool enderecoSeguro(const QString &endereco)
{
    const QUrl u(endereco.trimmed(), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString esquema = u.scheme().toLower();
    if (esquema == QStringLiteral("mailto"))
        return !u.path().isEmpty();
    return (esquema == QStringLiteral("http") || esquema == QStringLiteral("https")) && !u.host().isEmpty();
}

namespace {

const QByteArray Fonte = "<font face='Arial, sans-serif'>";

// The CR LF pair is replaced first, so it counts as one break; the other order would make two of
// it. "a\r\nb\rc" gives a, b and c. An empty text gives one empty part, which is why linha with an
// empty text still ends one line.
QStringList linhasDe(const QString &s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return t.split(u'\n');
}

// A caption in the text file: its own line breaks become CR LF.
void texto(Escritor &e, const QString &s)
{
    const QStringList partes = linhasDe(s);
    // The break goes before each part but the first, so three parts get two breaks and nothing
    // trails the last one; linha adds the final line end itself.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i)
            e.linha();
        e.texto(partes.at(i));
    }
}

void linha(Escritor &e, const QString &s)
{
    texto(e, s);
    e.linha();
}

// A caption in the HTML file: escaped, its own line breaks as <br>.
void html(Escritor &e, const QString &s)
{
    const QStringList partes = linhasDe(s);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i)
            e << "<br>";
        e.html(partes.at(i));
    }
}

// A fixed text wins over the identity whenever it is set, even when it is set to an empty text:
// value_or looks at presence, not at content.
void rodapeTxt(Escritor &e, const QuadroExportacao &q, const IdentidadeRelatorio &id)
{
    linha(e, linhaGerado());
    e.linha();
    linha(e, q.nomeFixo.value_or(id.nome));
    e.linha();
    linha(e, q.sloganFixo.value_or(id.slogan));
    linha(e, q.siteFixo.value_or(id.site));
}

// Closes the center, font and paragraph tags that the caller left open. With centralizar it opens
// the center block itself, for the label-only summary, which has already closed its own before the
// groups.
void rodapeHtml(Escritor &e, const QuadroExportacao &q, const IdentidadeRelatorio &id, bool centralizar)
{
    if (centralizar)
        e << "<center>";
    html(e, linhaGerado());
    e << "<br>\r\n";
    e << "<br>\r\n";
    e << "<b>";
    html(e, q.nomeFixo.value_or(id.nome));
    e << "</b><br>\r\n";
    e << "<br>\r\n";
    html(e, q.sloganFixo.value_or(id.slogan));
    e << "<br>\r\n";
    // The site becomes a link only when it is a web or mail address; nothing for an empty one.
    const QString site = q.siteFixo.value_or(id.site).trimmed();
    if (enderecoSeguro(site)) {
        e << "<p><a href='";
        // The link target is the encoded form of the address, while the reader sees the text as it
        // was typed in the settings.
        e.html(QUrl(site, QUrl::StrictMode).toEncoded());
        e << "'>";
        html(e, site);
        e << "</a></p><br>\r\n";
    } else if (!site.isEmpty()) {
        e << "<p>";
        html(e, site);
        e << "</p><br>\r\n";
    }
    e << "</center></font></p>\r\n";
}

void cabecaHtml(Escritor &e, const QString &titulo)
{
    e << "<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n<title>";
    html(e, titulo);
    e << "</title>\r\n";
}

void sloganHtml(Escritor &e, const QuadroExportacao &q)
{
    html(e, q.slogan);
    for (int i = 0; i < q.quebrasSlogan; ++i)
        e << "<br>";
    e.linha();
}

void tabela(Escritor &e, c_relatorios &exp, Formato f, const TabelaLista *t)
{
    // With no visible list there is no table, yet the callers still write the head, the totals and
    // the foot around the gap.
    if (!t)
        return;
    if (f == Formato::TXT)
        exp.Exportar_listaparaTXT(e, *t, true);
    else
        exp.Exportar_listaparaHTML(e, *t);
}

void listaTxt(
    Escritor &e, c_relatorios &exp, const QuadroExportacao &q, const TabelaLista *t, const IdentidadeRelatorio &id)
{
    linha(e, q.titulo);
    // In the spaced form the subtitle line is written even when empty, so the head keeps its
    // height; in the tight form an empty subtitle leaves no line at all.
    if (!q.subtituloColado) {
        e.linha();
        linha(e, q.subtitulo);
    } else if (!q.subtitulo.isEmpty())
        linha(e, q.subtitulo);
    e.linha();
    if (!q.slogan.isEmpty()) {
        linha(e, q.slogan);
        e.linha();
    }
    tabela(e, exp, Formato::TXT, t);
    e.linha();
    // The heading appears when the flag asks for it, even with no groups, or when there are
    // groups. Unlike the HTML page, the text file writes both the groups and the totals line if
    // both are given.
    if (q.estatisticasTxt || !q.estatisticas.empty()) {
        linha(e, QStringLiteral("Estatísticas"));
        e.linha();
    }
    for (const GrupoRotulos &g : q.estatisticas) {
        linha(e, g.titulo);
        for (const QString &v : g.valores)
            linha(e, v);
        e.linha();
    }
    if (!q.totais.isEmpty()) {
        linha(e, q.totais);
        e.linha();
    }
    rodapeTxt(e, q, id);
}

void listaHtml(
    Escritor &e, c_relatorios &exp, const QuadroExportacao &q, const TabelaLista *t, const IdentidadeRelatorio &id)
{
    cabecaHtml(e, q.titulo);
    e << "<p>" << Fonte << "\r\n";
    e << "<center><b>";
    html(e, q.titulo);
    e << "</b>\r\n";
    e << "<hr>\r\n";
    if (!q.subtituloColado || !q.subtitulo.isEmpty()) {
        html(e, q.subtitulo);
        e.linha();
        e << "<br>\r\n";
    }
    if (!q.slogan.isEmpty())
        sloganHtml(e, q);
    e << "</center></font></p>\r\n";
    tabela(e, exp, Formato::HTML, t);
    e << "<p>" << Fonte << "<center>\r\n";
    // Only one of the three forms is written. totaisEmLinha comes first and hides any groups;
    // groups come next and hide the totals line; the totals get a block of their own only when
    // neither applies.
    if (q.totaisEmLinha) {
        html(e, q.totais);
        e << "\r\n<br><Br>";
    } else if (!q.estatisticas.empty()) {
        e << "<br><b>Estatísticas</b><hr>";
        for (size_t i = 0; i < q.estatisticas.size(); ++i) {
            if (i)
                e << "<br><br>";
            e << "<b>";
            html(e, q.estatisticas[i].titulo);
            e << "</b><BR>";
            // Joined with line feeds because html() turns each of them into a <br>, so the values
            // come out one per line with none after the last.
            html(e, q.estatisticas[i].valores.join(u'\n'));
        }
        e << "<hr><br>\r\n";
    } else if (!q.totais.isEmpty()) {
        e << "<br><b>Estatísticas</b><hr>";
        html(e, q.totais);
        e << "<hr><br>\r\n";
    }
    rodapeHtml(e, q, id, false);
}

void resumoTxt(
    Escritor &e, c_relatorios &exp, const QuadroExportacao &q, const TabelaLista *t, const IdentidadeRelatorio &id)
{
    linha(e, q.titulo);
    if (!q.filtroResumo.isEmpty())
        linha(e, q.filtroResumo);
    e.repetir('_', 114);
    e.linha();
    linha(e, q.slogan);
    e.linha();
    // The label-only form never touches the table or the totals. A group without a title writes no
    // title line, but the empty lines counted by linhasAposTituloGrupo are still written.
    if (q.somenteRotulos) {
        for (const GrupoRotulos &g : q.rotulos) {
            if (!g.titulo.isEmpty())
                linha(e, g.titulo);
            for (int i = 0; i < q.linhasAposTituloGrupo; ++i)
                e.linha();
            for (const QString &v : g.valores)
                linha(e, v);
            for (int i = 0; i < q.linhasAposGrupo; ++i)
                e.linha();
        }
    } else {
        // Here the totals line is written even when empty, whereas the list layout skips it.
        tabela(e, exp, Formato::TXT, t);
        e.linha();
        linha(e, q.totais);
        e.linha();
    }
    rodapeTxt(e, q, id);
}

void resumoHtml(
    Escritor &e, c_relatorios &exp, const QuadroExportacao &q, const TabelaLista *t, const IdentidadeRelatorio &id)
{
    cabecaHtml(e, q.titulo.toUpper());
    e << "<b><p>" << Fonte << "<center>";
    html(e, q.cabecalho.toUpper());
    e << "</b><hr>\r\n";
    sloganHtml(e, q);
    // The empty-line counts of the groups concern the text file only: here each value ends in one
    // break and each group adds another. The filter line is left out of this form, though the text
    // file writes it in both.
    if (q.somenteRotulos) {
        e << "</center><br>\r\n";
        for (const GrupoRotulos &g : q.rotulos) {
            e << "<b>";
            html(e, g.titulo);
            e << "</b>\r\n<br>\r\n";
            for (const QString &v : g.valores) {
                html(e, v);
                e << "<br>\r\n";
            }
            e << "<br>\r\n";
        }
    } else {
        html(e, q.filtroResumo);
        e << "</center></font><br>\r\n";
        tabela(e, exp, Formato::HTML, t);
        e << "<BR><p>" << Fonte << "<center>\r\n";
        html(e, q.totais);
        e << "<hr><br>\r\n";
    }
    rodapeHtml(e, q, id, q.somenteRotulos);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to a
// scope keeps them matched even when the writing throws.
struct Ampulheta
{
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// Shows the progress bar for the life of the object and hides it on the way out. A null bar is
// accepted and does nothing.
struct BarraVisivel
{
    explicit BarraVisivel(QProgressBar *b)
        : barra(b)
    {
        if (barra)
            barra->setVisible(true);
    }
    ~BarraVisivel()
    {
        if (barra)
            barra->setVisible(false);
    }
    // Becomes null if the bar is destroyed while the export runs, so the destructor does not touch
    // a deleted widget.
    QPointer<QProgressBar> barra;
};

// Looks for the most precise cause first and falls back to the system error. The order counts: a
// folder that does not exist is also not writable, so testing the permission first would report
// the wrong cause.
QString descricaoAbertura(const QString &caminho, int erroSistema)
{
    const QFileInfo info(caminho);
    const QDir pasta = info.absoluteDir();
    if (info.isDir())
        return QStringLiteral("\"%1\" é uma pasta, não um arquivo").arg(QDir::toNativeSeparators(caminho));
    if (!pasta.exists())
        return QStringLiteral("a pasta \"%1\" não existe").arg(QDir::toNativeSeparators(pasta.path()));
    if (!QFileInfo(pasta.path()).isWritable())
        return QStringLiteral("sem permissão para gravar na pasta \"%1\"").arg(QDir::toNativeSeparators(pasta.path()));
    if (info.exists() && !info.isWritable())
        return QStringLiteral("o arquivo \"%1\" é somente leitura").arg(QDir::toNativeSeparators(caminho));
    return QStringLiteral("não foi possível criar o arquivo \"%1\". %2")
        .arg(QDir::toNativeSeparators(caminho), causa::doSistema(erroSistema));
}

} // namespace

void EscreverArquivo(
    Escritor &e, c_relatorios &exportador, Formato formato, const QuadroExportacao &q, const TabelaLista *t)
{
    // Read once per file and handed down, so the name, slogan and site of one foot come from the
    // same reading.
    const IdentidadeRelatorio id = LerIdentidade();
    if (q.layout == Layout::Lista) {
        if (formato == Formato::TXT)
            listaTxt(e, exportador, q, t, id);
        else
            listaHtml(e, exportador, q, t, id);
    } else {
        if (formato == Formato::TXT)
            resumoTxt(e, exportador, q, t, id);
        else
            resumoHtml(e, exportador, q, t, id);
    }
    e.descarregar();
}

QByteArray MontarArquivo(c_relatorios &exportador, Formato formato, const QuadroExportacao &q, const TabelaLista *t)
{
    QByteArray b;
    Escritor e(b);
    // The bytes are returned while the writer still exists, so it is the flush at the end of
    // EscreverArquivo that completes them, not the writer's destruction.
    EscreverArquivo(e, exportador, formato, q, t);
    return b;
}

namespace {

bool abrir(QSaveFile &f, const QString &caminho, QString *erro)
{
    // Cleared so that an error left by an earlier call is not reported as this one's. It is copied
    // right after the failure, because the file checks in descricaoAbertura may change it.
    errno = 0;
    if (QFileInfo(caminho).isDir() || !f.open(QIODevice::WriteOnly)) {
        const int erroSistema = errno;
        if (erro)
            *erro = descricaoAbertura(caminho, erroSistema);
        return false;
    }
    return true;
}

// Puts the file in place; after a failed write nothing replaces the older file. erroSistema: the
// errno of the write that failed.
bool concluir(QSaveFile &f, const QString &caminho, bool escrito, int erroSistema, QString *erro)
{
    if (!escrito || f.error() != QFileDevice::NoError) {
        if (erro)
            *erro = QStringLiteral("não foi possível gravar o arquivo \"%1\". %2")
                        .arg(QDir::toNativeSeparators(caminho), causa::doSistema(erroSistema));
        // cancelWriting marks the save as failed, so the commit that follows discards the
        // temporary file and leaves the destination as it was. The false that commit returns here
        // is expected.
        f.cancelWriting();
        f.commit();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        const int erroConclusao = errno;
        if (erro)
            *erro = QStringLiteral("não foi possível concluir o arquivo \"%1\". %2")
                        .arg(QDir::toNativeSeparators(caminho), causa::doSistema(erroConclusao));
        return false;
    }
    return true;
}

// Both export entry points use this one name for EmCurso, so a text export and an export written
// by the caller exclude each other too.
const QString NomeExportacao = QStringLiteral("exportação");

// Whether a close was asked for while the export wrote: of the program (every window unloaded), or
// of the window exported. The export takes no input until its file is whole, so such a close (the
// window system's, input like a click) waits in the queue with what else the user did meanwhile;
// all of it is taken here, before a modal question would drop it, and a user who is leaving is
// asked nothing more.
bool fechadaAoFim(QWidget *janela)
{
    // Taken before the pending events run: a close shows only as a difference between this list
    // and the one read afterwards.
    const QList<QWidget *> antes = forms::carregados();
    // Held by QPointer because the events handled below may delete the window; a null pointer
    // afterwards then counts as closed.
    const QPointer<QWidget> exportada = janela ? janela->window() : nullptr;
    const bool carregada = exportada && antes.contains(exportada.data());
    atenderEventos(Entrada::DoUsuario);
    const QList<QWidget *> depois = forms::carregados();
    // Needs at least one window loaded before; otherwise a run that had none from the start would
    // look like a program being closed.
    if (!antes.isEmpty() && depois.isEmpty())
        return true;
    return carregada && (!exportada || !depois.contains(exportada.data()));
}

// The question after a file written whole, unless the user closed what asked for it meanwhile.
void oferecerAbrir(const QString &caminho, QWidget *janela)
{
    if (fechadaAoFim(janela))
        return;
    if (dlg::MsgBox(PerguntaAbrir, dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Visualizar"))
        == dlg::Resposta::Sim)
        AbrirArquivo(caminho, janela);
}

} // namespace

bool GravarArquivo(const QString &caminho, const QByteArray &dados, QString *erro)
{
    QSaveFile f(caminho);
    if (!abrir(f, caminho, erro))
        return false;
    errno = 0;
    // A short write is a failure as well: 10 bytes given and 7 accepted must not replace the older
    // file. errno is only read on failure, as a successful call may leave any value in it.
    const bool escrito = f.write(dados) == dados.size();
    const int erroSistema = escrito ? 0 : errno;
    return concluir(f, caminho, escrito, erroSistema, erro);
}

QString ExportarTabela(c_relatorios &exportador, Formato formato, const QuadroExportacao &quadro,
    const std::function<std::optional<TabelaLista>()> &tabela, QWidget *janela)
{
    // Its end takes the user's input (fechadaAoFim): an export asked for then does not start.
    const EmCurso exportando(NomeExportacao);
    // The running export is tested first, so a second request ends silently, without the loading
    // message.
    if (!exportando || aindaCarregando(janela))
        return {};
    const QString caminho
        = dlg::salvarArquivo(quadro.tituloDialogo, quadro.filtro, QString(), QString(), quadro.acrescentarExtensao);
    if (caminho.isEmpty())
        return {};

    QString erro;
    bool ok;
    {
        // This block ends before any message is shown, so the bar is hidden and the file object
        // gone when the error or the question appears.
        BarraVisivel barra(exportador.barra());
        QSaveFile f(caminho);
        ok = abrir(f, caminho, &erro);
        if (ok) {
            bool escrito;
            int erroSistema;
            {
                Ampulheta a;
                // The table is read only once the file is open, so a path that cannot be written
                // costs no reading. It must outlive the EscreverArquivo call, which receives a
                // pointer to it.
                const std::optional<TabelaLista> t = tabela ? tabela() : std::nullopt;
                Escritor e(f);
                EscreverArquivo(e, exportador, formato, quadro, t ? &*t : nullptr);
                // The outcome is copied out because the writer ends with this block. concluir
                // needs it afterwards, with the wait cursor already restored.
                escrito = e.ok();
                erroSistema = e.erroSistema();
            }
            ok = concluir(f, caminho, escrito, erroSistema, &erro);
        }
    }
    if (!ok) {
        dlg::erro(erro);
        return {};
    }
    oferecerAbrir(caminho, janela);
    return caminho;
}

QString ExportarEscrito(const QString &tituloDialogo, const QString &filtro, bool acrescentarExtensao,
    const std::function<void(Escritor &)> &escrever, QWidget *janela)
{
    const EmCurso exportando(NomeExportacao);
    if (!exportando || aindaCarregando(janela))
        return {};
    const QString caminho = dlg::salvarArquivo(tituloDialogo, filtro, QString(), QString(), acrescentarExtensao);
    if (caminho.isEmpty())
        return {};
    QString erro;
    QSaveFile f(caminho);
    bool ok = abrir(f, caminho, &erro);
    if (ok) {
        bool escrito;
        int erroSistema;
        {
            Escritor e(f);
            escrever(e);
            // The caller's function only writes lines; the flush is done here and must come before
            // ok() is read, so that the last bytes count in the result.
            e.descarregar();
            escrito = e.ok();
            erroSistema = e.erroSistema();
        }
        ok = concluir(f, caminho, escrito, erroSistema, &erro);
    }
    if (!ok) {
        dlg::erro(erro);
        return {};
    }
    oferecerAbrir(caminho, janela);
    return caminho;
}

QString Exportar(c_relatorios &exportador, Formato formato, const QuadroExportacao &quadro,
    const plataforma::ListaRelatorio *lista, QWidget *janela)
{
    // Asked of the list itself, since `janela` may be null and the check in ExportarTabela would
    // then pass at once.
    if (aindaCarregando(lista))
        return {};
    return ExportarTabela(
        exportador, formato, quadro,
        [lista]() -> std::optional<TabelaLista> {
            if (!lista)
                return std::nullopt;
            return lerLista(*lista);
        },
        janela);
}

bool ImprimirResumo(const QuadroExportacao &q, const QWidget *janela)
{
    // Flattens the groups into plain lines with the spacing rules of resumoTxt, so that paper and
    // text file read alike, then leaves the page to ImprimirLinhas.
    QStringList linhas;
    for (const GrupoRotulos &g : q.rotulos) {
        if (!g.titulo.isEmpty())
            linhas << g.titulo;
        for (int i = 0; i < q.linhasAposTituloGrupo; ++i)
            linhas << QString();
        linhas << g.valores;
        for (int i = 0; i < q.linhasAposGrupo; ++i)
            linhas << QString();
    }
    return ImprimirLinhas(q, linhas, janela);
}

bool ImprimirLinhas(const QuadroExportacao &q, const QStringList &linhas, const QWidget *janela)
{
    Impressora p(sistema::novaImpressora());
    // A job the user cancelled returns false without a message; any other failure to start is
    // told.
    if (!p.iniciar(janela)) {
        if (!p.cancelada())
            ErroImpressao();
        return false;
    }
    // A long line goes on over further lines, a new page when it reaches the foot.
    p.QuebraAutomatica = true;
    // The first failing step ends the job.
    auto imprimir = [&p](const QString &texto) {
        if (p.falhou())
            return;
        // Breaks before a line that would cross the foot: at 950 with a height of 60 on a page of
        // 1000, 1010 is too far and a new page starts. At position 0 no break is made, since a
        // line taller than the page would fit no better on the next one.
        if (p.CurrentY > 0 && p.CurrentY + p.TextHeight() > p.ScaleHeight() && !p.NewPage())
            return;
        p.Print(texto);
    };
    p.FontSize(14);
    imprimir(QString());
    imprimir(q.titulo);
    imprimir(QString(87, u'_'));
    imprimir(QString());
    p.FontSize(12);
    for (const QString &l : linhas)
        imprimir(l);
    p.FontSize(14);
    const IdentidadeRelatorio id = LerIdentidade();
    for (const QString &l :
        { linhaGerado(), QString(), q.nomeFixo.value_or(id.nome), QString(), id.slogan, q.siteFixo.value_or(id.site) })
        imprimir(l);
    // The steps above only stop printing after a failure and report nothing; the job's result is
    // told here, once.
    if (!p.EndDoc()) {
        ErroImpressao();
        return false;
    }
    return true;
}

const plataforma::ListaRelatorio *primeiraVisivel(std::initializer_list<const plataforma::ListaRelatorio *> listas)
{
    // isHidden is true only for a list hidden itself. One whose parent is not on screen still
    // counts, so the choice does not depend on the window being shown.
    for (const plataforma::ListaRelatorio *l : listas)
        if (l && !l->isHidden())
            return l;
    return nullptr;
}

bool aindaCarregando(const QWidget *origem)
{
    if (!origem)
        return false;
    const QWidget *janela = origem->window();
    const auto enchendo = [](const plataforma::ListaRelatorio *l) { return l && l->modelo()->emCarga(); };
    // findChildren does not return the widget it is called on, so a list that is itself the top
    // window is tested here on its own.
    bool carregando
        = nucleo::janelaEmCarga(janela) || enchendo(qobject_cast<const plataforma::ListaRelatorio *>(janela));
    for (const plataforma::ListaRelatorio *l : janela->findChildren<plataforma::ListaRelatorio *>())
        carregando = carregando || enchendo(l);
    if (!carregando)
        return false;
    dlg::MsgBox(DadosEmCarga, dlg::Icone::Informacao, dlg::Botoes::Ok, QStringLiteral("Info"));
    return true;
}

} // namespace saida
