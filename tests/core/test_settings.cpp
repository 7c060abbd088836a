#include "core/settings.h"

#include "core/paths.h"
#include "core/reticle.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// The section header is added here, so the cases list bare keys. Each call starts from a new
// GameState, so a key missing from one case shows its default and not the value of the case
// before.
GameState readWith(const test::TempFolder& t, const QByteArray& ini)
{
    GameState gs;
    ReadSettings(gs, t.write("Hunting.ini", "[Hunt]\n" + ini));
    return gs;
}

// With no folder keys, both folders fall back to what PathMap holds at that moment.
TEST(Settings, DefaultsWhenNothingIsSet)
{
    test::TempFolder t;
    const GameState gs = readWith(t, "");
    EXPECT_EQ(gs.ExpansionInstalled, 0);
    EXPECT_EQ(gs.VideoOff, 0);
    EXPECT_EQ(gs.SmallVideo, 0);
    EXPECT_EQ(gs.ScreenH, 0);
    EXPECT_EQ(gs.ScreenW, 0);
    EXPECT_EQ(gs.InstallDir, PathMap::dataFolder());
    EXPECT_EQ(gs.ContentRoot, PathMap::contentFolder());
    EXPECT_TRUE(gs.InstallDir.endsWith('/'));
}

// The shot card is on unless a whole number 0 turns it off: a missing key
// or a value that is no whole number keeps the default.
TEST(Settings, TheShotCardIsOnUnlessTurnedOff)
{
    struct Case {
        const char* ini;
        bool on;
    } const cases[] = {{"", true},          {"SHOTCARD=1\n", true},  {"SHOTCARD=0\n", false}, {"SHOTCARD= 0 \n", false},
                       {"SHOTCARD=2\n", true}, {"SHOTCARD=off\n", true}, {"SHOTCARD=\n", true},  {"SHOTCARD=0.5\n", true}};
    for (const Case& c : cases) {
        test::TempFolder own;  // a file of its own: the settings reader keeps what it read of a file
        EXPECT_EQ(readWith(own, c.ini).ShotCardOn, c.on) << c.ini;
    }
    EXPECT_FALSE(GameState().ShotCardOn) << "off until the settings are read";
}

// The reticle preset is named in any letter case; a name that is no preset
// plays the classic sights and leaves a message for start-up to show.
TEST(Settings, TheReticleIsAPresetNameOrClassic)
{
    struct Case {
        const char* ini;
        const char* style;
        bool problem;
    } const cases[] = {{"", "Classic", false},           {"RETICLE=Yellow\n", "Yellow", false}, {"RETICLE= black \n", "Black", false},
                       {"RETICLE=BOLD\n", "Bold", false}, {"RETICLE=\n", "Classic", false},     {"RETICLE=Neon\n", "Classic", true},
                       {"RETICLE=3\n", "Classic", true}, {"RETICLE=Yellow Black\n", "Classic", true}};
    for (const Case& c : cases) {
        test::TempFolder own;
        const GameState gs = readWith(own, c.ini);
        EXPECT_EQ(gs.ReticleStyle, QString::fromLatin1(c.style)) << c.ini;
        EXPECT_EQ(!gs.ReticleProblem.isEmpty(), c.problem) << c.ini;
        if (c.problem) {
            EXPECT_TRUE(gs.ReticleProblem.contains(QStringLiteral("Classic"))) << gs.ReticleProblem.toStdString();
        }
    }
    EXPECT_EQ(GameState().ReticleStyle, QStringLiteral("Classic"));
    EXPECT_EQ(reticlePresetNames().front(), QStringLiteral("Classic"));
}

// Captions are on unless a whole number 0 turns them off, as the shot card.
TEST(Settings, CaptionsAreOnUnlessTurnedOff)
{
    struct Case {
        const char* ini;
        bool on;
    } const cases[] = {{"", true}, {"CAPTIONS=1\n", true}, {"CAPTIONS=0\n", false}, {"CAPTIONS= 0 \n", false},
                       {"CAPTIONS=yes\n", true}, {"CAPTIONS=\n", true}, {"CAPTIONS=0\nSHOTCARD=1\n", false}};
    for (const Case& c : cases) {
        test::TempFolder own;
        EXPECT_EQ(readWith(own, c.ini).CaptionsOn, c.on) << c.ini;
    }
    {
        test::TempFolder own;
        EXPECT_TRUE(readWith(own, "CAPTIONS=0\n").ShotCardOn) << "the captions key is a key of its own";
    }
    EXPECT_FALSE(GameState().CaptionsOn) << "off until the settings are read";
}

