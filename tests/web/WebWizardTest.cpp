#include "WebTestSupport.h"

#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/ShellOpen.h"
#include "web/CColorPickerButton.h"
#include "web/CCreateWeb1.h"
#include "web/CCreateWeb2.h"
#include "web/CCreateWebsite.h"
#include "web/CWebPageCreatedDlg.h"
#include "web/CWebPageDialogsUi.h"
#include "web/WebsiteCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

const QString kUrl = QStringLiteral("http://www.kinfold.example/kinfold");

// Headless message boxes and file dialogs, no queued answers left behind.
class Headless {
public:
    Headless()
    {
        KfMessageBox::setHeadless(true);
        KfMessageBox::clearAnswers();
        KfMessageBox::clearHistory();
        KfFileDialog::setHeadless(true);
        KfFileDialog::clearNextFileNames();
        CCreateWebsite::Seam::Clear();
        CWebPageCreatedDlg::Seam::Clear();
    }
    ~Headless()
    {
        CCreateWebsite::Seam::Clear();
        CWebPageCreatedDlg::Seam::Clear();
        KfMessageBox::clearAnswers();
        KfFileDialog::clearNextFileNames();
        SetShellOpenHandler({});
        CColorPickerButton::SetCustomChooser({});
    }
};

TEST(ColorPickerButton, DefaultSwatchesAndCustom)
{
    Headless headless;
    CColorPickerButton picker(40, 4, static_cast<COLORREF>(-1), QSize(18, 18), QStringLiteral("Default"),
        QStringLiteral("Custom..."));
    picker.SetDefaultColor(RGB(255, 255, 224));
    EXPECT_EQ(picker.GetColor(), RGB(255, 255, 224)) << "-1 starts on the default colour";
    QSignalSpy changed(&picker, &CColorPickerButton::colorChanged);

    ASSERT_EQ(picker.Swatches().size(), 40u);
    EXPECT_EQ(picker.Swatches().front(), RGB(0, 0, 0));
    EXPECT_EQ(picker.Swatches().back(), RGB(255, 255, 255));

    // The popup's own entries, clicked.
    picker.ShowPopup();
    auto* swatch = picker.Popup()->findChild<QToolButton*>(QStringLiteral("swatch13"));
    ASSERT_NE(swatch, nullptr);
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(picker.GetColor(), picker.Swatches()[13]);
    EXPECT_FALSE(picker.Popup()->isVisible());

    auto* byDefault = picker.Popup()->findChild<QPushButton*>(QStringLiteral("default"));
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->text(), QStringLiteral("Default"));
    picker.ShowPopup();
    QTest::mouseClick(byDefault, Qt::LeftButton);
    EXPECT_EQ(picker.GetColor(), RGB(255, 255, 224));

    QColor offered;
    CColorPickerButton::SetCustomChooser([&](const QColor& current, QWidget*) {
        offered = current;
        return QColor(12, 34, 56);
    });
    auto* custom = picker.Popup()->findChild<QPushButton*>(QStringLiteral("custom"));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->text(), QStringLiteral("Custom..."));
    picker.ShowPopup();
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_EQ(offered, QColor(255, 255, 224));
    EXPECT_EQ(picker.GetColor(), RGB(12, 34, 56));

    // A cancelled colour dialog changes nothing.
    CColorPickerButton::SetCustomChooser([](const QColor&, QWidget*) { return QColor(); });
    picker.ChooseCustom();
    EXPECT_EQ(picker.GetColor(), RGB(12, 34, 56));

    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(2).at(0).value<COLORREF>(), RGB(12, 34, 56));
}

class WebWizardTest : public WebReunionTest {
protected:
    Headless m_headless;
};

