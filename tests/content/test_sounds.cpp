// Voice lines and sounds: the line sources, the text joining of the
// conversation screen, and the generated links, lines and animal sound
// tables looked up the way the game looks them up.
#include "lines_source.h"

#include "audio.h"
#include "core/data_table.h"
#include "contentlib/places.h"
#include "core/hunt/mechanics.h"
#include "core/hunt/words.h"
#include "core/reference.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <cmath>

using namespace rw::sound;

namespace {

// Both roots end in a slash, so file names are appended to them directly. The first holds what the
// build generates, the second the line sources kept in the source tree.
const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");
const QString kLines = QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/lines/");

// One generated table stands for the whole sound build: if the base link table is there, the tests
// take the rest as built and fail, rather than skip, on anything else that is absent.
bool contentBuilt() { return QFileInfo::exists(kContent + QStringLiteral("install/Dbase/Clinks.isd")); }

// GTEST_SKIP returns from the function it stands in, so this must be used directly in a test body
// and before the first table is opened. In a helper it would end only the helper and the test
// would go on.
#define REQUIRE_CONTENT()                                                                            \
    if (!contentBuilt())                                                                             \
    GTEST_SKIP() << "content not generated in " << kContent.toStdString() << " (build content_sounds)"

// Cues from which a single line is picked. The shipped sources must give each of them two to four
// lines in every world; the conversation cues below have their own range of three to six.
const QStringList kRandomCues{"Entry",    "chstand",  "smallg",   "mediumg",  "largeg",   "target",   "Stand",
                              "escape",   "bodyfind", "anymiss",  "leftmiss", "rtmiss",   "highmiss", "lowmiss",
                              "goodhit",  "almost",   "toomuch",  "bodyhit",  "tracking", "newstand", "nongame",
                              "protect",  "notag",    "filltag",  "wweapon",  "alltags",  "endlodge", "endCamp",
                              "endday",   "endrange", "huntover", "endhuntf", "endhunts", "nomoney",  "already",
                              "thankyou", "oconfirm", "chtag",    "hosttag1", "hosttag2", "hnomoney", "2choice",
                              "ftag",     "gconfirm", "score100", "score75",  "score50",  "scorew",   "chweap",
                              "terrain1", "terrain2", "terrain3", "terrain4", "terrain5", "terrain6"};
const QStringList kConversations{"guide", "outfitter", "camptalk"};

// One row of a world's line table. The three pieces stay optional because a null column and an
// empty text join differently; start and end are milliseconds within the wave file, as they are
// checked against its length.
struct Line {
    int number;
    QString wave, text, picture;
    qint64 start, end;
    std::optional<QString> t1, t2, t3;
};

// The numbers come back in the order of the sequence column, which lets the tests pair the k-th
// number with the k-th source line. An unknown cue gives an empty list. There is one link table
// for all worlds of a set, so the same numbers are then looked up in each world's own line table.
// The cue goes into the filter between double quotes and must not hold one itself.
QList<int> linesOfCue(const QString& dbase, const QString& cue)
{
    rw::DataTable t;
    t.setFileName(kContent + QStringLiteral("install/") + dbase + QStringLiteral("/Clinks.isd"));
    t.open();
    t.setOrder(QStringLiteral("sequence"));
    t.setFilter(QStringLiteral("Field(\"Hypname\") = \"%1\"").arg(cue));
    QList<int> out;
    for (t.moveFirst(); !t.eof(); t.moveNext())
        out << t.field(QStringLiteral("Conv Name")).toInt();
    t.close();
    return out;
}

// Keeps null apart from empty. Turning a null column into an empty text would add a blank to the
// joined line, and would make the comparison with a source line of fewer pieces fail.
std::optional<QString> piece(const rw::DataTable& t, const char* name)
{
    const QVariant v = t.field(QString::fromLatin1(name));
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// Looks a line up by its number in the table of one world, named by the letter. Gives nullopt when
// no row has the number; with several it would take the first, which is why the numbers have to be
// unique.
std::optional<Line> readLine(const QString& dbase, const QString& letter, int number)
{
    rw::DataTable t;
    t.setFileName(kContent + QStringLiteral("install/") + dbase + '/' + letter + QStringLiteral("snoun.isd"));
    t.open();
    // The game writes the number in plain number text.
    t.setFilter(QStringLiteral("Field(\"Conv Name\") = ") + QString::number(number));
    // The filter is already set here, so this moves to the first row that passes it, and an
    // immediate end means that no row does.
    t.moveFirst();
    if (t.eof())
        return std::nullopt;
    Line l;
    l.number = number;
    l.wave = t.text(QStringLiteral("Wave File"));
    l.start = t.field(QStringLiteral("Engstart")).toLongLong();
    l.end = t.field(QStringLiteral("Engend")).toLongLong();
    l.t1 = piece(t, "Engtext1");
    l.t2 = piece(t, "Engtext2");
    l.t3 = piece(t, "Engtext3");
    // A null first piece counts as empty for the joining only; t1 itself keeps the null for the
    // tests to see. The second and third are passed on as they are, since the join treats null and
    // empty differently.
    l.text = joinLineText(l.t1.value_or(QString()), l.t2, l.t3);
    l.picture = t.text(QStringLiteral("whopic"));
    return l;
}

// Uses EXPECT because the ASSERT macros return without a value and so can't stand in a function
// that returns one. After a load error the calling test therefore goes on with whatever was read.
LineSources sources()
{
    LineSources s;
    const auto e = loadLineSources(kLines, s);
    EXPECT_FALSE(e.has_value()) << e.value_or(QString()).toStdString();
    return s;
}

}  // namespace

// --- text joining on the conversation screen --------------------------------

TEST(VoiceLineText, JoinsPiecesAsTheConversationScreenShowsThem)
{
    struct Case {
        const char* t1;
        std::optional<QString> t2, t3;
        const char* expected;
    };
    // Pieces are trimmed and then joined with one blank. With an empty second piece, "One." gets a
    // blank, nothing, a blank and "Three.", so two blanks show; with a null one the piece and its
    // blank are both left out. After a "@" the line breaks are followed by the usual blank, hence
    // the space before "That".
    const Case cases[] = {
        {"  Nice shot. ", std::nullopt, std::nullopt, "Nice shot."},
        {"Nice shot.", QStringLiteral(" Clean kill. "), std::nullopt, "Nice shot. Clean kill."},
        {"Great shot!", QStringLiteral("@"), QStringLiteral("That is how it's done."), "Great shot!\r\n\r\n That is how it's done."},
        {"One.", QStringLiteral("Two."), QStringLiteral("Three."), "One. Two. Three."},
        {"One.", QString(), QStringLiteral("Three."), "One.  Three."},  // an empty piece still adds its blank
        {"One.", std::nullopt, QStringLiteral("Three."), "One. Three."},
        {"One.", QStringLiteral(" @ "), std::nullopt, "One. @"},        // only an exact "@" is a blank line
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinLineText(QString::fromUtf8(c.t1), c.t2, c.t3).toStdString(), c.expected) << c.t1;
}

TEST(VoiceLineText, SpokenTextLeavesOutBlankLineMarks)
{
    // The mark goes without leaving a trace: the pieces on either side of it are joined by one
    // blank, with no line break and no double blank as on the screen.
    VoiceLine l{"guide", {"Great shot!", "@", "That is how it's done."}, "x:1"};
    EXPECT_EQ(spokenText(l), QStringLiteral("Great shot! That is how it's done."));
}

// --- line sources ------------------------------------------------------------

TEST(VoiceLineSources, ParsesCuesSpeakersAndPieces)
{
    LinesFile f;
    const auto e = parseLinesFile(QStringLiteral("# comment\n[goodhit]\nguide: Great shot! | @ | Well done.\n\nguide: Clean kill.\n[endCamp]\ncook: Supper.\n"),
                                  QStringLiteral("t.lines"), f);
    ASSERT_FALSE(e.has_value()) << e->toStdString();
    ASSERT_EQ(f.cues.size(), 2);
    // The cue is written in small letters in the text above, so this also checks that the lookup
    // ignores case.
    const CueLines* c = f.find(QStringLiteral("GOODHIT"));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->lines.size(), 2);
    EXPECT_EQ(c->lines[0].pieces, (QStringList{"Great shot!", "@", "Well done."}));
    EXPECT_EQ(c->lines[1].speaker, QStringLiteral("guide"));
    EXPECT_EQ(f.cues[1].lines[0].where, QStringLiteral("t.lines:7"));
}

