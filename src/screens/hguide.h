#pragma once
// The hunter's guide "Hguide": the guide document data\safety.rtf in a
// scrollable rich-text view, with its headings, emphasis and lists. A missing
// document shows an empty view.
#include "ui/game_dialog.h"

namespace rw {

class PictureButton;
class RichTextView;
class ScreenRegistry;

class Hguide : public GameDialog {
    Q_OBJECT
public:
    Hguide(GameContext& ctx, QWidget* owner);
    static void registerScreen(ScreenRegistry& registry);

    RichTextView* RichTextBox1;
    PictureButton* Closebut;

    void Form_Load();

public slots:
    void Closebut_Click();
};

}  // namespace rw
