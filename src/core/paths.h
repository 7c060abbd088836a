#pragma once
// Content and installation paths are kept in the game's own form
// ("art\" + ArtRes + "top.bmp", a drive root such as "d:\") and turned into
// host paths here, in one place. A drive root maps to a host folder: the
// content drive to the content folder, any other drive to a folder of its own
// under the per-user data folder. A file whose letter case differs from the
// name asked for is found as well.
#include <QString>

namespace rw {

class PathMap {
public:
    // The folder the build made the content in (or RIDGEWILD_CONTENT).
    static QString defaultContentFolder();
    // The per-user folder for saved games, tables and the trophy book.
    static QString defaultDataFolder();

    // Which drive letter stands for the content folder ('d' unless a setting says otherwise).
    static void setContentDrive(QChar letter, const QString& hostFolder);
    static void setDataFolder(const QString& hostFolder);
    static QString dataFolder();
    static QString contentFolder();

    // While the expansion set is played, a content file that exists under the
    // content folder's expansion overlay ("xpack/" + the same relative path)
    // is used in place of the shared one.
    static void setExpansionOverlay(bool played);
    static bool expansionOverlay();
};

// The overlay folder of the expansion set under the content folder.
inline constexpr char kExpansionOverlay[] = "xpack/";

// True when the text starts with a drive root such as "d:\" or "d:/".
bool isDriveRoot(const QString& path);

// The host path of a game path: separators become '/', a drive root is mapped,
// the expansion overlay is preferred while it is on, and each part of the
// path is matched regardless of letter case when the exact name does not exist.
QString hostPath(const QString& gamePath);

// The game's folder form of a host folder: always ends in a separator.
QString withTrailingSeparator(const QString& folder);

}  // namespace rw
