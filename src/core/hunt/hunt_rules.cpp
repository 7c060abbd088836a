// The hunt's rules: creation, and the screens opened from the hunt.
#include "core/hunt/hunt_rules.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/value_reader.h"

namespace rw {

// Reads the tag limits once the hunt screen has been created, opens modal screens by name and sets
// the view's description text. The rules object holds its services, view, voice, sound channel and
// conversation by reference, so they must outlive it.
void ReadTagLimits(GameState& gs, Messages& messages)
{
    const QString path = hostPath(ContentPath(gs, QStringLiteral("data\\taglimt.csv")));
    underFileTrap(messages, path, [&] {
        ValueReader r = ValueReader::open(path);
        // Position in the file is the index: the first number goes to TagLimit[0], the last to
        // TagLimit[16].
        for (int i = 0; i <= 16; ++i)
            gs.TagLimit[i] = r.readInt();
    });
}

HuntRules::HuntRules(HuntServices s, HuntView& view, Voice& voice, MediaChannel& sound, Conversation& conversation)
    : m_gs(s.gs), m_messages(s.messages), m_clock(s.clock), m_random(s.random), m_screens(s.screens), m_app(s.app),
      m_view(view), m_voice(voice), m_sound(sound), m_conversation(conversation)
{
}

void HuntRules::screenCreated() { ReadTagLimits(m_gs, m_messages); }

void HuntRules::openScreen(const char* name) { m_screens.showModal(QString::fromLatin1(name)); }

void HuntRules::describe(const QString& more)
{
    // The line break is written even when `more` is empty.
    m_view.setText(HuntText::Description, m_gs.StandDesc + QStringLiteral("\r\n") + more);
}

}  // namespace rw
