#include "controls/DataExchange.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three radios of one group: a value inside the group checks its radio, one
// outside it checks the first, and the checked radio's index comes back.
TEST(DataExchangeTest, RadioChecksTheValuesButtonAndTakesTheCheckedOneBack)
{
    const struct {
        int stored;
        int shown;
    } cases[] = { { 0, 0 }, { 2, 2 }, { 3, 0 }, { -1, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QWidget group;
        std::vector<QAbstractButton*> radios
            = { new QRadioButton(&group), new QRadioButton(&group), new QRadioButton(&group) };
        int value = c.stored;
        CDataExchange ddx;
        ddx.Radio(radios, &value);
        ddx.ToControls();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(radios[static_cast<std::size_t>(i)]->isChecked(), i == c.shown) << i;
        radios[1]->setChecked(true);
        ddx.FromControls();
        EXPECT_EQ(value, 1);
    }
}

TEST(DataExchangeTest, RadioWithNoneCheckedKeepsTheValue)
{
    QWidget group;
    auto* first = new QRadioButton(&group);
    auto* second = new QRadioButton(&group);
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    int value = 7;
    CDataExchange ddx;
    ddx.Radio({ first, second }, &value);
    ddx.FromControls();
    EXPECT_EQ(value, 7);
}

// Text typed into a spin box counts even before the box has taken it.
TEST(DataExchangeTest, SpinTakesTypedTextBack)
{
    QSpinBox box;
    box.setRange(1, 99);
    int value = 5;
    CDataExchange ddx;
    ddx.Spin(&box, &value);
    ddx.ToControls();
    EXPECT_EQ(box.value(), 5);
    box.findChild<QLineEdit*>()->setText(QStringLiteral("42"));
    ddx.FromControls();
    EXPECT_EQ(value, 42);
}

TEST(DataExchangeTest, OwnBindingsRunInTurnWithTheOthers)
{
    QStringList calls;
    CDataExchange ddx;
    ddx.Bind([&calls] { calls << QStringLiteral("in 1"); }, [&calls] { calls << QStringLiteral("out 1"); });
    ddx.Bind([&calls] { calls << QStringLiteral("in 2"); }, [&calls] { calls << QStringLiteral("out 2"); });
    ddx.ToControls();
    ddx.FromControls();
    EXPECT_EQ(calls, QStringList({ "in 1", "in 2", "out 1", "out 2" }));
}

} // namespace
