#include "output/c_relatorios.h"

#include "core/frmcarregando.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QProgressBar>
#include <cstring>

using namespace plataforma;

namespace saida {

namespace {

// Most cells are a few bytes, where calling memcpy and memset costs more than the copy: short
// ones are copied inline, and blanks written 32 at a time into room kept after the row.
constexpr qsizetype Folga = 32;

inline char *copiar(char *d, const char *s, size_t n)
{
    if (n >= 16) {
        std::memcpy(d, s, n);
    } else if (n >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + n - 4, s + n - 4, 4);
    } else if (n > 0) {
        d[0] = s[0];
        d[n / 2] = s[n / 2];
        d[n - 1] = s[n - 1];
    }
    return d + n;
}

inline char *brancosEm(char *d, size_t n)
{
    if (n <= size_t(Folga)) {
        static constexpr char Brancos[Folga + 1] = "                                ";
        std::memcpy(d, Brancos, size_t(Folga));
    } else {
        std::memset(d, ' ', n);
    }
    return d + n;
}

} // namespace

c_relatorios::c_relatorios() = default;

void c_relatorios::mLetraTXT(const QString &letra)
{
    if (letra.isEmpty())
        m_letra = QStringLiteral(" ");
    else
        m_letra = letra.left(letra.at(0).isHighSurrogate() && letra.size() > 1 ? 2 : 1);
}

void c_relatorios::FieldEncloseCSV(const QString &texto)
{
    m_enclose = texto.left(1);
}

void c_relatorios::FieldSeparatorCSV(const QString &texto)
{
    m_separador = texto.left(1);
}

void c_relatorios::Progresbar(QObject *objeto)
{
    auto *b = qobject_cast<QProgressBar *>(objeto);
    m_barra = b;
    m_temBarra = b != nullptr;
}

// The bar moves in whole percents; it is told only when the percent changes.
void c_relatorios::progresso(qsizetype linha, qsizetype total, int &ultimo)
{
    QProgressBar *b = barra();
    if (!b)
        return;
    const int p = int(double(linha) / double(total) * 100.0);
    if (p != ultimo) {
        ultimo = p;
        b->setValue(p);
    }
}

bool c_relatorios::Exportar_listaparaTXT(QIODevice &saida, const plataforma::ListaRelatorio &lista, bool cabecalho)
{
    Escritor e(saida);
    return Exportar_listaparaTXT(e, lerLista(lista), cabecalho);
}

bool c_relatorios::Exportar_listaparaTXT(QByteArray &saida, const plataforma::ListaRelatorio &lista, bool cabecalho)
{
    Escritor e(saida);
    return Exportar_listaparaTXT(e, lerLista(lista), cabecalho);
}

bool c_relatorios::Exportar_listaparaHTML(QIODevice &saida, const plataforma::ListaRelatorio &lista)
{
    Escritor e(saida);
    return Exportar_listaparaHTML(e, lerLista(lista));
}

bool c_relatorios::Exportar_listaparaHTML(QByteArray &saida, const plataforma::ListaRelatorio &lista)
{
    Escritor e(saida);
    return Exportar_listaparaHTML(e, lerLista(lista));
}

