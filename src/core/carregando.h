#pragma once
// The caller's side of the loading window, and the mark of a window being filled by a load.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace nucleo {

class frmcarregando;

// The caller's side of the loading window: shows it on construction, unloads it on every path
// out of the scope.
class Carregando
{
public:
    explicit Carregando(const QString &titulo = {}, const QString &texto = {});
    ~Carregando();
    // Whether the loading window is being unloaded by its Carregando (not closed by the user).
    static bool descarregando();
    Carregando(const Carregando &) = delete;
    Carregando &operator=(const Carregando &) = delete;

    // The number of rows to process; lets the window paint once. Without `alvo` the user's input
    // waits meanwhile: the caller's scan can't be left midway (a write, a print, rows read from a
    // list). With `alvo`, the window the scan is for, the user's input is handled too, and the
    // answer is false when that window or the loading window was closed meanwhile: the caller then
    // stops and shows nothing (the closed window is deleted once control is back in the event loop).
    bool definirMaximo(qint64 maximo, int minimo = 0, QWidget *alvo = nullptr);
    // The 1-based position of the row being processed.
    void passo(qint64 posicao);
    frmcarregando *janela() const;

private:
    qint64 m_maximo = 0;
    int m_ultimoPercentual = -1;
};

// Whether `janela`'s window is being filled by a load or a computation that takes the user's input
// meanwhile (CargaEmBlocos, CalculoAparte, Carregando::definirMaximo with its `alvo`): what it
// shows is not yet what the load will leave there. Null is never being filled.
bool janelaEmCarga(const QWidget *janela);

// Marks a window as being filled while it lives (janelaEmCarga), for a load that fills a window it
// does not watch. Only the window's address is kept: it may go before the mark does.
class MarcaDeCarga
{
public:
    explicit MarcaDeCarga(const QWidget *janela);
    ~MarcaDeCarga();
    MarcaDeCarga(const MarcaDeCarga &) = delete;
    MarcaDeCarga &operator=(const MarcaDeCarga &) = delete;

private:
    const QWidget *m_janela;
};

} // namespace nucleo
