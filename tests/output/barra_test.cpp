// The loading window's export object: its exports step the loading window's bar.
#include "apoio.h"

#include "core/frmcarregando.h"

#include <QProgressBar>
#include <QSignalSpy>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace teste;

namespace {

class ExportadorComBarra : public Ambiente
{
};

} // namespace

// An export must set the bar's range for itself, whatever the previous user of the bar left in it.
TEST_F(ExportadorComBarra, ExportacaoLevaABarraDaJanelaDeCarregamentoAteOFim)
{
    Carregando c;
    // A scan before left the bar at its own range.
    c.definirMaximo(250, 1);
    c.passo(250);
    auto exportador = NovoExportadorComBarra();
    QProgressBar *barra = forms::carregado<frmcarregando>()->progressobarra;
    ASSERT_EQ(exportador->barra(), barra);

    auto lista = novaLista({ { "Nome" }, { "Valor" } }, { { "a", "1" }, { "b", "2" }, { "c", "3" }, { "d", "4" } });
    // Attached after the earlier steps, so it records only the changes made by the export.
    QSignalSpy passos(barra, &QProgressBar::valueChanged);
    QByteArray html;
    ASSERT_TRUE(exportador->Exportar_listaparaHTML(html, *lista));
    QList<int> valores;
    for (const QList<QVariant> &p : passos)
        valores << p.at(0).toInt();
    // Four rows over a range of 100 give 25 for each; after the last row the bar goes back to 1.
    EXPECT_EQ(valores, (QList<int> { 25, 50, 75, 100, 1 }));
    EXPECT_EQ(barra->maximum(), 100);
}

TEST_F(ExportadorComBarra, CadaChamadaDaUmObjetoNovo)
{
    Carregando c;
    auto a = NovoExportadorComBarra();
    auto b = NovoExportadorComBarra();
    EXPECT_NE(a.get(), b.get());
    // Changes the rule character of one object; the other must keep its "*".
    a->mLetraTXT(QStringLiteral("-"));
    EXPECT_EQ(b->letraTXT(), QStringLiteral("*")) << "they share nothing";
    EXPECT_EQ(b->barra(), forms::carregado<frmcarregando>()->progressobarra);
}
