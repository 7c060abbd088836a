#include "hunt/hunt_mechanics_binding.h"

#include "hunt/hunt_screen.h"

#include "platform/media/media_player.h"

namespace rw {

HuntMechanicsBinding::HuntMechanicsBinding(HuntScreen& hunt) : m_hunt(hunt)
{
    GameContext& c = hunt.context();
    m_session = std::make_unique<HuntSession>(
        HuntSessionServices{c.gs, c.messages, c.random, hunt.screens(), hunt, hunt.player(), c.app, hunt}, hunt.rules());
    c.hunt = m_session.get();
    hunt.bindFastForward(&m_session->fastForward());

    // The cues of the hunt reach the screen: the captions it shows and the
    // side of the stereo field an animal's call comes from.
    HuntEvents& e = m_session->events();
    e.captioned = [&hunt](const QString& text) { hunt.showCaption(text); };
    e.animalSounded = [&hunt](const AnimalSoundCue& cue) { hunt.mediaPlayer().setStereo(cue.stereo.pan, cue.stereo.gain); };
    // An animal that comes stirs where it stands: heard from its side.
    e.animalCame = [&hunt, came = std::move(e.animalCame)](const AnimalArrival& a) {
        if (came)
            came(a);
        if (a.direction >= 0)
            hunt.playArrivalSound(stereoPlace(a.direction, facingDirection(hunt.context().gs)));
    };
    HuntSession* session = m_session.get();
    hunt.conversation().spokenWithoutText = [session](const QString& cue, const VoiceLine& line) {
        session->lineSaidWithoutText(cue, line.picture, line.text);
    };
}

HuntMechanicsBinding::~HuntMechanicsBinding()
{
    m_hunt.bindFastForward(nullptr);
    GameContext& c = m_hunt.context();
    if (c.hunt == m_session.get())
        c.hunt = nullptr;
    m_hunt.conversation().spokenWithoutText = nullptr;
}

}  // namespace rw
