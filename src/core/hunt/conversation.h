#pragma once
// The guide's voice lines and the conversations with the people of the hunt:
// the lines of a cue from the links table, one line read from the world's
// lines table with its sound stretch, text and speaker, spoken with its text
// on the conversation screen or spoken only. The hunt screen and the
// conversation screen both use it; all sound goes through the one channel.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

#include <functional>

namespace rw {

// One line of a cue as the lines table gives it.
struct VoiceLine {
    bool found = false;
    QString text;
    QString picture;  // game path of the speaker's picture
};

// The text of a line from its three pieces: the first, then the second after
// a blank (or a blank line when it is exactly "@"), then the third after a
// blank; a null piece adds nothing.
QString lineText(const QString& first, const QVariant& second, const QVariant& third);

class Conversation : public Voice {
public:
    Conversation(GameState& gs, Messages& messages, Random& random, Screens& screens, MediaChannel& player);

    // Told of every cue asked of Say, Saynotext and InitSaylist, with or
    // without its text.
    std::function<void(const QString& cue, bool withText)> cueSaid;
    // Told of the line Saynotext has chosen, before it plays: a line said
    // without text (its caption comes from it).
    std::function<void(const QString& cue, const VoiceLine& line)> spokenWithoutText;

    // Voice
    void Say(const QString& cue) override;
    void Saynotext(const QString& cue) override;

    // Fills ConvLines with the lines of a cue in "sequence" order; their count.
    int FillConvArr(const QString& hyper);
    // Opens the conversation screen on the first line of the cue, paging.
    void InitSaylist(const QString& hyper);
    // Reads line ConvLines(saywhat) for the conversation screen.
    void Saylist(int saywhat);
    // Plays SayFile from SayFrom to SayTo.
    void Soundplay();
    // The conversation screen's Exit: the sound stops.
    void stop();

    // The line the conversation screen shows.
    const VoiceLine& currentLine() const { return m_line; }
    // The conversation screen pages through the lines of the cue
    // (InitSaylist) rather than showing one line (Say).
    bool TalkPaging = false;

private:
    // Reads one line into SayFrom, SayTo, SayFile and the current line.
    bool readLine(int lineNumber);
    // Chooses a line of the cue at random and reads it; false when there is none.
    bool pickLine(const QString& cue);

    GameState& m_gs;
    Messages& m_messages;
    Random& m_random;
    Screens& m_screens;
    MediaChannel& m_player;
    VoiceLine m_line;
};

}  // namespace rw
