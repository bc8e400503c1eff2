// Combo boxes whose items stand for stored codes. Filling and selecting from here sends no signal,
// so it never counts as the user's change.
#pragma once

#include "platform/data/Connection.h"

class QComboBox;

// One item for each row with a text, and no selection. The item data may be a number or a text. A
// `firstItem` leads the list, with the code -1 when it begins with "<" and 0 otherwise. Returns
// whether the statement gave any row.
bool LoadComboFromSQL(Connection& catalogue, QComboBox* combo, const QString& sql,
                      const QString& itemDataColumn, const QString& textColumn,
                      const QString& firstItem = {});

// The stores, which albums and DVDs share.
void LoadStores(Connection& catalogue, QComboBox* combo);

// Selects the item with that code. Null, and what is no number, clear the selection; a code that no
// item has leaves it. Returns false when the value is neither Null nor an item's code.
bool SetComboElement(QComboBox* combo, const Value& value);

// The selected item's code; 0 when nothing is selected.
int GetComboValue(const QComboBox* combo);

// The selected item's data as it is to be stored; Null when nothing is selected.
Value ComboColumnValue(const QComboBox* combo);
