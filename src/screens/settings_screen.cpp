/*
 * Lets the player change the game's settings and keys, with each change applied at once. The
 * widgets write into m_values, and changed() passes that to ApplyGameSettings; m_before keeps what
 * was in effect at opening, for Cancel to put back and for the restart note to compare with. Done
 * only has to write m_values to the file. To bind a key, the screen puts an event filter on the
 * whole application, waits for one key press and hands it to takeKey(). While showValues() fills
 * the widgets, m_showing keeps their signals from applying half-shown settings.
 */
#include "screens/settings_screen.h"

#include "core/names.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/settings.h"
#include "core/startup_sequence.h"
#include "core/volume.h"
#include "platform/media/media_player.h"
#include "platform/widgets/picture_button.h"
#include "ui/screen_pointer.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>

namespace rw {

namespace {

const char* kPanel = "QFrame { background: rgba(30,24,16,232); border-radius: 8px; }";
const char* kLight = "color: #f4ecd8; background: transparent;";

QFont designFont(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Returns the widget it was given, so the call can be nested inside put(). It sets the whole style
// sheet, so a label that needs another colour, such as Problems, sets its own afterwards.
template <typename W>
W* styled(W* w, double points, bool bold = false)
{
    w->setFont(designFont(points, bold));
    w->setStyleSheet(QString::fromLatin1(kLight));
    return w;
}

// A check box whose box shows on the dark panel, ticked or not.
QCheckBox* checkBox(const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setFont(designFont(12, false));
    // The indicator is drawn entirely from these rules; with no tick image, the fill colour alone
    // tells ticked from unticked.
    box->setStyleSheet(QStringLiteral(
        "QCheckBox { color: #f4ecd8; background: transparent; spacing: 10px; }"
        "QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid #e8d8b0; border-radius: 3px; background: #2a2016; }"
        "QCheckBox::indicator:checked { background: #e0b050; image: none; }"
        "QCheckBox:focus { color: #ffe49a; }"));
    return box;
}

// Nothing to change beyond the game state (a screen opened by a test).
class NoEffects : public SettingsEffects {
public:
    // Stands in where the context has no settingsEffects: the setters do nothing and the getters
    // give back the values it was built from. SettingsInEffect() then finds the volume and
    // full-screen values of the file, not made-up ones.
    explicit NoEffects(const GameSettings& values) : m_values(values) {}
    void setVolume(int) override {}
    void setFullScreen(bool) override {}
    int volume() const override { return m_values.volume; }
    bool fullScreen() const override { return m_values.fullScreen; }

private:
    // A copy, so the object does not depend on how long the caller's settings live.
    GameSettings m_values;
};

}  // namespace

// The order matters: the controls are made first, then the settings are read, then the two lists
// are filled, and only after that are the signals connected and the values shown.
SettingsScreen::SettingsScreen(GameContext& ctx, QWidget* owner)
    : GameDialog(ctx, owner, QStringLiteral("mainmnu.bmp"), kFullScreenDesign)
{
    setWindowTitle(QStringLiteral("Settings"));
    // Over the menu picture's own title: a panel it does not show through.
    put(new QFrame, QRect(40, 20, 944, 92))->setStyleSheet(QStringLiteral("QFrame { background: #2a2118; border-radius: 8px; }"));
    put(new QFrame, QRect(40, 124, 460, 540))->setStyleSheet(QString::fromLatin1(kPanel));
    put(new QFrame, QRect(516, 124, 468, 540))->setStyleSheet(QString::fromLatin1(kPanel));

    Title = put(styled(new QLabel(QStringLiteral("Settings")), 20, true), QRect(60, 26, 904, 40));
    Title->setAlignment(Qt::AlignCenter);
    Problems = put(styled(new QLabel, 9), QRect(60, 66, 904, 42));
    Problems->setWordWrap(true);
    Problems->setStyleSheet(QStringLiteral("color: #ffd27a; background: transparent;"));

    const int l = 60, c = 250, w = 230;
    put(styled(new QLabel(QStringLiteral("Sound volume")), 12, true), QRect(l, 140, 180, 34));
    Volume = put(new QSlider(Qt::Horizontal), QRect(c, 140, 160, 34));
    Volume->setRange(0, 100);
    // Arrow keys and clicks beside the handle move by the same step.
    Volume->setSingleStep(VolumeLevel::Step);
    Volume->setPageStep(VolumeLevel::Step);
    VolumeText = put(styled(new QLabel, 12), QRect(c + 166, 140, 70, 34));
    TestSound = put(new PictureButton(QStringLiteral("Test Sound")), QRect(c, 180, w, 40));
    FullScreen = put(checkBox(QStringLiteral("Full screen (off: in a window)")), QRect(l, 234, 420, 34));
    put(styled(new QLabel(QStringLiteral("Window size")), 12, true), QRect(l, 280, 180, 34));
    WindowSize = put(new QComboBox, QRect(c, 280, w, 34));
    Videos = put(checkBox(QStringLiteral("Play the videos")), QRect(l, 326, 420, 34));
    Voice = put(checkBox(QStringLiteral("Speak the voice lines")), QRect(l, 366, 420, 34));
    Captions = put(checkBox(QStringLiteral("Show captions")), QRect(l, 406, 420, 34));
    put(styled(new QLabel(QStringLiteral("Reticle")), 12, true), QRect(l, 450, 180, 34));
    Reticle = put(new QComboBox, QRect(c, 450, w, 34));
    ShotCard = put(checkBox(QStringLiteral("Show the shot card after a shot")), QRect(l, 496, 420, 34));
    Crossfade = put(checkBox(QStringLiteral("Fade from one place to the next")), QRect(l, 536, 420, 34));
    Note = put(styled(new QLabel, 10), QRect(l, 578, 420, 76));
    Note->setWordWrap(true);
    Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QComboBox* box : {WindowSize, Reticle}) {
        box->setFont(designFont(11, false));
        box->setStyleSheet(QStringLiteral("QComboBox { background: #f7f1e1; color: #2a2016; }"));
    }

