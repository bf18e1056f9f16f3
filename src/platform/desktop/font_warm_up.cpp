#include "platform/desktop/font_warm_up.h"

#include <QFontDatabase>

namespace velmora::desktop {

FontDatabaseWarmUp::FontDatabaseWarmUp(SideThread::Create create)
    : thread_([] { (void)QFontDatabase::families(); }, create) {}

}  // namespace velmora::desktop
