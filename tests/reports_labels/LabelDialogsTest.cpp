/*
 * Drives the label, name tag and box style dialogs without a user, and checks what they show, what
 * they refuse and what they write to the settings or the profile. A test queues a lambda in a
 * dialog's Seam before it runs the code that opens the dialog; the lambda then plays the user and
 * returns the dialog's result. Locals captured by reference carry what it saw back to the test
 * body, so they are meaningful only after the dialog has run. The fixture writes both catalogues
 * for each test and checks at the end that no queued lambda was left over.
 */
#include "LabelTestSupport.h"

#include "app/CommandIds.h"
#include "app/ReportTools.h"
#include "app/ToolRegistry.h"
#include "controls/KfMessageBox.h"
#include "print/PreviewWnd.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"
#include "reports/ReportLauncher.h"
#include "reports/ui/BoxPreviewWnd.h"
#include "reports/ui/BoxStyleDlg.h"
#include "reports/ui/MailLabelsReportDlg.h"
#include "reports/ui/NameTagsReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "store/StoreGlobals.h"
#include "util/CIniFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// A layout's id is its position here, counted from 1, while the dialog lists the rows sorted by
// name: Address is 2, Return address 3, Shipping 1. The last string holds columns, rows, size,
// pitch and margins; "2 5 400 200 413 200 19 50" is saved as NumCols=2, NumRows=5, SizeX=400 and
// so on to MarginsY=50.
const std::vector<CatalogueRow> kLabels = {
    { "Shipping", "10 per page", "4 x 2 in", "2 5 400 200 413 200 19 50" },
    { "Address", "30 per page", "2 5/8 x 1 in", "3 10 263 100 275 100 19 50" },
    { "Return address", "80 per page", "1 3/4 x 1/2 in", "4 20 175 50 206 50 30 50" },
};

// Both rows have the same name, so the tests tell them apart by id. Id 2 is the sheet of 2 columns
// and 3 rows.
const std::vector<CatalogueRow> kBadges = {
    { "Name badge", "8 per page", "3 3/8 x 2 1/3 in", "2 4 338 233 338 233 87 84" },
    { "Name badge", "6 per page", "4 x 3 in", "2 3 400 300 400 300 25 100" },
};

class LabelDialogsTest : public LabelTest {
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        InstallReportUi();
        // The seams and the message history are static and outlast a test, so leftovers of an
        // earlier one are cleared before this test queues its own.
        CMailLabelsReportDlg::Seam::Clear();
        CNameTagsReportDlg::Seam::Clear();
        CBoxStyleDlg::Seam::Clear();
        KfMessageBox::clearHistory();
        WriteCatalogue("KFLAB.INI", "NumLabels", kLabels);
        WriteCatalogue("KFNTAG.INI", "NumNameTags", kBadges);
    }
    void TearDown() override
    {
        CloseAllPreviews();
        // A test's colour chooser may capture its locals by reference, so it must not stay
        // installed after the test has ended.
        CBoxStyleDlg::SetColorChooser({});
        // A lambda still pending means its dialog never opened and the checks inside it never ran;
        // without this the test could pass unnoticed.
        EXPECT_FALSE(CMailLabelsReportDlg::Seam::Pending());
        EXPECT_FALSE(CNameTagsReportDlg::Seam::Pending());
        EXPECT_FALSE(CBoxStyleDlg::Seam::Pending());
        LabelTest::TearDown();
    }
    // Joins the three columns of each row with a bar, in the order shown, so that the sorting is
    // compared too.
    static QStringList RowTexts(const CLabelSettingsDlg& dlg)
    {
        QStringList rows;
        QTreeWidget* list = dlg.layoutList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << list->topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The id is kept in the first column's user data. Without a selection the result is -1, which
    // cannot be a catalogue number, as those start at 1.
    static int CurrentId(const CLabelSettingsDlg& dlg)
    {
        const auto selected = dlg.layoutList()->selectedItems();
        return selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
    }
    // Chooses by catalogue id, not by row: id 1 is the third row of the sorted label list. An id
    // that is not listed leaves the selection as it was.
    static void Select(CLabelSettingsDlg& dlg, int id)
    {
        QTreeWidget* list = dlg.layoutList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                list->setCurrentItem(list->topLevelItem(i));
    }
    // Returns the text from the section's heading up to the next opening bracket, or to the end of
    // the file for the last section. A missing section gives a null string. The values themselves
    // must hold no opening bracket, or the text would be cut there.
    static QString SectionText(const QByteArray& file, const char* section)
    {
        const QString text = QString::fromLatin1(file);
        const qsizetype start = text.indexOf(QStringLiteral("[%1]").arg(QLatin1String(section)));
        if (start < 0)
            return QString();
        // Searching from start + 1 skips the section's own bracket. With no further section, the
        // length -1 makes mid() take the rest.
        const qsizetype end = text.indexOf(QLatin1Char('['), start + 1);
        return text.mid(start, end < 0 ? -1 : end - start);
    }
};

