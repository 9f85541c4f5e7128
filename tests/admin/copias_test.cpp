// Backup and restore of the database in use: copies of the file checked before anything is
// replaced; a refused file leaves the data as it was; a copy killed midway leaves nothing behind
// after the next start.
#include "apoio.h"
#include "support/formato3.h"
#include "support/parada.h"
#include "support/processo.h"

#include <QDir>
#include <QDirIterator>
#include <sqlcipher/sqlite3.h>

using namespace plataforma;
using namespace nucleo;
using namespace teste;
using namespace administracao;

namespace {

const QString Sucesso = QStringLiteral("Backup realizado com sucesso!");
const QString Restaurado = QStringLiteral("Backup restaurado com sucesso, reinicie o software!");
const QString PrefixoErro = QStringLiteral("Ocorreu o seguinte erro: ");

class Copias : public Administracao
{
protected:
    void SetUp() override
    {
        Administracao::SetUp();
        Dados d;
        d.pagar().descricao("Aluguel D'Ávila").valor("1.234,56").gravar();
        d.pagar().estatus("Concluído").valor(0.01).gravar();
        d.receber().contraparte("Açougue 50%").valor("99,90").gravar();
        d.movimento().origem("Caixa").destino("Banco").valor(10.0).gravar();
    }

    QString arquivo(const QString &nome) const { return pasta() + u'/' + nome; }

    // "Realizar Backup" answered with the file.
    void fazerBackup(const QString &destino)
    {
        respondedor.arquivos.push_back(destino);
        item("mnurealizarbackup")->trigger();
    }
    void restaurar(const QString &origem)
    {
        respondedor.arquivos.push_back(origem);
        item("mnurestaurarbackup")->trigger();
    }
};

TEST_F(Copias, BackupComOBancoAbertoRestauraAsMesmasLinhas)
{
    abrirPrograma();
    const QStringList antes = linhas();
    ASSERT_EQ(antes.size(), 4);
    ASSERT_TRUE(ConexaoBanco);
    const QString copia = arquivo(QStringLiteral("copia.quillonbd"));

    fazerBackup(copia);
    ASSERT_EQ(textos(), QStringList { Sucesso });
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Backup"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
    EXPECT_EQ(respondedor.pedidos.at(0).titulo, QStringLiteral("Realizar backup do banco de dados"));
    EXPECT_EQ(respondedor.pedidos.at(0).filtro, QStringLiteral("Arquivo de banco de dados(*.quillonbd)|*.quillonbd"));
    EXPECT_TRUE(respondedor.pedidos.at(0).salvar);
    EXPECT_EQ(modo(copia), 0600);

    // The copy is encrypted: neither the SQLite header nor any stored text nor the key shows.
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("Aluguel D'Ávila").toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArray(SenhaBancoPadrao)));

    // Changes after the backup are undone by the restore, which the next query reads at once.
    BancoAberto().executar(QStringLiteral("DELETE FROM pagar"));
    Dados().receber().valor(5.0).gravar();
    ASSERT_NE(linhas(), antes);
    respondedor.caixas.clear();
    restaurar(copia);
    ASSERT_EQ(textos(), QStringList { Restaurado });
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Backup"));
    EXPECT_EQ(linhas(), antes);
    EXPECT_FALSE(QFile::exists(ArquivoAnterior(caminhoBancoLocal()))) << "the previous file is gone once replaced";
    EXPECT_EQ(modo(caminhoBancoLocal()), 0600);
    EXPECT_EQ(resumo(copia), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256))
        << "the chosen file is only read";
}

TEST_F(Copias, DialogoCanceladoNaoFazNada)
{
    abrirPrograma();
    const QByteArray banco = resumo(caminhoBancoLocal());
    item("mnurealizarbackup")->trigger();
    item("mnurestaurarbackup")->trigger();
    EXPECT_TRUE(respondedor.caixas.empty());
    ASSERT_EQ(respondedor.pedidos.size(), 2u);
    EXPECT_EQ(respondedor.pedidos[1].titulo, QStringLiteral("Restaurar backup do banco de dados"));
    EXPECT_FALSE(respondedor.pedidos[1].salvar);
    EXPECT_EQ(resumo(caminhoBancoLocal()), banco);
}

