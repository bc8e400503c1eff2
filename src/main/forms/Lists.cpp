#include "main/forms/Lists.h"

#include <QComboBox>

bool LoadComboFromSQL(Connection& catalogue, QComboBox* combo, const QString& sql,
                      const QString& itemDataColumn, const QString& textColumn, const QString& firstItem)
{
    const Rows rows = catalogue.Query(sql);
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (!firstItem.isEmpty())
        combo->addItem(firstItem, firstItem.startsWith('<') ? -1 : 0);
    for (const Row& row : rows) {
        const QString text = row[textColumn].Text();
        const Value& data = row[itemDataColumn];
        const bool isText = std::holds_alternative<QString>(data.Stored());
        if (!text.isEmpty())
            combo->addItem(text.trimmed(), isText ? QVariant(data.Text()) : QVariant(data.Int()));
    }
    combo->setCurrentIndex(-1);
    return !rows.empty();
}

void LoadStores(Connection& catalogue, QComboBox* combo)
{
    LoadComboFromSQL(catalogue, combo, "SELECT ID, Description FROM CDStore ORDER BY Description", "ID",
                     "Description");
}

bool SetComboElement(QComboBox* combo, const Value& value)
{
    const QSignalBlocker quiet(combo);
    bool isNumber = false;
    const int code = value.Text().toInt(&isNumber);
    if (!isNumber) {
        combo->setCurrentIndex(-1);
        return value.IsNull();
    }
    const int index = combo->findData(code);
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

int GetComboValue(const QComboBox* combo)
{
    return combo->currentData().toInt();
}

Value ComboColumnValue(const QComboBox* combo)
{
    const QVariant data = combo->currentData();
    if (!data.isValid())
        return {};
    return data.typeId() == QMetaType::QString ? Value(data.toString()) : Value(data.toInt());
}
