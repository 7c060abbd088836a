/*
 * Builds the two-line text for a file error and shows it through the caller's Messages object.
 */
#include "core/file_report.h"

#include "core/text_format.h"

namespace rw {

QString fileErrorText(int number, const QString& description, const QString& fullPath)
{
    return QStringLiteral("Error:") + signedText(number) + QStringLiteral(" ") + description
           + QStringLiteral("\r\n") + fullPath;
}

void reportFileError(Messages& messages, const RuntimeError& e, const QString& fullPath)
{
    // Uses the exception's own description, so a custom text replaces the standard one.
    messages.show(fileErrorText(e.number(), e.description(), fullPath), mb::OKOnly, QStringLiteral("Error Test"));
}

}  // namespace rw
