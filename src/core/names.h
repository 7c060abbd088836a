#pragma once
// The numbers and words the game's rules and screens share, spelled once:
// the kinds of place (`LocKind`), the equipment slots (`Equip` index) and
// their names, the outfitter's categories, the `FlowState` words, the
// `RecordMode` values and the names the modal screens register under.
// Header-only and Qt Core only: the content generators use it too.

#include <QString>

#include <array>

namespace rw {

// `LocKind`: the kind of place the hunter is at.
namespace place {
inline constexpr int Lodge = 0;
inline constexpr int Place = 1;  // a place on the way; keeps the bars it has
inline constexpr int Camp = 2;
inline constexpr int Stand = 3;
inline constexpr int Range = 5;  // the target range
}  // namespace place

// `Equip` slots (1..16; index 0 belongs to no slot).
namespace slot {
inline constexpr int Hat = 1;
inline constexpr int Coat = 2;
inline constexpr int Pants = 3;
inline constexpr int Blaze = 4;
inline constexpr int Coveralls = 5;
inline constexpr int Footwear = 6;
inline constexpr int Optics = 7;
inline constexpr int Calls = 8;
inline constexpr int Lures = 9;
inline constexpr int Scents = 10;
inline constexpr int WindIndicator = 11;
inline constexpr int Knife = 12;
inline constexpr int Tent = 13;
inline constexpr int SleepingBag = 14;
inline constexpr int Baggage = 15;
inline constexpr int Safety = 16;
// Optics items above this number are rangefinders (they show the range).
inline constexpr int LastBinoculars = 4;
inline constexpr int Count = 16;
// The names of slots 1..16 (Names[slot - 1]).
inline constexpr std::array<const char*, Count> Names = {
    "Hat",   "Coat",  "Pants",          "Blaze", "Coveralls", "Footwear",     "Optics",  "Calls",
    "Lures", "Scents", "Wind Indicator", "Knife", "Tent",      "Sleeping Bag", "Baggage", "Safety"};
}  // namespace slot

// The outfitter's categories: the tabs of the store and the inventory, the
// "Category" of a catalog item; "CatNumber" 1..5 is tab index 0..4.
namespace category {
inline constexpr int Count = 5;
inline constexpr std::array<const char*, Count> Names = {"Clothing", "Optics", "Tools", "Camping", "Safety"};
}  // namespace category

// `FlowState` words: how a modal screen ended, or why it was opened.
namespace flow {
inline constexpr QLatin1String MainMenu{"MAINMENU"};
inline constexpr QLatin1String Postcard{"POSTCARD"};
inline constexpr QLatin1String Loaded{"LOADED"};
inline constexpr QLatin1String QuitGame{"QUIT GAME"};
inline constexpr QLatin1String Restart{"RESTART"};
inline constexpr QLatin1String Cancel{"CANCEL"};
inline constexpr QLatin1String GoBack{"GOBACK"};
}  // namespace flow

// `RecordMode`: why the licence screen or the record book was opened.
namespace recordMode {
inline constexpr int BuyTags = 1;
inline constexpr int ChooseQuarry = 2;
inline constexpr int Browse = 3;
inline constexpr int AfterKill = 4;
}  // namespace recordMode

// The modal screens, by the names they register under.
namespace screen {
inline constexpr char Talk[] = "Talkform";
inline constexpr char Menu[] = "Filer";
inline constexpr char Licence[] = "Licence";
inline constexpr char Weapons[] = "Weapons";
inline constexpr char Store[] = "Catalog";
inline constexpr char RecordBook[] = "RecordBook";
inline constexpr char TrophyPage[] = "Shotdata";
inline constexpr char SafetyTest[] = "Hunttest";
inline constexpr char VideoPlayer[] = "Aviplay";
inline constexpr char TargetRange[] = "Trange";
inline constexpr char ShotScene[] = "Videoshot";
inline constexpr char Inventory[] = "Inventory";
inline constexpr char Guide[] = "Hguide";
// The week's figures, shown when the hunt ends.
inline constexpr char WeekSummary[] = "WeekSummary";
// The map of the world's places (the hunt screen's Map button).
inline constexpr char Map[] = "PlaceMap";
// The player's settings, from world selection and the game menu.
inline constexpr char Settings[] = "Settings";
// Every name above: no screen registers under another.
inline constexpr std::array<const char*, 16> All = {Talk,       Menu,       Licence,     Weapons,     Store,
                                                    RecordBook, TrophyPage, SafetyTest,  VideoPlayer, TargetRange,
                                                    ShotScene,  Inventory,  Guide,       WeekSummary, Map,
                                                    Settings};
}  // namespace screen

}  // namespace rw
