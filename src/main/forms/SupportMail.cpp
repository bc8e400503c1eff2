#include "main/forms/SupportMail.h"

#include "main/forms/AppForm.h"

void SendTechSupportEMail(AppForm& form, const QString& subjectPrefix, const QString& text,
                          const QString& attachment)
{
    const Context& app = form.App();
    const QString address = app.Control.Settings.TechSupportEmail;
    if (address.isEmpty())
        return;
    const BusyPointer busy;
    const QString lead =
        subjectPrefix.isEmpty() ? QString("Technical Support Inquiry: ") : subjectPrefix + " - ";
    if (!app.Host.Shell.Compose({"Tech Support", address, lead + app.Facts.ProgramName, text, attachment}))
        form.MsgBox("To Contact Technical Support, please send an email message to " + address,
                    Box::Information);
}
