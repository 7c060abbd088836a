#include "core/saved_game.h"

#include "core/text_format.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/saved_games.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>
#include <sys/resource.h>
#include <QTimeZone>

namespace rw {
namespace {

using test::handWrittenGame;

// The test framework builds a new fixture for each test, so files, state and recorded messages do
// not carry over from one test to the next.
class SavedGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.InstallDir = folder.path();
        // The extension lacks its last letter. The kind passed to the calls completes it: ".RW"
        // with "G" gives ".RWG", with "E" it gives ".RWE".
        gs.SaveExt = QStringLiteral(".RW");
    }
    test::TempFolder folder;
    GameState gs;
    test::ScriptedMessages msg;
};

// Covers each type of line: padded and negative numbers, text, fractions and a date. The two-digit
// year 97 must read as 1997, and the time is taken as UTC.
TEST_F(SavedGames, LoadsAHandWrittenGameFile)
{
    const QString path = folder.write("JOHN.RWG", handWrittenGame());
    ASSERT_TRUE(LoadGameFile(gs, msg, path, QStringLiteral("G")));
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(gs.Equip[1], 21);
    EXPECT_EQ(gs.Equip[7], 3);
    EXPECT_EQ(gs.InvItems[2], 255);
    EXPECT_EQ(gs.TagState[3], 32);
    EXPECT_EQ(gs.TagState[16], 129);
    EXPECT_EQ(gs.TestPassed, -1);
    EXPECT_EQ(gs.Money, 1800);
    EXPECT_EQ(gs.HuntSpecies, 16);
    EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 23), QTime(6, 0, 0), QTimeZone::utc()));
    EXPECT_EQ(gs.WorldCode, QStringLiteral("Piedmo"));
    EXPECT_EQ(gs.HunterName, QStringLiteral("Dan Boone"));
    EXPECT_EQ(gs.OpticsPower, -2);
    EXPECT_EQ(gs.ClipEscape, QStringLiteral("EMPTY"));
    EXPECT_DOUBLE_EQ(gs.TrophySize, 8.5);
    EXPECT_DOUBLE_EQ(gs.TrophyWeight, 180.25);
    EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd2"));
    EXPECT_EQ(gs.RangeYards, 120);
    EXPECT_EQ(gs.Skill, 2);  // the second copy wins
    EXPECT_EQ(gs.ToolScore, -7);
    EXPECT_EQ(gs.WeaponPic, QStringLiteral("r280"));
    EXPECT_EQ(gs.HitFlags, 64);
    EXPECT_EQ(gs.StandDesc, QStringLiteral("A quiet oak ridge"));
    EXPECT_EQ(gs.SightV[0], -5);
    EXPECT_EQ(gs.SightH[0], 9);
    EXPECT_EQ(gs.SightV[9], 4);
    EXPECT_EQ(gs.SightH[9], 0);
}

