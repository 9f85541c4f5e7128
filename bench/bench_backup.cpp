// Times the backup of the generator's file with 100,000 payables and 100,000 receivables, made as
// "Realizar Backup" makes it (the file's encrypted bytes read under a read transaction into a
// temporary file beside the target, every page of the copy checked with the key, its tables
// compared, then renamed into place), against copying the file's bytes in the same run. Prints the
// best of five runs of each and their ratio; then the restore of that copy (copied beside the
// database, opened with the key, every page and its structure checked, put in place and opened
// again) against the same plain copy. The program's own key cost: nothing here lowers it.
#include "medida/aplicacao.h"
#include "medida/dados.h"
#include "medida/gerador.h"
#include "medida/tempo.h"

#include "admin/copias.h"
#include "core/conexao.h"
#include "platform/formats.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

using namespace plataforma;
using namespace nucleo;

int main(int argc, char **argv)
{
    medida::escolherTela(medida::Tela::Offscreen);
    QApplication app(argc, argv);
    QLocale::setDefault(fmt::ptBR());
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    QTemporaryDir dir;
    medida::abrirBancoNovo(dir);
    {
        gerador::Tamanho t;
        t.contas = n;
        gerador::gerar(caminhoBanco(), chaveBanco(), t, QDate::currentDate());
    }
    AbrirConexao();
    const QString banco = caminhoBanco();
    const QString copia = dir.filePath(QStringLiteral("copia.quillonbd"));
    const QString bytes = dir.filePath(QStringLiteral("bytes.quillonbd"));
    std::printf(
        "%d despesas e %d receitas: %.1f MB (melhor de 5)\n", n, n, double(QFileInfo(banco).size()) / 1024.0 / 1024.0);

    // The plain copy: every byte read and written to a new file, synced as the backup's commit is.
    const auto copiarBytes = [&] {
        QFile::remove(bytes);
        QFile origem(banco);
        QFile destino(bytes);
        if (!origem.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly))
            std::exit(1);
        QByteArray bloco;
        while (!(bloco = origem.read(1 << 20)).isEmpty())
            destino.write(bloco);
        destino.flush();
        ::fsync(destino.handle());
    };
    const double simples = medida::melhor(5, copiarBytes);
    const double backup = medida::melhor(5, [&] { administracao::CopiarBancoEmUso(copia); });
    std::printf("cópia dos bytes do arquivo: %.1f ms\n", simples);
    std::printf("backup (bytes copiados, cada página conferida com a chave, renomeado): %.1f ms  razão %.2fx "
                "(meta: até 5x)\n",
        backup, backup / simples);

    const double restauracao = medida::melhor(5, [&] { administracao::RestaurarDe(copia); });
    std::printf("restauração (conferida, posta no lugar, reaberta): %.1f ms  razão %.2fx\n", restauracao,
        restauracao / simples);
    return 0;
}
