// The hunt screen: its controls, creation, load, paint, close, the menu
// button, the timers, the clock labels and the restart check.
#include "hunt/hunt_screen.h"

#include "hunt/talk_form.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "core/value_reader.h"
#include "core/wait_until.h"
#include "platform/media/media_player.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"
#include "ui/game_dialog.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace rw {

namespace {

// Design rectangles of the 1024 x 768 layout. The bar along the top is as
// high as the pictures the content draws for it; the panorama fills the rest.
constexpr QRect kLeftPanel{0, 0, 409, 156};
constexpr QRect kRightPanel{409, 0, 615, 156};
constexpr QRect kViewArea{5, 157, 1014, 607};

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

    // Creation: the wind words (Wind) and the tag limits.
    readTagLimits();

    m_ctx.voice = this;
    m_ctx.sound = MCIWnd1;
    m_ctx.encounterTimer = this;
    m_ctx.huntWindow = this;
    if (!m_ctx.refreshClock)
        m_ctx.refreshClock = [this] { showClock(); };
}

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
    if (m_ctx.huntWindow == this)
        m_ctx.huntWindow = nullptr;
}

void HuntScreen::registerScreens(ScreenRegistry& registry)
{
    registry.add(QString::fromLatin1(screen::Talk), [](GameContext& ctx, QWidget* owner) -> QDialog* {
        auto* hunt = qobject_cast<HuntScreen*>(ctx.huntWindow);
        if (!hunt)
            return nullptr;
        return new TalkForm(ctx, owner, *hunt);
    });
}

void HuntScreen::buildControls()
{
    ScreenCanvas* c = m_scaler.canvas();
    const GameState& g = m_ctx.gs;

    svcontrol1 = new PanoramaView(c);
    svcontrol1->setObjectName(QStringLiteral("svcontrol1"));
    svcontrol1->setFocusPolicy(Qt::StrongFocus);
    m_scaler.place(svcontrol1, kViewArea);

    opticspic = makePanel(c, QPixmap());
    opticspic->setObjectName(QStringLiteral("opticspic"));
    opticspic->setStyleSheet(QStringLiteral("background: #080808;"));
    m_scaler.place(opticspic, kViewArea);
    SVControl2 = new PanoramaView(opticspic);
    SVControl2->setObjectName(QStringLiteral("SVControl2"));
    SVControl2->setFocusPolicy(Qt::StrongFocus);
    SVControl2->installEventFilter(this);
    Rangelab = makeText(opticspic, 16);
    Rangelab->setObjectName(QStringLiteral("Rangelab"));
    Rangelab->setStyleSheet(QStringLiteral("color: #ff5a40; background: transparent;"));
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

    frmLodge = makePanel(c, QPixmap());
    m_scaler.place(frmLodge, kRightPanel);
    btnBrightfenWeb = makeButton(frmLodge, QStringLiteral("Brightfen Web Site"));
    m_scaler.place(btnBrightfenWeb, QRect(40, 50, 250, 56));
    btnLarkspur = makeButton(frmLodge, QStringLiteral("Larkspur Catalog"));
    m_scaler.place(btnLarkspur, QRect(325, 50, 250, 56));

    frmBlank = makePanel(c, QPixmap());
    m_scaler.place(frmBlank, kRightPanel);
    frmBlank->hide();
    frmCamp->hide();
    Huntbox->hide();
    frmLodge->hide();

    // The media player shows no pictures here: it is the sound channel.
    MCIWnd1 = new MediaPlayer(c);
    MCIWnd1->setObjectName(QStringLiteral("MCIWnd1"));
    m_scaler.place(MCIWnd1, QRect(0, 0, 1, 1));
    MCIWnd1->hide();

    Timer1.setSingleShot(true);
    Timer1.setInterval(30);
    Timer2.setInterval(5500);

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
    connect(&Timer1, &QTimer::timeout, this, &HuntScreen::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &HuntScreen::Timer2_Timer);
    connect(Campbut, &QAbstractButton::clicked, this, &HuntScreen::Campbut_Click);
    connect(Mainmenu, &QAbstractButton::clicked, this, &HuntScreen::Mainmenu_Click);
    connect(butinv, &QAbstractButton::clicked, this, &HuntScreen::butinv_Click);
    connect(bntHuntgd, &QAbstractButton::clicked, this, &HuntScreen::bntHuntgd_Click);
    connect(ChangeWep, &QAbstractButton::clicked, this, &HuntScreen::ChangeWep_Click);
    connect(Callbutton, &QAbstractButton::clicked, this, &HuntScreen::Callbutton_Click);
    connect(Scope, &QAbstractButton::clicked, this, &HuntScreen::Scope_Click);
    connect(btnBrightfenWeb, &QAbstractButton::clicked, this, &HuntScreen::btnBrightfenWeb_Click);
    connect(btnLarkspur, &QAbstractButton::clicked, this, &HuntScreen::btnLarkspur_Click);

    m_scaler.canvas()->installEventFilter(this);
    Q_UNUSED(g);
}

