// The real message boxes and file dialogs.
#pragma once

#include "platform/system/Dialogs.h"

class DesktopDialogs : public Dialogs {
public:
    Answer MsgBox(const QString& text, Box style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& proposal) override;
    QString OpenFile(const FileRequest& request) override;
    QString SaveFile(const FileRequest& request) override;
    void Beep() override;
};
