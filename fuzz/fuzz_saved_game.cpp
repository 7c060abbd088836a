// Saved games and equipment files: any file read as either kind, and a file
// that reads is written and read again to the very same text.
#include "core/game_state.h"
#include "core/saved_game.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    const QString path = rw::fuzz::writeFile(QStringLiteral("FUZZ.RWG"), data, size);
    for (const QString kind : {QStringLiteral("G"), QStringLiteral("E")}) {
        rw::GameState gs;
        gs.InstallDir = rw::fuzz::scratch();
        gs.SaveExt = QStringLiteral(".RW");
        rw::fuzz::CountingMessages msg;
        const bool read = rw::LoadGameFile(gs, msg, path, kind);
        RW_FUZZ_CHECK(read == (msg.shown == 0));
        if (!read)
            continue;
        const QString again = rw::SaveFilePath(gs, QStringLiteral("AGAIN"), kind);
        rw::WriteGameFile(gs, again, kind);
        rw::GameState back;
        RW_FUZZ_CHECK(rw::LoadGameFile(back, msg, again, kind));
        RW_FUZZ_CHECK(rw::GameFileText(back, kind) == rw::GameFileText(gs, kind));
    }
    return 0;
}
