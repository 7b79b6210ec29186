#pragma once

#include "controls/ModalSeam.h"
#include "records/CThemeRecord.h"
#include "records/ui/CKfDialog.h"

#include <QStringList>

class CWordProcEdit;
class QCheckBox;
class QComboBox;

// "Select a theme": a preset or the user's own theme, and its details.
class CThemeDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CThemeDlg(QWidget* parent = nullptr);
    CThemeRecord m_record;
    int m_bDone = 0;

    // The preset themes, as the list shows them (sorted).
    static QStringList Presets();
    // Which preset a stored theme reopens as: the first that begins with it
    // (without regard to case), or -1 when none does.  An empty theme is no
    // preset: it stays empty.
    static int PresetFor(const QString& theme, const QStringList& presets);

    void OnInitDialog() override;
    void OnIdeas();

    QComboBox* themeCombo() const { return m_pTheme; }
    CWordProcEdit* detailsEdit() const { return m_pDetails; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CThemeDlg>;

protected:
    bool OnOK() override;

private:
    CWordProcEdit* m_pDetails = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
    QComboBox* m_pTheme = nullptr;
};
