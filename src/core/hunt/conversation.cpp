/*
 * Turns a cue into speech. The cue's line numbers go from the links table into the shared
 * ConvLines, one is read into SayFrom, SayTo, SayFile and the current line, and Soundplay sends
 * that stretch to the media channel. Say and InitSaylist open the talk screen without playing
 * anything themselves, while Saynotext plays at once.
 */
#include "core/hunt/conversation.h"

#include "core/names.h"
#include "core/paths.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

namespace rw {

QString lineText(const QString& first, const QVariant& second, const QVariant& third)
{
    // "Look", "@" and " there " give "Look", an empty line, then " there": the third piece brings
    // its blank even after a break.
    QString text = first;
    if (!second.isNull()) {
        if (second.toString() == QLatin1String("@"))
            text += QStringLiteral("\r\n\r\n");
        else
            text += QStringLiteral(" ") + second.toString().trimmed();
    }
    if (!third.isNull())
        text += QStringLiteral(" ") + third.toString().trimmed();
    return text;
}

Conversation::Conversation(GameState& gs, Messages& messages, Random& random, Screens& screens, MediaChannel& player)
    : m_gs(gs), m_messages(messages), m_random(random), m_screens(screens), m_player(player)
{
}

int Conversation::FillConvArr(const QString& hyper)
{
    namespace links = schema::links;
    // Entries from the count on keep numbers of earlier cues, so callers must stay below the
    // returned count.
    int count = 0;
    lookUp(m_gs, m_messages, {links::file(), links::Hypname, hyper.trimmed(), links::Sequence}, [&](DataTable& t) {
        while (!t.eof()) {
            m_gs.ConvLines[count] = Int::fromReal(t.field(links::ConvName).toDouble());
            t.moveNext();
            ++count;
        }
    });
    return count;
}

bool Conversation::readLine(int lineNumber)
{
    GameState& g = m_gs;
    namespace lines = schema::lines;
    // Cleared first, so a number without a row leaves no text or picture of the line before.
    m_line = VoiceLine{};
    lookUp(g, m_messages, {lines::file(g.WorldLetter), lines::ConvName, lineNumber, {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        g.SayFrom = plainText(qRound64(t.field(lines::Engstart).toDouble()));
        g.SayTo = plainText(qRound64(t.field(lines::Engend).toDouble()));
        g.SayFile = g.ContentRoot + QStringLiteral("sound\\") + t.text(lines::WaveFile) + QStringLiteral(".wav");
        m_line.found = true;
        m_line.text = lineText(t.text(lines::Engtext1), t.field(lines::Engtext2), t.field(lines::Engtext3));
        m_line.picture = QStringLiteral("art\\") + t.text(lines::Whopic) + QStringLiteral(".bmp");
    });
    return m_line.found;
}

bool Conversation::pickLine(const QString& cue)
{
    if (m_gs.MediaBusy != 0)
        m_player.command(QStringLiteral("Close"));
    const int count = FillConvArr(cue);
    if (count == 0)
        return false;
    // The draw is used directly as an index and must fall in 0 to count - 1.
    const int r = m_random.draw(count);
    return readLine(m_gs.ConvLines[r]);
}

void Conversation::Say(const QString& cue)
{
    if (cueSaid)
        cueSaid(cue, true);
    if (!pickLine(cue))
        return;
    TalkPaging = false;
    m_screens.showModal(QString::fromLatin1(screen::Talk));
}

void Conversation::Saynotext(const QString& cue)
{
    if (cueSaid)
        cueSaid(cue, false);
    if (!pickLine(cue))
        return;
    // Told before Soundplay, which returns early when the voice is off, so the caption comes
    // either way.
    if (spokenWithoutText)
        spokenWithoutText(cue, m_line);
    Soundplay();
}

void Conversation::InitSaylist(const QString& hyper)
{
    if (cueSaid)
        cueSaid(hyper, true);
    if (m_gs.MediaBusy != 0)
        m_player.command(QStringLiteral("Close"));
    m_gs.ConvCount = FillConvArr(hyper);
    // A person without lines has nothing to say: no screen opens.
    if (m_gs.ConvCount == 0)
        return;
    Saylist(0);
    TalkPaging = true;
    m_screens.showModal(QString::fromLatin1(screen::Talk));
}

// Expects saywhat below ConvCount, which InitSaylist has set.
void Conversation::Saylist(int saywhat) { readLine(m_gs.ConvLines[saywhat]); }

void Conversation::Soundplay()
{
    // With the voice lines off a line is only shown (or captioned), never heard.
    if (m_gs.SayFile.isEmpty() || !m_gs.VoiceOn)
        return;
    m_player.setFileName(hostPath(m_gs.SayFile));
    // Marks the channel as in use, so that the next cue closes it first.
    m_gs.MediaBusy = True;
    m_player.command(QStringLiteral("PLAY From ") + m_gs.SayFrom + QStringLiteral(" to ") + m_gs.SayTo);
}

// MediaBusy stays set here; HuntRules::MCIWnd1_OnMode clears it when told the channel has stopped.
void Conversation::stop() { m_player.command(QStringLiteral("Stop")); }

}  // namespace rw
