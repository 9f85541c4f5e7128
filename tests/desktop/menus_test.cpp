// Pop-up menus asked for by the keyboard on a real desktop: the X server makes a menu event of
// the Menu key before the key itself reaches the program, which must open the menu once, on its
// first item.
#include "area.h"

#include "support/fixture.h"

#include "platform/campos.h"
#include "platform/listview.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <X11/keysym.h>

using namespace plataforma;

namespace {

class MenuNaArea : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        auto *layout = new QVBoxLayout(&janela);
        lista = new ListaRelatorio(&janela);
        caixa = new QLineEdit(&janela);
        LimitarTexto(caixa, 20);
        layout->addWidget(caixa);
        layout->addWidget(lista);
        lista->adicionarColuna(QStringLiteral("A"), 1440);
        for (const char *t : { "um", "dois" })
            lista->adicionarLinha({ QString::fromUtf8(t) });
        adicionar = menu.addAction(QStringLiteral("Adicionar"));
        menu.addAction(QStringLiteral("Alterar"));
        QObject::connect(adicionar, &QAction::triggered, [this] { ++escolhas; });
        lista->definirMenu([this] { return &menu; });
        janela.resize(400, 300);
        // As the program's windows do (forms::mostrar): no window manager hands it the keyboard.
        janela.show();
        janela.activateWindow();
    }
    void TearDown() override
    {
        menu.hide();
        janela.hide();
        Ambiente::TearDown();
    }

    QWidget janela;
    ListaRelatorio *lista = nullptr;
    QLineEdit *caixa = nullptr;
    QMenu menu;
    QAction *adicionar = nullptr;
    int escolhas = 0;
};

TEST_F(MenuNaArea, TeclaDeMenuAbreUmaVezNoPrimeiroItem)
{
    ASSERT_EQ(teste::area::assentar(), &janela) << "under " << teste::area::gerenciador().toStdString();
    lista->setFocus(Qt::TabFocusReason);
    teste::area::tecla(XK_Menu);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activePopupWidget() == &menu; }));
    EXPECT_EQ(menu.activeAction(), adicionar);
    teste::area::tecla(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return escolhas > 0; }));
    teste::area::assentar();
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "opened a second time";

    // The text box's copy and paste menu likewise.
    caixa->setFocus(Qt::TabFocusReason);
    teste::area::digitar(QStringLiteral("ab"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return caixa->text() == QStringLiteral("ab"); }));
    teste::area::tecla(XK_Menu);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }));
    auto *copiar = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    EXPECT_EQ(copiar->activeAction(), copiar->actions().value(0));
    teste::area::tecla(XK_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    teste::area::assentar();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "opened a second time";
    EXPECT_EQ(caixa->text(), QStringLiteral("ab"));
}

} // namespace