// The fields set beforehand lie beyond what an equipment file carries, so they must come through
// the load untouched, while Money and TagState are replaced from the file.
TEST_F(SavedGames, EquipmentFileChangesOnlyTheOutfit)
{
    const QString path = folder.write("JOHN.RWE", handWrittenGame(kEquipmentLines));
    gs.HunterName = QStringLiteral("Keep");
    gs.PanoName = QStringLiteral("3Pstnd1");
    gs.GameTime = QDateTime(QDate(1997, 12, 24), QTime(9, 0, 0), QTimeZone::utc());
    gs.Skill = 1;
    ASSERT_TRUE(LoadGameFile(gs, msg, path, QStringLiteral("E")));
    EXPECT_EQ(gs.Money, 1800);
    EXPECT_EQ(gs.TagState[16], 129);
    EXPECT_EQ(gs.HunterName, QStringLiteral("Keep"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd1"));
    EXPECT_EQ(gs.Skill, 1);
    EXPECT_EQ(gs.GameTime.time(), QTime(9, 0, 0));
}

// Loading is not all or nothing: values are stored as they are read, so a state after a failed
// load is a mix of new and old. A caller that needs the old state whole must keep a copy itself.
TEST_F(SavedGames, FailedReadKeepsWhatWasReadAndReportsErrorTest)
{
    struct Case {
        QByteArray data;
        int error;
    };
    QByteArray badDate = handWrittenGame();
    badDate.replace("12/23/97 06:00:00 AM", "tomorrow");
    QByteArray badNumber = handWrittenGame();
    badNumber.replace(" 1800 ", " lots ");
    const Case cases[] = {{handWrittenGame(110), err::InputPastEnd}, {badDate, err::TypeMismatch}, {badNumber, err::TypeMismatch}};
    for (const Case& c : cases) {
        GameState g;
        g.Money = 5;
        g.HunterName = QStringLiteral("old");
        test::ScriptedMessages m;
        const QString path = folder.write("BAD.RWG", c.data);
        EXPECT_FALSE(LoadGameFile(g, m, path, QStringLiteral("G")));
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Error Test"));
        // signedText puts a blank in front of a positive number, which gives texts such as "Error:
        // 53". The path of the file closes the message after a CR LF.
        EXPECT_TRUE(m.shown[0].text.startsWith(QStringLiteral("Error:") + signedText(c.error))) << m.shown[0].text;
        EXPECT_TRUE(m.shown[0].text.endsWith(QStringLiteral("\r\n") + path));
        EXPECT_EQ(g.Equip[1], 21);  // read before the failure
    }
    GameState g;
    g.Money = 5;
    LoadGameFile(g, msg, folder.write("SHORT.RWG", handWrittenGame(110)), QStringLiteral("G"));
    EXPECT_EQ(g.HunterName, QStringLiteral("Dan Boone"));  // line 109, read
    EXPECT_EQ(g.CallUsed, 0);                              // line 112, never reached
    // A file that is not there takes the same route as a damaged one: false, and one message with
    // its own error number.
    GameState missing;
    test::ScriptedMessages m2;
    EXPECT_FALSE(LoadGameFile(missing, m2, folder.file("NONE.RWG"), QStringLiteral("G")));
    EXPECT_TRUE(m2.shown.at(0).text.startsWith(QStringLiteral("Error: 53 File not found\r\n")));
}

TEST_F(SavedGames, WriterLayout)
{
    LoadGameFile(gs, msg, folder.write("IN.RWG", handWrittenGame()), QStringLiteral("G"));
    const QByteArray text = GameFileText(gs, QStringLiteral("G"));
    const QList<QByteArray> lines = text.split('\n');
    // Splitting at the line feed leaves each CR on its line and adds one empty piece after the
    // last line feed, hence the extra 1.
    ASSERT_EQ(lines.size(), kGameLines + 1);  // the last line ends in CR LF
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_EQ(lines[0], QByteArray(" 0 \r"));
    EXPECT_EQ(lines[83], QByteArray(" 64 \r"));
    EXPECT_EQ(lines[100], QByteArray("-1 \r"));
    // The date is written in the writer's own form, not copied from the input: "12/23/97 06:00:00
    // AM" comes back with a four-digit year and without the leading zero of the hour.
    EXPECT_EQ(lines[104], QByteArray("12/23/1997 6:00:00 AM\r"));
    EXPECT_EQ(lines[108], QByteArray("Dan Boone\r"));
    EXPECT_EQ(lines[117], QByteArray(" 8.5 \r"));
    EXPECT_EQ(lines[118], QByteArray(" 180.25 \r"));
    // Both copies of Skill must be equal in a written file. The reader lets the second one win, so
    // a stale second copy would undo the first.
    EXPECT_EQ(lines[103], lines[124]);
    EXPECT_EQ(GameFileText(gs, QStringLiteral("E")).count('\n'), kEquipmentLines);
}

TEST_F(SavedGames, RoundTripOfAFullyPopulatedState)
{
    GameState a;
    for (int i = 0; i <= 16; ++i) { a.Equip[i] = i * 3; a.TagState[i] = 128 + i % 10; }  // every count a tag can hold
    for (int i = 0; i <= 65; ++i) a.InvItems[i] = i % 2 ? 255 : i;
    a.TestPassed = True; a.Money = -32768; a.HuntSpecies = 9; a.Skill = 2;
    a.GameTime = QDateTime(QDate(1997, 12, 26), QTime(18, 59, 1), QTimeZone::utc());
    a.World = 3; a.WorldLetter = QStringLiteral("Y"); a.WorldCode = QStringLiteral("Yukon");
    a.HunterName = QStringLiteral("Smith, Jr. \"Bud\"");  // a comma and quotes survive
    a.LocKind = 3; a.LodgeGreeting = True; a.CallUsed = True; a.OpticsPower = -3; a.SpookTicks = 6;
    a.ClipHit = QStringLiteral("moosehit"); a.ClipEscape = QStringLiteral("\"odd"); a.ClipMain = QStringLiteral("moose2");
    a.TrophySize = 52.123456789012345; a.TrophyWeight = 1.0 / 3.0; a.PanoName = QStringLiteral("3Ystnd4");
    a.StandNum = 4; a.Terrain = 6; a.RangeBand = 2; a.RangeYards = 310; a.ClothingScore = 32767; a.ToolScore = -40;
    a.Weapon = 4; a.WeaponPic = QStringLiteral("r338"); a.WeaponRating = -10; a.HitZone = 7; a.HitQuality = -3;
    a.TrophyUnit = QStringLiteral("Rack Spread (in inches)"); a.Species = 11; a.ShotResult = 10; a.HitFlags = -128;
    a.Tracking = True; a.OpticsUp = 1; a.WindDir = 7; a.WindStrength = 4; a.ConvCount = 51; a.StandDesc = QStringLiteral("  leading blanks, and a comma");
    for (int i = 0; i <= 9; ++i) { a.SightV[i] = i - 10; a.SightH[i] = 9 - i; }

    const QString path = SaveFilePath(a.InstallDir.isEmpty() ? gs : a, QStringLiteral("ROUND"), QStringLiteral("G"));
    WriteGameFile(a, path, QStringLiteral("G"));
    GameState b;
    ASSERT_TRUE(LoadGameFile(b, msg, path, QStringLiteral("G")));
    EXPECT_EQ(GameFileText(b, QStringLiteral("G")), GameFileText(a, QStringLiteral("G")));
    EXPECT_EQ(b.HunterName, a.HunterName);
    EXPECT_EQ(b.StandDesc, a.StandDesc);
    EXPECT_EQ(b.ClipEscape, a.ClipEscape);
    EXPECT_NEAR(b.TrophyWeight, a.TrophyWeight, 1e-15);  // 15 significant digits are kept
    EXPECT_EQ(b.GameTime, a.GameTime);
}

// The new contents must not reach the old file until they are complete. A write that fails part
// way has to leave the old bytes as they were.
TEST_F(SavedGames, FailedWriteLeavesTheOldFileWhole)
{
    const QString path = folder.write("KEEP.RWG", "old contents");
    // A file size limit makes the write fail half way, for root as well.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails with an error instead and the program can report it.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // A full game text has 162 lines of at least two bytes each, so 100 bytes cannot hold it. Only
    // the soft limit is lowered, which allows it to be raised again afterwards.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const int error = test::errorNumberOf([&] { WriteGameFile(gs, path, QStringLiteral("G")); });
    // The limit belongs to the whole process, so it is put back before the checks run. It goes
    // before the signal handler, so that no write can meet the low limit with the default action
    // in force.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(error, err::DiskFull);
    EXPECT_EQ(test::TempFolder::read(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("KEEP.RWG")});  // no temporary left
    EXPECT_EQ(test::errorNumberOf([&] { WriteGameFile(gs, folder.file("no/such/DIR.RWG"), QStringLiteral("G")); }), err::PathNotFound);
}

// Names come back in capitals, sorted and without extension, whatever the case of the file on
// disk: "adam.rwg" is listed as ADAM. A bare ".RWG" has no name and is left out.
TEST_F(SavedGames, ListingNamesOfAKind)
{
    folder.write("ZED.RWG", "");
    folder.write("adam.rwg", "");
    folder.write("ADAM.RWE", "");
    folder.write("OTHER.RXG", "");
    folder.write(".RWG", "");
    folder.write("NOTES.TXT", "");
    // Names the save panel could never have written are not listed, so
    // neither a load nor a delete can reach outside the folder.
    for (const char* stray : {"Dbase\\..\\..\\EVIL.RWG", " PAD.RWG", "PAD .RWG", "A.B.RWG", "X,Y.RWG", "ADAM.RWG.RWG"})
        folder.write(QString::fromLatin1(stray), "");
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")), (QStringList{QStringLiteral("ADAM"), QStringLiteral("ZED")}));
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("E")), QStringList{QStringLiteral("ADAM")});
    // The listing follows SaveExt, so the same folder gives other names once the extension
    // changes: ".RX" with "G" matches OTHER.RXG alone.
    gs.SaveExt = QStringLiteral(".RX");
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")), QStringList{QStringLiteral("OTHER")});
}