// The fade between places is read the same way, beside the shot card.
TEST(Settings, TheCrossfadeIsOnUnlessTurnedOff)
{
    struct Case {
        const char* ini;
        bool on, shotCard;
    } const cases[] = {{"", true, true},
                       {"CROSSFADE=0\n", false, true},
                       {"CROSSFADE= 0 \nSHOTCARD=0\n", false, false},
                       {"CROSSFADE=1\nSHOTCARD=0\n", true, false},
                       {"CROSSFADE=no\n", true, true},
                       {"CROSSFADE=\n", true, true}};
    for (const Case& c : cases) {
        test::TempFolder own;
        const GameState gs = readWith(own, c.ini);
        EXPECT_EQ(gs.CrossfadeOn, c.on) << c.ini;
        EXPECT_EQ(gs.ShotCardOn, c.shotCard) << c.ini;
    }
    EXPECT_FALSE(GameState().CrossfadeOn) << "off until the settings are read";
}

TEST(Settings, NumbersTakeTheLeadingNumericPart)
{
    test::TempFolder t;
    struct Case {
        const char* ini;
        int expansion, videoOff, small, sh, sw;
    };
    // OWNXPACK and SMAVI are flags, so 1 and even 2.5 become -1. VIDON stays a number: 2.5 gives
    // 2. Text after the digits is dropped, as in 9000twips, text without leading digits gives 0,
    // and 99999999 is cut to 32767.
    const Case cases[] = {
        {"OWNXPACK=1\nVIDON=1\nSMAVI=1\nSH=11520\nSW=15360\n", -1, 1, -1, 11520, 15360},
        {"OWNXPACK=0\nVIDON=abc\nSMAVI=\nSH=9000twips\nSW=12000.5\n", 0, 0, 0, 9000, 12000},
        {"OWNXPACK=2.5\nVIDON=2.5\nSH=11520.5\nSW=-3\n", -1, 2, 0, 11520, -3},
        {"VIDON=99999999\nSH=1e9\n", 0, 32767, 0, 32767, 0},  // strange values are kept in range
    };
    for (const Case& c : cases) {
        const GameState gs = readWith(t, c.ini);
        EXPECT_EQ(gs.ExpansionInstalled, c.expansion) << c.ini;
        EXPECT_EQ(gs.VideoOff, c.videoOff) << c.ini;
        EXPECT_EQ(gs.SmallVideo, c.small) << c.ini;
        EXPECT_EQ(gs.ScreenH, c.sh) << c.ini;
        EXPECT_EQ(gs.ScreenW, c.sw) << c.ini;
    }
}

TEST(Settings, FoldersInTheGameFormAndOnTheHost)
{
    test::TempFolder t;
    struct Case {
        const char* ini;
        const char* installDir;
        const char* contentRoot;
    };
    // The ini text holds doubled backslashes that read as single ones. Fileloc keeps its folder
    // and gains a closing separator if it has none, while CDloc in drive form is reduced to its
    // root: e:\content gives e:\.
    const Case cases[] = {
        {"Fileloc=c:\\\\game\nCDloc=e:\\\\content\n", "c:\\game\\", "e:\\"},
        {"Fileloc=c:\\\\game\\\\\nCDloc=d:\\\\\n", "c:\\game\\", "d:\\"},
        {"Fileloc=/srv/hunt\nCDloc=/opt/ridgewild/content\n", "/srv/hunt/", "/opt/ridgewild/content/"},
        {"Fileloc=/srv/hunt/\n", "/srv/hunt/", nullptr},
    };
    for (const Case& c : cases) {
        const GameState gs = readWith(t, c.ini);
        EXPECT_EQ(gs.InstallDir, QString::fromLatin1(c.installDir)) << c.ini;
        if (c.contentRoot) {
            EXPECT_EQ(gs.ContentRoot, QString::fromLatin1(c.contentRoot)) << c.ini;
        }
    }
}

