// The two small windows that pick one value from the catalogue.
#pragma once

#include <QString>

class AppForm;

// frmSelectTape. Empty when there are no tapes or the user picks none.
QString SelectTape(AppForm& owner);

// Whose types are offered.
enum class TypeList { Albums, DVDs };

struct TypeChoice {
    int SelectedType = -1; // 0 or less: all types
    QString SelectedTypeName;
};

// frmSelectType, with the types that are in use. Anything but OK on a type means all.
TypeChoice SelectType(AppForm& owner, TypeList list);
