/*
 * Builds the window that lists appointments and fills it with one of three selections.
 * MostrarListagem shows the window, empties the list, reads the appointments and writes the
 * heading. The toolbar actions then work from what the window holds, the list's rows and the
 * heading's text, without reading the table again. The heading label is therefore also a source of
 * data: it becomes the subtitle of the exports and the first lines of the print. Both exports
 * share one exporter object and its progress bar, while a print creates a job of its own.
 */
#include "agenda/frmretcompromisso.h"

#include "agenda/compromissos.h"
#include "agenda/listacompromissos.h"
#include "core/funcoes.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/barra.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace agenda {

using namespace plataforma;
using namespace nucleo;

frmretcompromisso::frmretcompromisso()
{
    setObjectName(QStringLiteral("frmretcompromisso"));
    montar();
    AplicarFundo(this);
    // barraprogresso is created in montar() and is null until then, so the exporter can be given
    // the bar only after that call.
    m_exportador.Progresbar(barraprogresso);
}

void frmretcompromisso::montar()
{
    setWindowTitle(QStringLiteral("Relatórios de compromissos"));
    tbrbarra = NovaBarra(this);
    tbrbarra->addSeparator();
    const BotoesSaida saidas = AdicionarBotoesSaida(tbrbarra);
    connect(saidas.imprimir, &QAction::triggered, this, &frmretcompromisso::Imprimir);
    connect(saidas.html, &QAction::triggered, this, &frmretcompromisso::HTML);
    connect(saidas.txt, &QAction::triggered, this, &frmretcompromisso::txt);
    connect(saidas.fechar, &QAction::triggered, this, &QWidget::close);

    lbltopo = NovoRotulo(this, QStringLiteral("lbltopo"), QString());
    EstiloCabecalho(lbltopo);
    {
        QFont f = lbltopo->font();
        f.setFamily(saida::familiaFonte(QStringLiteral("MS Sans Serif")));
        f.setPointSizeF(9.75);
        lbltopo->setFont(f);
    }
    lbltopo->setContentsMargins(4, 2, 4, 2);
    lbltopo->setFixedHeight(fmt::twipsParaPixels(585));

    lstcompromisso = NovaListaCompromissos(this);
    // The listing is read as it comes: no sorting by the headers.
    lstcompromisso->header()->setSectionsClickable(false);
    QFont fl = lstcompromisso->font();
    fl.setFamily(saida::familiaFonte(QStringLiteral("Arial")));
    fl.setPointSizeF(12);
    lstcompromisso->setFont(fl);
    // At 12 points a date needs more than the list window's column.
    const int data = QFontMetrics(fl).horizontalAdvance(QStringLiteral("00/00/0000")) + 16;
    // The column only grows. If the sample date measures 90 pixels, data is 106: a column of 96
    // pixels is widened to 106, one of 110 keeps its width.
    if (data > fmt::twipsParaPixels(lstcompromisso->coluna(ColunaData).larguraTwips))
        lstcompromisso->definirLarguraColunaTwips(ColunaData, fmt::pixelsParaTwips(data));

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(tbrbarra);
    raiz->addWidget(lbltopo);
    raiz->addWidget(lstcompromisso, 1);
    raiz->addWidget(barraprogresso);

    resize(fmt::twipsParaPixels(11400), fmt::twipsParaPixels(7800));
    // Fixes the size that resize() has just set, so the two calls must stay in this order. At 15
    // twips per pixel it would be 760 by 520 pixels.
    setFixedSize(size());
}

QAction *frmretcompromisso::botao(const QString &chave) const
{
    return BotaoDaChave(tbrbarra, chave);
}

// ---- exports and print ----------------------------------------------------------------------------

void frmretcompromisso::txt()
{
    // The format is passed twice, to the exporter and to the frame that picks the dialog's title
    // and filter. Both must name the same one, or the dialog would offer the other file type.
    saida::Exportar(m_exportador, saida::Formato::TXT, QuadroCompromissos(saida::Formato::TXT, lbltopo->text()),
        lstcompromisso, this);
}