TEST(VoiceLineSources, RejectsBadLinesWithTheirPlace)
{
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The rules of the format, one broken in each case: a line needs a cue before it and a colon
    // in it, has at most three pieces, and can't begin with the blank line mark; a cue is given
    // once, has at least one line and closes its bracket. Each mention is a part of the error
    // text, either the place or the reason.
    const Case cases[] = {
        {"guide: before any cue\n", "t.lines:1"},
        {"[a]\nno colon here\n", "t.lines:2"},
        {"[a]\nguide: one | two | three | four\n", "t.lines:2"},
        {"[a]\nguide: @ | starts blank\n", "t.lines:2"},
        {"[a]\nguide: x\n[a]\nguide: y\n", "given twice"},
        {"[a]\n[b]\nguide: x\n", "[a] has no lines"},
        {"[a\n", "t.lines:1"},
    };
    for (const Case& c : cases) {
        LinesFile f;
        const auto e = parseLinesFile(QString::fromUtf8(c.text), QStringLiteral("t.lines"), f);
        // This has to stop the test when no error came back, because the next line reads the error
        // text.
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_TRUE(e->contains(QString::fromUtf8(c.mentions))) << e->toStdString();
    }
}

// The link table of a set is shared by its worlds, so a line number has to exist in each of them.
// The test starts from a set of sources that loads, then spoils one world's file in one way at a
// time.
TEST(VoiceLineSources, EveryWorldMustGiveACueTheSameNumberOfLines)
{
    rw::test::TempFolder dir;
    dir.write(QStringLiteral("speakers.txt"), "guide en-us+m3 150 40 whoguide guide\n");
    dir.write(QStringLiteral("shared.lines"), "[goodhit]\nguide: Good.\nguide: Fine.\n");
    for (const WorldKey& w : allWorlds())
        dir.write(w.set + '-' + w.letter + QStringLiteral(".lines"), "[Stand]\nguide: Quiet.\nguide: Still.\n");
    LineSources ok;
    EXPECT_FALSE(loadLineSources(dir.path(), ok).has_value());
    dir.write(QStringLiteral("exp-T.lines"), "[Stand]\nguide: Quiet.\n");
    LineSources bad;
    const auto e = loadLineSources(dir.path(), bad);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->contains(QStringLiteral("same count"))) << e->toStdString();
    // Two lines again, so the count is right and the unknown speaker is the only thing left to
    // object to; "ranger" has no entry in speakers.txt.
    dir.write(QStringLiteral("exp-T.lines"), "[Stand]\nranger: Quiet.\nguide: Still.\n");
    LineSources unknown;
    const auto u = loadLineSources(dir.path(), unknown);
    ASSERT_TRUE(u.has_value());
    EXPECT_TRUE(u->contains(QStringLiteral("unknown speaker"))) << u->toStdString();
}