// CleanSaveName turns typed text into a usable name, and IsValidSaveName tells whether a name is
// already in that form. In " . john" the dot sits between blanks, so trimming must still take
// effect after the dot is dropped.
TEST(SaveNames, OnlyLettersDigitsAndBlanksInCapitals)
{
    EXPECT_EQ(CleanSaveName(QStringLiteral("john 2")), QStringLiteral("JOHN 2"));
    EXPECT_EQ(CleanSaveName(QStringLiteral("  john 2 ")), QStringLiteral("JOHN 2"));  // trimmed on the way in
    EXPECT_EQ(CleanSaveName(QStringLiteral(" . john")), QStringLiteral("JOHN"));
    EXPECT_FALSE(IsValidSaveName(QStringLiteral(" JOHN")));
    EXPECT_FALSE(IsValidSaveName(QStringLiteral("JOHN ")));
    EXPECT_EQ(CleanSaveName(QStringLiteral("../../etc/passwd")), QStringLiteral("ETCPASSWD"));
    EXPECT_EQ(CleanSaveName(QString(200, 'a')).size(), 128);
    EXPECT_TRUE(IsValidSaveName(QStringLiteral("JOHN 2")));
    for (const char* bad : {"", "   ", "a/b", "..", "a\\b", "x.RWG"})
        EXPECT_FALSE(IsValidSaveName(QString::fromLatin1(bad))) << bad;
    // One letter over the limit of 128 is refused here, while CleanSaveName above shortens 200
    // letters to 128.
    EXPECT_FALSE(IsValidSaveName(QString(129, 'A')));
}