// A name typed without its extension gets it, so the restore dialog, which lists only backups,
// shows the copy; a name typed with it keeps it once. The restore finds the copy typed either way.
TEST_F(Copias, NomeSemExtensaoGanhaADoBackup)
{
    abrirPrograma();
    fazerBackup(arquivo(QStringLiteral("backup-natal")));
    fazerBackup(arquivo(QStringLiteral("backup-ano.quillonbd")));
    EXPECT_EQ(textos(), (QStringList { Sucesso, Sucesso }));
    // What the restore dialog, whose one filter is "*.quillonbd", lists in that folder.
    EXPECT_EQ(QDir(pasta()).entryList({ QStringLiteral("*.quillonbd") }, QDir::Files, QDir::Name),
        (QStringList { "backup-ano.quillonbd", "backup-natal.quillonbd" }));
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("backup-natal"))));
    respondedor.caixas.clear();
    restaurar(arquivo(QStringLiteral("backup-natal.quillonbd")));
    restaurar(arquivo(QStringLiteral("backup-ano")));
    EXPECT_EQ(textos(), (QStringList { Restaurado, Restaurado }));
}

// Both dialogs open in the folder of the backups ("LocalBackup"), or the nearest folder above it
// that exists; never the folder the program was started from.
struct CasoPasta
{
    const char *caso;
    const char *localBackup; // under the test folder; empty: the default setting
    const char *criar; // a folder made first, under the test folder
    const char *esperada; // under the test folder
};

class PastaDasCopias : public Copias, public ::testing::WithParamInterface<CasoPasta>
{
};

TEST_P(PastaDasCopias, DialogosAbremNaPastaDasCopias)
{
    const CasoPasta &c = GetParam();
    if (*c.criar)
        ASSERT_TRUE(QDir().mkpath(arquivo(QString::fromLatin1(c.criar))));
    if (*c.localBackup)
        cfg::gravar(cfg::Configuracoes, QStringLiteral("LocalBackup"), arquivo(QString::fromLatin1(c.localBackup)));
    abrirPrograma();
    item("mnurealizarbackup")->trigger();
    item("mnurestaurarbackup")->trigger();
    ASSERT_EQ(respondedor.pedidos.size(), 2u);
    EXPECT_EQ(respondedor.pedidos[0].pasta, arquivo(QString::fromLatin1(c.esperada)));
    EXPECT_EQ(respondedor.pedidos[1].pasta, arquivo(QString::fromLatin1(c.esperada)));
    EXPECT_TRUE(respondedor.caixas.empty());
}

INSTANTIATE_TEST_SUITE_P(Tabela, PastaDasCopias,
    ::testing::Values(CasoPasta { "PadraoComPasta", "", "dados/backup", "dados/backup" },
        CasoPasta { "PadraoAindaSemPasta", "", "", "dados" },
        CasoPasta { "OutraPasta", "copias/semanal.quillonbd", "copias", "copias" },
        CasoPasta { "PastaQueSumiu", "pendrive/copias/semanal.quillonbd", "pendrive", "pendrive" }),
    [](const auto &info) { return std::string(info.param.caso); });

// ---- files a restore refuses ----

struct CasoRecusa
{
    const char *nome;
    // Makes the file to restore from at `caminho`, given a sound backup at `bom`.
    void (*fazer)(const QString &caminho, const QString &bom);
    const char *trecho; // a part of the message's description
};

void arquivoDeTexto(const QString &c, const QString &)
{
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("isto não é um banco de dados\n").repeated(500));
}

void outraChave(const QString &c, const QString &)
{
    auto b = CriarBanco(c, "outra chave");
    b->executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (1)"));
}

