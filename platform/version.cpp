// Build identification of the engine library.
namespace zovav { const char *engine_name() { return "Zovav ARU"; } }
