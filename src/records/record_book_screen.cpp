#include "records/record_book_screen.h"

#include "core/names.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "records/record_widgets.h"
#include "ui/screen_pointer.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>

#include <cmath>

namespace rw {

namespace {
// Row 0 holds the headings and the trophies follow at once: an empty row
// between them read as a missing trophy.
constexpr int kGridRowStart = 1;
// The grid on the dialog's design surface.
constexpr QRect kGridPlace(8, 212, 998, 312);
// The totals between the species' name and the grid.
constexpr QRect kTotalsPlace(250, 160, 500, 46);

QIcon sortArrow(bool descending)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (descending) {
        path.moveTo(1, 3);
        path.lineTo(11, 3);
        path.lineTo(6, 10);
    } else {
        path.moveTo(1, 10);
        path.lineTo(11, 10);
        path.lineTo(6, 3);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(90, 40, 10));
    return QIcon(pm);
}

// A small medal: a disc on a ribbon in the medal's colour, the diamond a cut
// stone; the word is always written beside it.
QIcon medalIcon(TrophyMedal m)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    if (m == TrophyMedal::None)
        return QIcon(pm);  // no picture, the row as high as the others
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 40, 20);
    p.setPen(QPen(ink, 1.5));
    if (m == TrophyMedal::Diamond) {
        QPainterPath stone;
        stone.moveTo(6, 11);
        stone.lineTo(11, 4);
        stone.lineTo(21, 4);
        stone.lineTo(26, 11);
        stone.lineTo(16, 28);
        stone.closeSubpath();
        p.fillPath(stone, QColor(170, 225, 240));
        p.drawPath(stone);
        p.drawLine(QPointF(6, 11), QPointF(26, 11));
        p.drawLine(QPointF(12, 11), QPointF(16, 28));
        p.drawLine(QPointF(20, 11), QPointF(16, 28));
        return QIcon(pm);
    }
    const QColor face = m == TrophyMedal::Gold ? QColor(222, 172, 30) : m == TrophyMedal::Silver ? QColor(196, 200, 206)
                                                                                             : QColor(176, 106, 52);
    QPainterPath ribbon;
    ribbon.moveTo(9, 1);
    ribbon.lineTo(16, 12);
    ribbon.lineTo(23, 1);
    p.setPen(QPen(QColor(40, 70, 140), 4));
    p.drawPath(ribbon);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(face);
    p.drawEllipse(QPointF(16, 20), 10, 10);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 20), 6, 6);
    return QIcon(pm);
}

// The order of the world names in the world filter: the game's own order,
// then any other place the book holds.
QStringList worldOrder()
{
    QStringList names;
    for (const int expansion : {0, -1}) {
        GameState g;
        g.PlayExpansion = expansion;
        for (int w = 0; w <= 3; ++w)
            if (!names.contains(WorldName(g, w)))
                names << WorldName(g, w);
    }
    return names;
}

}  // namespace