TEST_F(WebWizardTest, FirstPageShowsNamesAndSwitchesTheBackground)
{
    CCreateWebsite wizard;
    wizard.show();
    CCreateWeb1& page = *wizard.m_pPage1;
    EXPECT_EQ(wizard.currentPage(), &page);
    EXPECT_EQ(page.BackPicker()->GetColor(), RGB(255, 255, 224));
    EXPECT_EQ(page.TextPicker()->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(page.HeadingPicker()->GetColor(), RGB(165, 42, 42));
    EXPECT_EQ(page.HeadingPicker()->GetDefaultColor(), RGB(165, 42, 42));

    // Every keystroke updates both names, in lower case; the reunion's own
    // folder keeps its capitals.
    page.ProjectNameEdit()->setFocus();
    const char* typed[] = { "S", "Sm", "SmI" };
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(page.ProjectNameEdit(), typed[i][i]);
        const QString lower = QString::fromLatin1(typed[i]).toLower();
        EXPECT_EQ(page.FolderLabel()->text(), m_reunionDir + lower + QStringLiteral("/"));
        EXPECT_EQ(page.HomePageLabel()->text(), lower + QStringLiteral(".htm"));
    }
    page.ExtensionCombo()->setCurrentIndex(1);
    EXPECT_EQ(page.HomePageLabel()->text(), QStringLiteral("smi.html"));
    // The page name is made as the generator makes it.
    page.ProjectNameEdit()->setText(QStringLiteral("Smith.2027"));
    EXPECT_EQ(page.HomePageLabel()->text(), QStringLiteral("smith.html"));
    EXPECT_EQ(page.ProjectNameEdit()->maxLength(), 20);

    // The picture and the colour exclude each other.
    EXPECT_TRUE(page.BackPicker()->isEnabled());
    EXPECT_FALSE(page.BackImageEdit()->isEnabled());
    EXPECT_FALSE(page.BrowseButton()->isEnabled());
    page.UseBackImageCheck()->setChecked(true);
    EXPECT_FALSE(page.BackPicker()->isEnabled());
    EXPECT_TRUE(page.BackImageEdit()->isEnabled());
    EXPECT_TRUE(page.BrowseButton()->isEnabled());
    page.UseBackImageCheck()->setChecked(false);
    EXPECT_TRUE(page.BackPicker()->isEnabled());
    EXPECT_FALSE(page.BrowseButton()->isEnabled());

    // Browse keeps the file's own name; only another extension becomes gif.
    struct Case {
        const char* chosen;
        const char* shown;
    };
    const Case cases[] = {
        { "/Pics/Paper.GIF", "/Pics/Paper.GIF" },
        { "/Pics/paper.png", "/Pics/paper.gif" },
        { "/Pics/Paper", "/Pics/Paper.gif" },
    };
    for (const Case& c : cases) {
        KfFileDialog::setNextFileName(QString::fromLatin1(c.chosen));
        page.OnBrowse();
        EXPECT_EQ(page.BackImageEdit()->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Select GIF image for background"));
    EXPECT_EQ(KfFileDialog::lastRequest().filter, QStringLiteral("GIF files|*.gif||"));
    wizard.hide();
}

TEST_F(WebWizardTest, NextNeedsAUsableProjectName)
{
    CCreateWebsite wizard;
    wizard.show();
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        { "", "You must enter a project name" },
        { "a/b", "The project name cannot contain \"/\" or be \".\" or \"..\"" },
        { "..", "The project name cannot contain \"/\" or be \".\" or \"..\"" },
    };
    for (const Case& c : cases) {
        KfMessageBox::clearHistory();
        wizard.m_pPage1->ProjectNameEdit()->setText(QString::fromLatin1(c.name));
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), wizard.m_pPage1) << c.name;
        EXPECT_EQ(KfMessageBox::lastText(), QString::fromLatin1(c.message)) << c.name;
    }
    EXPECT_EQ(wizard.property("kfHelpTopic").toInt(), 0x20000 + 113);
    wizard.m_pPage1->ProjectNameEdit()->setText(QStringLiteral("smith"));
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), wizard.m_pPage2);
    EXPECT_EQ(wizard.property("kfHelpTopic").toInt(), 0x20000 + 114);
    wizard.hide();
}

// Fills the wizard like a user: a name on the first page, then Next, the
// second page's values, then Finish.
CCreateWebsite::Seam::Answer FillAndFinish(
    QString name, int extension, QString picture, std::optional<QString>* titleSeen = nullptr)
{
    return [=](CCreateWebsite& wizard) {
        wizard.m_pPage1->ProjectNameEdit()->setText(name);
        wizard.m_pPage1->ExtensionCombo()->setCurrentIndex(extension);
        wizard.next();
        CCreateWeb2& page = *wizard.m_pPage2;
        if (titleSeen)
            *titleSeen = page.TitleEdit()->text();
        // Back and forth keeps what was typed on the second page.
        page.IncludeCheck(0)->setChecked(false);
        wizard.back();
        wizard.next();
        EXPECT_FALSE(page.IncludeCheck(0)->isChecked());
        page.IncludeCheck(0)->setChecked(true);
        page.PictureEdit()->setText(picture);
        wizard.button(QWizard::FinishButton)->click();
        return wizard.result();
    };
}

