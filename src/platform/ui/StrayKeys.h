// A key typed while a menu or a box is open is addressed to it. When the program gets to that key
// only after the menu has gone, Qt throws it away. While this lives, the front window gets it.
#pragma once

#include <QAbstractNativeEventFilter>

class StrayKeys : public QAbstractNativeEventFilter {
public:
    StrayKeys();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
