// The window that is up while the program starts. Start-up's boxes and dialogs belong to it.
#pragma once

#include "main/forms/AppForm.h"

class SplashScreen : public AppForm {
    Q_OBJECT

public:
    explicit SplashScreen(Context& context);

    // The window system takes a moment to put a window up, and the steps that follow let it paint nothing.
    void WaitUntilPainted();

private:
    void Form_Load() override;
    void Form_QueryUnload() override {}
};
