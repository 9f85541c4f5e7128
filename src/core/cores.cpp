/*
 * Colours the rows of a list from three values stored in an INI file. The values are read as text,
 * converted to colours and added to the list's palette, and each row then gets the index of one
 * palette entry chosen by its status and due date. The rule stands here twice: once for a single
 * row given as texts, and once over typed columns for a whole list, where statuses are classed
 * ahead and threads share the rows. A change to one has to be made in the other, or single rows
 * and lists will disagree.
 */
#include "core/cores.h"

#include "core/funcoes.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/ordenacao.h"
#include "platform/sistema.h"

using namespace plataforma;

namespace nucleo {

// A key LerINI does not find comes back as vbBlack, which converts to black and so does recolour
// rows. A value that is found but cannot be converted leaves them as they were.
CoresLinha CoresLinha::ler(const QString &arquivoIni)
{
    CoresLinha c;
    c.fundo1 = LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), QStringLiteral("vbBlack"), arquivoIni);
    c.fundo2 = LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo2"), QStringLiteral("vbBlack"), arquivoIni);
    c.fundo3 = LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo3"), QStringLiteral("vbBlack"), arquivoIni);
    return c;
}

namespace {

// Which of "fundo1" to "fundo3" the row takes (1 to 3).
int fundoLinha(const QString &estatus, const QString &vencimento, const QDate &hoje)
{
    static const QString concluido = QStringLiteral("concluído");
    static const QString pendente = QStringLiteral("pendente");
    // Compared without a lower-cased copy: this runs for every row of big lists.
    if (estatus.size() == concluido.size() && estatus.compare(concluido, Qt::CaseInsensitive) == 0)
        return 3;
    // A status that is neither text takes "fundo1" whatever its due date, so only pending rows can
    // be overdue.
    if (!(estatus.size() == pendente.size() && estatus.compare(pendente, Qt::CaseInsensitive) == 0))
        return 1;
    // Compared as "yyyy/mm/dd" texts: an empty due date sorts before today.
    const QDate d = fmt::lerData(vencimento);
    // Only four-digit years are compared as dates; a text that gives no such date is compared as
    // it stands. A row due today is not overdue, since both tests are strict.
    const bool vencida
        = d.isValid() && d.year() >= 1000 && d.year() <= 9999 ? d < hoje : vencimento < fmt::dataBanco(hoje);
    return vencida ? 2 : 1;
}

} // namespace

// Returns the text as stored, without converting it: "Pendente" due yesterday gives the text of
// fundo2.
QString valorCorLinha(const CoresLinha &cores, const QString &estatus, const QString &vencimento, const QDate &hoje)
{
    switch (fundoLinha(estatus, vencimento, hoje)) {
    case 3:
        return cores.fundo3;
    case 2:
        return cores.fundo2;
    default:
        return cores.fundo1;
    }
}

