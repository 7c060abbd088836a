// The settings file: any text read as the game's INI file gives an
// environment the game can start with.
#include "core/game_state.h"
#include "core/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    const QString path = rw::fuzz::writeFile(QStringLiteral("Hunting.ini"), data, size);
    rw::GameState gs;
    rw::ReadSettings(gs, path);
    RW_FUZZ_CHECK(gs.InstallDir.endsWith('/') || gs.InstallDir.endsWith('\\'));
    (void)rw::SettingNumber(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
