#pragma once
// The full-screen picture shown while the next screen is made ready. It has
// nothing to act on and closes only when another screen unloads it.
#include "ui/game_dialog.h"

namespace rw {

class Loadingsrn : public GameDialog {
    Q_OBJECT
public:
    Loadingsrn(GameContext& ctx, QWidget* owner = nullptr);
    void Form_Load();
};

// The one loading screen of the program, shown and unloaded by name.
class LoadingScreenSlot {
public:
    explicit LoadingScreenSlot(GameContext& ctx) : m_ctx(ctx) {}
    ~LoadingScreenSlot();
    // Shows it and lets it paint.
    void show();
    void unload();
    bool isLoaded() const { return m_screen != nullptr; }

private:
    GameContext& m_ctx;
    Loadingsrn* m_screen = nullptr;
};

}  // namespace rw
