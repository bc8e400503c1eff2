// Everything that a program asks of the machine it runs on. Tests hand in stand-ins.
#pragma once

#include "platform/system/Clock.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Lifetime.h"
#include "platform/system/Registry.h"
#include "platform/system/Shell.h"

struct Host {
    ::Clock& Clock;
    ::Dialogs& Dialogs;
    ::Shell& Shell;
    ::Registry& Registry;
    ::Lifetime& Lifetime;
};
