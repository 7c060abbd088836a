#pragma once
// The services and the hunt view of a headless hunt: nothing is shown or
// heard, no time passes but the game clock's, and the draws come from a
// seeded generator so that a run can be made again.
#include "core/hunt/hunt_view.h"
#include "core/paths.h"
#include "core/services.h"
#include "platform/panorama/svh_file.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cmath>
#include <functional>
#include <random>

namespace rw::balance {

// Uniform draws from a seeded generator. Reseeding "from the clock" keeps the
// stream: the stream is already as good as a fresh seed, and a run stays
// repeatable.
class SeededRandom : public Random {
public:
    explicit SeededRandom(quint64 seed = 1) : m_gen(seed) {}
    void seed(quint64 s) { m_gen.seed(s); }
    double uniform() override { return double(m_gen() >> 11) * (1.0 / 9007199254740992.0); }
    void reseed() override {}
    // A normal draw for the hunter's aim (not a rule's draw).
    double normal() { return m_normal(m_gen); }

private:
    std::mt19937_64 m_gen;
    std::normal_distribution<double> m_normal{0.0, 1.0};
};

// Answers every question with Yes (or OK) and counts the file errors the
// rules report.
class AnsweringMessages : public Messages {
public:
    int show(const QString& text, int style, const QString& title) override
    {
        if (title == QLatin1String("Error Test")) {
            ++errors;
            lastError = text;
        }
        return (style & mb::ButtonMask) == mb::YesNo ? mb::Yes : mb::OK;
    }
    int errors = 0;
    QString lastError;
};

// A clock for the busy pauses of the screens the simulator opens (the
// weapon rack's): every turn of a pause moves it on a tenth of a second.
class SteppingClock : public Clock {
public:
    QDateTime now() override { return m_start.addMSecs(m_ms); }
    qint64 steadyMs() override { return m_ms; }
    void spin() override
    {
        m_ms += 100;
        qint64 due = 0;
        while (m_calls.firstDue(m_ms, due))
            if (const auto call = m_calls.takeFirst())
                call();
    }
    // The simulator turns no event loop: a call is made when a pause moves
    // the clock past its time.
    int callAfter(qint64 ms, std::function<void()> due) override { return m_calls.add(m_ms + ms, std::move(due)); }
    void cancel(int call) override { m_calls.cancel(call); }

private:
    DueCalls m_calls;
    QDateTime m_start{QDate(1997, 12, 22), QTime(12, 0, 0)};
    qint64 m_ms = 0;
};

// The guide is silent; the cues are counted.
class CountingVoice : public Voice {
public:
    void Say(const QString& cue) override { ++said[cue]; }
    void Saynotext(const QString& cue) override { ++said[cue]; }
    int count(const char* cue) const { return said.value(QLatin1String(cue)); }
    void clear() { said.clear(); }
    QHash<QString, int> said;
};

class SilentChannel : public MediaChannel {
public:
    void setFileName(const QString& hostPath) override { m_file = hostPath; }
    void command(const QString&) override {}
    qint64 lengthMs() const override { return 0; }
    QString fileName() const override { return m_file; }

private:
    QString m_file;
};

class RestartFlag : public AppControl {
public:
    void requestRestart() override { restarted = true; }
    void quit() override { restarted = true; }
    bool restarted = false;
};

// The hunt view with nothing behind it but the few states the rules read
// back: the panorama loaded, the move timer, the encounter timer and the
// last picture put over the views (the jail picture ends a hunt in jail).
class HeadlessView : public HuntView {
public:
    void setEncounterTimer(bool on) override { m_timer = on; }
    bool encounterTimerOn() const override { return m_timer; }

    // The panorama descriptions are read through the simulator's cache, so
    // that a hotspot's direction is the one the screen would report.
    std::function<const SvhFile*(const QString& hostPath)> panoramas;

    void loadPanorama(HuntPanorama v, const QString& gamePath) override
    {
        m_pano[v == HuntPanorama::Main] = gamePath;
        m_svh[v == HuntPanorama::Main] = panoramas ? panoramas(hostPath(gamePath)) : nullptr;
    }
    QString panoramaName(HuntPanorama v) const override
    {
        const QString& p = m_pano[v == HuntPanorama::Main];
        return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
    }
    int readyState(HuntPanorama) const override { return 4; }
    qint64 hotspotDirection(HuntPanorama v, const QString& name) const override
    {
        const SvhFile* f = m_svh[v == HuntPanorama::Main];
        const SvhHotspot* h = f ? f->find(name) : nullptr;
        if (!h)
            return -1;
        return std::llround(h->reportedDirection() * 3600.0) % (360LL * 3600);
    }
    void setViewDirection(HuntPanorama, qint64) override {}
    double zoom(HuntPanorama) const override { return m_zoom; }
    void setZoom(HuntPanorama, double z) override { m_zoom = z; }
    void setHotspotEvents(HuntPanorama, bool) override {}
    void setNavigation(HuntPanorama, bool) override {}
    void focusPanorama(HuntPanorama) override {}
    void animateTurn(HuntPanorama, qint64, int) override {}

    void showPanorama(HuntPanorama, bool) override {}
    void showOpticsPanel(bool) override {}
    void setOpticsFrame(const QString&, bool) override {}
    void setNightPicture(const QString& picturePath) override { nightPicture = picturePath; }
    void showNightPicture(bool) override {}
    void showBar(HuntBar, bool) override {}
    void showButton(HuntButton, bool) override {}
    void setText(HuntText, const QString&) override {}
    void showRange(bool) override {}
    void repaintNow() override {}
    void setBusy(bool) override {}

    void startMoveTimer(int) override { m_move = true; }
    void stopMoveTimer() override { m_move = false; }
    bool moveTimerActive() const override { return m_move; }
    void yieldOnce() override {}
    void pauseMs(int) override {}
    void holdWithoutInput(int) override {}

    void hideForRestart() override
    {
        m_move = false;
        m_timer = false;
    }
    void announceRestart() override {}
    void closeForQuit() override {}

    QString nightPicture;

private:
    QString m_pano[2];
    const SvhFile* m_svh[2] = {nullptr, nullptr};
    double m_zoom = 1.0;
    bool m_timer = false;
    bool m_move = false;
};

}  // namespace rw::balance