void HuntScreen::readTagLimits()
{
    const QString path = hostPath(ContentPath(m_ctx.gs, QStringLiteral("data\\taglimt.csv")));
    underFileTrap(m_ctx.messages, path, [&] {
        ValueReader r = ValueReader::open(path);
        for (int i = 0; i <= 16; ++i)
            m_ctx.gs.TagLimit[i] = r.readInt();
    });
}

void HuntScreen::Form_Load()
{
    GameState& g = m_ctx.gs;
    QSize size(TwipsToPixelsX(g, g.ScreenW), TwipsToPixelsY(g, g.ScreenH));
    if (size.width() <= 0 || size.height() <= 0)
        size = kFullScreenDesign;
    resize(size);

    const QString art = QStringLiteral("art\\") + g.ArtRes;
    m_scaler.canvas()->setBackground(ContentPicture(g, art + QStringLiteral("top.bmp")));
    frmBlank->setPixmap(ContentPicture(g, art + QStringLiteral("rwd.bmp")));
    frmMain->setPixmap(ContentPicture(g, art + QStringLiteral("left.bmp")));
    const QPixmap right = ContentPicture(g, art + QStringLiteral("right.bmp"));
    frmCamp->setPixmap(right);
    frmLodge->setPixmap(right);
    Huntbox->setPixmap(right);

    Timer2.setInterval(5500);
    showClock();
    m_scaler.rescale();
    unsetCursor();
}

void HuntScreen::showClock()
{
    Timebox->setText(timeText(m_ctx.gs.GameTime));
    Daybox->setText(dayText(m_ctx.gs.GameTime));
}

MediaChannel& HuntScreen::player() { return *MCIWnd1; }

// --- the clock ----------------------------------------------------------------

void HuntScreen::AddTimeNoChk(int toAdd, const QString& timevalue)
{
    GameState& g = m_ctx.gs;
    const qint64 unit = timevalue.compare(QStringLiteral("h"), Qt::CaseInsensitive) == 0 ? 3600 : 60;
    g.GameTime = g.GameTime.addSecs(unit * toAdd);
    showClock();
}

void HuntScreen::AddTime(int toAdd, const QString& timevalue)
{
    AddTimeNoChk(toAdd, timevalue);
    if (m_hooks.endOfDay)
        m_hooks.endOfDay();
}

void HuntScreen::CHKRestartGame()
{
    GameState& g = m_ctx.gs;
    if (g.FlowState != flow::Restart)
        return;
    g.FlowState.clear();
    hide();
    Timer2.stop();
    Timer1.stop();
    QCoreApplication::processEvents();
    // Start-up runs again from the application's own loop, never from here.
    m_ctx.app.requestRestart();
    emit restartRequested();
}

// --- the encounter timer ------------------------------------------------------

void HuntScreen::setEncounterTimer(bool on)
{
    if (on) {
        if (!Timer2.isActive())
            Timer2.start();
    } else {
        Timer2.stop();
    }
}

bool HuntScreen::encounterTimerOn() const { return Timer2.isActive(); }

void HuntScreen::Timer2_Timer()
{
    setEncounterTimer(false);
    if (m_hooks.encounterTick)
        m_hooks.encounterTick();  // switches the timer on again and runs the restart check itself
    else {
        setEncounterTimer(true);
        CHKRestartGame();
    }
}

// --- the menu, close and keys -------------------------------------------------

void HuntScreen::Mainmenu_Click()
{
    GameState& g = m_ctx.gs;
    setBusyCursor();
    Clearheadbox();
    g.FlowState = flow::MainMenu;
    m_ctx.screens.showModal(QString::fromLatin1(screen::Menu));
    if (g.FlowState == flow::Loaded) {
        placeAfterLoad();
        showClock();
    }
    SetItembuttons();
    Scopeoff();
    Setheadbox();
    unsetCursor();
    if (g.FlowState == flow::QuitGame) {
        m_programClosing = true;
        Timer1.stop();
        Timer2.stop();
        m_ctx.app.quit();
        return;
    }
    CHKRestartGame();
}

