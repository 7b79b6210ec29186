#pragma once
// The "Print" dialog: which pages (all, the current one or a range), which
// of them (all, odd, even) and how many copies.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CPrintRangeDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_ALL = 1021,
        IDC_CURRENT = 1023,
        IDC_PAGES = 1022,
        IDC_FROM = 1000,
        IDC_TO = 1009,
        IDC_FILTER = 1013,
        IDC_COPIES = 1002
    };
    static constexpr int kMaxCopies = 1000;

    explicit CPrintRangeDlg(QWidget* parent = nullptr);

    // Sets the controls from the members and runs the dialog (a queued
    // test answer instead when there is one).
    int DoModal();

    void OnInitDialog();
    void OnRangeChange();
    // Checks the controls; closes with OK only when they are valid.
    void OnOK();

    int m_nRange = -1;
    QString m_strFrom;
    QString m_strTo;
    int m_nFilter = 0;
    int m_nCopies = 1;
    int m_nCurPage = 1;
    int m_nPageCount = 1;
    int m_nFromPage = 1;
    int m_nToPage = 1;

    QRadioButton* radio(int range) const;
    QLineEdit* fromEdit() const { return m_pFrom; }
    QLineEdit* toEdit() const { return m_pTo; }
    QComboBox* filterList() const { return m_pFilter; }
    QSpinBox* copiesEdit() const { return m_pCopies; }

private:
    QRadioButton* m_pRadios[3] {};
    QLineEdit* m_pFrom = nullptr;
    QLineEdit* m_pTo = nullptr;
    QComboBox* m_pFilter = nullptr;
    QSpinBox* m_pCopies = nullptr;
};

// The whole number at the start of a text (after blanks, with an optional
// sign); 0 when there is none.
int LeadingNumber(const QString& text);
