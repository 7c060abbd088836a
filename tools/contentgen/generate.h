#pragma once
// The parts of the data generator. Each writes its files through Output.
#include "output.h"

#include "contentlib/document.h"
#include "contentlib/outfit.h"
#include "contentlib/places.h"

namespace rw::gen {

struct Sources {
    QString folder;
    content::WorldLibrary worlds;
    content::Catalog catalog;
    content::Unequipped unequipped;
    content::SpeciesList species;
    content::WeaponSet baseWeapons, expansionWeapons;
    content::Ratings ratings;
    content::QuestionList questions;

    // Reads and cross-checks every source; raises SourceError or returns the
    // problems found between sources (empty when all is well).
    static Sources read(const QString& folder);
    QStringList validate() const;
    // Species huntable under a world code: the union over both sets, because
    // the huntable-species file is named by the code alone.
    std::vector<int> huntable(const QString& worldCode) const;
    const content::WeaponSet& weapons(bool expansion) const { return expansion ? expansionWeapons : baseWeapons; }
};

void writeDataFiles(const Sources& s, Output& out);
void writeTables(const Sources& s, Output& out);
void writeDocuments(const Sources& s, Output& out);

// The start of every new game, in the saved-game layout (162 lines).
QByteArray newGameFile();
// The column lists of the tables, as the game reads them.
QList<DataColumn> pathsColumns();
QList<DataColumn> catalogColumns();
QList<DataColumn> weaponColumns();
QList<DataColumn> trophyColumns();

}  // namespace rw::gen