TEST_F(LabelDialogsTest, MailingLabelsDialogChoosesTheStockAndWritesEveryKeyInOrder)
{
    // The five keys are there before the dialog runs, with values that differ from the ones saved
    // later, so both their update and their place in the file can be seen.
    WriteSettings("[MailLabels]\r\nFilter=1\r\nLabelID=3\r\nStartRow=5\r\nStartCol=2\r\nNumCols=9\r\n");
    QString title;
    QStringList captions, rows;
    int shownId = 0, row = 0, col = 0;
    bool selected = false;
    // The lambda returns a value, so it can use EXPECT checks only; an ASSERT would not compile
    // here.
    CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) {
        title = dlg.windowTitle();
        for (int id : { 1021, 1022, 1005 })
            captions << dlg.control(id)->text();
        // No "Print to?" group and no page layout button.
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_PRINT_RTF), nullptr);
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_PAGE_LAYOUT), nullptr);
        // The filter buttons of this dialog have the ids 1021 and 1022, so this other id finds no
        // control.
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_FILTER_ALL), nullptr);
        // The opening state is read before the selection and the numbers are changed below.
        selected = dlg.control(1022)->isChecked();
        rows = RowTexts(dlg);
        shownId = CurrentId(dlg);
        row = dlg.startRow()->value();
        col = dlg.startCol()->value();
        // The limit is the same whatever the sheet, so row 6 can be entered for a sheet of 5 rows.
        // The sheet itself is checked on OK.
        EXPECT_EQ(dlg.startRow()->maximum(), 99);
        EXPECT_EQ(dlg.startRow()->minimum(), 1);
        EXPECT_EQ(dlg.startRow()->objectName(), QStringLiteral("IDC_1000"));
        EXPECT_EQ(dlg.startCol()->objectName(), QStringLiteral("IDC_1009"));
        Select(dlg, 1);
        dlg.startRow()->setValue(2);
        dlg.startCol()->setValue(2);
        dlg.control(1021)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CMailLabelsReport report;
    // The queued lambda runs inside this call; the captured values compared below are set by it.
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_EQ(title, QStringLiteral("Mailing Labels"));
    EXPECT_EQ(captions, QStringList({ "&All families", "&Selected families", "&Font" }));
    EXPECT_TRUE(selected);
    EXPECT_EQ(rows,
        QStringList({ "Address|30 per page|2 5/8 x 1 in", "Return address|80 per page|1 3/4 x 1/2 in",
            "Shipping|10 per page|4 x 2 in" }));
    // The stored id 3 is Return address, the second row of the sorted list.
    EXPECT_EQ(shownId, 3);
    // The first label always opens at row 1, column 1.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    // Keys already in the section keep their place and get new values; the missing ones follow
    // after them. LabelID is therefore second here.
    EXPECT_EQ(SectionText(SettingsBytes(), "MailLabels"),
        QStringLiteral(
            "[MailLabels]\r\nFilter=0\r\nLabelID=1\r\nStartRow=2\r\nStartCol=2\r\nNumCols=2\r\n"
            "FaceName=Times New Roman\r\nPointSize=10\r\nPitchFamily=18\r\nItalics=0\r\nUnderline=0\r\n"
            "Bold=0\r\nNumRows=5\r\nSizeX=400\r\nSizeY=200\r\nPitchX=413\r\nPitchY=200\r\n"
            "MarginsX=19\r\nMarginsY=50\r\n"));

    // A new section takes the keys in the order they are written.
    WriteSettings("");
    CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) {
        shownId = CurrentId(dlg);
        dlg.okButton()->click();
        return dlg.result();
    });
    ASSERT_TRUE(report.EditSettings(doc.get()));
    // With no stored id the dialog opens on layout 1, which is Shipping in the third row, not the
    // top row of the list.
    EXPECT_EQ(shownId, 1);
    // Here LabelID comes last, since the section did not exist and nothing held an earlier place
    // for it.
    EXPECT_EQ(SectionText(SettingsBytes(), "MailLabels"),
        QStringLiteral(
            "[MailLabels]\r\nFilter=0\r\nFaceName=Times New Roman\r\nPointSize=10\r\nPitchFamily=18\r\n"
            "Italics=0\r\nUnderline=0\r\nBold=0\r\nStartRow=1\r\nStartCol=1\r\nNumCols=2\r\nNumRows=5\r\n"
            "SizeX=400\r\nSizeY=200\r\nPitchX=413\r\nPitchY=200\r\nMarginsX=19\r\nMarginsY=50\r\n"
            "LabelID=1\r\n"));
}

