// Rewrites a Jet-style statement for the engine that is to run it.
#pragma once

#include <QString>

enum class SQLType : int { Unnamed = 1, Jet = 2, SqlServer = 3, Oracle = 4, MySql = 5 };

// The LIKE wildcards, the same in every dialect.
inline constexpr QChar SQLWildcard = u'%';
inline constexpr QChar SQLSingleCharWildcard = u'_';

// The collation by which a database file's lists are sorted. It exists only while the program has
// the file open, so it must never get into the schema.
inline constexpr char ListCollation[] = "listorder";

// Translates bracketed names, TRUE and FALSE, concatenation with & (or with + beside a quoted text),
// IIf, Len, IsNull, #dates#, LIKE patterns, DISTINCTROW and DELETE *. Works on tokens: quoted texts
// and longer names are never touched, and comments are left out.
QString CleanSQL(const QString& sql, SQLType dialect);
