// The state of the keyboard's lock keys, which Qt does not offer. Both read as off outside X11.
#pragma once

struct LockKeys {
    bool NumLock = false;
    bool CapsLock = false;
};

LockKeys ReadLockKeys();
