#pragma once
// The due-date alert window: the payables and receivables due from today to "AlertasDias" days
// ahead, filled by the main window's check.
#include "platform/forms.h"
#include "platform/listview.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QTabWidget;

namespace aplicacao {

// Days ahead of the alert: the leading number of "AlertasDias" (default 3); a text that does not
// begin with a number gives 0 (today alone).
int DiasAlerta();

class frmalerta : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmalerta(QWidget *parent = nullptr);

    // The period line from "AlertasDias" and today.
    void mostrarPeriodo();
    // Sorts both lists by the ledgers' saved order and colours them.
    void CarregarOrdem();
    void carregarCor(const QString &tipo, const QString &arquivo);
    // Sends the two lists by e-mail when the alert e-mail is switched on.
    void enviaralerta();
    // What enviaralerta runs; empty until e-mail sending is available.
    static std::function<void(frmalerta *)> &envioAlerta();

    QLabel *lbltitulo;
    QLabel *lblsubtitulo;
    QLabel *lblperiodo;
    QTabWidget *XTab1;
    plataforma::ListaRelatorio *lstpagar;
    plataforma::ListaRelatorio *lstreceber;
};

} // namespace aplicacao
