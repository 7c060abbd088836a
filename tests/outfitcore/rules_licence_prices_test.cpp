// The licence desk tells what each tag costs before the buyer is asked.
#include "core/outfitting/tags.h"
#include "outfitcore/outfit_support.h"

#include <gtest/gtest.h>

#include <map>

namespace rw::test {
namespace {

class PriceView : public LicenceView {
public:
    void showTag(int, TagLook) override {}
    void disableTag(int) override {}
    void setbox(int) override {}
    void hideBox() override {}
    void showPrompt(const QString&) override {}
    void showWallet(const QString&) override {}
    void showName(const QString&) override {}
    void closeScreen() override {}
    void showPrice(int n, const QString& text) override { prices[n] = text; }
    std::map<int, QString> prices;
};

TEST(LicencePrices, EveryTagThatCanBeBoughtShowsItsPriceOnLoading)
{
    // Prices are 10 x species; 2 and 11 are not hunted in the Piedmont.
    // The tag's own state does not hide its price: a held or filled tag, a
    // blank one and one marked not huntable in an earlier world alike.
    const struct {
        int mode;
        bool shown;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        OutfitFixture f;
        f.gs.TagState[3] = 130;
        f.gs.TagState[4] = 32;
        f.gs.TagState[5] = 255;
        f.gs.RecordMode = c.mode;
        PriceView view;
        LicenceDesk desk{f.gs, f.messages, &f.voice, view};
        ASSERT_TRUE(desk.Form_Load());
        std::map<int, QString> want;
        if (c.shown)
            for (int n = 1; n <= 16; ++n)
                if (n != 2 && n != 11)
                    want[n] = QStringLiteral("$ %1").arg(10 * n);
        EXPECT_EQ(view.prices, want) << "mode " << c.mode;
    }
}

}  // namespace
}  // namespace rw::test
