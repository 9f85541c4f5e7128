#pragma once
// The progress window of long scans.
#include "platform/forms.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;

namespace plataforma {
class ModeloLista;
}

namespace nucleo {

class frmcarregando : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    explicit frmcarregando(QWidget *parent = nullptr);

    QLabel *lbltitulo;
    QLabel *lbltexto;
    // Also the bar of the export object made by the output layer's NovoExportadorComBarra (this
    // window's barra2), whose exports step it in percent.
    QProgressBar *progressobarra;
    QLabel *Image1;

    static const QString TituloPadrao;
    static const QString TextoPadrao;
};

// The caller's side of the loading window: shows it on construction, unloads it on every path
// out of the scope.
class Carregando
{
public:
    explicit Carregando(const QString &titulo = {}, const QString &texto = {});
    ~Carregando();
    Carregando(const Carregando &) = delete;
    Carregando &operator=(const Carregando &) = delete;

    // The number of rows to process; lets the window paint once.
    void definirMaximo(qint64 maximo, int minimo = 0);
    // The 1-based position of the row being processed.
    void passo(qint64 posicao);
    frmcarregando *janela() const;

private:
    qint64 m_maximo = 0;
    int m_ultimoPercentual = -1;
};

// A load straight into a list's model, told of each block read. A load that will soon be done
// shows nothing before its end: its window is painted once, with every row. A long one shows its
// first rows early, and past a short silence the loading window and the rows read so far. Each
// showing costs the view a pass over its rows, so there are a few per load, not one per block.
// Whether a load is long is told from the rows it expects and the pace of those read so far.
class CargaEmBlocos
{
public:
    // `esperadas`: about how many rows the load will read (0: not known; the time taken so far
    // alone then tells a long load).
    CargaEmBlocos(plataforma::ModeloLista *modelo, const QString &titulo, qint64 esperadas = 0);
    // `lidas`: the rows read so far.
    void bloco(qint64 lidas = 0);
    // What a read in other threads runs while it waits: a window not yet on screen when its load
    // begins is put on screen meanwhile, and its rows painted at the end. One already on screen is
    // left as it is, so that a reload never shows an empty list.
    static std::function<void()> pintarEnquantoLe(QWidget *janela);
    // The same, and the memory of the rows' order written meanwhile for the rows read so far: the
    // first sort after the load then finds it in place. With `mostrar` (what puts a window being
    // opened on screen), it runs once, at the first wait, so the window is shown while its rows
    // are read; a read that never waits leaves it to the caller.
    std::function<void()> enquantoLe(QWidget *janela, std::function<void()> mostrar = {});

    static const QString Texto;

private:
    // Milliseconds the whole load will take, at the pace so far.
    qint64 previsto(qint64 agora, qint64 lidas) const;
    plataforma::ModeloLista *m_modelo;
    QString m_titulo;
    qint64 m_esperadas;
    qint64 m_lidas = 0;
    std::optional<Carregando> m_janela;
    QElapsedTimer m_relogio;
    qint64 m_mostrado;
    bool m_primeiraTela = false;
};

} // namespace nucleo
