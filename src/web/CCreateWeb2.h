#pragma once
// The web page wizard's second page: the title, the introduction, the family
// picture and which reunion information the page includes.

#include <QString>
#include <QWizardPage>

class CWordProcEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CCreateWeb2 : public QWizardPage {
    Q_OBJECT
public:
    static constexpr int kTitleMax = 100;
    static constexpr int kIntroductionMax = 3000;
    static constexpr int kPictureMax = 300;

    explicit CCreateWeb2(QWidget* parent = nullptr);
    ~CCreateWeb2() override;

    void initializePage() override;
    // Going back keeps what was typed for the next visit.
    void cleanupPage() override;
    bool validatePage() override;
    void ReadValues();
    void OnBrowse();

    CWordProcEdit* m_editIntro = nullptr; // owned by the page
    QString m_strTitle;
    QString m_strIntroduction;
    int m_bSchedule = 1;
    int m_bLocation = 1;
    int m_bLodging = 1;
    int m_bAddress = 1;
    int m_bPhone = 1;
    int m_bEmail = 1;
    QString m_strPicture;

    QLineEdit* TitleEdit() const { return m_pTitle; }
    QLineEdit* PictureEdit() const { return m_pPicture; }
    QPushButton* BrowseButton() const { return m_pBrowse; }
    // The six include boxes in the order schedule, location, lodging,
    // address, phone, e-mail.
    QCheckBox* IncludeCheck(int index) const { return m_pIncludes[index]; }

private:
    QLineEdit* m_pTitle = nullptr;
    QLineEdit* m_pPicture = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QCheckBox* m_pIncludes[6] = {};
};
