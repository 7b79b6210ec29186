/*
 * Shows the import's questions, file choice and progress as dialogs over one parent widget. The
 * question methods turn the button pressed into a bool. The counter calls share m_counter and
 * m_sinceShown: BeginCounter makes the dialog, SetIndividuals and SetFamilies ask CounterDue
 * before they touch it, and EndCounter destroys it; counts sent outside that span are ignored.
 * BeginProgress instead hands the caller a sink that owns its own dialog.
 */
#include "gedcom/CGedcomWidgetUi.h"

#include "controls/CImportProgressDlg.h"
#include "controls/CProgressDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"

namespace {

class CProgressDlgSink : public CProgressSink {
public:
    CProgressDlgSink(QWidget* parent, const QString& caption)
        : m_dlg(std::make_unique<CProgressDlg>(parent))
    {
        m_dlg->setWindowTitle(caption);
    }
    // Dropping the sink closes the bar, so a caller that leaves early needs no Close; after an
    // explicit Close the dialog gets a second one here.
    ~CProgressDlgSink() override { Close(); }
    CProgressDlgSink(const CProgressDlgSink&) = delete;
    CProgressDlgSink& operator=(const CProgressDlgSink&) = delete;

    void SetRange(int range) override { m_dlg->SetRange(range); }
    void SetPos(int pos) override { m_dlg->SetPos(pos); }
    void Close() override { m_dlg->Close(); }

private:
    std::unique_ptr<CProgressDlg> m_dlg;
};

} // namespace

CGedcomWidgetUi::CGedcomWidgetUi(QWidget* parent)
    : m_parent(parent)
{
}

// Defined here because the header only forward-declares CImportProgressDlg, and unique_ptr needs
// the full type to delete it.
CGedcomWidgetUi::~CGedcomWidgetUi() = default;

bool CGedcomWidgetUi::AskYesNo(const QString& text)
{
    return KfMessageBox::show(m_parent, text, QString::fromLatin1(kProductCaption),
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        == IDYES;
}

bool CGedcomWidgetUi::AskOkCancel(const QString& text)
{
    return KfMessageBox::show(m_parent, text, QString::fromLatin1(kProductCaption),
               MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2)
        == IDOK;
}

void CGedcomWidgetUi::Tell(const QString& text)
{
    KfMessageBox::show(m_parent, text, QString::fromLatin1(kProductCaption), MB_OK | MB_ICONEXCLAMATION);
}

QString CGedcomWidgetUi::AskOpenFile(
    const QString& caption, const QString& initialFolder, const QString& filter)
{
    return KfFileDialog::getOpenFileName(m_parent, caption, initialFolder, filter);
}

void CGedcomWidgetUi::BeginCounter()
{
    m_counter = std::make_unique<CImportProgressDlg>(m_parent);
    m_counter->setWindowTitle(QStringLiteral("Importing GEDCOM file..."));
    // Lets the first count of this import through at once, even within 50 ms of the last one shown
    // before.
    m_sinceShown.invalidate();
}

bool CGedcomWidgetUi::CounterDue()
{
    // Repainting for every record of a large file would cost more than the
    // import itself: the counters move at most every 50 ms.
    if (!m_counter)
        return false;
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < 50)
        return false;
    // One timer serves both counters, and a count that comes too early is dropped: after
    // individuals at 0 ms, families at 30 ms are skipped and at 60 ms shown.
    m_sinceShown.start();
    return true;
}

void CGedcomWidgetUi::SetIndividuals(long count)
{
    if (CounterDue())
        m_counter->SetIndividuals(count);
}

void CGedcomWidgetUi::SetFamilies(long count)
{
    if (CounterDue())
        m_counter->SetFamilies(count);
}

void CGedcomWidgetUi::EndCounter()
{
    if (m_counter)
        m_counter->Close();
    m_counter.reset();
}

std::unique_ptr<CProgressSink> CGedcomWidgetUi::BeginProgress(const QString& caption)
{
    return std::make_unique<CProgressDlgSink>(m_parent, caption);
}
