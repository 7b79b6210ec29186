#pragma once
// A percentage bar shown while a long operation runs in the calling code
// (creating, rebuilding and importing into a reunion file).
//
// The dialog is up from construction to Close (or destruction, so every way
// out of the work ends it), centred on its owner (without a parent: the
// window DialogOwner names); it blocks input to its owner while shown
// and repaints itself before SetPos returns. Escape and cancel requests do
// nothing.

#include <QDialog>
#include <QRect>
#include <QString>

class QFrame;

class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);
    ~CProgressDlg() override;
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // The value that means 100 %; resets the position to 0 and shows 0 %.
    // A range of 0 or less shows the bar full (there is nothing left to do).
    void SetRange(int range);
    // Moves the bar; repaints only when the whole percentage changes.
    void SetPos(int pos);
    // Re-enables the parent and removes the dialog window. Safe to call twice.
    void Close();

    int range() const { return m_nRange; }
    int pos() const { return m_nPos; }
    int percent() const { return m_nPercent; }
    bool isOpen() const { return m_bOpen; }
    // How many times the bar was painted (for tests of the repaint rule).
    int paintCount() const { return m_nPaints; }
    // The bar's rectangle in dialog client coordinates.
    QRect barRect() const { return m_rcBar; }

    // pos * 100 / range, integer division, limited to 0..100.
    static int PercentFor(int pos, int range);
    // "%3d%%": the percentage right-aligned in three places, then '%'.
    static QString FormatPercent(int percent);
    // Filled width of a bar of the given width (integer arithmetic).
    static int FilledWidth(int barWidth, int pos, int range);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public slots:
    void reject() override; // cancel requests are ignored

private:
    int m_nRange = 100;
    int m_nPos = 0;
    int m_nPercent = 0;
    QRect m_rcBar;

    QFrame* m_stBar = nullptr; // owned by the dialog
    bool m_bOpen = false;
    int m_nPaints = 0;
};
