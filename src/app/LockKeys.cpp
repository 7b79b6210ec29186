#include "app/LockKeys.h"

#include <QGuiApplication>

#if defined(KINFOLD_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace {

std::function<std::optional<LockKeyStates>()>& Source()
{
    static std::function<std::optional<LockKeyStates>()> source;
    return source;
}

#if defined(KINFOLD_HAVE_X11)
// Whether the keyboard light of that name is on; none when the server has no
// such light.
std::optional<bool> NamedIndicator(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return std::nullopt;
    Bool bOn = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &bOn, nullptr, nullptr))
        return std::nullopt;
    return bOn != False;
}

std::optional<LockKeyStates> QueryX11()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const std::optional<bool> caps = NamedIndicator(display, "Caps Lock");
    const std::optional<bool> num = NamedIndicator(display, "Num Lock");
    const std::optional<bool> scroll = NamedIndicator(display, "Scroll Lock");
    if (!caps && !num && !scroll)
        return std::nullopt;
    return LockKeyStates { caps.value_or(false), num.value_or(false), scroll.value_or(false) };
}
#endif

} // namespace

std::optional<LockKeyStates> QueryLockKeys()
{
    if (Source())
        return Source()();
#if defined(KINFOLD_HAVE_X11)
    return QueryX11();
#else
    return std::nullopt;
#endif
}

void SetLockKeySource(std::function<std::optional<LockKeyStates>()> source)
{
    Source() = std::move(source);
}
