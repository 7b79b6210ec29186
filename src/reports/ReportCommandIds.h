#pragma once

// The menu commands of the reports, letters and forms (the program's other
// commands are in app/CommandIds.h, in the same namespace).
namespace cmd {

// Reports, letters and forms.
constexpr int ID_REPORT_INVITATION = 32781;
constexpr int ID_REPORT_LABELS = 32782;
constexpr int ID_REPORT_EVALUATION = 32783;
constexpr int ID_REPORT_SCHEDULE = 32784;
constexpr int ID_REPORT_ASSIGNMENTS = 32785;
constexpr int ID_REPORT_SURVEY = 32786;
constexpr int ID_REPORT_NAMETAGS = 32787;
constexpr int ID_REPORT_REMINDER = 32819;
constexpr int ID_REPORT_CERTIFICATES = 32820;
constexpr int ID_REPORT_SIGNIN = 32821;
constexpr int ID_REPORT_THANKS = 32822;
constexpr int ID_REPORT_ADDRESS_LIST = 32831;
constexpr int ID_REPORT_PHONE_LIST = 32832;
constexpr int ID_REPORT_BUDGET = 32833;
constexpr int ID_REPORT_EXPENSES = 32834;
constexpr int ID_REPORT_SHOPPING = 32835;
constexpr int ID_REPORT_COMMITTEE = 32836;
constexpr int ID_REPORT_TRIFOLD = 32837;
constexpr int ID_REPORT_INCOME = 32863;
constexpr int ID_REPORT_DIRECTORY = 32864;

} // namespace cmd
