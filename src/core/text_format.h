#pragma once
// Number and date text in the forms the game shows and stores.
#include <QDateTime>
#include <QString>

#include <optional>

namespace rw {

// Signed number text: a leading blank for zero and positive numbers, a minus
// sign for negative ones.
QString signedText(long long v);
// The same without the leading blank.
QString plainText(long long v);
// "$" followed by signed number text: "$ 2500", "$-40".
QString moneyText(long long v);
// A real in signed form, the shortest decimal with at most 15 significant
// digits: " 2.5", "-0.125", " 1E+20".
QString signedRealText(double v);

QString timeText(const QDateTime& t);      // "h:mm AMPM": "6:00 AM"
QString dayText(const QDateTime& t);       // "dddd": "Monday"
QString dayTimeText(const QDateTime& t);   // "Monday 6:00 AM"
// "#0.00": at least one digit before the point and exactly two after it,
// "0.50", "180.00". The value is rounded as it reads in its 15-digit decimal
// form (the form the game writes reals in), halves away from zero: 2.675
// gives "2.68" although the nearest double lies a hair below 2.675, and
// 0.125 gives "0.13". A value that rounds to zero has no minus sign.
QString fixed2Text(double v);

// The saved-game form: "12/22/1997 6:00:00 AM"; the year always has at least
// four digits ("1/1/0999 ..."), so every year from 1 to 9999 reads back.
// A date never set is written as day zero, 12/30/1899 12:00:00 AM.
QString savedDateText(const QDateTime& t);
// Reads "m/d/yy h:mm:ss AM" or with a three- or four-digit year (two-digit
// years 30..99 are 19xx, 00..29 are 20xx); seconds and the AM/PM word may be
// left out (then the hour is taken as 24-hour). Empty when the text is no date.
std::optional<QDateTime> parseSavedDate(const QString& text);

// Val(): the leading numeric part of a text, 0 when there is none.
double leadingNumber(const QString& text);

}  // namespace rw