    // The table's own header draws nothing legible under the screen's
    // scaling: the columns are named above it.
    put(styled(new QLabel(QStringLiteral("Action")), 12, true), QRect(538, 136, 210, 30));
    put(styled(new QLabel(QStringLiteral("Keys")), 12, true), QRect(752, 136, 210, 30));
    // One row for each entry of KeyActions(), in the same order: showKeys() and selectedAction()
    // use the row number as the index into that list.
    Keys = put(new QTableWidget(int(KeyActions().size()), 2), QRect(536, 170, 428, 380));
    Keys->setFont(designFont(10, false));
    Keys->setStyleSheet(QStringLiteral("QTableWidget { background: #f7f1e1; color: #2a2016; }"));
    Keys->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Keys->horizontalHeader()->hide();
    Keys->verticalHeader()->hide();
    Keys->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Keys->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Keys->setSelectionBehavior(QAbstractItemView::SelectRows);
    Keys->setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing in the cells: a double click starts a key capture instead, through the connection
    // further down.
    Keys->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < Keys->rowCount(); ++row)
        Keys->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(KeyActions()[size_t(row)].label)));
    // A row is selected from the start, so the key buttons have an action to work on before the
    // player picks one.
    Keys->selectRow(0);
    ChangeKey = put(new PictureButton(QStringLiteral("Change Key")), QRect(536, 560, 136, 40));
    AddKey = put(new PictureButton(QStringLiteral("Add Key")), QRect(682, 560, 136, 40));
    UsualKeys = put(new PictureButton(QStringLiteral("Usual Keys")), QRect(828, 560, 136, 40));
    KeyNote = put(styled(new QLabel, 10), QRect(536, 606, 428, 54));
    KeyNote->setWordWrap(true);
    KeyNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KeyNote->setText(QStringLiteral("Choose an action, then Change Key (or Add Key) and press the key."));

    Defaults = put(new PictureButton(QStringLiteral("Defaults")), QRect(262, 690, 160, 46));
    Cancelbut = put(new PictureButton(QStringLiteral("Cancel")), QRect(432, 690, 160, 46));
    Done = put(new PictureButton(QStringLiteral("Done")), QRect(602, 690, 160, 46));

    nameControls({{Title, "Title"},           {Problems, "Problems"},   {Volume, "Volume"},     {VolumeText, "VolumeText"},
                  {TestSound, "TestSound"},   {FullScreen, "FullScreen"}, {WindowSize, "WindowSize"}, {Videos, "Videos"},
                  {Voice, "Voice"},           {Captions, "Captions"},   {Reticle, "Reticle"},   {ShotCard, "ShotCard"},
                  {Keys, "Keys"},             {ChangeKey, "ChangeKey"}, {AddKey, "AddKey"},     {UsualKeys, "UsualKeys"},
                  {KeyNote, "KeyNote"},       {Note, "Note"},           {Defaults, "Defaults"}, {Cancelbut, "Cancelbut"},
                  {Done, "Done"}});

    // What is in effect: what the file says (a bad value its default), with
    // what the game has changed since.
    QStringList problems;
    // Bad entries do not stop the loading; they are collected in problems and shown under the
    // title.
    const GameSettings file = LoadGameSettings(ctx.settingsFile, &problems);
    const NoEffects none(file);
    // The snapshot taken here stays as it is while the screen is open. Every later change goes
    // into m_values, its working copy.
    m_before = SettingsInEffect(file, gs(), ctx.keys,
                                ctx.settingsEffects ? *ctx.settingsEffects : static_cast<const SettingsEffects&>(none));
    m_values = m_before;
    if (!problems.isEmpty())
        Problems->setText(QStringLiteral("Not used from the settings file (the defaults stand in): ") + problems.join(QLatin1Char(' ')));

    // The sizes offered depend on the owner's screen, or on the primary one without an owner; if
    // there is no screen at all, the design size is used.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    m_sizes = WindowSizeChoices(screen ? screen->geometry().size() : kFullScreenDesign);
    // Sizes are stored in twips and shown in pixels: at 15 twips to the pixel, a width of 15360 is
    // 1024 pixels. The minimum of 1 guards the divisions against a zero TwipsX.
    const int twips = std::max(1, int(gs().TwipsX));
    const QSize current(m_values.screenTwips.width() / twips, m_values.screenTwips.height() / twips);
    // A size in use that is not among the choices is added at the end, so that the list can show
    // it.
    if (current.height() > 0 && !m_sizes.contains(current))
        m_sizes << current;
    // The entries match m_sizes index for index, which the handler below relies on. They are added
    // before the signals are connected because the first entry added to an empty combo box becomes
    // current and reports a change; connected earlier, that would overwrite the size in m_values.
    for (const QSize& s : m_sizes)
        WindowSize->addItem(WindowSizeText(s));
    Reticle->addItems(reticleChoices());

    connect(Volume, &QSlider::valueChanged, this, [this](int v) {
        m_values.volume = v;
        changed();
    });
    // Ties a check box to one bool of GameSettings through a pointer to member, so the six boxes
    // share one handler. The inner lambda copies field, since it outlives this call.
    const auto toggle = [this](QCheckBox* box, bool GameSettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            m_values.*field = on;
            changed();
        });
    };
    toggle(FullScreen, &GameSettings::fullScreen);
    toggle(Videos, &GameSettings::videos);
    toggle(Voice, &GameSettings::voice);
    toggle(Captions, &GameSettings::captions);
    toggle(Crossfade, &GameSettings::crossfade);
    toggle(ShotCard, &GameSettings::shotCard);
    connect(WindowSize, &QComboBox::currentIndexChanged, this, [this, twips](int i) {
        // A combo box reports -1 when nothing is selected.
        if (i < 0 || i >= m_sizes.size())
            return;
        const QSize px = m_sizes[i];
        m_values.screenTwips = QSize(ScreenTwips(px.width(), twips), ScreenTwips(px.height(), twips));
        changed();
    });
    connect(Reticle, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            m_values.reticle = name;
        changed();
    });
    connect(TestSound, &QAbstractButton::clicked, this, &SettingsScreen::TestSound_Click);
    connect(ChangeKey, &QAbstractButton::clicked, this, &SettingsScreen::ChangeKey_Click);
    connect(AddKey, &QAbstractButton::clicked, this, &SettingsScreen::AddKey_Click);
    connect(UsualKeys, &QAbstractButton::clicked, this, &SettingsScreen::UsualKeys_Click);
    connect(Defaults, &QAbstractButton::clicked, this, &SettingsScreen::Defaults_Click);
    connect(Cancelbut, &QAbstractButton::clicked, this, &SettingsScreen::Cancelbut_Click);
    connect(Done, &QAbstractButton::clicked, this, &SettingsScreen::Done_Click);
    connect(Keys, &QTableWidget::cellDoubleClicked, this, [this] { ChangeKey_Click(); });

    placeFullScreen();
    // showValues() holds changed() back, and with it the note, so showNote() has to be called
    // separately.
    showValues();
    showNote();
    RestoreNormalPointer(this);
}

