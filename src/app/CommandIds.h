#pragma once

#include "reports/ReportCommandIds.h"

// Command identifiers shared by the menus, the toolbar and the checklist.
// The program's own commands lie in 32776 to 32865; file, print, help, exit
// and view commands keep the standard identifiers from 57600 up.
namespace cmd {

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_DELETE = 32796;
constexpr int ID_FILE_RENAME = 32856;
constexpr int ID_FILE_COPY = 32857;
constexpr int ID_FILE_BACKUP = 32797;
constexpr int ID_FILE_RESTORE = 32798;
constexpr int ID_FILE_REBUILD_INDEXES = 32830;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_FINDER = 57667; // Help Topics
constexpr int ID_HELP_INDEX = 57671;
constexpr int ID_HELP = 57670; // F1
constexpr int ID_CONTEXT_HELP = 57669; // Shift+F1
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// Planning list windows.
constexpr int ID_ADDRESS_BOOK = 32776;
constexpr int ID_COMMITTEE = 32777;
constexpr int ID_ASSIGNMENTS = 32827;
constexpr int ID_SCHEDULE = 32805;
constexpr int ID_BUDGET = 32793;
constexpr int ID_EXPENSE_LOG = 32815;
constexpr int ID_INCOME_LIST = 32862;
constexpr int ID_SHOPPING_LIST = 32829;

// Reunion information dialogs.
constexpr int ID_BASIC_INFO = 32823;
constexpr int ID_THEME = 32817;
constexpr int ID_LOCATION = 32778;
constexpr int ID_LODGING = 32779;
constexpr int ID_BANK_INFO = 32825;
constexpr int ID_DATES = 32789;

constexpr int ID_OPTIONS = 32790;
constexpr int ID_WEBSITE = 32780;

// Help topics and web pages.
constexpr int ID_FUNDRAISING = 32794;
constexpr int ID_IDEAS = 32828;
constexpr int ID_REUNION_TYPE = 32858;
constexpr int ID_LOCATION_IDEAS = 32861;
constexpr int ID_HOME_PAGE = 32850;
constexpr int ID_VISIT_WEB_SERVICE = 32799;
constexpr int ID_REGISTRY = 32845;
constexpr int ID_REUNION_SITES = 32860;
constexpr int ID_MESSAGE_BOARDS = 32859;

// Dialog resource identifiers (their help topic is 0x20000 plus the id).
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_OPTIONS = 137;
constexpr int IDD_WELCOME = 184;
constexpr int IDD_ENTER_TEXT = 198;

} // namespace cmd
