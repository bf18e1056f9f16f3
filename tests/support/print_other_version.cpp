// A print module of another version: it has the entry, and refuses every
// version it is asked for, as a module from another install would.

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const void* velmora_print_support(int) { return nullptr; }