TEST_F(WebWizardTest, FinishGeneratesThePageAndPreviewOpensIt)
{
    WritePicture(m_temp.file(QStringLiteral("Family.png")), "png");
    std::optional<QString> title;
    CCreateWebsite::Seam::Push(
        FillAndFinish(QStringLiteral("SmithWeb"), 1, m_temp.file(QStringLiteral("Family.png")), &title));
    QString shownMessage;
    CWebPageCreatedDlg::Seam::Push([&](CWebPageCreatedDlg& dialog) {
        shownMessage = dialog.MessageLabel()->text();
        QTest::mouseClick(dialog.PreviewButton(), Qt::LeftButton);
        return static_cast<int>(QDialog::Accepted);
    });
    QList<QUrl> opened;
    SetShellOpenHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });

    RunWebsiteCommand(nullptr, kUrl);

    // The title proposed is the reunion's title from the CONTACTS record.
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(*title, QStringLiteral("Smith Family Reunion"));
    const QString home = m_reunionDir + QStringLiteral("smithweb/smithweb.html");
    const std::string page = kftest::readFile(home).toStdString();
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("<TITLE>Smith Family Reunion</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("<IMG SRC=\"family.jpg\" ALT=\"Our Family\""), std::string::npos);
    EXPECT_NE(page.find("<H3><font color=\"#A52A2A\">Schedule</font></H3>"), std::string::npos);
    EXPECT_TRUE(QFileInfo(m_reunionDir + QStringLiteral("smithweb/family.jpg")).isFile());
    EXPECT_EQ(shownMessage,
        QStringLiteral("The files for your web page have been generated in:\n\n ") + m_reunionDir
            + QStringLiteral("smithweb/\n\n"));
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(home) });
    EXPECT_TRUE(KfMessageBox::history().empty());
}

TEST_F(WebWizardTest, PreviewWithoutABrowserGivesTheAddress)
{
    SetShellOpenHandler([](const QUrl&) { return false; });
    CWebPageCreatedDlg dialog;
    dialog.m_szHomePath = m_reunionDir + QStringLiteral("smith/smith.htm");
    dialog.OnPreview();
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    const QString address = QUrl::fromLocalFile(dialog.m_szHomePath).toString(QUrl::FullyEncoded);
    EXPECT_TRUE(address.contains(QStringLiteral("Family%20Reunions")));
    EXPECT_EQ(KfMessageBox::lastText(), NoBrowserMessage(address));
}

TEST_F(WebWizardTest, CancelWritesNothingAndNoQuestionIsAsked)
{
    const QStringList before = QDir(m_reunionDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    CCreateWebsite::Seam::Push([](CCreateWebsite& wizard) {
        wizard.m_pPage1->ProjectNameEdit()->setText(QStringLiteral("smith"));
        wizard.next();
        wizard.reject();
        return wizard.result();
    });
    RunWebsiteCommand(nullptr, kUrl);
    EXPECT_EQ(QDir(m_reunionDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(KfMessageBox::history().empty());
    EXPECT_EQ(CWebPageCreatedDlg::Seam::Shown(), 0);
}

TEST_F(WebWizardTest, OverwriteQuestionIsAYesNoBox)
{
    ASSERT_TRUE(QDir(m_reunionDir).mkdir(QStringLiteral("smith")));
    KfMessageBox::setNextAnswer(IDNO);
    CWebPageDialogsUi ui(nullptr);
    EXPECT_FALSE(ui.AskYesNo(QStringLiteral("Overwrite?")));
    EXPECT_EQ(KfMessageBox::lastType(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
    EXPECT_EQ(KfMessageBox::lastCaption(), QStringLiteral("Kinfold"));
    KfMessageBox::setNextAnswer(IDYES);
    EXPECT_TRUE(ui.AskYesNo(QStringLiteral("Overwrite?")));
}

} // namespace
