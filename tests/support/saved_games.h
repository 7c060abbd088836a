#pragma once
// A saved game written by hand in the game's own layout, as every build
// before today wrote it: the fixture of the tests that read saved games.
#include "core/saved_game.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

namespace rw::test {

// A hand-written saved game in the game's own layout: one value per line,
// numbers in signed form with a trailing blank, CR LF line ends.
inline QByteArray handWrittenGame(int lines = kGameLines, const char* skillAgain = "2 ")
{
    QList<QByteArray> v;
    for (int i = 0; i <= 16; ++i) v << QByteArray::number(i == 7 ? 3 : (i == 1 ? 21 : 0)).prepend(' ') + ' ';
    for (int i = 0; i <= 65; ++i) v << (i == 0 ? " 3 " : (i == 1 ? " 21 " : " 255 "));
    for (int i = 0; i <= 16; ++i) v << (i == 16 ? " 129 " : (i == 3 ? " 32 " : " 64 "));
    v << "-1 " << " 1800 ";                      // TestPassed, Money
    v << " 16 " << " 1 " << "12/23/97 06:00:00 AM" << " 0 " << "P" << "Piedmo" << "Dan Boone"
      << " 3 " << " 0 " << "-1 " << "-2 " << " 6 " << "deerhit1" << "EMPTY" << "deer1"
      << " 8.5 " << " 180.25 " << "3Pstnd2" << " 2 " << " 4 " << " 1 " << " 120 " << skillAgain
      << " 14 " << "-7 " << " 2 " << "r280" << " 7 " << " 6 " << " 1 " << "Points" << " 16 "
      << " 2 " << " 64 " << " 0 " << " 0 " << " 5 " << " 3 " << " 0 " << "A quiet oak ridge";
    for (int i = 0; i <= 9; ++i) v << QByteArray::number(i - 5) << QByteArray::number(9 - i);
    EXPECT_EQ(v.size(), kGameLines);
    QByteArray out;
    for (int i = 0; i < lines && i < v.size(); ++i)
        out += v[i] + "\r\n";
    return out;
}

}  // namespace rw::test