// Letters whose capital is more than one letter: what is saved under such a
// name lists, loads and is found again under that name.
TEST_F(SavedGames, ANameWhoseCapitalsAreLongerListsAndLoadsAsSaved)
{
    struct Case {
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {"straße", "STRASSE"},  {"ﬁeld day", "FIELD DAY"}, {"ŉ", "ʼN"},
        {"ﬀ camp", "FF CAMP"}, {"ǰ ridge", "J RIDGE"},     {"ﬆ 2", "ST 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString name = CleanSaveName(QString::fromUtf8(c.typed));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(CleanSaveName(name), name);  // folding a folded name changes nothing
        gs.Money = int(name.size());
        const QString path = SaveFilePath(gs, name, QStringLiteral("G"));
        EXPECT_EQ(test::errorNumberOf([&] { WriteGameFile(gs, path, QStringLiteral("G")); }), 0);
        EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")).count(name), 1);
        EXPECT_EQ(FindSaveFile(gs, name, QStringLiteral("G")), path);
        GameState back;
        EXPECT_TRUE(LoadGameFile(back, msg, FindSaveFile(gs, name, QStringLiteral("G")), QStringLiteral("G")));
        EXPECT_EQ(back.Money, name.size());
    }
    EXPECT_TRUE(msg.shown.empty());
}

TEST(SaveNames, FoldingAFoldedNameChangesNothing)
{
    // Every letter of the basic plane, alone and after another letter.
    for (char32_t u = 0x20; u < 0xD800; ++u) {
        const QString typed = QStringLiteral("A") + QString::fromUcs4(&u, 1);
        const QString once = CleanSaveName(typed);
        ASSERT_EQ(CleanSaveName(once), once) << unsigned(u);
        ASSERT_TRUE(IsValidSaveName(once)) << unsigned(u);
    }
}

// Names that fold to one name are one saved game; a save an earlier build
// wrote under the letters as typed ("STRAßE.RWG") lists, loads and is
// replaced under the folded name.
TEST_F(SavedGames, NamesThatFoldToOneNameAreOneFile)
{
    for (const char* typed : {"straße", "STRASSE", "Straße", "STRAßE"})
        EXPECT_EQ(CleanSaveName(QString::fromUtf8(typed)), QStringLiteral("STRASSE")) << typed;

    gs.Money = 77;
    const QString old = folder.file(QString::fromUtf8("STRAßE.RWG"));
    WriteGameFile(gs, old, QStringLiteral("G"));
    folder.write(QString::fromUtf8("ﬁELD.RWE"), GameFileText(gs, QStringLiteral("E")));
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")), QStringList{QStringLiteral("STRASSE")});
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("E")), QStringList{QStringLiteral("FIELD")});
    EXPECT_EQ(FindSaveFile(gs, QStringLiteral("STRASSE"), QStringLiteral("G")), old);
    GameState back;
    EXPECT_TRUE(LoadGameFile(back, msg, FindSaveFile(gs, QStringLiteral("FIELD"), QStringLiteral("E")), QStringLiteral("E")));
    EXPECT_EQ(back.Money, 77);

    // Both spellings on disk: the one under the folded name is the one taken,
    // and the name is listed once.
    gs.Money = 88;
    WriteGameFile(gs, SaveFilePath(gs, QStringLiteral("STRASSE"), QStringLiteral("G")), QStringLiteral("G"));
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")), QStringList{QStringLiteral("STRASSE")});
    EXPECT_EQ(FindSaveFile(gs, QStringLiteral("STRASSE"), QStringLiteral("G")), folder.file(QStringLiteral("STRASSE.RWG")));
    DeleteGameFile(FindSaveFile(gs, QStringLiteral("STRASSE"), QStringLiteral("G")));
    EXPECT_EQ(FindSaveFile(gs, QStringLiteral("STRASSE"), QStringLiteral("G")), old);
    DeleteGameFile(old);
    EXPECT_TRUE(ListSavedNames(gs, QStringLiteral("G")).isEmpty());
    EXPECT_TRUE(FindSaveFile(gs, QStringLiteral("STRASSE"), QStringLiteral("G")).isEmpty());
}

