// Small rules on plain text.
#pragma once

#include <QStringList>

// The first `count` parts of the text; parts that it lacks are empty.
QStringList SplitString(const QString& text, int count, QChar delimiter);

// The lines of a text file, whichever way they end. A final line end begins no further line.
QStringList SplitLines(const QString& text);

// The company name up to its first blank; it names the company in registry keys.
QString CompanyWord(const QString& companyName);

// The company name as a window shows it: its ";"-separated parts joined by " *".
QString CompanyCaption(const QString& companyName);

// A message as the status bar and the log take it.
QString FoldIntoOneLine(const QString& message);
