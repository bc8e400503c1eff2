// How the reports write their values.
#pragma once

#include "platform/data/Value.h"

QString AsCount(const Value& value);       // 1,204
QString AsPrice(const Value& value);       // $1,234.50
QString AsDate(const Value& value);        // 03/07/2004
QString AsClockTime(const Value& value);   // 01:58
QString AsTrackNumber(const Value& value); // "7. "

// 4:35, and 75:02 beyond the hour.
QString TrackLength(int seconds);

// "first: second", or whichever of them there is.
QString WithColon(const QString& first, const QString& second);