// A link in the folder is no saved game: it could lead a load anywhere.
TEST_F(SavedGames, LinksAreNoSavedGames)
{
    test::TempFolder outside;
    const QString target = outside.write("REAL.RWG", handWrittenGame());
    struct Case {
        const char* link;
        QString to;
    };
    const Case cases[] = {{"LINKED.RWG", target}, {"GONE.RWG", outside.file("NOTHING.RWG")}, {"UP.RWG", outside.path()}};
    for (const Case& c : cases)
        ASSERT_TRUE(QFile::link(c.to, folder.file(QString::fromLatin1(c.link)))) << c.link;
    folder.write("PLAIN.RWG", handWrittenGame());
    EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")), QStringList{QStringLiteral("PLAIN")});
    for (const char* name : {"LINKED", "GONE", "UP"}) {
        EXPECT_TRUE(FindSaveFile(gs, QString::fromLatin1(name), QStringLiteral("G")).isEmpty()) << name;
        EXPECT_TRUE(SaveNameIsLink(gs, QString::fromLatin1(name), QStringLiteral("G"))) << name;
    }
    EXPECT_FALSE(SaveNameIsLink(gs, QStringLiteral("PLAIN"), QStringLiteral("G")));
}

// Two limits apply together: 128 characters, and 255 bytes for the file name, of which ".RWG"
// takes 4. The Cyrillic letter needs 2 bytes, so 125 fit (250) and 126 do not (252). The third
// letter needs 3 bytes, so 83 fit (249) and 84 do not (252).
TEST_F(SavedGames, LongNamesInAnyAlphabetFitTheFileSystem)
{
    struct Case {
        QChar letter;
        int keeps;  // letters kept of 128: 251 bytes of UTF-8 with ".RWG"
    };
    const Case cases[] = {{QChar('A'), 128}, {QChar(0x0416), 125}, {QChar(0x732B), 83}};
    for (const Case& c : cases) {
        const QString name = CleanSaveName(QString(128, c.letter));
        EXPECT_EQ(name.size(), c.keeps);
        EXPECT_TRUE(IsValidSaveName(name));
        EXPECT_FALSE(IsValidSaveName(QString(c.keeps + 1, c.letter)));
        // Gives each save its own value, so that the load below proves that the file just written
        // was the one read back.
        gs.Money = c.keeps;
        const QString path = SaveFilePath(gs, name, QStringLiteral("G"));
        EXPECT_EQ(test::errorNumberOf([&] { WriteGameFile(gs, path, QStringLiteral("G")); }), 0);
        EXPECT_EQ(ListSavedNames(gs, QStringLiteral("G")).count(name), 1);
        GameState back;
        EXPECT_TRUE(LoadGameFile(back, msg, path, QStringLiteral("G")));
        EXPECT_EQ(back.Money, c.keeps);
    }
    // A letter beyond the basic plane is never cut in half.
    const QString emoji = QString::fromUcs4(U"\U0001D49C");
    // The letter takes two UTF-16 units. 64 plain letters plus whole pairs give an even length, so
    // an odd one would mean that a pair was split.
    EXPECT_EQ(FitSaveName(QString(64, 'A') + emoji.repeated(60)).size() % 2, 0);
}

