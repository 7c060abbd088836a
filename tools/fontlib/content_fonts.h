#pragma once
// The fonts the content generators draw their text with. They are loaded from
// the font files named here (DejaVu Sans and DejaVu Serif, in the folder the
// build names), never matched through the machine's font set-up: with
// isolateFontSystem() the font system knows no other fonts and applies no
// local rendering rules, so a missing style fails loudly instead of being
// faked, and the pictures come out the same everywhere.

#include <QFont>
#include <QString>
#include <QStringList>

namespace rw::content {

// Call before the QGuiApplication is made: the font system starts empty.
void isolateFontSystem();

// Call after: registers every font file. False when one is missing or
// unreadable; *error then names the file and the package that brings it.
bool loadContentFonts(QString* error);

// The font files loaded, as full paths (for messages and tests).
QStringList contentFontFiles();

QFont serifFont(double pixelSize, bool bold = true, bool italic = false);
QFont sansFont(double pixelSize, bool bold = false);

} // namespace rw::content
