/*
 * Takes the program from launch to the hunt screen in two steps that share one GameState.
 * Form_Load must come first: it reads the settings, fits the screen size and the intro to the
 * display and prepares the installation folder. Form_Activate then settles which data set is
 * played, runs the intro and goes through world selection. A false from either step tells the
 * caller to end the program.
 */
#include "core/startup_sequence.h"

#include "core/backups.h"

#include "core/checked.h"
#include "core/install_folder.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/settings.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
const QString kBreak = QStringLiteral("\n\r");
}

int IntroScale(bool smallVideo, int screenHeightPixels)
{
    if (smallVideo)
        return 1;
    // 1080 lines give 4.5, which rounds to the even 4; 600 give 2.5 and so 2. At 120 lines or
    // fewer the quotient rounds to 0, and the lower bound of 1 takes over.
    return std::max(1, static_cast<int>(roundHalfEven(std::floor(double(screenHeightPixels)) / 240.0)));
}

// 1920 pixels at 15 twips give 28800; 2560 would give 38400 and are held at 32767. A twips value
// below 1 counts as 1, and the product is formed in 64 bits so that it cannot overflow before the
// limit applies.
int ScreenTwips(int pixels, int twipsPerPixel)
{
    // Twips of today's large displays no longer fit the game's 16-bit
    // numbers; the screens scale with their window, so the largest size that
    // fits stands for any larger one.
    return std::min(32767LL, static_cast<long long>(pixels) * std::max(1, twipsPerPixel));
}

StartupSequence::StartupSequence(GameState& gs, Messages& messages, StartupView& view)
    : m_gs(gs), m_messages(messages), m_view(view)
{
}

bool StartupSequence::Form_Load(const QString& settingsFile, const Display& display)
{
    GameState& g = m_gs;
    ReadSettings(g, settingsFile.isEmpty() ? DefaultSettingsFile() : settingsFile);
    // A setting the game cannot use is told, and its default is played.
    if (!g.ReticleProblem.isEmpty())
        m_messages.show(g.ReticleProblem, mb::OKOnly | mb::Exclamation, QStringLiteral("Settings"));
    if (!m_view.checkSystemConfig())
        return false;

    // From here on a step that fails is passed over and the next one runs.
    g.PlayExpansion = False;
    g.TwipsX = display.twipsPerPixel;
    g.TwipsY = display.twipsPerPixel;
    m_intro.scale = IntroScale(g.SmallVideo != 0, display.pixels.height());
    // On 1920 x 1080 the scale is 4, so the 1280 x 960 picture starts at left 320, top 60.
    m_intro.left = (display.pixels.width() - 320 * m_intro.scale) / 2;
    m_intro.top = (display.pixels.height() - 240 * m_intro.scale) / 2;
    const int realW = ScreenTwips(display.pixels.width(), g.TwipsX);
    const int realH = ScreenTwips(display.pixels.height(), g.TwipsY);
    if (g.ScreenH == 0) {
        g.ScreenH = realH;
        g.ScreenW = realW;
    }
    // The height alone decides, but both sizes are replaced so that they stay a pair: 18000 on a
    // 1080-line display at 15 twips becomes 16200, with that display's width.
    if (g.ScreenH > realH) {
        g.ScreenH = realH;
        g.ScreenW = realW;
    }
    Layout(g);

    // The player's folder gets the tables the game reads; the trophy book
    // and the saved games stay as they are.
    const QString templates = hostPath(g.ContentRoot) + QStringLiteral("install/");
    const InstallReport report = PrepareInstallFolder(templates, hostPath(g.InstallDir));
    for (const QString& f : report.failed)
        qWarning("Ridgewild: %s", qPrintable(f));
    for (const QString& r : report.repaired)
        m_messages.show(r, mb::OKOnly | mb::Exclamation, QStringLiteral("Trophy Book"));
    RemoveStaleSaveTemporaries(hostPath(g.InstallDir));
    // Both table folders are tidied, since Form_Activate has yet to ask which one is played.
    for (const char* tables : {"Dbase", "Xdbase"})
        RemoveStaleBackupTemporaries(hostPath(g.InstallDir) + QLatin1String(tables));
    return true;
}

bool StartupSequence::Form_Activate()
{
    GameState& g = m_gs;
    if (g.ExpansionInstalled) {
        const int answer = m_messages.show(QStringLiteral("Would you like to play the Highcountry Expansion Pack?"),
                                           mb::YesNo | mb::Information, QStringLiteral("Play Expansion Pack?"));
        g.PlayExpansion = flag(answer == mb::Yes);
    }
    // Without the expansion no question was asked, and the False from Form_Load stands. Overlay,
    // table folder and save extension must agree, so all three follow the one flag, before the
    // new-game file is loaded.
    PathMap::setExpansionOverlay(g.PlayExpansion != 0);
    g.DbaseDir = g.PlayExpansion ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\");
    g.SaveExt = g.PlayExpansion ? QStringLiteral(".RX") : QStringLiteral(".RW");

    if (g.VideoOff == 0) {
        // The media is busy while the intro plays, however it ends.
        g.MediaBusy = True;
        const bool goOn = m_view.playIntro();
        // Cleared before the result is looked at, so that leaving early does not keep the flag
        // set.
        g.MediaBusy = False;
        if (!goOn)
            return false;
        m_view.showLoading();
    }
    m_view.hideStartScreen();
    LoadGameFile(g, m_messages, ContentPath(g, QStringLiteral("data\\newgam.csv")), QStringLiteral("G"));
    m_view.settle();
    m_view.runWorldSelection();
    // runWorldSelection returns nothing, so a wish to quit has to be asked for before the hunt
    // screen opens.
    if (m_view.quitting())
        return false;
    m_view.showLoading();
    m_view.openHuntScreen();
    m_view.restoreCursor();
    return true;
}

bool StartupSequence::introFailed(const QString& errorText)
{
    m_messages.show(errorText, mb::OKOnly, QStringLiteral("Video Playback Error Code"));
    const QString message = QStringLiteral("Error: Video playback error.") + kBreak
                            + QStringLiteral("Check to see if your Ridgewild CD-ROM is inserted.")
                            + QStringLiteral("If so, your system may not be configured to correctly playback WAV and/or AVI files.")
                            + kBreak + QStringLiteral("View the README.TXT file for more information.") + kBreak
                            + QStringLiteral("Pressing OK will exit the program.") + kBreak
                            + QStringLiteral("Pressing Cancel will ignore this error and run the program.");
    // Only OK ends the program; any other answer leads to the warning and false. True means stop
    // here, the reverse of Form_Load and Form_Activate.
    if (m_messages.show(message, mb::OKCancel | mb::Critical, QStringLiteral("Video Playback Error.")) == mb::OK)
        return true;
    m_messages.show(QStringLiteral("WARNING- You have chosen to ignore a reported error condition.") + kBreak
                        + QStringLiteral("You may experience runtime or video playback errors when running this program."),
                    mb::OKOnly | mb::Exclamation, QStringLiteral("Ignore Error Condition"));
    return false;
}

}  // namespace rw
