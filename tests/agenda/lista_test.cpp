// The appointment list window's exports, print and column layout, and the key that an older data
// file's appointment table gets at its next open.
#include "apoio.h"

#include "core/funcoes.h"
#include "platform/ini.h"
#include "support/pdf.h"

#include <QDir>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace agenda;
using namespace teste;

namespace {

class Lista : public Agenda
{
protected:
    QString ini() const { return sistema::arquivoDados(QStringLiteral("outros.ini")); }
};

TEST_F(Lista, ExportaOQueAListaMostraNaOrdemDaTela)
{
    compromisso("2026/12/15", "10:00", "Banco", "Agência");
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    compromisso("2027/02/01", "11:00", "Fora do filtro");
    frmcompromisso *j = abrirLista();
    digitar(j->cbodata1->editor(), QStringLiteral("01/12/2026"));
    digitar(j->cbodata2->editor(), QStringLiteral("31/12/2026"));
    clicar(j->cmdfiltrar);
    // The first click sorts from the latest date.
    clicarCabecalho(j->lstcompromisso, ColunaData);

    const QString txt = pasta() + QStringLiteral("/lista.txt");
    respondedor.arquivos.push_back(txt);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicarBarra(j->tbrbarra, "txt");
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar lista de compromissos em txt"));
    const QStringList t = lerArquivo(txt).split(QStringLiteral("\r\n"));
    ASSERT_GT(t.size(), 10);
    EXPECT_EQ(t.mid(0, 4),
        (QStringList { QStringLiteral("LISTA DE COMPROMISSO"), QString(),
            QStringLiteral("Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias"), QString() }));
    EXPECT_TRUE(t.at(6).startsWith(QStringLiteral("20/12/2026"))) << "sorted as shown: " << t.at(6).toStdString();
    EXPECT_TRUE(t.at(7).startsWith(QStringLiteral("15/12/2026"))) << t.at(7).toStdString();
    EXPECT_FALSE(lerArquivo(txt).contains(QStringLiteral("Fora do filtro")));

    // Cancelling the dialog writes nothing and asks nothing.
    respondedor.caixas.clear();
    clicarBarra(j->tbrbarra, "html");
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar lista de compromissos em html"));
    EXPECT_EQ(respondedor.pedidos.back().nome, QString()) << "no name carried over";

    const QString html = pasta() + QStringLiteral("/lista.html");
    respondedor.arquivos.push_back(html);
    j->mnuhtml->trigger();
    const QString h = lerArquivo(html);
    EXPECT_TRUE(h.contains(QStringLiteral("<center><b>LISTA DE COMPROMISSO</b>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias")));
    EXPECT_LT(h.indexOf(QStringLiteral("Dentista")), h.indexOf(QStringLiteral("Banco")));
}

TEST_F(Lista, ImpressaoLevaTituloFiltroEContagem)
{
    compromisso("2026/12/20", "09:00", "Dentista", "Centro");
    compromisso("2026/12/15", "10:00", "Banco", "Agência");
    frmcompromisso *j = abrirLista();
    clicarBarra(j->tbrbarra, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    const QString t = paginasDoPdf(sistema::saidaPdf()).join(u' ');
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA DE COMPROMISSOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Filtrado por: Exibindo todos os compromissos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de compromissos: 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data 20/12/2026 15/12/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Título do compromisso Dentista Banco")));
}

TEST_F(Lista, ColunasVoltamComoOUsuarioDeixou)
{
    frmcompromisso *j = abrirLista();
    EXPECT_NEAR(j->lstcompromisso->larguraColunaTwips(ColunaTitulo), 3340, 20);
    EXPECT_NEAR(j->lstcompromisso->larguraColunaTwips(ColunaData), 1440, 20);
    j->lstcompromisso->header()->resizeSection(ColunaLocal, 300);
    j->lstcompromisso->header()->moveSection(ColunaEstatus, 0);
    j->close();
    ASSERT_EQ(forms::carregado<frmcompromisso>(), nullptr);
    for (const char *chave :
        { "data", "hora", "titulo", "local", "estatus", "posicao1", "posicao2", "posicao3", "posicao4", "posicao5" })
        EXPECT_TRUE(ini::ler(ini(), QStringLiteral("COMPROMISSO"), QString::fromLatin1(chave)).has_value()) << chave;
    EXPECT_EQ(ini::ler(ini(), QStringLiteral("COMPROMISSO"), QStringLiteral("titulo")), QStringLiteral("3340,3467"));
    EXPECT_EQ(ini::ler(ini(), QStringLiteral("COMPROMISSO"), QStringLiteral("posicao5")), QStringLiteral("1"));

    j = abrirLista();
    EXPECT_EQ(j->lstcompromisso->header()->sectionSize(ColunaLocal), 300);
    EXPECT_EQ(j->lstcompromisso->posicaoColuna(ColunaEstatus), 0);
    EXPECT_EQ(LeitorLista(j->lstcompromisso).titulos().first(), QStringLiteral("Estatus"));
}

// Columns that cannot be kept (the INI file is found to be a folder) are told at the close.
TEST_F(Lista, ColunasQueNaoPodemSerGuardadasSaoAvisadas)
{
    frmcompromisso *j = abrirLista();
    j->lstcompromisso->header()->resizeSection(ColunaLocal, 300);
    QFile::remove(ini());
    ASSERT_TRUE(QDir().mkpath(ini()));
    j->close();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: Não foi possível gravar o arquivo '") + ini()
            + QStringLiteral("'. O nome escolhido é o de uma pasta, não de um arquivo. Escolha outro nome. (código do "
                             "sistema 21)"));
}

// A data file whose appointment table was made without the key.
class ArquivoAntigo : public Agenda
{
protected:
    void SetUp() override { Ambiente::SetUp(); }
};

TEST_F(ArquivoAntigo, GanhaAChaveSemPerderLinhas)
{
    {
        auto b = CriarBanco(caminhoBancoLocal(), chaveBanco());
        b->executar(QStringLiteral("DROP TABLE compromisso"));
        b->executar(QStringLiteral("CREATE TABLE compromisso (data TEXT, hora TEXT, Titulo TEXT, local TEXT, "
                                   "descricao TEXT)"));
        for (const char *titulo : { "Dentista", "Dentista", "Banco" })
            b->executar(QStringLiteral("INSERT INTO compromisso VALUES ('2026/12/20', '09:00', ?, 'Centro', 'x')"),
                { QString::fromUtf8(titulo) });
    }
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(linhas(),
        (QStringList { QStringLiteral("1|2026/12/20|09:00|Dentista|Centro|x"),
            QStringLiteral("2|2026/12/20|09:00|Dentista|Centro|x"),
            QStringLiteral("3|2026/12/20|09:00|Banco|Centro|x") }));

    // From then on one of two equal rows goes alone.
    frmcompromisso *j = abrirLista();
    clicarLinha(j->lstcompromisso, 0);
    clicarBarra(j->tbrbarra, "remover");
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_TRUE(linhas().first().startsWith(QStringLiteral("2|"))) << linhas().first().toStdString();
}

} // namespace
