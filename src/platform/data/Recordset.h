// A list of one table's rows to move through and edit. It holds only the rows' keys, in the order
// they had when it was opened, and fetches a row when it is visited.
#pragma once

#include "platform/data/Connection.h"

struct RowSource {
    QString Table;
    QStringList Key; // the columns that identify a row
    QString OrderBy;
    QString Where; // empty for all rows
    Values WhereValues;
};

// There is a current row unless the list is empty: a move or a find that fails changes nothing.
// A row that someone else has deleted drops out of the list when it is next visited.
class Recordset {
public:
    // Positions on the first row. The connection must outlive the use of the list.
    // A caller that shows all the rows at once gets them from the same reading, through `onRow`.
    void Open(Connection& connection, RowSource source, const RowHandler& onRow = {});

    int RecordCount() const;
    bool IsEmpty() const { return m_keys.empty(); }
    // Counted from 1; 0 in an empty list.
    int AbsolutePosition() const { return m_index + 1; }
    // Throws NoCurrentRecord in an empty list.
    const Row& Current() const;

    // Positions beyond the list's ends give its first or last row.
    void MoveTo(int position);
    void MoveFirst() { MoveTo(1); }
    void MoveLast() { MoveTo(RecordCount()); }
    bool MoveNext() { return Step(1); }
    bool MovePrevious() { return Step(-1); }
    // Reads the current row again; when it has been deleted, its neighbour takes its place.
    void Refresh() { MoveTo(AbsolutePosition()); }
    // The same, but a deleted row stays current, and the result is false.
    bool Reread();

    // Moves to the first row at or after `position` that meets the SQL condition.
    bool Find(const QString& criteria, const Values& values, int position = 1);

    // These two write the row, and whatever `alongside` writes after it, in one transaction. The list
    // changes only once that has been committed.
    //
    // The new row, whose fields include its key, joins the end of the list and becomes current.
    void AddNew(const Fields& fields, const std::function<void()>& alongside = {});
    // There may be no fields. Throws RecordDeleted when the current row no longer exists.
    void Update(const Fields& fields, const std::function<void()>& alongside = {});
    // The next row becomes current, or the one before at the end of the list.
    void Delete();

private:
    bool Step(int direction);
    bool Visit(int index);
    void Drop(int index);
    Fields KeyAt(int index) const;
    void Write(int index, const Fields& fields, const std::function<void()>& alongside);
    QString SelectKeys() const;

    Connection* m_connection = nullptr;
    RowSource m_source;
    Values m_keys; // row after row, a value for each key column
    int m_index = -1;
    Row m_current;
};