RecordBook::RecordBook(GameContext& ctx, QWidget* owner) : GameDialog(ctx, owner, QStringLiteral("trophy.bmp"))
{
    setWindowTitle(QStringLiteral("Record Book"));
    Troppict = put(new QLabel, QRect(40, 64, 180, 135));
    Troppict->setScaledContents(true);
    Animallab = put(recordLabel(QString(), 24, true), QRect(250, 100, 500, 60));
    Animallab->setAlignment(Qt::AlignCenter);

    VSFMyGrid = put(new Grid(kGridRowStart, kTrophyFields), kGridPlace);
    m_designFont = QFont(QStringLiteral("DejaVu Sans"));
    m_designFont.setPointSizeF(9);
    m_designFont.setWeight(QFont::Normal);
    VSFMyGrid->setFont(m_designFont);
    VSFMyGrid->setStyleSheet(QStringLiteral("QTableWidget { background: #fbf6e8; color: #2a1c0e; gridline-color: #b9a57c; }"));
    // The book is read and its headings clicked; no cell takes the keyboard
    // focus, so none shows a focus mark (it sat on the first heading).
    VSFMyGrid->setFocusPolicy(Qt::NoFocus);
    // The columns share the grid's width (fitColumns): it never scrolls sideways.
    VSFMyGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VSFMyGrid->setToolTip(QStringLiteral("Click a heading to sort by it; click it again to reverse."));
    connect(VSFMyGrid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row == 0)
            sortByColumn(col);
    });

    {
        // The medal column: the widest word with its picture.
        const QFontMetrics fm(m_designFont);
        VSFMyGrid->setRowLabelWidthPx(fm.horizontalAdvance(QStringLiteral("Diamond")) + 16 + 10);
    }

    // The filters and the order, at the right above the grid.
    const auto filterRow = [this](const QString& caption, int y) {
        QLabel* l = put(recordLabel(caption, 10, true), QRect(764, y, 84, 30));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = put(new QComboBox, QRect(852, y, 142, 30));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9);
        box->setFont(f);
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    };
    Speciesbox = filterRow(QStringLiteral("Species"), 40);
    Worldbox = filterRow(QStringLiteral("World"), 80);
    Medalbox = filterRow(QStringLiteral("Medal"), 120);
    Orderbox = filterRow(QStringLiteral("Order"), 160);
    Totalslab = recordLabel(QString(), 9.5, false);
    m_totalsFont = Totalslab->font();
    put(Totalslab, kTotalsPlace);
    Totalslab->setWordWrap(false);
    m_ranges = SpeciesScoreRanges(gs(), ctx.messages);
    fillFilterChoices();
    for (QComboBox* box : {Speciesbox, Worldbox, Medalbox, Orderbox})
        connect(box, &QComboBox::activated, this, [this] { filtersChanged(); });

    Catback = put(new PictureButton(QStringLiteral("Previous")), QRect(250, 540, 160, 46));
    Catnext = put(new PictureButton(QStringLiteral("Next")), QRect(427, 540, 160, 46));
    Closebox = put(new PictureButton(QStringLiteral("Exit")), QRect(604, 540, 160, 46));
    nameControls({{VSFMyGrid, "VSFMyGrid"}, {Animallab, "Animallab"}, {Troppict, "Troppict"}, {Catback, "Catback"},
                  {Catnext, "Catnext"}, {Closebox, "Closebox"}, {Speciesbox, "Speciesbox"}, {Worldbox, "Worldbox"},
                  {Medalbox, "Medalbox"}, {Orderbox, "Orderbox"}, {Totalslab, "Totalslab"}});
    connect(Catback, &QAbstractButton::clicked, this, &RecordBook::catback_Click);
    connect(Catnext, &QAbstractButton::clicked, this, &RecordBook::Catnext_Click);
    connect(Closebox, &QAbstractButton::clicked, this, &RecordBook::Closebox_Click);

    Form_Load();
}

void RecordBook::Form_Load()
{
    placeOverOwner();
    if (gs().RecordMode == recordMode::Browse) {
        DoViewData(1);
        CurSpecies = 1;
    }
    // After a kill the hunt has entered the trophy: the book opens at its species.
    if (gs().RecordMode == recordMode::AfterKill)
        CurSpecies = gs().Species;
    showSpecies();
    if (gs().RecordMode == recordMode::AfterKill)
        DoViewData(gs().Species);
    RestoreNormalPointer(this);
}

void RecordBook::showSpecies()
{
    const bool all = Speciesbox->currentIndex() == 0;
    Troppict->setPixmap(all ? QPixmap()
                            : ContentPicture(gs(), QStringLiteral("art\\Trophy") + plainText(CurSpecies) + QStringLiteral(".bmp")));
    Animallab->setText(all ? QStringLiteral("All species") : SpeciesNameOf(CurSpecies));
    if (!all)
        Speciesbox->setCurrentIndex(CurSpecies);
}