// Reads only the source tree, so it also runs when the content has not been generated.
TEST(VoiceLineSources, ShippedSourcesHaveEveryCueWithSensibleCounts)
{
    const LineSources s = sources();
    for (const WorldKey& w : allWorlds()) {
        for (const QString& cue : kRandomCues) {
            const CueLines* c = cueFor(s, w, cue);
            ASSERT_NE(c, nullptr) << cue.toStdString() << " in " << w.set.toStdString() << w.letter.toStdString();
            EXPECT_GE(c->lines.size(), 2) << cue.toStdString();
            EXPECT_LE(c->lines.size(), 4) << cue.toStdString();
        }
        for (const QString& cue : kConversations) {
            const CueLines* c = cueFor(s, w, cue);
            ASSERT_NE(c, nullptr) << cue.toStdString();
            EXPECT_GE(c->lines.size(), 3) << cue.toStdString();
            EXPECT_LE(c->lines.size(), 6) << cue.toStdString();
        }
    }
}

// --- WAV headers ----------------------------------------------------------------

TEST(WavHeader, ReadsLengthAndRefusesDamagedFiles)
{
    // The length is given because the text holds zero bytes, at which it would otherwise end.
    // These 16 bytes are the RIFF mark, a size of four bytes, the WAVE mark and the name of the
    // format chunk. The size stays zero, so the parser has to accept a file whose RIFF size is not
    // filled in.
    QByteArray good("RIFF\0\0\0\0WAVEfmt ", 16);
    // Appends the lowest n bytes of v, lowest first, as WAV files store numbers: 22050 is 0x5622
    // and becomes 22 56 00 00 in four bytes.
    auto put = [](QByteArray& b, quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    // The format chunk: its length of 16, then PCM, one channel, 22050 samples a second, 44100
    // bytes a second, two bytes a sample frame and 16 bits a sample. The 44100 data bytes that
    // follow last exactly one second, hence the 1000 ms expected below.
    put(good, 16, 4);
    put(good, 1, 2);
    put(good, 1, 2);
    put(good, 22050, 4);
    put(good, 44100, 4);
    put(good, 2, 2);
    put(good, 16, 2);
    good.append("data");
    put(good, 44100, 4);
    good.append(QByteArray(44100, '\0'));
    const auto info = parseWavHeader(good);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->lengthMs(), 1000);

    // In turn: nothing at all, the mark alone, a file cut off inside the format chunk (which runs
    // to byte 36), a format other than PCM, and a wrong mark. Byte 20 is the low byte of the
    // format tag, after the 16 bytes of the opening and the four of the chunk length. The replace
    // works on a copy, since good is used again.
    const QByteArray damaged[] = {QByteArray(), QByteArray("RIFF"), good.left(30), QByteArray(good).replace(20, 1, "\3"),
                                  QByteArray("RIFX") + good.mid(4)};
    for (const QByteArray& b : damaged)
        EXPECT_FALSE(parseWavHeader(b).has_value()) << b.size();
}

