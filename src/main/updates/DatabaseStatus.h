// The check that a shared catalogue and the program are of the same version.
#pragma once

class AppForm;

enum class DatabaseStatus { Usable, ChooseAnother };

// An older catalogue is under maintenance, and a newer one calls for an update of the program: either
// ends the run, unless an administrator asks for another database. The catalogue is closed then.
DatabaseStatus TestDatabaseStatus(AppForm& owner, int userLevel = 0);

// For the catalogue beside the program, which is not shared: ends the run when an update newer than the
// program has changed it already. Rows saved by the program then would never get that update's statements.
// A catalogue that is locked or out of reach ends the run with the same box as in the status check.
void TestUnfinishedUpdate(AppForm& owner);
