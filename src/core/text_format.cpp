/*
 * Turns numbers and dates into the text the game shows and saves, and reads such text back. The
 * functions share no changing state, only constants built on first use, so they can be called in
 * any order. savedDateText and parseSavedDate belong together: the text names no time zone, and
 * the reader takes it as UTC.
 */
#include "core/text_format.h"

#include <QTimeZone>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace rw {

QString signedText(long long v)
{
    return v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v);
}

QString plainText(long long v) { return QString::number(v); }

QString moneyText(long long v) { return QStringLiteral("$") + signedText(v); }

QString signedRealText(double v)
{
    QString s = QString::number(v, 'g', 15);
    // The game writes exponents as "E+20"; both forms read back the same.
    s.replace(QLatin1String("e"), QLatin1String("E"));
    // Negative zero is not below 0, so the text is checked for a minus as well; a blank never
    // stands before a minus sign.
    return (v < 0 || s.startsWith('-')) ? s : QStringLiteral(" ") + s;
}

namespace {
const QLocale& english()
{
    // A fixed locale keeps the day names English whatever the system's language is.
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}
}  // namespace

QString timeText(const QDateTime& t)
{
    const QTime tm = t.time();
    // Hours 0 and 12 both show as 12, and 13 shows as 1: 0:05 gives "12:05 AM".
    const int h12 = tm.hour() % 12 == 0 ? 12 : tm.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12)
        .arg(tm.minute(), 2, 10, QChar('0'))
        .arg(tm.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString dayText(const QDateTime& t)
{
    return english().dayName(t.date().dayOfWeek(), QLocale::LongFormat);
}

QString dayTimeText(const QDateTime& t) { return dayText(t) + QStringLiteral(" ") + timeText(t); }

QString fixed2Text(double v)
{
    if (!std::isfinite(v) || std::abs(v) >= 1e15)
        return QString::number(v, 'f', 2);
    // The 15 significant digits of the value and the power of ten of the
    // first: "2.67500000000000e+00" -> digits 267500000000000, exponent 0.
    const QString e = QString::number(std::abs(v), 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();
    // Hundredths kept: the digits down to the second place after the point.
    const int keep = exponent + 3;
    long long hundredths = 0;
    if (keep > 0) {
        hundredths = digits.left(keep).toLongLong();
        // The first dropped digit decides, and a carry runs through the whole number: 9.996 keeps
        // 999, sees a 6 and becomes 1000, which prints as "10.00".
        if (keep < digits.size() && digits.at(keep) >= QLatin1Char('5'))
            ++hundredths;
    } else if (keep == 0 && digits.at(0) >= QLatin1Char('5')) {
        // No digit is kept here, but the first one stands in the thousandths place: 0.005 rounds
        // up to "0.01", while 0.004 stays "0.00".
        hundredths = 1;
    }
    const QString sign = (v < 0 && hundredths != 0) ? QStringLiteral("-") : QString();
    return sign + QString::number(hundredths / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar('0'));
}

QString savedDateText(const QDateTime& t)
{
    // A state that never had a date holds the game's day zero.
    const QDateTime when = t.isValid() ? t : QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    const QDate d = when.date();
    const QTime tm = when.time();
    const int h12 = tm.hour() % 12 == 0 ? 12 : tm.hour() % 12;
    return QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
        .arg(d.month())
        .arg(d.day())
        .arg(d.year(), 4, 10, QChar('0'))  // 1/1/0999: a short year would read as a two-digit one
        .arg(h12)
        .arg(tm.minute(), 2, 10, QChar('0'))
        .arg(tm.second(), 2, 10, QChar('0'))
        .arg(tm.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QDateTime> parseSavedDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2,4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // Goes by the digits written, not the value: "05" is 2005, but "0005" stays year 5.
    if (m.captured(3).size() == 2)
        year += year >= 30 ? 1900 : 2000;
    const QDate date(year, m.captured(1).toInt(), m.captured(2).toInt());
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QString ampm = m.captured(7).toUpper();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half-day is added: 12 AM is hour 0, 12 PM is 12
        // and 1 PM is 13.
        hour = hour % 12 + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // UTC has no daylight-saving gaps, so each valid clock time exists and keeps its digits when
    // written again.
    return QDateTime(date, time, QTimeZone::utc());
}

double leadingNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    // "12abc" gives 12, and "1e" gives 1 because an exponent without digits is not matched. A
    // number too large for a double, such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

}  // namespace rw
