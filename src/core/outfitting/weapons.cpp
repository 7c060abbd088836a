/*
 * Steps through the weapons by number, reading each one's record from a table into a page of
 * prefixed texts that the view then shows. Form_Load has to come first, since it opens the table,
 * and paging then repeats the same lookup and display for each new number. The current number and
 * the last page read are kept apart, so a lookup that finds nothing leaves the old texts standing
 * under the new number. Taking a weapon or leaving unarmed writes the choice to the game state,
 * closes the table and then the screen.
 */
#include "core/outfitting/weapons.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

#include <array>

namespace rw {

namespace {
constexpr std::array<const char*, 9> kPicList = {"rifle0", "bolt0", "rifle0", "bolt0", "hgun0",
                                                 "12ga0",  "54hr0", "Bow0",   "RBow0"};
}  // namespace

// Weapon 1 reads entry 0 and weapon 9 entry 8; the range check keeps 0, the unarmed number, from
// indexing before the array.
QString weaponPicPrefix(int weapon)
{
    return weapon >= 1 && weapon <= 9 ? QString::fromLatin1(kPicList[std::size_t(weapon - 1)]) : QString();
}

// Wraps only from the end itself: 9 gives 10 and so 1, while an index already beyond the range,
// such as 12, would go on to 13.
int nextWeapon(int index) { return index + 1 == 10 ? 1 : index + 1; }
int previousWeapon(int index) { return index - 1 == 0 ? 9 : index - 1; }

WeaponRack::WeaponRack(GameState& gs, Messages& messages, Voice* voice, Clock& clock, WeaponView& view)
    : m_gs(gs), m_messages(messages), m_voice(voice), m_clock(clock), m_view(view)
{
}

WeaponRack::~WeaponRack() { m_table.close(); }

void WeaponRack::Form_Load()
{
    const QString path = TablePath(m_gs, QStringLiteral("weapon.isd"));
    // When opening fails the table is closed, so LookupWep returns at once and the view still gets
    // a page, though an empty one.
    if (!underFileTrap(m_messages, hostPath(path), [&] {
            m_table.setEnabled(true);
            m_table.setFileName(path);
            m_table.open();
        }))
        m_table.close();
    m_index = 1;
    LookupWep(1);
    FormatCat();
    if (m_voice)
        m_voice->Saynotext(QStringLiteral("chweap"));
}

void WeaponRack::LookupWep(int weapon)
{
    if (!m_table.isOpen())
        return;
    // A damaged table (a field missing, a file that no longer reads) is the
    // one file report; the page stays as it was and the table is closed, so
    // the report comes once and the weapon on the page can still be taken.
    WeaponPage page = m_page;
    // The fields go into a copy, so a failure halfway cannot leave a page mixed from two weapons.
    // A number without a record returns early and the unchanged copy is stored back.
    const bool read = underFileTrap(m_messages, hostPath(TablePath(m_gs, QStringLiteral("weapon.isd"))), [&] {
        m_table.setFilter(QStringLiteral("Field(\"ID\") = ") + signedText(weapon));
        m_table.moveFirst();
        if (m_table.eof())
            return;
        auto f = [this](const char* name) { return m_table.text(QString::fromLatin1(name)); };
        page.name = f("Weapon");
        page.description = f("Description");
        page.length = QStringLiteral("L: ") + f("Length");
        page.weight = QStringLiteral("W: ") + f("Weight");
        page.ammo = QStringLiteral("Ammo: ") + f("Ammunition");
        page.velocity = QStringLiteral("V: ") + f("Velocity");
        page.game = f("Game");
        page.trajectory = QStringLiteral("T: ") + f("Trajectory");
        page.poa = QStringLiteral("POA: ") + f("POA");
        page.energy = QStringLiteral("E: ") + f("Energy");
        page.picture = QStringLiteral("pict\\weapon") + plainText(weapon) + QStringLiteral(".bmp");
    });
    if (read)
        m_page = page;
    else
        m_table.close();
}

void WeaponRack::page(int index)
{
    m_index = index;
    LookupWep(m_index);
    FormatCat();
    Wait(m_clock, 5);
}

void WeaponRack::Catnext_Click() { page(nextWeapon(m_index)); }
void WeaponRack::Catback_Click() { page(previousWeapon(m_index)); }

void WeaponRack::Selwep_Click()
{
    // The number and prefix are set before AimingTable, which is handed nothing but the game
    // state.
    m_gs.Weapon = m_index;
    m_gs.WeaponPic = weaponPicPrefix(m_index);
    AimingTable(m_gs);
    m_table.close();
    m_view.closeScreen();
}

void WeaponRack::Cancelbox_Click()
{
    m_gs.Weapon = 0;
    m_table.close();
    m_view.closeScreen();
}

}  // namespace rw