TEST_F(SavedGames, EveryYearTheGameHoldsSurvivesASave)
{
    const QDate dates[] = {QDate(1, 1, 1), QDate(99, 12, 31), QDate(100, 1, 1), QDate(999, 1, 1), QDate(999, 12, 31),
                           QDate(1000, 1, 1), QDate(1899, 12, 30), QDate(1929, 2, 28), QDate(1997, 12, 22),
                           QDate(2000, 2, 29), QDate(2029, 6, 1), QDate(9999, 12, 31)};
    for (const QDate& d : dates) {
        for (const QTime& t : {QTime(0, 0, 0), QTime(12, 0, 1), QTime(23, 59, 59)}) {
            GameState a;
            a.GameTime = QDateTime(d, t, QTimeZone::utc());
            const QString path = folder.write("DATE.RWG", GameFileText(a, QStringLiteral("G")));
            GameState b;
            test::ScriptedMessages m;
            ASSERT_TRUE(LoadGameFile(b, m, path, QStringLiteral("G"))) << savedDateText(a.GameTime);
            EXPECT_EQ(b.GameTime, a.GameTime) << savedDateText(a.GameTime);
        }
    }
    EXPECT_EQ(savedDateText(QDateTime(QDate(999, 1, 1), QTime(6, 0), QTimeZone::utc())), QStringLiteral("1/1/0999 6:00:00 AM"));
    EXPECT_EQ(parseSavedDate(QStringLiteral("1/1/999 6:00:00 AM")), QDateTime(QDate(999, 1, 1), QTime(6, 0), QTimeZone::utc()));
    // A state that never had a date writes day zero, which reads back.
    EXPECT_EQ(savedDateText(QDateTime()), QStringLiteral("12/30/1899 12:00:00 AM"));
}

