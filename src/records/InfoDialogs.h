#pragma once
// The dialogs of the reunion information records: location, dates,
// lodging, theme, basic information and bank information.  Each holds the
// record's values in m_record (and its Done box in m_bDone); the dialogs
// touch no table, their callers read and write the records.

#include "controls/ModalSeam.h"
#include "records/CBankInfoRecord.h"
#include "records/CContactsRecord.h"
#include "records/CKfDialog.h"
#include "records/CLocationRecord.h"
#include "records/CLodgingRecord.h"
#include "records/CThemeRecord.h"

#include <QStringList>

class COXBitmapButton;
class CWordProcEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Reunion Location".
class CLocationDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CLocationDlg(QWidget* parent = nullptr);
    CLocationRecord m_record;
    int m_bDone = 0;

    // Browse: a picture file for the map.
    void OnBrowse();
    // Ideas: the help topic on choosing a location.
    void OnIdeas();

    QLineEdit* edit(int id) const; // 1000, 1002, 1011, 1003, 1099
    CWordProcEdit* directionsEdit() const { return m_pDirections; }
    CWordProcEdit* addressEdit() const { return m_pAddress; }
    QCheckBox* reservedBox() const { return m_pReserved; }
    QCheckBox* doneBox() const { return m_pDone; }

    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CLocationDlg>;

private:
    CWordProcEdit* m_pDirections = nullptr; // owned by the dialog
    CWordProcEdit* m_pAddress = nullptr;
    QCheckBox* m_pReserved = nullptr;
    QCheckBox* m_pDone = nullptr;
};

// "Reunion Dates": free-text dates with a calendar button each, checked on OK.
class CReunionDatesDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CReunionDatesDlg(QWidget* parent = nullptr);
    QString m_strStart; // at most 20
    QString m_strEnd; // at most 20

    void OnStartCalendar();
    void OnEndCalendar();

    QLineEdit* startEdit() const { return m_pStart; }
    QLineEdit* endEdit() const { return m_pEnd; }
    COXBitmapButton* startCalendar() const { return m_pStartCalendar; }
    COXBitmapButton* endCalendar() const { return m_pEndCalendar; }

    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CReunionDatesDlg>;

protected:
    bool OnOK() override;

private:
    COXBitmapButton* m_pEndCalendar = nullptr; // owned by the dialog
    COXBitmapButton* m_pStartCalendar = nullptr;
    QLineEdit* m_pStart = nullptr;
    QLineEdit* m_pEnd = nullptr;
};

// "Lodging".
class CLodgingDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CLodgingDlg(QWidget* parent = nullptr);
    CLodgingRecord m_record;
    int m_bDone = 0;
    CWordProcEdit* textEdit() const { return m_pText; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CLodgingDlg>;

private:
    CWordProcEdit* m_pText = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
};

// "Select a theme": a preset or the user's own theme, and its details.
class CThemeDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CThemeDlg(QWidget* parent = nullptr);
    CThemeRecord m_record;
    int m_bDone = 0;

    // The preset themes, as the list shows them (sorted).
    static QStringList Presets();
    // Which preset a stored theme reopens as: the first that begins with it
    // (without regard to case), or -1 when none does.  An empty theme is no
    // preset: it stays empty.
    static int PresetFor(const QString& theme, const QStringList& presets);

    void OnInitDialog() override;
    void OnIdeas();

    QComboBox* themeCombo() const { return m_pTheme; }
    CWordProcEdit* detailsEdit() const { return m_pDetails; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CThemeDlg>;

protected:
    bool OnOK() override;

private:
    CWordProcEdit* m_pDetails = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
    QComboBox* m_pTheme = nullptr;
};

// "Basic Reunion Information".
class CReunionInfoDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CReunionInfoDlg(QWidget* parent = nullptr);
    CContactsRecord m_record;
    int m_bDone = 0;

    // Browse: a picture file for the logo.
    void OnBrowse();

    QLineEdit* edit(int id) const; // 1003, 1011, 1000, 1002, 1004, 1009
    CWordProcEdit* returnAddressEdit() const { return m_pReturnAddress; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CReunionInfoDlg>;

private:
    CWordProcEdit* m_pReturnAddress = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
};

// "Bank Information".
class CBankInfoDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CBankInfoDlg(QWidget* parent = nullptr);
    CBankInfoRecord m_record;
    int m_bDone = 0;

    QLineEdit* edit(int id) const; // 1000, 1009, 1004, 1003
    CWordProcEdit* addressEdit() const { return m_pAddress; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CBankInfoDlg>;

private:
    CWordProcEdit* m_pAddress = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
};
