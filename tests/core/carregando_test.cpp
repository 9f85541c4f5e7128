#include "support/fixture.h"

#include "core/frmcarregando.h"

#include <QLabel>
#include <QProgressBar>

using namespace plataforma;
using namespace nucleo;

class JanelaCarregando : public teste::Ambiente
{
};

TEST_F(JanelaCarregando, TextosPadraoEJanelaNoTopo)
{
    Carregando c;
    auto *j = forms::carregado<frmcarregando>();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Carregando"));
    EXPECT_EQ(j->lbltitulo->text(), QStringLiteral("Varrendo o banco de dados ..."));
    EXPECT_TRUE(j->lbltexto->text().startsWith(QStringLiteral("O software está vasculhando")));
    EXPECT_TRUE(j->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(JanelaCarregando, CadaVarreduraComecaComOsTextosPadrao)
{
    {
        Carregando c(QStringLiteral("Removendo dados ..."));
        EXPECT_EQ(forms::carregado<frmcarregando>()->lbltitulo->text(), QStringLiteral("Removendo dados ..."));
    }
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    Carregando c;
    EXPECT_EQ(forms::carregado<frmcarregando>()->lbltitulo->text(), QStringLiteral("Varrendo o banco de dados ..."));
}

TEST_F(JanelaCarregando, BarraCheiaNoFimEJanelaDescarregadaMesmoComErro)
{
    try {
        Carregando c;
        c.definirMaximo(250, 1);
        for (int i = 1; i <= 250; ++i)
            c.passo(i);
        auto *b = forms::carregado<frmcarregando>()->progressobarra;
        EXPECT_EQ(b->value(), 250);
        EXPECT_EQ(b->maximum(), 250);
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

TEST_F(JanelaCarregando, VarreduraSemLinhasNaoFalha)
{
    Carregando c;
    c.definirMaximo(0, 1);
    c.passo(1);
    SUCCEED();
}

// The forms registry: one instance per window, unloaded on demand.
class Janelinha : public Janela<QWidget>
{
public:
    bool recusar = false;
    int fechamentos = 0;

protected:
    void aoFechar(QCloseEvent *e) override
    {
        ++fechamentos;
        if (recusar)
            e->ignore();
    }
};
class Outra : public Janela<QWidget>
{
};

TEST_F(JanelaCarregando, RegistroDeJanelas)
{
    auto *a = forms::form<Janelinha>();
    EXPECT_EQ(forms::form<Janelinha>(), a);
    auto *o = forms::form<Outra>();
    EXPECT_EQ(forms::carregados(), (QList<QWidget *> { a, o }));

    a->recusar = true;
    EXPECT_FALSE(forms::descarregar<Janelinha>());
    EXPECT_EQ(forms::carregado<Janelinha>(), a);
    a->recusar = false;
    EXPECT_TRUE(forms::descarregar<Janelinha>());
    EXPECT_EQ(forms::carregado<Janelinha>(), nullptr);
    EXPECT_NE(forms::form<Janelinha>(), nullptr);

    // The close box unloads too.
    QPointer<Outra> p = o;
    o->show();
    o->close();
    EXPECT_EQ(forms::carregado<Outra>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());

    forms::descarregarTodos();
    EXPECT_TRUE(forms::carregados().isEmpty());
}
