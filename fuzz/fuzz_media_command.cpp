// Media command strings: any text is a command or refused with a reason.
#include "fuzz_support.h"
#include "platform/media/media_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    const auto c = rw::parseMediaCommand(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (c.kind == rw::MediaCommand::Invalid)
        RW_FUZZ_CHECK(!c.problem.isEmpty());
    if (c.kind == rw::MediaCommand::PlayRange)
        RW_FUZZ_CHECK(c.fromMs >= 0);
    return 0;
}
