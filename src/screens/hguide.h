#pragma once
// The hunter's guide "Hguide": the guide document data\safety.rtf in a
// scrollable rich-text view, with its headings, emphasis and lists. A
// document that cannot be read is named to the player ("Error Test") and the
// guide closes again as soon as it is shown.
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

    bool pageMissing() const { return m_noPage; }

public slots:
    void Closebut_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_noPage = false;
};

}  // namespace rw
