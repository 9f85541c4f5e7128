// Every item of the table of menu effects does what its entry says: opens its window, its manual
// page or its desktop program, or ends the program. That the table holds exactly the enabled
// items is checked in menus_test.cpp (SoOsItensProntosFicamAtivos).
#include "apoio.h"
#include "itens.h"

#include <QAction>
#include <QSet>
#include <QWidget>

using namespace plataforma;
using namespace aplicacao;
using namespace teste;

namespace {

class ItensDoMenu : public Inicio, public ::testing::WithParamInterface<EfeitoItem>
{
protected:
    frmprincipal *abrir()
    {
        frmlogin::abrir();
        return forms::carregado<frmprincipal>();
    }

    // Top-level windows only, as a set, so that a snapshot taken before the trigger can be
    // subtracted from one taken after it.
    static QSet<QWidget *> janelasVisiveis()
    {
        QSet<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                r.insert(w);
        return r;
    }
};

TEST_P(ItensDoMenu, FazOQueATabelaDiz)
{
    const EfeitoItem &e = GetParam();
    shell.instalados << QStringLiteral("kcalc") << QStringLiteral("gedit");
    frmprincipal *p = abrir();
    ASSERT_NE(p, nullptr);
    QAction *a = p->acao(QString::fromLatin1(e.item));
    ASSERT_NE(a, nullptr) << "no item named " << e.item;
    ASSERT_TRUE(a->isEnabled()) << e.item << " is in the table but not enabled";
    // Opening the program may already have raised boxes or file requests; cleared here, the counts
    // below belong to this item alone.
    respondedor.caixas.clear();
    respondedor.pedidos.clear();
    const QSet<QWidget *> antes = janelasVisiveis();
    // Read before the trigger, which flips it.
    const bool marcadoAntes = a->isChecked();

    a->trigger();
    // Lets work the action has queued run before anything is checked.
    QApplication::processEvents();

    switch (e.tipo) {
    case EfeitoItem::Janela: {
        // The difference leaves out windows already open, such as the main one. The size must be
        // asserted before begin() is dereferenced, since the set may be empty.
        QSet<QWidget *> novas = janelasVisiveis() - antes;
        ASSERT_EQ(novas.size(), 1) << e.item << " should show one new window";
        QWidget *w = *novas.begin();
        EXPECT_EQ(w->objectName(), QString::fromLatin1(e.alvo));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.texto));
        EXPECT_TRUE(shell.abertos.empty());
        EXPECT_TRUE(shell.iniciados.empty());
        break;
    }
    case EfeitoItem::Pagina: {
        ASSERT_EQ(shell.abertos.size(), 1u);
        const QUrl url = shell.abertos[0];
        // toLocalFile() leaves the fragment out, so the page's file and the anchor within it are
        // compared separately.
        EXPECT_EQ(url.toLocalFile(), sistema::arquivoDados(QStringLiteral("manual.html")));
        EXPECT_EQ(url.fragment(), QString::fromLatin1(e.alvo));
        EXPECT_TRUE(shell.iniciados.empty());
        EXPECT_TRUE((janelasVisiveis() - antes).isEmpty());
        break;
    }
    case EfeitoItem::Programa:
        ASSERT_EQ(shell.iniciados.size(), 1u);
        // The whole list is compared, so a program started with any extra argument fails too.
        EXPECT_EQ(shell.iniciados[0], QStringList { QStringLiteral("/usr/bin/") + QString::fromLatin1(e.alvo) });
        EXPECT_TRUE(shell.abertos.empty());
        EXPECT_TRUE((janelasVisiveis() - antes).isEmpty());
        break;
    case EfeitoItem::Encerrar:
        EXPECT_EQ(terminou, 1);
        EXPECT_TRUE(forms::carregados().isEmpty());
        break;
    case EfeitoItem::Marca:
        EXPECT_EQ(a->isChecked(), !marcadoAntes);
        EXPECT_TRUE((janelasVisiveis() - antes).isEmpty());
        EXPECT_TRUE(respondedor.pedidos.empty());
        break;
    case EfeitoItem::Arquivo:
        ASSERT_EQ(respondedor.pedidos.size(), 1u);
        // For this kind `alvo` holds the title of the file request, not a window's name.
        EXPECT_EQ(respondedor.pedidos[0].titulo, QString::fromUtf8(e.alvo));
        EXPECT_TRUE((janelasVisiveis() - antes).isEmpty());
        break;
    // Only the absence of a new window is checked here; the text is compared below, through
    // `aviso`.
    case EfeitoItem::Mensagem:
        EXPECT_TRUE((janelasVisiveis() - antes).isEmpty());
        break;
    }
    // An empty `aviso` means the item must stay silent, so it may not be null. This runs after
    // every kind, because the breaks above leave only the switch; a failed ASSERT there ends the
    // test first.
    if (*e.aviso) {
        ASSERT_EQ(respondedor.caixas.size(), 1u) << e.item;
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(e.aviso));
        return;
    }
    EXPECT_TRUE(respondedor.caixas.empty())
        << e.item << ": " << (respondedor.caixas.empty() ? std::string() : respondedor.caixas[0].texto.toStdString());
}

// The item's name becomes the test's suffix, which GoogleTest requires to be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(Tabela, ItensDoMenu, ::testing::ValuesIn(EfeitosItens),
    [](const auto &info) { return teste::nomeTeste(info.param.item); });

} // namespace
