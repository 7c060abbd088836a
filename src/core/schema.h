#pragma once
// The data tables of the installation folder: file names, field names and,
// for the tables the content generators write, the columns in file order.
// The game and the generators both read them from here, so a field is
// spelled once. W is the world letter.
#include "core/data_table.h"

#include <QList>
#include <QString>

namespace rw::schema {

using Col = DataColumn::Type;

// W + "paths.isd": the places and the links between them.
namespace paths {
inline QString file(const QString& worldLetter) { return worldLetter + QStringLiteral("paths.isd"); }
inline constexpr char Hypername[] = "Hypername";
inline constexpr char Location[] = "Location";
inline constexpr char Loctype[] = "Loctype";
inline constexpr char Filejump[] = "filejump";
inline constexpr char Description[] = "Description";
inline constexpr char Range[] = "Range";
inline constexpr char Yards[] = "Yards";
inline constexpr char Terrain[] = "Terrain";
inline QList<DataColumn> columns()
{
    return {{Hypername, Col::Text}, {Location, Col::Real}, {Loctype, Col::Integer},  {Filejump, Col::Text},
            {Description, Col::Text}, {Range, Col::Integer}, {Yards, Col::Integer}, {Terrain, Col::Integer}};
}
}  // namespace paths

// W + "video.isd": the clip sets of the animals of a world.
namespace video {
inline QString file(const QString& worldLetter) { return worldLetter + QStringLiteral("video.isd"); }
inline constexpr char Animalnum[] = "Animalnum";
inline constexpr char Videoname[] = "Videoname";
inline constexpr char Size[] = "Size";
inline constexpr char Weight[] = "Weight";
inline constexpr char HitGun[] = "HitGun";
inline constexpr char HitArrow[] = "HitArrow";
inline constexpr char Escape[] = "Escape";
inline QList<DataColumn> columns()
{
    return {{Animalnum, Col::Integer}, {Videoname, Col::Text}, {Size, Col::Text},  {Weight, Col::Text},
            {HitGun, Col::Text},       {HitArrow, Col::Text},  {Escape, Col::Text}};
}
}  // namespace video

// "Asounds.isd": the stretch of the animal sound file per animal.
namespace sounds {
inline QString file() { return QStringLiteral("Asounds.isd"); }
inline constexpr char ID[] = "ID";
inline constexpr char AnimalStart[] = "Animal Start";
inline constexpr char AnimalStop[] = "Animal Stop";
inline QList<DataColumn> columns() { return {{ID, Col::Integer}, {AnimalStart, Col::Integer}, {AnimalStop, Col::Integer}}; }
}  // namespace sounds

// "Clinks.isd": the lines of each cue, in order.
namespace links {
inline QString file() { return QStringLiteral("Clinks.isd"); }
inline constexpr char Hypname[] = "Hypname";
inline constexpr char Sequence[] = "sequence";
inline constexpr char ConvName[] = "Conv Name";
inline QList<DataColumn> columns() { return {{Hypname, Col::Text}, {Sequence, Col::Integer}, {ConvName, Col::Integer}}; }
}  // namespace links

// W + "snoun.isd": the voice lines of a world.
namespace lines {
inline QString file(const QString& worldLetter) { return worldLetter + QStringLiteral("snoun.isd"); }
inline constexpr char ConvName[] = "Conv Name";
inline constexpr char WaveFile[] = "Wave File";
inline constexpr char Engstart[] = "Engstart";
inline constexpr char Engend[] = "Engend";
inline constexpr char Engtext1[] = "Engtext1";
inline constexpr char Engtext2[] = "Engtext2";
inline constexpr char Engtext3[] = "Engtext3";
inline constexpr char Whopic[] = "whopic";
inline QList<DataColumn> columns()
{
    return {{ConvName, Col::Integer}, {WaveFile, Col::Text}, {Engstart, Col::Integer}, {Engend, Col::Integer},
            {Engtext1, Col::Text},    {Engtext2, Col::Text}, {Engtext3, Col::Text},    {Whopic, Col::Text}};
}
}  // namespace lines

// "catalog.isd": the items of the store.
namespace catalog {
inline QString file() { return QStringLiteral("catalog.isd"); }
inline constexpr char ID[] = "ID";
inline constexpr char Item[] = "Item";
inline constexpr char ItemDescription[] = "Item Description";
inline constexpr char Cost[] = "Cost";
inline constexpr char Category[] = "Category";
inline constexpr char CatNumber[] = "CatNumber";
inline constexpr char SubCategory[] = "Sub-Category";
inline constexpr char SubCatNumber[] = "Sub-CatNumber";
inline constexpr char Sequence[] = "sequence";
inline QList<DataColumn> columns()
{
    return {{ID, Col::Integer},          {Item, Col::Text},         {ItemDescription, Col::Text},
            {Cost, Col::Integer},        {Category, Col::Text},     {CatNumber, Col::Integer},
            {SubCategory, Col::Text},    {SubCatNumber, Col::Integer}, {Sequence, Col::Integer}};
}
}  // namespace catalog

// "weapon.isd": the weapons, one record per weapon number.
namespace weapon {
inline QString file() { return QStringLiteral("weapon.isd"); }
inline constexpr char ID[] = "ID";
inline constexpr char Weapon[] = "Weapon";
inline constexpr char Description[] = "Description";
inline constexpr char Length[] = "Length";
inline constexpr char Weight[] = "Weight";
inline constexpr char Ammunition[] = "Ammunition";
inline constexpr char Velocity[] = "Velocity";
inline constexpr char Game[] = "Game";
inline constexpr char Trajectory[] = "Trajectory";
inline constexpr char POA[] = "POA";
inline constexpr char Energy[] = "Energy";
inline QList<DataColumn> columns()
{
    QList<DataColumn> c{{ID, Col::Integer}};
    for (const char* n : {Weapon, Description, Length, Weight, Ammunition, Velocity, Game, Trajectory, POA, Energy})
        c.push_back({QString::fromLatin1(n), Col::Text});
    return c;
}
}  // namespace weapon

// "trophy.isd": the record book, the one table the game writes.
namespace trophy {
inline QString file() { return QStringLiteral("trophy.isd"); }
inline constexpr char Animaltype[] = "Animaltype";
inline constexpr char Hunter[] = "Hunter";
inline constexpr char Size[] = "Size";
inline constexpr char Weight[] = "Weight";
inline constexpr char Area[] = "Area";
inline constexpr char Weapon[] = "Weapon";
inline constexpr char Range[] = "Range";
inline constexpr char Time[] = "Time";
inline constexpr char Skill[] = "Skill";
inline QList<DataColumn> columns()
{
    QList<DataColumn> c;
    for (const char* n : {Animaltype, Hunter, Size, Weight, Area, Weapon, Range, Time, Skill})
        c.push_back({QString::fromLatin1(n), Col::Text});
    return c;
}
}  // namespace trophy

}  // namespace rw::schema