// The first label must be a cell of the chosen sheet: a row or a column
// beyond it is refused with a message, the focus on the field and nothing
// written, for either dialog; the last row and column are taken.
TEST_F(LabelDialogsTest, AFirstLabelBeyondTheSheetKeepsTheDialogOpen)
{
    const struct {
        const char* name;
        bool nameTags;
        int layout; // catalogue number: 2 x 5 shipping labels, 2 x 3 badges
        int row, col;
        const char* message; // empty: accepted
        // The row or column count that the message names; not used when the cell is accepted.
        int limit;
    } cases[] = {
        { "column beyond", false, 1, 1, 3, CLabelSettingsDlg::kColumnOffSheet, 2 },
        { "row beyond", false, 1, 6, 1, CLabelSettingsDlg::kRowOffSheet, 5 },
        { "both beyond: the row is said first", false, 1, 6, 3, CLabelSettingsDlg::kRowOffSheet, 5 },
        { "last cell", false, 1, 5, 2, "", 0 },
        { "badge column beyond", true, 2, 1, 3, CLabelSettingsDlg::kColumnOffSheet, 2 },
        { "badge row beyond", true, 2, 4, 2, CLabelSettingsDlg::kRowOffSheet, 3 },
        { "badge last cell", true, 2, 3, 2, "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* section = c.nameTags ? "NameTags" : "MailLabels";
        // The section starts with the filter only, so a single written key would change the file.
        const QByteArray before = QByteArray("[") + section + "]\r\nFilter=0\r\n";
        WriteSettings(before);
        KfMessageBox::clearHistory();
        bool open = false;
        QWidget* focus = nullptr;
        QWidget* expectedFocus = nullptr;
        // Takes the common base class, so the same steps serve the label and the name tag dialog.
        const auto run = [&](CLabelSettingsDlg& dlg) {
            Select(dlg, c.layout);
            dlg.startRow()->setValue(c.row);
            dlg.startCol()->setValue(c.col);
            // Compares addresses, not text, which works because the table holds the very same
            // constant. For accepted cases the result is not used.
            expectedFocus = c.message == CLabelSettingsDlg::kRowOffSheet ? dlg.startRow() : dlg.startCol();
            dlg.okButton()->click();
            // The state and the focus are read before Cancel, because Cancel ends the dialog that
            // OK had left open.
            open = dlg.result() != QDialog::Accepted;
            focus = dlg.focusWidget();
            if (open)
                dlg.cancelButton()->click();
            return dlg.result();
        };
        bool accepted = false;
        auto doc = Doc();
        if (c.nameTags) {
            CNameTagsReportDlg::Seam::Push([&](CNameTagsReportDlg& dlg) { return run(dlg); });
            CNameTagsReport report;
            accepted = report.EditSettings(doc.get());
        } else {
            CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) { return run(dlg); });
            CMailLabelsReport report;
            accepted = report.EditSettings(doc.get());
        }
        // An empty message, whose first character is the terminator, marks the cases that must be
        // accepted.
        if (*c.message) {
            EXPECT_FALSE(accepted);
            EXPECT_TRUE(open);
            // The limit is put into the message's place marker: a row of 6 on the 2 x 5 sheet must
            // be answered with 5.
            EXPECT_EQ(KfMessageBox::lastText(), QString::fromLatin1(c.message).arg(c.limit));
            EXPECT_EQ(focus, expectedFocus);
            // A refusal must leave the file unchanged byte for byte, including the filter.
            EXPECT_EQ(SettingsBytes(), before);
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_FALSE(open);
            EXPECT_TRUE(KfMessageBox::lastText().isEmpty());
            EXPECT_EQ(Key(section, "StartRow"), QString::number(c.row));
            EXPECT_EQ(Key(section, "StartCol"), QString::number(c.col));
        }
    }
}

