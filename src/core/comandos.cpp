#include "core/comandos.h"

#include "platform/forms.h"

#include <QObject>
#include <QPointer>

namespace nucleo {

namespace {
std::vector<std::pair<QString, AcaoComando>> &comandos()
{
    static std::vector<std::pair<QString, AcaoComando>> c;
    return c;
}
} // namespace

void RegistrarComando(const QString &item, AcaoComando acao)
{
    // Registering twice (tests set the program up more than once) keeps one entry per item.
    for (auto &[nome, a] : comandos()) {
        if (nome == item) {
            a = std::move(acao);
            return;
        }
    }
    comandos().emplace_back(item, std::move(acao));
}

const std::vector<std::pair<QString, AcaoComando>> &ComandosRegistrados()
{
    return comandos();
}

namespace {
bool &bloqueados()
{
    static bool b = false;
    return b;
}
} // namespace

void BloquearComandos(bool b)
{
    bloqueados() = b;
}

bool ComandosBloqueados()
{
    return bloqueados();
}

bool ExecutarComando(const QString &item)
{
    if (ComandosBloqueados())
        return false;
    for (const auto &[nome, acao] : comandos()) {
        if (nome == item && acao) {
            plataforma::forms::abrirOuLargar(acao);
            return true;
        }
    }
    return false;
}

namespace {
struct BuscaItens
{
    QPointer<QObject> dono;
    std::function<QAction *(const QString &)> busca;
};
BuscaItens &buscaItens()
{
    static BuscaItens b;
    return b;
}
} // namespace

void DefinirBuscaItens(QObject *dono, std::function<QAction *(const QString &)> busca)
{
    buscaItens() = { dono, std::move(busca) };
}

QAction *ItemMenu(const QString &item)
{
    // A main window already gone (a new one may be loaded before the old one is deleted) looks
    // nothing up.
    const BuscaItens &b = buscaItens();
    return b.dono && b.busca ? b.busca(item) : nullptr;
}

} // namespace nucleo
