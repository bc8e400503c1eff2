// The search dialog: the user picks one of the caller's searches and types a text.
#pragma once

#include "main/forms/AppForm.h"
#include "main/forms/RecordFinder.h"

namespace Ui {
class frmSearch;
}

class frmSearch : public AppForm {
    Q_OBJECT

public:
    frmSearch(AppForm& owner, const QList<SearchOption>& options, const QString& text);
    ~frmSearch() override;

    // The text with a one-character wildcard for each apostrophe; empty when the user cancelled.
    const QString& SearchArgument() const { return m_searchArgument; }
    // Only after a search that was not cancelled.
    const SearchOption& ChosenOption() const;
    QString TypedText() const;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOption_Click();
    void Refuse(const QString& message, QWidget* control);

    const std::unique_ptr<Ui::frmSearch> ui;
    QList<SearchOption> m_options;
    QString m_searchArgument;
};
