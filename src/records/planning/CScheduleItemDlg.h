#pragma once
// What the activity and meal dialogs share: the date with its calendar
// button, the start time with AM or PM, the note, and the check on OK that
// the name is given and the time is one the schedule can store.

#include "records/planning/CItemDlg.h"

class QRadioButton;

class CScheduleItemDlg : public CItemDlg {
    Q_OBJECT
public:
    QString m_strDate;
    QString m_strNote;
    QString m_strTime;
    // 0 AM, 1 PM.
    int m_nAmPm = 0;
    // The stored start time after an accepted OK: four digits, or empty.
    QString m_strStoredTime;

    // The activity's description or the meal's name.
    virtual QString ItemName() const = 0;
    virtual void SetItemName(const QString& name) = 0;
    virtual int DoModal() = 0;

protected:
    CScheduleItemDlg(QWidget* parent, const QString& title, int nResourceId, QString emptyNameMessage);

    // Adds the shared controls; the name control comes first.
    void AddScheduleControls(const QString& dateLabel, const QString& timeLabel, const QString& noteLabel);
    QWidget* nameControl() const { return m_pNameControl; }
    void SetNameControl(QWidget* control) { m_pNameControl = control; }

    void ToControls() override;
    bool FromControls() override;
    bool Validate() override;

private:
    QString m_strEmptyName;
    QWidget* m_pNameControl = nullptr; // owned by the dialog
    QLineEdit* m_pDate = nullptr; // owned by the dialog
    QLineEdit* m_pTime = nullptr; // owned by the dialog
    QRadioButton* m_pAm = nullptr; // owned by the dialog
    QRadioButton* m_pPm = nullptr; // owned by the dialog
    CWordProcEdit* m_editNote = nullptr; // owned by the dialog
};
