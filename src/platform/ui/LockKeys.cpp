#include "platform/ui/LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

LockKeys ReadLockKeys()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    XkbStateRec state{};
    if (!x11 || !x11->display() || XkbGetState(x11->display(), XkbUseCoreKbd, &state) != Success)
        return {};
    return {.NumLock = (state.locked_mods & Mod2Mask) != 0, .CapsLock = (state.locked_mods & LockMask) != 0};
}
