#include "main/forms/RecordFinder.h"

#include "main/forms/frmSearch.h"

bool RecordFinder::FindFirst(AppForm& form, Recordset& list)
{
    while (true) {
        frmSearch dialog(form, m_options, m_cancelledText);
        dialog.ShowModal();
        const QString argument = dialog.SearchArgument();
        // Offered again until a search has run: one that the catalogue stopped loses nothing.
        m_cancelledText = dialog.TypedText();

        const BusyPointer busy;
        form.StatusMessage("Searching...");
        if (argument.isEmpty())
            return false;
        const SearchOption& option = dialog.ChosenOption();
        const QString plain = QString(argument).remove(SQLWildcard);
        const QString wanted = option.MatchesWhole ? plain : SQLWildcard + argument + SQLWildcard;
        const bool isFound = list.Find(option.Criteria, {wanted});
        m_cancelledText.clear();
        m_findCriteria = option.Criteria;
        m_argument = wanted;
        if (isFound)
            return true;

        form.Beep();
        form.MsgBox("No information found for '" + plain +
                        "'\nBe sure the correct key and search function were specified",
                    Box::Exclamation);
    }
}

bool RecordFinder::FindNext(Recordset& list) const
{
    return HasSearched() && list.Find(m_findCriteria, {m_argument}, list.AbsolutePosition() + 1);
}