// --- generated tables -------------------------------------------------------------

TEST(VoiceTables, GoodhitLinesAreTheGuidesInSequenceOrder)
{
    REQUIRE_CONTENT();
    const LineSources s = sources();
    const QList<int> numbers = linesOfCue(QStringLiteral("Dbase"), QStringLiteral("goodhit"));
    const CueLines* c = s.shared.find(QStringLiteral("goodhit"));
    ASSERT_NE(c, nullptr);
    // Equal counts are asserted first, because k then indexes both the table's numbers and the
    // source's lines.
    ASSERT_EQ(numbers.size(), c->lines.size());
    for (int k = 0; k < numbers.size(); ++k) {
        const auto l = readLine(QStringLiteral("Dbase"), QStringLiteral("P"), numbers[k]);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->t1, c->lines[k].pieces[0]);
        EXPECT_EQ(l->picture, s.speaker(QStringLiteral("guide"))->picture);
    }
    // The first goodhit line puts a blank line between its first and third piece.
    const auto first = readLine(QStringLiteral("Dbase"), QStringLiteral("P"), numbers[0]);
    EXPECT_EQ(first->t2, QStringLiteral("@"));
    EXPECT_TRUE(first->text.contains(QStringLiteral("\r\n\r\n")));
}

TEST(VoiceTables, EveryCueHasRowsInEveryWorldMatchingTheSources)
{
    REQUIRE_CONTENT();
    const LineSources s = sources();
    QStringList cues = kRandomCues + kConversations;
    for (const WorldKey& w : allWorlds()) {
        for (const QString& cue : cues) {
            const QList<int> numbers = linesOfCue(w.dbaseDir(), cue);
            const CueLines* src = cueFor(s, w, cue);
            ASSERT_NE(src, nullptr);
            ASSERT_EQ(numbers.size(), src->lines.size()) << cue.toStdString();
            for (int k = 0; k < numbers.size(); ++k) {
                const auto l = readLine(w.dbaseDir(), w.letter, numbers[k]);
                ASSERT_TRUE(l.has_value()) << cue.toStdString() << " " << numbers[k];
                const VoiceLine& v = src->lines[k];
                // value(0) gives an empty text for a line without pieces instead of reading past
                // the end. The two checks after it want null, not an empty text, for a piece the
                // source doesn't have: a line of one piece must leave both columns null.
                EXPECT_EQ(l->t1, v.pieces.value(0));
                EXPECT_EQ(l->t2, v.pieces.size() > 1 ? std::optional<QString>(v.pieces[1]) : std::nullopt);
                EXPECT_EQ(l->t3, v.pieces.size() > 2 ? std::optional<QString>(v.pieces[2]) : std::nullopt);
                EXPECT_EQ(l->picture, s.speaker(v.speaker)->picture);
                const auto info = readWavInfo(kContent + QStringLiteral("sound/") + l->wave + QStringLiteral(".wav"));
                ASSERT_TRUE(info.has_value()) << l->wave.toStdString();
                EXPECT_GE(l->start, 0);
                EXPECT_LT(l->start, l->end);
                // The end may equal the length of the file but not pass it, so a line can run up
                // to the last millisecond of its wave.
                EXPECT_LE(l->end, info->lengthMs()) << l->wave.toStdString();
            }
        }
    }
}