// A capture may still be waiting when the screen goes; this takes its filter off the application.
SettingsScreen::~SettingsScreen() { endCapture(); }

void SettingsScreen::registerScreen(ScreenRegistry& registry)
{
    registry.add(QString::fromLatin1(screen::Settings),
                 [](GameContext& ctx, QWidget* owner) -> QDialog* { return new SettingsScreen(ctx, owner); });
}

// Copies m_values into the widgets. The handlers still run and write the shown value back, but
// m_showing makes changed() return before it applies anything. A caller that wants the values in
// effect calls changed() afterwards, as Defaults_Click() does.
void SettingsScreen::showValues()
{
    m_showing = true;
    Volume->setValue(m_values.volume);
    FullScreen->setChecked(m_values.fullScreen);
    const int twips = std::max(1, int(gs().TwipsX));
    const QSize px(m_values.screenTwips.width() / twips, m_values.screenTwips.height() / twips);
    // A size without a positive width and height is looked up as QSize(0, 0); one that is not in
    // the list gives -1, and the next line then selects the first entry.
    const qsizetype at = m_sizes.indexOf(px.height() > 0 && px.width() > 0 ? px : QSize(0, 0));
    WindowSize->setCurrentIndex(int(std::max<qsizetype>(0, at)));
    Videos->setChecked(m_values.videos);
    Voice->setChecked(m_values.voice);
    Captions->setChecked(m_values.captions);
    Crossfade->setChecked(m_values.crossfade);
    Reticle->setCurrentIndex(std::max(0, int(reticleChoices().indexOf(m_values.reticle))));
    ShotCard->setChecked(m_values.shotCard);
    m_showing = false;
    showKeys();
}

