#include "output/c_relatorios.h"

#include "output/escritor.h"
#include "platform/listview.h"

#include <QProgressBar>

namespace saida {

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

bool c_relatorios::Exportar_listaparaTXT(QByteArray &saida, const plataforma::ListaRelatorio &lista, bool cabecalho)
{
    return Exportar_listaparaTXT(saida, lerLista(lista), cabecalho);
}

bool c_relatorios::Exportar_listaparaHTML(QByteArray &saida, const plataforma::ListaRelatorio &lista)
{
    return Exportar_listaparaHTML(saida, lerLista(lista));
}

bool c_relatorios::Exportar_listaparaTXT(QByteArray &saida, const TabelaLista &t, bool cabecalho)
{
    const qsizetype linhas = t.numeroLinhas();
    const int n = t.numeroColunas();
    if (linhas == 0 || n == 0)
        return false;
    const bool ascii = t.ascii();
    auto tamanho = [ascii](QByteArrayView v) { return ascii ? v.size() : caracteres(v); };

    // Widths: the title's length, widened by each cell up to the column's cap (35 for the
    // first column); a cell that reaches the cap makes the column as wide as the cap.
    std::vector<QByteArray> titulos;
    std::vector<qsizetype> largura(static_cast<size_t>(n));
    std::vector<qsizetype> teto(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        titulos.push_back(t.colunas[size_t(c)].titulo.toUtf8());
        largura[size_t(c)] = caracteres(titulos.back());
        teto[size_t(c)] = c == 0 ? 35 : m_maxLetra;
    }
    for (qsizetype r = 0; r < linhas; ++r) {
        for (int c = 0; c < n; ++c) {
            const qsizetype l = tamanho(t.celula(r, c));
            qsizetype &w = largura[size_t(c)];
            if (l >= teto[size_t(c)])
                w = teto[size_t(c)];
            else if (l > w)
                w = l;
        }
    }

    Escritor e(saida);
    if (cabecalho) {
        for (int c = 0; c < n; ++c) {
            const qsizetype w = std::max<qsizetype>(largura[size_t(c)], 0);
            // A title longer than its capped column is cut so the columns stay in line.
            const QByteArrayView titulo = primeiros(titulos[size_t(c)], w);
            e << titulo;
            e.repetir(' ', w - caracteres(titulo) + 2);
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
    for (qsizetype r = 0; r < linhas; ++r) {
        for (int c = 0; c < n; ++c) {
            const QByteArrayView v = t.celula(r, c);
            const qsizetype w = largura[size_t(c)];
            const qsizetype l = tamanho(v);
            if (l >= teto[size_t(c)]) {
                // Cut to the cap; the first column is as wide as its cap then, the others get no blanks.
                e << (ascii ? v.first(std::max<qsizetype>(teto[size_t(c)], 0)) : primeiros(v, teto[size_t(c)]));
                if (c == 0)
                    e.repetir(' ', w - teto[size_t(c)]);
            } else {
                e << v;
                e.repetir(' ', w - l);
            }
            e.repetir(' ', 2);
        }
        e.linha();
        progresso(r + 1, linhas, ultimo);
    }
    if (QProgressBar *b = barra())
        b->setValue(0); // the bar's rest position after a text export
    return true;
}

bool c_relatorios::Exportar_listaparaHTML(QByteArray &saida, const TabelaLista &t)
{
    const qsizetype linhas = t.numeroLinhas();
    const int n = t.numeroColunas();
    if (linhas == 0 || n == 0)
        return false;
    Escritor e(saida);
    e << "<table border='2' align='center'>\r\n\r\n";
    e << "<tr>\r\n";
    for (const ColunaTabela &c : t.colunas) {
        e << "<TH nowrap bgcolor='#FFFFCC'>";
        e.html(c.titulo.toUtf8());
        e << "</th>\r\n";
    }
    e << "</tr>\r\n";
    int ultimo = -1;
    for (qsizetype r = 0; r < linhas; ++r) {
        e << "<tr>\r\n";
        for (int c = 0; c < n; ++c) {
            e << "<td nowrap>";
            e.html(t.celula(r, c));
            e << "&nbsp;</td>\r\n";
        }
        e << "</tr>\r\n";
        progresso(r + 1, linhas, ultimo);
    }
    e << "</table>\r\n";
    if (QProgressBar *b = barra())
        b->setValue(1);
    return true;
}

void escaparHtml(QByteArray &saida, QByteArrayView utf8)
{
    Escritor e(saida);
    e.html(utf8);
}

QByteArray escaparHtml(const QString &texto)
{
    QByteArray r;
    escaparHtml(r, texto.toUtf8());
    return r;
}

} // namespace saida
