#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// The picture shown while the main window comes up.  It hides itself after
// 750 ms or at the first key or mouse-button press anywhere in the program,
// which it swallows.  At most one exists; once hidden it is not shown again.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 750;

    static void EnableSplashScreen(bool bEnable);
    static bool IsSplashEnabled();
    // Shows the splash centred on the screen when enabled and none is shown.
    static void ShowSplashScreen(QWidget* parent, const QString& picturePath);
    // The splash being shown, or null.
    static CSplashWnd* Current();
    // The input filter: true (the event is eaten and the splash hidden) for a
    // key or mouse-button press while a splash is shown.  A key that a
    // shortcut would take is eaten too, shortcut included.
    static bool PreTranslateAppMessage(class QEvent* event);
    static void HideSplashScreen();

    ~CSplashWnd() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(QWidget* parent, QPixmap picture);

    QPixmap m_bitmap;
    QTimer* m_pTimer = nullptr; // owned by the window
};
