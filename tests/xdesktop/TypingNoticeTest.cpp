// Typing on a real desktop into entries that change characters on the way
// in: the keys come through the X server as a user's keyboard sends them,
// and every one of them lands in the field, however often the entry tells
// that it changed a character.

#include "XTestSupport.h"

#include "controls/CWordProcEdit.h"
#include "controls/DataExchange.h"
#include "controls/KfMessageBox.h"
#include "controls/TextFitNotice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

class TypingOnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(false);
        auto* layout = new QVBoxLayout(&window);
        line = NewEntry(&window, 100, "IDC_ADDRESS1");
        note = NewNoteEntry(&window, 2000, "IDC_NOTE");
        layout->addWidget(line);
        layout->addWidget(note);
        window.resize(500, 300);
        window.show();
        ASSERT_TRUE(xtest::WaitActive(&window));
        MapLettersToKeys();
        // A box that would open anyway is closed after a while, so that a
        // failing run ends instead of waiting for a user.
        QObject::connect(&m_closeBoxes, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_closeBoxes.start(4000);
    }
    void TearDown() override { KfMessageBox::setHeadless(true); }

    // Puts the letters on keys of their own (F13 and F14, which no
    // keyboard here has), as a keyboard layout that has them does:
    // xdotool then presses those keys instead of remapping a spare key for
    // each letter, which the program may read with the old map.
    static void MapLettersToKeys()
    {
        const QString script = QStringLiteral(
            "xkbcomp -xkb \"$DISPLAY\" - "
            "| sed -e 's/key <FK13> {[^}]*}/key <FK13> { [ nacute, Nacute ] }/' "
            "-e 's/key <FK14> {[^}]*}/key <FK14> { [ ecircumflextilde, Ecircumflextilde ] }/' "
            "| xkbcomp - \"$DISPLAY\"");
        ASSERT_EQ(QProcess::execute(QStringLiteral("sh"), { QStringLiteral("-c"), script }), 0);
        QTest::qWait(300); // the program reads the new map
    }

    // Types text through the X server into the window that has the focus,
    // as the keyboard would, and waits until the keys have come in.
    static void TypeOnKeyboard(const QString& text)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
        ASSERT_TRUE(xdotool.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(xdotool.exitCode(), 0);
        QTest::qWait(300);
    }

    QWidget window;
    QLineEdit* line = nullptr;
    CWordProcEdit* note = nullptr;
    QTimer m_closeBoxes;
};

TEST_F(TypingOnDesktop, EveryKeyLandsInTheFieldWhileTheChangeIsTold)
{
    const struct {
        const char* name;
        QWidget* field;
        std::function<QString()> text;
    } cases[] = {
        { "line entry", line, [this] { return line->text(); } },
        { "note", note, [this] { return note->text(); } },
    };
    int told = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.field->hasFocus(); }, 2000));
        TypeOnKeyboard(QString::fromUtf8("Nguy\u1ec5n lives at Floria\u0144ska 12 apt"));
        EXPECT_EQ(c.text(), QStringLiteral("Nguyen lives at Florianska 12 apt"));
        EXPECT_TRUE(c.field->hasFocus());
        EXPECT_TRUE(window.isActiveWindow());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // ễ and ń, counted for the window: the second field adds to the first.
        told += 2;
        EXPECT_EQ(TextFitNotice::Text(c.field), TextFitNotice::Message(told))
            << TextFitNotice::Text(c.field).toStdString();
        QWidget* notice = TextFitNotice::NoticeWidget(c.field);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
    }
}

} // namespace
