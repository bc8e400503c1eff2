// The check that a shared catalogue and the program are of the same version.
#pragma once

class AppForm;

enum class DatabaseStatus { Usable, ChooseAnother };

// An older catalogue is under maintenance, and a newer one calls for an update of the program: either
// ends the run, unless an administrator asks for another database. The catalogue is closed then.
DatabaseStatus TestDatabaseStatus(AppForm& owner, int userLevel = 0);
