#pragma once
// What the report settings dialogs share: the filter group, the "Print to?"
// group, the "&Font" and "Page &layout" buttons, OK and Cancel.  A dialog
// is made on its report's settings object and binds its controls to that
// object's fields: they fill the controls when it opens, and OK takes them
// back into the object and runs the commit function, the dialog staying
// open while that fails.  Each report's dialog adds only its own group
// texts, controls and bindings.

#include "controls/DataExchange.h"
#include "print/FontSpec.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

class CPrintDoc;
class CReportSettings;
class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QPushButton;

class CReportSettingsDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_PRINT_SCREEN = 1021,
        IDC_PRINT_RTF = 1023,
        IDC_PRINT_TEXT = 1022,
        IDC_PRINT_MAILMERGE = 1076,
        IDC_FILTER_ALL = 1057,
        IDC_FILTER_SELECTED = 1056,
        IDC_FONT = 1005,
        IDC_PAGE_LAYOUT = 1015
    };

    // The settings type a dialog binds; each report's dialog names its own.
    using Settings = CReportSettings;

    CPrintDoc* m_pDoc = nullptr;

    // The settings the controls are bound to.
    const CReportSettings& values() const { return m_values; }

    // Shows the values and lets Tab follow the controls as they are laid
    // out: the left column from the top, then the column of buttons.
    virtual void OnInitDialog();
    void accept() override;
    // "&Font": the font dialog on a copy of the report font, kept on OK.
    void OnFont();
    // "Page &layout": the page layout sheet on the report's section.
    void OnPageLayout();

    QAbstractButton* control(int id) const;
    // The object name a control goes by: "IDC_" and its identifier.
    static QString ControlName(int id);
    QPushButton* okButton() const { return m_pOk; }
    QPushButton* cancelButton() const { return m_pCancel; }

    // Stores the values taken from the dialog; false keeps it open.
    std::function<bool()> m_commit;

protected:
    struct Setup {
        QString title;
        int resourceId = 0;
        QString section; // edited by "Page &layout"
        QString filterGroup; // empty: no filter group
        QString filterAll;
        QString filterSelected;
        int printTargets = 3; // radios of "Print to?": 0 none, 3 or 4
        bool pageLayout = true;
        // The filter radios' identifiers (the label sheets use 1021/1022).
        int filterAllId = IDC_FILTER_ALL;
        int filterSelectedId = IDC_FILTER_SELECTED;
    };
    CReportSettingsDlg(const Setup& setup, CReportSettings& values, QWidget* parent);

    // The bound values into the controls, and back.
    void ToControls() const { m_ddx.ToControls(); }
    void FromControls() const { m_ddx.FromControls(); }
    // Where a report's dialog binds its own controls to its settings.
    CDataExchange& exchange() { return m_ddx; }
    // Where a report's own controls go, above the "Print to?" group.
    QBoxLayout* ownArea() const { return m_pOwnArea; }
    // The column of push buttons, for a report's own buttons.
    QBoxLayout* buttonArea() const { return m_pButtonArea; }
    // Registers a report's own control under its identifier.
    QAbstractButton* Add(int id, QAbstractButton* button);
    // A check box of the report's own, registered and put last in ownArea().
    QCheckBox* AddCheck(int id, const QString& caption);
    // A report's own buttons, one under another right below "&Font".
    void InsertBelowFont(std::initializer_list<QPushButton*> buttons);
    // The font dialog on a copy of the font, kept on OK.
    void ChooseFont(FONTSPEC& font);
    // Orders the Tab chain as the controls are laid out.
    void ChainTabOrder();

private:
    CReportSettings& m_values;
    CDataExchange m_ddx;
    QString m_strSection;
    std::map<int, QAbstractButton*> m_controls;
    QBoxLayout* m_pOwnArea = nullptr;
    QBoxLayout* m_pButtonArea = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
