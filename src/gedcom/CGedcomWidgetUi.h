#pragma once
// The GEDCOM import's questions, file dialogs and progress over the
// program's message boxes (KfMessageBox), file dialog (KfFileDialog), counter
// dialog (CImportProgressDlg) and percentage bar (CProgressDlg).

#include "gedcom/CGedcomUi.h"

#include <QElapsedTimer>

#include <memory>

class CImportProgressDlg;
class QWidget;

class CGedcomWidgetUi : public CGedcomUi {
public:
    explicit CGedcomWidgetUi(QWidget* parent);
    ~CGedcomWidgetUi() override;
    CGedcomWidgetUi(const CGedcomWidgetUi&) = delete;
    CGedcomWidgetUi& operator=(const CGedcomWidgetUi&) = delete;

    bool AskYesNo(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    void Tell(const QString& text) override;
    QString AskOpenFile(const QString& caption, const QString& initialFolder, const QString& filter) override;
    void BeginCounter() override;
    void SetIndividuals(long count) override;
    void SetFamilies(long count) override;
    void EndCounter() override;
    std::unique_ptr<CProgressSink> BeginProgress(const QString& caption) override;

    // The counter dialog while it is up (for tests); nullptr otherwise.
    CImportProgressDlg* counter() const { return m_counter.get(); }

private:
    bool CounterDue();

    QWidget* m_parent;
    QElapsedTimer m_sinceShown;
    std::unique_ptr<CImportProgressDlg> m_counter;
};
