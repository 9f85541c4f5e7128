#include "core/cores.h"
#include "core/camada.h"

#include "core/funcoes.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

namespace nucleo {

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
    if (!(estatus.size() == pendente.size() && estatus.compare(pendente, Qt::CaseInsensitive) == 0))
        return 1;
    // Compared as "yyyy/mm/dd" texts: an empty due date sorts before today.
    const QDate d = fmt::lerData(vencimento);
    const bool vencida = d.isValid() && d.year() >= 1000 && d.year() <= 9999 ? d < hoje
                                                                             : vencimento < fmt::dataBanco(hoje);
    return vencida ? 2 : 1;
}

} // namespace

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
    if (baixo == QStringLiteral("vbblack") || v.toUpper() == QStringLiteral("&HFFFFFF") || v == QStringLiteral("16777215"))
        return QColor(0, 0, 0);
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
    const std::optional<QColor> convertidas[3] = {converterCorLinha(cores.fundo1), converterCorLinha(cores.fundo2),
                                                  converterCorLinha(cores.fundo3)};
    const QDate hoje = sistema::hoje();
    lista->definirCorPrimeiraCelula(false);
    for (int i = 0; i < lista->numeroLinhas(); ++i) {
        const std::optional<QColor> &cor =
            convertidas[fundoLinha(lista->texto(i, colunaEstatus), lista->texto(i, colunaVencimento), hoje) - 1];
        // A value that does not convert leaves the row as it was.
        if (cor)
            lista->definirCorLinha(i, *cor, false);
    }
    lista->atualizarTudo();
}

} // namespace nucleo
