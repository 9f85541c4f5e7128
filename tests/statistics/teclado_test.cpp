// The statistics boxes by keyboard: they open with the focus on "OK", and Enter there closes them
// as a click does.
#include "apoio.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace estatisticas;
using namespace teste;

namespace {

class TecladoEstatisticas : public Estatisticas, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(TecladoEstatisticas, EnterNoOKFechaACaixa)
{
    item(GetParam());
    QPointer<frmestatisticas> w = totais();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w->cmdcancelar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(totais(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Itens, TecladoEstatisticas, ::testing::Values("mnuestpagar", "mnuestmesdesp"),
    [](const auto &info) { return std::string(info.param); });

} // namespace
