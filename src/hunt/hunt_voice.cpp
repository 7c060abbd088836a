// The guide's voice: the cues of the links table, the lines of the world's
// lines table, spoken with their text on the conversation screen or spoken
// only, and the paged conversations with the people met at hotspots.
#include "hunt/hunt_screen.h"

#include "core/data_table.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "platform/media/media_player.h"

namespace rw {

int HuntScreen::FillConvArr(const QString& hyper)
{
    GameState& g = m_ctx.gs;
    int count = 0;
    const QString table = TablePath(g, QStringLiteral("Clinks.isd"));
    underFileTrap(m_ctx.messages, hostPath(table), [&] {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(table);
        t.open();
        t.setFilter(QStringLiteral("Field(\"Hypname\") = \"") + hyper.trimmed() + QStringLiteral("\""));
        t.setOrder(QStringLiteral("sequence"));
        t.moveFirst();
        while (!t.eof()) {
            g.ConvLines[count] = Int::fromReal(t.field(QStringLiteral("Conv Name")).toDouble());
            t.moveNext();
            ++count;
        }
        t.close();
    });
    return count;
}

bool HuntScreen::readLine(int lineNumber)
{
    GameState& g = m_ctx.gs;
    m_line = VoiceLine{};
    const QString table = TablePath(g, g.WorldLetter + QStringLiteral("snoun.isd"));
    underFileTrap(m_ctx.messages, hostPath(table), [&] {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(table);
        t.open();
        t.setFilter(QStringLiteral("Field(\"Conv Name\") = ") + plainText(lineNumber));
        t.moveFirst();
        if (!t.eof()) {
            g.SayFrom = plainText(qRound64(t.field(QStringLiteral("Engstart")).toDouble()));
            g.SayTo = plainText(qRound64(t.field(QStringLiteral("Engend")).toDouble()));
            g.SayFile = g.ContentRoot + QStringLiteral("sound\\") + t.text(QStringLiteral("Wave File")) + QStringLiteral(".wav");
            QString text = t.text(QStringLiteral("Engtext1"));
            const QVariant second = t.field(QStringLiteral("Engtext2"));
            if (!second.isNull()) {
                if (second.toString() == QLatin1String("@"))
                    text += QStringLiteral("\r\n\r\n");
                else
                    text += QStringLiteral(" ") + second.toString().trimmed();
            }
            const QVariant third = t.field(QStringLiteral("Engtext3"));
            if (!third.isNull())
                text += QStringLiteral(" ") + third.toString().trimmed();
            m_line.found = true;
            m_line.text = text;
            m_line.picture = QStringLiteral("art\\") + t.text(QStringLiteral("whopic")) + QStringLiteral(".bmp");
        }
        t.close();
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
    const int r = m_ctx.random.draw(count);
    return readLine(g.ConvLines[r]);
}

void HuntScreen::Say(const QString& cue)
{
    emit cueSaid(cue, true);
    if (!pickLine(cue))
        return;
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