TEST(VoiceTables, LineNumbersAreUniqueAndSpeakersHavePictures)
{
    REQUIRE_CONTENT();
    for (const WorldKey& w : allWorlds()) {
        rw::DataTable t;
        t.setFileName(kContent + QStringLiteral("install/") + w.dbaseDir() + '/' + w.letter + QStringLiteral("snoun.isd"));
        t.open();
        // No filter is set, so the loop walks through the whole table. A number given twice would
        // be hidden from readLine, which stops at the first row it finds.
        QSet<int> seen;
        QSet<QString> pictures;
        for (t.moveFirst(); !t.eof(); t.moveNext()) {
            const int n = t.field(QStringLiteral("Conv Name")).toInt();
            EXPECT_FALSE(seen.contains(n)) << n;
            seen.insert(n);
            pictures.insert(t.text(QStringLiteral("whopic")));
        }
        // The set keeps each picture name once, so this counts different pictures, and the loop
        // below looks for each file a single time.
        EXPECT_GE(pictures.size(), 5);
        for (const QString& p : pictures)
            EXPECT_TRUE(QFileInfo::exists(kContent + QStringLiteral("art/") + p + QStringLiteral(".bmp"))) << p.toStdString();
    }
}

TEST(VoiceTables, StandRemarksSpeakOfTheRegionsGame)
{
    REQUIRE_CONTENT();
    struct Case {
        const char* dbase;
        const char* letter;
        const char* cue;
        const char* word;
    };
    const Case cases[] = {
        {"Dbase", "P", "guide", "turkey"},  {"Dbase", "D", "guide", "bison"},   {"Dbase", "B", "guide", "grizzly"},
        {"Dbase", "Y", "guide", "moose"},   {"Xdbase", "T", "guide", "Tetons"}, {"Xdbase", "Y", "guide", "caribou"},
        {"Dbase", "Y", "Stand", "Moose"},   {"Dbase", "P", "Entry", "Piedmont"},
    };
    // The lines of a cue are put together because the word need only occur in one of them. The
    // blank after each keeps the last word of one line from running into the first of the next.
    // Case is ignored, so "Moose" is also found as "moose".
    for (const Case& c : cases) {
        QString all;
        for (int n : linesOfCue(QString::fromLatin1(c.dbase), QString::fromLatin1(c.cue)))
            all += readLine(QString::fromLatin1(c.dbase), QString::fromLatin1(c.letter), n)->text + ' ';
        EXPECT_TRUE(all.contains(QString::fromLatin1(c.word), Qt::CaseInsensitive)) << c.dbase << c.letter << " " << c.cue;
    }
    // The expansion Piedmont hunts the turkeys its tags are sold for, and its guide says so.
    QString exp;
    for (int n : linesOfCue(QStringLiteral("Xdbase"), QStringLiteral("guide")))
        exp += readLine(QStringLiteral("Xdbase"), QStringLiteral("P"), n)->text;
    EXPECT_TRUE(exp.contains(QStringLiteral("turkey"), Qt::CaseInsensitive));
}