void HuntScreen::closeEvent(QCloseEvent* event)
{
    if (!m_programClosing) {
        const int answer = m_ctx.messages.show(QStringLiteral("Do you want to exit the program."),
                                               mb::YesNo | mb::Critical, QStringLiteral("Quit Program"));
        if (answer == mb::No) {
            event->ignore();
            return;
        }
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
    switch (event->key()) {
    case Qt::Key_Escape:
        Mainmenu_Click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Equal: {
        // Keys that reach the screen go to the panorama that is showing.
        PanoramaView* v = opticspic->isVisible() ? SVControl2 : svcontrol1;
        if (v->isVisible()) {
            v->setFocus();
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QApplication::sendEvent(v, &copy);
            return;
        }
        break;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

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
    return QWidget::eventFilter(watched, event);
}

// --- the view the rules speak to ---------------------------------------------

PanoramaView* HuntScreen::viewOf(HuntPanorama view) const
{
    return view == HuntPanorama::Main ? svcontrol1 : SVControl2;
}

void HuntScreen::loadPanorama(HuntPanorama view, const QString& gamePath) { viewOf(view)->setPanorama(gamePath); }
QString HuntScreen::panoramaName(HuntPanorama view) const { return viewOf(view)->panoramaName(); }
qint64 HuntScreen::hotspotDirection(HuntPanorama view, const QString& hotspot) const
{
    return viewOf(view)->hotspotDirection(hotspot);
}
void HuntScreen::setViewDirection(HuntPanorama view, qint64 direction) { viewOf(view)->setViewDirection(direction); }
double HuntScreen::zoom(HuntPanorama view) const { return viewOf(view)->zoom(); }
void HuntScreen::setZoom(HuntPanorama view, double zoom) { viewOf(view)->setZoom(zoom); }
void HuntScreen::setHotspotEvents(HuntPanorama view, bool on) { viewOf(view)->setHotspotEvents(on); }
void HuntScreen::setNavigation(HuntPanorama view, bool on) { viewOf(view)->setNavigation(on); }
void HuntScreen::focusPanorama(HuntPanorama view) { viewOf(view)->setFocus(); }

void HuntScreen::animateTurn(HuntPanorama view, qint64 direction, int maxMs)
{
    PanoramaView* v = viewOf(view);
    v->turnTo(direction, 999999999);
    waitUntil([v] { return !v->isTurning(); }, maxMs);
    v->finishTurn();
}

void HuntScreen::showPanorama(HuntPanorama view, bool shown) { viewOf(view)->setVisible(shown); }

void HuntScreen::showOpticsPanel(bool shown)
{
    opticspic->setVisible(shown);
    if (shown)
        opticspic->repaint();
}

void HuntScreen::setOpticsFrame(const QString& picturePath, bool rangefinder)
{
    opticspic->setPixmap(ContentPicture(m_ctx.gs, picturePath));
    placeOptics(rangefinder);
}

void HuntScreen::setNightPicture(const QString& picturePath) { Sleeppic->setPixmap(ContentPicture(m_ctx.gs, picturePath)); }

void HuntScreen::showNightPicture(bool shown)
{
    Sleeppic->setVisible(shown);
    if (shown) {
        Sleeppic->raise();
        Sleeppic->repaint();
    }
}

void HuntScreen::showBar(HuntBar bar, bool shown)
{
    QWidget* w = nullptr;
    switch (bar) {
    case HuntBar::Blank: w = frmBlank; break;
    case HuntBar::Main: w = frmMain; break;
    case HuntBar::Lodge: w = frmLodge; break;
    case HuntBar::Stand: w = Huntbox; break;
    case HuntBar::Camp: w = frmCamp; break;
    }
    w->setVisible(shown);
}

void HuntScreen::showButton(HuntButton button, bool shown)
{
    QWidget* w = nullptr;
    switch (button) {
    case HuntButton::Call: w = Callbutton; break;
    case HuntButton::Scope: w = Scope; break;
    case HuntButton::Wind: w = Windbut; break;
    case HuntButton::ChangeWeapon: w = ChangeWep; break;
    }
    w->setVisible(shown);
}

void HuntScreen::setText(HuntText text, const QString& value)
{
    switch (text) {
    case HuntText::Time: Timebox->setText(value); break;
    case HuntText::Day: Daybox->setText(value); break;
    case HuntText::Compass: compass->setCaption(value); break;
    case HuntText::Description: Poidescript->setCaption(value); break;
    case HuntText::Range: Rangelab->setText(value); break;
    case HuntText::Wind: Windbut->setCaption(value); break;
    case HuntText::Scope: Scope->setCaption(value); break;
    }
}

void HuntScreen::showRange(bool shown)
{
    Rangelab->setVisible(shown);
    if (shown)
        Rangelab->raise();
}

void HuntScreen::repaintNow() { repaint(); }

void HuntScreen::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void HuntScreen::startMoveTimer(int ms) { Timer1.start(ms); }
void HuntScreen::stopMoveTimer() { Timer1.stop(); }
bool HuntScreen::moveTimerActive() const { return Timer1.isActive(); }

void HuntScreen::hideForRestart()
{
    hide();
    Timer2.stop();
    Timer1.stop();
    QCoreApplication::processEvents();
}

void HuntScreen::announceRestart() { emit restartRequested(); }

void HuntScreen::closeForQuit()
{
    m_programClosing = true;
    Timer1.stop();
    Timer2.stop();
}

// --- small helpers ------------------------------------------------------------

void HuntScreen::yieldOnce() { QCoreApplication::processEvents(); }

void HuntScreen::pauseMs(int ms) { waitUntil([] { return false; }, ms); }

void HuntScreen::setBusyCursor() { setBusy(true); }

void HuntScreen::openScreen(const char* name) { m_ctx.screens.showModal(QString::fromLatin1(name)); }

}  // namespace rw
