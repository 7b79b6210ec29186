#pragma once
// The list control of every list window and picker: the records of one table
// in the order of its selected tag, one row per record, under a header row.
//
// The control never loads the table: its pager (CDataListPager) keeps only
// the visible page (record numbers and cell texts of the rows in view) and
// moves with the engine's navigation. The control lays the rows out, paints
// them, turns keys, mouse, wheel and scroll bar into the pager's steps and
// tells the owner. A subclass binds the table and the columns in Setup and
// supplies the cell texts of the table's current record in GetCellText.
//
// Notifications go to the owner through the notified signal, in the order the
// navigation produces them, with the control's identifier and one of the DLN_
// codes. None is sent while the table is empty.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

#include <vector>

#include "controls/DataListPager.h"
#include "platform/xbase/Xbase.h"

class QTimer;
class DataListScrollBar;

// Notification codes.
constexpr int DLN_SELCHANGE = 1;
constexpr int DLN_DBLCLK = 2;
constexpr int DLN_SELCHANGING = 3;

// The identifier every owner gives its list.
constexpr int IDC_DATALIST = 101;

// Column alignment.
constexpr int DL_LEFT = 0;
constexpr int DL_CENTER = 1;
constexpr int DL_RIGHT = 2;

class CDataList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The longest incremental search text.
    static constexpr int kMaxSearch = CDataListPager::kMaxSearch;

    explicit CDataList(QWidget* parent = nullptr);
    ~CDataList() override;
    CDataList(const CDataList&) = delete;
    CDataList& operator=(const CDataList&) = delete;

    // Places the list over an owner's placeholder rectangle, with its
    // identifier, and shows it.
    void Create(QWidget* parent, const QRect& rect, int id = IDC_DATALIST);
    int controlId() const { return m_nControlId; }
    void setControlId(int id) { m_nControlId = id; }

    // For subclasses.
    virtual void Setup();
    virtual void GetCellText(QString& text, int column);
    // The key that the search text typed into the search column seeks on
    // the selected tag; the typed text itself unless a subclass knows how
    // its tag writes the column.
    virtual QString SearchKey(const QString& typed) const;
    void AddColumn(const QString& title, int width, int alignment);
    void UpdateBounds();

    // For owners.
    long GetSelectedRecNo() const;
    void SelectRecord(long recNo);
    void Refresh(long recNo);
    void DeleteSelected();

    // Navigation (the keys, scroll bar and mouse run these). Position and
    // Skip are the pager's moves over the bound table.
    virtual long Position(long where);
    virtual long Skip(int count);
    virtual void UpdateScrollBar();
    void PageUp();
    void PageDown();
    void LineUp();
    void LineDown();
    void Home();
    void End();

    // State, for owners and tests.
    bool isEmpty() const { return m_pager.isEmpty(); }
    int rows() const { return m_pager.rows(); }
    int rowHeight() const { return m_nRowHeight; }
    int headerHeight() const { return m_nHeaderHeight; }
    int rowsBottom() const { return m_nRowsBottom; }
    int currentRow() const { return m_pager.currentRow(); }
    int columns() const { return m_nColumns; }
    long recNoAt(int row) const; // 0 for a row without a record
    QString cellText(int row, int column) const; // empty for a row without a record
    int columnLeft(int column) const; // column 1..columns()+1
    QString searchText() const { return m_pager.searchText(); }
    int scrollPos() const;
    // The pixel rectangle of a row (1-based) in viewport coordinates.
    QRect rowRect(int row) const;
    // Milliseconds between automatic scroll steps while the mouse is held
    // outside the rows.
    void setAutoScrollInterval(int ms);
    bool isTracking() const { return m_bTracking; }

signals:
    void notified(int id, int code);

protected:
    void FillPage(long where, int skip);
    void ScrollDownRow();
    void ScrollUpRow();
    void NotifySelChanging();
    void NotifySelChange();
    void Draw(class QPainter& painter, const QRect& region);
    void DrawHeader(class QPainter& painter);
    void DrawRow(class QPainter& painter, int row);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

    // The list's state: its font, the table the subclass binds, the layout
    // of the rows and the columns; the columns' arrays grow with the columns
    // instead of having fixed sizes. The page itself is the pager's.
    QFont m_pFont;
    Data4* m_pTable = nullptr; // bound by the subclass, not owned
    int m_nClientWidth = 0;
    int m_nHeaderHeight = 0;
    int m_nRowsBottom = 0;
    int m_nRowHeight = 1;
    int m_bRowLines = 0;
    int m_nSearchCol = 0;
    int m_nColumns = 0;
    std::vector<QString> m_apszTitle { QString() }; // from index 1
    std::vector<int> m_anWidth { 0 };
    std::vector<int> m_anLeft { 0, 0 };
    std::vector<int> m_anAlign { 0 };

private:
    // The pager over the table the subclass bound last.
    CDataListPager& Pager();
    bool BeginStep();
    void Layout();
    void OnTrackPass();
    void OnScrollAction(int action);
    void OnThumbReleased();
    void OnEndScroll();
    void ClearSearchAfterScroll();
    void RepaintRows(int a, int b);
    void RepaintHeader();
    void RepaintAll();
    bool HandleSearchChar(const QString& text);
    bool IsNavigationKey(int key) const;

    int m_nControlId = IDC_DATALIST;
    DataListScrollBar* m_scrollBar = nullptr; // owned by the scroll area
    QTimer* m_trackTimer = nullptr; // owned by this widget
    QPoint m_trackPoint;
    bool m_bTracking = false;
    int m_nWheelDelta = 0; // wheel turns not yet a whole notch
    bool m_bThumbMoved = false;
    CDataListPager m_pager;
};
