#pragma once
// Run-time errors in the classic numbering the game's messages use
// (6 Overflow, 9 Subscript out of range, 13 Type mismatch, 53 File not found,
// 62 Input past end of file ...). File procedures trap them and show the
// "Error Test" report; anything else reaching the application controller is
// reported once and the program stops cleanly.
#include <QString>
#include <stdexcept>

namespace rw {

namespace err {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int BadRecordLength = 59;  // a value longer than the file's format holds
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidFileFormat = 321;  // a clip or page that is there but cannot be read
inline constexpr int SyntaxError = 3075;   // malformed filter expression
inline constexpr int ItemNotFound = 3265;  // unknown table field
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int CannotOpenTable = 3024;
}  // namespace err

// The description the classic run-time library gives for a number.
QString errorDescription(int number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number, QString description = {});
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

[[noreturn]] void raise(int number, const QString& description = {});

}  // namespace rw
