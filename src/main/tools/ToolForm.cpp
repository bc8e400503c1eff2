#include "main/tools/ToolForm.h"

void ToolForm::SetUpTool(const QString& title, WindowStyle style)
{
    SetMsgTitle(title);
    LoadFieldsDisabled();
    SetToolbars(Buttons::Print | Buttons::Return);
    ShowProgramDisplay();
    FormDecoration(style);
    OnCommand(Command::Print, [this] { ShowReportMenu(*this, m_keys); });
    OnCommand(Command::Return, [this] { mnuReturn_Click(); });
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

void ToolForm::SetToolbarMode()
{
    EnableDisableToolbars(*this, !DataChanged(), Buttons::Print);
}
