#pragma once
// The states of the keyboard's lock keys (Caps Lock, Num Lock, Scroll Lock)
// as the window system keeps them, for the status bar's indicators.

#include <functional>
#include <optional>

struct LockKeyStates {
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

// None when the window system does not tell (no X display, another platform).
std::optional<LockKeyStates> QueryLockKeys();

// Test seam: replaces the query (an empty function restores it).
void SetLockKeySource(std::function<std::optional<LockKeyStates>()> source);
