#pragma once

#include "app/ChecklistModel.h"
#include "app/ChecklistStore.h"
#include "app/CommandTarget.h"
#include "print/PrintFont.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QSize>

#include <memory>

class CChecklistCommands;
class CChecklistGeometry;

// The main window's client: the reunion plan drawn as a ruled notebook page
// with eight groups of steps.  A click on a step's text runs its command, a
// click on its box toggles the step's done mark in the reunion file.  The
// frame offers every command to this view first.
class CChecklistView : public QAbstractScrollArea, public CCommandTarget {
    Q_OBJECT
public:
    // store: where the done marks live (the reunion file's table R when null).
    // artworkDir: the folder of the box and paper pictures.
    explicit CChecklistView(QWidget* parent = nullptr, std::unique_ptr<IChecklistStore> store = {},
        const QString& artworkDir = QString());
    ~CChecklistView() override;

    bool OnCmdMsg(int nId) override;
    CommandState QueryCommand(int nId) const override;

    void SetItemDone(int nCommandId, bool bDone) { m_model.SetItemDone(nCommandId, bDone); }
    void ReloadDoneFlags();
    // Stores a step's mark and repaints.
    void StoreDone(int nCommandId, const QString& key, bool bDone);
    bool GetDone(const QString& key);
    // Horizontal and vertical positions, 0 for a bar that is not needed.
    QPoint GetScrollOffset() const;
    // Moves the content by (dx, dy) (positive: towards the start) within the
    // scroll limits.
    void ScrollBy(int dx, int dy);
    // Marks the view for a reload of every done mark at the next paint.
    void InvalidateChecklist();

    const CChecklistModel& model() const { return m_model; }
    CChecklistGeometry Geometry() const;
    // The step whose text or box holds the viewport point, or -1.
    int HitTest(QPoint ptClient) const;
    // The box area of a step (left of its text), in page coordinates.
    QRect BoxRect(int nRow) const;
    int HoverRow() const { return m_nHover; }
    // Lays out every row's text rectangle as the next paint will.
    void UpdateLayout();

signals:
    // A step's text was clicked; the command runs from the event loop.
    void commandPosted(int nCommandId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void UpdateScrollBars();
    void RunPostedCommand(int nCommandId);
    void PaintBackground(class QPainter& painter);
    void LoadArtwork(const QString& folder);

    CChecklistModel m_model;
    std::unique_ptr<IChecklistStore> m_store;
    std::unique_ptr<CChecklistCommands> m_commands;
    CPrintFont m_font;
    CPrintFont m_fontBold;
    QSize m_sizeBox { 17, 15 };
    QImage m_boxDone;
    QImage m_boxOpen;
    QImage m_paper;
    int m_nHover = -1;
};
