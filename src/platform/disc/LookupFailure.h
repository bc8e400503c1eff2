// Why a disc could not be looked up. These are everyday events, so the caller catches and explains them.
#pragma once

#include <QString>

enum class LookupProblem { NoDisc, BadAddress, Unreachable, TimedOut, Refused, NoMatch, Malformed };

struct LookupFailure {
    LookupProblem Problem;
    QString Detail; // one short line in the server's or the network's words; may be empty
};
