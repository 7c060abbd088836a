// The guide's voice: the cues of the links table, the lines of the world's
// lines table, spoken with their text on the conversation screen or spoken
// only, and the paged conversations with the people met at hotspots.
#include "hunt/hunt_screen.h"

#include "core/data_table.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "platform/media/media_player.h"

namespace rw {

// Stores the cue's line numbers in ConvLines from index 0 and returns how many it stored. Each
// call overwrites the lines of the cue before it, and older entries may remain past the end, so
// the returned count is the only valid bound.
int HuntScreen::FillConvArr(const QString& hyper)
{
    GameState& g = m_ctx.gs;
    namespace links = schema::links;
    int count = 0;
    lookUp(g, m_ctx.messages, {links::file(), links::Hypname, hyper.trimmed(), links::Sequence}, [&](DataTable& t) {
        while (!t.eof()) {
            g.ConvLines[count] = Int::fromReal(t.field(links::ConvName).toDouble());
            t.moveNext();
            ++count;
        }
    });
    return count;
}

// m_line is cleared first, so a number without a row leaves found false. pickLine passes that
// result on, and then neither the talk screen nor the sound starts.
bool HuntScreen::readLine(int lineNumber)
{
    GameState& g = m_ctx.gs;
    namespace lines = schema::lines;
    m_line = VoiceLine{};
    lookUp(g, m_ctx.messages, {lines::file(g.WorldLetter), lines::ConvName, lineNumber, {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        // The positions become whole numbers in text form because Soundplay pastes them into the
        // PLAY command; 1200.6 is rounded to 1201.
        g.SayFrom = plainText(qRound64(t.field(lines::Engstart).toDouble()));
        g.SayTo = plainText(qRound64(t.field(lines::Engend).toDouble()));
        g.SayFile = g.ContentRoot + QStringLiteral("sound\\") + t.text(lines::WaveFile) + QStringLiteral(".wav");
        QString text = t.text(lines::Engtext1);
        const QVariant second = t.field(lines::Engtext2);
        if (!second.isNull()) {
            // A lone "@" is a paragraph mark, not text: "Hello", "@" and "Bye" give "Hello", a
            // blank line, then " Bye". A null part adds nothing.
            if (second.toString() == QLatin1String("@"))
                text += QStringLiteral("\r\n\r\n");
            else
                text += QStringLiteral(" ") + second.toString().trimmed();
        }
        const QVariant third = t.field(lines::Engtext3);
        if (!third.isNull())
            text += QStringLiteral(" ") + third.toString().trimmed();
        m_line.found = true;
        m_line.text = text;
        m_line.picture = QStringLiteral("art\\") + t.text(lines::Whopic) + QStringLiteral(".bmp");
    });
    return m_line.found;
}

bool HuntScreen::pickLine(const QString& cue)
{
    GameState& g = m_ctx.gs;
    if (g.MediaBusy != 0)
        MCIWnd1->command(QStringLiteral("Close"));
    const int count = FillConvArr(cue);
    if (count == 0)
        return false;
    // The draw is used directly as an index, so it has to lie between 0 and count - 1.
    const int r = m_ctx.random.draw(count);
    return readLine(g.ConvLines[r]);
}

void HuntScreen::Say(const QString& cue)
{
    emit cueSaid(cue, true);
    if (!pickLine(cue))
        return;
    // TalkForm's constructor reads this flag to decide whether Next appears, so it must be set
    // before the screen opens.
    TalkPaging = false;
    openScreen(screen::Talk);
}

void HuntScreen::Saynotext(const QString& cue)
{
    emit cueSaid(cue, false);
    if (pickLine(cue))
        Soundplay();
}

void HuntScreen::InitSaylist(const QString& hyper)
{
    GameState& g = m_ctx.gs;
    emit cueSaid(hyper, true);
    if (g.MediaBusy != 0)
        MCIWnd1->command(QStringLiteral("Close"));
    g.ConvCount = FillConvArr(hyper);
    // A person without lines has nothing to say: no screen opens.
    if (g.ConvCount == 0)
        return;
    // The first line is read before the screen opens because TalkForm shows and plays the current
    // line while it is being built.
    Saylist(0);
    TalkPaging = true;
    openScreen(screen::Talk);
}

void HuntScreen::Saylist(int saywhat)
{
    readLine(m_ctx.gs.ConvLines[saywhat]);
}

void HuntScreen::Soundplay()
{
    GameState& g = m_ctx.gs;
    if (g.SayFile.isEmpty())
        return;
    MCIWnd1->setFileName(hostPath(g.SayFile));
    g.MediaBusy = True;
    MCIWnd1->command(QStringLiteral("PLAY From ") + g.SayFrom + QStringLiteral(" to ") + g.SayTo);
}

}  // namespace rw
