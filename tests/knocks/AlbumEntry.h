// A save that writes two rows: the album, and the label that its UPC code teaches the catalogue.
#pragma once

#include "support/FormTest.h"

// In the main window. Each `serial` has a manufacturer's code of its own.
inline void SaveNewAlbum(Form& window, int serial)
{
    Trigger(window, "new");
    Type(window, QString::asprintf("%06d000000\nAlbum %d\nMara Quill\nKnock %d\n", serial, serial, serial));
    Trigger(window, "save");
}