void frmretcompromisso::HTML()
{
    saida::Exportar(m_exportador, saida::Formato::HTML, QuadroCompromissos(saida::Formato::HTML, lbltopo->text()),
        lstcompromisso, this);
}

// Writes the heading, then each row as a block of "title: value" lines, then the footer. The rows
// go through p and the footer through trabalho, which owns that printer, so both land in one
// document and the footer has to come before EndDoc().
void frmretcompromisso::Imprimir()
{
    saida::ImpressaoLista trabalho;
    saida::Impressora &p = trabalho.Printer();
    p.QuebraAutomatica = true;
    const auto falhou = [] {
        dlg::MsgBox(saida::MensagemErroImpressao + u'!', dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
    };
    if (!p.iniciar()) {
        // A cancelled start returns without a message; any other failed start shows the error.
        if (!p.cancelada())
            falhou();
        return;
    }
    auto regua = [&p] {
        p.CurrentX = 0;
        p.Regua(QStringLiteral("-"));
        p.Print();
    };
    p.Print(QStringLiteral("LISTA DE COMPROMISSO"));
    p.Print();
    // MostrarListagem joins the heading and the count with a line feed; splitting there prints
    // them as two lines.
    for (const QString &l : lbltopo->text().split(u'\n'))
        p.Print(l);
    p.Print();
    regua();
    const int n = lstcompromisso->numeroLinhas();
    const int colunas = lstcompromisso->numeroColunas();
    // Failure is checked once per row, so a failing job stops before the next row. The closing
    // rule, the footer and EndDoc() still run, so the job is ended in that case too.
    for (int linha = 0; linha < n && !p.falhou(); ++linha) {
        // With the five columns of NovaListaCompromissos, a row gives five lines, such as "Data:
        // 05/03/2024", and then a blank one.
        for (int c = 0; c < colunas; ++c)
            p.Print(lstcompromisso->coluna(c).titulo.trimmed() + QStringLiteral(": ")
                + lstcompromisso->texto(linha, c).trimmed());
        p.Print();
    }
    regua();
    trabalho.ImprimirRodape();
    if (!p.EndDoc()) {
        falhou();
        return;
    }
    // As after walking the rows to print them: the last one stays selected.
    if (n > 0)
        lstcompromisso->selecionar(n - 1);
}

// ---- the listings ---------------------------------------------------------------------------------

void MostrarListagem(Listagem qual)
{
    frmretcompromisso *j = forms::mostrar<frmretcompromisso>();
    // Emptied before the read, so that a failed read cannot leave the previous listing's rows
    // under the new heading.
    j->lstcompromisso->limpar();
    // Taken once and used for the selection, the heading and the day counts, so a listing made
    // around midnight does not mix two days in them.
    const QDate hoje = sistema::hoje();
    QString titulo;
    std::vector<Compromisso> lista;
    // Each case sets titulo before it reads, so the heading is already there if the read fails and
    // ok comes back false.
    const bool ok = relatarErro([&] {
        switch (qual) {
        case Listagem::DoDia:
            titulo = QStringLiteral("Mostrando todos os compromissos de hoje - ") + fmt::dataLonga(hoje);
            lista = ListarCompromissosEntre(hoje, hoje);
            break;
        case Listagem::DoMes:
            titulo = QStringLiteral("Mostrando todos os compromissos do mês - ") + fmt::nomeMes(hoje.month());
            // Only the month's number is passed; the choice of the year is left to
            // ListarCompromissosDoMes.
            lista = ListarCompromissosDoMes(hoje.month());
            break;
        case Listagem::Geral:
            titulo = QStringLiteral("Mostrando todos os compromissos ");
            lista = ListarCompromissos();
            break;
        }
    });
    if (!ok) {
        // Nothing read: no count is shown as if the table were empty.
        j->lbltopo->setText(titulo);
        return;
    }
    PreencherCompromissos(j->lstcompromisso, lista, hoje);
    j->lbltopo->setText(titulo + u'\n' + QStringLiteral("Total de compromissos: ") + QString::number(lista.size()));
}

} // namespace agenda
