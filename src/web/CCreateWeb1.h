#pragma once
// The web page wizard's first page: the project name and extension, the
// background (a colour or a GIF picture) and the text colours.

#include "util/Colorref.h"

#include <QString>
#include <QWizardPage>

class CColorPickerButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CCreateWeb1 : public QWizardPage {
    Q_OBJECT
public:
    static constexpr int kProjectNameMax = 20;
    static constexpr int kBackImageMax = 300;
    static constexpr COLORREF kInitialBack = RGB(255, 255, 224);
    static constexpr COLORREF kInitialText = RGB(0, 0, 0);
    static constexpr COLORREF kInitialHeading = RGB(165, 42, 42);

    explicit CCreateWeb1(QWidget* parent = nullptr);
    ~CCreateWeb1() override;

    void initializePage() override;
    bool validatePage() override;

    // Takes the controls' values into the members.
    void ReadValues();
    // Shows the project folder and home page names for the typed name.
    void ShowDerivedNames();
    void OnUseBackImage();
    void OnBrowse();

    COLORREF m_clrBack = kInitialBack;
    COLORREF m_clrText = kInitialText;
    COLORREF m_clrHeading = kInitialHeading;
    QString m_strProjectName;
    int m_nExtension = 0;
    QString m_strBackImage;
    int m_bUseBackImage = 0;

    // The controls, for tests that drive them.
    QLineEdit* ProjectNameEdit() const { return m_pName; }
    QComboBox* ExtensionCombo() const { return m_pExtension; }
    QLineEdit* BackImageEdit() const { return m_pBackImage; }
    QCheckBox* UseBackImageCheck() const { return m_pUseBackImage; }
    QPushButton* BrowseButton() const { return m_pBrowse; }
    QLabel* FolderLabel() const { return m_pFolder; }
    QLabel* HomePageLabel() const { return m_pHomePage; }
    CColorPickerButton* BackPicker() const { return m_pBackPicker; }
    CColorPickerButton* TextPicker() const { return m_pTextPicker; }
    CColorPickerButton* HeadingPicker() const { return m_pHeadingPicker; }

private:
    QLineEdit* m_pName = nullptr; // the controls are owned by the page
    QComboBox* m_pExtension = nullptr;
    QLineEdit* m_pBackImage = nullptr;
    QCheckBox* m_pUseBackImage = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QLabel* m_pFolder = nullptr;
    QLabel* m_pHomePage = nullptr;
    CColorPickerButton* m_pBackPicker = nullptr;
    CColorPickerButton* m_pTextPicker = nullptr;
    CColorPickerButton* m_pHeadingPicker = nullptr;
};