void SettingsScreen::showKeys()
{
    for (int row = 0; row < Keys->rowCount(); ++row) {
        const QString text = m_values.keys.text(KeyActions()[size_t(row)].setting);
        // The table owns its items and deletes the old one when setItem() replaces it, so calling
        // this again leaks nothing.
        Keys->setItem(row, 1, new QTableWidgetItem(text.isEmpty() ? QStringLiteral("(none)") : text));
    }
}

// Applies the whole of m_values, not just the one field that changed. Without settingsEffects the
// game state and the keys are still passed on, and NoEffects takes the rest.
void SettingsScreen::changed()
{
    if (m_showing)
        return;
    NoEffects none(m_values);
    ApplyGameSettings(m_values, gs(), ctx().keys, ctx().settingsEffects ? *ctx().settingsEffects : static_cast<SettingsEffects&>(none));
    showNote();
}

void SettingsScreen::showNote()
{
    VolumeText->setText(QStringLiteral("%1 %").arg(m_values.volume));
    // Compared with the settings at opening, not with those before the last change.
    const QString restart = RestartNote(m_before, m_values);
    Note->setText(restart.isEmpty() ? QStringLiteral("Every change here takes effect at once; Done keeps it for the next "
                                                     "start of the game too.")
                                    : restart);
}

void SettingsScreen::TestSound_Click()
{
    // Made at the first click and kept as a child of the screen, which deletes it. It stays hidden
    // because only its sound is wanted.
    if (!m_player) {
        m_player = new MediaPlayer(this);
        m_player->setClock(ctx().clock);
        m_player->hide();
    }
    // Closes the sound of an earlier click first, so that each click opens the file anew.
    m_player->command(QStringLiteral("Close"));
    m_player->setFileName(hostPath(ContentPath(gs(), QStringLiteral("sound\\cregstr.wav"))));
    m_player->command(QStringLiteral("Play"));
}

// Gives nullptr when no row is current, so callers must check before they use it.
const char* SettingsScreen::selectedAction() const
{
    const int row = Keys->currentRow();
    return row >= 0 && row < int(KeyActions().size()) ? KeyActions()[size_t(row)].setting : nullptr;
}

void SettingsScreen::ChangeKey_Click() { startCapture(Capture::Replace); }
void SettingsScreen::AddKey_Click() { startCapture(Capture::Add); }

// Resets the selected action only; Defaults_Click() replaces the keys of all of them. Ending the
// capture first keeps the next key press from being taken as a binding.
void SettingsScreen::UsualKeys_Click()
{
    endCapture();
    if (const char* action = selectedAction())
        m_values.keys.resetToDefaults(action);
    showKeys();
    changed();
}

