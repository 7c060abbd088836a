#pragma once
// Small pieces the trophy and test screens share: the look of their labels
// and a picture read from a game path. (The normal pointer after loading is
// every screen's: ui/screen_pointer.h.)
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace rw {

// A label in the dark ink of the trophy screens, on a light plate so it stays
// readable over any background picture.
QLabel* recordLabel(const QString& text, double points = 14, bool bold = false);
// A label without a plate (on a panel of its own).
QLabel* plainLabel(const QString& text, double points = 12, bool bold = false);

// The picture at a game path (ContentRoot + "trophy\..."); a null pixmap when
// it is missing or unreadable.
QPixmap pictureAt(const QString& gamePath);

}  // namespace rw
