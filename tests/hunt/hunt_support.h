#pragma once
// The hunt screen over the real generated content, with scripted services: a
// recorder of the screens it opens (each may run an action standing in for
// the player), an application controller that counts restarts and quits.
#include "hunt/hunt_screen.h"

#include "core/install_folder.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "platform/panorama/panorama_view.h"
#include "hunt/hunt_mechanics_binding.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rw::test {

class ScreenLog : public Screens {
public:
    void showModal(const QString& name) override
    {
        shown << name;
        if (auto it = actions.find(name); it != actions.end())
            it.value()();
    }
    QStringList shown;
    QHash<QString, std::function<void()>> actions;
};

inline QString contentFolder() { return QStringLiteral(RIDGEWILD_BINARY_DIR "/content/"); }

class HuntFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString c = contentFolder();
        for (const char* need : {"surnd/13lodge.svh", "surnd/1Pcamp.svh", "surnd/13Pstnd2.svh", "surnd/63Pstnd2.svh",
                                 "install/Dbase/Ppaths.isd", "install/Dbase/Clinks.isd", "data/newgam.csv"})
            if (!QFileInfo::exists(c + QString::fromLatin1(need)))
                GTEST_SKIP() << "the generated content has no " << need << " yet (build the content_* targets)";
        PrepareInstallFolder(c + QStringLiteral("install"), install.path());
        gs.ContentRoot = c;
        LoadGameFile(gs, messages, gs.ContentRoot + QStringLiteral("data\\newgam.csv"), QStringLiteral("G"));
        gs.InstallDir = install.path();
        gs.DbaseDir = QStringLiteral("Dbase\\");
        gs.TwipsX = 15;
        gs.TwipsY = 15;
        gs.ScreenW = 1024 * 15;
        gs.ScreenH = 768 * 15;
        Layout(gs);
        gs.World = 0;
        gs.WorldLetter = QStringLiteral("P");
        gs.WorldCode = QStringLiteral("Piedmo");
        gs.PlayExpansion = 0;
        gs.PanoName = QStringLiteral("3lodge");
        gs.LocKind = 0;
        gs.LodgeGreeting = False;
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0));
        messages.shown.clear();

        hunt = std::make_unique<HuntScreen>(ctx);
        QObject::connect(hunt.get(), &HuntScreen::cueSaid, hunt.get(),
                         [this](const QString& cue, bool) { cues << cue; });
        hunt->Form_Load();
        hunt->show();
    }
    void TearDown() override
    {
        if (hunt)
            hunt->setProgramClosing(true);
        hunt.reset();
    }

    // Starts the hunt at a place, as start-up does.
    void startAt(const QString& pano, int locKind)
    {
        gs.PanoName = pano;
        gs.LocKind = locKind;
        hunt->rules().Surrinit();
    }
    // The player picks this quarry and weapon when asked.
    void chooseOnArrival(int species, int weapon)
    {
        screens.actions.insert(QString::fromLatin1(screen::Licence), [this, species] { gs.HuntSpecies = species; });
        screens.actions.insert(QString::fromLatin1(screen::Weapons), [this, weapon] { gs.Weapon = weapon; });
    }
    void select(const QString& name) { emit hunt->mainView().selectHotspot(name); }
    // A control of the hunt screen, by its name.
    template <typename W>
    W* control(const char* name) const
    {
        W* w = hunt->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no control " << name;
        return w;
    }
    QString shownPanorama() { return hunt->mainView().panoramaName(); }
    // Visible as far as the hunt screen goes (the screen itself is shown).
    static bool up(const QWidget* w) { return !w->isHidden(); }

    TempFolder install;
    GameState gs;
    ScriptedMessages messages;
    FakeClock clock;
    ScriptedRandom random;
    ScreenLog screens;
    FakeApp app;
    GameContext ctx{gs, messages, clock, random, screens, app};
    std::unique_ptr<HuntScreen> hunt;
    QStringList cues;
};

// The draw that gives r of a roll of n (Int(n·u) = r).
inline double pick(int r, int n) { return (r + 0.5) / n; }

// A hunt screen with its mechanics bound, as the game runs it.
class BoundHuntFixture : public HuntFixture {
protected:
    void SetUp() override
    {
        HuntFixture::SetUp();
        if (IsSkipped())
            return;
        binding = std::make_unique<HuntMechanicsBinding>(*hunt);
    }
    void TearDown() override
    {
        binding.reset();
        HuntFixture::TearDown();
    }
    // A whitetail hunter (weapon 1, the only open tag) at stand 1 of the
    // Piedmont on Monday at 9:00 AM.
    void whitetailHunterAtStand1()
    {
        gs.HuntSpecies = 16;
        gs.Weapon = 1;
        gs.StandNum = 1;
        gs.StandDesc = QStringLiteral("Ladder stand on Oak Ridge");
        for (int s = 1; s <= 16; ++s)
            gs.TagState[s] = 64;
        gs.TagState[16] = 128;
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(9, 0, 0));
        startAt(QStringLiteral("3Pstnd1"), 3);
    }
    std::unique_ptr<HuntMechanicsBinding> binding;
};

}  // namespace rw::test
