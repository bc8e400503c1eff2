// A prepared message to the maker's support address, opened in the user's mail program.
#pragma once

#include <QString>

class AppForm;

// Does nothing without a support address. Without a mail program, it tells the user the address.
void SendTechSupportEMail(AppForm& form, const QString& subjectPrefix = {}, const QString& text = {},
                          const QString& attachment = {});
