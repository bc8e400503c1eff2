#include "platform/ui/StrayKeys.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

StrayKeys::StrayKeys()
{
    qGuiApp->installNativeEventFilter(this);
}

bool StrayKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    constexpr int TypeBits = 0x7F;
    auto* key = static_cast<xcb_key_press_event_t*>(message);
    const int type = eventType == "xcb_generic_event_t" ? key->response_type & TypeBits : 0;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;

    const QWindow* front = QGuiApplication::modalWindow();
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (window->winId() == key->event)
            return false;
        if (!front)
            front = window;
    }
    if (front)
        key->event = xcb_window_t(front->winId());
    return false;
}
