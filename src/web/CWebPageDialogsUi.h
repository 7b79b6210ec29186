#pragma once
// The generator's questions and messages as message boxes, and its closing
// dialog.

#include "web/WebPageUi.h"

class QWidget;

class CWebPageDialogsUi : public CWebPageUi {
public:
    explicit CWebPageDialogsUi(QWidget* parent)
        : m_pParent(parent)
    {
    }
    bool AskYesNo(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void ShowCreated(const QString& message, const QString& homePath) override;

private:
    QWidget* m_pParent;
};
