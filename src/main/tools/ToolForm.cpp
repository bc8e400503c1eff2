#include "main/tools/ToolForm.h"

#include "main/reports/Reports.h"

void ToolForm::SetUpTool(const QString& title, WindowStyle style)
{
    SetMsgTitle(title);
    LoadFieldsDisabled();
    SetToolbars(Buttons::Print | Buttons::Return);
    ShowProgramDisplay();
    FormDecoration(style);
    OnCommand("print", [this] { mnuPrint_Click(); });
    OnCommand("return", [this] { mnuReturn_Click(); });
}

void ToolForm::Form_Activate()
{
    SetMsgTitle("Main Menu");
}

void ToolForm::SetEditMode()
{
    const bool changed = DataChanged();
    SetMode(FormMode::Add);
    EnableDisableFormFields(true, KeepTabStops::Yes);
    SetFormMode(changed);
}

void ToolForm::mnuPrint_Click()
{
    ShowReportMenu(*this);
}

void ToolForm::SetToolbarMode()
{
    EnableDisableToolbars(*this, !DataChanged(), Buttons::Print);
}
