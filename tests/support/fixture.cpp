/*
 * Puts scripted or recording objects in place of the dialogs, the desktop shell and the pauses,
 * fixes the clock and points the program's folders into a temporary one. SetUp() installs
 * respondedor and shell by pointer, so TearDown() has to take them out before the fixture dies. A
 * test that needs data calls criarBanco() afterwards, once the folders are set.
 */
#include "support/fixture.h"

#include "core/conexao.h"
#include "platform/forms.h"
#include "support/chaves.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace plataforma;
using namespace nucleo;

namespace teste {

// The box is recorded before a reply is chosen, and a queued reply wins over recusar. It is
// returned whatever buttons the box has, so a test must queue one that fits.
dlg::Resposta Respondedor::mensagem(const dlg::Caixa &caixa)
{
    caixas.push_back(caixa);
    if (!respostas.empty()) {
        auto r = respostas.front();
        respostas.pop_front();
        return r;
    }
    switch (caixa.botoes) {
    case dlg::Botoes::SimNao:
    case dlg::Botoes::SimNaoCancelar:
        return recusar ? dlg::Resposta::Nao : dlg::Resposta::Sim;
    case dlg::Botoes::OkCancelar:
        return recusar ? dlg::Resposta::Cancelar : dlg::Resposta::Ok;
    default:
        return dlg::Resposta::Ok;
    }
}

// With nothing queued, the proposed default comes back as if accepted unchanged; a queued
// std::nullopt gives no value at all.
std::optional<QString> Respondedor::entrada(const QString &pergunta, const QString &, const QString &padrao)
{
    perguntas.push_back(pergunta);
    if (!entradas.empty()) {
        auto r = entradas.front();
        entradas.pop_front();
        return r;
    }
    return padrao;
}

void conferirCaixaSemMemoria(const Respondedor &respondedor)
{
    // An ASSERT, since the checks below index the first box. It leaves only this function, so the
    // calling test goes on.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral(
            "Ocorreu o seguinte erro: Falta memória. Feche outros programas e tente de novo. (código do sistema 12)"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
}

QString Respondedor::arquivo(const dlg::PedidoArquivo &pedido)
{
    pedidos.push_back(pedido);
    if (!arquivos.empty()) {
        QString r = arquivos.front();
        arquivos.pop_front();
        return r;
    }
    return {};
}

bool Shell::abrir(const QUrl &endereco)
{
    abertos.push_back(endereco);
    return abre;
}

bool Shell::iniciar(const QString &programa, const QStringList &argumentos)
{
    iniciados.push_back(QStringList { programa } + argumentos);
    return true;
}

QString Shell::procurar(const QStringList &programas)
{
    for (const QString &p : programas)
        if (instalados.contains(p))
            return QStringLiteral("/usr/bin/") + p;
    return {};
}

QDateTime instantePadrao()
{
    return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
}

void Ambiente::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    sistema::definirPastaDados(m_dir->filePath(QStringLiteral("dados")));
    sistema::definirPastaConfiguracoes(m_dir->filePath(QStringLiteral("config")));
    sistema::definirPastaAutostart(m_dir->filePath(QStringLiteral("autostart")));
    sistema::definirArquivoPrograma(QStringLiteral("/opt/quillon/bin/quillon"));
    sistema::definirSaidaPdf(m_dir->filePath(QStringLiteral("impressao.pdf")));
    sistema::fixarRelogio(instantePadrao());
    sistema::instalarPausa([this](int ms) { pausas.push_back(ms); });
    sistema::instalarShell(&shell);
    dlg::instalar(&respondedor);
    // A connection left open by an earlier test would still belong to that test's file.
    FecharConexao();
    TentativasConexao = 0;
}

void Ambiente::TearDown()
{
    // Windows go first, while the connection and the dialog answers they may use still exist.
    forms::descarregarTodos();
    QApplication::processEvents();
    // processEvents() can leave deferred deletions pending, so they are sent explicitly before the
    // connection closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FecharConexao();
    dlg::instalar(nullptr);
    sistema::instalarShell(nullptr);
    sistema::instalarPausa({});
    sistema::soltarRelogio();
    sistema::soltarMonotonico();
    // The folder goes last, after the connection to the file inside it is closed.
    m_dir.reset();
}

namespace {

// A data file with the whole schema, made by the program's own routine once per test program and
// key, in a folder of its own that lives as long as the program.
QString modeloBanco(const QByteArray &chave)
{
    static QTemporaryDir pasta;
    static QHash<QByteArray, QString> modelos;
    if (const auto m = modelos.constFind(chave); m != modelos.cend())
        return *m;
    if (!pasta.isValid())
        return {};
    // Numbered by the models held so far: modelo0, then modelo1 for a second key. The key is
    // remembered only once CriarBanco() has returned, so a creation that throws leaves no entry
    // behind.
    const QString caminho = pasta.filePath(QStringLiteral("modelo%1.quillonbd").arg(modelos.size()));
    CriarBanco(caminho, chave);
    modelos.insert(chave, caminho);
    return caminho;
}

} // namespace

void Ambiente::criarBanco()
{
    // At the tests' low key cost the new file is a copy of the program's file made once, instead of
    // the schema run again for each test; a test at the production cost has the file made anew.
    const QString local = caminhoBancoLocal();
    const QByteArray chave = chaveBanco();
    // The models are keyed at the low cost, so a copy fits only while that cost is in force.
    // QFile::copy() does not overwrite, so a file already there takes the other branch.
    if (chavesBaratas() && !chave.isEmpty() && !QFileInfo::exists(local)) {
        const QString modelo = modeloBanco(chave);
        ASSERT_FALSE(modelo.isEmpty()) << "o modelo do banco não foi criado";
        ASSERT_TRUE(QFile::copy(modelo, local)) << "o modelo do banco não foi copiado";
        // As the program makes it: readable by its owner alone.
        ASSERT_TRUE(QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        CriarBancoLocalSeAusente();
    }
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco) << "a conexão não abriu";
}

} // namespace teste
