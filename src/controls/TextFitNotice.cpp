#include "controls/TextFitNotice.h"

#include "controls/KfMessageBox.h"
#include "util/Cp1252.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

// Set on a window once its user has been told.
constexpr char kToldProperty[] = "kinfoldTextFitTold";

} // namespace

void TextFitNotice::Report(QWidget* field, int changed)
{
    if (!field || changed <= 0)
        return;
    QWidget* window = field->window();
    if (window->property(kToldProperty).toBool())
        return;
    window->setProperty(kToldProperty, true);
    const QString text = Message(changed);
    // Shown from the event loop: a box opened inside the entry's own key or
    // paste handling would run a second loop in the middle of the edit.
    QTimer::singleShot(0, window, [window, text] { KfMessageBox::show(window, text); });
}

QString TextFitNotice::Message(int changed)
{
    return Cp1252ChangedMessage(changed, QStringLiteral("the text you typed or pasted"));
}
