// The start-up steps that open the two databases. Their boxes and dialogs belong to `owner`.
#pragma once

#include <QString>

class AppForm;

// Opens the control database and loads the settings. A fresh installation gets its catalogue here.
void OpenControlDatabase(AppForm& owner);

// Opens the catalogue, asking for its location until one opens or the user gives up.
void rtnOpenNetworkDatabase(AppForm& owner);

// One attempt. After a failure the user chooses between going on, which returns false, and ending the
// program.
bool OpenDatabaseConnection(AppForm& owner, const QString& connectString);
