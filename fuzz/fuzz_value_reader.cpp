// The value reader over any bytes: texts, whole numbers, reals, lines; every
// failure is a run-time error of the game's numbering, never anything else.
#include "core/value_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    rw::ValueReader r(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // The first byte picks the order of the kinds of value read.
    const unsigned pattern = size > 0 ? data[0] : 0;
    try {
        for (int i = 0; i < 4096 && !r.atEnd(); ++i) {
            switch ((pattern >> (i % 4 * 2)) & 3) {
            case 0: (void)r.readText(); break;
            case 1: (void)r.readInt(); break;
            case 2: (void)r.readReal(); break;
            default: (void)(i % 2 ? r.readLong() : rw::Long(0)); (void)r.readLine(); break;
            }
        }
    } catch (const rw::RuntimeError& e) {
        RW_FUZZ_CHECK(e.number() > 0);
    }
    return 0;
}
