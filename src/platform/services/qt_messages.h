#pragma once
// The real message boxes: QMessageBox with the game's button sets (OK, OK and
// Cancel, Yes and No) and icons (stop, exclamation, information).
#include "core/services.h"

#include <QString>

namespace rw {

// The text as the box shows it: "\r\n" and "\n\r" are one line break each, a
// lone "\r" or "\n" is a line break too.
QString messageBoxText(const QString& text);

class QtMessages : public Messages {
public:
    // Shown over the active window; Escape answers No or Cancel where the box
    // has one, OK otherwise.
    int show(const QString& text, int style, const QString& title) override;
};

}  // namespace rw