TEST_F(LabelDialogsTest, AStockNoLongerInTheCatalogueSelectsTheFirstRow)
{
    // The catalogue has three layouts, so 12 names none of them.
    WriteSettings("[MailLabels]\r\nLabelID=12\r\n");
    int shownId = 0;
    CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) {
        shownId = CurrentId(dlg);
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CMailLabelsReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    // The first row of the sorted list is the catalogue's second layout.
    EXPECT_EQ(shownId, 2);
    const CIniFile ini(SettingsPath());
    // OK stores the replacement, not the stale 12, and the sheet data goes with it: layout 2
    // begins with "3 10", hence 3 columns.
    EXPECT_EQ(ini.GetInt(QStringLiteral("MailLabels"), QStringLiteral("LabelID"), 0), 2);
    EXPECT_EQ(ini.GetInt(QStringLiteral("MailLabels"), QStringLiteral("NumCols"), 0), 3);
}

TEST_F(LabelDialogsTest, CancelWritesNothing)
{
    WriteSettings("[MailLabels]\r\nLabelID=3\r\n");
    CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) {
        // Another layout is chosen before Cancel, so a dialog that wrote on selection would be
        // caught.
        Select(dlg, 1);
        dlg.cancelButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CMailLabelsReport report;
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(SettingsBytes(), QByteArray("[MailLabels]\r\nLabelID=3\r\n"));
}

TEST_F(LabelDialogsTest, ALayoutWithoutCellsKeepsTheDialogOpen)
{
    // Both catalogues leave the sheet without cells: the first lists no layout, the second has a
    // Parm with a single number where a full layout has eight.
    const struct {
        const char* name;
        QByteArray catalogue;
    } cases[] = {
        { "no layouts", QByteArray() },
        { "short Parm", "[Header]\r\nNumLabels=1\r\n[Lab1]\r\nDesc1=Odd\r\nParm=3\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the catalogue that SetUp wrote, before the dialog reads it.
        WriteProgramFile("KFLAB.INI", c.catalogue);
        WriteSettings("[MailLabels]\r\nLabelID=1\r\n");
        KfMessageBox::clearHistory();
        bool open = false;
        CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) {
            dlg.okButton()->click();
            // Checked between OK and Cancel: the dialog must still be on screen, not merely
            // without an accepted result.
            open = dlg.result() != QDialog::Accepted && dlg.isVisible();
            dlg.cancelButton()->click();
            return dlg.result();
        });
        auto doc = Doc();
        CMailLabelsReport report;
        EXPECT_FALSE(report.EditSettings(doc.get()));
        EXPECT_TRUE(open);
        EXPECT_EQ(KfMessageBox::lastText(), QString::fromLatin1(CLabelReport::kNoCells));
        EXPECT_EQ(SettingsBytes(), QByteArray("[MailLabels]\r\nLabelID=1\r\n"));
    }
}

