// How a database file sorts and searches text. Both work on UTF-8, and are hot paths.
#pragma once

#include <string_view>

// Ignores case, sorts an accented letter with its plain one, and marks before the letters. Below, at or above
// 0.
int CompareForLists(std::string_view a, std::string_view b);

// SQL's LIKE, ignoring case for accented letters too.
bool MatchesLike(std::string_view text, std::string_view pattern);
