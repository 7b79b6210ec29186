#include "controls/DataExchange.h"

#include "controls/KfMessageBox.h"
#include "controls/TextFitNotice.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three radios of one group: a value inside the group checks its radio, one
// outside it checks the first, and the checked radio's index comes back.
// An entry's length is never a silent cut: a paste past it, a key at it and
// Latin letters that take more room than the script they replace are all
// told in the window's notice, without a box; what fits is what the entry
// holds.
TEST(DataExchangeTest, TextPastTheEntrysLengthIsToldInTheNotice)
{
    KfMessageBox::setHeadless(true);
    KfMessageBox::clearHistory();
    enum class How { Paste, Type };
    const struct {
        const char* name;
        int maxLen;
        QString before;
        How how;
        QString entered;
        QString held;
        bool cut;
    } cases[] = {
        { "paste past the length", 7, QString(), How::Paste, QStringLiteral("Apt 1207"),
            QStringLiteral("Apt 120"), true },
        { "paste into a state", 20, QString(), How::Paste, QStringLiteral("Provence-Alpes-C\u00f4te d'Azur"),
            QStringLiteral("Provence-Alpes-C\u00f4te "), true },
        { "a key at the length", 3, QStringLiteral("abc"), How::Type, QStringLiteral("d"),
            QStringLiteral("abc"), true },
        { "Latin letters need more room", 4, QStringLiteral("Mr "), How::Paste, QStringLiteral("\u674e"),
            QStringLiteral("Mr L"), true },
        { "what fits says nothing", 8, QString(), How::Paste, QStringLiteral("Apt 1207"),
            QStringLiteral("Apt 1207"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QLineEdit* edit = NewEntry(&window, c.maxLen, "IDC_ENTRY");
        window.show();
        edit->setFocus();
        edit->setText(c.before);
        edit->end(false);
        if (c.how == How::Paste) {
            QApplication::clipboard()->setText(c.entered);
            edit->paste();
        } else {
            QTest::keyClicks(edit, c.entered);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->text(), c.held);
        EXPECT_EQ(TextFitNotice::Text(edit).contains(TextFitNotice::CutMessage(c.maxLen)), c.cut)
            << TextFitNotice::Text(edit).toStdString();
        EXPECT_TRUE(KfMessageBox::history().empty());
        // The line stands at the field while its window is up, and goes
        // with the window, never left over another one.
        if (QWidget* notice = TextFitNotice::NoticeWidget(edit)) {
            EXPECT_TRUE(notice->isVisible());
            window.hide();
            EXPECT_FALSE(notice->isVisible());
        } else {
            EXPECT_FALSE(c.cut);
        }
    }
    EXPECT_EQ(TextFitNotice::CutMessage(20),
        QStringLiteral("Text past the length of the field (at most 20 characters) was left out of what you "
                       "typed or pasted."));
}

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