TEST_F(LabelDialogsTest, NameTagsDialogWithCityAndBorderStyle)
{
    WriteSettings("[NameTags]\r\nIncludeCity=1\r\nNameTagID=2\r\n");
    WriteProfile("[BoxStyle]\r\nStyle=1\r\n");
    QStringList captions;
    int shownId = 0;
    bool city = false, boxShown = false;
    // This lambda runs inside the next one, when the border style button is clicked. Each dialog
    // class has its own seam, so it only has to be queued before EditSettings.
    CBoxStyleDlg::Seam::Push([&](CBoxStyleDlg& box) {
        boxShown = box.control(CBoxStyleDlg::IDC_STYLE_SINGLE)->isChecked();
        // A different style is picked and then cancelled, so the unchanged profile below shows
        // that the pick alone stores nothing.
        box.control(CBoxStyleDlg::IDC_STYLE_DOUBLE)->click();
        box.cancelButton()->click();
        return box.result();
    });
    CNameTagsReportDlg::Seam::Push([&](CNameTagsReportDlg& dlg) {
        for (int id : { 1021, 1022, 1001, 1005, 1015 })
            captions << dlg.control(id)->text();
        city = dlg.control(CNameTagsReportDlg::IDC_INCLUDE_CITY)->isChecked();
        shownId = CurrentId(dlg);
        // The box style dialog comes and goes; this one stays.
        dlg.control(CNameTagsReportDlg::IDC_BORDER_STYLE)->click();
        EXPECT_TRUE(dlg.isVisible());
        // The box was ticked from the stored IncludeCity=1, so one click clears it and 0 is saved.
        dlg.control(CNameTagsReportDlg::IDC_INCLUDE_CITY)->click();
        dlg.control(1022)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CNameTagsReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(captions,
        QStringList({ "&Everybody", "&Selected people", "&Print city, state on nametags", "&Font",
            "&Border style" }));
    EXPECT_TRUE(city);
    EXPECT_EQ(shownId, 2);
    // The box style dialog was cancelled: the profile is as it was.
    EXPECT_EQ(kftest::readFile(ProfilePath()), QByteArray("[BoxStyle]\r\nStyle=1\r\n"));
    // The two keys that existed stay in front. The sheet data is that of layout 2, "2 3 400 300
    // 400 300 25 100", and the default font is 14 points and bold, where the labels have 10 and
    // not bold.
    EXPECT_EQ(SectionText(SettingsBytes(), "NameTags"),
        QStringLiteral(
            "[NameTags]\r\nIncludeCity=0\r\nNameTagID=2\r\nFilter=1\r\nFaceName=Times New Roman\r\n"
            "PointSize=14\r\nPitchFamily=18\r\nItalics=0\r\nUnderline=0\r\nBold=1\r\nStartRow=1\r\n"
            "StartCol=1\r\nNumCols=2\r\nNumRows=3\r\nSizeX=400\r\nSizeY=300\r\nPitchX=400\r\n"
            "PitchY=300\r\nMarginsX=25\r\nMarginsY=100\r\n"));
}

TEST_F(LabelDialogsTest, BoxStyleDialogShowsAndStoresTheProfile)
{
    WriteProfile("[BoxStyle]\r\nStyle=2\r\nShadow=0\r\nBoxRed=1\r\nBoxGreen=2\r\nBoxBlue=3\r\n");
    QColor offered;
    // Stands in for the colour dialog: it notes the colour it was offered and answers with a fixed
    // one.
    CBoxStyleDlg::SetColorChooser([&](const QColor& current, QWidget*) {
        offered = current;
        return QColor(200, 10, 20);
    });
    CBoxStyleDlg::Seam::Push([&](CBoxStyleDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Box Style"));
        EXPECT_TRUE(dlg.control(CBoxStyleDlg::IDC_STYLE_DOUBLE)->isChecked());
        EXPECT_FALSE(dlg.control(CBoxStyleDlg::IDC_SHADOW)->isChecked());
        CBoxPreviewWnd* preview = dlg.preview();
        EXPECT_EQ(preview->m_style.nStyle, 2);
        EXPECT_EQ(preview->m_style.crFill, RGB(1, 2, 3));

        // Each change reaches the preview and repaints it.
        const auto repainted = [preview](auto change) {
            QApplication::processEvents();
            const int before = preview->paintCount();
            change();
            QApplication::processEvents();
            return preview->paintCount() > before;
        };
        EXPECT_TRUE(repainted([&] { dlg.control(CBoxStyleDlg::IDC_STYLE_INDENTED)->click(); }));
        EXPECT_EQ(preview->m_style.nStyle, 3);
        EXPECT_TRUE(repainted([&] { dlg.control(CBoxStyleDlg::IDC_SHADOW)->click(); }));
        EXPECT_TRUE(preview->m_style.bShadow);
        EXPECT_TRUE(repainted([&] { dlg.control(CBoxStyleDlg::IDC_BOX_COLOR)->click(); }));
        // The chooser must be offered the colour in use, here the 1, 2, 3 from the profile.
        EXPECT_EQ(offered, QColor(1, 2, 3));
        EXPECT_EQ(preview->m_style.crFill, RGB(200, 10, 20));
        EXPECT_TRUE(repainted([&] { dlg.control(CBoxStyleDlg::IDC_STYLE_NONE)->click(); }));
        EXPECT_EQ(preview->m_style.nStyle, 0);
        // The preview's offsets are a fourteenth of its size.
        EXPECT_EQ(preview->m_style.dx, preview->width() / 14);
        EXPECT_EQ(preview->m_style.dy, preview->height() / 14);
        // Single is neither the stored style 2 nor the 0 checked just before, so the saved Style=1
        // can only come from this last choice.
        dlg.control(CBoxStyleDlg::IDC_STYLE_SINGLE)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    CBoxStyleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    // OK writes the whole style. The shadow colour was neither in the profile nor chosen, so its
    // 192 values are the defaults.
    EXPECT_EQ(kftest::readFile(ProfilePath()),
        QByteArray("[BoxStyle]\r\nStyle=1\r\nShadow=1\r\nBoxRed=200\r\nBoxGreen=10\r\nBoxBlue="
                   "20\r\nShadowRed=192\r\n"
                   "ShadowGreen=192\r\nShadowBlue=192\r\n"));
}

TEST_F(LabelDialogsTest, BoxStyleCancelKeepsTheProfileAfterColoursWereChosen)
{
    WriteProfile("[BoxStyle]\r\nStyle=3\r\n");
    CBoxStyleDlg::SetColorChooser([](const QColor&, QWidget*) { return QColor(0, 0, 255); });
    CBoxStyleDlg::Seam::Push([&](CBoxStyleDlg& dlg) {
        // The preview takes the chosen colour at once although nothing is stored yet; Cancel then
        // has to leave the file with its single key.
        dlg.control(CBoxStyleDlg::IDC_SHADOW_COLOR)->click();
        EXPECT_EQ(dlg.preview()->m_style.crShadow, RGB(0, 0, 255));
        dlg.control(CBoxStyleDlg::IDC_STYLE_NONE)->click();
        dlg.cancelButton()->click();
        return dlg.result();
    });
    CBoxStyleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    EXPECT_EQ(kftest::readFile(ProfilePath()), QByteArray("[BoxStyle]\r\nStyle=3\r\n"));
    // A cancelled colour dialog changes nothing.
    CBoxStyleDlg::SetColorChooser([](const QColor&, QWidget*) { return QColor(); });
    CBoxStyleDlg::Seam::Push([&](CBoxStyleDlg& again) {
        again.control(CBoxStyleDlg::IDC_BOX_COLOR)->click();
        // An invalid colour, which is what Qt's colour dialog returns on cancel, is ignored. The
        // profile holds no box colour, so the fill stays at the default white.
        EXPECT_EQ(again.preview()->m_style.crFill, RGB(255, 255, 255));
        again.cancelButton()->click();
        return again.result();
    });
    CBoxStyleDlg second;
    second.DoModal();
}

TEST_F(LabelDialogsTest, ABoxStyleThatCannotBeStoredKeepsTheDialogOpen)
{
    // A user data folder that is a file: the profile cannot be written.
    const QString notAFolder = m_dir.file(QStringLiteral("not-a-folder"));
    {
        // Creates the empty file; the inner scope closes it before the path is used.
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The global folder is put back right after the dialog and before the checks, so a failed
    // check cannot leave the bad path to later tests.
    const QString userDir = g_szUserDataDir;
    g_szUserDataDir = notAFolder + QLatin1Char('/');
    bool open = false;
    CBoxStyleDlg::Seam::Push([&](CBoxStyleDlg& dlg) {
        dlg.okButton()->click();
        // The failed save must leave the dialog open and unaccepted, so that the user can still
        // cancel.
        open = dlg.isVisible() && dlg.result() != QDialog::Accepted;
        dlg.cancelButton()->click();
        return dlg.result();
    });
    CBoxStyleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    g_szUserDataDir = userDir;
    EXPECT_TRUE(open);
    // Only the fixed start of the message is compared.
    EXPECT_TRUE(KfMessageBox::lastText().startsWith(QStringLiteral("The box style could not be saved in ")))
        << KfMessageBox::lastText().toStdString();
}

TEST_F(LabelDialogsTest, CommandsRunTheDialogThenBuildThePreview)
{
    using namespace cmd;
    // Checks that the commands get registered, then takes them out again, because the registry is
    // static and would carry them into other tests. The launches below do not go through it.
    RegisterReportTools();
    EXPECT_TRUE(CToolRegistry::Has(ID_REPORT_LABELS));
    EXPECT_TRUE(CToolRegistry::Has(ID_REPORT_NAMETAGS));
    CToolRegistry::Unregister(ID_REPORT_PHONE_LIST);
    CToolRegistry::Unregister(ID_REPORT_LABELS);
    CToolRegistry::Unregister(ID_REPORT_NAMETAGS);

    // One family with one person gives one filled label and one name tag, which the counts below
    // rely on.
    const long f = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    AddPerson(f, { "Ann", "Adams" });
    // Holds a margin and a header setting that the label preview must not take over: its layout is
    // expected to be zero.
    WriteSettings("[MailLabels]\r\nTopMargin=200\r\nPrintHeader=1\r\n");
    CMailLabelsReportDlg::Seam::Push([&](CMailLabelsReportDlg& dlg) {
        Select(dlg, 1); // 4 x 2 in
        dlg.startRow()->setValue(2);
        dlg.okButton()->click();
        return dlg.result();
    });
    std::unique_ptr<CPrintDoc> shown;
    // The callback takes over the built document instead of opening a window, so its pages can be
    // read directly.
    const LaunchResult labels
        = RunReportLauncher(Doc(), ReportLaunch { [] { return std::make_unique<CMailLabelsReport>(); } },
            [&](std::unique_ptr<CPrintDoc> doc) {
                shown = std::move(doc);
                return true;
            });
    EXPECT_EQ(labels, LaunchResult::Preview);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->m_Layout, PAGELAYOUT::Zero());
    const auto texts = Records(shown->PageText(1), pagerec::Tag::Text);
    // Must stop the test on failure, since the third text is read next. One label has three lines:
    // name, street, and city with state and zip.
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[2].text, QStringLiteral("Springfield, IL 62701"));
    const auto guides = Records(shown->PageText(1), pagerec::Tag::PreviewRect);
    // One guide rectangle for each cell of the 2 x 5 sheet, even though only one label is filled.
    ASSERT_EQ(guides.size(), 10U);
    // Row 2, column 1 of the 4 x 2 in sheet.
    EXPECT_LT(texts[0].num(1), 2550);
    EXPECT_GT(texts[0].num(1), 1350);

    // The name tags through the program's own launcher into a preview window.
    CNameTagsReportDlg::Seam::Push([&](CNameTagsReportDlg& dlg) {
        dlg.okButton()->click();
        return dlg.result();
    });
    // No callback is given here, so the launcher opens a real preview window, which TearDown
    // closes.
    EXPECT_EQ(LaunchReport(nullptr, ReportLaunch { [] { return std::make_unique<CNameTagsReport>(); } }),
        LaunchResult::Preview);
    const std::vector<CPreviewWnd*> previews = OpenPreviews();
    for (CPreviewWnd* p : previews)
        EXPECT_EQ(Records(p->doc().PageText(1), pagerec::Tag::Border).size(), 1U);
    // Needed besides the loop, which checks nothing when no window was opened.
    EXPECT_EQ(previews.size(), 1U);
}

} // namespace