TEST(Paths, DriveRootsMapToHostFoldersAndCaseIsForgiven)
{
    test::TempFolder content;
    test::TempFolder data;
    content.write("art/1Top.BMP", "x");
    content.write("Data/newgam.csv", "y");
    PathMap::setContentDrive('e', content.path());
    PathMap::setDataFolder(data.path());
    EXPECT_EQ(hostPath(QStringLiteral("e:\\art\\1top.bmp")), content.file("art/1Top.BMP"));
    EXPECT_EQ(hostPath(QStringLiteral("E:\\DATA\\NEWGAM.CSV")), content.file("Data/newgam.csv"));
    EXPECT_EQ(hostPath(content.path() + QStringLiteral("art\\1TOP.bmp")), content.file("art/1Top.BMP"));
    // A file that does not exist still gets a host path, with its last part in the letter case
    // that was asked for.
    EXPECT_EQ(hostPath(QStringLiteral("e:\\art\\missing.bmp")), content.file("art/missing.bmp"));
    EXPECT_EQ(hostPath(QStringLiteral("c:\\game\\JOHN.RWG")), data.file("drive_c/game/JOHN.RWG"));
    // PathMap is shared by the whole test program. The checks above are EXPECTs, which do not
    // leave the test, so this reset also runs after a failure.
    PathMap::setContentDrive('d', PathMap::defaultContentFolder());
    PathMap::setDataFolder(PathMap::defaultDataFolder());
}

// A Windows data folder ("C:/Users/...") is a host folder, not the game's
// drive C: a table, the trophy book or a save in it is that file, one
// separator throughout, never a copy of the path under drive_c.
TEST(Paths, AHostFolderWithADriveLetterIsTakenWhole)
{
    struct Case {
        const char* dataFolder;
        const char* gamePath;
        const char* host;
    };
    const Case cases[] = {
        {"C:/Users/ann/AppData/Roaming/Ridgewild/", "C:/Users/ann/AppData/Roaming/Ridgewild/Dbase\\trophy.isd",
         "C:/Users/ann/AppData/Roaming/Ridgewild/Dbase/trophy.isd"},
        {"C:/Users/ann/AppData/Roaming/Ridgewild/", "c:/users/ann/appdata/roaming/ridgewild/JOHN.RWG",
         "c:/users/ann/appdata/roaming/ridgewild/JOHN.RWG"},
        {"D:\\Games\\Ridgewild\\", "D:\\Games\\Ridgewild\\Xdbase\\catalog.isd", "D:/Games/Ridgewild/Xdbase/catalog.isd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        PathMap::setDataFolder(QString::fromLatin1(c.dataFolder));
        EXPECT_EQ(hostPath(QString::fromLatin1(c.gamePath)), QString::fromLatin1(c.host));
    }
    // A drive of the game's own (a Fileloc of "c:\game") is still a folder under the data folder.
    PathMap::setDataFolder(QStringLiteral("C:/Users/ann/AppData/Roaming/Ridgewild/"));
    EXPECT_EQ(hostPath(QStringLiteral("c:\\game\\JOHN.RWG")), QStringLiteral("C:/Users/ann/AppData/Roaming/Ridgewild/drive_c/game/JOHN.RWG"));
    PathMap::setDataFolder(PathMap::defaultDataFolder());
}

// A copy installed in ~/.local has its content in ~/.local/share/ridgewild/;
// at the first start the player's ~/.local/share/Ridgewild/ is not there yet,
// and the player's files must still go there, not into the content.
TEST(Paths, ThePlayersFolderIsNeverTakenForOneThatDiffersInCase)
{
    test::TempFolder share;
    share.write("ridgewild/data/newgam.csv", "content");
    const QString playerFolder = share.path() + QStringLiteral("Ridgewild/");
    PathMap::setDataFolder(playerFolder);
    EXPECT_EQ(hostPath(playerFolder), playerFolder);
    EXPECT_EQ(hostPath(playerFolder + QStringLiteral("Dbase/trophy.isd")), playerFolder + QStringLiteral("Dbase/trophy.isd"));
    // Below it, names are still matched regardless of case.
    share.write("Ridgewild/Dbase/Trophy.ISD", "book");
    EXPECT_EQ(hostPath(playerFolder + QStringLiteral("dbase/trophy.isd")), playerFolder + QStringLiteral("Dbase/Trophy.ISD"));
    PathMap::setDataFolder(PathMap::defaultDataFolder());
}

}  // namespace
}  // namespace rw
