// The letter settings dialogs as a user meets them: the order the Tab key
// walks the controls in, and room on a small screen.

#include "controls/CWordProcEdit.h"
#include "reports/ui/InvitationReportDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The widgets Tab reaches in the dialog, in order, starting after `from`.
std::vector<QWidget*> TabWalk(QWidget& dlg, QWidget* from, size_t count)
{
    std::vector<QWidget*> reached;
    QWidget* w = from;
    for (int guard = 0; guard < 500 && reached.size() < count; ++guard) {
        w = w->nextInFocusChain();
        if (w == from)
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&dlg))
            reached.push_back(w);
    }
    return reached;
}

TEST(LetterDialogUseTest, InvitationTabOrderFollowsTheLayout)
{
    // Tab from OK goes down the button column ("Title Font" right after
    // "&Font", where it stands), then the three texts top to bottom, the
    // five boxes and the output target.
    CInvitationSettings values(QString::fromLatin1(CInvitationReport::kInvitation));
    CInvitationReportDlg dlg(values);
    dlg.OnInitDialog();
    std::vector<QWidget*> expected = { dlg.cancelButton(), dlg.control(CReportSettingsDlg::IDC_FONT),
        dlg.titleFontButton(), dlg.control(CReportSettingsDlg::IDC_PAGE_LAYOUT),
        dlg.editor(CInvitationReportDlg::IDC_BODY), dlg.editor(CInvitationReportDlg::IDC_CONCLUSION),
        dlg.editor(CInvitationReportDlg::IDC_CONTACT) };
    for (int id : { CInvitationReportDlg::IDC_INCLUDE_LOGO, CInvitationReportDlg::IDC_INCLUDE_DIRECTIONS,
             CInvitationReportDlg::IDC_INCLUDE_LODGING, CInvitationReportDlg::IDC_INCLUDE_SCHEDULE,
             CInvitationReportDlg::IDC_INCLUDE_REGISTRATION })
        expected.push_back(dlg.checkBox(id));
    expected.push_back(dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN));
    EXPECT_EQ(TabWalk(dlg, dlg.okButton(), expected.size()), expected);
}

TEST(LetterDialogUseTest, InvitationDialogFitsAScreen768PixelsHigh)
{
    // Three text editors make the dialog tall; it must still shrink to fit a
    // 1024 x 768 screen with room for the window frame, so that OK and
    // Cancel stay within reach.
    CInvitationSettings values(QString::fromLatin1(CInvitationReport::kInvitation));
    CInvitationReportDlg dlg(values);
    dlg.OnInitDialog();
    const QSize smallest = dlg.layout()->totalMinimumSize();
    EXPECT_LE(smallest.height(), 768 - 60);
    EXPECT_LE(smallest.width(), 1024);
}

} // namespace
