#include "support/sync_spy.inc"