void RecordBook::fillFilterChoices()
{
    Speciesbox->addItem(QStringLiteral("All species"));
    for (int s = kFirstSpecies; s <= kLastSpecies; ++s)
        Speciesbox->addItem(SpeciesNameOf(s));
    Speciesbox->setCurrentIndex(kFirstSpecies);
    Worldbox->addItem(QStringLiteral("All worlds"));
    for (const QString& w : worldOrder())
        Worldbox->addItem(w);
    Medalbox->addItem(QStringLiteral("All medals"));
    for (const TrophyMedal m : {TrophyMedal::Diamond, TrophyMedal::Gold, TrophyMedal::Silver, TrophyMedal::Bronze, TrophyMedal::None})
        Medalbox->addItem(medalIcon(m), MedalName(m), int(m));
    Orderbox->addItem(QStringLiteral("Recorded order"), int(TrophyOrder::Recorded));
    Orderbox->addItem(QStringLiteral("Best score first"), int(TrophyOrder::Score));
    Orderbox->addItem(QStringLiteral("Day and time"), int(TrophyOrder::DayTime));
}

void RecordBook::filtersChanged()
{
    const int species = Speciesbox->currentIndex();
    if (species >= kFirstSpecies)
        CurSpecies = species;
    m_filter.world = Worldbox->currentIndex() > 0 ? Worldbox->currentText() : QString();
    m_filter.medal.reset();
    if (Medalbox->currentIndex() > 0)
        m_filter.medal = static_cast<TrophyMedal>(Medalbox->currentData().toInt());
    m_order = static_cast<TrophyOrder>(Orderbox->currentData().toInt());
    DoViewData(CurSpecies);
    showSpecies();
}

std::vector<TrophyMedal> RecordBook::shownMedals() const
{
    std::vector<TrophyMedal> m;
    const std::vector<int> order = SortedTrophyOrder(m_rows, m_sort.column, m_sort.descending);
    for (int i : order)
        m.push_back(m_entries[std::size_t(i)].medal);
    return m;
}

void RecordBook::showTotals()
{
    const TrophyTotals t = TotalsOf(m_entries);
    QStringList best;
    for (const TrophyEntry& e : t.best)
        best << (m_filter.species == 0 ? e.cells[0] + QStringLiteral(" ") : QString()) + e.cells[2] + QStringLiteral(" by ")
                    + e.cells[1] + QStringLiteral(" (") + MedalName(e.medal) + QStringLiteral(")");
    QString text = TotalsText(t);
    if (!best.isEmpty()) {
        // One line of the best; the whole list is in the tip.
        // At the design size: the label scales with the screen.
        const QFontMetrics fm(m_totalsFont);
        const int room = kTotalsPlace.width() - 24;
        text += QLatin1Char('\n') + fm.elidedText(QStringLiteral("Best: ") + best.join(QStringLiteral("; ")), Qt::ElideRight, room);
    }
    Totalslab->setText(text);
    Totalslab->setToolTip(best.isEmpty() ? QString() : QStringLiteral("Best per species:\n") + best.join(QLatin1Char('\n')));
}

void RecordBook::DoViewData(int n)
{
    Grid& g = *VSFMyGrid;
    for (int r = g.rows() - 1; r >= kGridRowStart; --r)
        g.removeRow(r);
    g.clearTexts();
    g.setRedraw(false);
    const QStringList& headings = TrophyHeadings();
    for (int c = 0; c < kTrophyFields; ++c)
        g.setCellText(0, c, headings[c]);

    m_rows.clear();
    m_sort.reset();
    // The species shown (or every species), then the world and medal
    // filters and the order chosen; with none chosen, the species' rows in
    // recorded order as the book has always shown them.
    const bool allSpecies = Speciesbox->currentIndex() == 0;
    m_filter.species = allSpecies ? 0 : n;
    m_entries = allSpecies ? AllTrophyEntries(gs(), ctx().messages, m_ranges)
                           : TrophyEntries(TrophyRows(gs(), ctx().messages, n), m_ranges);
    m_entries = Filtered(m_entries, m_filter);
    SortEntries(m_entries, m_order);
    for (const TrophyEntry& e : m_entries) {
        g.addRow(e.cells.join(QLatin1Char('\t')));
        m_rows.push_back(e.cells);
    }
    showRows();
    showTotals();
    fitColumns();
    g.setRedraw(true);
}

