// The game library's version string, so the library is never empty.
namespace tarmiva {
const char* gameVersion() {
    return TARMIVA_VERSION;
}
}  // namespace tarmiva
