#pragma once
// The "Page Layout" sheet: the page "Margins" (margins, orientation, first
// page number, mirrored margins) and the page "Header / Footer" (the six
// section texts with their fonts and the header and footer switches).  The
// sheet is given a layout, lets the user edit it, checks its entries and
// hands the layout to its commit function on OK; it stays open while that
// function refuses.

#include "controls/ModalSeam.h"
#include "print/PageLayout.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// Up and down arrows beside an integer entry: they step the entry's number
// within a range.  What is typed stays as typed, so the entry's own check
// and message still apply.
class CSpinButton : public QWidget {
    Q_OBJECT
public:
    CSpinButton(QLineEdit* buddy, QWidget* parent);
    void SetRange(int nMin, int nMax);
    void StepBy(int steps);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_nMin = 0;
    int m_nMax = 100;
};

class CPageLayout1 : public QWidget {
    Q_OBJECT
public:
    enum : int {
        IDC_REVERSE = 1000,
        IDC_LEFT = 1009,
        IDC_RIGHT = 1002,
        IDC_BOTTOM = 1004,
        IDC_PORTRAIT = 1021,
        IDC_LANDSCAPE = 1022,
        IDC_STARTPAGE = 1003,
        IDC_SPIN = 1006,
        IDC_TOP = 1099,
        IDC_RESET = 1015
    };

    explicit CPageLayout1(QWidget* parent = nullptr);

    int m_bReverseEven = 0;
    double m_fLeft = 0; // inches
    double m_fRight = 0;
    double m_fBottom = 0;
    int m_nOrientation = 0;
    int m_nStartPage = 1;
    double m_fTop = 0;

    // Shows the members; the spin range is 1 to 30000.
    void OnInitDialog();
    void ToControls();
    // Takes the entries back; false with the validation message and the
    // refused entry when one is out of range or not a number.
    bool FromControls(QString* message, QWidget** field);
    // "Reset &defaults...": asks, then resets this page and, through
    // m_onReset, the other.
    void OnResetDefaults();
    void SetDefaults();

    QWidget* control(int id) const;
    CSpinButton* spin() const { return m_pSpin; }

    std::function<void()> m_onReset;

private:
    std::map<int, QWidget*> m_controls;
    CSpinButton* m_pSpin = nullptr;
};

class CPageLayout2 : public QWidget {
    Q_OBJECT
public:
    enum : int {
        IDC_FONT_HL = 1005,
        IDC_FONT_HC = 1015,
        IDC_FONT_HR = 1016,
        IDC_FONT_FL = 1024,
        IDC_FONT_FC = 1025,
        IDC_FONT_FR = 1014,
        IDC_PRINT_HEADER = 1000,
        IDC_PRINT_FOOTER = 1001,
        IDC_HEADER_CENTER = 1009,
        IDC_HEADER_RIGHT = 1002,
        IDC_FOOTER_LEFT = 1004,
        IDC_FOOTER_CENTER = 1003,
        IDC_FOOTER_RIGHT = 1099,
        IDC_SWITCH_HEADER = 1035,
        IDC_SWITCH_FOOTER = 1036,
        IDC_HEADER_LEFT = 1011
    };

    explicit CPageLayout2(QWidget* parent = nullptr);

    FONTSPEC m_FontHL;
    FONTSPEC m_FontHC;
    FONTSPEC m_FontHR;
    FONTSPEC m_FontFL;
    FONTSPEC m_FontFC;
    FONTSPEC m_FontFR;
    int m_bPrintHeader = 0;
    int m_bPrintFooter = 0;
    QString m_strHeaderCenter;
    QString m_strHeaderRight;
    QString m_strFooterLeft;
    QString m_strFooterCenter;
    QString m_strFooterRight;
    int m_bSwitchHeader = 0;
    int m_bSwitchFooter = 0;
    QString m_strHeaderLeft;

    // Shows the members and labels the six font buttons.
    void OnInitDialog();
    void ToControls();
    void FromControls();
    void OnFontButton(int id);
    // The button's text becomes FaceName + " (" + PointSize + " pt)".
    void SetFontLabel(const FONTSPEC& spec, int id);
    void SetDefaults();

    QWidget* control(int id) const;
    FONTSPEC* FontOf(int id);

private:
    std::map<int, QWidget*> m_controls;
};

class CPageLayout : public QDialog {
    Q_OBJECT
public:
    explicit CPageLayout(QWidget* parent = nullptr);
    ~CPageLayout() override;

    CPageLayout1 m_page1;
    CPageLayout2 m_page2;

    // Fills both pages from a layout, and takes them back into one (fields
    // the sheet does not show keep base's values).
    void SetLayout(const PAGELAYOUT& layout);
    PAGELAYOUT TakeLayout(const PAGELAYOUT& base) const;

    // "&OK" and Cancel; there is no Apply button.
    void OnInitDialog();
    int DoModal();
    void accept() override;

    QTabWidget* tabs() const { return m_pTabs; }
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;

    // Stores the layout on OK; false keeps the sheet open.
    std::function<bool(const PAGELAYOUT&)> m_commit;
    PAGELAYOUT m_base;

    using Seam = CModalSeam<CPageLayout>;

private:
    bool CheckPage(int index);
    void OnTabChanged(int index);

    QTabWidget* m_pTabs = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    int m_nCurrentTab = 0;
    bool m_bSwitching = false;
};

class CPrintDoc;

// Runs the "Page Layout" sheet on the section's layout in iniPath; on OK the
// whole layout is written to the section and kept as the document's layout
// (true).  A layout that cannot be written is reported and the sheet stays
// open.
bool EditPageLayout(CPrintDoc& doc, const QString& iniPath, const QString& section);