std::optional<QColor> converterCorLinha(const QString &valor)
{
    const QString v = valor.trimmed();
    const QString baixo = v.toLower();
    if (baixo == QStringLiteral("vbred"))
        return QColor(255, 0, 0);
    if (baixo == QStringLiteral("vbblack") || v.toUpper() == QStringLiteral("&HFFFFFF")
        || v == QStringLiteral("16777215"))
        return QColor(0, 0, 0);
    // Without the "&h" prefix the whole text must be a decimal number: "255" goes on to corVB,
    // while "blue" ends here with no colour.
    if (!baixo.startsWith(QStringLiteral("&h"))) {
        bool ok = false;
        v.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QColor c = fmt::corVB(v);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

void aplicarCoresLinhas(ListaRelatorio *lista, const QString &arquivoIni, int colunaEstatus, int colunaVencimento)
{
    if (!lista)
        return;
    lista->definirCorPrimeiraCelula(false);
    ModeloLista *m = lista->modelo();
    const LinhasTipadas &d = m->dados();
    // A column outside the list ends the call with the row colours untouched, though the
    // first-cell setting above has already been applied.
    if (colunaEstatus < 0 || colunaEstatus >= d.colunas() || colunaVencimento < 0 || colunaVencimento >= d.colunas())
        return;
    const CoresLinha cores = CoresLinha::ler(arquivoIni);
    const std::optional<QColor> convertidas[3]
        = { converterCorLinha(cores.fundo1), converterCorLinha(cores.fundo2), converterCorLinha(cores.fundo3) };
    const QDate hoje = sistema::hoje();
    const qint64 diaHoje = hoje.toJulianDay();
    const QString textoHoje = fmt::dataBanco(hoje);
    const qint64 ano1000 = QDate(1000, 1, 1).toJulianDay(), ano9999 = QDate(9999, 12, 31).toJulianDay();

    // The status class once per distinct status: 3 concluded, 0 pending (the due date decides), 1 other.
    static const QString concluido = QStringLiteral("concluído");
    static const QString pendente = QStringLiteral("pendente");
    auto classe = [&](const QString &e) -> quint8 {
        if (e.size() == concluido.size() && e.compare(concluido, Qt::CaseInsensitive) == 0)
            return 3;
        if (e.size() == pendente.size() && e.compare(pendente, Qt::CaseInsensitive) == 0)
            return 0;
        return 1;
    };
    // A column of repeated texts holds an id per row into a table of distinct texts. Classing the
    // table once lets each row look its class up by id instead of comparing texts.
    const bool estatusRepetido = d.tipo(colunaEstatus) == TipoColuna::Repetido;
    std::vector<quint8> classePorId;
    if (estatusRepetido) {
        const TabelaTextos &t = d.tabela(colunaEstatus);
        classePorId.resize(t.tamanho());
        for (quint32 i = 0; i < t.tamanho(); ++i)
            classePorId[i] = classe(t.texto(i));
    }
    const bool vencimentoData = d.tipo(colunaVencimento) == TipoColuna::Data;

    // The new palette keeps the old colours: a value that does not convert leaves the row as it was.
    std::vector<quint8> antigos = m->indicesCores();
    QList<QColor> paleta = m->paleta();
    // Row indices are 8 bits wide and each call can append three colours, so the palette restarts
    // before they could overflow: from 250 entries the last new index is at most 252. After a
    // restart the old indices point nowhere and are dropped, so rows without a new colour fall
    // back to entry 0.
    if (paleta.size() > 250) {
        paleta = { QColor() };
        antigos.clear();
    }
    // Rows added since the last colouring get index 0, so antigos can be read for every row.
    antigos.resize(size_t(d.linhas()), 0);
    std::vector<quint8> indices(size_t(d.linhas()), 0);
    quint8 indiceFundo[3];
    for (int k = 0; k < 3; ++k) {
        // Index 0 marks a value that did not convert; corDaLinha then takes the row's old index.
        indiceFundo[k] = 0;
        if (convertidas[k]) {
            paleta << *convertidas[k];
            indiceFundo[k] = quint8(paleta.size() - 1);
        }
    }
    // Runs on several threads at once, so it must only read what it captures. Class 0 is settled
    // by the due date into 2 or 1, which leaves c from 1 to 3 for indiceFundo.
    const auto corDaLinha = [&](int l) -> quint8 {
        quint8 c = estatusRepetido ? classePorId[d.id(l, colunaEstatus)] : classe(d.formatar(l, colunaEstatus));
        if (c == 0) {
            bool vencida;
            // A column not typed as dates gives 0 here, which lies below ano1000 and so leads to
            // the text comparison.
            const qint64 dia = vencimentoData ? d.numero(l, colunaVencimento) : 0;
            if (dia >= ano1000 && dia <= ano9999) {
                vencida = dia < diaHoje;
            } else {
                // Compared as "yyyy/mm/dd" texts: an empty due date sorts before today.
                const QString t = d.formatar(l, colunaVencimento);
                const QDate lida = vencimentoData ? QDate() : fmt::lerData(t);
                vencida = lida.isValid() && lida.year() >= 1000 && lida.year() <= 9999 ? lida < hoje : t < textoHoje;
            }
            c = vencida ? 2 : 1;
        }
        const quint8 i = indiceFundo[c - 1];
        return i ? i : antigos[size_t(l)];
    };
    // Each row's colour is its own: a long list's rows are shared out among threads.
    const auto colorir = [&](int de, int ate) {
        for (int l = de; l < ate; ++l)
            indices[size_t(l)] = corDaLinha(l);
    };
    const int n = d.linhas();
    const int fios = size_t(n) < LinhasParaRepartir ? 1 : fiosDeOrdenacao();
    // The bounds share the rows without gap or overlap: 10 rows on 3 threads give 0 to 3, 3 to 6
    // and 6 to 10. The product is taken in 64 bits because rows times threads could pass an int.
    // The ranges must all be finished when this returns, as indices is moved away next.
    emParalelo(fios, [&](int f) { colorir(int(qint64(n) * f / fios), int(qint64(n) * (f + 1) / fios)); });
    m->definirCores(std::move(indices), std::move(paleta));
}

} // namespace nucleo