// The widths need every cell first: the list is read twice, the second time from what the reader
// converted the first time.
bool c_relatorios::Exportar_listaparaTXT(Escritor &e, const TabelaLista &t, bool cabecalho)
{
    const qsizetype linhas = t.numeroLinhas();
    const int n = t.numeroColunas();
    if (linhas == 0 || n == 0)
        return false;

    // Widths: the title's length, widened by each cell up to the column's cap (35 for the
    // first column); a cell that reaches the cap makes the column as wide as the cap.
    std::vector<qsizetype> largura(static_cast<size_t>(n));
    std::vector<qsizetype> teto(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        largura[size_t(c)] = caracteres(t.colunas[size_t(c)].titulo);
        teto[size_t(c)] = c == 0 ? 35 : m_maxLetra;
    }
    LeitorUtf8 leitor(t);
    for (qsizetype r = 0; r < linhas; ++r) {
        const std::vector<quint32> &linha = leitor.caracteres(r);
        for (int c = 0; c < n; ++c) {
            const qsizetype l = linha[size_t(c)];
            qsizetype &w = largura[size_t(c)];
            if (l >= teto[size_t(c)])
                w = teto[size_t(c)];
            else if (l > w)
                w = l;
        }
    }

    if (cabecalho) {
        for (int c = 0; c < n; ++c) {
            const qsizetype w = std::max<qsizetype>(largura[size_t(c)], 0);
            // A title longer than its capped column is cut so the columns stay in line.
            const QString &titulo = t.colunas[size_t(c)].titulo;
            e.texto(titulo, w);
            e.repetir(' ', w - std::min(caracteres(titulo), w) + 2);
        }
        e.linha();
        const QByteArray letra = m_letra.toUtf8();
        for (int c = 0; c < n; ++c) {
            const qsizetype vezes = std::max<qsizetype>(largura[size_t(c)], 1);
            if (letra.size() == 1)
                e.repetir(letra.at(0), vezes);
            else
                for (qsizetype i = 0; i < vezes; ++i)
                    e << letra;
            e.repetir(' ', 2);
        }
        e.linha();
    }

    int ultimo = -1;
    leitor.recomecar();
    for (qsizetype r = 0; r < linhas; ++r) {
        const std::vector<CelulaUtf8> &linha = leitor.linha(r);
        // The row is written in place: its cells, their blanks and the line end.
        qsizetype tamanho = 2;
        for (int c = 0; c < n; ++c)
            tamanho += linha[size_t(c)].tamanho + std::max<qsizetype>(largura[size_t(c)], 0) + 2;
        char *p = e.abrir(tamanho + Folga);
        for (int c = 0; c < n; ++c) {
            const CelulaUtf8 &cel = linha[size_t(c)];
            const qsizetype w = largura[size_t(c)];
            const qsizetype l = cel.caracteres;
            const qsizetype cap = teto[size_t(c)];
            qsizetype bytes = cel.tamanho;
            qsizetype brancos;
            if (l >= cap) {
                // Cut to the cap; the first column is as wide as its cap then, the others get no blanks.
                bytes = Escritor::corte(cel.utf8(), std::max<qsizetype>(cap, 0));
                brancos = (c == 0 ? std::max<qsizetype>(w - cap, 0) : 0) + 2;
            } else {
                brancos = w - l + 2;
            }
            p = brancosEm(copiar(p, cel.bytes, size_t(bytes)), size_t(brancos));
        }
        *p++ = '\r';
        *p++ = '\n';
        e.fechar(p);
        progresso(r + 1, linhas, ultimo);
    }
    if (QProgressBar *b = barra())
        b->setValue(0); // the bar's rest position after a text export
    return true;
}

bool c_relatorios::Exportar_listaparaHTML(Escritor &e, const TabelaLista &t)
{
    const qsizetype linhas = t.numeroLinhas();
    const int n = t.numeroColunas();
    if (linhas == 0 || n == 0)
        return false;
    e << "<table border='2' align='center'>\r\n\r\n";
    e << "<tr>\r\n";
    for (const ColunaTabela &c : t.colunas) {
        e << "<TH nowrap bgcolor='#FFFFCC'>";
        e.html(c.titulo);
        e << "</th>\r\n";
    }
    e << "</tr>\r\n";
    int ultimo = -1;
    LeitorUtf8 leitor(t, LeitorUtf8::Leituras::Uma);
    static constexpr QByteArrayView Abre("<td nowrap>"), Fecha("&nbsp;</td>\r\n"), Linha("<tr>\r\n"),
        FimLinha("</tr>\r\n");
    const auto copiar = [](char *p, QByteArrayView v) {
        std::memcpy(p, v.data(), size_t(v.size()));
        return p + v.size();
    };
    for (qsizetype r = 0; r < linhas; ++r) {
        const std::vector<CelulaUtf8> &linha = leitor.linha(r);
        // The row is written in place; room for every byte of a cell escaped.
        qsizetype tamanho = Linha.size() + FimLinha.size();
        for (const CelulaUtf8 &cel : linha)
            tamanho += Abre.size() + 6 * qsizetype(cel.tamanho) + Fecha.size();
        char *p = copiar(e.abrir(tamanho), Linha);
        for (const CelulaUtf8 &cel : linha)
            p = copiar(Escritor::escapar(copiar(p, Abre), cel.utf8()), Fecha);
        e.fechar(copiar(p, FimLinha));
        progresso(r + 1, linhas, ultimo);
    }
    e << "</table>\r\n";
    if (QProgressBar *b = barra())
        b->setValue(1);
    return true;
}

std::unique_ptr<c_relatorios> NovoExportadorComBarra()
{
    auto e = std::make_unique<c_relatorios>();
    QProgressBar *b = forms::form<nucleo::frmcarregando>()->progressobarra;
    // The exports step in percent, whatever range the last scan left.
    b->setRange(0, 100);
    e->Progresbar(b);
    return e;
}

QByteArray escaparHtml(const QString &texto)
{
    QByteArray r;
    Escritor e(r);
    e.html(texto);
    e.descarregar();
    return r;
}

} // namespace saida
