#pragma once
// The frame of every dialog screen opened from the hunt: modal, placed at the
// owner's top + DialogTop and left + 60, DialogWidth x DialogHeight, with the
// background "art\" + ArtRes + name. Controls are laid out once in design
// pixels of the 1024 layout (1014 x 607) and scale with the window.
#include "ui/game_context.h"

#include "platform/widgets/screen_scaler.h"

#include <array>
#include <initializer_list>
#include <utility>

#include <QDialog>
#include <QPixmap>

class QScreen;

namespace rw {

inline constexpr QSize kDialogDesign{1014, 607};
inline constexpr QSize kFullScreenDesign{1024, 768};

// A content picture ("art\" + ArtRes + "top.bmp"); a null pixmap when the file
// is missing or unreadable — a missing picture is an empty area, never an error.
QPixmap ContentPicture(const GameState& gs, const QString& relative);
// Twips of the game state to pixels.
int TwipsToPixelsX(const GameState& gs, int twips);
int TwipsToPixelsY(const GameState& gs, int twips);
// The width of the game's layout in pixels: 640, 800 or 1024 by ArtRes.
int LayoutWidth(const GameState& gs);
// Where a dialog screen goes over its owner, in global pixels: the owner's
// top + DialogTop, left + 60, DialogWidth x DialogHeight (fallback when
// unset), taken onto the owner's scaled surface and kept inside it.
QRect DialogRectOver(const GameState& gs, const QWidget* owner, QSize fallback);
// Where the game's screens go: the game's screen size (ScreenW x ScreenH)
// centred on the display, or the whole display when that size is not set or
// does not fit. The hunt screen and the full-screen screens share it, so every
// screen scales and letterboxes in the same place.
QRect GameArea(const GameState& gs, const QScreen* screen);

// Names the controls as the game names them, so that they answer to their
// names (findChild) as the hunt screen's do; the controls of an array carry
// their index after the name ("Tagpic16").
void nameControls(std::initializer_list<std::pair<QObject*, const char*>> named);
template <typename W, std::size_t N>
void nameControlArray(const std::array<W*, N>& controls, const char* name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i])
            controls[i]->setObjectName(QString::fromLatin1(name) + QString::number(i));
}

class GameDialog : public QDialog {
    Q_OBJECT
public:
    GameDialog(GameContext& ctx, QWidget* owner, const QString& backgroundName, QSize design = kDialogDesign);

    GameContext& ctx() const { return m_ctx; }
    GameState& gs() const { return m_ctx.gs; }
    ScreenScaler& scaler() { return m_scaler; }
    ScreenCanvas* canvas() const { return m_scaler.canvas(); }
    // Places a control on the canvas at a design rectangle.
    template <typename W>
    W* put(W* control, const QRect& design)
    {
        control->setParent(canvas());
        m_scaler.place(control, design);
        return control;
    }
    // Puts the dialog where the game puts its dialogs over the owner.
    void placeOverOwner();
    // Full-screen screens (menu, loading screen) fill the owner's screen.
    void placeFullScreen();

private:
    GameContext& m_ctx;
    ScreenScaler m_scaler;
};

}  // namespace rw
