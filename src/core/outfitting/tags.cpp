/*
 * Keeps the hunter's species tags and runs the desk where tags are bought or the quarry is chosen.
 * A tag's state and its kill count share one number in TagState: tag::Held means no kill yet, a
 * further kill adds one, and the last one allowed turns it into tag::Filled. Form_Load reads the
 * prices and this world's huntable species, corrects the states to match and disables what cannot
 * be hunted; Tagpic_Click then sends a click to buyTag or chooseQuarry by RecordMode. The free
 * functions work on a game state without the desk.
 */
#include "core/outfitting/tags.h"

#include "core/file_report.h"
#include "core/names.h"
#include "core/outfitting/money.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "core/value_reader.h"

namespace rw {

// A limit outside 1 to 10 counts as 10, so 0 and 12 both allow ten kills.
int tagCount(int limit) { return limit >= 1 && limit <= 10 ? limit : 10; }

void FillTag(GameState& gs, int species)
{
    const int state = gs.TagState[species];
    if (!tagHeld(state))
        return;  // no tag to count the kill on (the judgement made it unlawful)
    // With a limit of 3 the state goes from Held to Held + 1, then Held + 2; the third kill gives
    // 2 + 1 >= 3 and fills the tag.
    if (state + 1 - tag::Held >= tagCount(gs.TagLimit[species]))
        gs.TagState[species] = tag::Filled;
    else
        gs.TagState[species] = state + 1;
}

bool validTagState(int state, int limit)
{
    if (state == 0 || state == tag::Filled || state == tag::None || state == tag::NotHuntable)
        return true;
    // The upper end is left out because FillTag stores Filled instead of reaching it: a limit of 3
    // allows Held to Held + 2.
    return state >= tag::Held && state < tag::Held + tagCount(limit);
}

int mendedTagState(int state, int limit)
{
    if (validTagState(state, limit))
        return state;
    // A count too high for the limit is taken as a tag used up; other bad numbers give no tag.
    if (state > tag::Held && state < tag::NotHuntable)
        return tag::Filled;
    return tag::None;
}

QList<int> MendTagStates(GameState& gs, Messages* messages)
{
    QList<int> mended;
    QString lines;
    // Entry 0 is mended and returned like the others, but gets no line in the message, since
    // species are numbered from 1.
    for (int n = 0; n <= 16; ++n) {
        const int was = gs.TagState[n];
        const int now = mendedTagState(was, gs.TagLimit[n]);
        if (now == was)
            continue;
        gs.TagState[n] = now;
        mended << n;
        if (n >= 1) {
            const QString unit = gs.TrophyUnit;  // naming the species must not change the trophy in hand
            const QString name = SpeciesName(gs, n);
            gs.TrophyUnit = unit;
            lines += QStringLiteral("\r\n") + name + QStringLiteral(": ")
                     + (now == tag::Filled ? QStringLiteral("tag filled") : QStringLiteral("no tag"));
        }
    }
    // The states are mended even when messages is null; only the report is left out.
    if (messages && !lines.isEmpty())
        messages->show(QStringLiteral("Some tags in this file could not be right and were mended:") + lines,
                       mb::OKOnly | mb::Exclamation, QStringLiteral("Tags Mended"));
    return mended;
}

void KeepThisWorldsMarks(GameState& gs, const CArray<Int, 0, 16>& before)
{
    // The marks in before win both ways: a species marked there is marked again, and a mark found
    // only in TagState becomes None. Where neither has a mark, the state is kept, held and filled
    // tags included.
    for (int n = 0; n <= 16; ++n) {
        if (before[n] == tag::NotHuntable)
            gs.TagState[n] = tag::NotHuntable;
        else if (gs.TagState[n] == tag::NotHuntable)
            gs.TagState[n] = tag::None;
    }
}

QString tagPicture(TagLook look, int species)
{
    switch (look) {
    case TagLook::Held: return QStringLiteral("licnpics\\tag") + plainText(species) + QStringLiteral(".bmp");
    case TagLook::Filled: return QStringLiteral("licnpics\\ftag.bmp");
    case TagLook::NotHuntable: return QStringLiteral("licnpics\\natag.bmp");
    case TagLook::Blank: break;
    }
    return {};
}

LicenceDesk::LicenceDesk(GameState& gs, Messages& messages, Voice* voice, LicenceView& view)
    : m_gs(gs), m_messages(messages), m_voice(voice), m_view(view)
{
    m_enabled.fill(true);
}

void LicenceDesk::say(const QString& cue)
{
    if (m_voice)
        m_voice->Saynotext(cue);
}

void LicenceDesk::showWallet() { m_view.showWallet(moneyText(m_gs.Money)); }

void LicenceDesk::showPrices()
{
    // The buyer sees what each tag costs before saying yes to it; the
    // question itself names only the species.
    for (int n = 1; n <= 16; ++n)
        if (m_enabled[n])
            m_view.showPrice(n, moneyText(m_tables.TagCost[n]));
}

bool LicenceDesk::Form_Load()
{
    // Cleared before anything can fail, so a desk closed without a choice leaves no quarry set.
    m_gs.HuntSpecies = 0;

    // One trap over both files: a failure skips the rest of the loading.
    QString path = hostPath(ContentPath(m_gs, QStringLiteral("data\\tagcost.csv")));
    try {
        {
            ValueReader r = ValueReader::open(path);
            // The price file starts with an entry for index 0, while the world's file below starts
            // at species 1; starting either loop at the other index would shift the values by one
            // species.
            for (int n = 0; n <= 16; ++n)
                m_tables.TagCost[n] = r.readInt();
        }
        path = hostPath(ContentPath(m_gs, QStringLiteral("data\\H") + m_gs.WorldCode + QStringLiteral(".csv")));
        ValueReader r = ValueReader::open(path);
        for (int n = 1; n <= 16; ++n)
            m_tables.Huntable[n] = r.readInt();
    } catch (const RuntimeError& e) {
        // path names whichever file was being read when the error came.
        reportFileError(m_messages, e, path);
        return false;
    }

    for (int n = 1; n <= 16; ++n) {
        // Read once, before the changes below: a held tag for a species not huntable here is first
        // drawn as held, then covered by the NotHuntable picture and its state overwritten.
        const int state = m_gs.TagState[n];
        if (tagHeld(state))
            m_view.showTag(n, TagLook::Held);
        if (state == tag::Filled)
            m_view.showTag(n, TagLook::Filled);
        if (m_tables.Huntable[n] == 0) {
            m_view.showTag(n, TagLook::NotHuntable);
            m_view.disableTag(n);
            m_enabled[n] = false;
            m_gs.TagState[n] = tag::NotHuntable;
        } else if (state == tag::NotHuntable) {
            // Marked in another world (an equipment set brought it): here
            // the species can be hunted, so the hunter holds no tag for it.
            m_gs.TagState[n] = tag::None;
        }
    }

    if (m_gs.RecordMode == recordMode::BuyTags) {
        // Has to follow the loop above, which clears m_enabled for the species that get no price.
        showPrices();
        m_view.showPrompt(QStringLiteral("What tag do you want to buy?"));
    } else if (m_gs.RecordMode == recordMode::ChooseQuarry) {
        say(QStringLiteral("chtag"));
        m_view.showPrompt(QStringLiteral("What do you want to hunt?"));
    }
    showWallet();
    m_view.showName(m_gs.HunterName);
    return true;
}

void LicenceDesk::Tagpic_Click(int n)
{
    if (n < 1 || n > 16 || !m_enabled[n])
        return;
    if (m_gs.RecordMode == recordMode::BuyTags)
        buyTag(n);
    else if (m_gs.RecordMode == recordMode::ChooseQuarry)
        chooseQuarry(n);
}

void LicenceDesk::buyTag(int n)
{
    const int state = m_gs.TagState[n];
    const QString name = SpeciesName(m_gs, n);
    const QString title = QStringLiteral("Buy Tag");
    if (tagHeld(state)) {
        say(QStringLiteral("hosttag1"));
        m_messages.show(QStringLiteral("You already have a tag to hunt ") + name + QStringLiteral("."), mb::OKOnly, title);
        return;
    }
    if (state == tag::Filled) {
        say(QStringLiteral("hosttag2"));
        m_messages.show(QStringLiteral("You have already filled that tag."), mb::OKOnly, title);
        return;
    }
    if (m_messages.show(QStringLiteral("Do you want to buy a tag to hunt ") + name + QStringLiteral("?"), mb::YesNo, title)
        != mb::Yes)
        return;
    // Money and tag change only after the question and this test, so a refusal at either leaves
    // both alone.
    if (canAfford(m_gs, m_tables.TagCost[n])) {
        m_view.setbox(n);
        m_gs.Money = m_gs.Money - m_tables.TagCost[n];
        showWallet();
        m_gs.TagState[n] = tag::Held;
        m_view.showTag(n, TagLook::Held);
    } else {
        say(QStringLiteral("hnomoney"));
        m_messages.show(QStringLiteral("You don't have enough money."), mb::OKOnly, QStringLiteral("Not Enough Money"));
    }
}

void LicenceDesk::chooseQuarry(int n)
{
    const int state = m_gs.TagState[n];
    const QString name = SpeciesName(m_gs, n);
    if (state == tag::None) {
        say(QStringLiteral("2choice"));
        m_messages.show(QStringLiteral("You don't have a tag to hunt ") + name + QStringLiteral(".") + QStringLiteral("\r\n")
                            + QStringLiteral("You will need to return to the Lodge and buy a tag to hunt that animal."),
                        mb::OKOnly, QStringLiteral("No Tag"));
    } else if (state == tag::Filled) {
        say(QStringLiteral("ftag"));
        say(QStringLiteral("2choice"));
        m_messages.show(QStringLiteral("You've already filled that tag.") + QStringLiteral("\r\n")
                            + QStringLiteral("You need to pick a different animal to hunt."),
                        mb::OKOnly, QStringLiteral("Select Tag"));
    } else if (tagHeld(state)) {
        m_view.setbox(n);
        say(QStringLiteral("gconfirm"));
        if (m_messages.show(name + QStringLiteral(" --- are you sure?"), mb::YesNo, QStringLiteral("Select Tag")) == mb::Yes) {
            // Set only on Yes; after No the 0 from Form_Load stays and another tag can be clicked.
            m_gs.HuntSpecies = n;
            EquipmentScores(m_gs, m_messages);
            Closebox_Click();
        } else {
            m_view.hideBox();
        }
    }
}

void LicenceDesk::Closebox_Click() { m_view.closeScreen(); }

}  // namespace rw
