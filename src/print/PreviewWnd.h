#pragma once
// The "Print Preview" window: a row of seven buttons above a zoomable,
// scrollable picture of one page of a document.  The window owns the
// document and deletes it when it closes.  It is application-modal, so it
// stays usable when opened from a modal list window.

#include "print/PrintDoc.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <map>
#include <memory>

class QPushButton;
class CPreviewWnd;

// The scrollable page area; its painting is the window's.
class CPreviewArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CPreviewArea(CPreviewWnd* wnd);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPreviewWnd* m_pWnd;
};

class CPreviewWnd : public QWidget {
    Q_OBJECT
public:
    enum : int {
        IDC_PRINT = 1005,
        IDC_PREV = 1015,
        IDC_NEXT = 1016,
        IDC_GOTO = 1024,
        IDC_ZOOMIN = 1025,
        IDC_ZOOMOUT = 1014,
        IDC_CLOSE = 1017
    };

    CPreviewWnd(std::unique_ptr<CPrintDoc> doc, QWidget* owner);
    ~CPreviewWnd() override;

    CPrintDoc& doc() { return *m_pDoc; }
    QPushButton* button(int id) const;
    CPreviewArea* area() const { return m_pArea; }

    void GoToPage(int n);
    void InvalidatePage();
    void EnableButton(int id, bool enable);
    void UpdateViewSize();
    void ApplyZoom();
    // Positive amounts move towards the top and left.
    void ScrollView(int dx, int dy);
    // Paints the page into the area's viewport.
    void PaintView(QPainter& painter);

    void OnPrint();
    void OnPrevPage();
    void OnNextPage();
    void OnGoTo();
    void OnZoomIn();
    void OnZoomOut();
    void OnClose();

    // Handles the preview's keys; false for keys it leaves alone.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    int m_nButtonRowHeight = 0;
    // The view: the zoom level (0 fit, 1 half way to full size, 2 full
    // size, 3 one and a half), the ratio it gives (0 in m_nViewZoomNum: to
    // be computed on the next paint), the sheet and the printer's offset at
    // that ratio in screen pixels, the usable view size and the screen's
    // resolution.
    int m_nZoom = 1;
    int m_nViewZoomNum = 0;
    int m_nViewZoomDen = 1;
    RECT m_rcPage;
    QPoint m_ptPrintOffset;
    int m_nViewWidth = 0;
    int m_nViewHeight = 0;
    int m_nScreenDpiX = 96;
    int m_nScreenDpiY = 96;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<CPrintDoc> m_pDoc;
    CPreviewArea* m_pArea = nullptr;
    std::map<int, QPushButton*> m_buttons;
};

// Turns a built document into its preview window (not yet shown; the caller
// shows it maximised).  Null when there is no document.
CPreviewWnd* CreatePreview(std::unique_ptr<CPrintDoc> doc, QWidget* owner);