// Being a valid number is not enough: 32767 fits 16 bits but not World. Several cases lie just
// past the last good value, such as WindDir 8 where 7 is accepted, or ConvCount 52 where the round
// trip above uses 51.
TEST_F(SavedGames, AValueOutsideWhatItsFieldHoldsIsADamagedValue)
{
    struct Case {
        int line;  // 1-based line of the game file
        const char* value;
    };
    // World, StandNum, WindDir and more: each stops the read at its line.
    const Case cases[] = {{106, " 32767 "}, {121, " 32767 "}, {139, " 32767 "}, {139, " 8 "}, {139, "-1 "},
                          {140, " 5 "},     {104, " 3 "},     {125, "-1 "},     {128, " 10 "}, {141, " 52 "},
                          {114, " 7 "},     {143, " 11 "},    {162, "-11 "},    {1, " 256 "},  {84, "-1 "},
                          {110, " 6 "},     {138, " 2 "},     {103, " 17 "},    {135, " 11 "}};
    for (const Case& c : cases) {
        QList<QByteArray> lines = handWrittenGame().split('\n');
        // The split removed the line feed but left the CR, so the replacement brings its own CR
        // and the join puts the line feeds back.
        lines[c.line - 1] = QByteArray(c.value) + '\r';
        GameState g;
        g.World = 2;
        test::ScriptedMessages m;
        const QString path = folder.write("RANGE.RWG", lines.join('\n'));
        EXPECT_FALSE(LoadGameFile(g, m, path, QStringLiteral("G"))) << c.line;
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_TRUE(m.shown[0].text.startsWith(QStringLiteral("Error: 6 Overflow\r\n"))) << m.shown[0].text.toStdString();
        EXPECT_EQ(g.Equip[1], c.line > 2 ? 21 : 0);  // read before the damaged line
        if (c.line == 106) {
            EXPECT_EQ(g.World, 2);  // the damaged value itself is not taken
        }
    }
    // The edges of each range are values like any other.
    QList<QByteArray> lines = handWrittenGame().split('\n');
    lines[105] = " 3 \r";
    lines[138] = " 7 \r";
    lines[142] = "-10 \r";
    GameState g;
    ASSERT_TRUE(LoadGameFile(g, msg, folder.write("EDGE.RWG", lines.join('\n')), QStringLiteral("G")));
    EXPECT_EQ(g.World, 3);
    EXPECT_EQ(g.WindDir, 7);
    EXPECT_EQ(g.SightV[0], -10);
}

// Older builds counted a kill without a tag (256 from "not hunted here") and
// kills past the tag's limit; such a save loads, the state mended and the
// player told, never refused.
TEST_F(SavedGames, ATagStateTheGameCannotHoldIsMendedNotRefused)
{
    struct Case {
        const char* what;
        const char* value;
        int limit;  // TagLimit of the species in hand (0: not read yet)
        int want;
    };
    const Case cases[] = {
        {"a kill counted on not hunted here", " 256 ", 2, 64},
        {"two of them", " 257 ", 2, 64},
        {"past the tag's own limit", " 130 ", 2, 32},
        {"past what a tag counts", " 140 ", 0, 32},
        {"neither a tag nor a mark", " 100 ", 2, 64},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines = handWrittenGame().split('\n');
        lines[83 + 11] = QByteArray(c.value) + '\r';  // TagState(11), Moose
        GameState g;
        g.TagLimit[11] = c.limit;
        test::ScriptedMessages m;
        ASSERT_TRUE(LoadGameFile(g, m, folder.write("OLD.RWG", lines.join('\n')), QStringLiteral("G"))) << c.what;
        EXPECT_EQ(int(g.TagState[11]), c.want) << c.what;
        EXPECT_EQ(int(g.TagState[16]), 129) << c.what;  // a sound state stays
        EXPECT_EQ(g.StandDesc, QStringLiteral("A quiet oak ridge")) << c.what;  // the rest of the file is read
        ASSERT_EQ(m.shown.size(), 1u) << c.what;
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Tags Mended"));
        EXPECT_TRUE(m.shown[0].text.endsWith(QStringLiteral("\r\nMoose: ") + QLatin1String(c.want == 32 ? "tag filled" : "no tag")))
            << m.shown[0].text.toStdString();
        EXPECT_EQ(g.TrophyUnit, QStringLiteral("Points")) << "the file's own trophy unit, not the name look-up's";
    }
    // Within its limit a held tag is a sound state: no message.
    GameState g;
    g.TagLimit[16] = 2;
    test::ScriptedMessages m;
    ASSERT_TRUE(LoadGameFile(g, m, folder.write("FINE.RWG", handWrittenGame()), QStringLiteral("G")));
    EXPECT_TRUE(m.shown.empty());
}