TEST(AnimalSoundTable, EverySpeciesHasStretchesInsideAnimalsWav)
{
    REQUIRE_CONTENT();
    const auto info = readWavInfo(kContent + QStringLiteral("sound/animals.wav"));
    ASSERT_TRUE(info.has_value());
    for (const char* dbase : {"Dbase", "Xdbase"}) {
        rw::DataTable t;
        t.setFileName(kContent + QStringLiteral("install/") + QString::fromLatin1(dbase) + QStringLiteral("/Asounds.isd"));
        t.open();
        // Both ids of each of the 16 species are looked up in the base and the expansion table,
        // and both tables point into the same animals.wav. A stretch has to last at least 300 ms
        // and end within the file.
        for (int n = 1; n <= 16; ++n)
            for (int id : {rw::animalSoundId(n, false), rw::animalSoundId(n, true)}) {
                t.setFilter(QStringLiteral("Field(\"ID\") = ") + QString::number(id));
                t.moveFirst();
                ASSERT_FALSE(t.eof()) << dbase << " id " << id;
                const qint64 a = t.field(QStringLiteral("Animal Start")).toLongLong();
                const qint64 b = t.field(QStringLiteral("Animal Stop")).toLongLong();
                EXPECT_LT(a, b);
                EXPECT_GE(b - a, 300) << id;
                EXPECT_LE(b, info->lengthMs()) << id;
            }
        // Id 0 (no hunted species) has no sound.
        t.setFilter(QStringLiteral("Field(\"ID\") = 0"));
        t.moveFirst();
        EXPECT_TRUE(t.eof());
    }
}

TEST(AnimalSoundTable, EveryIdTheEncounterAsksForHoldsACallOfThatSpecies)
{
    // The sound table is laid out for the encounter's ids: species n calls
    // with id n or id n + 16, and both are that species' own calls.
    const auto calls = rw::sound::animalCalls();
    rw::GameState gs;
    for (int n = 1; n <= 16; ++n) {
        // Only the first word of the species name is compared, in small letters, with the first
        // word of the call's description, so the descriptions in the call list must begin with
        // that word.
        const QString species = rw::SpeciesName(gs, n).section(' ', 0, 0).toLower();
        for (bool second : {false, true}) {
            const int id = rw::animalSoundId(n, second);
            const auto it = std::find_if(calls.begin(), calls.end(), [id](const auto& c) { return c.id == id; });
            ASSERT_NE(it, calls.end()) << "id " << id;
            EXPECT_EQ(it->what.section(' ', 0, 0), species) << "id " << id << ": " << it->what.toStdString();
            EXPECT_FALSE(rw::sound::animalSound(id).empty()) << id;
        }
    }
    // Two calls per species, no id left over.
    EXPECT_EQ(calls.size(), 32u);
}

