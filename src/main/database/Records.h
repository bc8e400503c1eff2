// How the catalogue stores titles, track lengths and record labels. Every window, tool and report
// goes through these.
#pragma once

#include "platform/data/Connection.h"

// A title is stored without its leading article, so that lists sort by what follows it.
enum class Article : int { A = 1, The = 2 };

// The columns ArticleTitle and Title for a title as typed.
Fields TitleFields(const QString& title);

// The title with its article in front again.
QString FullTitle(const Value& articleTitle, const QString& title);
QString FullTitle(const Row& row);
// The same as an expression, for a statement on a table that has both columns.
QString FullTitleSQL();

// A title or name from outside the program, cut between characters (never through an emoji made of
// several) to the size of the window field that shows it, so that the record stays savable as shown.
QString FittedToField(const QString& text, qsizetype size);

// The name of the row that stands for the free end of a tape's side, and the title of an unused side.
inline constexpr char BlankTape[] = "Blank Tape";
// Whether a tape's track row is such a free end: a recorded song of that title is none.
bool IsBlankTapeRow(const Row& track);

// A track's length: NewTrackTime, a true time, when present; else TrackTime, whose hours and minutes
// hold the track's minutes and seconds. Nothing when it has neither.
std::optional<int> TrackSeconds(const Value& trackTime, const Value& newTrackTime);
// The row may lack either column.
std::optional<int> TrackSeconds(const Row& row);

// The columns TrackTime and NewTrackTime for a length in seconds: 275 gives 04:35:00 and 00:04:35.
// From 24 minutes on TrackTime is Null, and from an hour on it is the true time too.
Fields TrackTimeFieldsOfSeconds(int seconds);
// The same for the free end of a tape, whose TrackTime holds sixtieths in its seconds.
using Sixtieths = std::chrono::duration<qint64, std::ratio<1, 60>>;
Fields TrackTimeFieldsOfSixtieths(Sixtieths length);
// For a ripped track, whose length is a true time such as 00:04:35: NewTrackTime alone, TrackTime Null.
Fields TrackTimeFieldsOfTrueTime(QTime length);

// The record label that the catalogue has learnt for a UPC code's maker digits; empty when none.
QString GetManufacturer(Connection& catalogue, const QString& upcCode);
// Learns the label, unless the code has no maker digits or they are known already.
void SetManufacturer(Connection& catalogue, const QString& name, const QString& upcCode);