// "Not hunted here" belongs to the world it was marked in: an equipment file
// brings the tags and drops its marks, the game in hand keeps its own.
TEST_F(SavedGames, AnEquipmentFileNeverBringsAnotherWorldsMarks)
{
    QList<QByteArray> lines = handWrittenGame(kEquipmentLines).split('\n');
    lines[83 + 2] = " 255 \r";   // Bison: not hunted where the file was saved
    lines[83 + 11] = " 128 \r";  // Moose: a tag held there
    gs.TagState.fill(64);
    gs.TagState[11] = 255;  // the world in hand cannot hunt moose
    ASSERT_TRUE(LoadGameFile(gs, msg, folder.write("AWAY.RWE", lines.join('\n')), QStringLiteral("E")));
    EXPECT_EQ(int(gs.TagState[2]), 64);
    EXPECT_EQ(int(gs.TagState[11]), 255);
    EXPECT_EQ(int(gs.TagState[16]), 129);
    EXPECT_EQ(int(gs.TagState[3]), 32);
    EXPECT_TRUE(msg.shown.empty());
    // A whole saved game is a world of its own: its marks stay.
    GameState g;
    g.TagState[2] = 64;
    QList<QByteArray> game = handWrittenGame().split('\n');
    game[83 + 2] = " 255 \r";
    ASSERT_TRUE(LoadGameFile(g, msg, folder.write("HOME.RWG", game.join('\n')), QStringLiteral("G")));
    EXPECT_EQ(int(g.TagState[2]), 255);
}

// A file of 3 GB in place of a saved game: the real lines, then nothing but
// zero bytes (a sparse file, so the test costs no disk).
TEST_F(SavedGames, AHugeFileIsReadOnlyAsFarAsTheFormatGoes)
{
    // The LL suffix makes the product 64 bits wide. 3221225472 does not fit a 32-bit int.
    const qint64 huge = 3LL * 1024 * 1024 * 1024;
    // Writes the real lines, then stretches the file to full size, which fills the rest with zero
    // bytes. As the head ends in CR LF, the zeros start on a new line that has no end.
    auto sparse = [&](const char* name, const QByteArray& head) {
        const QString path = folder.write(QString::fromLatin1(name), head);
        QFile f(path);
        EXPECT_TRUE(f.resize(huge));
        return path;
    };
    QElapsedTimer clock;
    clock.start();
    GameState g;
    EXPECT_TRUE(LoadGameFile(g, msg, sparse("HUGE.RWG", handWrittenGame()), QStringLiteral("G")));
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(g.SightH[9], 0);
    EXPECT_EQ(g.StandDesc, QStringLiteral("A quiet oak ridge"));
    // One endless line where the file's values should be: reported as a
    // damaged file, the game goes on.
    for (const QByteArray& head : {QByteArray(), handWrittenGame(150), handWrittenGame(107)}) {
        GameState d;
        test::ScriptedMessages m;
        const QString path = sparse("ENDLESS.RWG", head.isEmpty() ? QByteArray() : head);
        EXPECT_FALSE(LoadGameFile(d, m, path, QStringLiteral("G")));
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Error Test"));
        EXPECT_TRUE(m.shown[0].text.startsWith(QStringLiteral("Error: 59 Bad record length\r\n"))) << m.shown[0].text.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 20000);  // a guard against reading it all, not a timing
}

// The two names removed have the dot, the prefix and exactly six characters after the dash. Five
// or eight characters, a missing dot or another prefix keep a file, so the cleanup does not take
// files that merely look similar.
TEST_F(SavedGames, StaleTemporariesOfOurOwnAreRemoved)
{
    for (const char* name : {".rwsave-a1B2c3", ".rwsave-ZZZZZZ", ".rwsave-short", ".rwsave-toolong1", "rwsave-abcdef", "KEEP.RWG", ".other"})
        folder.write(QString::fromLatin1(name), "x");
    EXPECT_EQ(RemoveStaleSaveTemporaries(folder.path()), 2);
    // Names that start with a dot are hidden on Unix and would be missing from the list without
    // QDir::Hidden.
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // Plain sorting goes by character code, which puts the dot first and capitals before small
    // letters, as in the expected list.
    left.sort();
    EXPECT_EQ(left, (QStringList{".other", ".rwsave-short", ".rwsave-toolong1", "KEEP.RWG", "rwsave-abcdef"}));
    EXPECT_EQ(RemoveStaleSaveTemporaries(folder.file("none")), 0);
}

}  // namespace
}  // namespace rw
