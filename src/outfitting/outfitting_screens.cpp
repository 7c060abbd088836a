/*
 * Registers a factory for each of the four outfitting screens under its name, so the code that
 * opens a screen needs the registry and a name rather than the screen's class.
 */
#include "outfitting/outfitting_screens.h"

#include "core/names.h"
#include "outfitting/inventory_screen.h"
#include "outfitting/licence_screen.h"
#include "outfitting/store_screen.h"
#include "outfitting/weapon_screen.h"
#include "ui/screen_registry.h"

namespace rw {

void registerOutfittingScreens(ScreenRegistry& registry)
{
    // The lambdas capture nothing; a screen is built when its factory is called, with the context
    // and owner given then.
    registry.add(QString::fromLatin1(screen::Licence), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new LicenceScreen(ctx, owner); });
    registry.add(QString::fromLatin1(screen::Weapons), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new WeaponScreen(ctx, owner); });
    registry.add(QString::fromLatin1(screen::Store), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new StoreScreen(ctx, owner); });
    registry.add(QString::fromLatin1(screen::Inventory), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new InventoryScreen(ctx, owner); });
}

}  // namespace rw
