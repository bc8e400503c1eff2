// One tab of the main window: its fields, and the records that they edit.
#pragma once

#include "main/forms/BrowseForm.h"

class RecordTab : public QWidget {
public:
    virtual Recordset& Records() = 0;

    // As BrowseForm's, for this tab.
    virtual QWidget* PrepareNew() = 0;
    virtual QWidget* PrepareModify() = 0;
    // After the field rules have opened the fields.
    virtual void EditOpened() {}
    // Writes the fields into a new record or the current one, by the window's mode.
    virtual void Save() = 0;

protected:
    explicit RecordTab(BrowseForm& form) : QWidget(&form), m_form(form) {}

    bool IsAdding() const { return m_form.Mode() == FormMode::Add; }

    // Stores `fields`; a new record also gets `newFields`. What `alongside` writes is stored with them.
    void Store(const Fields& fields, const Fields& newFields, const Form::Handler& alongside = {})
    {
        if (IsAdding())
            Records().AddNew(fields + newFields, alongside);
        else
            Records().Update(fields, alongside);
    }

    BrowseForm& m_form;
};
