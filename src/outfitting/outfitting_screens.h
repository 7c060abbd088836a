#pragma once
// The outfitting screens opened from the hunt by their names: "Licence",
// "Weapons", "Catalog" and "Inventory".
namespace rw {

class ScreenRegistry;

void registerOutfittingScreens(ScreenRegistry& registry);

}  // namespace rw
