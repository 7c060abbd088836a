#pragma once
// The weapon rack: paging through the nine weapons of the content set with
// wrap-around, taking one (number, aiming picture prefix, hot point and
// shots per load) or leaving unarmed. The weapon screen shows the page.
#include "core/data_table.h"
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

namespace rw {

// The aiming picture prefix of weapon 1..9 ("rifle0", "bolt0" ...); empty otherwise.
QString weaponPicPrefix(int weapon);
// The next and previous weapon numbers, wrapping 9 -> 1 and 1 -> 9.
int nextWeapon(int index);
int previousWeapon(int index);

// The ten texts of the weapon page, with their prefixes, and the picture.
struct WeaponPage {
    QString name, description;
    QString length, weight, ammo, velocity, game, trajectory, poa, energy;
    QString picture;  // "pict\weapon" & n & ".bmp"; empty before any weapon was found
};

class WeaponView {
public:
    virtual ~WeaponView() = default;
    virtual void showWeapon(const WeaponPage& page) = 0;
    virtual void closeScreen() = 0;
};

class WeaponRack {
public:
    WeaponRack(GameState& gs, Messages& messages, Voice* voice, Clock& clock, WeaponView& view);
    ~WeaponRack();

    // Opens the weapon table, shows weapon 1 and says "chweap". A table that
    // cannot be opened is reported ("Error Test") and leaves the page empty.
    void Form_Load();
    void Catnext_Click();
    void Catback_Click();
    void Selwep_Click();
    void Cancelbox_Click();

    int WepIndex() const { return m_index; }
    const WeaponPage& page() const { return m_page; }

private:
    // Reads the weapon's record into the page; a number without a record
    // leaves the page as it was, and so does a damaged table, reported once.
    void LookupWep(int weapon);
    void FormatCat() { m_view.showWeapon(m_page); }
    void page(int index);

    GameState& m_gs;
    Messages& m_messages;
    Voice* m_voice;
    Clock& m_clock;
    WeaponView& m_view;
    DataTable m_table;
    WeaponPage m_page;
    int m_index = 1;
};

}  // namespace rw
