/*
 * These overloads sit in the global namespace beside the Qt classes, where GoogleTest finds them
 * by argument type. Quotes make blanks visible, and lists print in brackets.
 */
#pragma once
// Lets GoogleTest print Qt values in failure messages.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QString& s, std::ostream* os) { *os << s; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << ('[' + l.join(QStringLiteral(", ")) + ']'); }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
