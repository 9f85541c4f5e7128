/*
 * Creates the labelled controls that set-up panels share, fills their lists and turns two date
 * boxes into a period. Controls are made as children of `pai`, which owns them, while placing them
 * in a layout is left to the caller. The period comes in two forms: PeriodoDasCaixas answers
 * silently, and PeriodoPedido explains each refusal in a message.
 */
#include "core/paineis.h"

#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace plataforma;
using namespace nucleo;

namespace nucleo {

namespace {
constexpr int MaximoNome = 255;
}

QLabel *NovoTituloPainel(QWidget *pai, const QString &nome, const QString &texto)
{
    QLabel *titulo = NovoRotulo(pai, nome, texto);
    // The size is raised from the label's own font, so the title keeps its proportion to the text:
    // 9 points become 12.
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() + 3);
    titulo->setFont(grande);
    return titulo;
}

DatasPainel NovasDatasPainel(QWidget *pai, const QString &sufixo)
{
    DatasPainel d {};
    d.rotulo = NovoRotulo(pai, QStringLiteral("lbldata") + sufixo, QStringLiteral("Selecione a data:"));
    d.de = new CaixaData(pai);
    d.de->setObjectName(QStringLiteral("cbodata1") + sufixo);
    d.de->setAccessibleName(QStringLiteral("Data inicial"));
    d.e = NovoRotulo(pai, QStringLiteral("lble") + sufixo, QStringLiteral("e"));
    d.ate = new CaixaData(pai);
    d.ate->setObjectName(QStringLiteral("cbodata2") + sufixo);
    d.ate->setAccessibleName(QStringLiteral("Data final"));
    return d;
}

ComboEscolha *NovaListaEscolha(QWidget *pai, const QString &nome, const QString &acessivel)
{
    auto *c = new ComboEscolha(pai);
    c->setObjectName(nome);
    c->setAccessibleName(acessivel);
    c->lineEdit()->setAccessibleName(acessivel);
    c->setMaxVisibleItems(20);
    return c;
}

QComboBox *NovaListaDigitavel(QWidget *pai, const QString &nome, const QString &acessivel)
{
    auto *c = new ListaSuspensa(pai);
    c->setObjectName(nome);
    c->setEditable(true);
    // Enter on a typed name must not add it to the list, which holds just the names it was filled
    // with.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->setAccessibleName(acessivel);
    c->lineEdit()->setAccessibleName(acessivel);
    LimitarTexto(c->lineEdit(), MaximoNome);
    return c;
}

void PreencherLista(QComboBox *lista, const QStringList &nomes, const QString &texto)
{
    // Clearing and refilling would otherwise emit index and text changes to listeners while the
    // list is half built.
    const QSignalBlocker b(lista);
    lista->clear();
    lista->addItems(nomes);
    if (auto *e = qobject_cast<ComboEscolha *>(lista)) {
        e->definirTexto(texto);
        return;
    }
    // An exact, case-sensitive match, so that "luz" does not select a listed "Luz". With no match
    // the index becomes -1, which clears the selection, and the text is then set by hand; the
    // order matters, since changing the index also changes the text.
    const int i = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    lista->setCurrentIndex(i);
    if (i < 0)
        lista->setEditText(texto);
}

std::optional<Periodo> PeriodoDasCaixas(const CaixaData *de, const CaixaData *ate)
{
    const QDate a = de->data(), b = ate->data();
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return Periodo::entre(a, b);
}

namespace {

void avisar(const QString &texto)
{
    dlg::MsgBox(texto, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
}

} // namespace

void AvisarInicioDepoisDoFim()
{
    avisar(QStringLiteral("A data inicial não pode ser posterior à data final!"));
}

std::optional<Periodo> PeriodoPedido(const CaixaData *de, const CaixaData *ate, const QString &semDatas)
{
    // Empty boxes are told apart first, because an empty box has no valid date either and would
    // otherwise get the invalid date message with nothing to quote.
    if (de->vazia() || ate->vazia()) {
        avisar(semDatas);
        return std::nullopt;
    }
    // Checks the start box before the end box and stops at the first bad one, so the user sees one
    // message at a time.
    for (const CaixaData *c : { de, ate })
        if (!c->data().isValid()) {
            avisar(QStringLiteral("Data inválida: ") + c->texto()
                + QStringLiteral("! Informe uma data que exista, como dd/mm/aaaa."));
            return std::nullopt;
        }
    // Both dates are real here, so what remains to refuse is their order: 05/03 to 01/03 ends in
    // the message below.
    const Periodo p = Periodo::entre(de->data(), ate->data());
    if (!p.valido()) {
        AvisarInicioDepoisDoFim();
        return std::nullopt;
    }
    return p;
}

} // namespace nucleo
