// Keeps the screens library non-empty while its folders fill up.
namespace ridgewild { [[maybe_unused]] static const int screensLibraryAnchor = 0; }
