#pragma once
// Where the picture key saves a picture of the screen: the player's pictures
// folder, under a name that tells the game and the moment.
#include <QDateTime>
#include <QString>

namespace rw {

// The player's pictures folder; his home folder when the desktop names none.
QString PicturesFolder();

// "<folder>/Ridgewild 2027-01-04 05.31.02.png", with " (2)", " (3)" ... when
// a picture of that second is there already.
QString PictureFilePath(const QString& folder, const QDateTime& when);

}  // namespace rw
