#include "records/record_screens.h"

#include "core/names.h"
#include "records/safety_test_screen.h"
#include "records/record_book_screen.h"
#include "records/shotdata.h"
#include "ui/screen_registry.h"

namespace rw {

void RegisterRecordScreens(ScreenRegistry& registry)
{
    registry.add(QString::fromLatin1(screen::TrophyPage), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new Shotdata(ctx, owner); });
    registry.add(QString::fromLatin1(screen::RecordBook),
                 [](GameContext& ctx, QWidget* owner) -> QDialog* { return new RecordBook(ctx, owner); });
    registry.add(QString::fromLatin1(screen::SafetyTest), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new Hunttest(ctx, owner); });
}

}  // namespace rw
