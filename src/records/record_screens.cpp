#include "records/record_screens.h"

#include "core/hunt/hunt_session.h"
#include "core/names.h"
#include "records/safety_test_screen.h"
#include "records/record_book_screen.h"
#include "records/shotdata.h"
#include "records/week_summary.h"
#include "ui/screen_registry.h"

namespace rw {

void RegisterRecordScreens(ScreenRegistry& registry)
{
    // The page shows the award the running hunt has paid.
    registry.add(QString::fromLatin1(screen::TrophyPage), [](GameContext& ctx, QWidget* owner) -> QDialog* {
        return new Shotdata(ctx, owner, ctx.hunt ? ctx.hunt->paidTrophy() : std::optional<TrophyPageText>());
    });
    registry.add(QString::fromLatin1(screen::RecordBook),
                 [](GameContext& ctx, QWidget* owner) -> QDialog* { return new RecordBook(ctx, owner); });
    // The week the running hunt has tallied (an empty week without one).
    registry.add(QString::fromLatin1(screen::WeekSummary), [](GameContext& ctx, QWidget* owner) -> QDialog* {
        static const WeekTally kNone;
        return new WeekSummary(ctx, owner, ctx.hunt ? ctx.hunt->week() : kNone);
    });
    registry.add(QString::fromLatin1(screen::SafetyTest), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new Hunttest(ctx, owner); });
}

}  // namespace rw
