#pragma once
// Running the address book and the information dialogs from the checklist:
// each reads what it shows, presets the Done box from the step's mark, runs
// its window and, on OK, writes back the step's Done mark as the user left it.
//
// The Done mark comes and goes through the two functions of a CDoneMark,
// so that the application's checklist (or a test) stays their owner.

#include <QString>

#include <functional>

class QWidget;

struct CDoneMark {
    std::function<int()> get;
    std::function<void(int)> store;
};

// The address book; its Done box is stored however it was closed.
void RunAddressBook(QWidget* parent, const CDoneMark& done, const QString& findOnlineUrl);

// An information dialog over its record of table R: the record and the Done
// mark are written only when the dialog is not cancelled.  True when they
// were.
bool RunLocationDialog(QWidget* parent, const CDoneMark& done);
bool RunLodgingDialog(QWidget* parent, const CDoneMark& done);
bool RunThemeDialog(QWidget* parent, const CDoneMark& done);
bool RunBasicInfoDialog(QWidget* parent, const CDoneMark& done);
bool RunBankInfoDialog(QWidget* parent, const CDoneMark& done);

// The reunion dates (no Done mark): shown in words, stored as read.
bool RunDatesDialog(QWidget* parent);
