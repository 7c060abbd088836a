// The hunt screen: its controls and their layout, creation, load, paint,
// close, keys, and the handlers that forward to the hunt's rules.
#include "hunt/hunt_screen.h"

#include "hunt/place_map_screen.h"
#include "hunt/talk_form.h"

#include "core/game_menu.h"
#include "core/hunt/fast_forward.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/places.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/web_launcher.h"
#include "platform/media/media_player.h"
#include "platform/panorama/panorama_hotspots.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"
#include "ui/game_dialog.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace rw {

namespace {

// Design rectangles of the 1024 x 768 layout. The bar along the top is as
// high as the pictures the content draws for it; the panorama fills the rest.
constexpr QRect kLeftPanel{0, 0, 409, 156};
constexpr QRect kRightPanel{409, 0, 615, 156};
constexpr QRect kViewArea{5, 157, 1014, 607};
// The map and wait buttons in the lower corners of the view.
constexpr QRect kMapButton{17, 710, 120, 44};
constexpr QRect kWaitButton{887, 710, 120, 44};

// The picture stretches to whatever size the label is given. Callers building the screen pass an
// empty pixmap; the bars get their pictures in Form_Load, the optics and night pictures through
// the rules' calls.
QLabel* makePanel(QWidget* parent, const QPixmap& picture)
{
    auto* panel = new QLabel(parent);
    panel->setScaledContents(true);
    panel->setPixmap(picture);
    return panel;
}

PictureButton* makeButton(QWidget* parent, const QString& caption)
{
    auto* b = new PictureButton(caption, parent);
    // Keys belong to the panorama: arrows turn, Enter selects.
    b->setFocusPolicy(Qt::NoFocus);
    // font() hands out the widget's current font read-only, so a copy is changed and set back;
    // family and other attributes stay as they were.
    QFont f = b->font();
    f.setPointSize(11);
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel* makeText(QWidget* parent, int points)
{
    auto* l = new QLabel(parent);
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: #f4ecd8; background: rgba(20, 16, 10, 150); border-radius: 4px;"));
    return l;
}

}  // namespace

HuntScreen::HuntScreen(GameContext& ctx)
    : QWidget(nullptr), m_ctx(ctx), m_scaler(this, kFullScreenDesign)
{
    setWindowTitle(QStringLiteral("Ridgewild"));
    setFocusPolicy(Qt::StrongFocus);
    buildControls();

    m_screens = std::make_unique<ScreensWithCaptions>(ctx.screens, *m_captions);
    m_conversation = std::make_unique<Conversation>(ctx.gs, ctx.messages, ctx.random, *m_screens, *MCIWnd1);
    m_conversation->cueSaid = [this](const QString& cue, bool withText) { emit cueSaid(cue, withText); };
    m_rules = std::make_unique<HuntRules>(HuntServices{ctx.gs, ctx.messages, ctx.clock, ctx.random, *m_screens, ctx.app},
                                          *this, *this, *MCIWnd1, *m_conversation);

    m_rules->screenCreated();
    // The map reads the ways out of each place from its panorama's hotspots.
    m_rules->setPanoramaHotspots(HotspotsFromPanoramaFiles(m_ctx.gs));

    m_ctx.voice = this;
    m_ctx.sound = MCIWnd1;
    m_ctx.encounterTimer = this;
    m_ctx.conversation = m_conversation.get();
    m_ctx.huntWindow = this;
    if (!m_ctx.refreshClock)
        m_ctx.refreshClock = [this] { m_rules->showClock(); };
}

// Each context pointer is cleared only if it still refers to this screen, so destroying an old
// screen cannot wipe out what a newer one has published in the same context. The comparisons work
// because this body runs before the members are destroyed and before QWidget deletes the child
// controls.
HuntScreen::~HuntScreen()
{
    Timer1.stop();
    Timer2.stop();
    if (m_ctx.voice == this)
        m_ctx.voice = nullptr;
    if (m_ctx.sound == MCIWnd1)
        m_ctx.sound = nullptr;
    if (m_ctx.encounterTimer == this)
        m_ctx.encounterTimer = nullptr;
    if (m_ctx.conversation == m_conversation.get())
        m_ctx.conversation = nullptr;
    if (m_ctx.huntWindow == this)
        m_ctx.huntWindow = nullptr;
}

void HuntScreen::registerScreens(ScreenRegistry& registry)
{
    registry.add(QString::fromLatin1(screen::Talk), [](GameContext& ctx, QWidget* owner) -> QDialog* {
        if (!ctx.conversation)
            return nullptr;
        return new TalkForm(ctx, owner, *ctx.conversation);
    });
    registry.add(QString::fromLatin1(screen::Map), [](GameContext& ctx, QWidget* owner) -> QDialog* {
        auto* hunt = qobject_cast<HuntScreen*>(owner);
        if (!hunt)
            return nullptr;
        HuntRules& rules = hunt->rules();
        return new PlaceMapScreen(ctx, owner, rules.MapShown, rules.placeShown(), rules.MapChoice);
    });
}

void HuntScreen::buildControls()
{
    ScreenCanvas* c = m_scaler.canvas();
    const GameState& g = m_ctx.gs;

    svcontrol1 = new PanoramaView(c);
    svcontrol1->setObjectName(QStringLiteral("svcontrol1"));
    svcontrol1->setFocusPolicy(Qt::StrongFocus);
    svcontrol1->setKeyBindings(&m_ctx.keys);
    m_scaler.place(svcontrol1, kViewArea);

    opticspic = makePanel(c, QPixmap());
    opticspic->setObjectName(QStringLiteral("opticspic"));
    opticspic->setStyleSheet(QStringLiteral("background: #080808;"));
    m_scaler.place(opticspic, kViewArea);
    SVControl2 = new PanoramaView(opticspic);
    SVControl2->setObjectName(QStringLiteral("SVControl2"));
    SVControl2->setFocusPolicy(Qt::StrongFocus);
    SVControl2->setKeyBindings(&m_ctx.keys);
    SVControl2->installEventFilter(this);
    Rangelab = makeText(opticspic, 16);
    Rangelab->setObjectName(QStringLiteral("Rangelab"));
    Rangelab->setStyleSheet(QStringLiteral("color: #ff5a40; background: transparent;"));
    // The pointer passes through the label to the optics view under it.
    Rangelab->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_scaler.place(Rangelab, QRect(447, 420, 120, 34));
    Rangelab->hide();
    placeOptics(false);
    opticspic->hide();

    Sleeppic = makePanel(c, QPixmap());
    Sleeppic->setObjectName(QStringLiteral("Sleeppic"));
    m_scaler.place(Sleeppic, kViewArea);
    Sleeppic->hide();

    // The left panel.
    frmMain = makePanel(c, QPixmap());
    m_scaler.place(frmMain, kLeftPanel);
    butinv = makeButton(frmMain, QStringLiteral("Inventory"));
    m_scaler.place(butinv, QRect(14, 14, 122, 46));
    bntHuntgd = makeButton(frmMain, QStringLiteral("Guide Book"));
    m_scaler.place(bntHuntgd, QRect(144, 14, 122, 46));
    Mainmenu = makeButton(frmMain, QStringLiteral("Menu"));
    m_scaler.place(Mainmenu, QRect(274, 14, 122, 46));
    Timebox = makeText(frmMain, 18);
    Timebox->setObjectName(QStringLiteral("Timebox"));
    m_scaler.place(Timebox, QRect(14, 80, 186, 56));
    Daybox = makeText(frmMain, 18);
    Daybox->setObjectName(QStringLiteral("Daybox"));
    m_scaler.place(Daybox, QRect(210, 80, 186, 56));

    // The four right-hand panels share one place; Setheadbox picks one.
    Huntbox = makePanel(c, QPixmap());
    m_scaler.place(Huntbox, kRightPanel);
    Poidescript = makeButton(Huntbox, QString());
    {
        QFont f = Poidescript->font();
        f.setPointSize(10);
        Poidescript->setFont(f);
    }
    m_scaler.place(Poidescript, QRect(12, 10, 440, 66));
    compass = makeButton(Huntbox, QString());
    {
        QFont f = compass->font();
        f.setPointSize(20);
        compass->setFont(f);
    }
    m_scaler.place(compass, QRect(462, 10, 141, 66));
    Callbutton = makeButton(Huntbox, QStringLiteral("Call"));
    m_scaler.place(Callbutton, QRect(12, 88, 126, 56));
    Campbut = makeButton(Huntbox, QStringLiteral("Return to Camp"));
    m_scaler.place(Campbut, QRect(146, 88, 162, 56));
    Scope = makeButton(Huntbox, QStringLiteral("Optics Up"));
    m_scaler.place(Scope, QRect(316, 88, 136, 56));
    Windbut = makeButton(Huntbox, QStringLiteral("No Wind"));
    m_scaler.place(Windbut, QRect(462, 88, 141, 56));

    frmCamp = makePanel(c, QPixmap());
    m_scaler.place(frmCamp, kRightPanel);
    ChangeWep = makeButton(frmCamp, QStringLiteral("Change Weapon"));
    m_scaler.place(ChangeWep, QRect(200, 50, 215, 56));
    // At the camp the bar holds no button (the weapon changes only at the
    // range): a sign with the region's name keeps it from standing empty.
    m_campSign = makeText(frmCamp, 20);
    m_campSign->setObjectName(QStringLiteral("campSign"));
    {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSize(20);
        f.setBold(true);
        m_campSign->setFont(f);
    }
    m_campSign->setStyleSheet(QStringLiteral("color: #f4ecd8; background: rgba(48, 32, 18, 200); border: 2px solid #8a6a3e; border-radius: 6px;"));
    m_scaler.place(m_campSign, QRect(157, 43, 300, 70));
    m_campSign->hide();

    frmLodge = makePanel(c, QPixmap());
    m_scaler.place(frmLodge, kRightPanel);
    btnBrightfenWeb = makeButton(frmLodge, QStringLiteral("Brightfen Web Site"));
    m_scaler.place(btnBrightfenWeb, QRect(40, 50, 250, 56));
    btnLarkspur = makeButton(frmLodge, QStringLiteral("Larkspur Catalog"));
    m_scaler.place(btnLarkspur, QRect(325, 50, 250, 56));

    // Over the view, above it and the optics: the map and the wait at a stand.
    Mapbut = makeButton(c, QStringLiteral("Map"));
    m_scaler.place(Mapbut, kMapButton);
    Waitbut = makeButton(c, QStringLiteral("Wait"));
    m_scaler.place(Waitbut, kWaitButton);
    Waitbut->hide();

    frmBlank = makePanel(c, QPixmap());
    m_scaler.place(frmBlank, kRightPanel);
    frmBlank->hide();
    frmCamp->hide();
    Huntbox->hide();
    frmLodge->hide();

    // The media player shows no pictures here: it is the sound channel.
    MCIWnd1 = new MediaPlayer(c);
    MCIWnd1->setClock(m_ctx.clock);
    MCIWnd1->setObjectName(QStringLiteral("MCIWnd1"));
    m_scaler.place(MCIWnd1, QRect(0, 0, 1, 1));
    MCIWnd1->hide();

    Timer1.setSingleShot(true);
    Timer1.setInterval(30);
    Timer2.setInterval(kEncounterTickMs);

    connect(svcontrol1, &PanoramaView::enterHotspot, this, &HuntScreen::SVControl1_OnEnterHotspot);
    connect(svcontrol1, &PanoramaView::leaveHotspot, this, &HuntScreen::SVControl1_OnLeaveHotspot);
    connect(svcontrol1, &PanoramaView::selectHotspot, this, &HuntScreen::SVControl1_OnSelectHotspot);
    connect(svcontrol1, &PanoramaView::locationChanged, this, &HuntScreen::SVControl1_OnLocationChanged);
    connect(SVControl2, &PanoramaView::enterHotspot, this, &HuntScreen::SVControl2_OnEnterHotspot);
    connect(SVControl2, &PanoramaView::leaveHotspot, this, &HuntScreen::SVControl2_OnLeaveHotspot);
    connect(SVControl2, &PanoramaView::locationChanged, this, &HuntScreen::SVControl2_OnLocationChanged);
    // A panorama that cannot be shown is told to the player once; the view stays empty.
    for (PanoramaView* v : {svcontrol1, SVControl2})
        connect(v, &PanoramaView::loadFailed, this, [this](const QString& message) {
            m_ctx.messages.show(message, mb::OKOnly | mb::Exclamation, QStringLiteral("Panorama"));
        });
    // The one sound channel frees itself when a clip ends; its errors are not acted on.
    connect(MCIWnd1, &MediaPlayer::modeChange, this, &HuntScreen::MCIWnd1_OnMode);
    connect(&Timer1, &ClockTimer::timeout, this, &HuntScreen::Timer1_Timer);
    connect(&Timer2, &ClockTimer::timeout, this, &HuntScreen::Timer2_Timer);
    connect(Campbut, &QAbstractButton::clicked, this, &HuntScreen::Campbut_Click);
    connect(Mainmenu, &QAbstractButton::clicked, this, &HuntScreen::Mainmenu_Click);
    connect(butinv, &QAbstractButton::clicked, this, &HuntScreen::butinv_Click);
    connect(bntHuntgd, &QAbstractButton::clicked, this, &HuntScreen::bntHuntgd_Click);
    connect(ChangeWep, &QAbstractButton::clicked, this, &HuntScreen::ChangeWep_Click);
    connect(Callbutton, &QAbstractButton::clicked, this, &HuntScreen::Callbutton_Click);
    connect(Scope, &QAbstractButton::clicked, this, &HuntScreen::Scope_Click);
    connect(btnBrightfenWeb, &QAbstractButton::clicked, this, &HuntScreen::btnBrightfenWeb_Click);
    connect(btnLarkspur, &QAbstractButton::clicked, this, &HuntScreen::btnLarkspur_Click);
    connect(Mapbut, &QAbstractButton::clicked, this, &HuntScreen::Map_Click);
    connect(Waitbut, &QAbstractButton::clicked, this, &HuntScreen::Wait_Click);

    m_scaler.canvas()->installEventFilter(this);
    buildCaptions();
    Q_UNUSED(g);

    // Every control answers to its name (tests and tools find it so).
    const std::pair<QObject*, const char*> named[] = {
        {frmMain, "frmMain"},       {Huntbox, "Huntbox"},       {frmCamp, "frmCamp"},     {frmLodge, "frmLodge"},
        {frmBlank, "frmBlank"},     {butinv, "butinv"},         {bntHuntgd, "bntHuntgd"}, {Mainmenu, "Mainmenu"},
        {compass, "compass"},       {Poidescript, "Poidescript"}, {Callbutton, "Callbutton"}, {Campbut, "Campbut"},
        {Scope, "Scope"},           {Windbut, "Windbut"},       {ChangeWep, "ChangeWep"}, {btnBrightfenWeb, "btnBrightfenWeb"},
        {btnLarkspur, "btnLarkspur"}, {&Timer1, "Timer1"},      {&Timer2, "Timer2"},
        {Mapbut, "Mapbut"},         {Waitbut, "Waitbut"}};
    for (const auto& [control, name] : named)
        control->setObjectName(QString::fromLatin1(name));
}

void HuntScreen::Form_Load()
{
    GameState& g = m_ctx.gs;
    QSize size(TwipsToPixelsX(g, g.ScreenW), TwipsToPixelsY(g, g.ScreenH));
    if (size.width() <= 0 || size.height() <= 0)
        size = kFullScreenDesign;
    resize(size);
    // Centred where the full-screen screens go too, not pinned to a corner.
    if (const QScreen* display = screen()) {
        QRect area(QPoint(0, 0), size);
        area.moveCenter(display->geometry().center());
        move(area.topLeft());
    }

    const QString art = QStringLiteral("art\\") + g.ArtRes;
    m_scaler.canvas()->setBackground(ContentPicture(g, art + QStringLiteral("top.bmp")));
    frmBlank->setPixmap(ContentPicture(g, art + QStringLiteral("rwd.bmp")));
    frmMain->setPixmap(ContentPicture(g, art + QStringLiteral("left.bmp")));
    const QPixmap right = ContentPicture(g, art + QStringLiteral("right.bmp"));
    frmCamp->setPixmap(right);
    frmLodge->setPixmap(right);
    Huntbox->setPixmap(right);

    Timer2.setInterval(kEncounterTickMs);
    svcontrol1->setCrossfade(g.CrossfadeOn);
    m_rules->showClock();
    m_scaler.rescale();
    unsetCursor();
}

void HuntScreen::setCrossfadeOn(bool on)
{
    m_ctx.gs.CrossfadeOn = on;
    svcontrol1->setCrossfade(on);
}

MediaChannel& HuntScreen::player() { return *MCIWnd1; }

// --- voice ---------------------------------------------------------------------

void HuntScreen::Say(const QString& cue) { m_conversation->Say(cue); }
// cueSaid is not emitted here: it comes from the callback that the constructor installs in the
// conversation.
void HuntScreen::Saynotext(const QString& cue) { m_conversation->Saynotext(cue); }

// --- handlers -------------------------------------------------------------------

void HuntScreen::SVControl1_OnEnterHotspot(const QString& name, int /*state*/) { m_rules->enterHotspot(HuntPanorama::Main, name); }
void HuntScreen::SVControl2_OnEnterHotspot(const QString& name, int /*state*/) { m_rules->enterHotspot(HuntPanorama::Optics, name); }
void HuntScreen::SVControl1_OnLeaveHotspot(const QString& name, int /*state*/) { m_rules->leaveHotspot(HuntPanorama::Main, name); }
void HuntScreen::SVControl2_OnLeaveHotspot(const QString& name, int /*state*/) { m_rules->leaveHotspot(HuntPanorama::Optics, name); }
void HuntScreen::SVControl1_OnSelectHotspot(const QString& name) { m_rules->selectHotspot(name); }
void HuntScreen::SVControl1_OnLocationChanged(qint64 horizontal, qint64 /*vertical*/)
{
    m_rules->locationChanged(HuntPanorama::Main, horizontal);
    placeCaptions();
}
void HuntScreen::SVControl2_OnLocationChanged(qint64 horizontal, qint64 /*vertical*/)
{
    m_rules->locationChanged(HuntPanorama::Optics, horizontal);
}
void HuntScreen::Timer1_Timer() { m_rules->Timer1_Timer(); }
void HuntScreen::Timer2_Timer()
{
    m_rules->Timer2_Timer();
    if (m_fastForward)
        Waitbut->setCaption(m_fastForward->buttonCaption());
}
void HuntScreen::MCIWnd1_OnMode(int mode) { m_rules->MCIWnd1_OnMode(mode); }
void HuntScreen::Campbut_Click() { m_rules->Campbut_Click(); }
void HuntScreen::Mainmenu_Click() { m_rules->Mainmenu_Click(); }
void HuntScreen::butinv_Click() { m_rules->butinv_Click(); }
void HuntScreen::bntHuntgd_Click() { m_rules->bntHuntgd_Click(); }
void HuntScreen::ChangeWep_Click() { m_rules->ChangeWep_Click(); }
void HuntScreen::Callbutton_Click() { m_rules->Callbutton_Click(); }
void HuntScreen::Scope_Click() { m_rules->Scope_Click(); }

void HuntScreen::Map_Click()
{
    // Not while a handler of the view runs (a walk's turn yields to the
    // event loop) nor while the night holds the view: a travel would start
    // inside another move.
    if (!svcontrol1->hotspotEvents() || !svcontrol1->navigation())
        return;
    m_rules->Map_Click();
}

void HuntScreen::Wait_Click()
{
    if (!m_fastForward)
        return;
    if (m_fastForward->active())
        m_fastForward->stop();
    else if (!m_fastForward->start())
        Waitbut->setCaption(m_fastForward->buttonCaption());  // an animal near says so
}

void HuntScreen::bindFastForward(FastForward* wait)
{
    if (m_fastForward) {
        m_fastForward->intervalChanged = nullptr;
        m_fastForward->changed = nullptr;
    }
    m_fastForward = wait;
    if (!wait)
        return;
    // A running timer takes the new interval from now: the first fast tick
    // comes soon, and the first after a wait ends a whole tick later.
    wait->intervalChanged = [this](int ms) {
        Timer2.setInterval(ms);
        if (Timer2.isActive())
            Timer2.start();
    };
    wait->changed = [this, wait](bool) { Waitbut->setCaption(wait->buttonCaption()); };
}

void HuntScreen::btnBrightfenWeb_Click()
{
    // Stopped before the page opens, and not started again here. This happens even when the
    // context has no web opener and the click does nothing else.
    setEncounterTimer(false);
    if (m_ctx.webOpener)
        openWebPage(m_ctx.messages, *m_ctx.webOpener, this,
                    webPageTarget(WebPage::Publisher, m_ctx.gs.ContentRoot, m_ctx.webAddresses));
}

void HuntScreen::btnLarkspur_Click()
{
    setEncounterTimer(false);
    if (m_ctx.webOpener)
        openWebPage(m_ctx.messages, *m_ctx.webOpener, this,
                    webPageTarget(WebPage::Larkspur, m_ctx.gs.ContentRoot, m_ctx.webAddresses));
}

// --- the menu, close and keys -------------------------------------------------

void HuntScreen::closeEvent(QCloseEvent* event)
{
    if (!m_programClosing && !ConfirmExitProgram(m_ctx.messages)) {
        event->ignore();
        return;
    }
    event->accept();
    Timer1.stop();
    Timer2.stop();
    if (!m_programClosing) {
        m_programClosing = true;
        m_ctx.app.quit();
    }
}

void HuntScreen::keyPressEvent(QKeyEvent* event)
{
    const int key = BindableKey(event->key(), int(event->modifiers()));
    if (m_ctx.keys.is(keyaction::Menu, key)) {
        Mainmenu_Click();
        return;
    }
    if (m_ctx.keys.is(keyaction::Map, key)) {
        if (!event->isAutoRepeat() && Mapbut->isVisible())
            Map_Click();
        return;
    }
    if (m_ctx.keys.is(keyaction::Wait, key)) {
        if (!event->isAutoRepeat() && Waitbut->isVisible())
            Wait_Click();
        return;
    }
    const char* action = m_ctx.keys.actionOf(key);
    const KeyAction* hunt = action ? FindKeyAction(QLatin1String(action)) : nullptr;
    if (hunt && hunt->scope == KeyScope::Hunt) {
        // Keys that reach the screen go to the panorama that is showing. A
        // view with nothing to show leaves them, and they end here: never
        // sent back to it (a key it leaves comes up to this screen again).
        PanoramaView* v = opticspic->isVisible() ? SVControl2 : svcontrol1;
        if (v->isVisible() && v->handleKey(*event)) {
            v->setFocus();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// The dark fill shows wherever the canvas does not cover the window.
void HuntScreen::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(12, 10, 8));
}

bool HuntScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scaler.canvas() && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Once the hunt screen is drawn the loading screen may go; not from
        // inside the paint itself.
        QTimer::singleShot(0, this, [this] { emit firstPainted(); });
    }
    if (watched == SVControl2 && event->type() == QEvent::Resize)
        updateOpticsMask();
    // The captions follow once the controls have taken their new places.
    if (watched == m_scaler.canvas() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { placeCaptions(); });
    return QWidget::eventFilter(watched, event);
}

}  // namespace rw
