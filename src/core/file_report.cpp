/*
 * Shows file errors in a message box, working out the error number from the file's state on disk
 * when the caller has only a path.
 */
#include "core/file_report.h"

#include "core/text_format.h"

#include <QFileInfo>

namespace rw {

QString fileErrorText(int number, const QString& description, const QString& fullPath)
{
    return QStringLiteral("Error:") + signedText(number) + QStringLiteral(" ") + description
           + QStringLiteral("\r\n") + fullPath;
}

void reportFileError(Messages& messages, const RuntimeError& e, const QString& fullPath)
{
    messages.show(fileErrorText(e.number(), e.description(), fullPath), mb::OKOnly, QStringLiteral("Error Test"));
}

int unreadableFileError(const QString& fullPath)
{
    const QFileInfo info(fullPath);
    // Tested before readability, since a missing file is not readable either and would give 70
    // instead of 53. A directory also gives 53.
    if (!info.exists() || !info.isFile())
        return err::FileNotFound;
    if (!info.isReadable())
        return err::PermissionDenied;
    return err::InvalidFileFormat;
}

void reportUnreadableFile(Messages& messages, const QString& fullPath)
{
    reportFileError(messages, RuntimeError(unreadableFileError(fullPath)), fullPath);
}

}  // namespace rw