void RecordBook::fitColumns()
{
    // Each column as wide as its widest text (the heading with room for the
    // sort arrow), then all of them stretched or squeezed alike to the width
    // inside the grid, a vertical scroll bar's room kept free. Nine columns
    // of a ninth of the dialog each were wider than the grid and cut the
    // long sizes ("25.00 Rack Spread (in inches)").
    Grid& g = *VSFMyGrid;
    QFont bold = m_designFont;
    bold.setBold(true);
    const QFontMetrics headingBold(bold);
    const QFontMetrics cells(m_designFont);
    constexpr int kPadding = 12, kArrowRoom = 18, kScrollBarRoom = 18;
    std::vector<int> natural(kTrophyFields, 0);
    for (int c = 0; c < kTrophyFields; ++c) {
        natural[std::size_t(c)] = headingBold.horizontalAdvance(g.cellText(0, c)) + kPadding + kArrowRoom;
        for (const QStringList& row : m_rows)
            natural[std::size_t(c)] = std::max(natural[std::size_t(c)], cells.horizontalAdvance(row[c]) + kPadding);
    }
    const int room = kGridPlace.width() - 2 * g.frameWidth() - kScrollBarRoom - g.rowLabelWidthPx();
    int total = 0;
    for (int w : natural)
        total += w;
    int used = 0;
    for (int c = 0; c < kTrophyFields; ++c) {
        // The last column takes what the rounding of the others left.
        const int w = c == kTrophyFields - 1 ? room - used
                                             : int(std::floor(double(natural[std::size_t(c)]) * room / std::max(1, total)));
        g.setColumnWidthPx(c, w);
        used += w;
    }
}

void RecordBook::sortByColumn(int column)
{
    if (column < 0 || column >= kTrophyFields)
        return;
    m_sort.click(column);
    VSFMyGrid->setRedraw(false);
    showRows();
    VSFMyGrid->setRedraw(true);
}

void RecordBook::showRows()
{
    Grid& g = *VSFMyGrid;
    const std::vector<int> order = SortedTrophyOrder(m_rows, m_sort.column, m_sort.descending);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = kGridRowStart + int(i);
        const QStringList& cells = m_rows[std::size_t(order[i])];
        for (int c = 0; c < kTrophyFields; ++c) {
            g.setCellText(row, c, cells[c]);
            if (QTableWidgetItem* it = g.item(row, c))
                it->setToolTip(cells[c]);
        }
        const TrophyMedal medal = m_entries[std::size_t(order[i])].medal;
        // No medal is a dash (named in the tip): the words of the medals stand out.
        g.setRowLabel(row, medal == TrophyMedal::None ? QStringLiteral("\u2013") : MedalName(medal), medalIcon(medal));
        if (QTableWidgetItem* it = g.verticalHeaderItem(row))
            it->setToolTip(MedalName(medal));
    }
    g.setRowLabel(0, QStringLiteral("Medal"));
    markHeadings();
}

void RecordBook::markHeadings()
{
    // Goes over all the headings, so the arrow of the column sorted before is cleared as the new
    // one is set.
    for (int c = 0; c < kTrophyFields; ++c)
        if (QTableWidgetItem* it = VSFMyGrid->item(0, c))
            it->setIcon(c == m_sort.column ? sortArrow(m_sort.descending) : QIcon());
}

void RecordBook::Catnext_Click()
{
    // Paging shows one species again, also after "All species".
    if (Speciesbox->currentIndex() == 0)
        Speciesbox->setCurrentIndex(CurSpecies);
    CurSpecies = NextSpecies(CurSpecies);
    DoViewData(CurSpecies);
    showSpecies();
}

void RecordBook::catback_Click()
{
    if (Speciesbox->currentIndex() == 0)
        Speciesbox->setCurrentIndex(CurSpecies);
    CurSpecies = PreviousSpecies(CurSpecies);
    DoViewData(CurSpecies);
    showSpecies();
}

void RecordBook::Closebox_Click() { accept(); }

}  // namespace rw
