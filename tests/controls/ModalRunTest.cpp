#include "controls/ModalRun.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Message boxes and dialogs nobody answers are cancelled for the test's
// length.
class Headless {
public:
    Headless() { KfMessageBox::setHeadless(true); }
    ~Headless() { KfMessageBox::setHeadless(m_bWas); }
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

private:
    bool m_bWas = KfMessageBox::isHeadless();
};

// A dialog prepared before its run; it notes what happened in which order.
class PlainDlg : public QDialog {
public:
    std::vector<std::string> steps;
    void OnInitDialog() { steps.push_back("init"); }
    using Seam = CModalSeam<PlainDlg>;
};

// A dialog prepared at its first show.
class ShownDlg : public CInitOnShowDialog {
public:
    std::vector<std::string> steps;
    void OnInitDialog() override { steps.push_back(isVisible() ? "init shown" : "init hidden"); }
    using Seam = CModalSeam<ShownDlg>;
};

// A dialog whose OK checks its value: OK is refused while it is negative.
class CheckedDlg : public QDialog {
public:
    int m_nValue = 0;
    int m_nChecks = 0;
    void OnInitDialog() { }
    bool Accept()
    {
        ++m_nChecks;
        return m_nValue >= 0;
    }
    using Seam = CModalSeam<CheckedDlg>;
};

} // namespace

TEST(ModalRunTest, ADialogIsPreparedThenAnsweredWhileShownAndHiddenAfter)
{
    PlainDlg dlg;
    PlainDlg::Seam::Clear();
    PlainDlg::Seam::Push([](PlainDlg& d) {
        d.steps.push_back(d.isVisible() ? "answer shown" : "answer hidden");
        return 7;
    });
    EXPECT_EQ(InitAndRunModal(dlg), 7);
    EXPECT_EQ(dlg.steps, (std::vector<std::string> { "init", "answer shown" }));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(PlainDlg::Seam::Shown(), 1);
}

TEST(ModalRunTest, WithoutAnAnswerAHeadlessRunIsCancelledAfterItsPreparation)
{
    const Headless headless;
    PlainDlg dlg;
    PlainDlg::Seam::Clear();
    EXPECT_EQ(InitAndRunModal(dlg), QDialog::Rejected);
    EXPECT_EQ(dlg.steps, (std::vector<std::string> { "init" }));
    EXPECT_EQ(PlainDlg::Seam::Shown(), 1);
}

// A dialog prepared by its show is prepared once, by the first show, and not
// before its run; a show without a run prepares it the same way.
TEST(ModalRunTest, ADialogPreparedOnShowIsPreparedOnceByItsFirstShow)
{
    ShownDlg dlg;
    ShownDlg::Seam::Clear();
    for (int run = 0; run < 2; ++run)
        ShownDlg::Seam::Push([](ShownDlg& d) {
            d.steps.push_back("answer");
            return QDialog::Accepted;
        });
    EXPECT_EQ(InitAndRunModal(dlg), QDialog::Accepted);
    EXPECT_EQ(InitAndRunModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.steps, (std::vector<std::string> { "init shown", "answer", "answer" }));

    ShownDlg shownAlone;
    shownAlone.show();
    EXPECT_EQ(shownAlone.steps, (std::vector<std::string> { "init shown" }));
}

// An accepted answer passes the dialog's own OK check; a refused OK keeps
// the dialog and the next answer is taken, as a user would try again.
TEST(ModalRunTest, AnAnswerOfADialogThatChecksItsOkPassesTheCheck)
{
    const Headless headless;
    const struct {
        const char* name;
        std::vector<int> values; // what each answer types before its result
        std::vector<int> results;
        int expected;
        int checks;
        int shown; // answers asked for, the one missing included
    } cases[] = {
        { "accepted at once", { 1 }, { QDialog::Accepted }, QDialog::Accepted, 1, 1 },
        { "refused, then accepted", { -1, 2 }, { QDialog::Accepted, QDialog::Accepted }, QDialog::Accepted, 2,
            2 },
        { "refused, then cancelled", { -1, -1 }, { QDialog::Accepted, QDialog::Rejected }, QDialog::Rejected,
            1, 2 },
        { "refused with no answer left", { -1 }, { QDialog::Accepted }, QDialog::Rejected, 1, 2 },
        { "cancelled is not checked", { -1 }, { QDialog::Rejected }, QDialog::Rejected, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckedDlg dlg;
        CheckedDlg::Seam::Clear();
        for (std::size_t i = 0; i < c.results.size(); ++i)
            CheckedDlg::Seam::Push([value = c.values[i], result = c.results[i]](CheckedDlg& d) {
                d.m_nValue = value;
                return result;
            });
        EXPECT_EQ(InitAndRunModal(dlg), c.expected);
        EXPECT_EQ(dlg.m_nChecks, c.checks);
        EXPECT_EQ(CheckedDlg::Seam::Shown(), c.shown);
        EXPECT_FALSE(CheckedDlg::Seam::Pending());
    }
}
