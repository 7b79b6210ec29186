#pragma once
// The two-page web page wizard.  The command presets the title of the second
// page, runs the wizard and, when it ends with Finish, takes its answers.

#include "controls/ModalSeam.h"
#include "web/WebPageSettings.h"

#include <QWizard>

class CCreateWeb1;
class CCreateWeb2;

class CCreateWebsite : public QWizard {
    Q_OBJECT
public:
    static constexpr int kPage1HelpTopic = 0x20000 + 113;
    static constexpr int kPage2HelpTopic = 0x20000 + 114;

    explicit CCreateWebsite(QWidget* parent = nullptr);
    ~CCreateWebsite() override;

    // QDialog::Accepted when the wizard ended with Finish.
    int DoModal();

    // The pages' answers as the generator takes them.
    WEBPAGESETTINGS Settings() const;

    CCreateWeb1* m_pPage1 = nullptr; // owned by the wizard
    CCreateWeb2* m_pPage2 = nullptr;

    using Seam = CModalSeam<CCreateWebsite>;
};
