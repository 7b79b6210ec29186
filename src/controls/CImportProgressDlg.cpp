#include "controls/CImportProgressDlg.h"

#include "controls/DialogUnits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

CImportProgressDlg::CImportProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Progress"));
    auto* grid = new QGridLayout(this);
    const DialogUnits du(font());
    grid->setContentsMargins(du.x(7), du.y(7), du.x(7), du.y(7));
    grid->setColumnMinimumWidth(1, du.x(40));

    auto addRow = [&](int row, const QString& caption) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* counter = new QLabel(QStringLiteral("0"), this);
        counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(counter, row, 1);
        return counter;
    };
    m_stIndividuals = addRow(0, QStringLiteral("Individuals:"));
    m_stFamilies = addRow(1, QStringLiteral("Families:"));
    m_stSources = addRow(2, QStringLiteral("Sources:"));

    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (parent)
        move(parent->geometry().center() - rect().center());
    show();
    m_bOpen = true;
}

CImportProgressDlg::~CImportProgressDlg()
{
    Close();
}

void CImportProgressDlg::SetIndividuals(long count)
{
    m_stIndividuals->setText(QString::number(count));
    ShowNow(m_stIndividuals);
}

void CImportProgressDlg::SetFamilies(long count)
{
    m_stFamilies->setText(QString::number(count));
    ShowNow(m_stFamilies);
}

void CImportProgressDlg::ShowNow(QLabel* counter)
{
    if (!m_bOpen)
        return;
    // The importer runs no event loop: let the window system show the dialog
    // (no user input is handed on) and paint the counter at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    counter->repaint();
}

void CImportProgressDlg::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    hide();
}

QString CImportProgressDlg::individualsShown() const
{
    return m_stIndividuals->text();
}

QString CImportProgressDlg::familiesShown() const
{
    return m_stFamilies->text();
}

QString CImportProgressDlg::sourcesShown() const
{
    return m_stSources->text();
}

void CImportProgressDlg::reject()
{
    // The import cannot be cancelled from here.
}

void CImportProgressDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
