// What the tape and LP windows share: they are always in add mode, and offer only Print and Return.
#pragma once

#include "main/forms/RecordForm.h"

class ToolForm : public RecordForm {
    Q_OBJECT

public:
    using RecordForm::RecordForm;

protected:
    // `title` goes into the window's caption.
    void SetUpTool(const QString& title, WindowStyle style);

    // Opens the fields for entry. Unsaved changes outlive it, as when the About box has been shown.
    void SetEditMode();

    void Form_Activate() override;
    void SetToolbarMode() override;

private:
    void mnuPrint_Click();
};
