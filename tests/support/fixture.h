#pragma once
// The test environment: a temporary data folder and settings store per test, a fixed clock,
// scripted message boxes, recorded shell calls and pauses, printing to PDF.
#include "platform/dialogs.h"
#include "platform/sistema.h"
#include "support/nomes.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable strings in assertion messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace teste {

// Records every box and answers from a queue (Ok / the first button when the queue is empty).
class Respondedor : public plataforma::dlg::Respondedor
{
public:
    plataforma::dlg::Resposta mensagem(const plataforma::dlg::Caixa &caixa) override;
    std::optional<QString> entrada(const QString &pergunta, const QString &titulo, const QString &padrao) override;
    QString arquivo(const plataforma::dlg::PedidoArquivo &pedido) override;

    std::vector<plataforma::dlg::Caixa> caixas;
    std::deque<plataforma::dlg::Resposta> respostas;
    // With the queue empty, a question is answered Não (Cancelar) rather than Sim (Ok).
    bool recusar = false;
    std::deque<std::optional<QString>> entradas;
    std::deque<QString> arquivos;
    std::vector<plataforma::dlg::PedidoArquivo> pedidos;
    std::vector<QString> perguntas;
};

// The one box a gesture showed when the memory ran out: the system's sentence for it, as an error.
void conferirCaixaSemMemoria(const Respondedor &respondedor);

class Shell : public plataforma::sistema::Shell
{
public:
    bool abrir(const QUrl &endereco) override;
    bool iniciar(const QString &programa, const QStringList &argumentos) override;
    QString procurar(const QStringList &programas) override;

    std::vector<QUrl> abertos;
    bool abre = true; // false: as a desktop where no browser is set up
    std::vector<QStringList> iniciados;
    QStringList instalados; // programs "found on PATH"
};

// The fixture every test of the program uses.
class Ambiente : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString pasta() const { return m_dir->path(); }
    // The local database file created with the schema and the connection open.
    void criarBanco();

    Respondedor respondedor;
    Shell shell;
    std::vector<int> pausas;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The day the fixture's clock stands on.
QDateTime instantePadrao();

} // namespace teste