TEST(GeneratedSounds, LevelsAreSaneInEverySoundFile)
{
    REQUIRE_CONTENT();
    const QStringList files = QDir(kContent + QStringLiteral("sound")).entryList({QStringLiteral("*.wav")}, QDir::Files);
    // Without a lower limit an empty folder would pass, as the loop would have nothing to check.
    ASSERT_GE(files.size(), 40);
    for (const QString& name : files) {
        QFile f(kContent + QStringLiteral("sound/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        const auto info = parseWavHeader(b);
        ASSERT_TRUE(info.has_value()) << name.toStdString();
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->channels, 1);
        // Two bytes a sample, which holds for the 16 bit mono format expected just above. The
        // count must not be zero, because the mean divides by it.
        const qint64 n = info->dataBytes / 2;
        ASSERT_GT(n, 0);
        double peak = 0, sum = 0;
        for (qint64 i = 0; i < n; ++i) {
            // Scales a sample to the range from -1 up to just below 1, so the limits below are
            // parts of full scale whatever the byte order of the machine.
            const double v = qFromLittleEndian<qint16>(b.constData() + info->dataOffset + 2 * i) / 32768.0;
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        // In parts of full scale the peak must lie between 0.1 (-20 dB) and about 0.891 (-1 dB).
        // The mean may be off zero by at most 0.002, which is about 65 steps of a 16 bit sample.
        EXPECT_LT(peak, std::pow(10.0, -1.0 / 20)) << name.toStdString() << ": peak above -1 dBFS";
        EXPECT_GT(peak, std::pow(10.0, -20.0 / 20)) << name.toStdString() << ": nearly silent";
        EXPECT_LT(std::fabs(sum / double(n)), 0.002) << name.toStdString() << ": DC offset";
    }
    for (const char* code : {"Piedmo", "Dakota", "Bitter", "Teton", "Yukon"}) {
        const auto a = readWavInfo(kContent + QStringLiteral("sound/a") + QString::fromLatin1(code) + QStringLiteral(".wav"));
        ASSERT_TRUE(a.has_value()) << code;
        EXPECT_GE(a->lengthMs(), 60000) << code;
    }
}

// --- the guide's line when the hunter reaches a stand --------------------------

namespace {
// Words by which a line names an animal, and the game species each may mean.
const std::map<QString, std::set<int>>& animalWords()
{
    // Keys must be single words in small letters, since the test lowers a line and splits it at
    // everything that is not a letter. A word that is not listed is passed over, so a new animal
    // word in the lines is checked only once it is added here. A word with several species fits if
    // any one of them is huntable.
    static const std::map<QString, std::set<int>> w = {
        {"sheep", {1}},      {"bighorn", {1}},   {"ram", {1}},       {"rams", {1}},      {"bison", {2}},
        {"buffalo", {2}},    {"bear", {3, 4, 10}}, {"bears", {3, 4, 10}}, {"caribou", {5}}, {"cougar", {6}},
        {"cougars", {6}},    {"lion", {6}},      {"cat", {6}},       {"deer", {7, 13, 16}}, {"blacktail", {7}},
        {"blacktails", {7}}, {"coyote", {8}},    {"coyotes", {8}},   {"elk", {9}},       {"grizzly", {10}},
        {"grizzlies", {10}}, {"moose", {11}},    {"goat", {12}},     {"goats", {12}},    {"billy", {12}},
        {"muley", {13}},     {"mule", {13}},     {"pronghorn", {14}}, {"antelope", {14}}, {"turkey", {15}},
        {"turkeys", {15}},   {"gobbler", {15}},  {"bird", {15}},     {"birds", {15}},    {"whitetail", {16}},
        {"whitetails", {16}}, {"buck", {7, 13, 16}}, {"bucks", {7, 13, 16}},
    };
    return w;
}
}  // namespace

TEST(VoiceLineSources, TheStandArrivalLineSpeaksOfTheQuarry)
{
    // The line is chosen by the size of the hunted species, then at random
    // among the cue's lines: every line of a size cue of a world may name only
    // that world's huntable species of that size.
    const LineSources s = sources();
    const rw::content::WorldLibrary lib = rw::content::WorldLibrary::load(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/worlds"));
    for (const WorldKey& key : allWorlds()) {
        const bool expansion = key.set != QLatin1String("base");
        // The set has to be chosen before the letter, because a letter is not unique across the
        // sets: both have a P and a Y.
        const rw::content::World* world = nullptr;
        for (const rw::content::World& w : lib.set(expansion))
            if (w.letter == key.letter)
                world = &w;
        ASSERT_NE(world, nullptr) << key.letter.toStdString();
        for (const char* cue : {"smallg", "mediumg", "largeg"}) {
            // The size word depends on the set as well as the species. If a world has no species
            // of this size the set stays empty, and then any listed animal word in the cue's lines
            // fails the test.
            std::set<int> quarry;
            for (int species : world->species)
                if (rw::sizeWord(species, expansion) == QLatin1String(cue))
                    quarry.insert(species);
            const CueLines* c = cueFor(s, key, QString::fromLatin1(cue));
            ASSERT_NE(c, nullptr) << cue;
            for (const VoiceLine& line : c->lines) {
                // A line names all of the world's quarry of its size or none of it.
                std::set<int> named;
                const QString text = line.pieces.join(QLatin1Char(' ')).toLower();
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts)) {
                    const auto it = animalWords().find(word);
                    if (it == animalWords().end())
                        continue;
                    // The loop doesn't stop at the first match, because every quarry species the
                    // word may mean has to be collected. With a quarry of 7 and 11, "deer" stands
                    // for 7, 13 and 16, so it fits and adds 7 alone.
                    bool fits = false;
                    for (int species : it->second)
                        if (quarry.count(species)) {
                            fits = true;
                            named.insert(species);
                        }
                    EXPECT_TRUE(fits) << line.where.toStdString() << ": \"" << word.toStdString() << "\" is no " << cue
                                      << " quarry of " << key.set.toStdString() << "-" << key.letter.toStdString();
                }
                // In that example a line with only "deer" fails, as 11 is not named, while "deer"
                // and "moose" together pass. A line that names no animal passes too, since it
                // suits whichever species is hunted.
                EXPECT_TRUE(named.empty() || named == quarry)
                    << line.where.toStdString() << ": names only some of the " << cue << " quarry of " << key.set.toStdString()
                    << "-" << key.letter.toStdString();
            }
        }
    }
}