void semTabelas(const QString &c, const QString &)
{
    auto b = CriarBanco(c, chaveBanco());
    b->executar(QStringLiteral("DROP TABLE login"));
    b->executar(QStringLiteral("DROP TABLE compromisso"));
}

void danificado(const QString &c, const QString &bom)
{
    ASSERT_TRUE(QFile::copy(bom, c));
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 3 * 4096);
    f.seek(2 * 4096 + 100); // inside the third page
    f.write(QByteArray(64, '\xA5'));
}

void cortado(const QString &c, const QString &bom)
{
    ASSERT_TRUE(QFile::copy(bom, c));
    QFile f(c);
    ASSERT_TRUE(f.resize(f.size() - 4096));
}

void inexistente(const QString &, const QString &) { }

void vazio(const QString &c, const QString &)
{
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

const CasoRecusa CasosRecusa[] = {
    { "arquivo de texto", arquivoDeTexto, "não é um banco de dados válido ou a senha está incorreta" },
    { "banco com outra chave", outraChave, "não é um banco de dados válido ou a senha está incorreta" },
    { "banco sem tabelas", semTabelas, "faltam as tabelas compromisso, login" },
    { "pagina danificada", danificado, "está danificado e não pode ser restaurado" },
    { "arquivo cortado", cortado, "Não foi possível ler o arquivo" },
    { "arquivo inexistente", inexistente, "Não foi possível encontrar o arquivo" },
    { "arquivo vazio", vazio, "faltam as tabelas" },
};

class Recusa : public Copias, public ::testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(Recusa, ArquivoRecusadoDeixaOsDadosComoEstavam)
{
    abrirPrograma();
    const QStringList antes = linhas();
    const QString bom = arquivo(QStringLiteral("bom.quillonbd"));
    CopiarBancoEmUso(bom);
    const QString ruim = arquivo(QStringLiteral("escolhido.quillonbd"));
    GetParam().fazer(ruim, bom);
    const QByteArray escolhido = resumo(ruim);
    Dados().pagar().descricao("depois do backup").gravar(); // the data in use differs from the backup
    const QStringList emUso = linhas();
    const QByteArray banco = resumo(caminhoBancoLocal());

    restaurar(ruim);

    ASSERT_EQ(respondedor.caixas.size(), 1u) << textos().join(u'\n').toStdString();
    const dlg::Caixa &c = respondedor.caixas[0];
    EXPECT_TRUE(c.texto.startsWith(PrefixoErro)) << c.texto.toStdString();
    EXPECT_TRUE(c.texto.contains(QString::fromUtf8(GetParam().trecho))) << c.texto.toStdString();
    EXPECT_EQ(c.titulo, QStringLiteral("Erro"));
    EXPECT_EQ(c.icone, dlg::Icone::Critico);
    EXPECT_EQ(resumo(caminhoBancoLocal()), banco) << "the database in use is not touched";
    EXPECT_EQ(resumo(ruim), escolhido) << "the chosen file is not touched";
    EXPECT_FALSE(QFile::exists(ArquivoAnterior(caminhoBancoLocal())));
    EXPECT_EQ(linhas(), emUso) << "the current data stays readable";
    EXPECT_NE(linhas(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa, ::testing::ValuesIn(CasosRecusa), [](const auto &info) { return nomeTeste(info.param.nome); });

// ---- where a backup cannot go ----

TEST_F(Copias, BackupParaLocalInvalidoMostraOErroENaoCriaArquivo)
{
    abrirPrograma();
    const QString semPasta = arquivo(QStringLiteral("nao/existe/copia.quillonbd"));
    // A folder that cannot be written even by the superuser.
    const QString somenteLeitura = QStringLiteral("/proc/copia.quillonbd");
    for (const QString &destino : { semPasta, somenteLeitura }) {
        respondedor.caixas.clear();
        fazerBackup(destino);
        ASSERT_EQ(respondedor.caixas.size(), 1u) << destino.toStdString();
        EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(PrefixoErro + QStringLiteral("Não foi possível gravar")))
            << respondedor.caixas[0].texto.toStdString();
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
        EXPECT_FALSE(QFile::exists(destino));
    }
    EXPECT_TRUE(QDir(pasta()).entryList({ QStringLiteral("*.quillonbd.*") }, QDir::Files).isEmpty())
        << "no temporary file is left";
    EXPECT_EQ(linhas().size(), 4);
}

TEST_F(Copias, BackupSubstituiArquivoExistente)
{
    abrirPrograma();
    const QString copia = arquivo(QStringLiteral("copia.quillonbd"));
    CopiarBancoEmUso(copia);
    Dados().pagar().descricao("nova").gravar();
    fazerBackup(copia);
    ASSERT_EQ(textos(), QStringList { Sucesso });
    EXPECT_EQ(qdb::Banco::abrirLeitura(copia, chaveBanco())->escalar(QStringLiteral("SELECT count(*) FROM pagar")),
        QVariant(qint64(3)));
}

// ---- the database in use on the network ----

TEST_F(Copias, BackupERestauracaoUsamOBancoEmUso)
{
    const QString rede = arquivo(QStringLiteral("rede/compartilhado.quillonbd"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(rede).absolutePath()));
    {
        auto b = CriarBanco(rede, chaveBanco());
        Dados(*b).pagar().descricao("na rede").gravar();
    }
    QFile::setPermissions(rede, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    chaves::RedeLocal().gravar(rede);
    abrirPrograma();
    const QStringList naRede = linhas();
    ASSERT_EQ(naRede.size(), 1);
    const QByteArray local = resumo(caminhoBancoLocal());

    const QString copia = arquivo(QStringLiteral("copia.quillonbd"));
    fazerBackup(copia);
    ASSERT_EQ(textos(), QStringList { Sucesso });
    BancoAberto().executar(QStringLiteral("DELETE FROM pagar"));
    restaurar(copia);
    EXPECT_EQ(textos().last(), Restaurado);
    EXPECT_EQ(linhas(), naRede);
    EXPECT_EQ(BancoAberto().caminho(), rede);
    EXPECT_EQ(modo(rede), 0660) << "the shared file keeps its rights";
    EXPECT_EQ(resumo(caminhoBancoLocal()), local) << "the local file is not the one in use";
}

// ---- the automatic backup ----

struct CasoAutomatico
{
    const char *backupID;
    bool naCarga; // the copy is made when the main window loads (else when it closes)
};

class Automatico : public Copias, public ::testing::WithParamInterface<CasoAutomatico>
{
};

TEST_P(Automatico, CopiaNoLocalPadraoPrivado)
{
    chaves::BackupX().gravar(QStringLiteral("1"));
    chaves::BackupID().gravar(QString::fromLatin1(GetParam().backupID));
    const QString destino = sistema::pastaDados() + QStringLiteral("/backup/dados.quillonbd");
    const QString mensagem = QStringLiteral("Um backup automático foi criado com sucesso no local ") + destino;
    abrirPrograma();
    EXPECT_EQ(QFile::exists(destino), GetParam().naCarga);
    EXPECT_EQ(textos(), GetParam().naCarga ? QStringList { mensagem } : QStringList {});
    forms::descarregar<aplicacao::frmprincipal>();
    ASSERT_EQ(textos(), QStringList { mensagem }) << "one copy per run";
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Backup"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
    EXPECT_EQ(modo(destino), 0600);
    EXPECT_EQ(modo(QFileInfo(destino).absolutePath()), 0700);
    EXPECT_EQ(qdb::Banco::abrirLeitura(destino, chaveBanco())->escalar(QStringLiteral("SELECT count(*) FROM pagar")),
        QVariant(qint64(2)));
}

INSTANTIATE_TEST_SUITE_P(Momentos, Automatico,
    ::testing::Values(CasoAutomatico { "0", true }, CasoAutomatico { "1", false }),
    [](const auto &info) { return info.param.naCarga ? std::string("AoIniciar") : std::string("AoFinalizar"); });

TEST_F(Copias, BackupAutomaticoQueFalhaNaoSeDizFeito)
{
    chaves::BackupX().gravar(QStringLiteral("1"));
    chaves::BackupID().gravar(QStringLiteral("0"));
    const QString destino = arquivo(QStringLiteral("pasta que nao existe/dados.quillonbd"));
    chaves::LocalBackup().gravar(destino);
    abrirPrograma();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(PrefixoErro)) << respondedor.caixas[0].texto.toStdString();
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_FALSE(QFile::exists(QFileInfo(destino).absolutePath())) << "only the default folder is made";
}

// ---- older backups ----

// The files of a folder whose names hold "quillonbd", in order.
QStringList arquivosBanco(const QString &pasta)
{
    QStringList r = QDir(pasta).entryList({ QStringLiteral("*quillonbd*") }, QDir::Files | QDir::Hidden | QDir::System);
    r.sort();
    return r;
}

// A backup made by an older build (the older file format) with the right key: converted as a start
// converts the data file.
TEST_F(Copias, BackupDoFormatoAnteriorEhConvertido)
{
    abrirPrograma();
    const QString antigo = arquivo(QStringLiteral("antigo.quillonbd"));
    criarArquivo3x(antigo, chaveBanco(), 3);
    const QByteArray escolhido = resumo(antigo);

    restaurar(antigo);

    ASSERT_EQ(textos(), QStringList { Restaurado });
    EXPECT_EQ(BancoAberto()
                  .escalar(QStringLiteral(
                      "SELECT group_concat(fornecedor, '|') FROM (SELECT fornecedor FROM pagar ORDER BY código)"))
                  .toString(),
        QStringLiteral("Fornecedor 1|Fornecedor 2|Fornecedor 3"));
    EXPECT_EQ(BancoAberto().escalar(QStringLiteral("PRAGMA cipher_page_size")).toString(), QStringLiteral("4096"));
    EXPECT_EQ(resumo(antigo), escolhido) << "the chosen file is only read";
    EXPECT_EQ(arquivosBanco(sistema::pastaDados()), QStringList { "dados.quillonbd" });
}

// ---- a backup or restore killed midway ----

// Where the process is stopped (support/parada.h):
//   "copiando"    the backup has copied part of the file's bytes into its temporary file
//   "conferindo"  the copy (a backup's, or a restore's of the chosen file) is opened for its check
//   "reaberto"    the restored file has taken the database's place; the previous one is beside it
//   "convertendo" a restore's copy of an older file is converted and opened for the conversion's own
//                 check, under the conversion's lock
//   "convertida"  that converted copy is read for the restore's check, the conversion over
bool pararEm(const QByteArray &passo, const EventoArquivo &e, int &blocos)
{
    if (e.nome.endsWith("-migrated"))
        blocos = 1; // the converted pages are written: the file under the copy's name is replaced next
    const bool daCopia = e.nome.endsWith(".parcial") && blocos == 1;
    if (passo == "convertendo")
        return daCopia && e.tipo == EventoArquivo::Abrir && (e.flags & SQLITE_OPEN_MAIN_DB);
    if (passo == "convertida")
        return daCopia && e.tipo == EventoArquivo::Ler && !QFile::exists(QString::fromUtf8(e.nome + ".conversao"));
    if (passo == "copiando")
        return e.tipo == EventoArquivo::Ler && e.bytes >= (1 << 16) && ++blocos == 2;
    if (passo == "conferindo")
        return e.tipo == EventoArquivo::Abrir && (e.flags & SQLITE_OPEN_MAIN_DB) && e.nome.endsWith(".parcial");
    if (passo == "reaberto")
        return e.tipo == EventoArquivo::Abrir && (e.flags & SQLITE_OPEN_MAIN_DB) && e.nome.endsWith("/dados.quillonbd")
            && QFile::exists(QString::fromUtf8(e.nome + ".anterior"));
    return false;
}

class CopiaInterrompida : public Ambiente
{
};

// Run by the tests below in a process of their own: on the folders under QUILLON_TESTE_PASTA, the
// backup to (or the restore from) QUILLON_TESTE_ARQUIVO, stopped at QUILLON_TESTE_PARADA.
TEST_F(CopiaInterrompida, DISABLED_Copia)
{
    const QString base = qEnvironmentVariable("QUILLON_TESTE_PASTA");
    ASSERT_FALSE(base.isEmpty());
    sistema::definirPastaDados(base + QStringLiteral("/dados"));
    sistema::definirPastaConfiguracoes(base + QStringLiteral("/config"));
    instalarParada([passo = qgetenv("QUILLON_TESTE_PARADA"), blocos = 0](
                       const EventoArquivo &e) mutable { return pararEm(passo, e, blocos); });
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    const QString arquivo = qEnvironmentVariable("QUILLON_TESTE_ARQUIVO");
    if (qEnvironmentVariable("QUILLON_TESTE_OPERACAO") == QStringLiteral("backup"))
        CopiarBancoEmUso(arquivo);
    else
        RestaurarDe(arquivo);
}

struct CasoInterrupcao
{
    const char *nome;
    const char *operacao; // "backup" or "restauracao"
    const char *passo;
    const char *sobra; // how the name of what the kill leaves ends
    bool restaurada; // the restored rows are the data afterwards
    bool escolhido; // a backup to a file the user picks (not the automatic backup's): the next
                    // backup there cleans up
};

void PrintTo(const CasoInterrupcao &c, std::ostream *os)
{
    *os << c.nome;
}

class Interrompida : public Copias, public ::testing::WithParamInterface<CasoInterrupcao>
{
protected:
    // Every file under the test's folder left by a copy or a conversion.
    QStringList sobras() const
    {
        static const QRegularExpression nome(QStringLiteral(R"(\.parcial|\.anterior$|\.3x$|-migrated|\.conversao$)"));
        QStringList r;
        QDirIterator it(pasta(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString c = it.next();
            if (nome.match(QFileInfo(c).fileName()).hasMatch())
                r << c.mid(pasta().size() + 1);
        }
        return r;
    }
};

TEST_P(Interrompida, ACopiaAnteriorFicaENadaSobraNaProximaPartida)
{
    const CasoInterrupcao &caso = GetParam();
    const bool backup = QLatin1StringView(caso.operacao) == QLatin1StringView("backup");
    // More than a megabyte, so that a backup stops with part of the file copied.
    BancoAberto().executar(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 12000) "
                       "INSERT INTO pagar (descricao, valor) SELECT 'Conta ' || x || ' ' || "
                       "hex(randomblob(60)), x FROM n"));
    const QString destino = caso.escolhido ? arquivo(QStringLiteral("copia.quillonbd")) : LocalBackupPadrao();
    CopiarBancoEmUso(destino); // the previous backup, or the file to restore from
    const QStringList copiadas = linhas();
    const QByteArray anterior = resumo(destino);
    Dados().pagar().descricao("depois do backup").gravar();
    const QStringList emUso = linhas();
    FecharConexao();

    auto p = iniciarTeste(QStringLiteral("CopiaInterrompida.DISABLED_Copia"),
        { { QStringLiteral("QUILLON_TESTE_PASTA"), pasta() }, { QStringLiteral("QUILLON_TESTE_ARQUIVO"), destino },
            { QStringLiteral("QUILLON_TESTE_OPERACAO"), QString::fromLatin1(caso.operacao) },
            { QStringLiteral("QUILLON_TESTE_PARADA"), QString::fromLatin1(caso.passo) } });
    QByteArray saida;
    ASSERT_TRUE(esperarSaida(*p, "parado", saida)) << "o processo não parou:\n" << saida.toStdString();
    p->kill();
    ASSERT_TRUE(p->waitForFinished(10000));
    const QStringList restos = sobras();
    ASSERT_EQ(restos.size(), 1) << restos.join(u' ').toStdString();
    EXPECT_TRUE(restos[0].endsWith(QLatin1StringView(caso.sobra))) << restos[0].toStdString();
    EXPECT_EQ(resumo(destino), anterior) << "the previous backup (or the chosen file) is as it was";

    abrirPrograma();
    EXPECT_TRUE(respondedor.caixas.empty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(linhas(), caso.restaurada ? copiadas : emUso);
    EXPECT_EQ(resumo(destino), anterior);
    if (caso.escolhido) {
        fazerBackup(destino);
        EXPECT_EQ(textos(), QStringList { Sucesso });
    }
    EXPECT_EQ(sobras(), QStringList {});
    EXPECT_EQ(arquivosBanco(sistema::pastaDados()), QStringList { "dados.quillonbd" });
    if (backup)
        EXPECT_EQ(arquivosBanco(QFileInfo(destino).absolutePath()), QStringList { QFileInfo(destino).fileName() });
}

// Another start of the program while a restore converts an older file: the restore's copy is not
// a leftover, and the restore goes on to its end.
class RestauracaoEmAndamento : public Copias, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RestauracaoEmAndamento, OutraPartidaNaoApagaACopiaEmUso)
{
    const QString antigo = arquivo(QStringLiteral("antigo.quillonbd"));
    criarArquivo3x(antigo, chaveBanco(), 2);

    auto p = iniciarTeste(QStringLiteral("CopiaInterrompida.DISABLED_Copia"),
        { { QStringLiteral("QUILLON_TESTE_PASTA"), pasta() }, { QStringLiteral("QUILLON_TESTE_ARQUIVO"), antigo },
            { QStringLiteral("QUILLON_TESTE_OPERACAO"), QStringLiteral("restauracao") },
            { QStringLiteral("QUILLON_TESTE_PARADA"), QString::fromLatin1(GetParam()) } });
    QByteArray saida;
    ASSERT_TRUE(esperarSaida(*p, "parado", saida)) << "o processo não parou:\n" << saida.toStdString();
    const QStringList copias
        = QDir(sistema::pastaDados()).entryList({ QStringLiteral("dados.quillonbd.*.parcial") }, QDir::Files);
    ASSERT_EQ(copias.size(), 1);

    LimparRestosDeCopias();
    EXPECT_TRUE(QFile::exists(sistema::pastaDados() + u'/' + copias[0]));

    p->write("\n");
    ASSERT_TRUE(p->waitForFinished(60000));
    saida += p->readAll();
    EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
    abrirPrograma();
    EXPECT_EQ(BancoAberto()
                  .escalar(QStringLiteral(
                      "SELECT group_concat(fornecedor, '|') FROM (SELECT fornecedor FROM pagar ORDER BY código)"))
                  .toString(),
        QStringLiteral("Fornecedor 1|Fornecedor 2"));
    EXPECT_EQ(arquivosBanco(sistema::pastaDados()), QStringList { "dados.quillonbd" });
}

INSTANTIATE_TEST_SUITE_P(Momentos, RestauracaoEmAndamento, ::testing::Values("convertendo", "convertida"),
    [](const auto &info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Momentos, Interrompida,
    ::testing::Values(CasoInterrupcao { "BackupCopiando", "backup", "copiando", ".parcial", false, false },
        CasoInterrupcao { "BackupConferindo", "backup", "conferindo", ".parcial", false, false },
        CasoInterrupcao { "BackupEscolhidoConferindo", "backup", "conferindo", ".parcial", false, true },
        CasoInterrupcao { "RestauracaoConferindo", "restauracao", "conferindo", ".parcial", false, false },
        CasoInterrupcao { "RestauracaoReaberta", "restauracao", "reaberto", ".anterior", true, false }),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
