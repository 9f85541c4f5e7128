/*
 * Colours the rows of a list by status and due date, using three colours read from an INI file.
 * aplicarCoresLinhas reads the settings once, gets each row's colour as text from valorCorLinha
 * and has converterCorLinha turn that text into a colour.
 */
#include "app/cores.h"

#include "app/funcoes.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

CoresLinha CoresLinha::ler(const QString &arquivoIni)
{
    CoresLinha c;
    c.fundo1 = LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), QStringLiteral("vbBlack"), arquivoIni);
    c.fundo2 = LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo2"), QStringLiteral("vbBlack"), arquivoIni);
    c.fundo3 = LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo3"), QStringLiteral("vbBlack"), arquivoIni);
    return c;
}

QString valorCorLinha(const CoresLinha &cores, const QString &estatus, const QString &vencimento, const QDate &hoje)
{
    const QString st = estatus.toLower();
    // Tested first, so a concluded row gets fundo3 even when its due date has passed.
    if (st == QStringLiteral("concluído"))
        return cores.fundo3;
    // Compared as "yyyy/mm/dd" texts: an empty due date sorts before today.
    const QDate d = fmt::lerData(vencimento);
    const QString venc = d.isValid() ? fmt::dataBanco(d) : vencimento;
    // With today at 2024/03/10, a pending row due 2024/03/09 gets fundo2; one due 2024/03/10 is
    // not yet late and gets fundo1. A text that is no date is compared as it stands.
    if (venc < fmt::dataBanco(hoje) && st == QStringLiteral("pendente"))
        return cores.fundo2;
    return cores.fundo1;
}

std::optional<QColor> converterCorLinha(const QString &valor)
{
    const QString v = valor.trimmed();
    const QString baixo = v.toLower();
    if (baixo == QStringLiteral("vbred"))
        return QColor(255, 0, 0);
    // &HFFFFFF and 16777215 are the same number, white, and give black here. Another spelling,
    // such as &H00FFFFFF, is not caught and goes on to corVB.
    if (baixo == QStringLiteral("vbblack") || v.toUpper() == QStringLiteral("&HFFFFFF") || v == QStringLiteral("16777215"))
        return QColor(0, 0, 0);
    // Without the &h prefix only a whole decimal number goes on; a name such as "vbBlue" gives no
    // colour.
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
    const CoresLinha cores = CoresLinha::ler(arquivoIni);
    QHash<QString, std::optional<QColor>> convertidas;
    const QDate hoje = sistema::hoje();
    lista->definirCorPrimeiraCelula(false);
    for (int i = 0; i < lista->numeroLinhas(); ++i) {
        const QString v = valorCorLinha(cores, lista->texto(i, colunaEstatus), lista->texto(i, colunaVencimento), hoje);
        // Each distinct text is converted once per call. A failed conversion is kept too, as an
        // empty optional, so it is not tried again for the next row.
        auto it = convertidas.find(v);
        if (it == convertidas.end())
            it = convertidas.insert(v, converterCorLinha(v));
        // A value that does not convert leaves the row as it was.
        if (*it)
            lista->definirCorLinha(i, **it, false);
    }
    lista->atualizarTudo();
}
