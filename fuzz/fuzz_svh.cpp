// Panorama descriptions: any text parsed; one that parses is written and
// parsed again to an equal description, and every hotspot direction the
// view reports lies in 0..360 degrees.
#include "fuzz_support.h"
#include "platform/panorama/svh_file.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto svh = rw::SvhFile::parse(text, &error);
    if (!svh) {
        RW_FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    for (const rw::SvhHotspot& h : svh->hotspots) {
        const double d = h.reportedDirection();
        RW_FUZZ_CHECK(d >= 0 && d < 360);
    }
    const auto again = rw::SvhFile::parse(svh->toText(), &error);
    RW_FUZZ_CHECK(again.has_value());
    RW_FUZZ_CHECK(again->toText() == svh->toText());
    return 0;
}
