#pragma once
// The one report of a failed file read or write: "Error: 53 File not found",
// a line break and the full path, title "Error Test", OK only.
#include "core/errors.h"
#include "core/services.h"

#include <QString>

#include <new>

namespace rw {

QString fileErrorText(int number, const QString& description, const QString& fullPath);
void reportFileError(Messages& messages, const RuntimeError& e, const QString& fullPath);

// A content file that a component could not open as what it should be (a
// clip, a page): 53 File not found when it is not there, 70 Permission
// denied when it cannot be read, otherwise 321 Invalid file format (cut
// short or damaged). The report is the one above.
int unreadableFileError(const QString& fullPath);
void reportUnreadableFile(Messages& messages, const QString& fullPath);

// Runs a file procedure under the trap: a run-time error inside it is reported
// with the path and the procedure ends there; returns false when it did.
template <typename F>
bool underFileTrap(Messages& messages, const QString& fullPath, F&& body)
{
    try {
        body();
        return true;
    } catch (const RuntimeError& e) {
        reportFileError(messages, e, fullPath);
        return false;
    } catch (const std::bad_alloc&) {
        // A file far larger than its format holds is a damaged file too.
        reportFileError(messages, RuntimeError(err::OutOfMemory), fullPath);
        return false;
    }
}

}  // namespace rw
