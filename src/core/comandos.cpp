#include "core/comandos.h"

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

bool ExecutarComando(const QString &item)
{
    for (const auto &[nome, acao] : comandos()) {
        if (nome == item && acao) {
            acao();
            return true;
        }
    }
    return false;
}

} // namespace nucleo