void SettingsScreen::startCapture(Capture how)
{
    const char* action = selectedAction();
    if (!action)
        return;
    // A second click while a capture is waiting just changes its kind. Installing the same filter
    // again does not double it, so the single removal in endCapture() is enough.
    m_capture = how;
    // Ahead of the keys of every window (F1, F9 ... are taken as keys here).
    qApp->installEventFilter(this);
    KeyNote->setText(QStringLiteral("Press the key for \"%1\" now.").arg(QLatin1String(FindKeyAction(QLatin1String(action))->label)));
}

// Does nothing when no capture is waiting, which lets every way out of the screen call it without
// checking.
void SettingsScreen::endCapture()
{
    if (m_capture == Capture::None)
        return;
    m_capture = Capture::None;
    qApp->removeEventFilter(this);
}

void SettingsScreen::takeKey(int key)
{
    const char* action = selectedAction();
    // Read before endCapture(), which sets m_capture back to None.
    const Capture how = m_capture;
    // The filter must be off before the message box below opens, or it would swallow the keys
    // meant for that box.
    endCapture();
    if (!action)
        return;
    // Both calls return an empty text on success and the reason when the key is refused. Replace
    // passes a list of one key, so the action's earlier keys give way to it; Add keeps them.
    const QString refused = how == Capture::Add ? m_values.keys.addKey(action, key) : m_values.keys.setKeys(action, {key});
    if (!refused.isEmpty()) {
        KeyNote->setText(refused);
        ctx().messages.show(refused, mb::OKOnly | mb::Exclamation, QStringLiteral("Key not changed"));
        // Left before showKeys() and changed(), so a refused key applies nothing.
        return;
    }
    KeyNote->setText(QStringLiteral("\"%1\": %2.").arg(QLatin1String(FindKeyAction(QLatin1String(action))->label),
                                                       m_values.keys.text(action)));
    showKeys();
    changed();
}

bool SettingsScreen::eventFilter(QObject* watched, QEvent* event)
{
    // While a capture waits, key presses and shortcut overrides stop here, so neither a shortcut
    // nor Escape acts on a window. Only the KeyPress is used, as the same stroke can also arrive
    // as a ShortcutOverride.
    if (m_capture != Capture::None && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        // A modifier pressed alone is swallowed but does not end the capture: with Ctrl and then
        // K, the wait goes on until K, and BindableKey() gets K together with the modifiers held.
        const bool modifierOnly = code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt
                                  || code == Qt::Key_Meta || code == Qt::Key_AltGr || code == 0 || code == Qt::Key_unknown;
        // Auto-repeat is passed over, so a key still held down from before is not taken. The call
        // is queued because takeKey() removes this filter and may open a message box, which should
        // wait until the event is dealt with; k is worked out now, as the event will be gone by
        // then.
        if (event->type() == QEvent::KeyPress && !modifierOnly && !key->isAutoRepeat())
            QMetaObject::invokeMethod(this, [this, k = BindableKey(code, int(key->modifiers()))] { takeKey(k); },
                                      Qt::QueuedConnection);
        return true;
    }
    return GameDialog::eventFilter(watched, event);
}

void SettingsScreen::Defaults_Click()
{
    endCapture();
    // The keys are part of GameSettings, so they go back as well. m_before is untouched and the
    // file is not written, so Cancel can still undo this.
    m_values = GameSettings();
    showValues();
    // Applies in one go what showValues() held back.
    changed();
}

void SettingsScreen::Cancelbut_Click() { reject(); }

// Escape and closing the window also come through here, as QDialog sends both to reject(), so they
// undo the changes just as the Cancel button does.
void SettingsScreen::reject()
{
    endCapture();
    // What was in effect when the screen opened is in effect again.
    m_values = m_before;
    // With the flag still set, changed() would return at once and the old settings would not be
    // applied.
    m_showing = false;
    changed();
    GameDialog::reject();
}

// The changes are already in effect, so only the file is left to write. If that fails, the player
// is told why and the screen closes all the same.
void SettingsScreen::Done_Click()
{
    endCapture();
    QString error;
    if (!WriteGameSettings(ctx().settingsFile, m_values, &error))
        ctx().messages.show(QStringLiteral("The settings could not be saved:\r\n%1\r\n\r\nThey stay in effect until the "
                                           "game ends.")
                                .arg(error),
                            mb::OKOnly | mb::Exclamation, QStringLiteral("Settings not saved"));
    accept();
}

}  // namespace rw
