#pragma once
// The installation folder is the player's own: saved games, equipment files
// and the trophy book live there and outlast every rebuild of the content.
// The data tables the game only reads are copied in from the templates the
// content build makes (content root + "install/Dbase/" and "install/Xdbase/")
// whenever they differ; the trophy table is copied only when the player has
// none yet, so making the content again never wipes a record.
#include <QString>
#include <QStringList>

namespace rw {

inline constexpr const char* kTrophyTable = "trophy.isd";

struct InstallReport {
    QStringList copied;   // tables brought in or brought up to date
    QStringList failed;   // tables that could not be copied (with the reason)
    QStringList repaired; // what was done about a damaged trophy book, in the player's words
};

// templatesRoot: host folder holding Dbase/ and Xdbase/; installDir: host folder.
InstallReport PrepareInstallFolder(const QString& templatesRoot, const QString& installDir);

}  // namespace rw
