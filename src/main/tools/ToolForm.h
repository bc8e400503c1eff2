// What the tape and LP windows share: they are always in add mode, and offer only Print and Return.
#pragma once

#include "main/forms/RecordForm.h"
#include "main/reports/Reports.h"

class ToolForm : public RecordForm {
    Q_OBJECT

public:
    ToolForm(AppForm& owner, ReportKeys& keys) : RecordForm(owner.App(), &owner), m_keys(keys) {}

protected:
    // `title` goes into the window's caption.
    void SetUpTool(const QString& title, WindowStyle style);

    // Opens the fields for entry. Unsaved changes outlive it, as when the About box has been shown.
    void SetEditMode();

    void Form_Activate() override;
    void SetToolbarMode() override;

    ReportKeys& m_keys; // what Print offers
};
