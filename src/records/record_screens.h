#pragma once
// Registers the trophy page "Shotdata", the record book "RecordBook" and the
// safety test "Hunttest" by name.
namespace rw {
class ScreenRegistry;
void RegisterRecordScreens(ScreenRegistry& registry);
}  // namespace rw
