/*
 * Turns an error number into its message text and throws it as a RuntimeError, which carries the
 * number and description for the handler and a combined line for what().
 */
#include "core/errors.h"

namespace rw {

QString errorDescription(int number)
{
    switch (number) {
    case err::Overflow: return QStringLiteral("Overflow");
    case err::OutOfMemory: return QStringLiteral("Out of memory");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::BadFileName: return QStringLiteral("Bad file name or number");
    case err::FileNotFound: return QStringLiteral("File not found");
    case err::FileAlreadyOpen: return QStringLiteral("File already open");
    case err::BadRecordLength: return QStringLiteral("Bad record length");
    case err::DiskFull: return QStringLiteral("Disk full");
    case err::InputPastEnd: return QStringLiteral("Input past end of file");
    case err::PermissionDenied: return QStringLiteral("Permission denied");
    case err::PathFileAccess: return QStringLiteral("Path/File access error");
    case err::PathNotFound: return QStringLiteral("Path not found");
    case err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case err::InvalidFileFormat: return QStringLiteral("Invalid file format");
    case err::SyntaxError: return QStringLiteral("Syntax error in expression");
    case err::ItemNotFound: return QStringLiteral("Item not found in this collection");
    case err::NoCurrentRecord: return QStringLiteral("No current record");
    case err::CannotOpenTable: return QStringLiteral("Couldn't open the table file");
    // A number without a case above gets this text, so the result is never empty; a new err
    // constant needs its own case to read differently.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// An empty description is replaced by the standard text: RuntimeError(53) has the description
// "File not found" and what() gives "Error 53: File not found". The base class is initialised
// before the members, so it reads description while it is still intact; only the last member may
// move from it.
RuntimeError::RuntimeError(int number, QString description)
    : std::runtime_error(("Error " + QString::number(number) + ": "
                          + (description.isEmpty() ? errorDescription(number) : description))
                             .toStdString()),
      m_number(number),
      m_description(description.isEmpty() ? errorDescription(number) : std::move(description))
{
}

// Declared [[noreturn]], so every path through here has to throw.
void raise(int number, const QString& description)
{
    throw RuntimeError(number, description);
}

}  // namespace rw
